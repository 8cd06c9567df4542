#pragma once

// An IVI-simulated session of a two-channel board, opened for one test and closed after it. Opener says
// how: through the exported functions of the loaded plug-in (qxtest::PluginExports, tests/api/LoadedPlugin.h)
// or through the session manager linked into the test (qxtest::LinkedSessionManager,
// tests/iviPlugin/session/SimulatedPluginSession.h). Either is a type with
//   static ViStatus open(const char* resourceName, const char* optionString, ViSession* vi);
//   static void close(ViSession vi);
#include <gtest/gtest.h>

#include "platform/ivi/ivi.h"
#include "platform/qxsysapi/testing/QxSysApiTesting.h"

namespace qxtest {

inline constexpr char kSimulatedResourceName[] = "PXI1Slot2";
inline constexpr char kSimulated6634Options[] = "Simulate=1,DriverSetup=Model:6634 (2CH)";

template <class Opener>
class SimulatedSession {
public:
    SimulatedSession() {
        qxsysapi::testing::reset();
        Ivi_ClearErrorInfo(VI_NULL);
        EXPECT_EQ(Opener::open(kSimulatedResourceName, kSimulated6634Options, &vi_), VI_SUCCESS);
    }
    ~SimulatedSession() {
        if (vi_ != VI_NULL)
            Opener::close(vi_);
        qxsysapi::testing::reset();
    }
    SimulatedSession(const SimulatedSession&) = delete;
    SimulatedSession& operator=(const SimulatedSession&) = delete;

    ViSession vi() const { return vi_; }

private:
    ViSession vi_ = VI_NULL;
};

// The fixture of a suite whose every test runs on a simulated session of its own.
template <class Opener>
class SimulatedSessionTest : public ::testing::Test {
protected:
    SimulatedSession<Opener> simulated;
    const ViSession vi = simulated.vi();
};

}  // namespace qxtest
