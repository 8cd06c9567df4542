/*
 * Joins attribute texts with commas and splits a comma-separated text into pieces for a callback.
 * The callback `collect` gets a `Delivered` as its context, records the pieces, their lengths and
 * the incoming status there, and answers the code stored in it. A test therefore sets `answer`
 * before the call and reads the record afterwards.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "session/AttributeStrings.h"
#include "tests/experts/RaisedCode.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

constexpr std::int32_t kNullTextArray = static_cast<std::int32_t>(0xBFFF003C);

TEST(JoinAttributeStrings, JoinsTheTextsWithCommasAsTheyAre) {
    const char* texts[] = {"a", " b ", "", "c,d"};
    // The empty third text still gets its separator, so the result ends in a comma.
    EXPECT_EQ(joinAttributeStrings(texts, 3), "a, b ,");
    EXPECT_EQ(joinAttributeStrings(texts, 4), "a, b ,,c,d");
    EXPECT_EQ(joinAttributeStrings(texts, 0), "");
    std::unique_ptr<qxerr::Status> failure;
    // A null array is refused even with a count of zero.
    EXPECT_EQ(test::raisedCode([] { joinAttributeStrings(nullptr, 0); }, failure), kNullTextArray);
    const char* withNull[] = {"a", nullptr};
    EXPECT_EQ(test::raisedCode([&] { joinAttributeStrings(withNull, 2); }, failure), kNullTextArray);
}

struct Delivered {
    std::vector<std::string> pieces;
    std::vector<std::size_t> lengths;
    // Starts at 99 so that a callback that was not called cannot pass for one that saw status 0.
    std::int32_t statusSeen = 99;
    std::int32_t answer = 0;
};

void collect(void* context, const char* const* values, std::size_t count, const std::size_t* lengths,
             qxajel_Status* status) {
    auto& delivered = *static_cast<Delivered*>(context);
    delivered.pieces.assign(values, values + count);
    delivered.lengths.assign(lengths, lengths + count);
    delivered.statusSeen = status->code;
    status->code = delivered.answer;
}

TEST(DeliverStringList, HandsOverTheNonEmptyPiecesBetweenCommasWithTheirLengths) {
    struct Case {
        std::string text;
        std::vector<std::string> pieces;
        std::vector<std::size_t> lengths;
    };
    // A text without any non-empty piece still delivers one empty piece of length 0, not an empty
    // list.
    for (const Case& c : {Case{",a,,b,", {"a", "b"}, {1, 1}}, Case{"", {""}, {0}}, Case{",,", {""}, {0}},
                          Case{" x , yz", {" x ", " yz"}, {3, 3}}}) {
        Delivered delivered;
        deliverStringList(c.text, &delivered, &collect);
        EXPECT_THAT(delivered.pieces, ElementsAreArray(c.pieces)) << c.text;
        EXPECT_THAT(delivered.lengths, ElementsAreArray(c.lengths)) << c.text;
        EXPECT_EQ(delivered.statusSeen, 0);
    }
}

TEST(DeliverStringList, AnErrorOfTheCallbackIsRaisedAndAWarningDropped) {
    Delivered failing;
    failing.answer = -7;
    std::unique_ptr<qxerr::Status> failure;
    EXPECT_EQ(test::raisedCode([&] { deliverStringList("a", &failing, &collect); }, failure), -7);
    Delivered warning;
    // A positive code is a warning: nothing is raised, and the pieces have been delivered.
    warning.answer = 7;
    EXPECT_EQ(test::raisedCode([&] { deliverStringList("a", &warning, &collect); }, failure), 0);
    EXPECT_THAT(warning.pieces, ElementsAre("a"));
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
