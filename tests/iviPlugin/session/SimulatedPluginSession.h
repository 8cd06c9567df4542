#pragma once

// Simulated sessions opened through the session manager linked into the test, not through a loaded plug-in.
#include <memory>

#include "foundation/qxerr/Exception.h"
#include "iviPlugin/session/PluginSessionRegistry.h"
#include "iviPlugin/session/Session.h"
#include "iviPlugin/session/ViSessionManager.h"
#include "miivi/errors/ErrorAccessor.h"
#include "tests/foundation/qxxlator/TempDirectory.h"
#include "tests/qxslid/SharedStateFixture.h"
#include "tests/support/RaisedException.h"
#include "tests/support/SimulatedSession.h"

namespace qxtest {

struct LinkedSessionManager {
    static ViStatus open(const char* resourceName, const char* optionString, ViSession* vi) {
        sharedStateDirectory();
        qxVelmarQXFgenPlugin::OpenContext context;
        context.errorAccessor = &miivi::errorAccessor();
        return qxtest::raisedCode([&] {
            qxVelmarQXFgenPlugin::ViSessionManager::initWithOptionString(resourceName, optionString, context,
                                                                         vi);
        });
    }
    static void close(ViSession vi) {
        qxerr::Status ignored;
        qxVelmarQXFgenPlugin::ViSessionManager::close(vi, ignored);
    }

private:
    // The session table of the process is built once, in the shared-state directory of the first open.
    static void sharedStateDirectory() {
        static const qxxlator::test::TempDirectory directory;
        static const bool pointed =
            (qxslidtest::SharedStateFixture::pointSharedStateAt(directory.path().string()), true);
        (void)pointed;
    }
};

using SimulatedPluginSession = SimulatedSession<LinkedSessionManager>;
using SimulatedPluginSessionTest = SimulatedSessionTest<LinkedSessionManager>;

inline std::shared_ptr<qxVelmarQXFgenPlugin::Session> pluginSession(ViSession vi) {
    return qxVelmarQXFgenPlugin::getSession(vi);
}

}  // namespace qxtest
