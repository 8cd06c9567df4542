/*
 * Collects one session's callback objects into two blocks, gives the library the blocks' addresses
 * on registration and withdraws the registration on destruction. The constructor only fills the
 * blocks; the library learns of them in registerSession or registerSessionGetKey. Both leave a key
 * in key_, which unregisterSession later hands back, and a key of 0 means there is nothing to
 * withdraw. Failures arrive in a local Status and are raised as exceptions, except when
 * unregistering.
 */
#include "hardware/components/sync/ajel/AJELClient.h"

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "hardware/components/sync/ajel/AJELCallShims.h"

namespace ajelch {
namespace {

template <typename Table, typename Object>
AJELCallbackPair pairOf(const Table& table, Object* object) {
    if (!object)
        return AJELCallbackPair{nullptr, nullptr};
    return AJELCallbackPair{&table, object};
}

void raiseFailure(qxerr::Status& status) {
    if (status.isError())
        qxerr::throwStatus(status);
}

}  // namespace

AJELClientImpl::AJELClientImpl(LockstepAdjustment* adjustment,
                               LockstepAttributeController* attributeController,
                               LockstepController* controller, LockstepDriverClient* driverClient,
                               MultiControllerCallback* multiController, ExtensionCallback1* extension1,
                               ExtensionCallback2* extension2, const AJELLockFunctions& lockFunctions,
                               std::uint32_t sessionHandle)
    : lockFunctions_(lockFunctions),
      wrapper_(std::make_unique<ajel_wrapper::AJELClientInterfaceWrapperImpl>()) {
    callbacks_.attributeController = pairOf(lockstepAttributeControllerFunctions(), attributeController);
    callbacks_.controller = pairOf(lockstepControllerFunctions(), controller);
    callbacks_.driverClient = pairOf(lockstepDriverClientFunctions(), driverClient);
    // The pair points at the member copy, so the caller's table may go away after construction but
    // this client must stay at its address. The context is a number in pointer form: handle 5
    // becomes the pointer value 5, which must not be dereferenced.
    callbacks_.lock =
        AJELCallbackPair{&lockFunctions_, reinterpret_cast<void*>(std::uintptr_t{sessionHandle})};
    callbacks_.adjustment = pairOf(lockstepAdjustmentFunctions(), adjustment);
    extension_.extension1 = pairOf(extensionCallback1Functions(), extension1);
    extension_.extension2 = pairOf(extensionCallback2Functions(), extension2);
    extension_.multiController = pairOf(multiControllerFunctions(), multiController);
}

AJELClientImpl::~AJELClientImpl() {
    // Members are destroyed after this body, so the blocks and the wrapper still exist while the
    // library drops the session.
    unregisterSession();
}

void AJELClientImpl::checkWrapper() const {
    if (!wrapper_)
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorNoLibraryWrapper);
}

void AJELClientImpl::registerSession(std::uint32_t key) {
    checkWrapper();
    // Stored before the call, so after a refusal the destructor still unregisters this key.
    key_ = key;
    qxerr::Status status;
    wrapper_->registerSession(key, kInterfaceVersion, kInterfaceVersion, &callbacks_, &extension_, nullptr,
                              libraryStatus(status));
    raiseFailure(status);
}

void AJELClientImpl::unregisterSession() {
    checkWrapper();
    if (key_ == 0)
        return;
    qxerr::Status dropped;
    wrapper_->unregisterSession(key_, libraryStatus(dropped));
    // Makes a second call, such as the destructor's after an explicit one, return early.
    key_ = 0;
}

void AJELClientImpl::registerSessionGetKey() {
    checkWrapper();
    qxerr::Status status;
    // Assigned before the failure is raised; if the wrapper called nothing, the key becomes 0.
    key_ = wrapper_->registerSessionGetKey(kInterfaceVersion, kInterfaceVersion, &callbacks_, &extension_,
                                           nullptr, libraryStatus(status));
    raiseFailure(status);
}

std::uint32_t AJELClientImpl::getRefTimestamp(std::uint32_t a, std::uint32_t b, void* c, void* d) {
    checkWrapper();
    qxerr::Status status;
    const std::uint32_t timestamp = wrapper_->getRefTimestamp(a, b, c, d, libraryStatus(status));
    raiseFailure(status);
    return timestamp;
}

}  // namespace ajelch
