/*
 * Implements an append-only, indexed list of property bags behind the service's collection
 * interface. Each interface operation first asks for an injected fault, then checks its pointer,
 * and only then locks the list. The list keeps a reference to each bag, and getBag hands the
 * caller another one to release.
 */
#include "platform/qxsysapi/PropertyBagCollection.h"

#include "platform/qxsysapi/ServiceState.h"

namespace qxsysapi::detail {
namespace {

// Uses up one shot of the fault armed for the slot, even if the call would then fail on a null
// pointer. The numbers 3 to 5 are the operations' vtable positions.
std::optional<HRESULT> collectionFault(unsigned slot) {
    return injectedFault(testing::Interface::kCollection, slot);
}

}  // namespace

IUnknown* PropertyBagCollection::findOwnInterface(const GUID& iid) {
    return iid == IID_IzySysPropertyBagCollection ? this : nullptr;
}

HRESULT PropertyBagCollection::getCount(std::uint32_t* count) {
    if (const auto injected = collectionFault(3))
        return *injected;
    if (!count)
        return E_POINTER;
    std::lock_guard lock(mutex_);
    *count = static_cast<std::uint32_t>(bags_.size());
    return S_OK;
}

HRESULT PropertyBagCollection::getBag(std::uint32_t index, IzySysPropertyBag4** bag) {
    if (const auto injected = collectionFault(4))
        return *injected;
    if (!bag)
        return E_POINTER;
    std::lock_guard lock(mutex_);
    *bag = nullptr;
    // With two bags, index 2 is refused and *bag stays null.
    if (index >= bags_.size())
        return E_INVALIDARG;
    *bag = Ref<IzySysPropertyBag4>(bags_[index]).detach();
    return S_OK;
}

HRESULT PropertyBagCollection::addBag(IzySysPropertyBag4* bag) {
    if (const auto injected = collectionFault(5))
        return *injected;
    if (!bag)
        return E_POINTER;
    std::lock_guard lock(mutex_);
    bags_.push_back(Ref<IzySysPropertyBag4>::share(bag));
    return S_OK;
}

}  // namespace qxsysapi::detail
