/*
 * Drives the lockstep attributes and checks what reaches the attributes behind them. A write is
 * converted where needed and handed on through a lent writer, which sets the desired value of the
 * target; reading the lockstep type converts the start trigger's type back into a code. The start
 * trigger pair comes from the fixture, while the script trigger and reference clock tests build
 * their own attributes on its registry and lend the writers themselves.
 */
#include "attributes/lockstep/LockstepAttributes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "foundation/constants/AttributeIds.h"
#include "tests/attributes/iviFgen/AdapterFixture.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin::test {
namespace {

using LockstepAttributesTest = AdapterFixture;

// A digital level (3) is no start trigger type: the start trigger's enumeration refuses it.
TEST_F(LockstepAttributesTest, LockstepTriggerTypeCodesSelectTheStartTriggerType) {
    // The type starts as kNone, so code 4 comes last: by then the type is kSoftwareEdge, and
    // reading kNone proves that the write took effect.
    const std::pair<std::int32_t, TriggerType> cases[] = {
        {2, TriggerType::kDigitalEdge},
        {5, TriggerType::kSoftwareEdge},
        {4, TriggerType::kNone},
    };
    for (const auto& [code, triggerType] : cases) {
        lockstepType.set(code);
        EXPECT_EQ(type(), triggerType) << code;
        EXPECT_EQ(lockstepType.get(), code);
    }
}

TEST_F(LockstepAttributesTest, AnUnknownLockstepTriggerTypeIsRefusedFromTheLockstepConversion) {
    // Moves the type away from its initial kNone, so the loop can tell that a refused write left
    // the previous value in place.
    lockstepType.set(2);
    // Codes 1 and 6 frame the accepted range 2 to 5. 101 is the number behind TriggerType::kNone,
    // which must not pass as a lockstep code.
    for (const std::int32_t code : {1, 6, 101}) {
        const Refusal refusal = refusalOf([&] { lockstepType.set(code); });
        EXPECT_EQ(refusal.code, qxtest::kIviInvalidValue) << code;
        EXPECT_EQ(refusal.constant, kInvalidValueConstant);
        EXPECT_EQ(refusal.entries, int32Entry("kUsageTypeRequestedValue", code));
        EXPECT_EQ(type(), TriggerType::kDigitalEdge) << code;
    }
    // Refusal does not keep the file, so the call is made once more to read it from the raw
    // status. It shows that the conversion refused the code, not the start trigger's enumeration.
    qxerr::Status caught;
    qxtest::expectThrows([&] { lockstepType.set(6); }, caught);
    EXPECT_TRUE(
        qxtest::memberText(caught.detail, "file").ends_with("attributes/lockstep/conversion/conversion.cpp"));
}

TEST_F(LockstepAttributesTest, AStartTriggerTypeWithoutALockstepCodeFailsTheRead) {
    // The start trigger itself takes 105; the error appears only when the lockstep attribute has
    // to express it as a code.
    startType.set(static_cast<TriggerType>(105));
    EXPECT_EQ(refusalOf([&] { lockstepType.get(); }).code, qxtest::kIviInvalidValue);
}

TEST_F(LockstepAttributesTest, TheLockstepSourceWritesTheStartTriggerSourceOnly) {
    lockstepSource.set("PXI_Trig5");
    EXPECT_EQ(source(), "PXI_Trig5");
    // Writing a source does not imply a digital edge: the type stays as it was and has to be
    // written separately.
    EXPECT_EQ(type(), TriggerType::kNone);
    EXPECT_EQ(lockstepSource.get(), "PXI_Trig5");
}

TEST_F(LockstepAttributesTest, EachScriptTriggerHasItsOwnPairUnderItsName) {
    FixtureAttribute<TriggerType> type0{registry, attributeId::kScriptTriggerType, "ScriptTrigger0",
                                        TriggerType::kNone};
    FixtureAttribute<TriggerType> type1{registry, attributeId::kScriptTriggerType, "ScriptTrigger1",
                                        TriggerType::kNone};
    FixtureAttribute<std::string> source1{registry, attributeId::kDigitalEdgeScriptTriggerSource,
                                          "ScriptTrigger1", ""};
    AttributeContext trigger0{&registry, &catalogue, "ScriptTrigger0"};
    AttributeContext trigger1{&registry, &catalogue, "ScriptTrigger1"};
    // 4 is the lockstep code of kNone, so both sides of the pair start out in agreement.
    TriggerTypeLockstepAttribute<int> lockstepType0{trigger0, attributeId::kLockstepScriptTriggerType, 4};
    TriggerTypeLockstepAttribute<int> lockstepType1{trigger1, attributeId::kLockstepScriptTriggerType, 4};
    TriggerSourceLockstepAttribute<std::string> lockstepSource1{
        trigger1, attributeId::kLockstepScriptTriggerSource, ""};
    // The results of lend are held in locals declared after the attributes, so they are destroyed
    // before the attributes they connect.
    const auto writer0 = lend(lockstepType0, type0);
    const auto writer1 = lend(lockstepType1, type1);
    const auto sourceWriter1 = lend(lockstepSource1, source1);

    // The name is given in lower case on purpose: the lookup must still find the attribute
    // registered for ScriptTrigger1.
    findPublicAPIAttribute<int>(registry, attributeId::kLockstepScriptTriggerType, "scripttrigger1").set(2);
    findPublicAPIAttribute<std::string>(registry, attributeId::kLockstepScriptTriggerSource, "ScriptTrigger1")
        .set("PFI1");
    EXPECT_EQ(type1.recruitErrorInfo().getDesired(), TriggerType::kDigitalEdge);
    EXPECT_EQ(source1.recruitErrorInfo().getDesired(), "PFI1");
    // The writes to ScriptTrigger1 must leave both halves of the ScriptTrigger0 pair at their
    // initial values.
    EXPECT_EQ(type0.recruitErrorInfo().getDesired(), TriggerType::kNone);
    EXPECT_EQ(lockstepType0.getDesired(), 4);
}

TEST_F(LockstepAttributesTest, TheReferenceClockSourcePassesThroughUnchanged) {
    FixtureAttribute<std::string> referenceClockSource{registry, attributeId::kReferenceClockSource, nullptr,
                                                       "None"};
    RefClockSourceLockstepAttribute<std::string> lockstepClock{
        deviceWide, attributeId::kLockstepReferenceClockSource, ""};
    const auto writer = lend(lockstepClock, referenceClockSource);
    lockstepClock.set("PXI_Clk");
    EXPECT_EQ(referenceClockSource.recruitErrorInfo().getDesired(), "PXI_Clk");
    // A value that arrives through the lockstep attribute is marked on the target as set
    // internally.
    EXPECT_TRUE(referenceClockSource.recruitErrorInfo().isSetInternally());
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::test
