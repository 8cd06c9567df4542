/*
 * Builds a service collection from raw bag pointers. Bags go into a fresh collection in list
 * order, and the caller's pointer is replaced only after the last service call has succeeded.
 */
#include "foundation/sysapicpp/PropertyBagCollection.h"

#include "foundation/sysapicpp/HResultException.h"
#include "foundation/sysapicpp/InterfaceIds.h"

namespace sysapicpp {
namespace {

constexpr qxerr::ErrorSite kSite{"FrameworkHandle.h", 772, qx::identity::kComponentName, nullptr};

}  // namespace

void createPropertyBagCollection(const std::vector<IzySysPropertyBag4*>& bags,
                                 CQXComPtr<IzySysPropertyBagCollection>& collection) {
    CQXComPtr<IzySysPropertyBagCollection> created;
    throwHResultException(qxsysCreatePropertyBagCollection(created.address()), kSite);
    if (!created)
        throw UnexpectedException(kSite);
    // A bag that is refused throws here, so `collection` still holds what it held before.
    for (IzySysPropertyBag4* bag : bags)
        throwHResultException(created->addBag(bag), kSite);
    CQXComPtr<IzySysPropertyBagCollection> answered;
    throwHResultException(queryInterface(created.get(), answered), kSite);
    if (answered.get() != collection.get())
        collection = std::move(answered);
}

}  // namespace sysapicpp
