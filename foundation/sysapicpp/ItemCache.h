#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/qxapal/CqxCS.h"
#include "foundation/sysapicpp/Item.h"

namespace sysapicpp {

using NameList = std::vector<std::string>;

class ItemCacheInterface {
public:
    virtual void refresh() = 0;
    virtual void getItemNames(NameList& names) = 0;
    virtual bool isEmpty() = 0;
    virtual ItemHolder getItem(const std::string& name) = 0;
    virtual ItemHolder getOrCreateItem(const std::string& name) = 0;
    virtual bool contains(const std::string& name) = 0;
    virtual std::vector<ItemHolder> snapshotItems() = 0;
    virtual void markAdded(const NameList& names) = 0;
    virtual void markAdded(const std::string& name) = 0;
    virtual void markChanged(const NameList& names) = 0;
    virtual void markChanged(const std::string& name) = 0;
    virtual void markRemoved(const NameList& names) = 0;
    virtual void markRemoved(const std::string& name) = 0;
    virtual void notifyChange(std::int32_t changeType, const std::string& name) = 0;
    virtual void notifyChange(std::int32_t changeType, const NameList& names) = 0;

protected:
    ~ItemCacheInterface() = default;
};

// The expert's live items by name. Writers (notifications, item creation and deletion) only append
// names to pending lists under a short lock; `refresh`, in a request's thread, applies them to the map
// under the items lock: removals, then changes, then one `createItems` for the added names it does not
// hold yet. The first refresh takes every name the factory gives; the item of such a name is made when it
// is first asked for, so that listing many boards does not build them all, and a name whose item the
// factory no longer makes is dropped then. A refresh that fails to make the items keeps their names
// pending (the first load stays to be done), so the next one tries again. Lock order: items, then pending.
class ItemCache final : public ItemCacheInterface {
public:
    // The factory outlives the cache.
    explicit ItemCache(ItemFactory& factory) : factory_(&factory) {}
    ItemCache(const ItemCache&) = delete;
    ItemCache& operator=(const ItemCache&) = delete;
    ~ItemCache() = default;

    void refresh() override;
    void getItemNames(NameList& names) override;
    bool isEmpty() override;
    // Throws ItemNotExistException for a name not cached or whose item the factory no longer makes.
    ItemHolder getItem(const std::string& name) override;
    // The cached item, else the one the factory makes now, which is then cached; without applying
    // other pending work. Throws ItemNotExistException when the factory makes none.
    ItemHolder getOrCreateItem(const std::string& name) override;
    bool contains(const std::string& name) override;
    std::vector<ItemHolder> snapshotItems() override;
    void markAdded(const NameList& names) override;
    void markAdded(const std::string& name) override;
    void markChanged(const NameList& names) override;
    void markChanged(const std::string& name) override;
    void markRemoved(const NameList& names) override;
    void markRemoved(const std::string& name) override;
    // 1 added, 2 removed, 3 changed; 4 throws UnexpectedException; other types do nothing.
    void notifyChange(std::int32_t changeType, const std::string& name) override;
    void notifyChange(std::int32_t changeType, const NameList& names) override;

private:
    struct Pending {
        NameList added;
        NameList changed;
        NameList removed;
    };

    void append(NameList Pending::*list, const NameList& names);
    void append(NameList Pending::*list, const std::string& name);
    // The list a change type goes to; null for types without effect.
    static NameList Pending::*listOf(std::int32_t changeType, std::int32_t siteLine);
    // Under the items lock.
    void loadAll();
    void applyPending();
    void addItems(const NameList& names);
    // Makes the items of the listed names not made yet and drops the names the factory makes none for.
    void makeItems(const NameList& names);
    // The item of a listed name, made when needed; ItemNotExistException when there is none.
    ItemHolder itemOf(const std::string& name);
    // Puts added names back in front of those that came since.
    void requeueAdded(const NameList& names);

    ItemFactory* factory_;
    CodeMart::CqxCS itemsLock_;
    // An empty holder until the item of the name is made.
    std::map<std::string, ItemHolder> items_;
    bool loaded_ = false;
    CodeMart::CqxCS pendingLock_;
    Pending pending_;
};

}  // namespace sysapicpp
