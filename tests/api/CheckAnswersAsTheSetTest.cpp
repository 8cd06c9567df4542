// Over every writable attribute of the public attribute table, on a board of one channel and one of two of
// each family: for each channel string (each channel, blank, an instance of another repeated capability, an
// unknown name) and each class of value (each enumeration member, one outside the enumeration, numbers at
// and past the usual limits, terminal names the attribute takes and one it does not, waveform handles live,
// deleted and never made, non-finite numbers, text that is not UTF-8), the Check answers what the Set and
// the commit after it answer, code and text; a refused Set changes nothing; and no value meets the codes of
// the board's own faults.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "attributes/table/TerminalNameCheck.h"
#include "foundation/constants/PublicTerminalNames.h"
#include "tests/api/AttributeValues.h"
#include "tests/api/ContractTable.h"
#include "tests/api/HeaderAttributes.h"
#include "tests/api/ModelSession.h"
#include "tests/support/StatusCodes.h"

namespace qxtest {
namespace {
namespace checkAnswersAsTheSet {

// The codes of faults of the board or of the driver itself, which no value a user gives may meet.
constexpr ViStatus kFaultsOfTheDriver[] = {
    static_cast<ViStatus>(0xBFFA0000), static_cast<ViStatus>(0xBFFA0001), static_cast<ViStatus>(0xBFFA9178)};

// Ties the Check does not yet answer as the commit does: an output mode that leaves the two channels in
// different modes, or selects the frequency-list mode with no list chosen. Each is a fault still open; a
// line leaves this list with its mend.
const std::set<std::string> kKnownMismatches = {
    "QXFGEN_ATTR_OUTPUT_MODE member 0",   "QXFGEN_ATTR_OUTPUT_MODE member 2",
    "QXFGEN_ATTR_OUTPUT_MODE member 101", "QXFGEN_ATTR_OUTPUT_MODE member 102",
    "QXFGEN_ATTR_OUTPUT_MODE on \"1\"",
};

constexpr const char* kFamilyModels[] = {"6614 (1CH)", "6614 (2CH)", "6624 (1CH)",
                                         "6624 (2CH)", "6634 (1CH)", "6634 (2CH)"};

using Value = std::variant<ViInt32, ViReal64, ViBoolean, std::string>;

struct Case {
    std::string label;
    std::string channel;
    Value value;
};

// What a call answered: its code and, for a refusal, its text.
struct Answer {
    ViStatus code = VI_SUCCESS;
    std::string text;
    bool operator==(const Answer&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Answer& answer) {
    return out << answer.code << " \"" << answer.text << "\"";
}

Answer answerOf(ViSession vi, ViStatus code) {
    Answer answer{code, ""};
    if (code < VI_SUCCESS) {
        ViStatus stored = VI_SUCCESS;
        answer.text = errorText(vi, stored);
    }
    QX_PLUGIN(qxFgenVelmar_ClearError)(vi);
    return answer;
}

ViStatus checkOf(ViSession vi, const char* channel, ViAttr id, const Value& value) {
    return std::visit(
        [&](const auto& given) -> ViStatus {
            using Given = std::decay_t<decltype(given)>;
            if constexpr (std::is_same_v<Given, ViInt32>)
                return QX_PLUGIN(qxFgenVelmar_CheckAttributeViInt32)(vi, channel, id, given);
            else if constexpr (std::is_same_v<Given, ViReal64>)
                return QX_PLUGIN(qxFgenVelmar_CheckAttributeViReal64)(vi, channel, id, given);
            else if constexpr (std::is_same_v<Given, ViBoolean>)
                return QX_PLUGIN(qxFgenVelmar_CheckAttributeViBoolean)(vi, channel, id, given);
            else
                return QX_PLUGIN(qxFgenVelmar_CheckAttributeViString)(vi, channel, id, given.c_str());
        },
        value);
}

ViStatus setOf(ViSession vi, const char* channel, ViAttr id, const Value& value) {
    return std::visit(
        [&](const auto& given) -> ViStatus {
            using Given = std::decay_t<decltype(given)>;
            if constexpr (std::is_same_v<Given, ViInt32>)
                return QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(vi, channel, id, given);
            else if constexpr (std::is_same_v<Given, ViReal64>)
                return QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(vi, channel, id, given);
            else if constexpr (std::is_same_v<Given, ViBoolean>)
                return QX_PLUGIN(qxFgenVelmar_SetAttributeViBoolean)(vi, channel, id, given);
            else
                return QX_PLUGIN(qxFgenVelmar_SetAttributeViString)(vi, channel, id, given.c_str());
        },
        value);
}

// A session of the model with a waveform to name and the handle of one deleted.
struct TableSession {
    explicit TableSession(const char* model) : session(model) {
        live = session.create(256);
        session.createNamed("named", 256);
        deleted = session.create(256);
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ClearArbWaveform)(session.vi, deleted), VI_SUCCESS);
        EXPECT_EQ(commit(session.vi), VI_SUCCESS);
    }
    ModelSession session;
    ViInt32 live = -1;
    ViInt32 deleted = -1;
};

bool namesAHandle(const HeaderAttribute& line) {
    return line.name.find("HANDLE") != std::string::npos;
}

std::vector<std::pair<std::string, Value>> valuesOfType(const HeaderAttribute& line, const TableSession& made,
                                                        const Reading& current) {
    std::vector<std::pair<std::string, Value>> values;
    const auto add = [&](std::string label, Value value) { values.emplace_back(std::move(label), value); };
    switch (line.type) {
        case IVI_VAL_INT32: {
            const std::span<const std::int32_t> members = valuesOf(line.id);
            for (const std::int32_t member : members)
                add("member " + std::to_string(member), ViInt32{member});
            if (!members.empty()) {
                add("outside the enumeration",
                    ViInt32{*std::max_element(members.begin(), members.end()) + 1000});
            } else if (namesAHandle(line)) {
                add("live handle", made.live);
                add("deleted handle", made.deleted);
                add("handle never made", ViInt32{4242});
            } else {
                const ViInt32 now = current.status < 0 ? 0 : std::stoi(current.value);
                for (const ViInt32 number : {now, now + 1, 0, 1, -1, 1000000})
                    add("number " + std::to_string(number), number);
            }
            add("least", std::numeric_limits<ViInt32>::min());
            add("greatest", std::numeric_limits<ViInt32>::max());
            break;
        }
        case IVI_VAL_REAL64: {
            const double now = current.status < 0 ? 0.0 : std::stod(current.value);
            for (const double number : {now, now * 2 + 1, 0.0, -1.0, 1e-3, 1e6, 1e12, -1e12})
                add("number " + realText(number), number);
            add("NaN", std::nan(""));
            add("+Inf", std::numeric_limits<double>::infinity());
            add("-Inf", -std::numeric_limits<double>::infinity());
            break;
        }
        case IVI_VAL_BOOLEAN:
            for (const ViBoolean flag : {ViBoolean{VI_FALSE}, ViBoolean{VI_TRUE}, ViBoolean{2}})
                add("boolean " + std::to_string(flag), flag);
            break;
        case IVI_VAL_STRING: {
            add("empty text", std::string());
            // A terminal attribute tries every public name, those it takes and those it does not.
            if (!qxVelmarQXFgenPlugin::terminalNamesOf(line.id).empty())
                for (const std::string_view terminal : qxVelmarQXFgenPlugin::terminalName::kAll)
                    add("terminal " + std::string(terminal), std::string(terminal));
            add("terminal no board has", std::string("PXI_Trig99"));
            add("waveform name", std::string("named"));
            add("text not UTF-8", std::string("\xff\xfe"));
            break;
        }
        default:
            break;
    }
    return values;
}

// The names a line's attribute lives on, and the channel strings tried with its current value.
std::vector<std::string> channelStringsOf(const HeaderAttribute& line, ViInt32 channels) {
    std::vector<std::string> strings;
    for (ViInt32 channel = 0; channel < channels; ++channel)
        strings.push_back(std::to_string(channel));
    strings.push_back("");
    strings.push_back(line.scope == "per MarkerEvents instance" ? "ScriptTrigger0" : "Marker0");
    strings.push_back("nosuchchannel");
    return strings;
}

std::vector<Case> casesOf(const HeaderAttribute& line, const TableSession& made, ViInt32 channels) {
    const std::string first = contractTable::firstScopeName(line.scope);
    const Reading current = readAttribute(made.session.vi, first.c_str(), line.id, line.type);
    std::vector<Case> cases;
    const std::vector<std::pair<std::string, Value>> values = valuesOfType(line, made, current);
    for (const auto& [label, value] : values)
        cases.push_back({label, first, value});
    if (values.empty())
        return cases;
    for (const std::string& channel : channelStringsOf(line, channels))
        if (channel != first)
            cases.push_back({"on \"" + channel + "\"", channel, values.front().second});
    return cases;
}

// Every name the session's attributes are read on, with what each read answered.
std::map<std::string, std::string> readingsOf(ViSession vi, const HeaderAttribute& line, ViInt32 channels) {
    std::map<std::string, std::string> readings;
    std::vector<std::string> names = channelStringsOf(line, channels);
    names.push_back(contractTable::firstScopeName(line.scope));
    for (const std::string& name : names) {
        const Reading reading = readAttribute(vi, name.c_str(), line.id, line.type);
        readings[name] = reading.value + " (status " + std::to_string(reading.status) + ")";
    }
    QX_PLUGIN(qxFgenVelmar_ClearError)(vi);
    return readings;
}

void expectNoFaultOfTheDriver(const Answer& answer, const std::string& what) {
    for (const ViStatus fault : kFaultsOfTheDriver)
        EXPECT_NE(answer.code, fault) << what << ": " << answer.text;
}

class CheckAnswersAsTheSet : public ::testing::TestWithParam<const char*> {};

TEST_P(CheckAnswersAsTheSet, OnEveryWritableAttributeChannelStringAndValueClass) {
    TableSession made(GetParam());
    ViSession& vi = made.session.vi;
    ViInt32 channels = 0;
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViInt32)(vi, "", IVI_ATTR_CHANNEL_COUNT, &channels),
              VI_SUCCESS);
    std::size_t tried = 0;
    for (const HeaderAttribute& line : headerAttributes()) {
        if (!line.writable() || line.type == IVI_VAL_SESSION || line.type == IVI_VAL_INT64)
            continue;
        const contractTable::Snapshot before = contractTable::fgenSnapshot(vi);
        for (const Case& row : casesOf(line, made, channels)) {
            const std::string what = line.name + " " + row.label;
            SCOPED_TRACE(std::string(GetParam()) + ": " + what);
            ++tried;
            const char* channel = row.channel.c_str();
            const Answer checked = answerOf(vi, checkOf(vi, channel, line.id, row.value));
            const std::map<std::string, std::string> readings = readingsOf(vi, line, channels);
            Answer done = answerOf(vi, setOf(vi, channel, line.id, row.value));
            if (done.code < VI_SUCCESS) {
                EXPECT_EQ(readingsOf(vi, line, channels), readings) << "a refused Set changed the attribute";
            } else {
                done = answerOf(vi, commit(vi));
                QX_PLUGIN(qxFgenVelmar_ResetAttribute)(vi, channel, line.id);
                QX_PLUGIN(qxFgenVelmar_ClearError)(vi);
                if (commit(vi) < VI_SUCCESS) {
                    ADD_FAILURE() << "the reset of the attribute left a session that does not commit";
                    QX_PLUGIN(qxFgenVelmar_ClearError)(vi);
                }
            }
            expectNoFaultOfTheDriver(checked, what);
            expectNoFaultOfTheDriver(done, what);
            if (checked == done)
                continue;
            if (kKnownMismatches.contains(what))
                continue;
            ADD_FAILURE() << "mismatch of " << what << ": the Check answered " << checked
                          << ", the Set and commit " << done;
        }
        EXPECT_EQ(contractTable::snapshotDiff(before, contractTable::fgenSnapshot(vi)), "")
            << GetParam() << ": the cases of " << line.name << " left the session changed";
    }
    EXPECT_GT(tried, 1000u);
}

INSTANTIATE_TEST_SUITE_P(EachFamily, CheckAnswersAsTheSet, ::testing::ValuesIn(kFamilyModels));

// A configuration function refuses at once, changing nothing, what the Check of the attribute it writes
// refuses: the same code, and the same text where it writes the attribute on the same name.
struct CallAndCheck {
    const char* what;
    std::function<ViStatus(ViSession, ViInt32 waveform)> call;
    ViAttr attribute;
    const char* channel;
    Value value;
    bool sameText = true;
};

const CallAndCheck kCallsAndChecks[] = {
    {"reference clock from ClkIn",
     [](ViSession vi, ViInt32) {
         return QX_PLUGIN(qxFgenVelmar_ConfigureReferenceClock)(vi, "ClkIn", 100e6);
     },
     QXFGEN_ATTR_REFERENCE_CLOCK_SOURCE, "", std::string("ClkIn")},
    {"reference clock frequency 10 MHz",
     [](ViSession vi, ViInt32) { return QX_PLUGIN(qxFgenVelmar_ConfigureRefClockFrequency)(vi, 1e7); },
     QXFGEN_ATTR_REF_CLOCK_FREQUENCY, "", 1e7},
    {"digital edge start trigger from PFI9",
     [](ViSession vi, ViInt32) {
         return QX_PLUGIN(qxFgenVelmar_ConfigureDigitalEdgeStartTrigger)(vi, "PFI9", QXFGEN_VAL_RISING_EDGE);
     },
     QXFGEN_ATTR_DIGITAL_EDGE_START_TRIGGER_SOURCE, "", std::string("PFI9")},
    {"started event exported to Bogus",
     [](ViSession vi, ViInt32) {
         return QX_PLUGIN(qxFgenVelmar_ExportSignal)(vi, QXFGEN_VAL_STARTED_EVENT, "", "Bogus");
     },
     QXFGEN_ATTR_STARTED_EVENT_OUTPUT_TERMINAL, "", std::string("Bogus")},
    {"sparse marker to PXI_Trig99",
     [](ViSession vi, ViInt32 waveform) {
         const ViInt64 index = 0;
         return QX_PLUGIN(qxFgenVelmar_ConfigureSparseMarker)(vi, "mk", waveform, 1, &index, "PXI_Trig99");
     },
     IVIFGEN_ATTR_SPARSEMARKER_DESTINATION, "Marker0", std::string("PXI_Trig99"), false},
};

class RefusedAtTheCall : public ::testing::TestWithParam<const char*> {};

TEST_P(RefusedAtTheCall, AConfigurationFunctionRefusesWhatTheCheckOfItsAttributeRefuses) {
    for (const CallAndCheck& row : kCallsAndChecks) {
        SCOPED_TRACE(std::string(GetParam()) + ": " + row.what);
        TableSession made(GetParam());
        const ViSession vi = made.session.vi;
        const Answer checked = answerOf(vi, checkOf(vi, row.channel, row.attribute, row.value));
        EXPECT_EQ(checked.code, kIviInvalidValue) << checked.text;
        EXPECT_EQ(answerOf(vi, setOf(vi, row.channel, row.attribute, row.value)), checked);
        const contractTable::Snapshot before = contractTable::fgenSnapshot(vi);
        const Answer called = answerOf(vi, row.call(vi, made.live));
        EXPECT_EQ(called.code, checked.code) << called.text;
        if (row.sameText) {
            EXPECT_EQ(called.text, checked.text);
        }
        EXPECT_EQ(contractTable::snapshotDiff(before, contractTable::fgenSnapshot(vi)), "");
        EXPECT_EQ(commit(vi), VI_SUCCESS);
    }
}

// A signal no export names is the caller's value, refused as such, naming it.
TEST_P(RefusedAtTheCall, AnExportOfASignalThatIsNoneIsRefusedNamingTheSignal) {
    TableSession made(GetParam());
    const ViSession vi = made.session.vi;
    const Answer answer =
        answerOf(vi, QX_PLUGIN(qxFgenVelmar_ExportSignal)(vi, std::numeric_limits<ViInt32>::min(), "", ""));
    EXPECT_EQ(answer.code, kIviInvalidValue);
    EXPECT_NE(answer.text.find("-2147483648"), std::string::npos) << answer.text;
    EXPECT_NE(answer.text.find("signal"), std::string::npos) << answer.text;
}

// A refused adjustment of the sample clock (frequency-list mode with no list to commit) leaves every delay
// as it was.
TEST_P(RefusedAtTheCall, ARefusedAdjustmentOfTheSampleClockChangesNothing) {
    TableSession made(GetParam());
    const ViSession vi = made.session.vi;
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(vi, QXFGEN_VAL_OUTPUT_FREQ_LIST), VI_SUCCESS);
    QX_PLUGIN(qxFgenVelmar_ClearError)(vi);
    const contractTable::Snapshot before = contractTable::fgenSnapshot(vi);
    const Answer answer = answerOf(vi, QX_PLUGIN(qxFgenVelmar_AdjustSampleClockRelativeDelay)(vi, 7.3e-10));
    EXPECT_LT(answer.code, VI_SUCCESS);
    expectNoFaultOfTheDriver(answer, "the adjustment");
    EXPECT_EQ(contractTable::snapshotDiff(before, contractTable::fgenSnapshot(vi)), "");
}

INSTANTIATE_TEST_SUITE_P(OneAndTwoChannels, RefusedAtTheCall, ::testing::ValuesIn(kModels));

}  // namespace checkAnswersAsTheSet
}  // namespace
}  // namespace qxtest
