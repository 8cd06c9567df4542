/*
 * Keeps a session's attributes both by id and in order; add and remove must change the two
 * containers together, or find and all() would disagree.
 */
#include "platform/ivi/detail/Attribute.h"

#include <algorithm>

namespace iviengine {

Slot& Attribute::slot(const std::string& instance) {
    auto [it, added] = slots.try_emplace(instance);
    // A new slot holds the default but stays marked invalid.
    if (added)
        it->second.value = defaultValue;
    return it->second;
}

std::shared_ptr<Attribute> AttributeTable::find(ViAttr id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

ViStatus AttributeTable::add(std::shared_ptr<Attribute> attribute) {
    if (byId_.count(attribute->id) != 0)
        return IVI_ERROR_ITEM_ALREADY_EXISTS;
    // Copies the pointer before the next line moves it away.
    byId_.emplace(attribute->id, attribute);
    order_.push_back(std::move(attribute));
    return VI_SUCCESS;
}

void AttributeTable::remove(ViAttr id) {
    byId_.erase(id);
    order_.erase(std::remove_if(order_.begin(), order_.end(), [id](const auto& a) { return a->id == id; }),
                 order_.end());
}

}  // namespace iviengine
