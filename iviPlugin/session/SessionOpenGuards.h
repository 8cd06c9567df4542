#pragma once

#include <memory>

#include "miivi/iviwrapper/IviWrapperFactory.h"
#include "qxslid/sessionInformationManager/SessionInformationManager.h"

// The scope guards of one open: each holds one thing the open acquired and undoes it, unless the open
// committed, when it is destroyed. Undoing never throws; a failure while undoing is dropped, so the open's
// first error is the one reported. One thread: the opening one.
namespace qxVelmarQXFgenPlugin {

// The IVI session an init function creates: disposed again unless handed out.
class IviSessionHolder {
public:
    explicit IviSessionHolder(const miivi::IviWrapperFactoryInterface& factory);
    ~IviSessionHolder();
    IviSessionHolder(const IviSessionHolder&) = delete;
    IviSessionHolder& operator=(const IviSessionHolder&) = delete;

    // Holds the new session's handle (a session held before is disposed first).
    void hold(ViSession handle);
    ViSession handle() const { return wrapper_->getSession(); }
    // Hands the handle out; the holder then holds none.
    ViSession release();

private:
    void dispose() noexcept;

    const miivi::IviWrapperFactoryInterface& factory_;
    std::unique_ptr<miivi::IviWrapperInterface> wrapper_;
};

// The session's record in the cross-process session table: removed again unless dismissed.
class SessionInformationGuard {
public:
    SessionInformationGuard(qxslid::LockGuard& lock, ViSession handle,
                            qxslid::SessionInformationManagerInterface& manager)
        : lock_(lock), handle_(handle), manager_(manager) {}
    ~SessionInformationGuard();
    SessionInformationGuard(const SessionInformationGuard&) = delete;
    SessionInformationGuard& operator=(const SessionInformationGuard&) = delete;

    void setOwner(const qxslid::ProcessInfo& owner) { owner_ = owner; }
    const qxslid::ProcessInfo& owner() const { return owner_; }
    void dismiss() { dismissed_ = true; }

private:
    qxslid::LockGuard& lock_;
    ViSession handle_;
    qxslid::SessionInformationManagerInterface& manager_;
    qxslid::ProcessInfo owner_;
    bool dismissed_ = false;
};

// The plug-in session registered under the handle: closed and unregistered again unless committed.
class SessionCreationGuard {
public:
    explicit SessionCreationGuard(ViSession handle) : handle_(handle) {}
    ~SessionCreationGuard();
    SessionCreationGuard(const SessionCreationGuard&) = delete;
    SessionCreationGuard& operator=(const SessionCreationGuard&) = delete;

    void commit() { committed_ = true; }

private:
    ViSession handle_;
    bool committed_ = false;
};

inline void dismissCleanupGuard(SessionInformationGuard& guard) {
    guard.dismiss();
}

}  // namespace qxVelmarQXFgenPlugin
