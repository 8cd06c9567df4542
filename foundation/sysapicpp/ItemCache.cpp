/*
 * Caches the expert's items by name and builds them late: an entry may hold a null holder until
 * someone needs the item. Change notifications only queue names in pending_, and refresh() later
 * applies them to items_; lookups do not apply them. itemsLock_ guards the items and stays held
 * during factory calls, while pendingLock_ guards the queue and is held briefly. Where both are
 * needed, itemsLock_ is taken first, and that order must stay to avoid a deadlock.
 */
#include "foundation/sysapicpp/ItemCache.h"

#include <mutex>
#include <set>
#include <string_view>
#include <utility>

#include "foundation/sysapicpp/HResultException.h"

namespace sysapicpp {
namespace {

using Guard = std::lock_guard<CodeMart::CqxCS>;

constexpr qxerr::ErrorSite itemCacheSite(std::int32_t line) {
    return {"ItemCache.h", line, qx::identity::kComponentName, nullptr};
}
constexpr qxerr::ErrorSite kMissingItemSite = itemCacheSite(47);
// The two line numbers tell in an exception's site which notifyChange overload was called.
constexpr std::int32_t kSingleNotifyLine = 134;
constexpr std::int32_t kListNotifyLine = 152;

}  // namespace

void ItemCache::refresh() {
    const Guard items(itemsLock_);
    if (loaded_)
        applyPending();
    else
        loadAll();
}

// Expects itemsLock_ to be held, as do the other helpers that touch items_.
void ItemCache::loadAll() {
    {
        // The full list is read after this, so it covers every mark made so far.
        const Guard pending(pendingLock_);
        pending_ = Pending{};
    }
    // Enters names only, with null holders. A name that is already present keeps its entry,
    // including an item built before the first refresh. Marks that arrive during this read stay
    // queued for the next refresh.
    for (std::string& name : factory_->getItemNames())
        items_.try_emplace(std::move(name));
    // Set last: if reading the names throws, the next refresh() reads the full list again, which
    // also makes up for the marks dropped above.
    loaded_ = true;
}

void ItemCache::applyPending() {
    Pending work;
    {
        const Guard pending(pendingLock_);
        // Takes the whole queue at once, so notifications can go on queuing while the factory
        // works.
        std::swap(work, pending_);
    }
    // Removals come before additions, so a name in both lists is dropped and built anew. In the
    // other order addItems would skip it as known, and the removal would then leave it out.
    for (const std::string& name : work.removed)
        items_.erase(name);
    for (const std::string& name : work.changed) {
        const auto found = items_.find(name);
        // Names that are unknown, just removed or not built yet hold no values to drop.
        if (found != items_.end() && found->second)
            found->second->get()->invalidate();
    }
    try {
        addItems(work.added);
    } catch (...) {
        // Only the additions go back, because removals and changes are already applied. A later
        // refresh() tries them again, and addItems skips those that did get in.
        requeueAdded(work.added);
        throw;
    }
}

// Builds only names that are new, each once: with A known, {A, B, B} asks the factory for {B}. An
// item that the factory leaves out gets no entry.
void ItemCache::addItems(const NameList& names) {
    NameList missing;
    // The views point into `names`, which outlives the set.
    std::set<std::string_view> seen;
    for (const std::string& name : names)
        if (!items_.contains(name) && seen.insert(name).second)
            missing.push_back(name);
    if (missing.empty())
        return;
    for (ItemHolder& holder : factory_->createItems(missing)) {
        // The key is the name the item itself reports, copied before the holder is moved away.
        std::string name = holder->get()->getName();
        items_.try_emplace(std::move(name), std::move(holder));
    }
}

// Fills in the null holders among the given names and ignores names without an entry. If A and B
// are unbuilt and the factory returns only A, A gets its holder and B is erased, so none of these
// names is left with a null holder.
void ItemCache::makeItems(const NameList& names) {
    NameList unmade;
    for (const std::string& name : names)
        if (const auto found = items_.find(name); found != items_.end() && !found->second)
            unmade.push_back(name);
    if (unmade.empty())
        return;
    for (ItemHolder& holder : factory_->createItems(unmade))
        if (const auto found = items_.find(holder->get()->getName()); found != items_.end() && !found->second)
            found->second = std::move(holder);
    for (const std::string& name : unmade)
        if (const auto found = items_.find(name); found != items_.end() && !found->second)
            items_.erase(found);
}

// After makeItems an entry found here has a holder, so the result is not null; a name that is
// unknown or could not be built throws ItemNotExistException.
ItemHolder ItemCache::itemOf(const std::string& name) {
    makeItems({name});
    const auto found = items_.find(name);
    if (found == items_.end())
        throw ItemNotExistException(kMissingItemSite);
    return found->second;
}

void ItemCache::requeueAdded(const NameList& names) {
    const Guard pending(pendingLock_);
    // Put at the front, so the older names stay ahead of those queued in the meantime.
    pending_.added.insert(pending_.added.begin(), names.begin(), names.end());
}

// Appends without clearing `names`. Unbuilt names are listed too, so a later getItem() for one of
// them can still throw.
void ItemCache::getItemNames(NameList& names) {
    const Guard items(itemsLock_);
    for (const auto& entry : items_)
        names.push_back(entry.first);
}

bool ItemCache::isEmpty() {
    const Guard items(itemsLock_);
    return items_.empty();
}

ItemHolder ItemCache::getItem(const std::string& name) {
    const Guard items(itemsLock_);
    return itemOf(name);
}

// A known name is not added again; itemOf then builds it if needed, or throws if the factory could
// not supply it.
ItemHolder ItemCache::getOrCreateItem(const std::string& name) {
    const Guard items(itemsLock_);
    addItems({name});
    return itemOf(name);
}

// True for an unbuilt entry as well; asking does not build it.
bool ItemCache::contains(const std::string& name) {
    const Guard items(itemsLock_);
    return items_.count(name) != 0;
}

std::vector<ItemHolder> ItemCache::snapshotItems() {
    const Guard items(itemsLock_);
    // Names are copied first because makeItems may erase entries, which must not happen while
    // items_ is being walked.
    NameList names;
    for (const auto& entry : items_)
        names.push_back(entry.first);
    makeItems(names);
    std::vector<ItemHolder> holders;
    holders.reserve(items_.size());
    for (const auto& entry : items_)
        holders.push_back(entry.second);
    return holders;
}

// The member pointer picks the list, so all marks share this one locked step. It does not take
// itemsLock_, so marking need not wait for a running refresh.
void ItemCache::append(NameList Pending::*list, const NameList& names) {
    const Guard pending(pendingLock_);
    NameList& target = pending_.*list;
    target.insert(target.end(), names.begin(), names.end());
}

void ItemCache::append(NameList Pending::*list, const std::string& name) {
    const Guard pending(pendingLock_);
    (pending_.*list).push_back(name);
}

void ItemCache::markAdded(const NameList& names) {
    append(&Pending::added, names);
}
void ItemCache::markAdded(const std::string& name) {
    append(&Pending::added, name);
}
void ItemCache::markChanged(const NameList& names) {
    append(&Pending::changed, names);
}
void ItemCache::markChanged(const std::string& name) {
    append(&Pending::changed, name);
}
void ItemCache::markRemoved(const NameList& names) {
    append(&Pending::removed, names);
}
void ItemCache::markRemoved(const std::string& name) {
    append(&Pending::removed, name);
}

// Maps a change type to its queue. Null means the type is ignored; 4 is the one value that throws,
// with the caller's line in the site.
NameList ItemCache::Pending::*ItemCache::listOf(std::int32_t changeType, std::int32_t siteLine) {
    switch (changeType) {
        case kZySysItemAdded:
            return &Pending::added;
        case kZySysItemRemoved:
            return &Pending::removed;
        case kZySysItemChanged:
            return &Pending::changed;
        case 4:
            throw UnexpectedException(itemCacheSite(siteLine));
        default:
            return nullptr;
    }
}

void ItemCache::notifyChange(std::int32_t changeType, const std::string& name) {
    // A null member pointer tests false, so an ignored type queues nothing.
    if (NameList Pending::*list = listOf(changeType, kSingleNotifyLine))
        append(list, name);
}

void ItemCache::notifyChange(std::int32_t changeType, const NameList& names) {
    if (NameList Pending::*list = listOf(changeType, kListNotifyLine))
        append(list, names);
}

}  // namespace sysapicpp
