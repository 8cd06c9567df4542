#include "frameworks/atat/attributes/Attribute.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/frameworks/support/ErrorDetail.h"

namespace atat {
namespace {

// Records every hook call; refuses in the hook named by refuseIn.
template <typename T>
class RecordingSetter : public Setter<T> {
public:
    void beforeUserSet(iattr::AttributeInterface<T>&) override { record("beforeUserSet"); }
    void beforeReset(iattr::AttributeInterface<T>&) override { record("beforeReset"); }
    void afterUserSet(iattr::AttributeInterface<T>&) override { record("afterUserSet"); }
    void afterReset(iattr::AttributeInterface<T>&) override { record("afterReset"); }

    std::vector<std::string> calls;
    std::string refuseIn;

private:
    void record(const std::string& hook) {
        calls.push_back(hook);
        // The hook is logged before it throws, so a refused call still shows up in calls.
        if (hook == refuseIn)
            throw std::runtime_error(hook + " refused");
    }
};

// Changes the value in force inside its hooks, so a read shows whether it comes after them.
class CoercingGetter : public Getter<int> {
public:
    void beforeGet(iattr::AttributeInterface<int>& a) override {
        calls.push_back("beforeGet");
        a.setCoerced(10);
    }
    void beforeReadCoerced(iattr::AttributeInterface<int>& a) override {
        calls.push_back("beforeReadCoerced");
        // Builds on the 10 set in beforeGet, so a read gives 11 when the hooks run in this order.
        // In the reverse order beforeGet would overwrite the increment and the read would give 10.
        a.setCoerced(a.getCoerced() + 1);
    }
    std::vector<std::string> calls;
};

class DoublingRange : public NullRange<int> {
public:
    // The base takes the code it reports for NaN, which no int can be, so the value passed here
    // plays no part in these tests.
    DoublingRange() : NullRange<int>(-1) {}
    int coerce(const int& value) const override { return 2 * value; }
};

TEST(AttributeTest, ConstructionWithoutPoliciesUsesTheSharedOnes) {
    // The null name reads back as an empty string, the true makes the attribute start dirty, and
    // 2.5 fills the default, desired and coerced values alike.
    Attribute<double> attribute(1250001, nullptr, true, 2.5);
    EXPECT_STREQ(attribute.getName(), "");
    EXPECT_TRUE(attribute.isDirty());
    EXPECT_EQ(attribute.getAuthorship(), Authorship::kDefault);
    EXPECT_EQ(attribute.getDesired(), 2.5);
    EXPECT_EQ(attribute.getCoerced(), 2.5);
    EXPECT_EQ(attribute.getDefault(), 2.5);
    attribute.set(3.5);
    EXPECT_EQ(attribute.get(), 3.5);
    EXPECT_TRUE(attribute.isSetByUser());
}

// The attribute keeps using the range and setter it is given by address, so both are declared
// before it: members are built in this order and destroyed in reverse, which keeps the policies
// alive for as long as the attribute.
class IntAttributeTest : public ::testing::Test {
protected:
    RecordingSetter<int> setter;
    DoublingRange range;
    Attribute<int> attribute{1150222, "0", false, 1, &range, nullptr, &setter};
};

TEST_F(IntAttributeTest, UserSetOfAnInternallySetValueChangesAuthorshipAndMarksDirty) {
    // A driver write goes through the range (4 becomes 8) and marks the attribute dirty, but runs
    // no setter hook.
    attribute.setDesired(4);
    EXPECT_TRUE(attribute.isSetInternally());
    EXPECT_TRUE(attribute.getCoerced() == 8 && attribute.isDirty());
    EXPECT_TRUE(setter.calls.empty());
    attribute.setDirty(false);
    // Replaces the coerced 8 with a 5 that doubling cannot produce, so the 8 expected below proves
    // that the next set coerced again.
    attribute.setCoerced(5);

    // The desired value is already 4. The move from internal to user authorship alone makes this
    // count as a change.
    attribute.set(4);
    EXPECT_TRUE(attribute.isSetByUser());
    EXPECT_EQ(attribute.getCoerced(), 8);
    EXPECT_TRUE(attribute.isDirty());
    EXPECT_EQ(setter.calls, (std::vector<std::string>{"beforeUserSet", "afterUserSet"}));
}

TEST_F(IntAttributeTest, UnchangedSetRunsTheHooksButNeitherCoercesNorMarks) {
    attribute.set(3);
    attribute.setDirty(false);
    // Coercing 3 would give 6, so a surviving 99 shows that the repeated set skipped coercion.
    attribute.setCoerced(99);
    setter.calls.clear();

    attribute.set(3);
    EXPECT_EQ(setter.calls, (std::vector<std::string>{"beforeUserSet", "afterUserSet"}));
    EXPECT_EQ(attribute.getCoerced(), 99);
    EXPECT_FALSE(attribute.isDirty());
}

TEST_F(IntAttributeTest, ResetOfANeverSetAttributeRunsOnlyTheResetHooks) {
    // The value and authorship are already the default ones, so the hooks run but nothing is
    // marked dirty.
    attribute.reset();
    EXPECT_EQ(setter.calls, (std::vector<std::string>{"beforeReset", "afterReset"}));
    EXPECT_FALSE(attribute.isDirty());

    attribute.set(7);
    // After a real change the reset coerces the default again: desired goes back to 1 and coerced
    // to 2 * 1 = 2.
    attribute.reset();
    EXPECT_EQ(attribute.getAuthorship(), Authorship::kDefault);
    EXPECT_EQ(attribute.getDesired(), 1);
    EXPECT_EQ(attribute.getCoerced(), 2);
}

TEST_F(IntAttributeTest, RefusedBeforeHookLeavesEverythingAsItWas) {
    attribute.setDesired(4);
    attribute.setDirty(false);
    // The throw comes before anything is changed: desired stays 4, coerced stays 8, the authorship
    // stays internal and the dirty flag stays clear. The log ends at the refused hook because
    // afterUserSet is not reached.
    setter.refuseIn = "beforeUserSet";
    EXPECT_THROW(attribute.set(6), std::runtime_error);
    EXPECT_TRUE(attribute.isSetInternally());
    EXPECT_EQ(attribute.getDesired(), 4);
    EXPECT_EQ(attribute.getCoerced(), 8);
    EXPECT_FALSE(attribute.isDirty());
    EXPECT_EQ(setter.calls, std::vector<std::string>{"beforeUserSet"});
}

TEST_F(IntAttributeTest, FailedAfterHookUndoesTheChangeAndLeavesTheAttributeDirty) {
    attribute.setDesired(4);
    attribute.setDirty(false);
    // By the time this hook throws, the 6 has already been taken. The set must therefore put back
    // 4, 8 and the internal authorship, while the dirty flag it raised stays up, unlike after a
    // refused before hook.
    setter.refuseIn = "afterUserSet";
    EXPECT_THROW(attribute.set(6), std::runtime_error);
    EXPECT_TRUE(attribute.isSetInternally());
    EXPECT_EQ(attribute.getDesired(), 4);
    EXPECT_EQ(attribute.getCoerced(), 8);
    EXPECT_TRUE(attribute.isDirty());
}

TEST_F(IntAttributeTest, SetWithSetterHooksTakesTheGivenAuthorshipAndRestoreRunsNoHook) {
    // The user-set hooks run even though the authorship passed in is internal; the two are
    // independent here.
    attribute.setWithSetterHooks(5, Authorship::kSetInternally);
    EXPECT_TRUE(attribute.isSetInternally());
    EXPECT_EQ(attribute.getCoerced(), 10);
    EXPECT_EQ(setter.calls, (std::vector<std::string>{"beforeUserSet", "afterUserSet"}));
    // Restoring still coerces (6 becomes 12) and takes the given authorship, but the log stays at
    // the two calls made by the line above.
    attribute.restoreDesired(6, Authorship::kSetByUser);
    EXPECT_EQ(setter.calls.size(), 2u);
    EXPECT_EQ(attribute.getDesired(), 6);
    EXPECT_EQ(attribute.getCoerced(), 12);
    EXPECT_TRUE(attribute.isSetByUser());
}

TEST(AttributeGetTest, ReadRunsBothGetterHooksAndAnswersTheValueAfterThem) {
    CoercingGetter getter;
    Attribute<int> attribute(1, "", false, 0, nullptr, &getter, nullptr);
    EXPECT_EQ(attribute.get(), 11);
    EXPECT_EQ(getter.calls, (std::vector<std::string>{"beforeGet", "beforeReadCoerced"}));
    getter.calls.clear();
    // Reading the desired value bypasses the getter: no hook is logged, and the 0 is untouched by
    // the 11 written to the coerced value.
    EXPECT_EQ(attribute.getDesired(), 0);
    EXPECT_TRUE(getter.calls.empty());
}

TEST(AttributeChangeTest, TextsDifferingOnlyInCaseAreAChange) {
    Attribute<std::string> attribute(1, "", false, "PFI0");
    // The null range's equal ignores case for texts, so change detection cannot rely on it alone;
    // otherwise this set would be dropped and the old spelling kept.
    attribute.set("pfi0");
    EXPECT_TRUE(attribute.isDirty());
    EXPECT_EQ(attribute.get(), "pfi0");
}

// One run of the NaN test. A null channelName stands for a device-wide attribute, whose error
// carries no channel entry.
struct NotANumberCase {
    const char* channelName;
    std::string expectedEntries;
};

class NotANumberTest : public ::testing::TestWithParam<NotANumberCase> {};

TEST_P(NotANumberTest, SharedNullRangeRefusesNaNAndKeepsTheValues) {
    Attribute<double> attribute(1250123, GetParam().channelName, false, 1.0);
    attribute.set(2.0);
    // Cleared so that the dirty flag checked at the end can come only from the refused set.
    attribute.setDirty(false);

    qxerr::Status caught;
    qxtest::expectThrows([&] { attribute.set(std::nan("")); }, caught);
    // The status code is signed, so it is cast to compare with the unsigned hexadecimal literal.
    EXPECT_EQ(static_cast<std::uint32_t>(caught.code), 0xBFFA9126u);
    EXPECT_EQ(qxtest::errorConstantOf(caught), "errorCode");
    EXPECT_EQ(qxtest::orderedDataOf(caught), GetParam().expectedEntries);
    EXPECT_EQ(attribute.getDesired(), 2.0);
    EXPECT_EQ(attribute.getCoerced(), 2.0);
    EXPECT_TRUE(attribute.isSetByUser());
    // The refused set leaves both values at 2.0 but the attribute dirty, as a failing after hook
    // does.
    EXPECT_TRUE(attribute.isDirty());
}

// The entries both cases share, in the order they are expected. The enclosing brackets are left
// out so that the channel case can append a fourth entry; the identifier must match the one the
// test constructs with.
const char kNaNEntries[] =
    R"({"type":"usage","usage":"kUsageTypeInvalidInput","value":"NaN","value_type":"float"},)"
    R"({"type":"comment","comment":"The input value is not a number."},)"
    R"({"type":"usage","usage":"kUsageTypeAttributeIdentifier","value":1250123,"value_type":"uint32_t"})";

INSTANTIATE_TEST_SUITE_P(
    ChannelAndDeviceWide, NotANumberTest,
    ::testing::Values(
        NotANumberCase{
            "1",
            std::string("[") + kNaNEntries +
                R"(,{"type":"usage","usage":"kUsageTypeChannelName","value":"1","value_type":"string"}])"},
        NotANumberCase{nullptr, std::string("[") + kNaNEntries + "]"}));

TEST(AttributeRangeTest, InfinitiesPassTheSharedNullRange) {
    Attribute<double> attribute(1, "", false, 0.0);
    // Infinities equal themselves, unlike NaN, so a plain comparison can check that they come
    // through unaltered.
    for (double value : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        attribute.set(value);
        EXPECT_EQ(attribute.getCoerced(), value);
    }
}

}  // namespace
}  // namespace atat
