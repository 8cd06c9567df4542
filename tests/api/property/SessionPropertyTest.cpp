// Sequences of exported calls on a simulated session of one and of two channels, against a model of what a
// user can observe: a refused call changes nothing, a taken one reads back as the model says, a Check
// answers as the model does, an export and its import are taken and restore what the session reads, and no
// call answers the driver's own fault. QX_PROPERTY_PARAMS fixes the seed and the number of sequences unless
// RC_PARAMS gives them (scripts/property.sh); every seed that once found a fault runs too, each with its own
// few sequences.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>

#include <rapidcheck/gtest.h>

#include "tests/api/property/SessionCommands.h"

namespace sessionProperty {
namespace {

struct Model {
    const char* name;
    const char* label;
};

const Model kModels[] = {{"6634 (1CH)", "OneChannel"}, {"6634 (2CH)", "TwoChannels"}};

// The full set, and sets of their own for the interplay a full sequence reaches too seldom.
struct CommandSet {
    const char* label;
    CommandGen (*commands)(const Plan&);
};

const CommandSet kCommandSets[] = {
    {"AllCalls", &sessionCommands},
    {"Scripts", &scriptCommands},
    {"Markers", &markerCommands},
    {"FrequencyLists", &frequencyListCommands},
};

void PrintTo(const Model& model, std::ostream* out) {
    *out << model.name;
}

void PrintTo(const CommandSet& commandSet, std::ostream* out) {
    *out << commandSet.label;
}

auto sequencesOn(const std::string& model, CommandGen (*commands)(const Plan&) = &sessionCommands) {
    return [model, commands] {
        PropertySession session(model);
        rc::state::check(Plan{}, session, commands);
    };
}

class Sequences : public ::testing::TestWithParam<std::tuple<CommandSet, Model>> {};

TEST_P(Sequences, HoldAgainstTheModel) {
    const auto& [commandSet, model] = GetParam();
    ::setenv("RC_PARAMS", QX_PROPERTY_PARAMS, 0);
    rc::detail::checkGTest(sequencesOn(model.name, commandSet.commands));
}

std::string nameOf(const ::testing::TestParamInfo<Sequences::ParamType>& info) {
    return std::string(std::get<CommandSet>(info.param).label) + "On" + std::get<Model>(info.param).label;
}

INSTANTIATE_TEST_SUITE_P(SessionProperty, Sequences,
                         ::testing::Combine(::testing::ValuesIn(kCommandSets), ::testing::ValuesIn(kModels)),
                         nameOf);

// Seeds that once found a fault of the driver or of this test.
constexpr std::uint64_t kSeedsThatFoundFaults[] = {
    795659986,  228154062,  1818156564, 2792730127, 4184896725, 1931278919, 2558711005, 3862181649,
    3243588754, 1,          9,          22,         26,         1556122159, 3724078351, 1809606177,
    1161365139, 3398891527, 3267986842, 2123429435, 4095278630, 3532841077,
};
constexpr int kSequencesOfEachSeed = 4;
constexpr int kLongestSequence = 80;

class SeedThatFoundAFault : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(SeedThatFoundAFault, StillHoldsOnBothModels) {
    rc::detail::TestParams params;
    params.seed = GetParam();
    params.maxSuccess = kSequencesOfEachSeed;
    params.maxSize = kLongestSequence;
    for (const Model& model : kModels) {
        rc::detail::TestMetadata metadata;
        metadata.id = metadata.description = std::string(model.name) + " seed " + std::to_string(GetParam());
        const rc::detail::TestResult result =
            rc::detail::checkTestable(sequencesOn(model.name), metadata, params);
        if (!result.is<rc::detail::SuccessResult>()) {
            std::ostringstream message;
            rc::detail::printResultMessage(result, message);
            ADD_FAILURE() << metadata.description << ":\n" << message.str();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SessionProperty, SeedThatFoundAFault, ::testing::ValuesIn(kSeedsThatFoundFaults));

}  // namespace
}  // namespace sessionProperty
