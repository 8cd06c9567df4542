// Sequences of exported calls on a simulated session of one and of two channels, against a model of what a
// user can observe: a refused call changes nothing, a write taken where the session committed leaves the
// commit nothing to refuse but a tie to an attribute it did not give, a taken one reads back as the model says, a Check
// answers as the model does, an export and its import are taken and restore what the session reads, and no
// call answers the driver's own fault. QX_PROPERTY_PARAMS fixes the seed and the number of sequences unless
// RC_PARAMS gives them (scripts/property.sh); every seed that once found a fault runs too, each with its own
// few sequences, and each fault found replays as the call sequence it was shrunk to.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <iterator>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <rapidcheck/gtest.h>

#include "tests/api/property/FoundSequences.h"
#include "tests/api/property/SessionCommands.h"

namespace sessionProperty {

void PrintTo(const CommandSet& commandSet, std::ostream* out) {
    *out << commandSet.label;
}

namespace {

struct Model {
    const char* name;
    const char* label;
};

const Model kModels[] = {{"6634 (1CH)", "OneChannel"}, {"6634 (2CH)", "TwoChannels"}};

// The full set, and sets of their own for the interplay a full sequence reaches too seldom.
const CommandSet kCommandSets[] = {kAllCalls,       kScripts,    kMarkers,
                                   kFrequencyLists, kAttributes, kDelayAdjustments};

void PrintTo(const Model& model, std::ostream* out) {
    *out << model.name;
}

auto sequencesOn(const std::string& model, const CommandSet& commandSet) {
    return [model, commandSet] {
        PropertySession session(model);
        const auto commands =
            *rc::gen::scale(commandSet.lengthScale, rc::state::gen::commands(Plan{}, commandSet.commands));
        rc::state::runAll(commands, Plan{}, session);
    };
}

// Whether the sequences run with the fixed parameters, RC_PARAMS being given by no one else.
bool fixedRun() {
    static const bool fixed = ::getenv("RC_PARAMS") == nullptr;
    return fixed;
}

// What the fixed run of a process must have drawn. Each label has one owner: the first set of
// kOwnersFirst that lists it, the sets of their own drawing their rows many times over, the full set what no
// other lists. The tally is printed after every run; each set that held on every model in the process fails
// it for a label it owns and the process never drew, so that the sets may run in processes of their own. A
// run with other parameters reports what it missed.
const CommandSet kOwnersFirst[] = {kAttributes, kMarkers, kFrequencyLists, kScripts, kAllCalls};

std::string ownerOf(const std::string& label) {
    for (const CommandSet& commandSet : kOwnersFirst) {
        const std::vector<std::string> labels = commandSet.labels();
        if (std::find(labels.begin(), labels.end(), label) != labels.end())
            return commandSet.label;
    }
    return "";
}

class DrawsOfTheRun : public ::testing::Environment {
public:
    // A set ran on a model; it held there under the fixed parameters or not.
    static void ran(const CommandSet& commandSet, bool held) {
        Runs& runs = runsOf()[commandSet.label];
        ++runs.models;
        runs.heldFixed += held && fixedRun() ? 1 : 0;
    }
    void TearDown() override {
        std::cout << "How often each command, row and kind of value was drawn:\n";
        for (const auto& [label, count] : DrawTally::counts())
            std::cout << "  " << count << "  " << label << "\n";
        for (const CommandSet& commandSet : kCommandSets) {
            const auto runs = runsOf().find(commandSet.label);
            if (runs == runsOf().end())
                continue;
            const bool held = runs->second.heldFixed == static_cast<int>(std::size(kModels));
            for (const std::string& label : commandSet.labels()) {
                if (DrawTally::counts()[label] != 0 || ownerOf(label) != commandSet.label)
                    continue;
                if (held)
                    ADD_FAILURE() << "The fixed run of " << commandSet.label << " never drew " << label;
                else
                    std::cout << "Never drawn: " << label << "\n";
            }
        }
    }

private:
    struct Runs {
        int models = 0;
        int heldFixed = 0;
    };
    static std::map<std::string, Runs>& runsOf() {
        static std::map<std::string, Runs> runs;
        return runs;
    }
};

const ::testing::Environment* const kDrawsOfTheRun = ::testing::AddGlobalTestEnvironment(new DrawsOfTheRun);

class Sequences : public ::testing::TestWithParam<std::tuple<CommandSet, Model>> {};

TEST_P(Sequences, HoldAgainstTheModel) {
    const auto& [commandSet, model] = GetParam();
    fixedRun();
    ::setenv("RC_PARAMS", QX_PROPERTY_PARAMS, 0);
    rc::detail::checkGTest(sequencesOn(model.name, commandSet));
    DrawsOfTheRun::ran(commandSet, !HasFailure());
}

std::string nameOf(const ::testing::TestParamInfo<Sequences::ParamType>& info) {
    return std::string(std::get<CommandSet>(info.param).label) + "On" + std::get<Model>(info.param).label;
}

INSTANTIATE_TEST_SUITE_P(SessionProperty, Sequences,
                         ::testing::Combine(::testing::ValuesIn(kCommandSets), ::testing::ValuesIn(kModels)),
                         nameOf);

// What a document carries of the waveforms, their markers and the marker events, on every model: each
// session restored from its export reads, commits and starts as the one that exported it.
const Model kEveryModel[] = {{"6614 (1CH)", "Model6614OneChannel"}, {"6614 (2CH)", "Model6614TwoChannels"},
                             {"6624 (1CH)", "Model6624OneChannel"}, {"6624 (2CH)", "Model6624TwoChannels"},
                             {"6634 (1CH)", "Model6634OneChannel"}, {"6634 (2CH)", "Model6634TwoChannels"},
                             {"Velmar Rev A 160", "RevA160"},       {"Velmar Rev A 325", "RevA325"},
                             {"Velmar Rev B 160", "RevB160"},       {"Velmar Rev B 325", "RevB325"}};

class RoundTrips : public ::testing::TestWithParam<Model> {};

TEST_P(RoundTrips, RestoreWhatTheySaved) {
    fixedRun();
    ::setenv("RC_PARAMS", QX_PROPERTY_PARAMS, 0);
    rc::detail::checkGTest(sequencesOn(GetParam().name, kMarkers));
}

INSTANTIATE_TEST_SUITE_P(SessionProperty, RoundTrips, ::testing::ValuesIn(kEveryModel),
                         [](const ::testing::TestParamInfo<Model>& info) {
                             return std::string(info.param.label);
                         });

// Seeds that once found a fault of the driver or of this test, each with the command set that found it. They
// draw other sequences once the draws change: the fault a seed found replays exactly only where its shrunk
// sequence is kept (FoundSequences.cpp).
struct FoundFault {
    std::uint64_t seed;
    CommandSet commandSet;
};

const FoundFault kSeedsThatFoundFaults[] = {
    {795659986, kAllCalls},
    {228154062, kAllCalls},
    {1818156564, kAllCalls},
    {2792730127, kAllCalls},
    {4184896725, kAllCalls},
    {1931278919, kAllCalls},
    {2558711005, kAllCalls},
    {3862181649, kAllCalls},
    {3243588754, kAllCalls},
    {1, kAllCalls},
    {9, kAllCalls},
    {22, kAllCalls},
    {26, kAllCalls},
    {1556122159, kAllCalls},
    {3724078351, kAllCalls},
    {1809606177, kAllCalls},
    {1161365139, kAllCalls},
    {3398891527, kAllCalls},
    {3267986842, kAllCalls},
    {2123429435, kAllCalls},
    {2761628674, kAllCalls},
    {103234547, kAllCalls},
    {2759634887, kAllCalls},
    {4095278630, kAllCalls},
    {3532841077, kFrequencyLists},
    {117943328, kMarkers},
    {2982887710, kMarkers},
    {491072455, kMarkers},
    {3881688546, kMarkers},
    {2821084302, kMarkers},
    {2663981650, kMarkers},
    {1354104464, kAllCalls},
    {3359588648, kAllCalls},
    {91938131, kAllCalls},
    {2704226890, kAllCalls},
    {626833570, kAllCalls},
    {2253900664, kDelayAdjustments},
    {2915571523, kAllCalls},
};

void PrintTo(const FoundFault& found, std::ostream* out) {
    *out << found.commandSet.label << " seed " << found.seed;
}

constexpr int kSequencesOfEachSeed = 4;
constexpr int kLongestSequence = 80;

class SeedThatFoundAFault : public ::testing::TestWithParam<FoundFault> {};

// Fails the test with RapidCheck's message unless the testable holds under the parameters.
template <class Testable>
void expectHolds(const Testable& testable, const std::string& description,
                 const rc::detail::TestParams& params) {
    rc::detail::TestMetadata metadata;
    metadata.id = metadata.description = description;
    const rc::detail::TestResult result = rc::detail::checkTestable(testable, metadata, params);
    if (!result.is<rc::detail::SuccessResult>()) {
        std::ostringstream message;
        rc::detail::printResultMessage(result, message);
        ADD_FAILURE() << description << ":\n" << message.str();
    }
}

TEST_P(SeedThatFoundAFault, StillHoldsOnBothModels) {
    const FoundFault& found = GetParam();
    rc::detail::TestParams params;
    params.seed = found.seed;
    params.maxSuccess = kSequencesOfEachSeed;
    params.maxSize = kLongestSequence;
    // Shrinking reruns the sequences hundreds of times: a seed's failure prints the sequence as drawn, and
    // the RC_PARAMS line below replays the seed through SessionProperty/Sequences, which shrinks it.
    params.disableShrinking = true;
    for (const Model& model : kModels)
        expectHolds(sequencesOn(model.name, found.commandSet),
                    std::string(model.name) + " " + found.commandSet.label + " seed " +
                        std::to_string(found.seed) + " (RC_PARAMS=\"seed=" + std::to_string(found.seed) +
                        " max_success=" + std::to_string(kSequencesOfEachSeed) +
                        " max_size=" + std::to_string(kLongestSequence) +
                        "\" --gtest_filter=SessionProperty/Sequences.*/" + found.commandSet.label + "*)",
                    params);
}

std::string seedNameOf(const ::testing::TestParamInfo<FoundFault>& info) {
    return std::string(info.param.commandSet.label) + "Seed" + std::to_string(info.param.seed);
}

INSTANTIATE_TEST_SUITE_P(SessionProperty, SeedThatFoundAFault, ::testing::ValuesIn(kSeedsThatFoundFaults),
                         seedNameOf);

class SequenceThatFoundAFault : public ::testing::TestWithParam<FoundSequence> {};

// The steps run once, as written, through the checks every drawn sequence goes through.
TEST_P(SequenceThatFoundAFault, HoldsAgainstTheModel) {
    const FoundSequence& found = GetParam();
    rc::detail::TestParams once;
    once.maxSuccess = 1;
    expectHolds(
        [&found] {
            PropertySession session(found.model);
            for (const Step& step : found.steps())
                step->run(Plan{}, session);
        },
        std::string(found.label) + " on " + found.model, once);
}

INSTANTIATE_TEST_SUITE_P(SessionProperty, SequenceThatFoundAFault, ::testing::ValuesIn(foundSequences()),
                         [](const ::testing::TestParamInfo<FoundSequence>& info) {
                             return info.param.label;
                         });

}  // namespace
}  // namespace sessionProperty
