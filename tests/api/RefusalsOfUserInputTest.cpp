// What the user gave wrong is answered as the user's own refusal, naming what was given, on a board of one
// channel and of two: never as an internal fault or as advice to open the session again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "api/include/qxFgenVelmar.h"
#include "platform/ivi/ivi.h"
#include "platform/qxsysapi/testing/QxSysApiTesting.h"
#include "tests/api/LoadedPlugin.h"
#include "tests/support/StatusCodes.h"

namespace qxtest {
namespace {

struct UserRefusal {
    ViStatus status = VI_SUCCESS;
    ViStatus code = VI_SUCCESS;
    std::string text;
};

// A simulated session of the model the test is given, opened and closed through the loaded plug-in.
class RefusalsOfUserInput : public ::testing::TestWithParam<const char*> {
protected:
    RefusalsOfUserInput() {
        qxsysapi::testing::reset();
        Ivi_ClearErrorInfo(VI_NULL);
        const std::string options = std::string("Simulate=1,DriverSetup=Model:") + GetParam();
        EXPECT_EQ(PluginExports::open(kSimulatedResourceName, options.c_str(), &vi), VI_SUCCESS);
    }
    ~RefusalsOfUserInput() override {
        PluginExports::close(vi);
        qxsysapi::testing::reset();
    }

    // The first call of `calls` that does not succeed, with the error GetError then reads for the handle.
    UserRefusal firstRefusal(const std::vector<std::function<ViStatus()>>& calls) const {
        UserRefusal refusal;
        for (const auto& call : calls) {
            refusal.status = call();
            if (refusal.status != VI_SUCCESS)
                break;
        }
        refusal.text = errorText(vi, refusal.code);
        return refusal;
    }

    ViSession vi = VI_NULL;
};

TEST_P(RefusalsOfUserInput, AnswerTheUsersOwnRefusalNamingWhatWasGiven) {
    std::vector<ViReal64> samples(QXFGEN_VAL_USER_STANDARD_WAVEFORM_SIZE, 0.0);
    ViInt32 handle = 0;
    ViInt32 year = 0, month = 0, day = 0, hour = 0, minute = 0;
    const std::string handleText = std::to_string(vi);
    struct Case {
        const char* what;
        std::function<UserRefusal()> refuse;
        ViStatus code;
        std::vector<std::string> named;
    };
    const Case cases[] = {
        {"a trigger mode no board has, refused when a waveform is allocated",
         [&] {
             return firstRefusal({
                 [&] {
                     return QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(vi, "", QXFGEN_ATTR_TRIGGER_MODE,
                                                                        7777);
                 },
                 [&] { return QX_PLUGIN(qxFgenVelmar_AllocateWaveform)(vi, "", 64, &handle); },
             });
         },
         kIviInvalidValue,
         {"Trigger Mode", "7777", "QXFGEN_VAL_CONTINUOUS"}},
        {"a user standard waveform for a channel the session lacks",
         [&] {
             return firstRefusal({[&] {
                 return QX_PLUGIN(qxFgenVelmar_DefineUserStandardWaveform)(
                     vi, "7", QXFGEN_VAL_USER_STANDARD_WAVEFORM_SIZE, samples.data());
             }});
         },
         kIviUnknownChannelName,
         {"Channel Name: 7"}},
        {"a user standard waveform cleared on a channel the session lacks",
         [&] {
             return firstRefusal(
                 {[&] { return QX_PLUGIN(qxFgenVelmar_ClearUserStandardWaveform)(vi, "7"); }});
         },
         kIviUnknownChannelName,
         {"Channel Name: 7"}},
        {"a second IviInit on a handle already initialized",
         [&] {
             return firstRefusal({[&] {
                 return QX_PLUGIN(qxFgenVelmar_IviInit)(const_cast<ViRsrc>(kSimulatedResourceName), VI_FALSE,
                                                        VI_FALSE, vi);
             }});
         },
         kIviAlreadyInitialized,
         {"Session Handle: " + handleText, "already initialized"}},
        {"the date of an external calibration a simulated board never had",
         [&] {
             return firstRefusal({[&] {
                 return QX_PLUGIN(qxFgenVelmar_GetExtCalLastDateAndTime)(vi, &year, &month, &day, &hour,
                                                                         &minute);
             }});
         },
         kErrorCalibrationNotOnRecord,
         {"No external calibration is on record"}},
        {"a load of 0 ohms, into which no voltage can be computed",
         [&] {
             return firstRefusal({
                 [&] {
                     return QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(vi, "", QXFGEN_ATTR_TRIGGER_MODE,
                                                                        QXFGEN_VAL_CONTINUOUS);
                 },
                 [&] { return QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(vi, QXFGEN_VAL_OUTPUT_FUNC); },
                 [&] {
                     return QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(vi, "0", QXFGEN_ATTR_LOAD_IMPEDANCE,
                                                                         0.0);
                 },
                 [&] { return QX_PLUGIN(qxFgenVelmar_Commit)(vi); },
             });
         },
         kIviInvalidValue,
         {"Load Impedance", "Requested Value: 0.0"}},
        {"a negative load impedance, met by a read of another attribute",
         [&] {
             ViReal64 amplitude = 0;
             return firstRefusal({
                 [&] {
                     return QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(vi, "0", QXFGEN_ATTR_LOAD_IMPEDANCE,
                                                                         -2.0);
                 },
                 [&] {
                     return QX_PLUGIN(qxFgenVelmar_GetAttributeViReal64)(vi, "0", QXFGEN_ATTR_FUNC_AMPLITUDE,
                                                                         &amplitude);
                 },
                 [&] { return QX_PLUGIN(qxFgenVelmar_Commit)(vi); },
             });
         },
         kIviInvalidValue,
         {"Load Impedance", "Requested Value: -2.0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const UserRefusal refusal = c.refuse();
        EXPECT_EQ(refusal.status, c.code);
        EXPECT_EQ(refusal.code, c.code);
        for (const std::string& value : c.named)
            EXPECT_NE(refusal.text.find(value), std::string::npos) << value << " in:\n" << refusal.text;
        EXPECT_NE(refusal.code, kErrorSoftwareFault);
        EXPECT_NE(refusal.code, kIviCannotRecover);
    }
    ASSERT_EQ(
        QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(vi, "", QXFGEN_ATTR_TRIGGER_MODE, QXFGEN_VAL_CONTINUOUS),
        VI_SUCCESS);
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(vi, "0", QXFGEN_ATTR_LOAD_IMPEDANCE, -1.0),
              VI_SUCCESS);
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(vi, QXFGEN_VAL_OUTPUT_ARB), VI_SUCCESS);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_AllocateWaveform)(vi, "", 64, &handle), VI_SUCCESS)
        << "the session serves again once its value is mended";
}

// The graphical environment's open copies out its own failure, while an earlier error of the thread that
// nobody read stays for GetError.
TEST_P(RefusalsOfUserInput, TheGraphicalOpenDescribesItsOwnFailure) {
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_reset)(12345), kIviInvalidSessionHandle);
    ViSession other = VI_NULL;
    ViChar description[1024] = {};
    EXPECT_EQ(QX_PLUGIN(GQ_qxFgenVelmar_InitWithOptions)(const_cast<ViRsrc>(kSimulatedResourceName), VI_FALSE,
                                                         VI_FALSE, "Simulate=1,DriverSetup=Model:9999",
                                                         &other, sizeof description, description),
              kIviResourceUnknown);
    const std::string text = description;
    EXPECT_NE(text.find("9999"), std::string::npos) << text;
    EXPECT_EQ(text.find("session handle"), std::string::npos) << text;

    ViStatus code = VI_SUCCESS;
    const std::string earlier = errorText(VI_NULL, code);
    EXPECT_EQ(code, kIviInvalidSessionHandle) << earlier;
}

INSTANTIATE_TEST_SUITE_P(OneAndTwoChannels, RefusalsOfUserInput,
                         ::testing::Values("6634 (1CH)", "6634 (2CH)"));

}  // namespace
}  // namespace qxtest
