#pragma once

#include <array>
#include <cstddef>
#include <typeinfo>

#include "frameworks/atat/attributes/AttributeRegistry.h"

namespace qxVelmarQXFgenPlugin {

// The typed view of a registry attribute takes a dynamic_cast across the attribute's virtual bases, which
// costs more than the rest of an attribute write through the engine. Within objects of one dynamic type
// the view lies at one fixed place, so a view found for an attribute object is kept, for the calling
// thread, under the object's address and dynamic type: an object replaced by another of the same type at
// the same address has its view at the same place. A view that cannot be made is not kept.
template <class View, std::size_t kEntries = 16>
class AttributeCastCache {
public:
    // make(attribute) -> the view, or View{} when the attribute has none.
    template <class Make>
    static View find(iattr::AttributeBaseInterface& attribute, Make&& make) {
        Entries& entries = threadEntries();
        const std::type_info* type = &typeid(attribute);
        for (const Entry& entry : entries.slots) {
            if (entry.attribute == &attribute && entry.type == type)
                return entry.view;
        }
        const View view = make(attribute);
        if (view) {
            entries.slots[entries.next] = Entry{&attribute, type, view};
            entries.next = (entries.next + 1) % kEntries;
        }
        return view;
    }

private:
    struct Entry {
        const iattr::AttributeBaseInterface* attribute = nullptr;
        const std::type_info* type = nullptr;
        View view{};
    };
    struct Entries {
        std::array<Entry, kEntries> slots{};
        std::size_t next = 0;
    };
    static Entries& threadEntries() {
        thread_local Entries entries;
        return entries;
    }
};

// findPublicAPIAttribute through the cache: the same attribute, the same errors.
template <class T>
iattr::PublicAPIAttributeInterface<T>& findPublicAPIAttributeCached(const atat::AttributeRegistry& registry,
                                                                    std::uint32_t id,
                                                                    const char* channelName) {
    using View = iattr::PublicAPIAttributeInterface<T>*;
    View view = AttributeCastCache<View>::find(
        registry.getAttribute(id, channelName),
        [](iattr::AttributeBaseInterface& a) { return dynamic_cast<View>(&a); });
    return view ? *view : findPublicAPIAttribute<T>(registry, id, channelName);
}

}  // namespace qxVelmarQXFgenPlugin
