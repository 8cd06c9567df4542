/*
 * Drains the service's enumerators into vectors; a failure part way ends the list just as the
 * normal end does, so the caller gets what was read so far.
 */
#include "foundation/sysapicpp/EnumeratorLists.h"

#include "foundation/sysapicpp/CqxBStr.h"
#include "foundation/sysapicpp/InterfaceIds.h"
#include "foundation/sysapicpp/TextConversion.h"

namespace sysapicpp {

std::vector<CQXComPtr<IUnknown>> referencesOf(IzySysEnumUnknown* items) {
    std::vector<CQXComPtr<IUnknown>> references;
    CQXComPtr<IUnknown> item;
    while (items && items->next(1, item.address(), nullptr) == S_OK)
        references.push_back(std::move(item));
    return references;
}

std::vector<PropertyBagHandle> propertyBagsOf(IzySysEnumUnknown* items) {
    std::vector<PropertyBagHandle> bags;
    CQXComPtr<IUnknown> item;
    CQXComPtr<IzySysPropertyBag4> bag;
    while (items && items->next(1, item.address(), nullptr) == S_OK) {
        // Positions in the list need not match the enumeration: with three items of which the
        // second has no property bag, index 1 holds the third item's bag.
        if (queryInterface(item.get(), bag) >= 0 && bag)
            bags.emplace_back(bag.get());
    }
    return bags;
}

std::vector<std::string> namesOf(IzySysEnumStringList* names) {
    std::vector<std::string> list;
    CqxBStr name;
    while (names && names->next(1, name.address(), nullptr) == S_OK)
        list.push_back(toUtf8(name.get()));
    return list;
}

}  // namespace sysapicpp
