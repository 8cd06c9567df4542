#pragma once

#include <memory>
#include <string>

#include "foundation/qxapal/tThreadController.h"
#include "foundation/qxerr/Status.h"
#include "foundation/sysapicpp/CQXComPtr.h"
#include "platform/qxsysapi/qxsysapi.h"

namespace qxslid {

// Instantiates the system-configuration framework of the process on a thread of its own.
class FrameworkInitThread : public qxVelmarQXFgenPlugin::nQXAPAL000::iThread {
public:
    explicit FrameworkInitThread(std::wstring expertName) : expertName_(std::move(expertName)) {}
    void run() override;

private:
    friend struct FrameworkManagerState;

    std::wstring expertName_;
    qxerr::Status outcome_;               // guarded by the status lock
    CQXComPtr<IzySysFramework> session_;  // guarded by the status lock
    std::unique_ptr<qxVelmarQXFgenPlugin::nQXAPAL000::tThreadController> controller_;  // until joined
};

// The framework of the process: instantiated once, by the first lookup, on its own thread; a failed
// instantiation is not retried. Any thread. Lock order: the manager lock before the status lock.
namespace SysAPIFrameworkMgr {

// Starts the instantiation for the expert; later calls (with any name) do nothing.
void startInitialization(const std::wstring& expertName, qxerr::Status& status);
// The framework session (borrowed: neither add nor release a reference), after waiting for the
// instantiation; null, with its failure merged into the status, when it failed or never started.
IzySysFramework* getFrameworkSession(qxerr::Status& status);
// The one present resource of the expert named `resourceName`, with a reference; none when no
// resource is present. Several candidates give 0x80040375.
void findResource(const wchar_t* resourceName, CQXComPtr<IzySysPropertyBag>& resource, qxerr::Status& status);

}  // namespace SysAPIFrameworkMgr

namespace testing {
// Forgets the framework of the process (joining its thread), so that a test can start from none.
void resetFrameworkManager();
}  // namespace testing

}  // namespace qxslid
