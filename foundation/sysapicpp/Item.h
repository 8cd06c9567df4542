#pragma once

#include <string>
#include <vector>

#include "foundation/sysapicpp/SharedPtrHelper.h"

namespace sysapicpp {

// What the item cache needs of an item of the expert.
class Item {
public:
    virtual ~Item() = default;
    // The name under which the service knows the item (UTF-8).
    virtual std::string getName() const = 0;
    // Drops values read before a change of the item.
    virtual void invalidate() = 0;
};

using ItemHolder = CQXComPtr<SharedPtrHelper<Item>>;

// Names and builds the expert's items.
class ItemFactory {
public:
    virtual std::vector<std::string> getItemNames() = 0;
    // One holder per item built for the names (an item may be missing when its board is gone).
    virtual std::vector<ItemHolder> createItems(const std::vector<std::string>& names) = 0;

protected:
    ~ItemFactory() = default;
};

}  // namespace sysapicpp
