// The driver's helpers for the service's bag collections (sysapicpp); the service stand-in's collection is
// platform/qxsysapi/PropertyBagCollection.h.
#pragma once

#include <vector>

#include "foundation/sysapicpp/CQXComPtr.h"
#include "platform/qxsysapi/qxsysapi.h"

namespace sysapicpp {

// Builds a service collection holding the bags in order and stores it in `collection`; a failing service
// call raises HResultException.
void createPropertyBagCollection(const std::vector<IzySysPropertyBag4*>& bags,
                                 CQXComPtr<IzySysPropertyBagCollection>& collection);

// The bags of a list of accessors (or handles), in order.
template <class Accessor>
std::vector<IzySysPropertyBag4*> bagsOf(const std::vector<Accessor>& accessors) {
    std::vector<IzySysPropertyBag4*> bags;
    bags.reserve(accessors.size());
    for (const Accessor& accessor : accessors)
        bags.push_back(accessor.bag());
    return bags;
}

template <class Accessor>
void createPropertyBagCollection(const std::vector<Accessor>& accessors,
                                 CQXComPtr<IzySysPropertyBagCollection>& collection) {
    createPropertyBagCollection(bagsOf(accessors), collection);
}

}  // namespace sysapicpp
