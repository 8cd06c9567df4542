/*
 * Feeds JSON texts to the parsers of seeds, destinations and modifiers and checks the values or
 * the request error that come out. Seeds and destinations hand terminal names to a resolver, and
 * the recording one here returns predictable ids. Broken JSON and wrongly typed known fields raise
 * an error, while a valid text with another root type gives an empty result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/qxerr/Exception.h"
#include "qxarkra/qxroco/RoCoUtils.h"
#include "tests/support/RaisedException.h"

namespace qxroco {
namespace {

// Names in the texts, as the resolver received them; each resolves to 40 + its position.
struct RecordingResolver {
    std::vector<std::string> names;
    TerminalResolver resolver() {
        // Captures this, so the recorder must outlive the function it returns. The name is copied
        // because a view does not own its characters.
        return [this](std::string_view name) {
            names.emplace_back(name);
            // The size is read after the append, hence the minus one: the first name gives 40 + 1
            // - 1 = 40, the second 41.
            return static_cast<std::uint32_t>(40 + names.size() - 1);
        };
    }
};

// The detail of the request error that `parse` throws, "" when it throws none.
template <class Parse>
std::string failureOf(Parse parse) {
    const qxtest::Raised failure = qxtest::raisedBy(parse);
    // When nothing is thrown no check fails here; the detail is empty and the caller's search for
    // an expected text fails instead.
    if (failure.raised) {
        EXPECT_EQ(failure.code, -52005);
    }
    return failure.detail;
}

TEST(RoCoUtilsTest, SeedsAreReadInOrder) {
    RecordingResolver names;
    // The second seed has its keys in another order, a text srcDeviceToken that is accepted
    // without going to the resolver, and an unknown key that is ignored. Its cost 4.9 loses the
    // fraction and becomes 4.
    const auto seeds = parseSeeds(
        R"([{"terminal":"PFI0","cost":3,"constraints":{}},)"
        R"( {"srcDeviceToken":"x","terminal":"p\u0046I1","cost":4.9,"other":[1],"constraints":{"inversionNeeded":true}}])",
        names.resolver());
    ASSERT_EQ(seeds.size(), 2u);
    EXPECT_EQ(seeds[0].terminalId, 40u);
    EXPECT_EQ(seeds[0].cost, 3u);
    EXPECT_EQ(seeds[0].inversionNeeded, 0);
    EXPECT_EQ(seeds[1].terminalId, 41u);
    EXPECT_EQ(seeds[1].cost, 4u);
    EXPECT_EQ(seeds[1].inversionNeeded, 1);
    // Names are handed on as written, escapes and all.
    EXPECT_EQ(names.names, (std::vector<std::string>{"PFI0", R"(p\u0046I1)"}));
}

TEST(RoCoUtilsTest, TextsThatAreNoArrayGiveNothing) {
    RecordingResolver names;
    for (const char* text : {"[]", "{}", "3", " null "}) {
        EXPECT_TRUE(parseSeeds(text, names.resolver()).empty()) << text;
        EXPECT_TRUE(parseDestinations(text, names.resolver()).empty()) << text;
    }
    EXPECT_EQ(parseDestinations(R"(["PFI0", "pxi_trig0"])", names.resolver()).size(), 2u);
}

TEST(RoCoUtilsTest, RequestErrorsNameTheirCauseAndTheOffendingValue) {
    struct Case {
        const char* seeds;
        const char* destinations;
        const char* modifiers;
        const char* debug;
    };
    // One text per row is at fault and the other two are neutral, so the message can come from one
    // parser alone. Seeds are checked in order and the first fault ends the parse: the row with
    // two seeds reports the missing cost of the first, not the missing terminal of the second.
    const Case cases[] = {
        {"[1]", "[]", "{}", R"("qxroco_debug":"seed must be an object")"},
        {"[]", R"(["PFI0",2])", "{}",
         R"("qxroco_debug":{"msg":"Terminals must be strings","json":["PFI0",2]})"},
        {R"([{"terminal":1}])", "[]", "{}",
         R"("qxroco_debug":{"msg":"terminal name must be a string","json":{"terminal":1}})"},
        {R"([{"terminal":"PFI0","srcDeviceToken":3}])", "[]", "{}",
         R"("msg":"srcDeviceToken name must be a string")"},
        {R"([{"terminal":"PFI0","cost":"1"}])", "[]", "{}", R"("msg":"cost must be a number")"},
        {"[{}]", "[]", "{}", R"("qxroco_debug":{"msg":"terminal field missing","json":{}})"},
        {R"([{"terminal":"PFI0","constraints":{}}, {"x":1}])", "[]", "{}",
         R"({"msg":"cost field missing or invalid","json":{"terminal":"PFI0","constraints":{}}})"},
        {R"([{"terminal":"PFI0","cost":1}])", "[]", "{}", R"("msg":"constraints field missing")"},
        {R"([{"terminal":"PFI0","cost":1,"constraints":[]}])", "[]", "{}",
         R"("msg":"constraints must be an object")"},
        {R"([{"terminal":"PFI0","cost":1,"constraints":{"inversionNeeded":1}}])", "[]", "{}",
         R"("qxroco_debug":{"msg":"Unexpected constraint type","constraint":"inversionNeeded","expected_type":2,"actual_type":3})"},
        {"[]", "[]", R"({"required":5})",
         R"("qxroco_debug":{"msg":"modifiers type must be object","json":{"required":5}})"},
        {"[]", "[]", R"({"required":{"x":null}})",
         R"("qxroco_debug":"Required route modifier has unrecognized type")"},
        {"[]", "[]", R"({"required":{"x":[]}})", R"("Required route modifier has unrecognized type")"},
        {"[", "[]", "{}", R"("qxroco_debug":"invalid JSON")"},
        {"[]", R"(["PFI0")", "{}", R"("qxroco_debug":"invalid JSON")"},
        {"[]", "[]", "{} {}", R"("qxroco_debug":"invalid JSON")"},
        {"[]", "[]", R"({"a":"\x"})", R"("qxroco_debug":"invalid JSON")"},
        {"[]", "[]", "", R"("qxroco_debug":"invalid JSON")"},
    };
    for (const Case& c : cases) {
        RecordingResolver names;
        qxark::ModifierSet modifiers;
        const std::string detail = failureOf([&] {
            parseSeeds(c.seeds, names.resolver());
            parseDestinations(c.destinations, names.resolver());
            parseModifiers(c.modifiers, modifiers);
        });
        EXPECT_NE(detail.find(c.debug), std::string::npos)
            << c.seeds << " " << c.destinations << " " << c.modifiers << ": " << detail;
        EXPECT_NE(detail.find(R"("error_constant":"qxapalerr_invalidParameter")"), std::string::npos)
            << detail;
    }
}

TEST(RoCoUtilsTest, ConstraintsOfOtherKindsOrNamesAreSkipped) {
    RecordingResolver names;
    const auto seeds = parseSeeds(
        R"([{"terminal":"A","cost":1,"constraints":{"inversionNeeded":null,"unknown":5,"other":"x","deep":{"a":1}}}])",
        names.resolver());
    ASSERT_EQ(seeds.size(), 1u);
    // A null inversionNeeded counts as not given and leaves 0, whereas the number 1 is an error in
    // the test above.
    EXPECT_EQ(seeds[0].inversionNeeded, 0);
    // A null text fails as invalid JSON before the empty resolver could be called.
    EXPECT_EQ(failureOf([] { parseSeeds(nullptr, {}); }).find("invalid JSON") != std::string::npos, true);
}

TEST(RoCoUtilsTest, ModifiersSetTheFlagOrMarkUnsupportedRequiredOnes) {
    struct Case {
        const char* modifiers;
        std::uint32_t flags;
        bool unsupportedRequired;
    };
    // An unknown modifier under required sets the mark without throwing when its value is a flag
    // or text; under optional it is ignored, whichever of the listed types it has. In the third
    // row the false under optional, which comes later, undoes the true under required, so the
    // flags end at 0 and not 1.
    const Case cases[] = {
        {R"({"required":{"calculateIgnoresReservations":true}})", 1, false},
        {R"({"optional":{"calculateIgnoresReservations":true}})", 1, false},
        {R"({"required":{"calculateIgnoresReservations":true},"optional":{"calculateIgnoresReservations":false}})",
         0, false},
        {R"({"required":{"somethingElse":true}})", 0, true},
        {R"({"required":{"somethingElse":"value"}})", 0, true},
        {R"({"optional":{"somethingElse":true,"text":"v","n":1,"z":null,"a":[],"o":{}}})", 0, false},
        {R"({"other":{"x":5},"required":{}})", 0, false},
        {"{}", 0, false},
        {"[]", 0, false},
    };
    for (const Case& c : cases) {
        qxark::ModifierSet set;
        parseModifiers(c.modifiers, set);
        EXPECT_EQ(set.flags, c.flags) << c.modifiers;
        EXPECT_EQ(set.unsupportedRequired, c.unsupportedRequired) << c.modifiers;
    }
}

}  // namespace
}  // namespace qxroco
