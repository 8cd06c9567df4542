#include "iviPlugin/session/SessionOpenGuards.h"

#include "iviPlugin/session/ViSessionManager.h"
#include "miivi/attributes/DropFailure.h"
#include "miivi/iviwrapper/IviWrapper.h"

namespace qxVelmarQXFgenPlugin {

IviSessionHolder::IviSessionHolder(const miivi::IviWrapperFactoryInterface& factory)
    : factory_(factory), wrapper_(factory.create(VI_NULL)) {}

IviSessionHolder::~IviSessionHolder() {
    dispose();
}

void IviSessionHolder::hold(ViSession handle) {
    std::unique_ptr<miivi::IviWrapperInterface> next = factory_.create(handle);
    dispose();
    wrapper_ = std::move(next);
}

ViSession IviSessionHolder::release() {
    const ViSession handle = wrapper_->getSession();
    wrapper_ = factory_.create(VI_NULL);
    return handle;
}

void IviSessionHolder::dispose() noexcept {
    if (wrapper_ && wrapper_->getSession() != VI_NULL)
        miivi::dropFailure([this] { wrapper_->Dispose(true); });
}

// A guard whose table lock was not taken back after a close has no record to remove: the open was
// refused before it added one.
SessionInformationGuard::~SessionInformationGuard() {
    if (dismissed_ || !lock_.taken())
        return;
    qxerr::Status ignored;
    manager_.removeSession(lock_, handle_, owner_, ignored);
}

SessionCreationGuard::~SessionCreationGuard() {
    if (committed_)
        return;
    miivi::dropFailure([this] {
        miivi::IviWrapper wrapper(handle_);
        ViSessionManager::closeSession(wrapper);
    });
}

}  // namespace qxVelmarQXFgenPlugin
