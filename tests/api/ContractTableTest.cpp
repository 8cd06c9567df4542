// The contract table: every exported function from each precondition, with its sound arguments and with
// the first wrong argument of each kind, on one and two channels.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "tests/api/AttributeValues.h"
#include "tests/api/ContractTable.h"
#include "tests/api/LoadedPlugin.h"
#include "tests/support/StatusCodes.h"

namespace contractTable {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The script is looked for when generation starts.
void expectScriptNotStored(Args& a, const char* script) {
    QX_PLUGIN(qxFgenVelmar_AbortGeneration)(a.vi);
    QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(a.vi, QXFGEN_VAL_OUTPUT_SCRIPT);
    QX_PLUGIN(qxFgenVelmar_SetAttributeViString)(a.vi, "", QXFGEN_ATTR_SCRIPT_TO_GENERATE, script);
    EXPECT_LT(QX_PLUGIN(qxFgenVelmar_InitiateGeneration)(a.vi), 0)
        << "a refused script write stored " << script;
    QX_PLUGIN(qxFgenVelmar_AbortGeneration)(a.vi);
    QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(a.vi, QXFGEN_VAL_OUTPUT_ARB);
    QX_PLUGIN(qxFgenVelmar_ClearError)(a.vi);
}

// One script of the user's left beside the waveform played by handle: script mode starts it unnamed.
void expectTheOnlyUserScriptStarts(Args& a, const FunctionLine&) {
    ViStatus code = 0;
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(a.vi, QXFGEN_VAL_OUTPUT_SCRIPT), VI_SUCCESS);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_InitiateGeneration)(a.vi), VI_SUCCESS) << qxtest::errorText(a.vi, code);
    QX_PLUGIN(qxFgenVelmar_AbortGeneration)(a.vi);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(a.vi, QXFGEN_VAL_OUTPUT_ARB), VI_SUCCESS);
}

// The Set refused a ViBoolean of 2: the Check answers it alike.
void expectCheckRefusesWhatSetRefused(ViSession vi, const std::string& where, ViAttr id) {
    EXPECT_LT(QX_PLUGIN(qxFgenVelmar_CheckAttributeViBoolean)(vi, where.c_str(), id, 2), 0)
        << "the Set refused 2, the Check takes it";
    QX_PLUGIN(qxFgenVelmar_ClearError)(vi);
}

// Bytes that are not UTF-8, and the way a refusal shows them.
constexpr char kNotUtf8[] = "x\xC0\xAFy";
constexpr char kNotUtf8Shown[] = "x\\xC0\\xAFy";

void expectCheckRefusesTheTextSetRefused(ViSession vi, const std::string& where, ViAttr id) {
    EXPECT_LT(QX_PLUGIN(qxFgenVelmar_CheckAttributeViString)(vi, where.c_str(), id, kNotUtf8), 0)
        << "the Set refused the bytes, the Check takes them";
    ViStatus code = 0;
    const std::string text = qxtest::errorText(vi, code);
    EXPECT_NE(text.find(kNotUtf8Shown), std::string::npos) << text;
    EXPECT_EQ(text.find("\xC0"), std::string::npos) << "the raw bytes are shown";
}

// Standard-function mode with a load impedance of 0: its Set refuses it as the user's mistake and keeps the
// load it had, so the commit and every read go on; a sound value then commits again.
void expectLoadImpedanceZeroRefused(Args& a, const FunctionLine&) {
    ViStatus code = 0;
    const ViStatus set =
        QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(a.vi, "0", QXFGEN_ATTR_LOAD_IMPEDANCE, 0);
    expectUserRefusal(set, qxtest::errorText(a.vi, code), {"Load Impedance"});
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_Commit)(a.vi), VI_SUCCESS) << qxtest::errorText(a.vi, code);
    ViReal64 impedance = 0;
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViReal64)(a.vi, "0", QXFGEN_ATTR_LOAD_IMPEDANCE, &impedance),
              VI_SUCCESS);
    EXPECT_EQ(impedance, -1.0) << "the refused load was kept";
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(a.vi, "0", QXFGEN_ATTR_LOAD_IMPEDANCE, 50),
              VI_SUCCESS);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_Commit)(a.vi), VI_SUCCESS) << qxtest::errorText(a.vi, code);
}

// Standard-function mode with an amplitude past the load's limit pending on every channel (a tie): a Check
// of a sound amplitude on every channel resolves it and is taken, testing the value given, not the one
// pending; a Check of a square wave's frequency or of the offset leaves it pending and answers the commit's
// refusal of the amplitude, naming the load, as the commit after their Set would.
void expectSoundAmplitudeCheckedBesidePendingOnePastItsLimit(Args& a, const FunctionLine&) {
    ViStatus code = 0;
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureStandardWaveform)(a.vi, "", QXFGEN_VAL_WFM_SQUARE, 12.0126006,
                                                                0.0, 1e3, 0.0),
              VI_SUCCESS);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CheckAttributeViReal64)(a.vi, "", QXFGEN_ATTR_FUNC_AMPLITUDE, 1.0),
              VI_SUCCESS)
        << qxtest::errorText(a.vi, code);
    for (const auto& [id, value] :
         {std::pair{QXFGEN_ATTR_FUNC_FREQUENCY, 2e3}, {QXFGEN_ATTR_FUNC_DC_OFFSET, 0.25}}) {
        const ViStatus checked = QX_PLUGIN(qxFgenVelmar_CheckAttributeViReal64)(a.vi, "0", id, value);
        const std::string text = qxtest::errorText(a.vi, code);
        EXPECT_EQ(checked, qxtest::kIviInvalidValue) << id << " " << value << ": " << text;
        for (const char* named :
             {"Property: Amplitude", "Invalid Value: 12.012601", "Conflicting Properties: Load Impedance"})
            EXPECT_NE(text.find(named), std::string::npos)
                << id << " " << value << ": " << named << " in " << text;
    }
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(a.vi, "", QXFGEN_ATTR_FUNC_AMPLITUDE, 1.0),
              VI_SUCCESS);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_Commit)(a.vi), VI_SUCCESS) << qxtest::errorText(a.vi, code);
}

// A value the mode in use does not test, pending past its load's limit: the Check of a mode or waveform that
// makes it tested answers as its Set and the commit after it, code and text, in both directions.
void expectModeThatTestsAPendingValueCheckedAsItsCommit(Args& a, const FunctionLine&) {
    ViStatus code = 0;
    const auto checkThenSetAndCommit = [&](const char* where, ViAttr id, ViInt32 value) {
        const ViStatus checked = QX_PLUGIN(qxFgenVelmar_CheckAttributeViInt32)(a.vi, where, id, value);
        const std::string checkedText = qxtest::errorText(a.vi, code);
        ViStatus done = QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(a.vi, where, id, value);
        if (done >= VI_SUCCESS)
            done = QX_PLUGIN(qxFgenVelmar_Commit)(a.vi);
        EXPECT_LT(done, VI_SUCCESS) << id << " " << value << ": the commit took a value past its limit";
        EXPECT_EQ(checked, done) << id << " " << value << ": " << checkedText;
        EXPECT_EQ(checkedText, qxtest::errorText(a.vi, code)) << id << " " << value;
    };
    QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(a.vi, "", QXFGEN_ATTR_FUNC_AMPLITUDE, 12.0126006);
    QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(a.vi, "", QXFGEN_ATTR_FUNC_WAVEFORM, QXFGEN_VAL_WFM_SINE);
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_Commit)(a.vi), VI_SUCCESS) << qxtest::errorText(a.vi, code);
    checkThenSetAndCommit("", QXFGEN_ATTR_OUTPUT_MODE, QXFGEN_VAL_OUTPUT_FUNC);
    QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(a.vi, "", QXFGEN_ATTR_FUNC_WAVEFORM, QXFGEN_VAL_WFM_DC);
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_Commit)(a.vi), VI_SUCCESS) << qxtest::errorText(a.vi, code);
    checkThenSetAndCommit("0", QXFGEN_ATTR_FUNC_WAVEFORM, QXFGEN_VAL_WFM_SINE);
    QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(a.vi, "", QXFGEN_ATTR_FUNC_AMPLITUDE, 1.0);
    QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(a.vi, "", QXFGEN_ATTR_ARB_GAIN, 7.0);
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_Commit)(a.vi), VI_SUCCESS) << qxtest::errorText(a.vi, code);
    checkThenSetAndCommit("", QXFGEN_ATTR_OUTPUT_MODE, QXFGEN_VAL_OUTPUT_ARB);
    QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(a.vi, "", QXFGEN_ATTR_ARB_GAIN, 1.0);
}

// Markers of a waveform that was then cleared: the session imports its own export.
void expectOwnExportImports(Args& a, const FunctionLine& line) {
    const ViInt64 index = 4;
    ViStatus code = 0;
    QX_PLUGIN(qxFgenVelmar_ConfigureSparseMarker)(a.vi, "gone", a.context.spareWaveform, 1, &index, "PFI0");
    QX_PLUGIN(qxFgenVelmar_DisableAllSparseMarkers)(a.vi);
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ClearArbWaveform)(a.vi, a.context.spareWaveform), VI_SUCCESS);
    const ViInt32 size = QX_PLUGIN(qxFgenVelmar_ExportAttributeConfigurationBuffer)(a.vi, 0, nullptr);
    std::string document(static_cast<std::size_t>(std::max(size, 1)), '\0');
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ExportAttributeConfigurationBuffer)(a.vi, size, document.data()),
              VI_SUCCESS);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ImportAttributeConfigurationBuffer)(a.vi, size, document.data()),
              VI_SUCCESS)
        << "the session cannot import its own export: " << qxtest::errorText(a.vi, code);
    // The import replaced the memory with the document's waveforms: none, as none was made from a file.
    remakeArbWaveform(a, line);
}

// A refused import leaves the values a first read resolves as an untouched twin reads them, also after a
// commit and an initiate.
void expectReadsAsUntouchedTwin(Args& a, const FunctionLine&) {
    remakeArbWaveform(a, lineOf("qxFgenVelmar_Commit"));
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_Commit)(a.vi), VI_SUCCESS);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_InitiateGeneration)(a.vi), VI_SUCCESS);
    ViSession twin = VI_NULL;
    const std::string options = "Simulate=1,DriverSetup=Model:" + a.context.model;
    ASSERT_EQ(qxtest::PluginExports::open("ContractUntouched", options.c_str(), &twin), VI_SUCCESS);
    const auto expectAlike = [&](const char* where, ViAttr id, ViInt32 type, const char* name) {
        EXPECT_EQ(qxtest::readAttribute(a.vi, where, id, type).value,
                  qxtest::readAttribute(twin, where, id, type).value)
            << name << " on \"" << where << "\" reads otherwise than on an untouched session";
    };
    expectAlike("", QXFGEN_ATTR_SERIAL_NUMBER, IVI_VAL_STRING, "QXFGEN_ATTR_SERIAL_NUMBER");
    for (ViInt32 channel = 0; channel < a.context.channels; ++channel)
        expectAlike(std::to_string(channel).c_str(), QXFGEN_ATTR_ABSOLUTE_DELAY, IVI_VAL_REAL64,
                    "QXFGEN_ATTR_ABSOLUTE_DELAY");
    qxtest::PluginExports::close(twin);
    QX_PLUGIN(qxFgenVelmar_AbortGeneration)(a.vi);
}

// The session that took a document with a tie exports it again, the tie's value with it, though its commit
// refuses it.
void expectsItsTieExported(Args& a, const FunctionLine& line) {
    const ViInt32 size = QX_PLUGIN(qxFgenVelmar_ExportAttributeConfigurationBuffer)(a.vi, 0, nullptr);
    ViStatus code = 0;
    ASSERT_GT(size, 0) << qxtest::errorText(a.vi, code);
    std::string document(static_cast<std::size_t>(size), '\0');
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ExportAttributeConfigurationBuffer)(a.vi, size, document.data()),
              VI_SUCCESS);
    EXPECT_NE(document.find(R"("name": "QXFGEN_ATTR_ARB_MARKER_POSITION")"), std::string::npos) << document;
    EXPECT_NE(document.find(R"("value": 999)"), std::string::npos) << document;
    // The twin played none of its two waveforms; the import plays none either, naming the one from memory.
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_Commit)(a.vi), VI_SUCCESS) << qxtest::errorText(a.vi, code);
    EXPECT_LT(QX_PLUGIN(qxFgenVelmar_InitiateGeneration)(a.vi), VI_SUCCESS);
    EXPECT_NE(qxtest::errorText(a.vi, code).find("Waveform Handle: "), std::string::npos);
    QX_PLUGIN(qxFgenVelmar_ClearError)(a.vi);
    QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(a.vi, "", QXFGEN_ATTR_ARB_MARKER_POSITION, -1);
    remakeArbWaveform(a, line);
}

void addRefusedImportRows(std::vector<ExtraRow>& rows) {
    static const struct {
        const char* label;
        const char* document;
        std::vector<std::string> named;
    } kImports[] = {
        {"TwinExportUnknownTerminal", kTwinExportWithUnknownTerminal, {"NoSuchTerminal"}},
        {"TwinExportMarkerPastTheEnd", kTwinExportWithMarkerPastTheEnd, {"Marker4"}},
        {"TwinExportUnknownStreamingHandle", kTwinExportWithUnknownStreamingHandle, {"4242"}},
    };
    for (const auto& import : kImports)
        for (const Precondition precondition : {Precondition::kFresh, Precondition::kOpened})
            rows.push_back(
                {.function = "qxFgenVelmar_ImportAttributeConfigurationBuffer",
                 .label = import.label,
                 .precondition = precondition,
                 .texts = {{2, import.document}},
                 .named = import.named,
                 .after = precondition == Precondition::kOpened ? expectReadsAsUntouchedTwin : Effect{}});
    // A marker position bounded by a waveform the document does not carry: the export is taken, and so is its
    // import, whose commit takes it as the twin's did; its start names the waveform missing.
    rows.push_back({.function = "qxFgenVelmar_ImportAttributeConfigurationBuffer",
                    .label = "TwinExportTiedMarkerPosition",
                    .precondition = Precondition::kFresh,
                    .texts = {{2, kTwinExportWithTiedMarkerPosition}},
                    .after = expectsItsTieExported});
}

// The board keeps the password it was given: the session, still sending the one it was opened with, may no
// longer write a date.
void expectOldPasswordRefused(Args& a, const FunctionLine&) {
    EXPECT_LT(QX_PLUGIN(qxVelmarCal_WriteExternalCalDueDate)(a.cal, 3800000000, nullptr), 0)
        << "the board did not keep its new password";
}

// The calibration status tells a refusal as the driver API does: a sentence and an elaboration, nothing of
// the driver's inside.
void expectToldWithoutTheDriversInside(Args& a, const FunctionLine&) {
    for (const char* inside : {"error_constant", "\"file\"", "\"line\"", "translator_info"})
        EXPECT_EQ(a.statusDetail().find(inside), std::string::npos) << a.statusDetail();
    EXPECT_NE(a.statusDetail().find(R"({"description":")"), std::string::npos) << a.statusDetail();
}

// Every writable ViReal64 attribute with an infinity, every ViBoolean with 2, every ViString with bytes that are
// not UTF-8.
void addAttributeValueRows(std::vector<ExtraRow>& rows) {
    static std::vector<std::string> labels;
    labels.reserve(1024);
    for (const HeaderAttribute& attribute : headerAttributes()) {
        if (!attribute.writable())
            continue;
        const std::string where = firstScopeName(attribute.scope);
        const auto add = [&](const char* function, const std::string& label, double value) {
            labels.push_back(attribute.name + label);
            rows.push_back({function,
                            labels.back().c_str(),
                            Precondition::kFresh,
                            {{2, static_cast<double>(attribute.id)}, {3, value}},
                            {{1, where}},
                            {numberText(value), attribute.name, std::to_string(attribute.id)}});
        };
        if (attribute.type == IVI_VAL_REAL64) {
            add("qxFgenVelmar_SetAttributeViReal64", "PlusInf", kInf);
            add("qxFgenVelmar_SetAttributeViReal64", "MinusInf", -kInf);
        }
        if (attribute.type == IVI_VAL_STRING) {
            labels.push_back(attribute.name + "NotUtf8");
            rows.push_back({.function = "qxFgenVelmar_SetAttributeViString",
                            .label = labels.back().c_str(),
                            .precondition = Precondition::kFresh,
                            .numbers = {{2, static_cast<double>(attribute.id)}},
                            .texts = {{1, where}, {3, kNotUtf8}},
                            .named = {kNotUtf8Shown},
                            .after = [id = attribute.id, where](Args& a, const FunctionLine&) {
                                expectCheckRefusesTheTextSetRefused(a.vi, where, id);
                            }});
        }
        if (attribute.type == IVI_VAL_BOOLEAN) {
            labels.push_back(attribute.name + "Is2");
            rows.push_back({.function = "qxFgenVelmar_SetAttributeViBoolean",
                            .label = labels.back().c_str(),
                            .precondition = Precondition::kFresh,
                            .numbers = {{2, static_cast<double>(attribute.id)}, {3, 2}},
                            .texts = {{1, where}},
                            .named = {"Invalid Value: 2"},
                            .after = [id = attribute.id, where](Args& a, const FunctionLine&) {
                                expectCheckRefusesWhatSetRefused(a.vi, where, id);
                            }});
        }
    }
}

// The handle of the one list a row's session makes, which the frequency-list precondition plays.
constexpr double kPlayingList = 200000;

// The trigger source the user gave, written again while the board generates: refused by every write of it
// as a change of it is, though the write leaves the view as it was. "External" names the trigger PFI0
// names, so the commit before it leaves the view the user's own.
void expectTriggerSourceHeldRefusedByEveryWrite(Args& a, const FunctionLine&) {
    const auto setSource = [&](ViInt32 source) {
        return QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(a.vi, "", QXFGEN_ATTR_TRIGGER_SOURCE, source);
    };
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_AbortGeneration)(a.vi), VI_SUCCESS);
    ASSERT_EQ(setSource(QXFGEN_VAL_PFI_0), VI_SUCCESS);
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_Commit)(a.vi), VI_SUCCESS);
    ASSERT_EQ(setSource(QXFGEN_VAL_EXTERNAL), VI_SUCCESS);
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_InitiateGeneration)(a.vi), VI_SUCCESS);
    const Snapshot before = fgenSnapshot(a.vi);
    const std::pair<const char*, std::function<ViStatus()>> writes[] = {
        {"SetAttributeViInt32", [&] { return setSource(QXFGEN_VAL_EXTERNAL); }},
        {"CheckAttributeViInt32",
         [&] {
             return QX_PLUGIN(qxFgenVelmar_CheckAttributeViInt32)(a.vi, "", QXFGEN_ATTR_TRIGGER_SOURCE,
                                                                  QXFGEN_VAL_EXTERNAL);
         }},
        {"ConfigureTriggerSource",
         [&] { return QX_PLUGIN(qxFgenVelmar_ConfigureTriggerSource)(a.vi, "", QXFGEN_VAL_EXTERNAL); }},
    };
    for (const auto& [name, write] : writes) {
        ViStatus code = 0;
        EXPECT_EQ(write(), qxtest::kErrorDeviceIsRunning) << name << ": " << qxtest::errorText(a.vi, code);
        EXPECT_EQ(snapshotDiff(before, fgenSnapshot(a.vi)), "") << name << " changed the session";
    }
    QX_PLUGIN(qxFgenVelmar_AbortGeneration)(a.vi);
    QX_PLUGIN(qxFgenVelmar_ResetAttribute)(a.vi, "", QXFGEN_ATTR_TRIGGER_SOURCE);
    QX_PLUGIN(qxFgenVelmar_InitiateGeneration)(a.vi);
}

// The list that plays, chosen again while it plays: refused as its Configure call is and as every Set of the
// waveform, sequence or script handle or of the sample rate is, whatever the value.
void addHandleInForceWhileGeneratingRows(std::vector<ExtraRow>& rows) {
    rows.push_back({.function = "qxFgenVelmar_SetAttributeViInt32",
                    .label = "FreqListHandleOfThePlayingListWhileGenerating",
                    .precondition = Precondition::kFreqListGenerating,
                    .numbers = {{2, QXFGEN_ATTR_FREQ_LIST_HANDLE}, {3, kPlayingList}},
                    .texts = {{1, "0"}},
                    .named = {"Frequency List Handle"}});
    rows.push_back({.function = "qxFgenVelmar_SetAttributeViInt32",
                    .label = "TriggerSourceTheUserGaveWhileGenerating",
                    .precondition = Precondition::kFreqListGenerating,
                    .numbers = {{2, QXFGEN_ATTR_FREQ_LIST_HANDLE}, {3, kPlayingList}},
                    .texts = {{1, "0"}},
                    .named = {"Frequency List Handle"},
                    .after = expectTriggerSourceHeldRefusedByEveryWrite});
}

// A value outside every output mode's range (below the least minimum or above the greatest maximum any mode
// takes), given in arbitrary-waveform mode, which tests none of the function's values: refused by the Set,
// the Check and every Configure call that writes it, so that choosing a mode that tests it leaves reads
// working. The greatest values are the simulated board's: its sine's 80 MHz, and 24.0012 V peak to peak at
// an unbounded load, half of it for the gain and the offset.
void addValuesNoModeTakesRows(std::vector<ExtraRow>& rows) {
    const struct {
        const char* function;
        const char* label;
        int index;
        double value;
        const char* named;
    } values[] = {
        {"qxFgenVelmar_ConfigureStandardWaveform", "AmplitudeBelowEveryMode", 3, -1.0, "Amplitude"},
        {"qxFgenVelmar_ConfigureStandardWaveform", "FrequencyBelowEveryMode", 5, -5.0, "Frequency"},
        {"qxFgenVelmar_ConfigureStandardWaveform", "FrequencyAboveEveryMode", 5, 1e12, "Frequency"},
        {"qxFgenVelmar_ConfigureFreqList", "AmplitudeBelowEveryMode", 3, -1.0, "Amplitude"},
        {"qxFgenVelmar_ConfigureFreqList", "AmplitudeAboveEveryMode", 3, 25.0, "Amplitude"},
        {"qxFgenVelmar_ConfigureArbWaveform", "GainBelowEveryMode", 3, -1.0, "Gain"},
        {"qxFgenVelmar_ConfigureArbWaveform", "OffsetAboveEveryMode", 4, 12.5, "Offset"},
    };
    for (const auto& v : values)
        rows.push_back({.function = v.function,
                        .label = v.label,
                        .precondition = Precondition::kFresh,
                        .numbers = {{v.index, v.value}},
                        .named = {v.named}});
    // The gain and offset while a function plays, which tests neither.
    const struct {
        ViAttr id;
        const char* label;
        double value;
        const char* named;
        Precondition untested;
    } attributes[] = {
        {QXFGEN_ATTR_FUNC_FREQUENCY, "FrequencyAboveEveryMode", 80.1e6, "Frequency", Precondition::kFresh},
        {QXFGEN_ATTR_FUNC_AMPLITUDE, "AmplitudeAboveEveryMode", 24.1, "Amplitude", Precondition::kFresh},
        {QXFGEN_ATTR_FUNC_DUTY_CYCLE_HIGH, "DutyCycleAboveEveryMode", 100.5, "Duty Cycle High",
         Precondition::kFresh},
        {QXFGEN_ATTR_ARB_GAIN, "GainAboveEveryMode", 12.1, "Gain", Precondition::kFuncGenerating},
        {QXFGEN_ATTR_ARB_OFFSET, "OffsetAboveEveryMode", 12.1, "Offset", Precondition::kFuncGenerating},
    };
    for (const char* function : {"qxFgenVelmar_SetAttributeViReal64", "qxFgenVelmar_CheckAttributeViReal64"})
        for (const auto& a : attributes)
            rows.push_back({.function = function,
                            .label = a.label,
                            .precondition = a.untested,
                            .numbers = {{2, static_cast<double>(a.id)}, {3, a.value}},
                            .texts = {{1, "0"}},
                            .named = {a.named, "Maximum Value"}});
}

// A value taken and never used: a frequency list chosen while another plays, and a marker event's terminal
// or a marker position while the sparse marker of the waveform its channel plays ("edge", after a refused
// commit) holds the marker.
void addValuesNeverUsedRows(std::vector<ExtraRow>& rows) {
    rows.push_back({.function = "qxFgenVelmar_SetAttributeViInt32",
                    .label = "FreqListHandleOfNoListWhileGenerating",
                    .precondition = Precondition::kFreqListGenerating,
                    .numbers = {{2, QXFGEN_ATTR_FREQ_LIST_HANDLE}, {3, 12345}},
                    .texts = {{1, "0"}},
                    .named = {"Frequency List Handle"}});
    rows.push_back({.function = "qxFgenVelmar_ExportSignal",
                    .label = "MarkerHeldBySparseMarker",
                    .precondition = Precondition::kAfterRefusedCommit,
                    .texts = {{2, "Marker0"}, {3, "PFI1"}},
                    .named = {"sparse marker edge"}});
    for (const char* function : {"qxFgenVelmar_SetAttributeViString", "qxFgenVelmar_CheckAttributeViString"})
        rows.push_back({.function = function,
                        .label = "MarkerTerminalHeldBySparseMarker",
                        .precondition = Precondition::kAfterRefusedCommit,
                        .numbers = {{2, QXFGEN_ATTR_MARKER_EVENT_OUTPUT_TERMINAL}},
                        .texts = {{1, "Marker0"}, {3, "PFI2"}},
                        .named = {"sparse marker edge"}});
    for (const char* function : {"qxFgenVelmar_SetAttributeViInt32", "qxFgenVelmar_CheckAttributeViInt32"})
        rows.push_back({.function = function,
                        .label = "MarkerPositionOverSparseMarker",
                        .precondition = Precondition::kAfterRefusedCommit,
                        .numbers = {{2, QXFGEN_ATTR_ARB_MARKER_POSITION}, {3, 8}},
                        .texts = {{1, "0"}},
                        .named = {"sparse marker edge", "Invalid Value: 8"}});
}

// The marker position is a marker of the played waveform's own: the sparse markers list none for it, before
// its commit or after.
void expectNoSparseMarkerListed(Args& a, const FunctionLine&) {
    for (const bool committed : {false, true}) {
        if (committed) {
            ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_Commit)(a.vi), VI_SUCCESS);
        }
        ViChar name[256] = {};
        EXPECT_LT(QX_PLUGIN(qxFgenVelmar_GetSparseMarkerName)(a.vi, 1, sizeof name, name), VI_SUCCESS)
            << "the marker position is listed as the sparse marker " << name
            << (committed ? " after its commit" : " before its commit");
        QX_PLUGIN(qxFgenVelmar_ClearError)(a.vi);
    }
}

// A marker made after its event was given a destination goes where it was made to go, and a refused start
// (in frequency-list mode without a list) leaves it there.
void expectMarkerWhereMadeAfterRefusedStart(Args& a, const FunctionLine&) {
    const ViInt64 none = 0;
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureSparseMarker)(a.vi, "made", a.context.spareWaveform, 0, &none,
                                                            "PFI3"),
              VI_SUCCESS);
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(a.vi, QXFGEN_VAL_OUTPUT_FREQ_LIST), VI_SUCCESS);
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ClearFreqList)(a.vi, a.context.frequencyList), VI_SUCCESS);
    for (const char* when : {"when made", "after a refused start"}) {
        for (ViInt32 channel = 0; channel < a.context.channels; ++channel) {
            const std::string event = "Marker" + std::to_string(channel);
            EXPECT_EQ(qxtest::readAttribute(a.vi, event.c_str(), IVIFGEN_ATTR_SPARSEMARKER_DESTINATION,
                                            IVI_VAL_STRING)
                          .value,
                      "PFI3")
                << event << " " << when;
        }
        EXPECT_LT(QX_PLUGIN(qxFgenVelmar_InitiateGeneration)(a.vi), VI_SUCCESS);
        QX_PLUGIN(qxFgenVelmar_ClearError)(a.vi);
    }
    QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(a.vi, QXFGEN_VAL_OUTPUT_ARB);
}

// Beside the played waveform from memory, which the export leaves out, a waveform from a file with a sparse
// marker: in the import the channel plays the waveform from memory no more, and the marker holds nothing the
// position is on. The export answers and its import takes it; the import cleared the waveform the session
// played, which is then made again.
void expectExportItsImportTakes(Args& a, const FunctionLine& line) {
    const std::string file = scratchFile("marked.bin");
    std::ofstream(file, std::ios::binary) << std::string(sizeof(ViInt16) * 64 * a.context.channels, '\0');
    ViInt32 handle = -1;
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_CreateWaveformFromFileI16)(a.vi, "", file.c_str(),
                                                                QXFGEN_VAL_LITTLE_ENDIAN, &handle),
              VI_SUCCESS);
    const ViInt64 first = 0;
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureSparseMarker)(a.vi, "filed", handle, 1, &first, "PFI1"),
              VI_SUCCESS);
    ViStatus code = 0;
    const ViInt32 size = QX_PLUGIN(qxFgenVelmar_ExportAttributeConfigurationBuffer)(a.vi, 0, nullptr);
    ASSERT_GT(size, 0) << "the export is refused: " << qxtest::errorText(a.vi, code);
    std::string document(static_cast<std::size_t>(size), '\0');
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ExportAttributeConfigurationBuffer)(a.vi, size, document.data()),
              VI_SUCCESS);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ImportAttributeConfigurationBuffer)(a.vi, size, document.c_str()),
              VI_SUCCESS)
        << "the import refuses the export: " << qxtest::errorText(a.vi, code);
    remakeArbWaveform(a, line);
}

void addMarkerPositionRows(std::vector<ExtraRow>& rows) {
    rows.push_back({.function = "qxFgenVelmar_SetAttributeViInt32",
                    .label = "MarkerPositionListedAsNoSparseMarker",
                    .precondition = Precondition::kFresh,
                    .numbers = {{2, QXFGEN_ATTR_ARB_MARKER_POSITION}, {3, 8}},
                    .texts = {{1, "0"}},
                    .after = expectNoSparseMarkerListed});
    rows.push_back({.function = "qxFgenVelmar_SetAttributeViInt32",
                    .label = "MarkerPositionBesideAFileWaveformsMarkerExportsWhatItsImportTakes",
                    .precondition = Precondition::kFresh,
                    .numbers = {{2, QXFGEN_ATTR_ARB_MARKER_POSITION}, {3, 8}},
                    .texts = {{1, "0"}},
                    .after = expectExportItsImportTakes});
    rows.push_back({.function = "qxFgenVelmar_SetAttributeViString",
                    .label = "SparseMarkerDestinationBeforeItsMarker",
                    .precondition = Precondition::kFresh,
                    .numbers = {{2, IVIFGEN_ATTR_SPARSEMARKER_DESTINATION}},
                    .texts = {{1, "Marker0"}, {3, "PXI_Trig6"}},
                    .after = expectMarkerWhereMadeAfterRefusedStart});
}

// ---- A refused call changes nothing, the routing a sparse marker holds and the export included.

// A sparse marker of the first of two waveforms sent to PXI_Trig0, Marker0 to PFI3 by the user, and a marker
// position past both waveforms on the last channel, a tie left to the commit; the marked waveform played or
// not.
struct RoutedSparseMarker {
    static constexpr ViInt32 kSamplesPerChannel = 456;
    ViInt32 first = -1;
    ViInt32 second = -1;
    std::vector<double> samples;
    std::string lastChannel;

    RoutedSparseMarker(Args& a, bool markThePlayed)
        : samples(static_cast<std::size_t>(kSamplesPerChannel * a.context.channels), 0.25),
          lastChannel(std::to_string(a.context.channels - 1)) {
        const auto size = static_cast<ViInt32>(samples.size());
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateWaveformF64)(a.vi, "", size, samples.data(), &first),
                  VI_SUCCESS);
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateWaveformF64)(a.vi, "", size, samples.data(), &second),
                  VI_SUCCESS);
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(a.vi, lastChannel.c_str(),
                                                              QXFGEN_ATTR_ARB_MARKER_POSITION, 12767),
                  VI_SUCCESS);
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViString)(
                      a.vi, "Marker0", QXFGEN_ATTR_MARKER_EVENT_OUTPUT_TERMINAL, "PFI3"),
                  VI_SUCCESS);
        const ViInt64 indexes[] = {4, 60, 64};
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureSparseMarker)(a.vi, "m1", first, 3, indexes, "PXI_Trig0"),
                  VI_SUCCESS);
        if (markThePlayed) {
            EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureArbWaveform)(a.vi, "", first, 1.0, 0.0), VI_SUCCESS);
        }
    }
    // Back to the session the row commits.
    static void undo(Args& a, const RoutedSparseMarker& made) {
        QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)
        (a.vi, made.lastChannel.c_str(), QXFGEN_ATTR_ARB_MARKER_POSITION, -1);
        QX_PLUGIN(qxFgenVelmar_DisableAllSparseMarkers)(a.vi);
        QX_PLUGIN(qxFgenVelmar_SetAttributeViString)
        (a.vi, "Marker0", QXFGEN_ATTR_MARKER_EVENT_OUTPUT_TERMINAL, "");
        QX_PLUGIN(qxFgenVelmar_ConfigureArbWaveform)(a.vi, "", a.context.waveform, 1.0, 0.0);
        QX_PLUGIN(qxFgenVelmar_ClearArbWaveform)(a.vi, made.second);
        QX_PLUGIN(qxFgenVelmar_ClearArbWaveform)(a.vi, made.first);
        QX_PLUGIN(qxFgenVelmar_ClearError)(a.vi);
    }
};

// Beside that routing each memory call the tie refuses leaves the whole session, its export included, as
// it was: the resolve that follows a refused download must not keep the terminal the marker took.
void expectRefusedMemoryCallsLeaveTheRouting(Args& a, const FunctionLine& line) {
    // The waveform played is then the last made: the deletion of the second plays the marked one.
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ClearArbMemory)(a.vi), VI_SUCCESS);
    const RoutedSparseMarker made(a, false);
    const Snapshot before = fgenSnapshot(a.vi);
    ViInt32 handle = -1;
    const std::pair<const char*, std::function<ViStatus()>> calls[] = {
        {"ClearArbWaveform", [&] { return QX_PLUGIN(qxFgenVelmar_ClearArbWaveform)(a.vi, made.second); }},
        {"AllocateWaveform",
         [&] {
             return QX_PLUGIN(qxFgenVelmar_AllocateWaveform)(a.vi, "", RoutedSparseMarker::kSamplesPerChannel,
                                                             &handle);
         }},
        {"CreateWaveformF64",
         [&] {
             return QX_PLUGIN(qxFgenVelmar_CreateWaveformF64)(
                 a.vi, "", static_cast<ViInt32>(made.samples.size()), made.samples.data(), &handle);
         }},
    };
    for (const auto& [name, call] : calls) {
        ViStatus code = 0;
        EXPECT_LT(call(), VI_SUCCESS) << name << " was taken beside the tie";
        const std::string refusal = qxtest::errorText(a.vi, code);
        EXPECT_EQ(snapshotDiff(before, fgenSnapshot(a.vi)), "")
            << name << " was refused (" << refusal << ") yet changed the session";
    }
    RoutedSparseMarker::undo(a, made);
    remakeArbWaveform(a, line);
}

// A terminal a sparse marker holds: ExportSignal and the Set of the attribute refuse it at the call, alike,
// and change nothing.
void expectHeldTerminalRefusedByEveryWrite(Args& a, const FunctionLine&) {
    const RoutedSparseMarker made(a, true);
    QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)
    (a.vi, made.lastChannel.c_str(), QXFGEN_ATTR_ARB_MARKER_POSITION, -1);
    ViStatus code = 0;
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_Commit)(a.vi), VI_SUCCESS) << qxtest::errorText(a.vi, code);
    const Snapshot before = fgenSnapshot(a.vi);
    const std::pair<const char*, std::function<ViStatus()>> writes[] = {
        {"ExportSignal",
         [&] {
             return QX_PLUGIN(qxFgenVelmar_ExportSignal)(a.vi, QXFGEN_VAL_MARKER_EVENT, "Marker0", "PFI3");
         }},
        {"ExportSignal of every marker",
         [&] { return QX_PLUGIN(qxFgenVelmar_ExportSignal)(a.vi, QXFGEN_VAL_MARKER_EVENT, "", "PFI3"); }},
        {"SetAttributeViString",
         [&] {
             return QX_PLUGIN(qxFgenVelmar_SetAttributeViString)(
                 a.vi, "Marker0", QXFGEN_ATTR_MARKER_EVENT_OUTPUT_TERMINAL, "PFI3");
         }},
        {"SetAttributeViString on every event",
         [&] {
             return QX_PLUGIN(qxFgenVelmar_SetAttributeViString)(
                 a.vi, "", QXFGEN_ATTR_MARKER_EVENT_OUTPUT_TERMINAL, "PFI3");
         }},
    };
    for (const auto& [name, write] : writes) {
        const ViStatus status = write();
        const std::string refusal = qxtest::errorText(a.vi, code);
        expectUserRefusal(status, refusal, {"m1"});
        EXPECT_EQ(snapshotDiff(before, fgenSnapshot(a.vi)), "") << name << " changed the session";
    }
    RoutedSparseMarker::undo(a, made);
}

// Every marker event exported by the user, beside a sparse marker over which another channel's marker
// position waits for the commit: an export, then each way of clearing the marked waveform, leaves every
// event's terminal as the user exported it.
void expectClearsLeaveEveryExportedMarkerEvent(Args& a, const FunctionLine& line) {
    static const char* const kTerminals[] = {"PXI_Trig7", "PXI_Trig1", "PXI_Trig2", "PXI_Trig3"};
    const auto terminalOf = [&](const std::string& event) {
        return qxtest::readAttribute(a.vi, event.c_str(), QXFGEN_ATTR_MARKER_EVENT_OUTPUT_TERMINAL,
                                     IVI_VAL_STRING)
            .value;
    };
    const std::vector<double> samples(static_cast<std::size_t>(1000 * a.context.channels), 0.25);
    const auto size = static_cast<ViInt32>(samples.size());
    const std::pair<const char*, std::function<ViStatus(ViInt32)>> clears[] = {
        {"ClearArbWaveform of every waveform",
         [&](ViInt32) { return QX_PLUGIN(qxFgenVelmar_ClearArbWaveform)(a.vi, QXFGEN_VAL_ALL_WAVEFORMS); }},
        {"ClearArbWaveform",
         [&](ViInt32 handle) { return QX_PLUGIN(qxFgenVelmar_ClearArbWaveform)(a.vi, handle); }},
        {"ClearArbMemory", [&](ViInt32) { return QX_PLUGIN(qxFgenVelmar_ClearArbMemory)(a.vi); }},
    };
    for (const auto& [name, clear] : clears) {
        ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ClearArbMemory)(a.vi), VI_SUCCESS);
        const ViStatus position =
            QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(a.vi, "0", QXFGEN_ATTR_ARB_MARKER_POSITION, 500);
        EXPECT_EQ(position, VI_SUCCESS);
        ViInt32 handle = -1;
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateWaveformF64)(a.vi, "", size, samples.data(), &handle),
                  VI_SUCCESS);
        std::map<std::string, std::string> exported;
        for (int event = 0; event < 4; ++event) {
            const std::string marker = "Marker" + std::to_string(event);
            const auto exportSignal = QX_PLUGIN(qxFgenVelmar_ExportSignal);
            exportSignal(a.vi, QXFGEN_VAL_MARKER_EVENT, marker.c_str(), kTerminals[event]);
            exported[marker] = terminalOf(marker);
        }
        const ViInt64 indexes[] = {5, 10, 20};
        const ViStatus marked =
            QX_PLUGIN(qxFgenVelmar_ConfigureSparseMarker)(a.vi, "Marker0", handle, 3, indexes, "PXI_Trig7");
        EXPECT_EQ(marked, VI_SUCCESS);
        // The export reads the session with the position's tie to the waveform left to the commit.
        EXPECT_GT(QX_PLUGIN(qxFgenVelmar_ExportAttributeConfigurationBuffer)(a.vi, 0, nullptr), 0);
        EXPECT_EQ(clear(handle), VI_SUCCESS) << name;
        for (const auto& [marker, terminal] : exported)
            EXPECT_EQ(terminalOf(marker), terminal)
                << name << " moved the terminal " << marker << " was exported to";
        QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(a.vi, "0", QXFGEN_ATTR_ARB_MARKER_POSITION, -1);
        for (const auto& [marker, terminal] : exported) {
            const auto setText = QX_PLUGIN(qxFgenVelmar_SetAttributeViString);
            setText(a.vi, marker.c_str(), QXFGEN_ATTR_MARKER_EVENT_OUTPUT_TERMINAL, "");
        }
        QX_PLUGIN(qxFgenVelmar_ClearError)(a.vi);
    }
    remakeArbWaveform(a, line);
}

void addRefusedRoutingRows(std::vector<ExtraRow>& rows) {
    rows.push_back({.function = "qxFgenVelmar_ClearArbWaveform",
                    .label = "ThenRefusedMemoryCallsBesideARoutedSparseMarker",
                    .precondition = Precondition::kFresh,
                    .after = expectRefusedMemoryCallsLeaveTheRouting});
    rows.push_back({.function = "qxFgenVelmar_ClearArbWaveform",
                    .label = "ThenEveryClearBesideAnotherMarkersExport",
                    .precondition = Precondition::kFresh,
                    .after = expectClearsLeaveEveryExportedMarkerEvent});
    rows.push_back({.function = "qxFgenVelmar_ExportSignal",
                    .label = "ThenATerminalASparseMarkerHolds",
                    .precondition = Precondition::kFresh,
                    .after = expectHeldTerminalRefusedByEveryWrite});
}

// ---- Sequences of calls whose last answer is the fault: a waveform deleted and made again, the streaming
// waveform under a cleared memory, a sequence's or a frequency list's element refused at its creation.

// The scripts of the session fetch "named": written again under that name, it is the one they play.
void expectWrittenAgainPlaysInItsScript(Args& a, const FunctionLine&) {
    const std::vector<double> samples(static_cast<std::size_t>(64 * a.context.channels), 0.25);
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_WriteNamedWaveformF64)(
                  a.vi, "", "named", static_cast<ViInt32>(samples.size()), samples.data()),
              VI_SUCCESS);
    ViStatus code = 0;
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(a.vi, QXFGEN_VAL_OUTPUT_SCRIPT), VI_SUCCESS);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViString)(a.vi, "", QXFGEN_ATTR_SCRIPT_TO_GENERATE, "spare"),
              VI_SUCCESS);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_InitiateGeneration)(a.vi), VI_SUCCESS)
        << "the script lost the waveform written again: " << qxtest::errorText(a.vi, code);
    QX_PLUGIN(qxFgenVelmar_AbortGeneration)(a.vi);
    QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(a.vi, QXFGEN_VAL_OUTPUT_ARB);
}

void addSequenceRows(std::vector<ExtraRow>& rows) {
    rows.push_back({.function = "qxFgenVelmar_DeleteNamedWaveform",
                    .label = "NamedThenWrittenAgainPlaysInItsScript",
                    .precondition = Precondition::kFresh,
                    .texts = {{2, "named"}},
                    .after = expectWrittenAgainPlaysInItsScript});
    // Every step of the precondition's waveform of 64 samples per channel.
    rows.push_back({.function = "qxFgenVelmar_CreateArbSequence",
                    .label = "LoopCount0",
                    .precondition = Precondition::kFresh,
                    .numbers = {{3, 0}},
                    .named = {"Invalid Value: 0"}});
    rows.push_back({.function = "qxFgenVelmar_CreateAdvancedArbSequence",
                    .label = "SampleCountPastTheWaveform",
                    .precondition = Precondition::kFresh,
                    .numbers = {{4, 65}},
                    .named = {"Maximum Value: 64"}});
    rows.push_back({.function = "qxFgenVelmar_CreateAdvancedArbSequence",
                    .label = "MarkerPastTheSamplesPlayed",
                    .precondition = Precondition::kFresh,
                    .numbers = {{4, 32}, {5, 32}},
                    .named = {"Maximum Value: 31"}});
    // Every step of a sine list of two: a frequency or a duration the board cannot play, with its limits.
    static const struct {
        const char* label;
        int array;
        double value;
        const char* named;
    } kSteps[] = {
        {"FrequencyNaN", 3, std::numeric_limits<double>::quiet_NaN(), "Invalid Value: NaN"},
        {"FrequencyInf", 3, kInf, "Invalid Value: Infinity"},
        {"FrequencyPastTheOscillator", 3, 1e12, "Maximum Value: 80.0e6"},
        {"DurationZero", 4, 0, "Minimum Value: 10.0e-9"},
        {"DurationPastTheLongestStep", 4, 1e9, "Maximum Value: 2.814750e6"},
    };
    for (const auto& step : kSteps)
        rows.push_back({.function = "qxFgenVelmar_CreateFreqList",
                        .label = step.label,
                        .precondition = Precondition::kFresh,
                        .numbers = {{step.array, step.value}},
                        .named = {step.named}});
}

// The streaming waveform, chosen by its name or by its handle, is deleted neither by its name nor by its
// handle: each deletion is refused with one text, which says that it is the streaming waveform and names
// the attribute that chose it. Once no channel streams it, it is deleted.
void expectStreamingWaveformKept(Args& a, const FunctionLine&) {
    const std::vector<double> samples(static_cast<std::size_t>(4096 * a.context.channels), 0.25);
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_WriteNamedWaveformF64)(
                  a.vi, "", "streamed", static_cast<ViInt32>(samples.size()), samples.data()),
              VI_SUCCESS);
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViString)(a.vi, "0", QXFGEN_ATTR_STREAMING_WAVEFORM_NAME,
                                                           "streamed"),
              VI_SUCCESS);
    ViInt32 handle = -1;
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViInt32)(a.vi, "0", QXFGEN_ATTR_STREAMING_WAVEFORM_HANDLE,
                                                          &handle),
              VI_SUCCESS);
    const auto expectBothDeletionsRefused = [&](const char* chosenBy) {
        SCOPED_TRACE(std::string("chosen by ") + chosenBy);
        ViStatus code = 0;
        const ViStatus byName = QX_PLUGIN(qxFgenVelmar_DeleteNamedWaveform)(a.vi, "", "streamed");
        const std::string byNameText = qxtest::errorText(a.vi, code);
        const ViStatus byHandle = QX_PLUGIN(qxFgenVelmar_ClearArbWaveform)(a.vi, handle);
        const std::string byHandleText = qxtest::errorText(a.vi, code);
        EXPECT_EQ(byName, qxtest::kErrorSpecifiedWaveformNotFound) << byNameText;
        EXPECT_EQ(byHandle, byName);
        EXPECT_EQ(byHandleText, byNameText);
        for (const std::string& named :
             {std::string("\n\nThe waveform is the streaming waveform of a channel"),
              std::string("Waveform Name: streamed"),
              std::string("Property: Streaming Waveform ") + chosenBy})
            EXPECT_NE(byNameText.find(named), std::string::npos) << named << " in " << byNameText;
    };
    expectBothDeletionsRefused("Name");
    ASSERT_EQ(
        QX_PLUGIN(qxFgenVelmar_SetAttributeViString)(a.vi, "0", QXFGEN_ATTR_STREAMING_WAVEFORM_NAME, ""),
        VI_SUCCESS);
    ASSERT_EQ(
        QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(a.vi, "0", QXFGEN_ATTR_STREAMING_WAVEFORM_HANDLE, handle),
        VI_SUCCESS);
    expectBothDeletionsRefused("Handle");
    ASSERT_EQ(
        QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(a.vi, "0", QXFGEN_ATTR_STREAMING_WAVEFORM_HANDLE, -1),
        VI_SUCCESS);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_DeleteNamedWaveform)(a.vi, "", "streamed"), VI_SUCCESS);
}

void addStreamingWaveformRows(std::vector<ExtraRow>& rows) {
    rows.push_back({.function = "qxFgenVelmar_SetAttributeViString",
                    .label = "StreamingNameNoneThenTheStreamingWaveformsDeletions",
                    .precondition = Precondition::kFresh,
                    .numbers = {{2, QXFGEN_ATTR_STREAMING_WAVEFORM_NAME}},
                    .texts = {{1, "0"}, {3, ""}},
                    .after = expectStreamingWaveformKept});
}

// The Set of a value that names nothing answers as the Check of it, code and text.
void expectSetAnsweredAsTheCheck(Args& a, const FunctionLine& line) {
    const bool text = std::string(line.name) == "qxFgenVelmar_SetAttributeViString";
    const auto id = static_cast<ViAttr>(a.i(2));
    const auto answerOf = [&](ViStatus status) {
        ViStatus code = 0;
        return std::make_pair(status, qxtest::errorText(a.vi, code));
    };
    const auto set = answerOf(
        text ? QX_PLUGIN(qxFgenVelmar_SetAttributeViString)(a.vi, a.s(1), id, a.s(3))
             : QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(a.vi, a.s(1), id, static_cast<ViInt32>(a.i(3))));
    const auto check = answerOf(
        text ? QX_PLUGIN(qxFgenVelmar_CheckAttributeViString)(a.vi, a.s(1), id, a.s(3))
             : QX_PLUGIN(qxFgenVelmar_CheckAttributeViInt32)(a.vi, a.s(1), id, static_cast<ViInt32>(a.i(3))));
    EXPECT_EQ(set, check) << "the Set and the Check answer the value otherwise";
}

// A Check answers as the commit does for a value it refuses whatever the other attributes hold: a marker
// position before the first sample, a waveform handle or name that names none. The Set refuses a value that
// names none as the Check does and stores nothing, so no read refuses it while it is pending.
void addCheckRows(std::vector<ExtraRow>& rows) {
    static const struct {
        const char* function;
        const char* set;  // the Set that refuses the value too, if one does
        const char* label;
        const char* where;
        ViAttr id;
        double number;
        const char* text;
        const char* named;
    } kChecks[] = {
        {"qxFgenVelmar_CheckAttributeViInt32", nullptr, "MarkerPositionMinus2", "0",
         QXFGEN_ATTR_ARB_MARKER_POSITION, -2, nullptr, "Invalid Value: -2"},
        {"qxFgenVelmar_CheckAttributeViInt32", "qxFgenVelmar_SetAttributeViInt32",
         "StreamingHandleOfNoWaveform", "0", QXFGEN_ATTR_STREAMING_WAVEFORM_HANDLE, 4242, nullptr,
         "Waveform Handle: 4242"},
        // Every instance, those of no channel too.
        {"qxFgenVelmar_CheckAttributeViInt32", "qxFgenVelmar_SetAttributeViInt32",
         "SparseMarkerHandleOfNoWaveform", "Marker0", IVIFGEN_ATTR_SPARSEMARKER_WFMHANDLE, 4242, nullptr,
         "Waveform Handle: 4242"},
        {"qxFgenVelmar_CheckAttributeViInt32", "qxFgenVelmar_SetAttributeViInt32",
         "SparseMarkerHandleOfNoWaveformOnMarker1", "Marker1", IVIFGEN_ATTR_SPARSEMARKER_WFMHANDLE, 77,
         nullptr, "Waveform Handle: 77"},
        {"qxFgenVelmar_CheckAttributeViInt32", "qxFgenVelmar_SetAttributeViInt32",
         "SparseMarkerHandleOfNoWaveformOnMarker2", "Marker2", IVIFGEN_ATTR_SPARSEMARKER_WFMHANDLE, 77,
         nullptr, "Waveform Handle: 77"},
        {"qxFgenVelmar_CheckAttributeViInt32", "qxFgenVelmar_SetAttributeViInt32",
         "SparseMarkerHandleNegativeOnMarker3", "Marker3", IVIFGEN_ATTR_SPARSEMARKER_WFMHANDLE, -2, nullptr,
         "Waveform Handle: -2"},
        {"qxFgenVelmar_CheckAttributeViString", "qxFgenVelmar_SetAttributeViString",
         "StreamingNameOfNoWaveform", "0", QXFGEN_ATTR_STREAMING_WAVEFORM_NAME, 0, "nosuchwaveform",
         "nosuchwaveform"},
    };
    for (const auto& check : kChecks) {
        ExtraRow row{.function = check.function,
                     .label = check.label,
                     .precondition = Precondition::kFresh,
                     .numbers = {{2, static_cast<double>(check.id)}},
                     .texts = {{1, check.where}},
                     .named = {check.named}};
        if (check.text)
            row.texts[3] = check.text;
        else
            row.numbers[3] = check.number;
        rows.push_back(row);
        if (check.set) {
            row.function = check.set;
            row.after = expectSetAnsweredAsTheCheck;
            rows.push_back(std::move(row));
        }
    }
}

// A start of a script the session lacks names it, and offers only the scripts the user wrote, never one the
// driver writes for itself.
void expectStartOffersOnlyTheUsersScripts(Args& a, const FunctionLine&) {
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(a.vi, QXFGEN_VAL_OUTPUT_SCRIPT), VI_SUCCESS);
    ViStatus code = 0;
    const ViStatus start = QX_PLUGIN(qxFgenVelmar_InitiateGeneration)(a.vi);
    const std::string text = qxtest::errorText(a.vi, code);
    expectUserRefusal(start, text, {"nosuchscript"});
    EXPECT_NE(text.find("other, spare"), std::string::npos) << text;
    EXPECT_EQ(text.find("arbwfmScript"), std::string::npos) << text;
    QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(a.vi, QXFGEN_VAL_OUTPUT_ARB);
    QX_PLUGIN(qxFgenVelmar_SetAttributeViString)(a.vi, "", QXFGEN_ATTR_SCRIPT_TO_GENERATE, "");
}

// Refusals whose texts named another thing than the one given.
void addNamedAsGivenRows(std::vector<ExtraRow>& rows) {
    rows.push_back({"qxFgenVelmar_SetAttributeViInt32",
                    "TriggerSourceTtl0",
                    Precondition::kFresh,
                    {{2, QXFGEN_ATTR_TRIGGER_SOURCE}, {3, QXFGEN_VAL_TTL0}},
                    {{1, ""}},
                    {"QXFGEN_VAL_TTL0"}});
    rows.push_back({"qxFgenVelmar_ExportSignal",
                    "Marker7",
                    Precondition::kFresh,
                    {{1, QXFGEN_VAL_MARKER_EVENT}},
                    {{2, "Marker7"}},
                    {"Marker Name: Marker7"}});
    rows.push_back({"qxFgenVelmar_DefineUserStandardWaveform",
                    "Of100Samples",
                    Precondition::kFresh,
                    {{2, 100}},
                    {},
                    {"number of samples"}});
    rows.push_back(
        {"qxFgenVelmar_CreateFreqList", "Waveform77", Precondition::kFresh, {{1, 77}}, {}, {"77"}});
    rows.push_back({"qxFgenVelmar_ConfigureSparseMarker",
                    "NameEmpty",
                    Precondition::kFresh,
                    {},
                    {{1, ""}},
                    {"Parameter Name: name"}});
    rows.push_back({"qxFgenVelmar_GetAttributeViInt32",
                    "StreamingSpaceWithoutStreamingWaveform",
                    Precondition::kFresh,
                    {{2, QXFGEN_ATTR_STREAMING_SPACE_AVAILABLE_IN_WAVEFORM}},
                    {{1, "0"}},
                    {"Streaming Waveform Name"}});
    rows.push_back({.function = "qxFgenVelmar_SetAttributeViString",
                    .label = "ScriptToGenerateOfNoScript",
                    .precondition = Precondition::kFresh,
                    .numbers = {{2, QXFGEN_ATTR_SCRIPT_TO_GENERATE}},
                    .texts = {{1, ""}, {3, "nosuchscript"}},
                    .after = expectStartOffersOnlyTheUsersScripts});
    // A value the Set converts into a clock source's name that the clock source never takes.
    for (const char* function : {"qxFgenVelmar_SetAttributeViInt32", "qxFgenVelmar_CheckAttributeViInt32"})
        rows.push_back({.function = function,
                        .label = "RefClockSourceSynb3",
                        .precondition = Precondition::kFresh,
                        .numbers = {{2, QXFGEN_ATTR_REF_CLOCK_SOURCE}, {3, QXFGEN_VAL_SYNB_3}},
                        .texts = {{1, ""}},
                        .named = {"Invalid Value: QXFGEN_VAL_SYNB_3"},
                        .refusedNowOrAtCommit = true});
    rows.push_back({.function = "qxFgenVelmar_ConfigureRefClockSource",
                    .label = "Synb3",
                    .precondition = Precondition::kFresh,
                    .numbers = {{1, QXFGEN_VAL_SYNB_3}},
                    .named = {"Invalid Value: QXFGEN_VAL_SYNB_3"},
                    .refusedNowOrAtCommit = true});
    // The calibration API: a signed selector named as given, a temperature past either end of what the
    // board keeps, and the board's own refusals of an EEPROM address, each naming what was given.
    rows.push_back({"qxVelmarCal_WriteSelfCalDataToHardware",
                    "TemperaturePastTheHighest",
                    Precondition::kFresh,
                    {{5, 214748364.8}},
                    {},
                    {"Requested Value: 214748364.8"}});
    rows.push_back({"qxVelmarCal_WriteSelfCalDataToHardware",
                    "TemperaturePastTheLowest",
                    Precondition::kFresh,
                    {{5, -214748364.8}},
                    {},
                    {"Requested Value: -214748364.8"}});
    for (const char* function : {"qxVelmarCal_DebugReadEEPROM", "qxVelmarCal_DebugWriteEEPROM"})
        rows.push_back(
            {function, "PastTheEnd", Precondition::kFresh, {{2, 4294967280.0}}, {}, {"4294967280"}});
}

// The error-information calls as the header describes them.
void addErrorInformationRows(std::vector<ExtraRow>& rows) {
    rows.push_back({.function = "qxFgenVelmar_GetOpenSessionsInformation",
                    .label = "SizeZeroOnlyStoresTheSize",
                    .precondition = Precondition::kFresh,
                    .numbers = {{3, 0}},
                    .after = [](Args& a, const FunctionLine&) {
                        EXPECT_GT(*a.out<ViUInt64>(4), 0u) << "the size needed was not stored";
                    }});
}

// A user's script named as one of the driver's own is the user's: the only one the user wrote, it starts
// unnamed and by its name, also after the driver wrote its own script of that name to play a waveform.
// Once its waveform is deleted, its start names that waveform: no script of the driver's stands in for it.
void expectTheUsersScriptNamedAsTheDriversStarts(Args& a, const FunctionLine&) {
    const std::string text = a.s(2);
    const std::string name = text.substr(7, text.find(' ', 7) - 7);
    for (const char* other : {"spare", "other"})
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_DeleteScript)(a.vi, "", other), VI_SUCCESS);
    ViStatus code = 0;
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_InitiateGeneration)(a.vi), VI_SUCCESS) << qxtest::errorText(a.vi, code);
    QX_PLUGIN(qxFgenVelmar_AbortGeneration)(a.vi);
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(a.vi, QXFGEN_VAL_OUTPUT_SCRIPT), VI_SUCCESS);
    for (const std::string& chosen : {std::string(), name}) {
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViString)(a.vi, "", QXFGEN_ATTR_SCRIPT_TO_GENERATE,
                                                               chosen.c_str()),
                  VI_SUCCESS);
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_InitiateGeneration)(a.vi), VI_SUCCESS)
            << "script \"" << chosen << "\": " << qxtest::errorText(a.vi, code);
        QX_PLUGIN(qxFgenVelmar_AbortGeneration)(a.vi);
    }
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_DeleteNamedWaveform)(a.vi, "", "other"), VI_SUCCESS);
    const ViStatus start = QX_PLUGIN(qxFgenVelmar_InitiateGeneration)(a.vi);
    expectUserRefusal(start, qxtest::errorText(a.vi, code), {"Waveform Name: other"});
    QX_PLUGIN(qxFgenVelmar_AbortGeneration)(a.vi);
    QX_PLUGIN(qxFgenVelmar_SetAttributeViString)(a.vi, "", QXFGEN_ATTR_SCRIPT_TO_GENERATE, "");
    QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(a.vi, QXFGEN_VAL_OUTPUT_ARB);
}

// The start of a script never written says that none was, rather than offering an empty list.
void expectNoEmptyChoices(Args& a, const FunctionLine&) {
    QX_PLUGIN(qxFgenVelmar_DeleteScript)(a.vi, "", "other");
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(a.vi, QXFGEN_VAL_OUTPUT_SCRIPT), VI_SUCCESS);
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViString)(a.vi, "", QXFGEN_ATTR_SCRIPT_TO_GENERATE,
                                                           "nosuchscript"),
              VI_SUCCESS);
    ViStatus code = 0;
    const ViStatus start = QX_PLUGIN(qxFgenVelmar_InitiateGeneration)(a.vi);
    const std::string text = qxtest::errorText(a.vi, code);
    expectUserRefusal(start, text, {"nosuchscript"});
    const std::size_t choices = text.find("Valid Choices:");
    if (choices != std::string::npos) {
        const std::string listed = text.substr(choices + 14, text.find('\n', choices) - choices - 14);
        EXPECT_NE(listed.find_first_not_of(' '), std::string::npos) << "no choice listed: " << text;
    }
    QX_PLUGIN(qxFgenVelmar_SetAttributeViString)(a.vi, "", QXFGEN_ATTR_SCRIPT_TO_GENERATE, "");
    QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(a.vi, QXFGEN_VAL_OUTPUT_ARB);
}

// Refusals whose texts named something else than what was at fault, or too little of it.
void addTextsNamingTheFaultRows(std::vector<ExtraRow>& rows) {
    for (const char* name : {"arbwfmScript", "ARBWFMSCRIPT", "arbSeqScript"})
        rows.push_back({.function = "qxFgenVelmar_WriteScript",
                        .label = name,
                        .precondition = Precondition::kFresh,
                        .texts = {{1, ""}, {2, std::string("script ") + name + " generate other end script"}},
                        .after = expectTheUsersScriptNamedAsTheDriversStarts});
    rows.push_back({.function = "qxFgenVelmar_DeleteScript",
                    .label = "ThenAStartOfAScriptNeverWritten",
                    .precondition = Precondition::kFresh,
                    .texts = {{1, ""}, {2, "spare"}},
                    .after = expectNoEmptyChoices});
    // A value just past a limit, shown whole, with the parameter's name and both limits.
    rows.push_back({.function = "qxVelmarCal_WriteDigitalCorrectionSettings",
                    .label = "GainJustBelowTheLeast",
                    .precondition = Precondition::kFresh,
                    .numbers = {{3, -2.0000000000000004}, {4, 0.1}},
                    .texts = {{2, "0"}},
                    .named = {"-2.0000000000000004"},
                    .after = [](Args& a, const FunctionLine&) {
                        const std::string text = a.statusDetail();
                        for (const char* shown : {"Parameter Name: gain", "Minimum Value: -2",
                                                  "Maximum Value: 1.9999999999999998"})
                            EXPECT_NE(text.find(shown), std::string::npos) << shown << " in " << text;
                    }});
    // The message of any code, whatever the handle.
    for (const char* function : {"qxFgenVelmar_GetErrorMessage", "GQ_qxFgenVelmar_GetErrorMessage"})
        rows.push_back({.function = function,
                        .label = "OfAClosedHandle",
                        .precondition = Precondition::kClosedHandle,
                        .after = [](Args& a, const FunctionLine&) {
                            EXPECT_STRNE(a.out<ViChar>(3), "") << "no message";
                        }});
}

// ---- A saved configuration restores a session that works as the one that saved it.

std::string withoutSessionNames(const std::string& document) {
    return std::regex_replace(document, std::regex(R"x("(resourceName|timeStamp|alias)": "[^"]*")x"), "");
}

// A session of the model that imported a document, beside the row's own.
class RestoredSession {
public:
    RestoredSession(const std::string& model, const std::string& document) {
        const std::string options = "Simulate=1,DriverSetup=Model:" + model;
        EXPECT_EQ(qxtest::PluginExports::open("PXI1Slot3", options.c_str(), &vi), VI_SUCCESS);
        ViStatus code = 0;
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ImportAttributeConfigurationBuffer)(
                      vi, static_cast<ViInt32>(document.size() + 1), document.c_str()),
                  VI_SUCCESS)
            << "the import of the export is refused: " << qxtest::errorText(vi, code) << "\n"
            << document;
    }
    ~RestoredSession() { qxtest::PluginExports::close(vi); }
    RestoredSession(const RestoredSession&) = delete;
    RestoredSession& operator=(const RestoredSession&) = delete;

    ViSession vi = VI_NULL;
};

// The commit and then the start, each answered with its text; the start only once the commit is taken.
struct CommitAndStart {
    ViStatus commit = 0;
    ViStatus start = 0;
    std::string refusal{};
};

CommitAndStart commitAndStart(ViSession vi) {
    CommitAndStart answers;
    ViStatus code = 0;
    answers.commit = QX_PLUGIN(qxFgenVelmar_Commit)(vi);
    if (answers.commit >= VI_SUCCESS)
        answers.start = QX_PLUGIN(qxFgenVelmar_InitiateGeneration)(vi);
    if (answers.commit < VI_SUCCESS || answers.start < VI_SUCCESS)
        answers.refusal = qxtest::errorText(vi, code);
    QX_PLUGIN(qxFgenVelmar_AbortGeneration)(vi);
    QX_PLUGIN(qxFgenVelmar_ClearError)(vi);
    return answers;
}

// The session restored from the row session's export reads every attribute, exports, commits and starts as
// the row's session does. `fromMemory` is a waveform written from memory on which what the row's session
// plays rests, which no document carries: there the restored session's first refusal names its handle, and
// only what names that handle reads otherwise.
void expectRestoredAlike(Args& a, std::optional<ViInt32> fromMemory = std::nullopt) {
    const std::string document = exportOf(a.vi);
    const RestoredSession restored(a.context.model, document);
    Snapshot original = carriedConfiguration(a.vi);
    Snapshot imported = carriedConfiguration(restored.vi);
    if (fromMemory) {
        const std::string namingIt = std::to_string(*fromMemory) + " (status 0)";
        for (const auto& [key, value] : Snapshot(imported))
            if (value == namingIt)
                original.erase(key), imported.erase(key);
    }
    EXPECT_EQ(snapshotDiff(original, imported), "") << "the restored session reads otherwise";
    EXPECT_EQ(withoutSessionNames(exportOf(restored.vi)), withoutSessionNames(document));
    const CommitAndStart answered = commitAndStart(a.vi);
    const CommitAndStart restoredAnswered = commitAndStart(restored.vi);
    if (!fromMemory) {
        EXPECT_EQ(restoredAnswered.commit, answered.commit) << restoredAnswered.refusal;
        EXPECT_EQ(restoredAnswered.start, answered.start) << restoredAnswered.refusal;
        return;
    }
    EXPECT_TRUE(restoredAnswered.commit < VI_SUCCESS || restoredAnswered.start < VI_SUCCESS)
        << "the restored session starts without the waveform from memory";
    EXPECT_NE(restoredAnswered.refusal.find("Waveform Handle: " + std::to_string(*fromMemory)),
              std::string::npos)
        << restoredAnswered.refusal;
}

ViInt32 waveformFromMemory(Args& a, ViInt32 perChannel) {
    const std::vector<double> samples(static_cast<std::size_t>(perChannel * a.context.channels), 0.25);
    ViInt32 handle = -1;
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateWaveformF64)(a.vi, "", static_cast<ViInt32>(samples.size()),
                                                        samples.data(), &handle),
              VI_SUCCESS);
    return handle;
}

ViInt32 waveformFromFile(Args& a, ViInt32 perChannel) {
    static int files = 0;
    const std::string file = scratchFile("restored" + std::to_string(++files) + ".bin");
    std::ofstream(file, std::ios::binary)
        << std::string(sizeof(ViInt16) * static_cast<std::size_t>(perChannel * a.context.channels), '\0');
    ViInt32 handle = -1;
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateWaveformFromFileI16)(a.vi, "", file.c_str(),
                                                                QXFGEN_VAL_LITTLE_ENDIAN, &handle),
              VI_SUCCESS);
    return handle;
}

// Waveforms made by handle beside the marker position the row set: how many samples a channel each has, and
// whether it came from memory (else from a file). The channel chooses none.
struct WaveformsBesideAPosition {
    const char* label;
    std::vector<std::pair<ViInt32, bool>> made;
};

const WaveformsBesideAPosition kWaveformsBesideAPosition[] = {
    // Two waveforms leave the channel none to play; the longest, from memory, bounds the position.
    {"MarkerPositionBesideALongerWaveformFromMemoryRestoresAlike", {{4096, true}, {256, false}}},
    {"MarkerPositionBesideALongerWaveformFromMemoryAndTwoFromFilesRestoresAlike",
     {{4096, true}, {256, false}, {256, false}}},
    // The only waveform made by handle plays, from memory.
    {"MarkerPositionOnTheOnlyWaveformFromMemoryRestoresAlike", {{4096, true}}},
    {"MarkerPositionOnTheOnlyWaveformFromAFileRestoresAlike", {{4096, false}}},
};

void addRestoredSessionRows(std::vector<ExtraRow>& rows) {
    for (const WaveformsBesideAPosition& beside : kWaveformsBesideAPosition) {
        const auto made = beside.made;
        rows.push_back(
            {.function = "qxFgenVelmar_SetAttributeViInt32",
             .label = beside.label,
             .precondition = Precondition::kOpened,
             .numbers = {{2, QXFGEN_ATTR_ARB_MARKER_POSITION}, {3, 2008}},
             .texts = {{1, ""}},
             .after = [made](Args& a, const FunctionLine&) {
                 std::optional<ViInt32> fromMemory;
                 for (const auto& [perChannel, memory] : made) {
                     const ViInt32 handle =
                         memory ? waveformFromMemory(a, perChannel) : waveformFromFile(a, perChannel);
                     if (memory)
                         fromMemory = handle;
                 }
                 ViStatus code = 0;
                 ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_Commit)(a.vi), VI_SUCCESS) << qxtest::errorText(a.vi, code);
                 expectRestoredAlike(a, fromMemory);
                 QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(a.vi, "", QXFGEN_ATTR_ARB_MARKER_POSITION, -1);
             }});
    }
    // What each marker instance holds, those of no channel too: a destination, then a waveform from a file
    // that carries a sparse marker.
    static const std::pair<const char*, const char*> kInstances[] = {
        {"Marker0", "SparseMarkerInstanceRestoresAlikeOnMarker0"},
        {"Marker1", "SparseMarkerInstanceRestoresAlikeOnMarker1"},
        {"Marker2", "SparseMarkerInstanceRestoresAlikeOnMarker2"},
        {"Marker3", "SparseMarkerInstanceRestoresAlikeOnMarker3"}};
    for (const auto& [instance, label] : kInstances) {
        rows.push_back({.function = "qxFgenVelmar_SetAttributeViString",
                        .label = label,
                        .precondition = Precondition::kOpened,
                        .numbers = {{2, IVIFGEN_ATTR_SPARSEMARKER_DESTINATION}},
                        .texts = {{1, instance}, {3, "PFI1"}},
                        .after = [instance = instance](Args& a, const FunctionLine&) {
                            const ViInt32 marked = waveformFromFile(a, 256);
                            const ViInt64 indexes[] = {0, 64};
                            ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureSparseMarker)(a.vi, "held", marked, 2,
                                                                                    indexes, "PFI0"),
                                      VI_SUCCESS);
                            ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(
                                          a.vi, instance, IVIFGEN_ATTR_SPARSEMARKER_WFMHANDLE, marked),
                                      VI_SUCCESS);
                            ViStatus code = 0;
                            ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_Commit)(a.vi), VI_SUCCESS)
                                << qxtest::errorText(a.vi, code);
                            expectRestoredAlike(a);
                        }});
    }
}

}  // namespace

std::vector<ExtraRow> extraRows() {
    std::vector<ExtraRow> rows = {
        {"qxFgenVelmar_ConfigureDigitalLevelScriptTrigger",
         "DigitalLevelNeverTaken",
         Precondition::kFresh,
         {},
         {},
         {"QXFGEN_VAL_DIGITAL_LEVEL"}},
        {"qxFgenVelmar_SetAttributeViInt32",
         "TerminalConfiguration301",
         Precondition::kFuncGenerating,
         {{2, QXFGEN_ATTR_TERMINAL_CONFIGURATION}, {3, 301}},
         {},
         {"QXFGEN_VAL_DIFFERENTIAL", "Terminal Configuration"}},
        {"qxFgenVelmar_SetAttributeViInt32",
         "FuncFrequencyOnTheFly",
         Precondition::kFuncGenerating,
         {},
         {},
         {},
         nullptr},
        {"qxFgenVelmar_SetAttributeViReal64",
         "FuncFrequency2MHz",
         Precondition::kFuncGenerating,
         {{2, QXFGEN_ATTR_FUNC_FREQUENCY}, {3, 2e6}},
         {{1, "0"}},
         {}},
        {"qxFgenVelmar_ConfigureOutputMode",
         "ArbWhileFuncGenerating",
         Precondition::kFuncGenerating,
         {{1, QXFGEN_VAL_OUTPUT_ARB}},
         {},
         {"Output Mode"}},
        // Refused at its frequency, after its waveform and amplitude were applied to the running board.
        {"qxFgenVelmar_ConfigureStandardWaveform",
         "SquareTooFastOnEveryChannel",
         Precondition::kArbGenerating,
         {{2, QXFGEN_VAL_WFM_SQUARE}, {3, 1.0}, {5, 60e6}},
         {{1, ""}},
         {"Invalid Value: 60.0e6"}},
        {"qxFgenVelmar_WriteScript",
         "SecondScriptBad",
         Precondition::kFresh,
         {},
         {{2, "script first generate named end script script second generate nosuchwaveform end script"}},
         {"nosuchwaveform"},
         [](Args& a, const FunctionLine&) { expectScriptNotStored(a, "first"); }},
        {"qxFgenVelmar_ConfigureSparseMarker",
         "SecondOnOneWaveform",
         Precondition::kAfterRefusedCommit,
         {},
         {{1, "mark"}},
         {"Valid Values: edge"}},
        {"qxFgenVelmar_ConfigureChannels", "BeforeTheFirstCommit", Precondition::kOpened, {}, {{1, "0"}}, {}},
        {"qxFgenVelmar_CreateWaveformF64", "Sample1p5", Precondition::kFresh, {{3, 1.5}}, {}, {"1.5"}},
        {.function = "qxFgenVelmar_ConfigureOutputMode",
         .label = "FuncThenLoadImpedance0",
         .precondition = Precondition::kFresh,
         .numbers = {{1, QXFGEN_VAL_OUTPUT_FUNC}},
         .after = expectLoadImpedanceZeroRefused},
        {.function = "qxFgenVelmar_ConfigureOutputMode",
         .label = "FuncThenASoundAmplitudeCheckedBesideOnePastTheLoadsLimit",
         .precondition = Precondition::kFresh,
         .numbers = {{1, QXFGEN_VAL_OUTPUT_FUNC}},
         .after = expectSoundAmplitudeCheckedBesidePendingOnePastItsLimit},
        {.function = "qxFgenVelmar_ConfigureOutputMode",
         .label = "ArbThenAModeThatTestsAValuePendingPastItsLimit",
         .precondition = Precondition::kFresh,
         .numbers = {{1, QXFGEN_VAL_OUTPUT_ARB}},
         .after = expectModeThatTestsAPendingValueCheckedAsItsCommit},
        // A value outside an enumerated attribute's values is refused where it is given, as its Check refuses
        // it, and leaves reads and commits working.
        {"qxFgenVelmar_SetAttributeViInt32",
         "StartTriggerEdge12345",
         Precondition::kFresh,
         {{2, QXFGEN_ATTR_DIGITAL_EDGE_START_TRIGGER_EDGE}, {3, 12345}},
         {{1, ""}},
         {"12345"}},
        {"qxFgenVelmar_SetAttributeViInt32",
         "OutputMode12345",
         Precondition::kFresh,
         {{2, QXFGEN_ATTR_OUTPUT_MODE}, {3, 12345}},
         {{1, "0"}},
         {"12345"}},
        {"qxFgenVelmar_SetAttributeViInt32",
         "ClockMode12345",
         Precondition::kFresh,
         {{2, QXFGEN_ATTR_CLOCK_MODE}, {3, 12345}},
         {{1, "0"}},
         {"12345"}},
        {"qxFgenVelmar_ConfigureOutputMode", "Mode12345", Precondition::kFresh, {{1, 12345}}, {}, {"12345"}},
        {"qxFgenVelmar_ConfigureClockMode", "Mode12345", Precondition::kFresh, {{1, 12345}}, {}, {"12345"}},
        {"qxFgenVelmar_ConfigureDigitalEdgeStartTrigger",
         "Edge12345",
         Precondition::kFresh,
         {{2, 12345}},
         {},
         {"12345"}},
        {"qxFgenVelmar_ConfigureDigitalEdgeScriptTrigger",
         "Edge12345",
         Precondition::kFresh,
         {{3, 12345}},
         {},
         {"12345"}},
        {"qxFgenVelmar_ConfigureReferenceClock",
         "PxiClkMinus5",
         Precondition::kFresh,
         {{2, -5}},
         {{1, "PXI_Clk"}},
         {"Reference Clock Frequency"}},
        {"qxFgenVelmar_ConfigureReferenceClock",
         "PxiClk1e12",
         Precondition::kFresh,
         {{2, 1e12}},
         {{1, "PXI_Clk"}},
         {"Reference Clock Frequency"}},
        // The driver's own script of the waveform played by handle is no second script.
        {.function = "qxFgenVelmar_DeleteScript",
         .label = "ThenTheOnlyUserScriptStarts",
         .precondition = Precondition::kFresh,
         .after = expectTheOnlyUserScriptStarts},
        {.function = "qxFgenVelmar_DisableAllSparseMarkers",
         .label = "ThenClearedWaveformExportImports",
         .precondition = Precondition::kFresh,
         .after = expectOwnExportImports},
        {"qxFgenVelmar_ChangeExtCalPassword",
         "WrongOldPassword",
         Precondition::kFresh,
         {},
         {{1, "wrong-old-password"}, {2, "new"}},
         {"oldPassword", "password"}},
        {"qxVelmarCal_ChangeExternalCalPassword",
         "WrongOldPassword",
         Precondition::kFresh,
         {},
         {{3, "wrong-old-password"}, {2, "new"}},
         {"oldPassword", "password"}},
        {.function = "qxVelmarCal_ChangeExternalCalPassword",
         .label = "ThenTheOldPasswordWritesNoDate",
         .precondition = Precondition::kFresh,
         .texts = {{2, "fresh"}, {3, ""}},
         .after = expectOldPasswordRefused},
        {"qxVelmarCal_GetConfigurationOffsetNullCode",
         "CoarseMinus1",
         Precondition::kFresh,
         {{4, -1}},
         {},
         {"-1", "coarseAtten"}},
        // The calibration API: a date outside the calendar, a length past what a calibration record holds and
        // an offset the board cannot reach are the caller's mistakes, named with their limits.
        {"qxVelmarCal_WriteExternalCalDateTimes",
         "AfterYear9999",
         Precondition::kFresh,
         {{2, 1e12}},
         {},
         {"verificationTime"}},
        {"qxVelmarCal_WriteExternalCalDateTimes",
         "BeforeYear1400",
         Precondition::kFresh,
         {{2, -1e18}},
         {},
         {"verificationTime"}},
        {"qxVelmarCal_WriteExternalCalVerificationTime",
         "AfterYear9999",
         Precondition::kFresh,
         {{2, 1e18}},
         {},
         {"verificationTime"}},
        {"qxVelmarCal_WriteExternalCalDueDate",
         "BeforeYear1400",
         Precondition::kFresh,
         {{2, -1e18}},
         {},
         {"dueDate"}},
        {"qxVelmarCal_WriteCalibratedGainOffset",
         "Offset5V",
         Precondition::kFresh,
         {{8, 5}},
         {},
         {"requestedOffset"}},
        {"qxVelmarCal_WriteCalibratedGainOffset",
         "OffsetLargest",
         Precondition::kFresh,
         {{8, std::numeric_limits<double>::max()}},
         {},
         {"requestedOffset"}},
        {"qxVelmarCal_CalDataSetOffsetData",
         "FineLengthPastTheArray",
         Precondition::kFresh,
         {{5, 4294967295.0}},
         {},
         {"fineLength"}},
        {"qxVelmarCal_CalDataSetFlatnessCorrectionCoefficients",
         "CoefficientsPastTheArray",
         Precondition::kFresh,
         {{4, 4294967295.0}},
         {},
         {"numPolynomialCoefficients"}},
        {"qxVelmarCal_CalDataSetFlatnessCorrectionFactorMeasurements",
         "CountPastTheArray",
         Precondition::kFresh,
         {{5, 4294967295.0}},
         {},
         {"count"}},
        {.function = "qxVelmarCal_ChangeExternalCalPassword",
         .label = "WrongOldPasswordToldAsTheDriverTellsIt",
         .precondition = Precondition::kFresh,
         .texts = {{3, "wrong-old-password"}, {2, "new"}},
         .named = {"oldPassword"},
         .after = expectToldWithoutTheDriversInside},
        {"qxVelmarCal_WriteNcoSineWave",
         "PhaseNaN",
         Precondition::kFresh,
         {{4, std::numeric_limits<double>::quiet_NaN()}},
         {},
         {"nan", "phase"}},
        {"qxVelmarCal_WriteNcoSquareWave",
         "DutyCycleInf",
         Precondition::kFresh,
         {{7, kInf}},
         {},
         {"inf", "dutyCycle"}},
    };
    addAttributeValueRows(rows);
    addRefusedImportRows(rows);
    addValuesNeverUsedRows(rows);
    addHandleInForceWhileGeneratingRows(rows);
    addValuesNoModeTakesRows(rows);
    addMarkerPositionRows(rows);
    addRefusedRoutingRows(rows);
    addSequenceRows(rows);
    addCheckRows(rows);
    addStreamingWaveformRows(rows);
    addErrorInformationRows(rows);
    addNamedAsGivenRows(rows);
    addTextsNamingTheFaultRows(rows);
    addRestoredSessionRows(rows);
    return rows;
}

// Named by the row alone: CTest lists each test with its parameter, which the row's bytes would make
// differ from one run to the next.
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

class ContractTable : public ::testing::TestWithParam<Row> {};

TEST_P(ContractTable, HoldsItsContract) {
    runRow(GetParam());
}

std::vector<Row> allRows() {
    std::vector<Row> rows = rowsOf("6634 (1CH)", false);
    for (Row& row : rowsOf("6634 (2CH)", false))
        rows.push_back(std::move(row));
    for (Row& row : rowsOf("Sim", true))
        rows.push_back(std::move(row));
    return rows;
}

INSTANTIATE_TEST_SUITE_P(EveryFunction, ContractTable, ::testing::ValuesIn(allRows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace contractTable
