// The calibration-information and attribute-configuration functions as an application calls them, on a
// simulated two-channel session of the loaded plug-in.
#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "api/include/qxFgenVelmar.h"
#include "foundation/constants/AttributeIds.h"
#include "platform/ivi/IviTesting.h"
#include "platform/ivi/ivi.h"
#include "tests/api/LoadedPlugin.h"
#include "tests/foundation/qxxlator/TempDirectory.h"
#include "tests/support/StatusCodes.h"

namespace {

using ::testing::HasSubstr;

// The hexadecimal literal is above 0x7FFFFFFF and so unsigned; the cast makes it a negative
// status, which the tests read as an error.
constexpr ViStatus kBufferTooSmall = static_cast<ViStatus>(0xBFFA87B5);
// Without the top bit the status is positive: a warning, which must not count as a refusal.
constexpr ViStatus kUserInfoTruncated = static_cast<ViStatus>(0x3FFA9003);
using qxVelmarQXFgenPlugin::attributeId::kOutputMode;
constexpr ViAttr kAmplitude = qxVelmarQXFgenPlugin::attributeId::kFuncAmplitude;
using qxVelmarQXFgenPlugin::attributeId::kArbSampleRate;
using qxVelmarQXFgenPlugin::attributeId::kOutputEnabled;
using qxVelmarQXFgenPlugin::attributeId::kStreamingWaveformHandle;

// The helpers return values, so they check with EXPECT: gtest's ASSERT macros compile only in
// functions that return void. A failed call inside a helper is therefore recorded and the test
// goes on with whatever value the helper returns.
class CalibrationConfigurationExports : public qxtest::PluginSessionTest {
protected:
    // Asks twice: a size of 0 with no buffer answers the size needed, its NUL included, and the
    // second call fills a buffer of just that size. The '#' filling makes the check of the last
    // character prove that the export wrote the NUL itself. The NUL is then dropped, so callers
    // can compare and edit plain text.
    std::string exportBuffer() {
        const ViInt32 size = QX_PLUGIN(qxFgenVelmar_ExportAttributeConfigurationBuffer)(vi, 0, nullptr);
        EXPECT_GT(size, 0);
        std::string buffer(static_cast<std::size_t>(size), '#');
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ExportAttributeConfigurationBuffer)(vi, size, buffer.data()),
                  VI_SUCCESS);
        EXPECT_EQ(buffer.back(), '\0');
        buffer.pop_back();
        return buffer;
    }
    // The size passed leaves out the terminating NUL, so an edited document goes in just as
    // exportBuffer() returned it.
    ViStatus importBuffer(const std::string& text) {
        return QX_PLUGIN(qxFgenVelmar_ImportAttributeConfigurationBuffer)(
            vi, static_cast<ViInt32>(text.size()), text.c_str());
    }
    // Answers 0 when the read fails, besides the failure it records.
    ViReal64 amplitude(const char* channel) {
        ViReal64 value = 0;
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViReal64)(vi, channel, kAmplitude, &value), VI_SUCCESS);
        return value;
    }
    // Reads the code alone from the session's error information, which is kept apart from the
    // status a call returns.
    ViStatus storedError() {
        ViStatus code = 0;
        Ivi_GetErrorInfo(vi, &code, VI_NULL, VI_NULL);
        return code;
    }
};

// Blanks the one field that differs between two exports of the same state made at different
// seconds. Both sides of a comparison have to go through it.
std::string withoutTimeStamp(const std::string& text) {
    return std::regex_replace(text, std::regex(R"("timeStamp": "[^"]*")"), R"("timeStamp": "")");
}

// Read as binary so that a stray NUL or changed line end would show in a comparison. A file that
// cannot be opened gives the empty text.
std::string fileContent(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

TEST_F(CalibrationConfigurationExports, AnswersTheCalibrationInformationOfASimulatedBoard) {
    ViInt32 number = 0;
    ViBoolean supported = VI_FALSE;
    // Starts at a value other than the one expected, so that 0.0 can only come from the call.
    ViReal64 temperature = -1;
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetCalUserDefinedInfoMaxSize)(vi, &number), VI_SUCCESS);
    EXPECT_EQ(number, 4);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetSelfCalSupported)(vi, &supported), VI_SUCCESS);
    EXPECT_EQ(supported, VI_TRUE);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetExtCalRecommendedInterval)(vi, &number), VI_SUCCESS);
    EXPECT_EQ(number, 24);
    // The self-calibration has to come before the reads of its temperature and date below, which
    // tell of the last one made.
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_SelfCal)(vi), VI_SUCCESS);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetSelfCalLastTemp)(vi, &temperature), VI_SUCCESS);
    EXPECT_EQ(temperature, 0.0);

    ViInt32 year = 0, month = 0, day = 0, hour = 0, minute = 0;
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetSelfCalLastDateAndTime)(vi, &year, &month, &day, &hour, &minute),
              VI_SUCCESS);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The date is compared in local time; tm_year counts from 1900, so 125 stands for 2025.
    EXPECT_EQ(year, local.tm_year + 1900);
    // A simulated board keeps no external calibration: its date is the zero time.
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetExtCalLastDateAndTime)(vi, &year, &month, &day, &hour, &minute),
              qxtest::kErrorCalibrationNotOnRecord);
}

// Each call gets a single null argument, with valid ones around it, so that the null alone
// explains the refusal. For the date functions the null stands at different places: the last
// output in one, the second in the other. The braced list makes every call before the first
// comparison.
TEST_F(CalibrationConfigurationExports, NullOutputsAreRefused) {
    ViInt32 number = 0;
    for (const ViStatus result : {
             QX_PLUGIN(qxFgenVelmar_GetCalUserDefinedInfoMaxSize)(vi, nullptr),
             QX_PLUGIN(qxFgenVelmar_GetSelfCalSupported)(vi, nullptr),
             QX_PLUGIN(qxFgenVelmar_GetSelfCalLastTemp)(vi, nullptr),
             QX_PLUGIN(qxFgenVelmar_ReadCurrentTemperature)(vi, nullptr),
             QX_PLUGIN(qxFgenVelmar_GetExtCalRecommendedInterval)(vi, nullptr),
             QX_PLUGIN(qxFgenVelmar_GetSelfCalLastDateAndTime)(vi, &number, &number, &number, &number,
                                                               nullptr),
             QX_PLUGIN(qxFgenVelmar_GetExtCalLastDateAndTime)(vi, &number, nullptr, &number, &number,
                                                              &number),
             QX_PLUGIN(qxFgenVelmar_SetCalUserDefinedInfo)(vi, nullptr),
             QX_PLUGIN(qxFgenVelmar_GetCalUserDefinedInfo)(vi, nullptr),
         }) {
        EXPECT_EQ(result, qxtest::kIviNullPointer);
    }
}

// A fresh board's password is the empty text; only the board's own password changes it.
TEST_F(CalibrationConfigurationExports, TheSimulatedBoardChangesItsPasswordOnlyForItsOwnPassword) {
    constexpr auto kOldPasswordMismatch = static_cast<ViStatus>(0xBFFA9189);
    // Held once, because the steps below are a chain: each call depends on the password the one
    // before it left.
    const auto change = QX_PLUGIN(qxFgenVelmar_ChangeExtCalPassword);
    EXPECT_EQ(change(vi, "not the board's", "next"), kOldPasswordMismatch);
    ViChar description[1024] = {};
    ViStatus code = 0;
    // Has to follow the refused call directly, since it reads the error information that call
    // stored.
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetError)(vi, &code, sizeof description, description), VI_SUCCESS);
    EXPECT_THAT(std::string(description), HasSubstr("calibration password given does not match the board's"));
    EXPECT_THAT(std::string(description), HasSubstr("oldPassword"));
    // The refusal names the parameter but must not repeat the password that was typed.
    EXPECT_THAT(std::string(description), ::testing::Not(HasSubstr("not the board's")));
    // The password goes from empty to "next", and back to empty two steps later. The attempt in
    // between uses the replaced password and has to fail.
    EXPECT_EQ(change(vi, "", "next"), VI_SUCCESS);
    EXPECT_EQ(change(vi, "", "other"), kOldPasswordMismatch) << "the old password no longer opens the board";
    EXPECT_EQ(change(vi, "next", ""), VI_SUCCESS);
    EXPECT_EQ(change(vi, nullptr, "next"), qxtest::kIviNullPointer);
    EXPECT_EQ(change(vi, "", nullptr), qxtest::kIviNullPointer);
    // Succeeds only if the password is still empty, so neither of the null calls above changed it.
    EXPECT_EQ(change(vi, "", ""), VI_SUCCESS) << "a refusal left the password as it was";
}

TEST_F(CalibrationConfigurationExports, ACutUserInfoIsAWarningThatLeavesTheErrorInformationAlone) {
    // Clears what earlier calls may have stored; otherwise the check of the stored code would say
    // nothing about this call.
    Ivi_ClearErrorInfo(vi);
    // Five characters against the four the board keeps: "abcde" is stored as "abcd", and the cut
    // is told by the returned status only.
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_SetCalUserDefinedInfo)(vi, "abcde"), kUserInfoTruncated);
    EXPECT_EQ(storedError(), VI_SUCCESS);
    // The '#' filling leaves no NUL within the text, so the comparison holds only if the call ends
    // the text itself.
    ViChar info[8] = "#######";
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetCalUserDefinedInfo)(vi, info), VI_SUCCESS);
    EXPECT_STREQ(info, "abcd");
}

TEST_F(CalibrationConfigurationExports, TheSimulatedBoardKeepsTheUserInfoItIsGiven) {
    ViChar info[8] = "#######";
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetCalUserDefinedInfo)(vi, info), VI_SUCCESS);
    EXPECT_STREQ(info, "");
    // The texts get shorter on purpose: after "abcd", "xy" must not read back as "xycd", and the
    // empty text must clear what was there.
    for (const char* given : {"abcd", "xy", ""}) {
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_SetCalUserDefinedInfo)(vi, given), VI_SUCCESS);
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetCalUserDefinedInfo)(vi, info), VI_SUCCESS);
        EXPECT_STREQ(info, given);
    }
}

TEST_F(CalibrationConfigurationExports, WithNothingSetTheExportIsTheHeaderAndTwoEmptyEntities) {
    const std::string text = exportBuffer();
    // Compares the whole text, so key order, the three-space indentation and the missing final
    // newline are all part of what is held fixed. A change of the simulated board's identity or of
    // the plug-in's version needs this literal changed too.
    EXPECT_EQ(withoutTimeStamp(text), R"json({
   "formatVersion": 1,
   "oldestCompatibleFormatVersion": 1,
   "timeStamp": "",
   "session": {
      "resourceName": "PXI1Slot2",
      "channels": "0,1",
      "optionString": "Simulate=1,DriverSetup=Model:6634 (2CH)"
   },
   "generatedBy": {
      "name": "libqx6634qxfgenplugin.so.23.0.0",
      "version": "23.0.0f172"
   },
   "devices": [
      {
         "alias": "PXI1Slot2",
         "modelNumber": 30938
      }
   ],
   "attributes": [],
   "arbitraryWaveforms": []
})json");
    // Looks at the text with its time stamp still in place. MatchesRegex has to match the whole
    // text, hence the ".*" at both ends; the last eight characters of the stamp are a time such as
    // 09:05:30.
    EXPECT_THAT(text, ::testing::MatchesRegex(R"(.*"timeStamp": "[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:]{8}".*)"));
}

TEST_F(CalibrationConfigurationExports, ABufferTooSmallIsRefusedAndLeftUntouched) {
    const ViInt32 size = QX_PLUGIN(qxFgenVelmar_ExportAttributeConfigurationBuffer)(vi, 0, nullptr);
    // One byte less than needed, the closest size that must be refused.
    std::string small(static_cast<std::size_t>(size - 1), '#');
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ExportAttributeConfigurationBuffer)(vi, size - 1, small.data()),
              kBufferTooSmall);
    // Not even the part that would have fitted may be written.
    EXPECT_EQ(small, std::string(static_cast<std::size_t>(size - 1), '#'));
    // A null buffer asks for the size only together with a size of 0; with any other size it is a
    // wrong value.
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ExportAttributeConfigurationBuffer)(vi, 10, nullptr),
              qxtest::kIviInvalidValue);
}

TEST_F(CalibrationConfigurationExports, AFileExportHoldsTheBufferTextWithoutItsNul) {
    // Gives the export an attribute entry, so that the file is compared on more than the empty
    // document.
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(vi, "1", kAmplitude, 1.25), VI_SUCCESS);
    const qxxlator::test::TempDirectory directory;
    const std::string path = directory / "configuration.json";
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ExportAttributeConfigurationFile)(vi, path.c_str()), VI_SUCCESS);
    // exportBuffer() has already dropped its NUL, so the two texts are equal only if the file
    // holds none.
    EXPECT_EQ(withoutTimeStamp(fileContent(path)), withoutTimeStamp(exportBuffer()));
    EXPECT_THAT(fileContent(path), HasSubstr(R"("channel": "1",
         "value": 1.25)"));
}

TEST_F(CalibrationConfigurationExports, ARefusedImportChangesNothing) {
    // Taken before the amplitude is set: if an import of this document were carried out after all,
    // the 1.5 would be lost and the check below would see it.
    std::string withoutWaveforms = exportBuffer();
    // Renames a required key and leaves the JSON well formed, so the document fails for its
    // content and not as text. The 20 characters replaced are the key with its two quotes.
    withoutWaveforms.replace(withoutWaveforms.find(R"("arbitraryWaveforms")"), 20, R"("otherWaveforms")");
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(vi, "0", kAmplitude, 1.5), VI_SUCCESS);
    const qxxlator::test::TempDirectory directory;
    const std::string missing = directory / "missing.json";
    // The calls all run while the vector is built, so the checks in the loop see the session as
    // the last of them left it. Text that is no JSON and JSON without a required key have
    // different codes, ending in 87B6 and 87B7.
    for (const auto& [result, code] : std::vector<std::pair<ViStatus, ViStatus>>{
             {QX_PLUGIN(qxFgenVelmar_ImportAttributeConfigurationBuffer)(vi, 10, nullptr),
              qxtest::kIviInvalidValue},
             {QX_PLUGIN(qxFgenVelmar_ImportAttributeConfigurationBuffer)(vi, -1, "{}"),
              qxtest::kIviInvalidValue},
             {importBuffer("{"), static_cast<ViStatus>(0xBFFA87B6)},
             {importBuffer(withoutWaveforms), static_cast<ViStatus>(0xBFFA87B7)},
             {importBuffer(std::string(8 * 1024 * 1024 + 1, ' ')), static_cast<ViStatus>(0xBFFA87B6)},
             {QX_PLUGIN(qxFgenVelmar_ImportAttributeConfigurationFile)(vi, nullptr), qxtest::kIviNullPointer},
             {QX_PLUGIN(qxFgenVelmar_ImportAttributeConfigurationFile)(vi, missing.c_str()),
              static_cast<ViStatus>(0xBFFA0003)},
         }) {
        EXPECT_EQ(result, code);
        EXPECT_EQ(amplitude("0"), 1.5);
    }
}

// A document that passes the schema but holds an entry the session cannot take is refused before the
// session is reset: its attribute values and waveforms stay.
TEST_F(CalibrationConfigurationExports, ADocumentRefusedForAnEntryKeepsEveryAttributeAndWaveform) {
    const qxxlator::test::TempDirectory directory;
    // The document names this file by its path, so it is written before any import that refers to
    // it.
    const std::string samples = directory.write("samples.bin", std::string(2 * 512, '\0'));
    std::string withWaveform = exportBuffer();
    // The 24 characters replaced are the empty list with its key: 20 for the quoted key, two for
    // the colon and space, two for the brackets. The other tests that put a waveform into a
    // document count the same way.
    withWaveform.replace(withWaveform.find(R"("arbitraryWaveforms": [])"), 24,
                         R"("arbitraryWaveforms": [{"handle": 2, "channel": "0,1", "fileName": ")" + samples +
                             R"(", "byteOrder": 1, "fileType": 1}])");
    ASSERT_EQ(importBuffer(withWaveform), VI_SUCCESS);
    // Set after the import, which resets the session and would otherwise take the value away
    // again.
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(vi, "0", kAmplitude, 0.37), VI_SUCCESS);
    const std::string before = exportBuffer();
    const std::string entry = R"("id": 1250102,)";
    const std::string value = R"("channel": "0",
         "value": 0.37)";
    // The replacements below rest on these texts being found: std::string::replace throws when
    // given npos as its position.
    ASSERT_NE(before.find(entry), std::string::npos);
    ASSERT_NE(before.find(value), std::string::npos);
    ASSERT_THAT(before, HasSubstr(R"("handle": 2,)"));

    // Each row changes one piece of a document that is otherwise the session's own export, so the
    // code can only come from that piece: a channel the session lacks, a number given as text, an
    // attribute ID that is unknown.
    const struct {
        std::string from;
        std::string to;
        ViStatus code;
    } refused[] = {
        {value, R"("channel": "7",
         "value": 0.37)",
         qxtest::kIviUnknownChannelName},
        {value, R"("channel": "0",
         "value": "0.37")",
         qxtest::kIviInvalidValue},
        {entry, R"("id": 1259999,)", static_cast<ViStatus>(0xBFFA000C)},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.to);
        std::string document = before;
        document.replace(document.find(c.from), c.from.size(), c.to);
        EXPECT_EQ(importBuffer(document), c.code);
        EXPECT_EQ(amplitude("0"), 0.37);
        // The whole export is compared, so a lost waveform shows as well as a changed attribute.
        EXPECT_EQ(withoutTimeStamp(exportBuffer()), withoutTimeStamp(before));
    }
}

// A failure of the engine while a refused import puts the attributes back neither keeps the driver's
// attributes from going back nor replaces the refusal: it joins the refusal's detail.
TEST_F(CalibrationConfigurationExports, AFailurePuttingTheAttributesBackJoinsTheRefusal) {
    // Also keeps the edited document valid: the entries inserted below end in a comma, which needs
    // the entry this value puts into the list after them.
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(vi, "0", kAmplitude, 1.5), VI_SUCCESS);
    std::string document = exportBuffer();
    const std::string attributes = R"("attributes": [)";
    // The first entry is one the session takes, so there is something to put back when the second,
    // a sample rate of 1e99, is refused.
    document.replace(document.find(attributes), attributes.size(),
                     attributes + R"({"id": )" + std::to_string(kAmplitude) +
                         R"(, "channel": "1", "value": 0.75}, {"id": )" + std::to_string(kArbSampleRate) +
                         R"(, "channel": "0", "value": 1e99},)");
    ivitesting::ScopedFaults faults;
    // Injected only now, so that the set-up runs without faults. The fault has to hit more than
    // one call, as two failed resets are expected below.
    faults.inject("Ivi_ResetAttribute", qxtest::kIviCannotRecover, -1);
    // The code is that of the refused value, not the injected one.
    EXPECT_EQ(importBuffer(document), qxtest::kIviInvalidValue);
    ViChar elaboration[IVI_MAX_ELABORATION_BUF_SIZE] = {};
    Ivi_GetErrorInfo(vi, VI_NULL, VI_NULL, elaboration);
    EXPECT_THAT(elaboration, HasSubstr("Invalid Value: 1.000000e99"));
    // Both resets of what the import set failed, each told.
    EXPECT_THAT(elaboration, HasSubstr("Error reported by the instrument driver: 0xBFFA0000\n"
                                       "Error reported by the instrument driver: 0xBFFA0000"));
    // Channel 0 has its own value back although the resets failed.
    EXPECT_EQ(amplitude("0"), 1.5);
}

// A pipe named as a waveform file would make the import wait for a writer, holding the session, for ever.
TEST_F(CalibrationConfigurationExports, AWaveformFileThatIsNoRegularFileIsRefusedAtOnce) {
    const qxxlator::test::TempDirectory directory;
    const std::string pipe = directory / "samples.pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // A directory is tried too, as a second path that exists without being a regular file.
    for (const std::string& fileName : {pipe, directory.path().string()}) {
        SCOPED_TRACE(fileName);
        std::string document = exportBuffer();
        document.replace(document.find(R"("arbitraryWaveforms": [])"), 24,
                         R"("arbitraryWaveforms": [{"handle": 2, "channel": "0,1", "fileName": ")" +
                             fileName + R"(", "byteOrder": 1, "fileType": 1}])");
        EXPECT_EQ(importBuffer(document), qxtest::kIviInvalidValue);
        ViChar elaboration[IVI_MAX_ELABORATION_BUF_SIZE] = {};
        Ivi_GetErrorInfo(vi, VI_NULL, VI_NULL, elaboration);
        // The refusal has to say which file it was, as a document may name several.
        EXPECT_THAT(elaboration, HasSubstr(fileName));
    }
}

TEST_F(CalibrationConfigurationExports, AnExportOutsideOutputModesZeroAndOneIsRefusedBeforeTheFileIsMade) {
    // The blank channel string sets the mode for the session as a whole, so no channel is left in
    // another one.
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(vi, "", kOutputMode, 2), VI_SUCCESS);
    const qxxlator::test::TempDirectory directory;
    const std::string path = directory / "configuration.json";
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ExportAttributeConfigurationFile)(vi, path.c_str()),
              qxtest::kErrorInvalidOutputMode);
    // The refusal must come before the file is opened for writing: an empty file left behind would
    // look like an export.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(CalibrationConfigurationExports, ARoundTripRestoresAttributesAndWaveforms) {
    const qxxlator::test::TempDirectory directory;
    const std::string samples = directory.write("samples.bin", std::string(2 * 512, '\0'));
    std::string document = exportBuffer();
    // Laid out just as the export writes it, because the same text serves twice: it goes into the
    // document imported, and it is then searched for in the exports.
    const std::string waveform = R"("arbitraryWaveforms": [
      {
         "handle": 2,
         "channel": "0,1",
         "fileName": ")" + samples +
                                 R"(",
         "byteOrder": 1,
         "fileType": 1
      }
   ])";
    document.replace(document.find(R"("arbitraryWaveforms": [])"), 24, waveform);
    ASSERT_EQ(importBuffer(document), VI_SUCCESS);

    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(vi, "0", kAmplitude, 1.5), VI_SUCCESS);
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViBoolean)(vi, "1", kOutputEnabled, VI_FALSE), VI_SUCCESS);
    const std::string exported = exportBuffer();
    EXPECT_THAT(exported, HasSubstr(waveform));

    // Channel 1's amplitude has not been set when the document is exported, so its default can
    // only come back if the import also undoes what was set since.
    const ViReal64 defaultAmplitude = amplitude("1");
    // Every value is moved away from what the document stands for, so that an import which did
    // nothing would fail the checks below.
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(vi, "0", kAmplitude, 0.5), VI_SUCCESS);
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(vi, "1", kAmplitude, defaultAmplitude / 2),
              VI_SUCCESS);
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViBoolean)(vi, "1", kOutputEnabled, VI_TRUE), VI_SUCCESS);
    ASSERT_EQ(importBuffer(exported), VI_SUCCESS);
    EXPECT_EQ(amplitude("0"), 1.5);
    EXPECT_EQ(amplitude("1"), defaultAmplitude);
    // Starts as the opposite of the value expected, so that VI_FALSE has to come from the read.
    ViBoolean enabled = VI_TRUE;
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViBoolean)(vi, "1", kOutputEnabled, &enabled), VI_SUCCESS);
    EXPECT_EQ(enabled, VI_FALSE);
    EXPECT_THAT(exportBuffer(), HasSubstr(waveform));
}

// The streaming waveform named by an attribute is found however late among the waveforms it is re-created,
// and, as a sparse marker's waveform, whether or not the session importing the document holds a waveform
// under its handle.
TEST_F(CalibrationConfigurationExports, ASessionStreamingItsLastWaveformImportsItsOwnExport) {
    const qxxlator::test::TempDirectory directory;
    const std::string samples = directory.write("samples.bin", std::string(2 * 2 * 1024, '\0'));
    ViInt32 handles[2] = {-1, -1};
    // Two waveforms from one file, with different handles: the later one is streamed and the
    // earlier one carries the sparse marker, so the document refers to both.
    for (ViInt32& handle : handles) {
        ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_CreateWaveformFromFileI16)(vi, "", samples.c_str(), 0, &handle),
                  VI_SUCCESS);
    }
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(vi, "", kStreamingWaveformHandle, handles[1]),
              VI_SUCCESS);
    const ViInt64 markerIndexes[] = {1, 5};
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureSparseMarker)(vi, "m", handles[0], 2, markerIndexes, ""),
              VI_SUCCESS);
    const std::string document = exportBuffer();
    // Makes sure the document lists the second waveform, the one the streaming attribute names.
    ASSERT_THAT(document, HasSubstr(R"("handle": 1,)"));
    // First case: the session still holds both waveforms under the handles the document uses.
    EXPECT_EQ(importBuffer(document), VI_SUCCESS);
    EXPECT_EQ(withoutTimeStamp(exportBuffer()), withoutTimeStamp(document));
    // The commit shows that the restored settings also fit together, which equal text alone would
    // not.
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_Commit)(vi), VI_SUCCESS);

    // Second case: after the reset and the clearing of the memory no waveform is left, so the
    // import has to create both before anything can refer to them.
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_reset)(vi), VI_SUCCESS);
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ClearArbMemory)(vi), VI_SUCCESS);
    EXPECT_EQ(importBuffer(document), VI_SUCCESS);
    EXPECT_EQ(withoutTimeStamp(exportBuffer()), withoutTimeStamp(document));
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_Commit)(vi), VI_SUCCESS);
}

// One row: the list passed to ConfigureChannels, the list the document should then show, and a
// channel of it to set an attribute on.
struct ConfiguredChannels {
    const char* requested;
    const char* sessionChannels;  // as the session's table lists them afterwards
    const char* setOn;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of the type.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const ConfiguredChannels& channels, std::ostream* out) {
    *out << "configured \"" << channels.requested << '"';
}

// Adds the parameter to the fixture, so that TEST_P can use its session and helpers.
class ConfiguredChannelsExports : public CalibrationConfigurationExports,
                                  public ::testing::WithParamInterface<ConfiguredChannels> {};

TEST_P(ConfiguredChannelsExports, TheDocumentNamesTheConfiguredChannelsAndImportsBackIntoThem) {
    const ConfiguredChannels& channels = GetParam();
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureChannels)(vi, channels.requested), VI_SUCCESS);
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(vi, channels.setOn, kAmplitude, 1.5), VI_SUCCESS);
    const std::string document = exportBuffer();
    // The closing quote and comma belong to the text searched for: without them "0" would also be
    // found at the start of a list such as "0,1".
    EXPECT_THAT(document, HasSubstr(R"("channels": ")" + std::string(channels.sessionChannels) + R"(",)"));

    // Moves the value away from 1.5, so that only the import can bring it back.
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(vi, channels.setOn, kAmplitude, 0.5), VI_SUCCESS);
    ASSERT_EQ(importBuffer(document), VI_SUCCESS);
    EXPECT_EQ(amplitude(channels.setOn), 1.5);
    EXPECT_EQ(withoutTimeStamp(exportBuffer()), withoutTimeStamp(document));
}

// The last row gives the channels in reverse: "1,0" has to appear as "0,1", in the order of the
// session's table and not of the request.
INSTANTIATE_TEST_SUITE_P(OfATwoChannelSession, ConfiguredChannelsExports,
                         ::testing::Values(ConfiguredChannels{"0", "0", "0"},
                                           ConfiguredChannels{"1", "1", "1"},
                                           ConfiguredChannels{"1,0", "0,1", "1"}));

TEST_F(CalibrationConfigurationExports, ImportAndExportWorkOnTheDriverSessionOfAReset) {
    // Exported before the reset and imported after it, so the document has to outlast the driver
    // session it was taken from.
    const std::string document = exportBuffer();
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_reset)(vi), VI_SUCCESS);
    ASSERT_EQ(importBuffer(document), VI_SUCCESS);
    EXPECT_EQ(withoutTimeStamp(exportBuffer()), withoutTimeStamp(document));
}

}  // namespace
