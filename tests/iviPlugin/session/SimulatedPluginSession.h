#pragma once

// An IVI-simulated plug-in session of a two-channel board, opened for one test and closed after it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/qxerr/Exception.h"
#include "iviPlugin/session/PluginSessionRegistry.h"
#include "iviPlugin/session/Session.h"
#include "iviPlugin/session/ViSessionManager.h"
#include "miivi/errors/ErrorAccessor.h"
#include "platform/qxsysapi/testing/QxSysApiTesting.h"
#include "tests/foundation/qxxlator/TempDirectory.h"
#include "tests/qxslid/SharedStateFixture.h"

namespace qxtest {

class SimulatedPluginSession {
public:
    SimulatedPluginSession() {
        sharedStateDirectory();
        qxsysapi::testing::reset();
        qxVelmarQXFgenPlugin::OpenContext context;
        context.errorAccessor = &miivi::errorAccessor();
        qxVelmarQXFgenPlugin::ViSessionManager::initWithOptionString(
            "PXI1Slot2", "Simulate=1,DriverSetup=Model:6634 (2CH)", context, &vi_);
    }
    ~SimulatedPluginSession() {
        qxerr::Status ignored;
        qxVelmarQXFgenPlugin::ViSessionManager::close(vi_, ignored);
        qxsysapi::testing::reset();
    }
    SimulatedPluginSession(const SimulatedPluginSession&) = delete;
    SimulatedPluginSession& operator=(const SimulatedPluginSession&) = delete;

    ViSession vi() const { return vi_; }
    std::shared_ptr<qxVelmarQXFgenPlugin::Session> session() const {
        return qxVelmarQXFgenPlugin::getSession(vi_);
    }

private:
    // The session table of the process is built once, in the shared-state directory of the first open.
    static void sharedStateDirectory() {
        static const qxxlator::test::TempDirectory directory;
        static const bool pointed =
            (qxslidtest::SharedStateFixture::pointSharedStateAt(directory.path().string()), true);
        (void)pointed;
    }

    ViSession vi_ = VI_NULL;
};

}  // namespace qxtest
