/*
 * Checks the ready-made policies, both plugged into an Attribute and called directly. NotSettable
 * and NotGettable refuse user access with the code they were built with, and the error names the
 * attribute and its channel. Driver writes and resets still get past NotSettable. The NullRange
 * tests cover its loose equality and its refusal of NaN.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "frameworks/atat/attributes/Attribute.h"
#include "frameworks/atat/attributes/NotGettable.h"
#include "frameworks/atat/attributes/NotSettable.h"
#include "frameworks/atat/ranges/NullRange.h"
#include "frameworks/enums/TriggerEdge.h"
#include "tests/frameworks/support/ErrorDetail.h"
#include "tests/support/StatusCodes.h"

namespace atat {
namespace {

using qxVelmarQXFgenPlugin::TriggerEdge;

// Matches the identifier 1150282 and channel ScriptTrigger2 used by the tests below, in this
// order; changing either there means changing this text too.
constexpr char kIdentityEntries[] =
    R"([{"type":"usage","usage":"kUsageTypeAttributeIdentifier","value":1150282,"value_type":"uint32_t"},)"
    R"({"type":"usage","usage":"kUsageTypeChannelName","value":"ScriptTrigger2","value_type":"string"}])";

TEST(NotSettableTest, ReadOnlyAttributeRefusesAUserSetAndStaysUntouched) {
    NotSettable<TriggerEdge> readOnly(qxtest::kIviAttrNotWritable);
    Attribute<TriggerEdge> attribute(1150282, "ScriptTrigger2", false, TriggerEdge::kRisingEdge, nullptr,
                                     nullptr, &readOnly);
    qxerr::Status caught;
    qxtest::expectThrows([&] { attribute.set(TriggerEdge::kFallingEdge); }, caught);
    EXPECT_EQ(caught.code, qxtest::kIviAttrNotWritable);
    EXPECT_EQ(qxtest::errorConstantOf(caught), "errorCode");
    EXPECT_EQ(qxtest::orderedDataOf(caught), kIdentityEntries);
    EXPECT_EQ(attribute.getDesired(), TriggerEdge::kRisingEdge);
    EXPECT_EQ(attribute.getAuthorship(), Authorship::kDefault);
    // The refusal leaves the attribute clean, as it comes before anything has changed.
    EXPECT_FALSE(attribute.isDirty());
}

TEST(NotSettableTest, ReadOnlyAttributeStillTakesTheDriversWritesAndReset) {
    NotSettable<int> readOnly(qxtest::kIviAttrNotWritable);
    Attribute<int> attribute(1150001, "", false, 3, nullptr, nullptr, &readOnly);
    attribute.setDesired(5);
    // Set apart from the desired 5 so that the read below shows get answers the coerced value.
    attribute.setCoerced(6);
    EXPECT_EQ(attribute.get(), 6);
    attribute.reset();
    EXPECT_EQ(attribute.getDesired(), 3);
    EXPECT_EQ(attribute.getCoerced(), 3);
}

TEST(NotGettableTest, UnsupportedAttributeRefusesReadsAndWrites) {
    NotGettable<std::string> notGettable(qxtest::kIviAttributeNotSupported);
    NotSettable<std::string> notSettable(qxtest::kIviAttributeNotSupported);
    Attribute<std::string> attribute(1150282, "ScriptTrigger2", false, "", nullptr, &notGettable,
                                     &notSettable);
    // The unary plus turns each captureless lambda into a plain function pointer. Without it the
    // two would have different types and the braced list could not be deduced.
    for (auto access :
         {+[](Attribute<std::string>& a) { a.get(); }, +[](Attribute<std::string>& a) { a.set("x"); }}) {
        qxerr::Status caught;
        qxtest::expectThrows([&] { access(attribute); }, caught);
        EXPECT_EQ(caught.code, qxtest::kIviAttributeNotSupported);
        EXPECT_EQ(qxtest::orderedDataOf(caught), kIdentityEntries);
    }
    EXPECT_EQ(attribute.getDesired(), "");
}

TEST(NullRangeTest, EqualityIsTolerantForDoublesAndCaseBlindForTexts) {
    NullRange<double> doubles(-1);
    // A difference of 1e-13 counts as equal, while 0.001 does not.
    EXPECT_TRUE(doubles.equal(1.0, 1.0 + 1e-13));
    EXPECT_FALSE(doubles.equal(1.0, 1.001));
    NullRange<std::string> texts(-1);
    // Full case folding turns ß into ss, so texts of different length can be equal; comparing
    // character by character would fail here.
    EXPECT_TRUE(texts.equal("Straße", "STRASSE"));
    EXPECT_FALSE(texts.equal("PFI0", "PFI1"));
    NullRange<int> ints(-1);
    EXPECT_FALSE(ints.equal(1, 2));
}

TEST(NullRangeTest, DeviceRangeRefusesNaNWithItsOwnCode) {
    // A range passed to the attribute reports its own code in place of the shared range's
    // 0xBFFA9126.
    NullRange<double> range(static_cast<std::int32_t>(0xBFFA0010));
    Attribute<double> attribute(1250123, "0", false, 1.0, &range);
    qxerr::Status caught;
    // The range also guards driver writes, not just user sets.
    qxtest::expectThrows([&] { attribute.setDesired(std::nan("")); }, caught);
    EXPECT_EQ(static_cast<std::uint32_t>(caught.code), 0xBFFA0010u);
}

}  // namespace
}  // namespace atat
