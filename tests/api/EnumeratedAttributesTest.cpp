// Every enumerated attribute as an application meets it through the public headers: a value outside the
// attribute's values is refused by the write, as a check refuses it, and the refusal lists among the
// attribute's values those the board takes by the names the headers define, on a board of one channel and of
// two.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "api/include/qxFgenVelmar.h"
#include "foundation/constants/AttributeEnumerations.h"
#include "tests/api/LoadedPlugin.h"
#include "tests/support/StatusCodes.h"

namespace {

using qxtest::kIviInvalidValue;

// One enumeration value in both of its forms: the tests write the number through the driver, and
// look for the name in the text of a refusal.
struct NamedValue {
    const char* name;
    ViInt32 value;
};
// A value by its public name: the test compiles only while the header defines the name.
#define QX_VALUE(name) \
    NamedValue {       \
#name, name    \
    }

// Which instance names an attribute is tried on. instancesOf turns each kind into the strings the
// driver calls take, with the channels depending on the model.
enum class Instances { kSession, kChannels, kMarkers, kScriptTriggers };

// One row of the table below. The id goes to the driver calls and the name only into the failure
// traces; the instances choose where the attribute is written.
struct EnumeratedAttribute {
    ViAttr id;
    const char* name;
    Instances instances;
    // What the refusal lists: the values the board takes, in the refusal's order.
    std::vector<NamedValue> valid;
};

// Fills the first two fields of an EnumeratedAttribute, so id and name must stay first and in that
// order. QX_ATTRIBUTE(QXFGEN_ATTR_OUTPUT_MODE) becomes the id, then the text
// "QXFGEN_ATTR_OUTPUT_MODE"; the # operator takes the argument as written, even where the header
// defines the name as a macro.
#define QX_ATTRIBUTE(id) id, #id
using enum Instances;

// The values that several single-value rows share. They have to stand above the table, which
// copies them.
const NamedValue kActiveHigh = QX_VALUE(QXFGEN_VAL_ACTIVE_HIGH);
const NamedValue kPulse = QX_VALUE(QXFGEN_VAL_PULSE);
const NamedValue kSeconds = QX_VALUE(QXFGEN_VAL_SECONDS);

// The length of a row's list matters: a row with exactly one value is also taken by the test of
// attributes bound to their default, which tries every other value of the enumeration and expects
// a refusal. Adding a second value takes the row out of that test. Being listed does not promise
// that a commit takes the value on its own, since a limit tying it to another attribute may still
// refuse it.
const std::vector<EnumeratedAttribute> kEnumeratedAttributes = {
    {QX_ATTRIBUTE(QXFGEN_ATTR_OUTPUT_MODE),
     kChannels,
     {QX_VALUE(QXFGEN_VAL_OUTPUT_FUNC), QX_VALUE(QXFGEN_VAL_OUTPUT_ARB), QX_VALUE(QXFGEN_VAL_OUTPUT_SEQ),
      QX_VALUE(QXFGEN_VAL_OUTPUT_FREQ_LIST), QX_VALUE(QXFGEN_VAL_OUTPUT_SCRIPT)}},
    {QX_ATTRIBUTE(QXFGEN_ATTR_ANALOG_PATH),
     kChannels,
     {QX_VALUE(QXFGEN_VAL_MAIN_ANALOG_PATH), QX_VALUE(QXFGEN_VAL_FIXED_LOW_GAIN_ANALOG_PATH),
      QX_VALUE(QXFGEN_VAL_FIXED_HIGH_GAIN_ANALOG_PATH)}},
    {QX_ATTRIBUTE(QXFGEN_ATTR_TERMINAL_CONFIGURATION),
     kChannels,
     {QX_VALUE(QXFGEN_VAL_SINGLE_ENDED), QX_VALUE(QXFGEN_VAL_DIFFERENTIAL)}},
    {QX_ATTRIBUTE(IVIFGEN_ATTR_TERMINAL_CONFIGURATION),
     kChannels,
     {QX_VALUE(QXFGEN_VAL_TERMINAL_SINGLE_ENDED), QX_VALUE(QXFGEN_VAL_TERMINAL_DIFFERENTIAL)}},
    {QX_ATTRIBUTE(QXFGEN_ATTR_IDLE_BEHAVIOR),
     kChannels,
     {QX_VALUE(QXFGEN_VAL_HOLD_LAST_VALUE), QX_VALUE(QXFGEN_VAL_JUMP_TO_VALUE)}},
    {QX_ATTRIBUTE(QXFGEN_ATTR_WAIT_BEHAVIOR),
     kChannels,
     {QX_VALUE(QXFGEN_VAL_HOLD_LAST_VALUE), QX_VALUE(QXFGEN_VAL_JUMP_TO_VALUE)}},
    {QX_ATTRIBUTE(QXFGEN_ATTR_FUNC_WAVEFORM),
     kChannels,
     {QX_VALUE(QXFGEN_VAL_WFM_SINE), QX_VALUE(QXFGEN_VAL_WFM_SQUARE), QX_VALUE(QXFGEN_VAL_WFM_TRIANGLE),
      QX_VALUE(QXFGEN_VAL_WFM_RAMP_UP), QX_VALUE(QXFGEN_VAL_WFM_RAMP_DOWN), QX_VALUE(QXFGEN_VAL_WFM_NOISE),
      QX_VALUE(QXFGEN_VAL_WFM_USER), QX_VALUE(QXFGEN_VAL_WFM_DC)}},
    {QX_ATTRIBUTE(QXFGEN_ATTR_CLOCK_MODE),
     kChannels,
     {QX_VALUE(QXFGEN_VAL_HIGH_RESOLUTION), QX_VALUE(QXFGEN_VAL_AUTOMATIC)}},
    {QX_ATTRIBUTE(QXFGEN_ATTR_OPERATION_MODE), kChannels, {QX_VALUE(QXFGEN_VAL_OPERATE_CONTINUOUS)}},
    {QX_ATTRIBUTE(IVIFGEN_ATTR_SAMPLE_CLOCK_SOURCE),
     kChannels,
     {QX_VALUE(QXFGEN_VAL_SAMPLE_CLOCK_SOURCE_INTERNAL)}},
    {QX_ATTRIBUTE(QXFGEN_ATTR_UPDATE_CLOCK_SOURCE),
     kChannels,
     {QX_VALUE(QXFGEN_VAL_INTERNAL), QX_VALUE(QXFGEN_VAL_EXTERNAL), QX_VALUE(QXFGEN_VAL_PXI_STAR),
      QX_VALUE(QXFGEN_VAL_SYNB_0), QX_VALUE(QXFGEN_VAL_SYNB_1), QX_VALUE(QXFGEN_VAL_SYNB_2),
      QX_VALUE(QXFGEN_VAL_SYNB_3), QX_VALUE(QXFGEN_VAL_SYNB_4), QX_VALUE(QXFGEN_VAL_SYNB_5),
      QX_VALUE(QXFGEN_VAL_SYNB_6), QX_VALUE(QXFGEN_VAL_SYNB_7), QX_VALUE(QXFGEN_VAL_OTHER_TERMINAL),
      QX_VALUE(QXFGEN_VAL_CLK_IN), QX_VALUE(QXFGEN_VAL_DDC_CLK_IN)}},
    {QX_ATTRIBUTE(QXFGEN_ATTR_REF_CLOCK_SOURCE),
     kSession,
     {QX_VALUE(QXFGEN_VAL_REF_CLOCK_INTERNAL), QX_VALUE(QXFGEN_VAL_EXTERNAL),
      QX_VALUE(QXFGEN_VAL_REF_CLOCK_RTSI_CLOCK), QX_VALUE(QXFGEN_VAL_TTL7), QX_VALUE(QXFGEN_VAL_SYNB_0),
      QX_VALUE(QXFGEN_VAL_SYNB_1), QX_VALUE(QXFGEN_VAL_SYNB_2), QX_VALUE(QXFGEN_VAL_SYNB_3),
      QX_VALUE(QXFGEN_VAL_SYNB_4), QX_VALUE(QXFGEN_VAL_SYNB_5), QX_VALUE(QXFGEN_VAL_SYNB_6),
      QX_VALUE(QXFGEN_VAL_SYNB_7), QX_VALUE(QXFGEN_VAL_ONBOARD_REF_CLOCK), QX_VALUE(QXFGEN_VAL_REF_IN),
      QX_VALUE(QXFGEN_VAL_PXI_CLOCK), QX_VALUE(QXFGEN_VAL_CLK_IN), QX_VALUE(QXFGEN_VAL_DDC_CLK_IN)}},
    {QX_ATTRIBUTE(QXFGEN_ATTR_TRIGGER_MODE),
     kSession,
     {QX_VALUE(QXFGEN_VAL_BURST), QX_VALUE(QXFGEN_VAL_CONTINUOUS), QX_VALUE(QXFGEN_VAL_SINGLE),
      QX_VALUE(QXFGEN_VAL_STEPPED)}},
    {QX_ATTRIBUTE(QXFGEN_ATTR_START_TRIGGER_TYPE),
     kSession,
     {QX_VALUE(QXFGEN_VAL_TRIGGER_NONE), QX_VALUE(QXFGEN_VAL_DIGITAL_EDGE),
      QX_VALUE(QXFGEN_VAL_SOFTWARE_EDGE), QX_VALUE(QXFGEN_VAL_P2P_ENDPOINT_FULLNESS)}},
    {QX_ATTRIBUTE(QXFGEN_ATTR_DIGITAL_EDGE_START_TRIGGER_EDGE), kSession, {QX_VALUE(QXFGEN_VAL_RISING_EDGE)}},
    {QX_ATTRIBUTE(IVIFGEN_ATTR_START_TRIGGER_SLOPE), kSession, {QX_VALUE(QXFGEN_VAL_TRIGGER_POSITIVE)}},
    {QX_ATTRIBUTE(QXFGEN_ATTR_TRIGGER_SOURCE),
     kSession,
     {QX_VALUE(QXFGEN_VAL_IMMEDIATE), QX_VALUE(QXFGEN_VAL_EXTERNAL),      QX_VALUE(QXFGEN_VAL_SOFTWARE_TRIG),
      QX_VALUE(QXFGEN_VAL_TTL0),      QX_VALUE(QXFGEN_VAL_TTL1),          QX_VALUE(QXFGEN_VAL_TTL2),
      QX_VALUE(QXFGEN_VAL_TTL3),      QX_VALUE(QXFGEN_VAL_TTL4),          QX_VALUE(QXFGEN_VAL_TTL5),
      QX_VALUE(QXFGEN_VAL_TTL6),      QX_VALUE(QXFGEN_VAL_PXI_STAR),      QX_VALUE(QXFGEN_VAL_SYNB_0),
      QX_VALUE(QXFGEN_VAL_SYNB_1),    QX_VALUE(QXFGEN_VAL_SYNB_2),        QX_VALUE(QXFGEN_VAL_SYNB_3),
      QX_VALUE(QXFGEN_VAL_SYNB_4),    QX_VALUE(QXFGEN_VAL_SYNB_5),        QX_VALUE(QXFGEN_VAL_SYNB_6),
      QX_VALUE(QXFGEN_VAL_SYNB_7),    QX_VALUE(QXFGEN_VAL_PFI_0),         QX_VALUE(QXFGEN_VAL_PFI_1),
      QX_VALUE(QXFGEN_VAL_PFI_2),     QX_VALUE(QXFGEN_VAL_PFI_3),         QX_VALUE(QXFGEN_VAL_PFI_4),
      QX_VALUE(QXFGEN_VAL_PFI_5),     QX_VALUE(QXFGEN_VAL_OTHER_TERMINAL)}},
    {QX_ATTRIBUTE(QXFGEN_ATTR_SCRIPT_TRIGGER_TYPE),
     kScriptTriggers,
     {QX_VALUE(QXFGEN_VAL_TRIGGER_NONE), QX_VALUE(QXFGEN_VAL_DIGITAL_EDGE),
      QX_VALUE(QXFGEN_VAL_DIGITAL_LEVEL), QX_VALUE(QXFGEN_VAL_SOFTWARE_EDGE)}},
    {QX_ATTRIBUTE(QXFGEN_ATTR_DIGITAL_EDGE_SCRIPT_TRIGGER_EDGE),
     kScriptTriggers,
     {QX_VALUE(QXFGEN_VAL_RISING_EDGE)}},
    {QX_ATTRIBUTE(QXFGEN_ATTR_DIGITAL_LEVEL_SCRIPT_TRIGGER_ACTIVE_LEVEL),
     kScriptTriggers,
     {QX_VALUE(QXFGEN_VAL_HIGH_LEVEL)}},
    {QX_ATTRIBUTE(QXFGEN_ATTR_MARKER_EVENT_OUTPUT_BEHAVIOR), kMarkers, {kPulse}},
    {QX_ATTRIBUTE(QXFGEN_ATTR_MARKER_EVENT_PULSE_POLARITY), kMarkers, {kActiveHigh}},
    {QX_ATTRIBUTE(QXFGEN_ATTR_MARKER_EVENT_PULSE_WIDTH_UNITS), kMarkers, {kSeconds}},
    {QX_ATTRIBUTE(QXFGEN_ATTR_MARKER_EVENT_DELAY_UNITS), kMarkers, {kSeconds}},
    {QX_ATTRIBUTE(IVIFGEN_ATTR_SPARSEMARKER_POLARITY),
     kMarkers,
     {QX_VALUE(QXFGEN_VAL_MARKER_POLARITY_ACTIVE_HIGH)}},
    {QX_ATTRIBUTE(QXFGEN_ATTR_DATA_MARKER_EVENT_LEVEL_POLARITY), kSession, {kActiveHigh}},
    {QX_ATTRIBUTE(QXFGEN_ATTR_READY_FOR_START_EVENT_LEVEL_ACTIVE_LEVEL), kSession, {kActiveHigh}},
    {QX_ATTRIBUTE(QXFGEN_ATTR_STARTED_EVENT_OUTPUT_BEHAVIOR), kSession, {kPulse}},
    {QX_ATTRIBUTE(QXFGEN_ATTR_STARTED_EVENT_PULSE_POLARITY), kSession, {kActiveHigh}},
    {QX_ATTRIBUTE(QXFGEN_ATTR_STARTED_EVENT_PULSE_WIDTH_UNITS), kSession, {kSeconds}},
    {QX_ATTRIBUTE(QXFGEN_ATTR_STARTED_EVENT_DELAY_UNITS), kSession, {kSeconds}},
    {QX_ATTRIBUTE(QXFGEN_ATTR_DONE_EVENT_OUTPUT_BEHAVIOR), kSession, {kPulse}},
    {QX_ATTRIBUTE(QXFGEN_ATTR_DONE_EVENT_PULSE_POLARITY), kSession, {kActiveHigh}},
    {QX_ATTRIBUTE(QXFGEN_ATTR_DONE_EVENT_PULSE_WIDTH_UNITS), kSession, {kSeconds}},
    {QX_ATTRIBUTE(QXFGEN_ATTR_DONE_EVENT_DELAY_UNITS), kSession, {kSeconds}},
    {QX_ATTRIBUTE(QXFGEN_ATTR_OSP_DATA_PROCESSING_MODE),
     kSession,
     {QX_VALUE(QXFGEN_VAL_OSP_REAL), QX_VALUE(QXFGEN_VAL_OSP_COMPLEX)}},
    {QX_ATTRIBUTE(QXFGEN_ATTR_OSP_MODE),
     kSession,
     {QX_VALUE(QXFGEN_VAL_OSP_MODE_IF), QX_VALUE(QXFGEN_VAL_OSP_MODE_BASEBAND)}},
    {QX_ATTRIBUTE(QXFGEN_ATTR_OSP_FIR_FILTER_TYPE),
     kSession,
     {QX_VALUE(QXFGEN_VAL_OSP_FLAT), QX_VALUE(QXFGEN_VAL_OSP_RAISED_COSINE),
      QX_VALUE(QXFGEN_VAL_OSP_ROOT_RAISED_COSINE), QX_VALUE(QXFGEN_VAL_OSP_GAUSSIAN),
      QX_VALUE(QXFGEN_VAL_OSP_CUSTOM)}},
    {QX_ATTRIBUTE(QXFGEN_ATTR_OSP_OVERFLOW_ERROR_REPORTING),
     kSession,
     {QX_VALUE(QXFGEN_VAL_ERROR_REPORTING_ERROR), QX_VALUE(QXFGEN_VAL_ERROR_REPORTING_DISABLED)}},
};

// The enumerated attributes no application writes: read-only, or refused whatever the value.
const std::set<ViAttr> kNotWritten = {
    QXFGEN_ATTR_BUS_TYPE,
    QXFGEN_ATTR_CAL_ADC_INPUT,
    QXFGEN_ATTR_SYNCHRONIZATION,
    QXFGEN_ATTR_VIDEO_WAVEFORM_TYPE,
    QXFGEN_ATTR_MARKER_EVENT_TOGGLE_INITIAL_STATE,
    QXFGEN_ATTR_STARTED_EVENT_LEVEL_ACTIVE_LEVEL,
    QXFGEN_ATTR_DONE_EVENT_LEVEL_ACTIVE_LEVEL,
    QXFGEN_ATTR_P2P_DATA_TRANSFER_PERMISSION_ADDRESS_TYPE,
    QXFGEN_ATTR_P2P_ENDPOINT_WINDOW_ADDRESS_TYPE,
    QXFGEN_ATTR_P2P_DONE_NOTIFICATION_ADDRESS_TYPE,
};

// The refusal test needs this to be no value of an attribute in the table. If an enumeration ever
// gained it, the expected kIviInvalidValue would no longer follow.
constexpr ViInt32 kNoBoardsValue = 7777;

// The options string opens the simulated board, and the channels are the instance names tried for
// a kChannels attribute, so the two must describe the same number of channels.
struct Model {
    const char* options;
    std::vector<std::string> channels;
};
// The order counts: the script trigger test at the end picks the two-channel board as kModels[1].
const Model kModels[] = {
    {"Simulate=1,DriverSetup=Model:6634 (1CH)", {"0"}},
    {"Simulate=1,DriverSetup=Model:6634 (2CH)", {"0", "1"}},
};

// A session-wide attribute is addressed by the empty instance name. For script triggers only
// ScriptTrigger0 and ScriptTrigger3 are tried. Each list must hold at least one name, because one
// test takes the front of it without asking whether it is empty.
std::vector<std::string> instancesOf(Instances instances, const Model& model) {
    switch (instances) {
        case kSession:
            return {""};
        case kChannels:
            return model.channels;
        case kMarkers:
            return {"Marker0", "Marker1", "Marker2", "Marker3"};
        case kScriptTriggers:
            return {"ScriptTrigger0", "ScriptTrigger3"};
    }
    // Reached only by a value that is none of the enumerators; each enumerator returns from the
    // switch.
    return {};
}

// The names after "Valid Values: " in an error text.
std::vector<std::string> validValuesIn(const std::string& text) {
    static const std::string kKey = "Valid Values: ";
    const std::size_t start = text.find(kKey);
    // A text without the list gives no names, so a caller that expects a name fails its comparison
    // and prints the text.
    if (start == std::string::npos)
        return {};
    // When the list is on the last line, find returns npos. The length computed from it is then
    // far larger than what is left of the text, and substr cuts it to the end of the string.
    const std::size_t end = text.find('\n', start);
    const std::string list = text.substr(start + kKey.size(), end - start - kKey.size());
    std::vector<std::string> names;
    // Splits at ", ", with the end of the list standing in for the last separator. For "A, B", of
    // size 4, the first comma is at 1, which gives "A" and moves on to 3; no further comma is
    // found, so min gives 4, which yields "B" and moves to 6, past the end. An empty list yields
    // one empty name, not none.
    for (std::size_t at = 0; at <= list.size();) {
        const std::size_t comma = std::min(list.find(", ", at), list.size());
        names.push_back(list.substr(at, comma - at));
        at = comma + 2;
    }
    return names;
}

// Opens a simulated session of its own for each object, so that what one case writes does not
// carry over into the next. Objects may overlap: the refusal test keeps one open while it makes
// and destroys others, so the reset in the constructor and destructor also runs while another
// session is open, and that session must still answer.
class OneSession {
public:
    // Uses EXPECT because a fatal gtest assertion returns from its function and cannot be used in
    // a constructor. After a failed open the test goes on, and its later calls fail as well.
    explicit OneSession(const Model& model) {
        qxsysapi::testing::reset();
        EXPECT_EQ(qxtest::PluginExports::open(qxtest::kSimulatedResourceName, model.options, &vi_),
                  VI_SUCCESS);
    }
    // Runs too when an ASSERT leaves a test early, so the session is closed whatever the result.
    ~OneSession() {
        qxtest::PluginExports::close(vi_);
        qxsysapi::testing::reset();
    }
    // A copy would hold the same handle, and the session would be closed twice.
    OneSession(const OneSession&) = delete;
    OneSession& operator=(const OneSession&) = delete;

    // The status of a write of `value` to `attribute` of `instance`, and, once the write was taken, of
    // the commit after it; with the refusal's text.
    struct Outcome {
        ViStatus write = VI_SUCCESS;
        // Stays VI_SUCCESS when the commit was not tried. The tests rely on this: they take the
        // write's status if it is an error and the commit's otherwise, which gives the first
        // refusal of the two.
        ViStatus commit = VI_SUCCESS;
        std::string text;
    };
    Outcome writeAndCommit(const std::string& instance, ViAttr attribute, ViInt32 value) const {
        Outcome outcome;
        outcome.write = QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(vi_, instance.c_str(), attribute, value);
        // Only a write that returns exactly VI_SUCCESS is committed, so after a refused write the
        // text read below is about the write.
        if (outcome.write == VI_SUCCESS)
            outcome.commit = QX_PLUGIN(qxFgenVelmar_Commit)(vi_);
        // Read after both calls, so one text serves whichever of them refused. The code is there
        // for the call and is not kept, as the statuses are already in the outcome.
        ViStatus code = VI_SUCCESS;
        outcome.text = qxtest::errorText(vi_, code);
        return outcome;
    }
    ViStatus check(const std::string& instance, ViAttr attribute, ViInt32 value) const {
        // Kept before the error text is fetched, since the check's own status is what the callers
        // compare.
        const ViStatus status =
            QX_PLUGIN(qxFgenVelmar_CheckAttributeViInt32)(vi_, instance.c_str(), attribute, value);
        ViStatus code = VI_SUCCESS;
        qxtest::errorText(vi_, code);
        return status;
    }
    ViSession vi() const { return vi_; }

private:
    ViSession vi_ = VI_NULL;
};

// Keeps the order of the table, which matters where a test compares the whole list with the
// refusal's.
std::vector<std::string> namesOf(const std::vector<NamedValue>& values) {
    std::vector<std::string> names;
    for (const NamedValue& value : values)
        names.push_back(value.name);
    return names;
}

// Goes one way only: each enumeration of the plugin's own table has to be in the table above or in
// kNotWritten. An enumeration added to the plugin fails here until its id is put in one of them,
// and the failure prints that id.
TEST(EnumeratedAttributes, TheTableHoldsEveryEnumeratedAttribute) {
    std::set<ViAttr> listed = kNotWritten;
    for (const EnumeratedAttribute& attribute : kEnumeratedAttributes)
        listed.insert(attribute.id);
    for (const auto& enumeration : qxVelmarQXFgenPlugin::attributeEnumerations::kEnumerations)
        EXPECT_TRUE(listed.count(enumeration.id)) << enumeration.id;
}

TEST(EnumeratedAttributes, AValueNoBoardDoesIsRefusedByItsKindAndByACheckNamingTheValidValues) {
    for (const Model& model : kModels) {
        for (const EnumeratedAttribute& attribute : kEnumeratedAttributes) {
            for (const std::string& instance : instancesOf(attribute.instances, model)) {
                SCOPED_TRACE(std::string(model.options) + " " + attribute.name + " on \"" + instance + "\"");
                // This session takes no write: the one value written to it is expected to be
                // refused. The checks further down therefore answer for a newly opened board, the
                // same state each written session starts from.
                const OneSession session(model);
                EXPECT_EQ(session.check(instance, attribute.id, kNoBoardsValue), kIviInvalidValue);
                const OneSession::Outcome outcome =
                    session.writeAndCommit(instance, attribute.id, kNoBoardsValue);
                EXPECT_EQ(outcome.write, kIviInvalidValue);
                const std::vector<std::string> listed = validValuesIn(outcome.text);
                // Each expected name must be listed exactly once, so a missing name and a repeated
                // one both fail. The position in the list is not compared here.
                for (const std::string& valid : namesOf(attribute.valid))
                    EXPECT_EQ(std::count(listed.begin(), listed.end(), valid), 1)
                        << valid << ": " << outcome.text;
                // A valid value passes a check as it passes the Set and the commit after it: those with no
                // terminal the Set can convert them to, that the board never takes, or that a limit tying
                // them to another attribute refuses, are refused by both.
                for (const NamedValue& valid : attribute.valid) {
                    // A new session for each value, because a value committed earlier could change
                    // what a limit tying two attributes makes of the next.
                    const OneSession written(model);
                    const OneSession::Outcome taken =
                        written.writeAndCommit(instance, attribute.id, valid.value);
                    // The first refusal of the two steps, or the commit's status when neither
                    // refused. A value that passes the write but fails at the commit must thus be
                    // refused by the check with the commit's status.
                    const ViStatus refusal = taken.write < VI_SUCCESS ? taken.write : taken.commit;
                    EXPECT_EQ(session.check(instance, attribute.id, valid.value), refusal) << valid.name;
                }
            }
        }
    }
}

// All values the plugin's table holds for the attribute, including those the board refuses; the
// rows above list only those it takes. An id without an enumeration gives an empty span, and the
// caller's loop then does nothing.
std::span<const std::int32_t> enumerationOf(ViAttr id) {
    for (const auto& enumeration : qxVelmarQXFgenPlugin::attributeEnumerations::kEnumerations) {
        if (enumeration.id == id)
            return enumeration.values;
    }
    return {};
}

// An attribute bound to its default takes no other value of its enumeration: the check refuses it as the
// commit does, naming the default.
TEST(EnumeratedAttributes, ACheckRefusesAnotherValueOfAnAttributeBoundToItsDefaultAsTheCommitDoes) {
    // Counts the refused values so that the test cannot pass by finding nothing to try, as it
    // would if no row had a single value or no enumeration were found.
    std::size_t refused = 0;
    for (const Model& model : kModels) {
        for (const EnumeratedAttribute& attribute : kEnumeratedAttributes) {
            // A single valid value marks an attribute bound to its default.
            if (attribute.valid.size() != 1)
                continue;
            const std::vector<std::string> valid = namesOf(attribute.valid);
            for (const ViInt32 value : enumerationOf(attribute.id)) {
                // Leaves out the default itself, found by number, as the plugin's table is
                // searched here by value and not by name.
                if (std::any_of(attribute.valid.begin(), attribute.valid.end(),
                                [&](const NamedValue& named) { return named.value == value; }))
                    continue;
                // One instance is enough here; the refusal test goes through all those instancesOf
                // gives.
                const std::string instance = instancesOf(attribute.instances, model).front();
                SCOPED_TRACE(std::string(model.options) + " " + attribute.name + " = " +
                             std::to_string(value));
                const OneSession session(model);
                EXPECT_EQ(session.check(instance, attribute.id, value), kIviInvalidValue);
                const OneSession::Outcome outcome = session.writeAndCommit(instance, attribute.id, value);
                // The refusal may come at the write or at the commit, but has to be
                // kIviInvalidValue either way.
                EXPECT_EQ(outcome.write < VI_SUCCESS ? outcome.write : outcome.commit, kIviInvalidValue);
                // Compares the whole list, not just the presence of a name. For
                // QXFGEN_ATTR_OPERATION_MODE the refusal must list QXFGEN_VAL_OPERATE_CONTINUOUS
                // and nothing else.
                EXPECT_EQ(validValuesIn(outcome.text), valid) << outcome.text;
                ++refused;
            }
        }
    }
    EXPECT_GT(refused, 0u);
}

TEST(EnumeratedAttributes, TheEdgeOfADigitalEdgeScriptTriggerInUseKeepsItsDefault) {
    const OneSession session(kModels[1]);
    // The type is set and committed first, so that the edge belongs to a trigger in use when it is
    // written. The table's tests write the edge on a new session, where the type has not been set.
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(
                  session.vi(), "ScriptTrigger0", QXFGEN_ATTR_SCRIPT_TRIGGER_TYPE, QXFGEN_VAL_DIGITAL_EDGE),
              VI_SUCCESS);
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_Commit)(session.vi()), VI_SUCCESS);
    const OneSession::Outcome outcome = session.writeAndCommit(
        "ScriptTrigger0", QXFGEN_ATTR_DIGITAL_EDGE_SCRIPT_TRIGGER_EDGE, QXFGEN_VAL_FALLING_EDGE);
    // The write itself must refuse the falling edge; a refusal left to the commit would fail here.
    EXPECT_EQ(outcome.write, kIviInvalidValue);
    EXPECT_EQ(validValuesIn(outcome.text), std::vector<std::string>{"QXFGEN_VAL_RISING_EDGE"})
        << outcome.text;
    // The default is still taken after the refusal, and the commit succeeds, so the refused edge
    // must have left nothing behind that a commit would meet.
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(session.vi(), "ScriptTrigger0",
                                                          QXFGEN_ATTR_DIGITAL_EDGE_SCRIPT_TRIGGER_EDGE,
                                                          QXFGEN_VAL_RISING_EDGE),
              VI_SUCCESS);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_Commit)(session.vi()), VI_SUCCESS);
}

}  // namespace
