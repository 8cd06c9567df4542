// Over every writable attribute of the public attribute table, on a board of one channel and one of two of
// each family: for each channel string (each channel, blank, an instance of another repeated capability, an
// unknown name) and each class of value (each enumeration member, one outside the enumeration, each limit
// the driver names for the attribute and the value just past it, a few usual numbers, terminal names the
// attribute takes and one it does not, waveform handles live, deleted and never made, non-finite numbers,
// text that is not UTF-8), the Check answers what the Set and the commit after it answer, code and text; a
// refused Set changes nothing; and no value meets the codes of the board's own faults. Every configuration
// and Adjust export that takes a value is called with its wrong values likewise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

#include "api/ConfigurationExportTable.h"
#include "attributes/table/TerminalNameCheck.h"
#include "foundation/constants/AttributeIds.h"
#include "foundation/constants/PublicTerminalNames.h"
#include "foundation/qxerr/AttributeDisplayName.h"
#include "tests/api/AttributeValues.h"
#include "tests/api/CallAnswer.h"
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

constexpr const char* kFamilyModels[] = {"6614 (1CH)", "6614 (2CH)", "6624 (1CH)",
                                         "6624 (2CH)", "6634 (1CH)", "6634 (2CH)"};

using Value = std::variant<ViInt32, ViReal64, ViBoolean, std::string>;

struct Case {
    std::string label;
    std::string channel;
    Value value;
};

enum class Write { kCheck, kSet };

// The typed Check or Set export for the value's type.
ViStatus writeOf(Write write, ViSession vi, const char* channel, ViAttr id, const Value& value) {
    const bool check = write == Write::kCheck;
    return std::visit(
        [&](const auto& given) -> ViStatus {
            using Given = std::decay_t<decltype(given)>;
            if constexpr (std::is_same_v<Given, ViInt32>)
                return (check ? QX_PLUGIN(qxFgenVelmar_CheckAttributeViInt32)
                              : QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32))(vi, channel, id, given);
            else if constexpr (std::is_same_v<Given, ViReal64>)
                return (check ? QX_PLUGIN(qxFgenVelmar_CheckAttributeViReal64)
                              : QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64))(vi, channel, id, given);
            else if constexpr (std::is_same_v<Given, ViBoolean>)
                return (check ? QX_PLUGIN(qxFgenVelmar_CheckAttributeViBoolean)
                              : QX_PLUGIN(qxFgenVelmar_SetAttributeViBoolean))(vi, channel, id, given);
            else
                return (check ? QX_PLUGIN(qxFgenVelmar_CheckAttributeViString)
                              : QX_PLUGIN(qxFgenVelmar_SetAttributeViString))(vi, channel, id, given.c_str());
        },
        value);
}

ViStatus checkOf(ViSession vi, const char* channel, ViAttr id, const Value& value) {
    return writeOf(Write::kCheck, vi, channel, id, value);
}

ViStatus setOf(ViSession vi, const char* channel, ViAttr id, const Value& value) {
    return writeOf(Write::kSet, vi, channel, id, value);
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
    ViInt32 frequencyList = -1;  // made by the states that play one
    ViInt32 sequence = -1;
};

bool namesAHandle(const HeaderAttribute& line) {
    return line.name.find("HANDLE") != std::string::npos;
}

// The numbers a refusal's text names after `heading` ("Minimum Value: -2.0", "Valid Values: 8192, 16384"),
// leaving out the names of enumeration members.
std::vector<double> numbersAfter(const std::string& text, const std::string& heading) {
    std::vector<double> numbers;
    const std::size_t at = text.find("\n" + heading + ": ");
    if (at == std::string::npos)
        return numbers;
    std::istringstream line(
        text.substr(at + heading.size() + 3, text.find('\n', at + 1) - at - heading.size() - 3));
    std::string word;
    while (std::getline(line, word, ',')) {
        char* end = nullptr;
        const double number = std::strtod(word.c_str(), &end);
        if (end != word.c_str() && *end == '\0')
            numbers.push_back(number);
    }
    return numbers;
}

// Each limit the driver holds the attribute to on the name, with the value just past it (the next integer,
// or the next double): the least, the greatest and the only values its Check names when it refuses a value
// far past either end of the attribute's type, from the session as it stands. The limits live in the
// builders that check them (no range table carries them), so a new ranged attribute is tried at its limits
// as the driver names them.
std::vector<std::pair<std::string, double>> limitsTheDriverNames(ViSession vi, const std::string& name,
                                                                 const HeaderAttribute& line) {
    const bool integral = line.type == IVI_VAL_INT32;
    const auto past = [&](double limit, double direction) {
        return integral ? limit + direction
                        : std::nextafter(limit, direction * std::numeric_limits<double>::infinity());
    };
    const double farthest =
        integral ? std::numeric_limits<ViInt32>::max() : std::numeric_limits<double>::max();
    std::vector<std::pair<std::string, double>> limits;
    const auto addPast = [&](const std::string& which, double limit, double direction) {
        limits.emplace_back("just " + std::string(direction < 0 ? "below" : "above") + " the " + which + " " +
                                realText(limit),
                            past(limit, direction));
    };
    const auto addLimit = [&](const std::string& which, double limit, double direction) {
        limits.emplace_back(which + " " + realText(limit), limit);
        addPast(which, limit, direction);
    };
    for (const double far : {-farthest - (integral ? 1.0 : 0.0), farthest}) {
        const Value probe = integral ? Value{static_cast<ViInt32>(far)} : Value{far};
        const Answer refused = answerOf(vi, checkOf(vi, name.c_str(), line.id, probe));
        for (const double least : numbersAfter(refused.text, "Minimum Value"))
            addLimit("least", least, -1.0);
        for (const double greatest : numbersAfter(refused.text, "Maximum Value"))
            addLimit("greatest", greatest, 1.0);
        for (const double only : numbersAfter(refused.text, "Valid Values")) {
            addLimit("only value", only, -1.0);
            addPast("only value", only, 1.0);
        }
    }
    return limits;
}

// How many members of a class of values that the attribute's own table refuses whatever the session holds
// (a number outside the type's enumeration, a non-finite number, a terminal the attribute never names, a
// channel string naming nothing) are tried: each, in a fresh session; one, in the states beyond it, whose
// answer to such a value the fresh session's already gives. The states try of the usual numbers only the
// value held and another, beside the limits the driver names.
enum class Members { kEach, kOne };

std::vector<std::pair<std::string, Value>> valuesOfType(const HeaderAttribute& line, const TableSession& made,
                                                        const std::string& name, const Reading& current,
                                                        Members members = Members::kEach) {
    const bool each = members == Members::kEach;
    std::vector<std::pair<std::string, Value>> values;
    const auto add = [&](std::string label, Value value) { values.emplace_back(std::move(label), value); };
    const auto addLimits = [&] {
        for (const auto& [label, limit] : limitsTheDriverNames(made.session.vi, name, line)) {
            if (line.type == IVI_VAL_REAL64)
                add(label, limit);
            else if (limit >= std::numeric_limits<ViInt32>::min() &&
                     limit <= std::numeric_limits<ViInt32>::max())
                add(label, static_cast<ViInt32>(limit));
        }
    };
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
                const std::vector<ViInt32> numbers =
                    each ? std::vector<ViInt32>{now, now + 1, 0, 1, -1, 1000000}
                         : std::vector<ViInt32>{now, now + 1};
                for (const ViInt32 number : numbers)
                    add("number " + std::to_string(number), number);
                addLimits();
            }
            if (each || members.empty()) {
                add("least", std::numeric_limits<ViInt32>::min());
                add("greatest", std::numeric_limits<ViInt32>::max());
            }
            break;
        }
        case IVI_VAL_REAL64: {
            const double now = current.status < 0 ? 0.0 : std::stod(current.value);
            const std::vector<double> numbers =
                each ? std::vector<double>{now, now * 2 + 1, 0.0, -1.0, 1e-3, 1e6, 1e12, -1e12}
                     : std::vector<double>{now, now * 2 + 1};
            for (const double number : numbers)
                add("number " + realText(number), number);
            addLimits();
            add("NaN", std::nan(""));
            if (each) {
                add("+Inf", std::numeric_limits<double>::infinity());
                add("-Inf", -std::numeric_limits<double>::infinity());
            }
            break;
        }
        case IVI_VAL_BOOLEAN:
            for (const ViBoolean flag : {ViBoolean{VI_FALSE}, ViBoolean{VI_TRUE}, ViBoolean{2}})
                add("boolean " + std::to_string(flag), flag);
            break;
        case IVI_VAL_STRING: {
            add("empty text", std::string());
            // A terminal attribute tries every public name it takes, and those it does not.
            const std::vector<std::string_view> taken = qxVelmarQXFgenPlugin::terminalNamesOf(line.id);
            bool oneNotTaken = false;
            for (const std::string_view terminal : qxVelmarQXFgenPlugin::terminalName::kAll) {
                const bool takes = std::ranges::find(taken, terminal) != taken.end();
                if (taken.empty() || (!takes && !each && oneNotTaken))
                    continue;
                oneNotTaken = oneNotTaken || !takes;
                add("terminal " + std::string(terminal), std::string(terminal));
            }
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
    std::vector<std::string> channelNames;
    for (ViInt32 channel = 0; channel < channels; ++channel)
        channelNames.push_back(std::to_string(channel));
    // Each instance of a repeated capability, and a list of two of them.
    std::vector<std::string> strings =
        line.scope == "per session" ? channelNames : contractTable::scopeNames(line.scope, channelNames);
    if (strings.size() > 1)
        strings.push_back(strings[0] + "," + strings[1]);
    strings.push_back("");
    strings.push_back(line.scope == "per MarkerEvents instance" ? "ScriptTrigger0" : "Marker0");
    strings.push_back("nosuchchannel");
    return strings;
}

std::vector<Case> casesOf(const HeaderAttribute& line, const TableSession& made, ViInt32 channels,
                          Members members) {
    const std::string first = contractTable::firstScopeName(line.scope);
    const Reading current = readAttribute(made.session.vi, first.c_str(), line.id, line.type);
    // A read a pending tie refuses leaves its error information, which the next refusal would not replace.
    QX_PLUGIN(qxFgenVelmar_ClearError)(made.session.vi);
    std::vector<Case> cases;
    const std::vector<std::pair<std::string, Value>> values =
        valuesOfType(line, made, first, current, members);
    for (const auto& [label, value] : values)
        cases.push_back({label, first, value});
    if (values.empty())
        return cases;
    std::vector<std::string> strings = channelStringsOf(line, channels);
    // The last two name another capability's instance and nothing.
    if (members == Members::kOne)
        strings.resize(strings.size() - 2);
    // Each instance of a capability other than the channels has builders of its own: every value is tried
    // on each, where on a channel string the value held stands for the others.
    const std::vector<std::string> instances = line.scope == "per channel" || line.scope == "per session"
                                                   ? std::vector<std::string>{}
                                                   : contractTable::scopeNames(line.scope, {});
    for (const std::string& channel : strings) {
        if (channel == first)
            continue;
        const bool instance = std::find(instances.begin(), instances.end(), channel) != instances.end();
        for (const auto& [label, value] : values) {
            cases.push_back({label + " on \"" + channel + "\"", channel, value});
            if (!instance)
                break;
        }
    }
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

// Whether a commit's refusal after a Set names what the Set did not write: another attribute, a property
// that ties the value (a sparse marker), or the attribute on a name the channel string did not give. A
// blank channel string wrote every name.
bool namesMoreThanTheSet(const std::string& text, ViAttr id, const std::string& channel) {
    const std::string own = qxVelmarQXFgenPlugin::attributeDisplayName(static_cast<std::int32_t>(id));
    const bool everyName = channel.find_first_not_of(' ') == std::string::npos;
    std::istringstream lines(text);
    bool afterOwn = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("Conflicting Propert"))
            return true;
        if (afterOwn && !everyName && line.starts_with("Channel Name: ") && line.substr(14) != channel)
            return true;
        afterOwn = line.starts_with("Property: ");
        if (afterOwn && line.substr(10) != own)
            return true;
    }
    return false;
}

// The writable attributes of the types the Check and Set exports take one by one.
bool writtenByTheTable(const HeaderAttribute& line) {
    return line.writable() && line.type != IVI_VAL_SESSION && line.type != IVI_VAL_INT64;
}

// How the whole session reads, to compare before and after each attribute's cases.
using SnapshotOf = std::function<contractTable::Snapshot()>;

// Every writable attribute's cases in the session as `made` holds it; `keep` gives back the state the
// session was brought to, after a reset put a value of it back to its default. `pending` is what the
// session's commit answers in that state: none, or the refusal of a tie it holds.
void expectEveryCaseAnswersAsTheSet(TableSession& made, const std::string& where,
                                    const std::function<void()>& keep, Members members = Members::kEach,
                                    const Answer& pending = {}, const SnapshotOf& snapshotOf = {}) {
    ViSession& vi = made.session.vi;
    ViInt32 channels = 0;
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViInt32)(vi, "", IVI_ATTR_CHANNEL_COUNT, &channels),
              VI_SUCCESS);
    std::size_t tried = 0;
    const SnapshotOf snapshot = snapshotOf ? snapshotOf : [&] { return contractTable::fgenSnapshot(vi); };
    // The state as each attribute's cases find it: what the cases of the one before left.
    contractTable::Snapshot before = snapshot();
    for (const HeaderAttribute& line : headerAttributes()) {
        if (!writtenByTheTable(line))
            continue;
        // The cases leave the attribute as they found it (the snapshot after them says so).
        const std::map<std::string, std::string> readings = readingsOf(vi, line, channels);
        for (const Case& row : casesOf(line, made, channels, members)) {
            const std::string what = line.name + " " + row.label;
            SCOPED_TRACE(where + ": " + what);
            ++tried;
            const char* channel = row.channel.c_str();
            const Answer checked = answerOf(vi, checkOf(vi, channel, line.id, row.value));
            Answer done = answerOf(vi, setOf(vi, channel, line.id, row.value));
            if (done.code < VI_SUCCESS) {
                EXPECT_EQ(readingsOf(vi, line, channels), readings) << "a refused Set changed the attribute";
            } else {
                done = answerOf(vi, commit(vi));
                if (done.code < VI_SUCCESS && !namesMoreThanTheSet(done.text, line.id, row.channel))
                    ADD_FAILURE() << what << ": taken by the Set, then refused by the commit naming only it: "
                                  << done;
                QX_PLUGIN(qxFgenVelmar_ResetAttribute)(vi, channel, line.id);
                QX_PLUGIN(qxFgenVelmar_ClearError)(vi);
                keep();
                EXPECT_EQ(answerOf(vi, commit(vi)), pending)
                    << "the reset of the attribute left a session that commits otherwise";
            }
            expectNoFaultOfTheDriver(checked, what);
            expectNoFaultOfTheDriver(done, what);
            if (checked == done)
                continue;
            ADD_FAILURE() << "mismatch of " << what << ": the Check answered " << checked
                          << ", the Set and commit " << done;
        }
        contractTable::Snapshot after = snapshot();
        EXPECT_EQ(contractTable::snapshotDiff(before, after), "")
            << where << ": the cases of " << line.name << " left the session changed";
        before = std::move(after);
    }
    EXPECT_GT(tried, 1000u);
}

class CheckAnswersAsTheSet : public ::testing::TestWithParam<const char*> {};

TEST_P(CheckAnswersAsTheSet, OnEveryWritableAttributeChannelStringAndValueClass) {
    TableSession made(GetParam());
    expectEveryCaseAnswersAsTheSet(made, GetParam(), [] {});
}

// A state beyond a fresh session, on one model each, the models taken in turn: `reach` makes what the state
// needs once, `keep` writes the values it holds (again after a reset).
struct TableState {
    const char* name;
    const char* model;
    std::function<void(TableSession&)> reach;
    std::function<void(TableSession&)> keep;
    // A tie the state holds, which its commit refuses naming each text.
    std::vector<std::string> tie = {};
    // Undoes a tie that every read meets, so that a snapshot reads the values; `keep` makes it again.
    std::function<void(TableSession&)> resolve = nullptr;
};

std::function<void(TableSession&)> functionWaveform(ViInt32 waveform) {
    return [waveform](TableSession& made) {
        QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(made.session.vi, QXFGEN_VAL_OUTPUT_FUNC);
        QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(made.session.vi, "", QXFGEN_ATTR_FUNC_WAVEFORM, waveform);
    };
}

void nothingMore(TableSession&) {}

ViInt32 frequencyListOf(ViSession vi) {
    const ViReal64 frequencies[] = {1e6, 2e6};
    const ViReal64 durations[] = {1e-3, 1e-3};
    ViInt32 list = -1;
    EXPECT_EQ(
        QX_PLUGIN(qxFgenVelmar_CreateFreqList)(vi, QXFGEN_VAL_WFM_SINE, 2, frequencies, durations, &list),
        VI_SUCCESS);
    return list;
}

ViInt32 sequenceOf(ViSession vi, ViInt32 waveform) {
    const ViInt32 loops = 2;
    ViInt32 sequence = -1;
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateArbSequence)(vi, 1, &waveform, &loops, &sequence), VI_SUCCESS);
    return sequence;
}

// A half-scale ramp, so that the user waveform plays something a commit takes.
void definedUserWaveform(TableSession& made) {
    std::vector<ViReal64> samples(QXFGEN_VAL_USER_STANDARD_WAVEFORM_SIZE);
    for (std::size_t k = 0; k < samples.size(); ++k)
        samples[k] = 0.5 * static_cast<double>(k) / static_cast<double>(samples.size());
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_DefineUserStandardWaveform)(
                  made.session.vi, "", QXFGEN_VAL_USER_STANDARD_WAVEFORM_SIZE, samples.data()),
              VI_SUCCESS);
}

// A marker position the sparse marker of the waveform played keeps out is refused by the commit alone; the
// state is the one the refused commit leaves once the position, the waveform and its marker are gone.
void throughARefusedCommit(TableSession& made) {
    const ViSession vi = made.session.vi;
    const ViInt32 marked = made.session.create(256);
    const ViInt64 inside = 8;
    EXPECT_EQ(setOf(vi, "", QXFGEN_ATTR_ARB_WAVEFORM_HANDLE, marked), VI_SUCCESS);
    EXPECT_EQ(made.session.setMarkerPosition(8), VI_SUCCESS);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureSparseMarker)(vi, "edge", marked, 1, &inside, "PFI0"),
              VI_SUCCESS);
    EXPECT_LT(commit(vi), VI_SUCCESS);
    QX_PLUGIN(qxFgenVelmar_ClearError)(vi);
    for (const ViAttr id : {QXFGEN_ATTR_ARB_MARKER_POSITION, QXFGEN_ATTR_ARB_WAVEFORM_HANDLE})
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ResetAttribute)(vi, "", id), VI_SUCCESS);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ClearArbWaveform)(vi, marked), VI_SUCCESS);
}

const TableState kTableStates[] = {
    {"a sine", "6614 (1CH)", nothingMore, functionWaveform(QXFGEN_VAL_WFM_SINE)},
    {"a square", "6614 (2CH)", nothingMore, functionWaveform(QXFGEN_VAL_WFM_SQUARE)},
    {"a triangle", "6624 (1CH)", nothingMore, functionWaveform(QXFGEN_VAL_WFM_TRIANGLE)},
    {"a ramp up", "6624 (2CH)", nothingMore, functionWaveform(QXFGEN_VAL_WFM_RAMP_UP)},
    {"a ramp down", "6634 (1CH)", nothingMore, functionWaveform(QXFGEN_VAL_WFM_RAMP_DOWN)},
    {"a DC level", "6634 (2CH)", nothingMore, functionWaveform(QXFGEN_VAL_WFM_DC)},
    {"noise", "6614 (1CH)", nothingMore, functionWaveform(QXFGEN_VAL_WFM_NOISE)},
    {"a user waveform", "6634 (1CH)", definedUserWaveform, functionWaveform(QXFGEN_VAL_WFM_USER)},
    {"a frequency list", "6614 (2CH)",
     [](TableSession& made) { made.frequencyList = frequencyListOf(made.session.vi); },
     [](TableSession& made) {
         QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(made.session.vi, QXFGEN_VAL_OUTPUT_FREQ_LIST);
         QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)
         (made.session.vi, "", QXFGEN_ATTR_FREQ_LIST_HANDLE, made.frequencyList);
     }},
    // A Set of a marker event's waveform moves the sparse marker and its reset does not give it back: the
    // marker is made again.
    {"a sparse marker on the waveform played", "6624 (2CH)", nothingMore,
     [](TableSession& made) {
         const ViInt64 indexes[] = {0, 16};
         QX_PLUGIN(qxFgenVelmar_DisableAllSparseMarkers)(made.session.vi);
         EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureSparseMarker)(made.session.vi, "m", made.live, 2, indexes,
                                                                 "PFI1"),
                   VI_SUCCESS);
         made.session.play(made.live);
     }},
    {"a sequence", "6624 (1CH)",
     [](TableSession& made) { made.sequence = sequenceOf(made.session.vi, made.live); },
     [](TableSession& made) {
         QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(made.session.vi, QXFGEN_VAL_OUTPUT_SEQ);
         QX_PLUGIN(qxFgenVelmar_ConfigureArbSequence)(made.session.vi, "", made.sequence, 1.0, 0.0);
     }},
    {"a script", "6634 (2CH)",
     [](TableSession& made) {
         EXPECT_EQ(
             QX_PLUGIN(qxFgenVelmar_WriteScript)(made.session.vi, "", "script s generate named end script"),
             VI_SUCCESS);
     },
     [](TableSession& made) {
         QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(made.session.vi, QXFGEN_VAL_OUTPUT_SCRIPT);
         QX_PLUGIN(qxFgenVelmar_SetAttributeViString)
         (made.session.vi, "", QXFGEN_ATTR_SCRIPT_TO_GENERATE, "s");
     }},
    {"after a refused commit", "6614 (1CH)", throughARefusedCommit, nothingMore},
    // Frequency-list mode with no list: every value but one that resolves it meets the tie at the commit.
    {"a tie pending",
     "6634 (1CH)",
     nothingMore,
     [](TableSession& made) {
         QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(made.session.vi, QXFGEN_VAL_OUTPUT_FREQ_LIST);
     },
     {"Output Mode", "Frequency List Handle"}},
    {"a tie pending on a channel",
     "6624 (2CH)",
     nothingMore,
     [](TableSession& made) {
         QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)
         (made.session.vi, "1", QXFGEN_ATTR_OUTPUT_MODE, QXFGEN_VAL_OUTPUT_FUNC);
     },
     {"Output Mode", "Conflicting Properties: Output Mode"},
     [](TableSession& made) {
         QX_PLUGIN(qxFgenVelmar_ResetAttribute)(made.session.vi, "1", QXFGEN_ATTR_OUTPUT_MODE);
     }},
};

class CheckAnswersAsTheSetInAState : public ::testing::TestWithParam<TableState> {};

TEST_P(CheckAnswersAsTheSetInAState, OnEveryWritableAttributeChannelStringAndValueClass) {
    const TableState& state = GetParam();
    TableSession made(state.model);
    state.reach(made);
    state.keep(made);
    const Answer pending = answerOf(made.session.vi, commit(made.session.vi));
    if (state.tie.empty()) {
        ASSERT_EQ(pending, Answer{});
    } else {
        ASSERT_LT(pending.code, VI_SUCCESS);
        for (const std::string& named : state.tie)
            ASSERT_NE(pending.text.find(named), std::string::npos) << named << " in " << pending.text;
    }
    SnapshotOf readable;
    if (state.resolve)
        readable = [&] {
            state.resolve(made);
            contractTable::Snapshot snapshot = contractTable::fgenSnapshot(made.session.vi);
            state.keep(made);
            return snapshot;
        };
    expectEveryCaseAnswersAsTheSet(
        made, std::string(state.model) + ", " + state.name, [&] { state.keep(made); }, Members::kOne, pending,
        readable);
}

INSTANTIATE_TEST_SUITE_P(OneModelEach, CheckAnswersAsTheSetInAState, ::testing::ValuesIn(kTableStates),
                         [](const ::testing::TestParamInfo<TableState>& info) {
                             return "State" + std::to_string(info.index);
                         });

INSTANTIATE_TEST_SUITE_P(EachFamily, CheckAnswersAsTheSet, ::testing::ValuesIn(kFamilyModels));

// The value the attribute reads, as its Set would write it again.
std::optional<Value> valueItHolds(const HeaderAttribute& line, const Reading& current) {
    if (current.status < VI_SUCCESS)
        return std::nullopt;
    switch (line.type) {
        case IVI_VAL_INT32:
            return Value{static_cast<ViInt32>(std::stol(current.value))};
        case IVI_VAL_REAL64:
            return Value{std::stod(current.value)};
        case IVI_VAL_BOOLEAN:
            return Value{static_cast<ViBoolean>(std::stoi(current.value))};
        case IVI_VAL_STRING:
            return Value{current.value};
        default:
            return std::nullopt;
    }
}

// The attributes given the value they read before the board starts, so that each holds the user's own (the
// duty cycle its 0, which a square wave's change on the fly then refuses as a tie).
bool givenTheValueItHolds(const HeaderAttribute& line) {
    return writtenByTheTable(line);
}

// The value each name of the attribute's scope reads, as its Set would write it again; none where a read
// is refused.
std::vector<std::pair<std::string, std::optional<Value>>> heldOnEachName(ViSession vi,
                                                                         const HeaderAttribute& line,
                                                                         ViInt32 channels) {
    std::vector<std::string> channelNames;
    for (ViInt32 channel = 0; channel < channels; ++channel)
        channelNames.push_back(std::to_string(channel));
    std::vector<std::pair<std::string, std::optional<Value>>> held;
    for (const std::string& name : contractTable::scopeNames(line.scope, channelNames))
        held.emplace_back(name, valueItHolds(line, readAttribute(vi, name.c_str(), line.id, line.type)));
    QX_PLUGIN(qxFgenVelmar_ClearError)(vi);
    return held;
}

// Writes each name's value again, or resets the name where it reads none.
void putBack(ViSession vi, const HeaderAttribute& line,
             const std::vector<std::pair<std::string, std::optional<Value>>>& held) {
    for (const auto& [name, value] : held) {
        if (value)
            setOf(vi, name.c_str(), line.id, *value);
        else
            QX_PLUGIN(qxFgenVelmar_ResetAttribute)(vi, name.c_str(), line.id);
    }
    QX_PLUGIN(qxFgenVelmar_ClearError)(vi);
}

void giveEachAttributeTheValueItHolds(ViSession vi, ViInt32 channels) {
    for (const HeaderAttribute& line : headerAttributes()) {
        if (!givenTheValueItHolds(line))
            continue;
        for (const auto& [name, value] : heldOnEachName(vi, line, channels))
            if (value)
                setOf(vi, name.c_str(), line.id, *value);
        QX_PLUGIN(qxFgenVelmar_ClearError)(vi);
    }
}

// The mode the board generates in, with what it plays.
struct GeneratingMode {
    const char* name;
    std::function<void(TableSession&)> configure;
};

const GeneratingMode kGeneratingModes[] = {
    // A square of 1 V, which the low-gain path plays: the path the user then holds bars the larger voltages.
    {"FunctionMode",
     [](TableSession& made) {
         ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(made.session.vi, QXFGEN_VAL_OUTPUT_FUNC),
                   VI_SUCCESS);
         ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureStandardWaveform)(
                       made.session.vi, "", QXFGEN_VAL_WFM_SQUARE, 1.0, 0.0, 1e6, 0.0),
                   VI_SUCCESS);
     }},
    {"ArbitraryMode",
     [](TableSession& made) {
         ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(made.session.vi, QXFGEN_VAL_OUTPUT_ARB),
                   VI_SUCCESS);
         made.session.play(made.live);
     }},
};

void PrintTo(const GeneratingMode& mode, std::ostream* out) {
    *out << mode.name;
}

// While the board generates, a Set is applied at once or refused (0xBFFA2001 for a setting the board cannot
// change on the fly), and a commit is refused whatever was set: the Check answers as that Set, code and
// text, on each writable attribute, each class of its values and each channel string, and with the value
// the user gave it before the start (a write that changes nothing, taken where the Set's hooks look only
// at a change); a refused Set, or one of that value, changes nothing.
class CheckAnswersAsTheSetWhileGenerating
    : public ::testing::TestWithParam<std::tuple<const char*, GeneratingMode>> {};

TEST_P(CheckAnswersAsTheSetWhileGenerating, OnEveryWritableAttributeChannelStringAndValueClass) {
    const auto& [model, mode] = GetParam();
    const std::string where = std::string(model) + " generating in " + mode.name;
    TableSession made(model);
    ViSession& vi = made.session.vi;
    ViInt32 channels = 0;
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViInt32)(vi, "", IVI_ATTR_CHANNEL_COUNT, &channels),
              VI_SUCCESS);
    mode.configure(made);
    giveEachAttributeTheValueItHolds(vi, channels);
    ASSERT_EQ(initiate(vi), VI_SUCCESS);
    std::size_t unchangedTaken = 0;
    std::size_t refusedForGenerating = 0;
    // The session as each attribute's cases find it: what the cases of the one before left.
    contractTable::Snapshot before = contractTable::fgenSnapshot(vi);
    for (const HeaderAttribute& line : headerAttributes()) {
        if (!writtenByTheTable(line))
            continue;
        const std::string first = contractTable::firstScopeName(line.scope);
        const auto heldOnEach = heldOnEachName(vi, line, channels);
        const std::optional<Value> held = heldOnEach.front().second;
        std::vector<Case> cases = casesOf(line, made, channels, Members::kOne);
        if (held)
            cases.insert(cases.begin(), {"the value the user gave it", first, *held});
        const std::map<std::string, std::string> readings = readingsOf(vi, line, channels);
        for (const Case& row : cases) {
            const std::string what = line.name + " " + row.label;
            SCOPED_TRACE(where + ": " + what);
            const char* channel = row.channel.c_str();
            const Answer checked = answerOf(vi, checkOf(vi, channel, line.id, row.value));
            EXPECT_EQ(readingsOf(vi, line, channels), readings) << "the Check changed the attribute";
            const Answer done = answerOf(vi, setOf(vi, channel, line.id, row.value));
            if (done.code == kErrorDeviceIsRunning)
                ++refusedForGenerating;
            const bool unchanged = held && row.value == *held && row.channel == first;
            if (done.code < VI_SUCCESS || unchanged) {
                EXPECT_EQ(readingsOf(vi, line, channels), readings)
                    << "a refused Set, or one of the value the user gave, changed the attribute";
                unchangedTaken += unchanged && done.code >= VI_SUCCESS ? 1 : 0;
            } else {
                // Back to the user's own values, or to the default where a name reads none.
                putBack(vi, line, heldOnEach);
            }
            expectNoFaultOfTheDriver(checked, what);
            EXPECT_EQ(checked, done) << "the Check answered otherwise than the Set";
        }
        // Every refused Set and every put-back left the whole session, its export included, as it was.
        contractTable::Snapshot after = contractTable::fgenSnapshot(vi);
        EXPECT_EQ(contractTable::snapshotDiff(before, after), "")
            << where << ": the cases of " << line.name << " left the session changed";
        before = std::move(after);
    }
    EXPECT_GT(refusedForGenerating, 10u);
    EXPECT_GT(unchangedTaken, 10u);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_AbortGeneration)(vi), VI_SUCCESS);
}

INSTANTIATE_TEST_SUITE_P(EachFamilyGenerating, CheckAnswersAsTheSetWhileGenerating,
                         ::testing::Combine(::testing::ValuesIn(kFamilyModels),
                                            ::testing::ValuesIn(kGeneratingModes)),
                         [](const ::testing::TestParamInfo<std::tuple<const char*, GeneratingMode>>& info) {
                             // "6634 (2CH)" in arbitrary mode: "6634_2CH_ArbitraryMode".
                             std::string name =
                                 std::string(std::get<0>(info.param)) + " " + std::get<1>(info.param).name;
                             std::ranges::replace(name, ' ', '_');
                             std::erase_if(name, [](char c) { return c == '(' || c == ')'; });
                             return name;
                         });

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

// A limit that ties two attributes waits for the commit: the Set of either is taken, and the Check, the
// commit and a configuration function that writes the same value answer alike, naming both attributes
// with their values.
struct Tie {
    const char* what;
    const char* channel;
    ViInt32 outputMode;
    std::function<ViStatus(ViSession)> configure;
    ViStatus code;
    std::vector<std::string> named;
};

const Tie kTies[] = {
    {"frequency-list mode with no list",
     "",
     QXFGEN_VAL_OUTPUT_FREQ_LIST,
     [](ViSession vi) {
         return QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(vi, QXFGEN_VAL_OUTPUT_FREQ_LIST);
     },
     kErrorInvalidFrequencyList,
     {"Output Mode", "Frequency List", "Frequency List Handle", "Value: -1"}},
    {"channels in different output modes",
     "1",
     QXFGEN_VAL_OUTPUT_FUNC,
     nullptr,
     kErrorInvalidOutputMode,
     {"Property: Output Mode\nChannel Name: 0\nValue: QXFGEN_VAL_OUTPUT_ARB",
      "Conflicting Properties: Output Mode\nChannel Name: 1\nValue: QXFGEN_VAL_OUTPUT_FUNC"}},
};

class ATieWaitsForTheCommit : public ::testing::TestWithParam<const char*> {};

TEST_P(ATieWaitsForTheCommit, TheCheckTheCommitAndTheConfigurationFunctionNameBoth) {
    for (const Tie& tie : kTies) {
        SCOPED_TRACE(std::string(GetParam()) + ": " + tie.what);
        TableSession made(GetParam());
        const ViSession vi = made.session.vi;
        ViInt32 channels = 0;
        ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViInt32)(vi, "", IVI_ATTR_CHANNEL_COUNT, &channels),
                  VI_SUCCESS);
        if (std::string(tie.channel) == "1" && channels < 2)
            continue;
        const Answer checked =
            answerOf(vi, checkOf(vi, tie.channel, QXFGEN_ATTR_OUTPUT_MODE, tie.outputMode));
        EXPECT_EQ(checked.code, tie.code) << checked.text;
        for (const std::string& name : tie.named)
            EXPECT_NE(checked.text.find(name), std::string::npos) << name << " in " << checked.text;
        ASSERT_EQ(setOf(vi, tie.channel, QXFGEN_ATTR_OUTPUT_MODE, tie.outputMode), VI_SUCCESS);
        EXPECT_EQ(answerOf(vi, commit(vi)), checked);
        if (!tie.configure)
            continue;
        ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ResetAttribute)(vi, tie.channel, QXFGEN_ATTR_OUTPUT_MODE),
                  VI_SUCCESS);
        ASSERT_EQ(commit(vi), VI_SUCCESS);
        EXPECT_EQ(tie.configure(vi), VI_SUCCESS);
        EXPECT_EQ(answerOf(vi, commit(vi)), checked);
    }
}

// The square wave's duty cycle is held between limits its frequency and edge times set (the least duty cycle
// leaves room for half of each edge): a value of any of the three that the limits refuse is refused as a tie
// of the duty cycle to the frequency, naming both with their values. The Check of each answers what the Set
// and the commit answer, from the values pending at rest, and what the Set applied on the fly answers while
// the board generates.
struct SquareWaveWrite {
    ViAttr attribute;
    ViReal64 value;
};

struct SquareWaveTie {
    const char* what;
    std::vector<SquareWaveWrite> committed;
    std::vector<SquareWaveWrite> pending;
    bool generating;
    SquareWaveWrite tried;
    std::vector<std::string> named;
    // Square steps of a frequency list at 1 MHz and 5 MHz in place of the function's square wave: each step's
    // frequency sets the limits, and the tie names the frequency-list handle.
    bool frequencyList = false;
};

constexpr ViAttr kSquareWaveRiseTime = qxVelmarQXFgenPlugin::attributeId::kInternalSquareWaveRiseTime;
constexpr ViAttr kSquareWaveFallTime = qxVelmarQXFgenPlugin::attributeId::kInternalSquareWaveFallTime;

const SquareWaveTie kSquareWaveTies[] = {
    {"a duty cycle below the least",
     {},
     {},
     false,
     {QXFGEN_ATTR_FUNC_DUTY_CYCLE_HIGH, 0.5},
     {"Property: Duty Cycle High", "Invalid Value: 500.0e-3", "Minimum Value: 824.212053e-3",
      "Conflicting Properties: Frequency", "Value: 1.0e6"}},
    {"a duty cycle above the greatest, on the fly",
     {},
     {},
     true,
     {QXFGEN_ATTR_FUNC_DUTY_CYCLE_HIGH, 99.5},
     {"Property: Duty Cycle High", "Maximum Value: 99.175788", "Conflicting Properties: Frequency",
      "Value: 1.0e6"}},
    {"a frequency the duty cycle held does not fit",
     {{QXFGEN_ATTR_FUNC_DUTY_CYCLE_HIGH, 1.0}},
     {},
     false,
     {QXFGEN_ATTR_FUNC_FREQUENCY, 5e6},
     {"Property: Duty Cycle High", "Invalid Value: 1.0", "Conflicting Properties: Frequency",
      "Value: 5.0e6"}},
    {"a frequency the duty cycle held does not fit, on the fly",
     {{QXFGEN_ATTR_FUNC_DUTY_CYCLE_HIGH, 1.0}},
     {},
     true,
     {QXFGEN_ATTR_FUNC_FREQUENCY, 5e6},
     {"Property: Duty Cycle High", "Invalid Value: 1.0", "Conflicting Properties: Frequency",
      "Value: 5.0e6"}},
    {"a rise time the duty cycle held does not fit",
     {{QXFGEN_ATTR_FUNC_DUTY_CYCLE_HIGH, 10.0}},
     {},
     false,
     {kSquareWaveRiseTime, 1e-7},
     {"Property: Duty Cycle High", "Invalid Value: 10.0", "Conflicting Properties: Frequency"}},
    {"a fall time the duty cycle held does not fit",
     {{QXFGEN_ATTR_FUNC_DUTY_CYCLE_HIGH, 10.0}},
     {},
     false,
     {kSquareWaveFallTime, 1e-7},
     {"Property: Duty Cycle High", "Invalid Value: 10.0", "Conflicting Properties: Frequency"}},
    {"a duty cycle a pending frequency does not fit",
     {},
     {{QXFGEN_ATTR_FUNC_FREQUENCY, 5e6}},
     false,
     {QXFGEN_ATTR_FUNC_DUTY_CYCLE_HIGH, 1.0},
     {"Property: Duty Cycle High", "Minimum Value: 4.121060", "Value: 5.0e6"}},
    {"a duty cycle a pending rise time does not fit",
     {},
     {{kSquareWaveRiseTime, 1e-7}},
     false,
     {QXFGEN_ATTR_FUNC_DUTY_CYCLE_HIGH, 10.0},
     {"Property: Duty Cycle High", "Invalid Value: 10.0", "Conflicting Properties: Frequency"}},
    {"a duty cycle a square step of the list does not fit",
     {},
     {},
     false,
     {QXFGEN_ATTR_FUNC_DUTY_CYCLE_HIGH, 1.0},
     {"Property: Duty Cycle High", "Minimum Value: 4.121060",
      "Conflicting Properties: Frequency List Handle"},
     true},
    {"a rise time a square step of the list does not fit with the duty cycle held",
     {{QXFGEN_ATTR_FUNC_DUTY_CYCLE_HIGH, 10.0}},
     {},
     false,
     {kSquareWaveRiseTime, 2e-8},
     {"Property: Duty Cycle High", "Invalid Value: 10.0", "Conflicting Properties: Frequency List Handle"},
     true},
};

void setEach(ViSession vi, const std::vector<SquareWaveWrite>& writes) {
    for (const SquareWaveWrite& write : writes)
        EXPECT_EQ(setOf(vi, "0", write.attribute, write.value), VI_SUCCESS) << write.attribute;
}

class ASquareWaveTie : public ::testing::TestWithParam<const char*> {};

TEST_P(ASquareWaveTie, NamesTheDutyCycleAndTheFrequencyAndTheCheckAnswersAsTheSet) {
    for (const SquareWaveTie& tie : kSquareWaveTies) {
        SCOPED_TRACE(std::string(GetParam()) + ": " + tie.what);
        ModelSession session(GetParam());
        const ViSession vi = session.vi;
        if (tie.frequencyList) {
            const ViReal64 frequencies[] = {1e6, 5e6};
            const ViReal64 durations[] = {1e-3, 1e-3};
            ViInt32 list = -1;
            ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_CreateFreqList)(vi, QXFGEN_VAL_WFM_SQUARE, 2, frequencies,
                                                             durations, &list),
                      VI_SUCCESS);
            ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(vi, QXFGEN_VAL_OUTPUT_FREQ_LIST),
                      VI_SUCCESS);
        } else {
            ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(vi, QXFGEN_VAL_OUTPUT_FUNC), VI_SUCCESS);
            ASSERT_EQ(setOf(vi, "0", QXFGEN_ATTR_FUNC_WAVEFORM, ViInt32{QXFGEN_VAL_WFM_SQUARE}), VI_SUCCESS);
        }
        setEach(vi, tie.committed);
        ASSERT_EQ(commit(vi), VI_SUCCESS);
        if (tie.generating) {
            ASSERT_EQ(initiate(vi), VI_SUCCESS);
        }
        setEach(vi, tie.pending);
        const Answer checked = answerOf(vi, checkOf(vi, "0", tie.tried.attribute, tie.tried.value));
        EXPECT_EQ(checked.code, kIviInvalidValue) << checked.text;
        for (const std::string& name : tie.named)
            EXPECT_NE(checked.text.find(name), std::string::npos) << name << " in " << checked.text;
        Answer done = answerOf(vi, setOf(vi, "0", tie.tried.attribute, tie.tried.value));
        if (!tie.generating && done.code >= VI_SUCCESS)
            done = answerOf(vi, commit(vi));
        EXPECT_EQ(checked, done) << "the Check answered otherwise than the Set and the commit";
        if (tie.generating) {
            EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_AbortGeneration)(vi), VI_SUCCESS);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(OneAndTwoChannels, ASquareWaveTie, ::testing::ValuesIn(kModels));

// Every configuration and Adjust export that takes a value, as the contract table lists the exports and
// their arguments, called with each wrong argument the table gives it from a configured session: its
// answer meets no code of the driver's own faults, a refusal changes nothing of the whole session, and a
// call taken leaves a session whose commit meets none of those codes either.
bool configuresOrAdjusts(const contractTable::FunctionLine& line) {
    const std::string_view name = line.name;
    return !line.unreachable && !line.params.empty() &&
           (name.starts_with("qxFgenVelmar_Configure") || name.starts_with("qxFgenVelmar_Adjust"));
}

std::vector<const contractTable::FunctionLine*> configureAndAdjustLines() {
    static const std::vector<contractTable::FunctionLine> lines = [] {
        std::vector<contractTable::FunctionLine> all;
        for (auto&& group : {contractTable::configurationLines(), contractTable::waveformLines(),
                             contractTable::sequenceScriptLines(), contractTable::generationLines()})
            std::ranges::copy_if(group, std::back_inserter(all), configuresOrAdjusts);
        return all;
    }();
    std::vector<const contractTable::FunctionLine*> pointers;
    for (const contractTable::FunctionLine& line : lines)
        pointers.push_back(&line);
    return pointers;
}

class ConfigureAndAdjustCalls : public ::testing::TestWithParam<const char*> {};

TEST_P(ConfigureAndAdjustCalls, AWrongValueMeetsNoFaultOfTheDriverAndItsRefusalChangesNothing) {
    for (const contractTable::FunctionLine* line : configureAndAdjustLines()) {
        for (std::size_t index = 0; index < line->params.size(); ++index) {
            for (const contractTable::Wrong& wrong :
                 contractTable::wrongsOf(static_cast<int>(index + 1), line->params[index])) {
                const std::string what = std::string(line->name) + " " + wrong.label;
                SCOPED_TRACE(std::string(GetParam()) + ": " + what);
                contractTable::RowSession session(GetParam(), contractTable::Precondition::kFresh, false);
                const ViSession vi = session.context.vi;
                const contractTable::Snapshot before = contractTable::fgenSnapshot(vi);
                contractTable::Args args(*line, session.context, wrong);
                const Answer called = answerOf(vi, line->call(args));
                expectNoFaultOfTheDriver(called, what);
                if (called.code < VI_SUCCESS) {
                    EXPECT_EQ(contractTable::snapshotDiff(before, contractTable::fgenSnapshot(vi)), "")
                        << "a refused call changed the session";
                    continue;
                }
                expectNoFaultOfTheDriver(answerOf(vi, commit(vi)), what + ", then the commit");
            }
        }
    }
}

bool takenWithSoundArguments(const contractTable::FunctionLine& line, const char* model) {
    contractTable::RowSession session(model, contractTable::Precondition::kFresh, false);
    const contractTable::Wrong sound;
    contractTable::Args args(line, session.context, sound);
    return answerOf(session.context.vi, line.call(args)).code >= VI_SUCCESS;
}

// One write a configuration or Adjust export makes, as its Check is asked: the channel string, the
// attribute and the value. A write whose range the export's earlier writes decide is checked by the Check
// only once they are made; a handle's refusal by the export names its parameter where the attribute's names
// the attribute; and an export may refuse, with a reason, a value the attribute takes.
struct PlannedWrite {
    std::string channel;
    ViAttr attribute;
    Value value;
    bool rangedByEarlierWrites = false;
    bool namesTheParameter = false;
    const char* refusesMore = nullptr;
};
using Plan = std::vector<PlannedWrite>;

// The value forms of the driver's table of attribute writes: one the export writes whatever its caller
// gives, and one whose range the export's earlier writes decide.
template <class V, bool kRanged>
struct Written {
    V value;
};
template <class V>
Written<V, false> fixed(V value) {
    return {value};
}
template <class V>
Written<V, true> rangedByEarlierWrites(V value) {
    return {value};
}

Value valueOf(ViInt32 value) {
    return value;
}
Value valueOf(ViReal64 value) {
    return value;
}
Value valueOf(ViBoolean value) {
    return value;
}
Value valueOf(ViConstString value) {
    return std::string(value ? value : "");
}

template <class V>
PlannedWrite planned(ViConstString channel, ViAttr attribute, V value) {
    return {channel ? channel : "", attribute, valueOf(value)};
}
template <class V, bool kRanged>
PlannedWrite planned(ViConstString channel, ViAttr attribute, Written<V, kRanged> value) {
    PlannedWrite write = planned(channel, attribute, value.value);
    write.rangedByEarlierWrites = kRanged;
    return write;
}

PlannedWrite namingTheParameter(PlannedWrite write, const char* refusesMore = nullptr) {
    write.namesTheParameter = true;
    write.refusesMore = refusesMore;
    return write;
}

// The argument at the index (from 1) as the export's parameter of type T takes it.
template <class T>
T argumentOf(const contractTable::Args& args, int index) {
    if constexpr (std::is_same_v<T, ViConstString>)
        return args.s(index);
    else if constexpr (std::is_same_v<T, ViReal64>)
        return args.r(index);
    else if constexpr (std::is_same_v<T, ViBoolean>)
        return args.b(index);
    else
        return static_cast<T>(args.i(index));
}

// A plan written as a function of the export's own parameters, called with the row's arguments.
template <class F>
struct PlanFunction;
template <class C, class... P>
struct PlanFunction<Plan (C::*)(P...) const> {
    static constexpr std::size_t kArity = sizeof...(P);
    template <class F, std::size_t... I>
    static Plan call(const F& function, const contractTable::Args& args, std::index_sequence<I...>) {
        return function(argumentOf<std::decay_t<P>>(args, static_cast<int>(I) + 1)...);
    }
    template <class F>
    static Plan call(const F& function, const contractTable::Args& args) {
        return call(function, args, std::index_sequence_for<P...>{});
    }
};

struct ExportPlan {
    std::string name;
    std::size_t arity;
    std::function<Plan(const contractTable::Args&)> plan;
};

template <class F>
ExportPlan exportPlan(std::string name, F function) {
    using Function = PlanFunction<decltype(&F::operator())>;
    return {std::move(name), Function::kArity,
            [function](const contractTable::Args& args) { return Function::call(function, args); }};
}

// The writes of a call that chooses what the channel plays by its handle, then its gain and offset.
auto handleGainAndOffset(ViAttr handleAttribute) {
    return [handleAttribute](ViConstString channelName, ViInt32 handle, ViReal64 gain, ViReal64 offset) {
        return Plan{namingTheParameter(planned(channelName, handleAttribute, handle)),
                    planned(channelName, QXFGEN_ATTR_ARB_GAIN, gain),
                    planned(channelName, QXFGEN_ATTR_ARB_OFFSET, offset)};
    };
}

// The exports written by hand, with the writes their arguments make.
std::vector<ExportPlan> plansWrittenByHand() {
    return {
        exportPlan("ConfigureArbWaveform", handleGainAndOffset(QXFGEN_ATTR_ARB_WAVEFORM_HANDLE)),
        exportPlan("ConfigureArbSequence", handleGainAndOffset(QXFGEN_ATTR_ARB_SEQUENCE_HANDLE)),
        exportPlan("ConfigureFreqList",
                   [](ViConstString channelName, ViInt32 frequencyListHandle, ViReal64 amplitude,
                      ViReal64 dcOffset, ViReal64 startPhase) {
                       return Plan{
                           namingTheParameter(
                               planned(channelName, QXFGEN_ATTR_FREQ_LIST_HANDLE, frequencyListHandle),
                               frequencyListHandle == -1
                                   ? "no list (-1, the attribute's default, which selects the only one)"
                                   : nullptr),
                           planned(channelName, QXFGEN_ATTR_FUNC_AMPLITUDE, amplitude),
                           planned(channelName, QXFGEN_ATTR_FUNC_DC_OFFSET, dcOffset),
                           planned(channelName, QXFGEN_ATTR_FUNC_START_PHASE, startPhase)};
                   }),
        // Its destination is written on the marker the call itself names (RefusedAtTheCall).
        exportPlan("ConfigureSparseMarker",
                   [](ViConstString, ViInt32, ViInt64, ViInt64, ViConstString) { return Plan{}; }),
        // A channel string alone.
        exportPlan("ConfigureChannels", [](ViConstString) { return Plan{}; }),
        // A shift of each channel's delay, not a value of it (RefusedAtTheCall).
        exportPlan("AdjustSampleClockRelativeDelay", [](ViReal64) { return Plan{}; }),
    };
}

// Each configuration or Adjust export that takes a value, with the writes its arguments make: those the
// driver defines from its table of attribute writes, as the table gives them, and those written by hand.
const std::vector<ExportPlan>& exportPlans() {
    using namespace qxVelmarQXFgenPlugin;
#define QX_PLAN_WRITE(channels, attribute, value) planned(channels, attribute, value),
#define QX_PLAN_REQUIRED(parameter, name)
#define QX_PLAN_EXPORT(name, parameters, writes) exportPlan(#name, [] parameters { return Plan{writes}; }),
    static const std::vector<ExportPlan> plans = [] {
        std::vector<ExportPlan> all = {QX_ATTRIBUTE_EXPORTS(QX_PLAN_EXPORT, QX_PLAN_WRITE, QX_PLAN_REQUIRED)};
        std::ranges::move(plansWrittenByHand(), std::back_inserter(all));
        return all;
    }();
#undef QX_PLAN_EXPORT
#undef QX_PLAN_REQUIRED
#undef QX_PLAN_WRITE
    return plans;
}

const ExportPlan* exportPlanOf(std::string_view exportName) {
    exportName.remove_prefix(std::string_view("qxFgenVelmar_").size());
    const auto found = std::ranges::find(exportPlans(), exportName, &ExportPlan::name);
    return found == exportPlans().end() ? nullptr : &*found;
}

// A configuration or Adjust export the contract table lists and the map above leaves out fails here until
// its writes are written down, with as many parameters as the export takes.
TEST(ConfigureAndAdjustWrites, EveryExportThatTakesAValueIsMappedToTheAttributesItWrites) {
    for (const contractTable::FunctionLine* line : configureAndAdjustLines()) {
        const ExportPlan* plan = exportPlanOf(line->name);
        if (plan == nullptr)
            ADD_FAILURE() << line->name << " is not in the map of the attributes each export writes";
        else
            EXPECT_EQ(plan->arity, line->params.size()) << line->name;
    }
}

// What the export should answer, in the order it refuses: first a value one of its writes never takes (the
// first such refusal of the Checks of its writes, in order, each from the session as it stands), then what
// the running board refuses of the first write it cannot make (a setting it cannot change on the fly, or one
// the on-the-fly path does not apply); none where it writes no value or a write ranged by the earlier ones
// would be asked first.
struct Expected {
    std::optional<Answer> answer;
    const PlannedWrite* refusedBy = nullptr;
    bool refusesMore = false;
};

bool refusedByTheRunningBoard(bool generating, ViStatus code) {
    return code == kErrorDeviceIsRunning || (generating && code == kIviAttributeNotSupported);
}

Expected expectedOf(ViSession vi, const Plan& plan, bool generating) {
    if (plan.empty())
        return {std::nullopt};
    Expected expected{Answer{}};
    std::optional<Expected> refusedWhileRunning;
    for (const PlannedWrite& write : plan) {
        expected.refusesMore = expected.refusesMore || write.refusesMore != nullptr;
        if (write.rangedByEarlierWrites)
            return {std::nullopt};
        const Answer checked = answerOf(vi, checkOf(vi, write.channel.c_str(), write.attribute, write.value));
        const bool running = refusedByTheRunningBoard(generating, checked.code);
        if (running && !refusedWhileRunning)
            refusedWhileRunning = Expected{checked, &write, expected.refusesMore};
        else if (checked.code < VI_SUCCESS && !running)
            return {checked, &write, expected.refusesMore};
    }
    return refusedWhileRunning.value_or(expected);
}

// For every export this model takes with sound arguments, with the sound arguments and each wrong one the
// contract table gives: where a Check of its writes refuses, the export refuses with the same code and text
// (the code alone where the export names its parameter) and changes nothing of the whole session; where
// every Check takes, so does the export (unless the map says it refuses more).
std::size_t expectEachExportAnswersAsTheCheck(const char* model, contractTable::Precondition precondition) {
    std::size_t refusals = 0;
    for (const contractTable::FunctionLine* line : configureAndAdjustLines()) {
        const ExportPlan* plan = exportPlanOf(line->name);
        if (plan == nullptr || !takenWithSoundArguments(*line, model))
            continue;
        std::vector<contractTable::Wrong> wrongs{contractTable::Wrong{}};
        for (std::size_t index = 0; index < line->params.size(); ++index)
            std::ranges::copy(contractTable::wrongsOf(static_cast<int>(index + 1), line->params[index]),
                              std::back_inserter(wrongs));
        for (const contractTable::Wrong& wrong : wrongs) {
            if (wrong.null)
                continue;
            const std::string what =
                std::string(line->name) + " " + (wrong.index < 0 ? "sound" : wrong.label);
            SCOPED_TRACE(std::string(model) + ": " + what);
            contractTable::RowSession session(model, precondition, false);
            const ViSession vi = session.context.vi;
            contractTable::Args args(*line, session.context, wrong);
            const Plan writes = plan->plan(args);
            const Expected expected =
                expectedOf(vi, writes, precondition != contractTable::Precondition::kFresh);
            const contractTable::Snapshot before = contractTable::fgenSnapshot(vi);
            const Answer called = answerOf(vi, line->call(args));
            if (called.code < VI_SUCCESS) {
                EXPECT_EQ(contractTable::snapshotDiff(before, contractTable::fgenSnapshot(vi)), "")
                    << "a refused call changed the session";
            }
            if (!expected.answer)
                continue;
            // An export that refuses more refuses such a value with its own answer, first.
            if (expected.refusesMore && called.code < VI_SUCCESS && called.code != expected.answer->code)
                continue;
            if (expected.answer->code < VI_SUCCESS) {
                ++refusals;
                EXPECT_EQ(called.code, expected.answer->code)
                    << called.text << "\nthe Check: " << expected.answer->text;
                if (!expected.refusedBy->namesTheParameter) {
                    EXPECT_EQ(called.text, expected.answer->text);
                }
            } else if (!expected.refusesMore) {
                EXPECT_GE(called.code, VI_SUCCESS) << "every Check took the values: " << called.text;
            }
        }
    }
    return refusals;
}

class ConfigureAndAdjustAnswerAsTheCheck : public ::testing::TestWithParam<const char*> {};

TEST_P(ConfigureAndAdjustAnswerAsTheCheck, OfTheAttributesTheyWrite) {
    EXPECT_GT(expectEachExportAnswersAsTheCheck(GetParam(), contractTable::Precondition::kFresh), 10u);
}

// While the board generates a function, where a write the board cannot take on the fly is refused.
TEST_P(ConfigureAndAdjustAnswerAsTheCheck, OfTheAttributesTheyWriteWhileTheBoardGenerates) {
    EXPECT_GT(expectEachExportAnswersAsTheCheck(GetParam(), contractTable::Precondition::kFuncGenerating),
              10u);
}

INSTANTIATE_TEST_SUITE_P(OneAndTwoChannels, RefusedAtTheCall, ::testing::ValuesIn(kModels));
INSTANTIATE_TEST_SUITE_P(OneAndTwoChannels, ConfigureAndAdjustAnswerAsTheCheck, ::testing::ValuesIn(kModels));
INSTANTIATE_TEST_SUITE_P(EachFamily, ConfigureAndAdjustCalls, ::testing::ValuesIn(kFamilyModels));
INSTANTIATE_TEST_SUITE_P(EachFamily, ATieWaitsForTheCommit, ::testing::ValuesIn(kFamilyModels));

}  // namespace checkAnswersAsTheSet
}  // namespace
}  // namespace qxtest
