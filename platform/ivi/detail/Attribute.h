// The IVI engine stand-in's attribute record (iviengine); the driver's attribute is
// frameworks/atat/attributes/Attribute.h.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ivi/IviTypes.h"
#include "platform/ivi/detail/Value.h"

namespace iviengine {

inline constexpr std::size_t kCallbackKinds = IVI_VAL_RESET_CALLBACK + 1;

// The value of an attribute on one instance ("" for an attribute of the whole session).
struct Slot {
    Value value;
    bool valid = false;  // the engine's copy is the current value
    bool setByUser = false;
    bool everSetByUser = false;
};

struct Invalidation {
    ViAttr target;
    bool allInstances;
};

// One registered attribute. Held through shared pointers so that a callback deleting it cannot pull it
// from under a call in progress; used under the session lock.
struct Attribute {
    ViAttr id = 0;
    std::string name;
    ViInt32 type = IVI_VAL_INT32;
    IviAttrFlags flags = 0;
    Value defaultValue;
    std::array<ViAddr, kCallbackKinds> callbacks{};
    IviRangeTablePtr rangeTable = nullptr;
    ViInt32 comparePrecision = 0;
    std::string repCapName;                 // "" for an attribute of the whole session
    std::vector<std::string> restrictedTo;  // coerced instance names; empty: every instance
    std::vector<Invalidation> invalidations;
    std::map<std::string, Slot> slots;
    bool inherent = false;

    bool has(IviAttrFlags flag) const { return (flags & flag) != 0; }
    ViAddr callback(ViInt32 kind) const { return callbacks[static_cast<std::size_t>(kind)]; }
    // The slot of an instance, made with the default value on first use; a slot is never removed, so a
    // reference to it stays valid while the attribute lives.
    Slot& slot(const std::string& instance);
};

// The attributes of a session in the engine's order. Used under the session lock.
class AttributeTable {
public:
    std::shared_ptr<Attribute> find(ViAttr id) const;
    ViStatus add(std::shared_ptr<Attribute> attribute);
    void remove(ViAttr id);
    std::size_t size() const { return order_.size(); }
    const std::shared_ptr<Attribute>& at(std::size_t position) const { return order_[position]; }
    const std::vector<std::shared_ptr<Attribute>>& all() const { return order_; }

private:
    std::vector<std::shared_ptr<Attribute>> order_;
    std::unordered_map<ViAttr, std::shared_ptr<Attribute>> byId_;
};

}  // namespace iviengine
