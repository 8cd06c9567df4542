/*
 * Checks the adapter attributes in both directions: a user's set on one of them writes the
 * internal start trigger type and source, and a read works its value out from that pair. The four
 * start trigger adapters share the one pair, so a set through one shows in the others, often in
 * another spelling or code than the one given. Refused sets and resets must leave the pair and the
 * adapter as they were, whether the value, the running board or the step down after the write is
 * the cause. Adapters with a single internal attribute are built inside their tests and need a
 * writer lent to them before a set can work.
 */
#include "attributes/iviFgen/IviFgenAttributes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "foundation/constants/AttributeIds.h"
#include "frameworks/atat/attributes/AttributeRegistry.h"
#include "tests/attributes/iviFgen/AdapterFixture.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin::test {
namespace {

using IviFgenAttributesTest = AdapterFixture;

TEST_F(IviFgenAttributesTest, TriggerSourceOneSelectsPfi0AndReadsBackAs1011) {
    findPublicAPIAttribute<int>(registry, attributeId::kTriggerSource, nullptr).set(1);
    EXPECT_EQ(type(), TriggerType::kDigitalEdge);
    EXPECT_EQ(source(), "PFI0");
    EXPECT_TRUE(startType.recruitErrorInfo().isSetInternally());
    EXPECT_TRUE(startSource.recruitErrorInfo().isSetInternally());

    // The read gives 1011 and not the 1 that was written, because it is worked out from a digital
    // edge on PFI0. The value then counts as set internally, although a user's set started it.
    EXPECT_EQ(findPublicAPIAttribute<int>(registry, attributeId::kTriggerSource, nullptr).get(), 1011);
    EXPECT_TRUE(triggerSource.isSetInternally());
    EXPECT_EQ(startTriggerSource.get(), "External");
    EXPECT_EQ(lockstepType.get(), 2);
    EXPECT_EQ(lockstepSource.get(), "PFI0");
}

TEST_F(IviFgenAttributesTest, TriggerSourceCodesSelectTheirStartTrigger) {
    struct Case {
        std::int32_t code;
        TriggerType type;
        const char* source;
        std::int32_t readBack;
    };
    // The rows run on one session, so each starts from the trigger the row before left. The row
    // for 2 follows one that left PXI_Trig7 as the source, and so shows that selecting a software
    // edge also empties the source.
    const Case cases[] = {
        {1011, TriggerType::kDigitalEdge, "PFI0", 1011},
        {1016, TriggerType::kDigitalEdge, "PFI5", 1016},
        {143, TriggerType::kDigitalEdge, "PXI_Trig2", 143},
        {1010, TriggerType::kDigitalEdge, "PXI_Trig7", 1010},
        {2, TriggerType::kSoftwareEdge, "", 2},
        {0, TriggerType::kNone, "", 0},
    };
    for (const Case& c : cases) {
        triggerSource.set(c.code);
        EXPECT_EQ(type(), c.type) << c.code;
        EXPECT_EQ(source(), c.source) << c.code;
        EXPECT_EQ(triggerSource.get(), c.readBack) << c.code;
    }
}

TEST_F(IviFgenAttributesTest, AStartTriggerSourceOutsideTheTableReadsBackAs1018) {
    // The trigger is set on the internal attributes, past the adapters, because no code selects
    // PFI7. The 1018 read here can be read but not set: as a user's value it is refused.
    startType.set(TriggerType::kDigitalEdge);
    startSource.set("PFI7");
    EXPECT_EQ(triggerSource.get(), 1018);
    EXPECT_EQ(startTriggerSource.get(), "External");
}

TEST_F(IviFgenAttributesTest, StartTriggerSourceTextsSelectTheirStartTrigger) {
    struct Case {
        const char* text;
        TriggerType type;
        const char* source;
        const char* readBack;
    };
    // TTL3 and PXI_TRIG3 are two texts for one trigger: the internal source becomes PXI_Trig3, and
    // the read gives the upper-case form whichever was set. In the same way both Internal and the
    // empty text read back as Immediate.
    const Case cases[] = {
        {"TTL3", TriggerType::kDigitalEdge, "PXI_Trig3", "PXI_TRIG3"},
        {"SYNB6", TriggerType::kDigitalEdge, "PXI_Trig6", "PXI_TRIG6"},
        {"PXI_TRIG7", TriggerType::kDigitalEdge, "PXI_Trig7", "PXI_TRIG7"},
        {"External", TriggerType::kDigitalEdge, "PFI0", "External"},
        {"Software", TriggerType::kSoftwareEdge, "", "Software"},
        {"Internal", TriggerType::kNone, "", "Immediate"},
        {"", TriggerType::kNone, "", "Immediate"},
    };
    for (const Case& c : cases) {
        // Puts a digital edge on PXI_Trig0 before each row, so that the row has something to
        // change. Without it the empty text would follow Internal, find no trigger and no source
        // already there, and pass even if it wrote nothing.
        startTriggerSource.set("TTL0");
        startTriggerSource.set(c.text);
        EXPECT_EQ(type(), c.type) << c.text;
        EXPECT_EQ(source(), c.source) << c.text;
        EXPECT_EQ(startTriggerSource.get(), c.readBack) << c.text;
    }
}

TEST_F(IviFgenAttributesTest, StartTriggerSourceTextsAreMatchedExactly) {
    startTriggerSource.set("TTL3");
    // Each text is a near miss of one that is taken: another case, a number past the end such as
    // SYNB7 after SYNB6, or TTL33, which only begins like TTL3.
    for (const char* text : {"ttl3", "PXI_Trig3", "SYNB7", "TTL8", "TTL33", "external"}) {
        const Refusal refusal = refusalOf([&] { startTriggerSource.set(text); });
        EXPECT_EQ(refusal.code, qxtest::kIviValueNotSupported) << text;
        EXPECT_EQ(refusal.constant, kUnknownSourceConstant) << text;
        EXPECT_EQ(refusal.entries,
                  std::string(R"([{"type":"usage","usage":"kUsageTypeInvalidValue","value":")") + text +
                      R"(","value_type":"string"}])");
        // The stored text is still the user's own TTL3; a get would answer PXI_TRIG3, worked out
        // from the internal source.
        EXPECT_EQ(startTriggerSource.getDesired(), "TTL3") << text;
        EXPECT_TRUE(startTriggerSource.isSetByUser()) << text;
        EXPECT_TRUE(startTriggerSource.isDirty()) << text;
        EXPECT_EQ(source(), "PXI_Trig3") << text;
    }
}

// A code outside the attribute's values is refused as such, listing them; a code among them that names no
// trigger this board has, as not supported.
TEST_F(IviFgenAttributesTest, AnUnknownTriggerSourceCodeIsRefusedAndChangesNothing) {
    // Starts from a trigger other than the default, so that a refusal which wrongly cleared the
    // internal attributes would show.
    triggerSource.set(141);
    for (const std::int32_t code : {3, 1017, 1018, -1}) {
        const Refusal refusal = refusalOf([&] { triggerSource.set(code); });
        // The fragment ends after the comment with its braces still open, since it is searched for
        // within the entries and not compared with the whole of them.
        const std::string invalid = R"({"type":"usage","usage":"kUsageTypeInvalidValue","value":)" +
                                    std::to_string(code) +
                                    R"(,"value_type":{"type":"enum","id":1250302,"comment":"Trigger Source")";
        if (code == 1018) {
            // Named with the attribute and by its value's name.
            EXPECT_EQ(refusal.code, qxtest::kIviValueNotSupported);
            EXPECT_NE(refusal.entries.find(R"("usage":"kUsageTypeAttributeIdentifier","value":1250302)"),
                      std::string::npos)
                << refusal.entries;
            EXPECT_NE(refusal.entries.find(invalid), std::string::npos) << refusal.entries;
        } else {
            EXPECT_EQ(refusal.code, qxtest::kIviInvalidValue) << code;
            EXPECT_NE(refusal.entries.find(invalid), std::string::npos) << refusal.entries;
            // Only the start of the list of valid values is matched, up to the comma after 111.
            EXPECT_NE(refusal.entries.find(R"("usage":"kUsageTypeValidValues","value":[0,1,2,111,)"),
                      std::string::npos)
                << refusal.entries;
        }
        EXPECT_EQ(triggerSource.getDesired(), 141) << code;
        EXPECT_EQ(type(), TriggerType::kDigitalEdge) << code;
        EXPECT_EQ(source(), "PXI_Trig0") << code;
    }
}

// The board refuses the step down that follows the write: every view reads as before the set.
TEST_F(IviFgenAttributesTest, ASetRefusedAfterTheWritePutsTheInternalAttributesBack) {
    triggerSource.set(141);
    // Each set asks for something other than a digital edge on PXI_Trig0, so a write that was not
    // taken back would be seen in the type or the source.
    const std::pair<const char*, std::function<void()>> sets[] = {
        {"trigger source", [&] { triggerSource.set(2); }},
        {"start trigger source", [&] { startTriggerSource.set("Software"); }},
        {"lockstep type", [&] { lockstepType.set(5); }},
        {"lockstep source", [&] { lockstepSource.set("PFI2"); }},
    };
    for (const auto& [what, set] : sets) {
        // The flag is still on from the round before. It is lifted while the session is brought to
        // committed and raised again just before the set, so that only the set meets the refusal.
        board.refusingToStepDown = false;
        reach(amiss::kCommitted);
        board.refusingToStepDown = true;
        EXPECT_EQ(refusalOf(set).code, qxtest::kIviInstrumentStatus) << what;
        EXPECT_EQ(type(), TriggerType::kDigitalEdge) << what;
        EXPECT_EQ(source(), "PXI_Trig0") << what;
        EXPECT_FALSE(startType.recruitErrorInfo().isSetByUser()) << what;
        // Holds for all four sets: a set refused on another adapter must not disturb the trigger
        // source's stored 141 either.
        EXPECT_EQ(triggerSource.getDesired(), 141) << what;
    }
}

TEST_F(IviFgenAttributesTest, WritingTheSameValueAgainCallsNoWriter) {
    triggerSource.set(1);
    startSource.set("PFI3");  // the internal attribute moves on; a second write would undo this
    // To the adapter this repeats the 1 it was last given, so it counts as no change. Had the
    // writer run, the source would be PFI0 again.
    triggerSource.set(1);
    EXPECT_EQ(source(), "PFI3");
    EXPECT_FALSE(triggerSource.isDirty());
}

TEST_F(IviFgenAttributesTest, AValueStoredByTheTreeWritesNothingBack) {
    triggerSource.set(1);
    startSource.set("PFI3");
    // Stores the value as the tree does after working it out, not as a user's set. It must stop at
    // the adapter: if it were written on, reading an adapter could change the very attributes its
    // value comes from, and the source would leave PFI3.
    storeInternally<std::int32_t, std::string>(triggerSource, 147);
    EXPECT_EQ(triggerSource.getCoerced(), 147);
    EXPECT_TRUE(triggerSource.isSetInternally());
    EXPECT_FALSE(triggerSource.isDirty());
    EXPECT_EQ(source(), "PFI3");
}

TEST_F(IviFgenAttributesTest, AUserSetWhileTheBoardGeneratesIsRefusedAndWritesNothing) {
    reach(amiss::kGenerating);
    // Taken only once the board generates, because by then the value is already one set internally
    // and need not be the text the fixture began with.
    const std::string shown = startTriggerSource.getDesired();
    const Refusal refusal = refusalOf([&] { startTriggerSource.set("TTL1"); });
    EXPECT_EQ(refusal.code, qxtest::kErrorDeviceIsRunning);
    EXPECT_EQ(startTriggerSource.getDesired(), shown);
    EXPECT_TRUE(startTriggerSource.isSetInternally());
    EXPECT_EQ(type(), TriggerType::kNone);
    EXPECT_EQ(source(), "");
}

TEST_F(IviFgenAttributesTest, AUserSetSendsTheSessionBackToConfiguring) {
    reach(amiss::kCommitted);
    // The set alone moves the state machine; the test asks for no step down itself.
    triggerSource.set(2);
    EXPECT_EQ(machine.getState(), amiss::kConfiguring);
}

TEST_F(IviFgenAttributesTest, AResetPutsTheInternalAttributesBackForTheTreeToReadAgain) {
    triggerSource.set(1);
    reach(amiss::kCommitted);
    // One reset of the adapter reaches both internal attributes. They go back to their defaults
    // with no author, neither user nor internal, and are left dirty so that the tree reads them
    // again.
    triggerSource.reset();
    EXPECT_FALSE(triggerSource.isSetByUser());
    EXPECT_EQ(type(), TriggerType::kNone);
    EXPECT_EQ(source(), "");
    EXPECT_FALSE(startType.recruitErrorInfo().isSetByUser());
    EXPECT_FALSE(startType.recruitErrorInfo().isSetInternally());
    EXPECT_TRUE(startType.recruitErrorInfo().isDirty());
    EXPECT_TRUE(startSource.recruitErrorInfo().isDirty());
    EXPECT_EQ(machine.getState(), amiss::kConfiguring);

    // The flags are cleared by hand because the second reset changes no value: if the type is
    // dirty afterwards, that reset alone made it so.
    triggerSource.setDirty(false);
    startType.recruitErrorInfo().setDirty(false);
    triggerSource.reset();
    EXPECT_TRUE(startType.recruitErrorInfo().isDirty()) << "unchanged, still read again";
}

TEST_F(IviFgenAttributesTest, AResetWhileTheBoardGeneratesIsRefusedAndChangesNothing) {
    triggerSource.set(1);
    reach(amiss::kGenerating);
    // Value and authorship are recorded after the start, not assumed to be the user's 1, since
    // reaching the generating state may have worked the value out anew. The refused reset must
    // leave both as found.
    const std::int32_t shown = triggerSource.getDesired();
    const atat::Authorship authorship = triggerSource.getAuthorship();
    const Refusal refusal = refusalOf([&] { triggerSource.reset(); });
    EXPECT_EQ(refusal.code, qxtest::kErrorDeviceIsRunning);
    EXPECT_EQ(triggerSource.getDesired(), shown);
    EXPECT_EQ(triggerSource.getAuthorship(), authorship);
    EXPECT_EQ(type(), TriggerType::kDigitalEdge);
    EXPECT_EQ(source(), "PFI0");
    EXPECT_EQ(machine.getState(), amiss::kGenerating);
}

TEST_F(IviFgenAttributesTest, AdaptersWithOneInternalAttributeWriteTheConvertedValue) {
    FixtureAttribute<std::string> sampleClockSource{registry, attributeId::kSampleClockSource, "0",
                                                    "OnboardClock"};
    FixtureAttribute<std::string> referenceClockSource{registry, attributeId::kReferenceClockSource, nullptr,
                                                       "None"};
    FixtureAttribute<TerminalConfiguration> terminalConfiguration{
        registry, attributeId::kTerminalConfiguration, "0", TerminalConfiguration::kSingleEnded};
    UpdateClockSourceObsoleteFgenAttribute<int> updateClock{channel0, attributeId::kUpdateClockSource, 0};
    RefClockSourceIVIFgenAttribute<int> refClock{deviceWide, attributeId::kRefClockSource, 0};
    TerminalConfigurationIVIFgenAttribute<int> iviTerminalConfiguration{
        channel0, attributeId::kIviTerminalConfiguration, 0};
    // The writers are declared after the internal attributes they write to. Locals are destroyed
    // in reverse order, so each writer goes before its attribute, as lend requires.
    const auto sampleClockWriter = lend(updateClock, sampleClockSource);
    const auto referenceClockWriter = lend(refClock, referenceClockSource);
    const auto terminalConfigurationWriter = lend(iviTerminalConfiguration, terminalConfiguration);

    updateClock.set(1202);
    EXPECT_EQ(sampleClockSource.recruitErrorInfo().getDesired(), "ClkIn");
    // The reverse of the sample clock conversion: 141 selects PXI_Trig0, as 1202 selected ClkIn
    // above.
    updateClock.set(141);
    EXPECT_EQ(sampleClockSource.recruitErrorInfo().getDesired(), "PXI_Trig0");
    EXPECT_TRUE(sampleClockSource.recruitErrorInfo().isSetInternally());
    refClock.set(1019);
    EXPECT_EQ(referenceClockSource.recruitErrorInfo().getDesired(), "OnboardRefClk");
    iviTerminalConfiguration.set(1);
    EXPECT_EQ(terminalConfiguration.recruitErrorInfo().getDesired(), TerminalConfiguration::kDifferential);

    // 9 is not among the attribute's values, so it is refused as invalid and the error lists the
    // valid ones.
    const Refusal updateClockRefusal = refusalOf([&] { updateClock.set(9); });
    EXPECT_EQ(updateClockRefusal.code, qxtest::kIviInvalidValue);
    EXPECT_NE(
        updateClockRefusal.entries.find(
            R"("usage":"kUsageTypeValidValues","value":[0,1,131,141,142,143,144,145,146,147,1010,1018,1202,1203])"),
        std::string::npos)
        << updateClockRefusal.entries;
    // 1018 is in that list but names no source to write, so it gets past the check of values and
    // is refused as not supported. The source keeps the PXI_Trig0 that 141 selected.
    const Refusal unknownSourceRefusal = refusalOf([&] { updateClock.set(1018); });
    EXPECT_EQ(unknownSourceRefusal.code, qxtest::kIviValueNotSupported);
    EXPECT_EQ(unknownSourceRefusal.entries, int32Entry("kUsageTypeSampClkSrc", 1018));
    EXPECT_EQ(sampleClockSource.recruitErrorInfo().getDesired(), "PXI_Trig0");
    const Refusal terminalRefusal = refusalOf([&] { iviTerminalConfiguration.set(2); });
    EXPECT_EQ(terminalRefusal.code, qxtest::kIviInvalidValue);
    EXPECT_NE(terminalRefusal.entries.find(R"("usage":"kUsageTypeValidValues","value":[0,1],)"),
              std::string::npos)
        << terminalRefusal.entries;
    EXPECT_EQ(terminalConfiguration.recruitErrorInfo().getDesired(), TerminalConfiguration::kDifferential);

    // Each reset passes through the lent writer's attribute, which returns to the default it was
    // constructed with and no longer counts as set internally.
    updateClock.reset();
    refClock.reset();
    iviTerminalConfiguration.reset();
    EXPECT_EQ(sampleClockSource.recruitErrorInfo().getDesired(), "OnboardClock");
    EXPECT_EQ(referenceClockSource.recruitErrorInfo().getDesired(), "None");
    EXPECT_EQ(terminalConfiguration.recruitErrorInfo().getDesired(), TerminalConfiguration::kSingleEnded);
    EXPECT_FALSE(sampleClockSource.recruitErrorInfo().isSetInternally());
}

TEST_F(IviFgenAttributesTest, AnAdapterLeavesTheRegistryWithItsOwnLifetime) {
    const auto before = registry.attributes().size();
    {
        // The constructor enters the adapter in the registry under its id and channel, and the end
        // of this block must take it out again.
        RefClockSourceIVIFgenAttribute<int> refClock{channel0, attributeId::kRefClockSource, 0};
        EXPECT_EQ(&registry.getAttribute(attributeId::kRefClockSource, "0"),
                  static_cast<iattr::AttributeBaseInterface*>(&refClock));
        EXPECT_FALSE(refClock.isDirty());
        // A second adapter with the same id and channel is refused while it is being constructed.
        // The first one's entry must survive that, which the lookup after it checks.
        const Refusal duplicate = refusalOf([&] {
            RefClockSourceIVIFgenAttribute<int> again{channel0, attributeId::kRefClockSource, 0};
        });
        EXPECT_EQ(duplicate.code, qxtest::kErrorSoftwareFault);
        EXPECT_EQ(&registry.getAttribute(attributeId::kRefClockSource, "0"),
                  static_cast<iattr::AttributeBaseInterface*>(&refClock));
    }
    EXPECT_EQ(registry.attributes().size(), before);
    EXPECT_FALSE(registry.isRegistered(attributeId::kRefClockSource, "0"));
}

TEST_F(IviFgenAttributesTest, AnAdapterSetBeforeItIsWiredIsRefused) {
    UpdateClockSourceObsoleteFgenAttribute<int> updateClock{channel0, attributeId::kUpdateClockSource, 0};
    // 1 is a valid code for this attribute, so the refusal comes from the missing writer and not
    // from the value. The stored 0 must stay, or the adapter would show a clock source that was
    // never passed on.
    const Refusal refusal = refusalOf([&] { updateClock.set(1); });
    EXPECT_EQ(refusal.code, qxtest::kErrorSoftwareFault);
    EXPECT_EQ(updateClock.getDesired(), 0);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::test
