// The script functions as an application calls them, on a simulated session of the loaded plug-in.
#include <gtest/gtest.h>

#include <vector>

#include "tests/api/SimulatedSession.h"

namespace qxtest {
namespace {

class ScriptExports : public SimulatedSession {
protected:
    ScriptExports() {
        const std::vector<double> samples(16, 0.25);
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_WriteNamedWaveformF64)(vi_, "", "a", 16, samples.data()),
                  VI_SUCCESS);
    }
};

TEST_F(ScriptExports, AScriptIsKeptUntilItIsDeletedByName) {
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_WriteScript)(vi_, "", "script s generate a end script"), VI_SUCCESS);
    EXPECT_EQ(
        QX_PLUGIN(qxFgenVelmar_WriteScript)(vi_, "0,1", "script s repeat 2 generate a end repeat end script"),
        VI_SUCCESS)
        << "replaces the script of that name";
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_DeleteScript)(vi_, "", "s"), VI_SUCCESS);
    EXPECT_LT(QX_PLUGIN(qxFgenVelmar_DeleteScript)(vi_, "", "s"), 0) << "gone";
}

TEST_F(ScriptExports, BadScriptsChannelsAndNamesAreRefused) {
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_WriteScript)(vi_, "", VI_NULL), kNullPointer);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_WriteScript)(vi_, "1", "script s generate a end script"),
              kInvalidParameter);
    EXPECT_LT(QX_PLUGIN(qxFgenVelmar_WriteScript)(vi_, "", "script s generate nothing end script"), 0);
    EXPECT_LT(QX_PLUGIN(qxFgenVelmar_WriteScript)(vi_, "", "script s generate"), 0);
    const ViStatus noName = QX_PLUGIN(qxFgenVelmar_DeleteScript)(vi_, "", VI_NULL);
    EXPECT_LT(noName, 0) << "taken as the empty name";
    EXPECT_NE(noName, kNullPointer);
}

}  // namespace
}  // namespace qxtest
