// The instrument configuration functions as the IVI engine sees them: each is a fixed sequence of
// attribute writes, one engine call per expanded channel name, in the order of its row.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "api/ConfigurationExportTable.h"
#include "api/include/qxFgenVelmar.h"
#include "platform/ivi/IviTesting.h"
#include "platform/ivi/ivi.h"
#include "tests/api/LoadedPlugin.h"
#include "tests/support/StatusCodes.h"

namespace configurationExportsTest {

// One engine call as the call log shows it, with the value already rendered as text: a string
// keeps its quotes, a boolean reads VI_TRUE or VI_FALSE, and 1e8 reads 100000000. Expected values
// have to be spelled the same way, since they are compared as text.
struct Write {
    std::string function;
    std::string channel;
    ViAttr attribute;
    std::string value;
    // Memberwise equality lets whole vectors of writes be compared in one step, so a wrong order,
    // a missing write and a surplus one all fail.
    bool operator==(const Write&) const = default;
};

// GoogleTest finds this operator through the namespace of Write and uses it when a comparison
// fails; without it the failure would show raw bytes.
std::ostream& operator<<(std::ostream& out, const Write& write) {
    return out << write.function << "(\"" << write.channel << "\", " << write.attribute << ", " << write.value
               << ")";
}

// The writes an export makes of one attribute, one per name in `channels`, in that order.
std::vector<Write> writes(const char* function, std::vector<std::string> channels, ViAttr attribute,
                          const std::string& value) {
    // `channels` is taken by value, so its names can be moved out, while function, attribute and
    // value repeat in each write. For kAllChannels the result is two writes, "0" before "1".
    std::vector<Write> result;
    for (std::string& channel : channels)
        result.push_back({function, std::move(channel), attribute, value});
    return result;
}

// The names an empty channel argument expands to for a per-channel attribute:
// ConfigureOutputEnabled called with "" is expected to write "0" and then "1", not an empty name.
const std::vector<std::string> kAllChannels{"0", "1"};
const std::vector<std::string> kSecondChannel{"1"};
// A session-wide attribute is written once under the empty name, even where the caller names a
// channel: ConfigureTriggerMode is called with "1" and its write is still expected under "".
const std::vector<std::string> kSessionWide{""};
// An empty trigger name expands to these four in ascending order.
// ConfigureDigitalEdgeScriptTrigger writes three attributes this way, so it makes twelve writes,
// with all four names of one attribute before the first name of the next.
const std::vector<std::string> kAllScriptTriggers{"ScriptTrigger0", "ScriptTrigger1", "ScriptTrigger2",
                                                  "ScriptTrigger3"};
const std::vector<std::string> kSecondScriptTrigger{"ScriptTrigger1"};
// A marker event exported with an empty name goes to all four markers, one write per marker.
const std::vector<std::string> kAllMarkers{"Marker0", "Marker1", "Marker2", "Marker3"};

// The typed setters, spelled as the log records them. attributeWrites selects records by the
// prefix these names share, and the comparison then checks the full name, so a value written
// through the wrong type fails.
constexpr char kInt32[] = "Ivi_SetAttributeViInt32";
constexpr char kReal64[] = "Ivi_SetAttributeViReal64";
constexpr char kBoolean[] = "Ivi_SetAttributeViBoolean";
constexpr char kString[] = "Ivi_SetAttributeViString";

// The elements of an initializer_list are const, so the parts are copied rather than moved. Their
// order is the order in which the export must write its attributes.
std::vector<Write> concat(std::initializer_list<std::vector<Write>> parts) {
    std::vector<Write> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The engine's attribute writes that the log holds, in order.
std::vector<Write> attributeWrites(const ivitesting::ScopedCallLog& log) {
    std::vector<Write> result;
    for (const auto& record : log.records()) {
        // A record of another engine function is passed over, so the tests fix the sequence of
        // writes and not what the export does between them.
        if (record.function.starts_with("Ivi_SetAttributeVi"))
            result.push_back({record.function, record.channelName, record.attributeId, record.value});
    }
    return result;
}

struct Case {
    // For an export of the table this has to equal the row's name letter for letter, as the table
    // test looks the case up by it.
    std::string name;
    // The session is an argument, not a capture, because the cases are static and outlive the
    // session of the test that runs them.
    std::function<ViStatus(ViSession)> call;
    std::vector<Write> written;
    ViStatus answer = VI_SUCCESS;  // an export the board never commits is refused before it writes
};

// A call of each export with the writes it makes; an export of the attribute-writing table is named as its
// row, a call of ExportSignal by the signal after the name.
const std::vector<Case>& exportCases() {
// __VA_OPT__ drops the comma for an export that takes nothing but the session:
// QX_CALL(DisableStartTrigger) passes s alone, while QX_CALL(ConfigureSampleRate, 1e8) passes s
// and 1e8.
#define QX_CALL(name, ...) \
    [](ViSession s) { return QX_PLUGIN(qxFgenVelmar_##name)(s __VA_OPT__(, ) __VA_ARGS__); }
    // Built on the first call and kept. The table test relies on getting the same vector back,
    // since it compares an iterator from one call with the end() of another. The first test runs
    // the cases in this order on one session, so a case must still hold after the settings of
    // those before it.
    static const std::vector<Case> cases = {
        {"ConfigureOutputMode", QX_CALL(ConfigureOutputMode, QXFGEN_VAL_OUTPUT_ARB),
         writes(kInt32, kAllChannels, QXFGEN_ATTR_OUTPUT_MODE, "1")},
        {"ConfigureOperationMode", QX_CALL(ConfigureOperationMode, "1", 0),
         writes(kInt32, kSecondChannel, QXFGEN_ATTR_OPERATION_MODE, "0")},
        {"ConfigureReferenceClock", QX_CALL(ConfigureReferenceClock, "OnboardRefClk", 1e8),
         concat({writes(kString, kSessionWide, QXFGEN_ATTR_REFERENCE_CLOCK_SOURCE, "\"OnboardRefClk\""),
                 writes(kReal64, kSessionWide, QXFGEN_ATTR_REF_CLOCK_FREQUENCY, "100000000")})},
        {"ConfigureOutputImpedance", QX_CALL(ConfigureOutputImpedance, "1", 50.0),
         writes(kReal64, kSecondChannel, QXFGEN_ATTR_OUTPUT_IMPEDANCE, "50")},
        {"ConfigureOutputEnabled", QX_CALL(ConfigureOutputEnabled, "", VI_FALSE),
         writes(kBoolean, kAllChannels, QXFGEN_ATTR_OUTPUT_ENABLED, "VI_FALSE")},
        {"ConfigureStandardWaveform",
         QX_CALL(ConfigureStandardWaveform, "1", QXFGEN_VAL_WFM_SQUARE, 0.5, 0.25, 1e6, 90.0),
         concat({writes(kInt32, kSecondChannel, QXFGEN_ATTR_FUNC_WAVEFORM, "2"),
                 writes(kReal64, kSecondChannel, QXFGEN_ATTR_FUNC_AMPLITUDE, "0.5"),
                 writes(kReal64, kSecondChannel, QXFGEN_ATTR_FUNC_DC_OFFSET, "0.25"),
                 writes(kReal64, kSecondChannel, QXFGEN_ATTR_FUNC_FREQUENCY, "1000000"),
                 writes(kReal64, kSecondChannel, QXFGEN_ATTR_FUNC_START_PHASE, "90")})},
        {"ConfigureFrequency", QX_CALL(ConfigureFrequency, "", 2e6),
         writes(kReal64, kAllChannels, QXFGEN_ATTR_FUNC_FREQUENCY, "2000000")},
        {"ConfigureAmplitude", QX_CALL(ConfigureAmplitude, "1", 0.75),
         writes(kReal64, kSecondChannel, QXFGEN_ATTR_FUNC_AMPLITUDE, "0.75")},
        {"ConfigureSampleRate", QX_CALL(ConfigureSampleRate, 1e8),
         writes(kReal64, kAllChannels, QXFGEN_ATTR_ARB_SAMPLE_RATE, "100000000")},
        {"ConfigureClockMode", QX_CALL(ConfigureClockMode, QXFGEN_VAL_HIGH_RESOLUTION),
         writes(kInt32, kAllChannels, QXFGEN_ATTR_CLOCK_MODE, "0")},
        {"ConfigureSampleClockSource", QX_CALL(ConfigureSampleClockSource, "OnboardClock"),
         writes(kString, kAllChannels, QXFGEN_ATTR_SAMPLE_CLOCK_SOURCE, "\"OnboardClock\"")},
        {"EnableDigitalFilter", QX_CALL(EnableDigitalFilter, "1"),
         writes(kBoolean, kSecondChannel, QXFGEN_ATTR_DIGITAL_FILTER_ENABLED, "VI_TRUE")},
        {"DisableDigitalFilter", QX_CALL(DisableDigitalFilter, ""),
         writes(kBoolean, kAllChannels, QXFGEN_ATTR_DIGITAL_FILTER_ENABLED, "VI_FALSE")},
        {"EnableAnalogFilter", QX_CALL(EnableAnalogFilter, "1"),
         writes(kBoolean, kSecondChannel, QXFGEN_ATTR_ANALOG_FILTER_ENABLED, "VI_TRUE")},
        {"DisableAnalogFilter", QX_CALL(DisableAnalogFilter, ""),
         writes(kBoolean, kAllChannels, QXFGEN_ATTR_ANALOG_FILTER_ENABLED, "VI_FALSE")},
        {"ConfigureTriggerMode", QX_CALL(ConfigureTriggerMode, "1", QXFGEN_VAL_CONTINUOUS),
         writes(kInt32, kSessionWide, QXFGEN_ATTR_TRIGGER_MODE, "2")},
        {"ConfigureTriggerSource", QX_CALL(ConfigureTriggerSource, "7", 1),
         writes(kInt32, kSessionWide, QXFGEN_ATTR_TRIGGER_SOURCE, "1")},
        {"ConfigureDigitalEdgeStartTrigger",
         QX_CALL(ConfigureDigitalEdgeStartTrigger, "PFI0", QXFGEN_VAL_RISING_EDGE),
         concat({writes(kInt32, kSessionWide, QXFGEN_ATTR_START_TRIGGER_TYPE, "102"),
                 writes(kString, kSessionWide, QXFGEN_ATTR_DIGITAL_EDGE_START_TRIGGER_SOURCE, "\"PFI0\""),
                 writes(kInt32, kSessionWide, QXFGEN_ATTR_DIGITAL_EDGE_START_TRIGGER_EDGE, "101")})},
        {"ConfigureSoftwareEdgeStartTrigger", QX_CALL(ConfigureSoftwareEdgeStartTrigger),
         writes(kInt32, kSessionWide, QXFGEN_ATTR_START_TRIGGER_TYPE, "104")},
        {"DisableStartTrigger", QX_CALL(DisableStartTrigger),
         writes(kInt32, kSessionWide, QXFGEN_ATTR_START_TRIGGER_TYPE, "101")},
        {"ConfigureDigitalEdgeScriptTrigger",
         QX_CALL(ConfigureDigitalEdgeScriptTrigger, "", "PFI1", QXFGEN_VAL_RISING_EDGE),
         concat(
             {writes(kInt32, kAllScriptTriggers, QXFGEN_ATTR_SCRIPT_TRIGGER_TYPE, "102"),
              writes(kString, kAllScriptTriggers, QXFGEN_ATTR_DIGITAL_EDGE_SCRIPT_TRIGGER_SOURCE, "\"PFI1\""),
              writes(kInt32, kAllScriptTriggers, QXFGEN_ATTR_DIGITAL_EDGE_SCRIPT_TRIGGER_EDGE, "101")})},
        {"ConfigureDigitalLevelScriptTrigger",
         QX_CALL(ConfigureDigitalLevelScriptTrigger, "ScriptTrigger1", "PFI1", 1),
         {},
         qxtest::kIviInvalidValue},
        {"ConfigureSoftwareEdgeScriptTrigger", QX_CALL(ConfigureSoftwareEdgeScriptTrigger, "ScriptTrigger1"),
         writes(kInt32, kSecondScriptTrigger, QXFGEN_ATTR_SCRIPT_TRIGGER_TYPE, "104")},
        {"DisableScriptTrigger", QX_CALL(DisableScriptTrigger, ""),
         writes(kInt32, kAllScriptTriggers, QXFGEN_ATTR_SCRIPT_TRIGGER_TYPE, "101")},
        {"ConfigureRefClockSource", QX_CALL(ConfigureRefClockSource, 0),
         writes(kInt32, kSessionWide, QXFGEN_ATTR_REF_CLOCK_SOURCE, "0")},
        {"ConfigureRefClockFrequency", QX_CALL(ConfigureRefClockFrequency, 1e8),
         writes(kReal64, kSessionWide, QXFGEN_ATTR_REF_CLOCK_FREQUENCY, "100000000")},
        {"ConfigureUpdateClockSource", QX_CALL(ConfigureUpdateClockSource, 0),
         writes(kInt32, kAllChannels, QXFGEN_ATTR_UPDATE_CLOCK_SOURCE, "0")},
        {"ConfigureSampleClockInputSource", QX_CALL(ConfigureSampleClockInputSource, 0),
         writes(kInt32, kAllChannels, IVIFGEN_ATTR_SAMPLE_CLOCK_SOURCE, "0")},
        {"ConfigureSampleClockOutputEnabled", QX_CALL(ConfigureSampleClockOutputEnabled, VI_FALSE),
         writes(kBoolean, kAllChannels, IVIFGEN_ATTR_SAMPLE_CLOCK_OUTPUT_ENABLED, "VI_FALSE")},
        {"ConfigureStartTrigger", QX_CALL(ConfigureStartTrigger, "1", "External", 0),
         concat({writes(kString, kSessionWide, IVIFGEN_ATTR_START_TRIGGER_SOURCE, "\"External\""),
                 writes(kInt32, kSessionWide, IVIFGEN_ATTR_START_TRIGGER_SLOPE, "0")})},
        {"ExportSignal script trigger",
         QX_CALL(ExportSignal, QXFGEN_VAL_SCRIPT_TRIGGER, "ScriptTrigger1", "PFI2"),
         writes(kString, kSecondScriptTrigger, QXFGEN_ATTR_EXPORTED_SCRIPT_TRIGGER_OUTPUT_TERMINAL,
                "\"PFI2\"")},
        {"ExportSignal ready for start",
         QX_CALL(ExportSignal, QXFGEN_VAL_READY_FOR_START_EVENT, "Marker1", "PFI2"),
         writes(kString, kSessionWide, QXFGEN_ATTR_READY_FOR_START_EVENT_OUTPUT_TERMINAL, "\"PFI2\"")},
        {"ExportSignal started", QX_CALL(ExportSignal, QXFGEN_VAL_STARTED_EVENT, "", "PFI2"),
         writes(kString, kSessionWide, QXFGEN_ATTR_STARTED_EVENT_OUTPUT_TERMINAL, "\"PFI2\"")},
        {"ExportSignal done", QX_CALL(ExportSignal, QXFGEN_VAL_DONE_EVENT, "", "PFI2"),
         writes(kString, kSessionWide, QXFGEN_ATTR_DONE_EVENT_OUTPUT_TERMINAL, "\"PFI2\"")},
        {"ExportSignal marker", QX_CALL(ExportSignal, QXFGEN_VAL_MARKER_EVENT, "", "PFI2"),
         writes(kString, kAllMarkers, QXFGEN_ATTR_MARKER_EVENT_OUTPUT_TERMINAL, "\"PFI2\"")},
        {"ExportSignal start trigger", QX_CALL(ExportSignal, QXFGEN_VAL_START_TRIGGER, "", "PFI2"),
         writes(kString, kSessionWide, QXFGEN_ATTR_EXPORTED_START_TRIGGER_OUTPUT_TERMINAL, "\"PFI2\"")},
    };
#undef QX_CALL
    return cases;
}

// The attribute-writing exports as their table gives them: each name with the attributes it writes, in
// order.
struct TableRow {
    // The export's name without its qxFgenVelmar_ prefix.
    std::string name;
    std::vector<ViAttr> attributes;
};

// Expands the export table a second way, as data instead of functions, so the test reads its rows
// from the table itself and needs no copy of them.
const std::vector<TableRow>& tableRows() {
    using namespace qxVelmarQXFgenPlugin;
// A write shrinks to its attribute and a comma; the comma left after the last one is allowed in
// the braces QX_ROW puts around the list. Channels and value are dropped, so those are checked by
// the cases alone.
#define QX_ROW_ATTRIBUTE(channels, attribute, value) attribute,
// A requirement on a parameter writes no attribute, so it expands to nothing.
#define QX_ROW_REQUIRED(parameter, name)
// #name turns the row's name into the text its case is found by. The parameter list is not needed
// here and is dropped.
#define QX_ROW(name, parameters, writes) TableRow{#name, {writes}},
    static const std::vector<TableRow> rows = {
        QX_ATTRIBUTE_EXPORTS(QX_ROW, QX_ROW_ATTRIBUTE, QX_ROW_REQUIRED)};
#undef QX_ROW
#undef QX_ROW_REQUIRED
#undef QX_ROW_ATTRIBUTE
    return rows;
}

// The attributes of a sequence of writes, each once where it is written channel after channel.
std::vector<ViAttr> attributesOnce(const std::vector<Write>& written) {
    std::vector<ViAttr> attributes;
    // Comparing with the last attribute alone folds neighbours and nothing else: writes of A to
    // "0" and "1" and then B to "0" and "1" give {A, B}, while A, B, A stays three entries, so a
    // repeated write out of sequence still shows.
    for (const Write& write : written)
        if (attributes.empty() || attributes.back() != write.attribute)
            attributes.push_back(write.attribute);
    return attributes;
}

using ConfigurationExports = qxtest::PluginSessionTest;

TEST_F(ConfigurationExports, EachWritesItsAttributesChannelsAndValuesInOrder) {
    for (const Case& c : exportCases()) {
        // Made inside the loop, so the log compared below belongs to this case and not to the
        // calls before it.
        ivitesting::ScopedCallLog log;
        EXPECT_EQ(c.call(vi), c.answer) << c.name;
        // Checked even when the status was wrong, and for a refused export it asserts that nothing
        // was written.
        EXPECT_EQ(attributeWrites(log), c.written) << c.name;
    }
}

// Every row of the table has its case above, and the export writes the attributes of its row, in order:
// an export added to the table fails here until its call and writes are written down.
TEST_F(ConfigurationExports, EveryExportOfTheTableWritesTheAttributesOfItsRow) {
    // An empty table would let the loop below pass without checking anything.
    ASSERT_FALSE(tableRows().empty());
    for (const TableRow& row : tableRows()) {
        // The projection compares the row's name with the name of a case, so the ExportSignal
        // cases, whose names carry the signal as well, match no row with a plain export name.
        const auto c = std::ranges::find(exportCases(), row.name, &Case::name);
        if (c == exportCases().end()) {
            // Reports the row and goes on, so one run lists all the rows that lack a case.
            ADD_FAILURE() << "no case for qxFgenVelmar_" << row.name;
            continue;
        }
        ivitesting::ScopedCallLog log;
        EXPECT_EQ(c->call(vi), c->answer) << row.name;
        // The row gives attributes without channels, so the logged writes are folded before the
        // comparison. An export whose case expects a refusal must have written none of its row's
        // attributes.
        EXPECT_EQ(attributesOnce(attributeWrites(log)),
                  c->answer == VI_SUCCESS ? row.attributes : std::vector<ViAttr>{})
            << row.name;
    }
}

}  // namespace configurationExportsTest
