/*
 * Builds whole experts on fixture boards and drives them through their attributes: a test sets
 * desired values through the registry, resolves the verification roots, and then reads the engine
 * settings, the routing terminals or the raised status. The fixtures differ in hardware and
 * channel list, from a board without engines to simulated boards with one or two channels. An
 * expert must be built before its attributes or roots are used. The last test walks the catalogue
 * tables against the dependency graph, to find attributes that no builder uses.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>
#include <vector>

#include "experts/attributes/AttributeCatalogue.h"
#include "experts/attributes/ValueTypeDispatch.h"
#include "foundation/constants/AttributeIds.h"
#include "foundation/constants/TerminalNames.h"
#include "hardware/VelmarHardwareFactories.h"
#include "platform/qxrocoapi/testing/QxRocoApiTesting.h"
#include "tests/experts/ExpertFixture.h"
#include "tests/experts/RaisedCode.h"
#include "tests/frameworks/support/ErrorDetail.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Returns a reference so that set() can be chained to the lookup. The empty default channel
// addresses a session-wide attribute; otherwise it names a channel such as "1" or a repeated
// element such as "Marker3".
template <typename T>
iattr::PublicAPIAttributeInterface<T>& attributeOf(const atat::AttributeRegistry& registry, std::uint32_t id,
                                                   const char* channel = "") {
    return findPublicAPIAttribute<T>(registry, id, channel);
}

// A session whose board has no generation engine: no master engine, so no lockstep expert, no trigger
// routing builders and the routing attributes pinned to their defaults.
class ExpertWithoutEnginesTest : public test::ExpertFixture {
protected:
    // Builds here, so each test starts with a finished expert. The simulated fixtures leave
    // build() to the test body, which may first change the board or pass another device name.
    ExpertWithoutEnginesTest() { build(); }

    // Turns a raised error into its code, with 0 for a resolve that raises nothing, and leaves the
    // status in failure for a closer look.
    std::int32_t verifyCode() {
        return test::raisedCode([&] { expert->verificationRoots().resolve(); }, failure);
    }

    // Filled through raisedCode. Tests dereference it only after a call from which they expect an
    // error.
    std::unique_ptr<qxerr::Status> failure;
};

TEST_F(ExpertWithoutEnginesTest, EveryChannelLeadsItselfAndTheRoutingAttributesKeepTheirDefaults) {
    EXPECT_EQ(verifyCode(), 0);
    // Without a master engine each record holds its own channel index, 0 and 1. On a simulated
    // board both records hold 0, the index of the leading channel.
    EXPECT_EQ(settings.engine[0]->qxFgenEngineSettings.unboundByte, 0);
    EXPECT_EQ(settings.engine[1]->qxFgenEngineSettings.unboundByte, 1);
    EXPECT_EQ(expert->computeIOConnectorDelay(), 0.0);

    // Any value other than the pinned default is refused at the resolve, not by set() itself.
    attributeOf<std::string>(registry, attributeId::kExportedStartTriggerOutputTerminal).set("PFI0");
    EXPECT_EQ(verifyCode(), qxtest::kErrorDefaultOnly);
    // The code is the same for every pinned attribute, so the status data is searched to see which
    // one failed.
    EXPECT_NE(qxtest::orderedDataOf(*failure).find("1150283"), std::string::npos);
    // Put back to the default before the marker is changed; otherwise this attribute would go on
    // raising the same code and the marker check would prove nothing.
    attributeOf<std::string>(registry, attributeId::kExportedStartTriggerOutputTerminal).set("");
    attributeOf<std::string>(registry, attributeId::kMarkerEventOutputTerminal, "Marker3").set("PFI1");
    EXPECT_EQ(verifyCode(), qxtest::kErrorDefaultOnly);
    attributeOf<std::string>(registry, attributeId::kMarkerEventOutputTerminal, "Marker3").set("");
    // The failure is not sticky: once both attributes are back at their defaults, the same roots
    // resolve again.
    EXPECT_EQ(verifyCode(), 0);
}

TEST_F(ExpertWithoutEnginesTest, PinnedDefaultsAloneRunUnderTheDefaultAttributesRoot) {
    // Resolves everything first, so that whatever is marked later comes from the two changes
    // below.
    expert->verificationRoots().resolve();
    // Channel 1 is changed before channel 0, so the attribute reported below follows the order of
    // the pins and not the order of these calls.
    attributeOf<double>(registry, attributeId::kChannelDelay, "1").set(1e-9);    // channel delay
    attributeOf<bool>(registry, attributeId::kDirectDmaEnabled, "0").set(true);  // direct DMA
    // Only this root is resolved, which shows that the pins raise without help from the other
    // roots.
    midt::Dependency& defaults = expert->verificationRoots().defaultAttributes.getDependency();
    EXPECT_EQ(test::raisedCode([&] { defaults.resolve(); }, failure), qxtest::kIviInvalidValue);
    // Channel 0's pins come first.
    EXPECT_NE(qxtest::orderedDataOf(*failure).find("1150244"), std::string::npos);
    // Neither change has marked the common data, so a pinned attribute does not cause that part to
    // be computed again.
    EXPECT_FALSE(expert->verificationRoots().commonData.getDependency().isResolveRequired());
}

// A simulated board: every engine, trigger routing, channel 0 leading.
class SimulatedExpertTest : public test::ExpertFixtureOf<std::shared_ptr<VelmarHardware>> {
protected:
    // The same channel list goes to the expert and, converted to unsigned, to the hardware, so the
    // two agree unless a test replaces the board. The defaults give channels 0 and 1 with product
    // code 0x78DA.
    explicit SimulatedExpertTest(std::vector<std::int32_t> channels = {0, 1},
                                 std::uint32_t productCode = 0x78DA)
        : ExpertFixtureOf(channels, makeSimulatedVelmarHardware(unsignedOf(channels), productCode)) {}

    // Settings are read after this call, because the resolve is what runs the builders that fill
    // them. An error leaves it as an exception, so tests that expect one wrap the call in
    // raisedCode.
    void verify() { expert->verificationRoots().resolve(); }

    // Callers name T explicitly: with set<std::string> a literal such as "PFI0" converts to a
    // string, whereas deduction would take it for a character array.
    template <typename T>
    void set(std::uint32_t id, const char* channel, const T& value) {
        attributeOf<T>(registry, id, channel).set(value);
    }

    // Constructed after the base class and before the test body, so it is in place when a test
    // calls build().
    qxrocoapi::testing::ScopedRoutingLibrary routingLibrary{kTerminalNames};
    std::unique_ptr<qxerr::Status> failure;
};

// The parameter is the product code, from which the constructor also derives the channel list.
class OneAndTwoChannelExpertTest : public SimulatedExpertTest,
                                   public testing::WithParamInterface<std::uint32_t> {
protected:
    // 0x78D9 gets channel 0 alone; any other code gets channels 0 and 1.
    OneAndTwoChannelExpertTest()
        : SimulatedExpertTest(
              GetParam() == 0x78D9 ? std::vector<std::int32_t>{0} : std::vector<std::int32_t>{0, 1},
              GetParam()) {}
};

TEST_P(OneAndTwoChannelExpertTest, AFreshSessionVerifiesWithChannelZeroLeading) {
    build();
    // A stale value in the last record, which is channel 0 on the one-channel board and channel 1
    // on the other. The check for 0 below passes only if the resolve writes the field.
    settings.engine.back()->qxFgenEngineSettings.syncMasterTriggerConfig = 7;
    EXPECT_EQ(test::raisedCode([&] { verify(); }, failure), 0);
    // The session's own pins and terminal names and those of its four script triggers, the enumerations of
    // its seven integer rows, then each channel's and its marker group's, each marker group's beyond the
    // channels, and the terminal names of the four marker groups.
    const std::size_t channels = settings.engine.size();
    // One channel gives 38 + 20 + 7 + 23 + 27 + 8 = 123 and two give 38 + 20 + 7 + 46 + 18 + 8 =
    // 137. A further channel adds 23 and takes away 9, since its marker group is then counted with
    // the channel.
    EXPECT_EQ(expert->defaultEnforcerCount(),
              (27 + 11) + 4 * (2 + 3) + 7 + (11 + 3 + 9) * channels + 9 * (4 - channels) + 4 * 2);
    for (const auto& record : settings.engine) {
        EXPECT_EQ(record->qxFgenEngineSettings.unboundByte, 0);
        EXPECT_EQ(record->qxFgenEngineSettings.syncMasterTriggerConfig, 0);
    }
    EXPECT_EQ(settings.auxPowerEnabled, false);
    // Compared with the record of the board itself, so the expectation holds for whatever serial
    // number the simulation supplies.
    EXPECT_EQ(
        registry.getAttributeAs<atat::Attribute<std::string>>(attributeId::kSerialNumber, "").getCoerced(),
        board->getDeviceInfoRecord().serialNumber);
    // A second resolve with nothing changed must succeed too.
    EXPECT_EQ(test::raisedCode([&] { expert->verificationRoots().resolve(); }, failure), 0);
}

// Runs the test once with one channel and once with two, which exercises both ends of the count
// formula.
INSTANTIATE_TEST_SUITE_P(Boards, OneAndTwoChannelExpertTest, testing::Values(0x78D9u, 0x78DAu));

TEST_F(SimulatedExpertTest, ADeviceNameBringsTheRoutingSessionThatPowersNamedPfiLines) {
    // An empty device name builds an expert without the routing session. Its builder count is the
    // baseline for the second build, which uses the fixture's default name.
    build("");
    const std::size_t withoutName = expert->builderCount();
    build();
    EXPECT_EQ(expert->builderCount(), withoutName + 1);
    // Set by hand so that the first resolve has something to clear: no attribute names a PFI line
    // yet, so the flag must come back false.
    settings.pfiPowerEnabled = true;
    verify();
    EXPECT_FALSE(settings.pfiPowerEnabled);
    // The type and the source are set together, and the source then reaches the routing record and
    // turns the PFI power on.
    set<TriggerType>(attributeId::kStartTriggerType, "", TriggerType{102});
    set<std::string>(attributeId::kDigitalEdgeStartTriggerSource, "", "PFI0");
    verify();
    EXPECT_EQ(settings.routing[0]->startTriggerSourceTerminal, "PFI0");
    EXPECT_TRUE(settings.pfiPowerEnabled);
    // Destroying the expert must close its routing session. The count covers the whole test, so a
    // session left open by the earlier expert would show up as well.
    expert.reset();
    EXPECT_EQ(qxrocoapi::testing::openSessionCount(), 0u);
}

TEST_F(SimulatedExpertTest, TheIviAndLockstepViewsShowTheTriggersAndChannelSettings) {
    build();
    // The start trigger is session-wide, while the script trigger is addressed by its name. Each
    // is given a type and a source, so that both halves of every view can be checked.
    set<TriggerType>(attributeId::kStartTriggerType, "", TriggerType{102});
    set<std::string>(attributeId::kDigitalEdgeStartTriggerSource, "", "PXI_Trig3");
    set<TriggerType>(attributeId::kScriptTriggerType, "ScriptTrigger1", TriggerType{104});
    set<std::string>(attributeId::kDigitalEdgeScriptTriggerSource, "ScriptTrigger1", "PFI4");
    verify();
    // The type travels as an argument because a lambda's template parameter is awkward to name at
    // the call. The views are read through getDesired(), without a coercion of their own.
    const auto view = [&]<typename T>(std::type_identity<T>, std::uint32_t id, const char* channel = "") {
        return registry.getAttributeAs<atat::Attribute<T>>(id, channel).getDesired();
    };
    EXPECT_EQ(view(std::type_identity<int>{}, attributeId::kTriggerSource), 144);
    // This view gives the terminal in upper case, while the lockstep view below keeps the spelling
    // that was set.
    EXPECT_EQ(view(std::type_identity<std::string>{}, attributeId::kIviStartTriggerSource), "PXI_TRIG3");
    // The views renumber the types: start trigger type 102 reads as 2 here, and script trigger
    // type 104 reads as 5 below.
    EXPECT_EQ(view(std::type_identity<int>{}, attributeId::kLockstepStartTriggerType), 2);
    EXPECT_EQ(view(std::type_identity<std::string>{}, attributeId::kLockstepStartTriggerSource), "PXI_Trig3");
    EXPECT_EQ(view(std::type_identity<int>{}, attributeId::kLockstepScriptTriggerType, "ScriptTrigger1"), 5);
    EXPECT_EQ(
        view(std::type_identity<std::string>{}, attributeId::kLockstepScriptTriggerSource, "ScriptTrigger1"),
        "PFI4");
    EXPECT_EQ(view(std::type_identity<int>{}, attributeId::kIviTerminalConfiguration, "1"), 0);
    EXPECT_EQ(view(std::type_identity<int>{}, attributeId::kUpdateClockSource, "1"), 0);
    // The trigger was set once for the session, yet channel 1 must wait for it and receive its
    // source terminal too.
    EXPECT_EQ(settings.engine[1]->qxFgenEngineSettings.waitForTrigger, 1);
    EXPECT_EQ(settings.routing[1]->startTriggerSourceTerminal, "PXI_Trig3");
    // PFI4 shows in the lockstep view but not in this routing record, so a source that was set is
    // not necessarily a source that is routed.
    EXPECT_EQ(settings.routing[1]->scriptTrigger1SourceTerminal, "");
}

TEST_F(SimulatedExpertTest, OnlyTheMasterChannelExportsAndMarkersOneToThreeOnlyInScriptMode) {
    build();
    set<std::string>(attributeId::kExportedStartTriggerOutputTerminal, "", "PXI_Trig0");
    set<std::string>(attributeId::kReadyForStartEventOutputTerminal, "", "PXI_Trig1");
    set<std::string>(attributeId::kStartedEventOutputTerminal, "", "PXI_Trig2");
    set<std::string>(attributeId::kDoneEventOutputTerminal, "", "PXI_Trig3");
    // All four markers get the same terminal, so a difference between the marker fields can only
    // come from the output mode.
    for (const char* marker : {"Marker0", "Marker1", "Marker2", "Marker3"})
        set<std::string>(attributeId::kMarkerEventOutputTerminal, marker, "PFI1");
    // Triggers 1 and 2 stay unset, to show that each export lands in its own field and does not
    // spill into its neighbours.
    for (const char* trigger : {"ScriptTrigger0", "ScriptTrigger3"})
        set<std::string>(attributeId::kExportedScriptTriggerOutputTerminal, trigger, "PFI2");
    verify();
    // References into the settings, used again after the second resolve below; they see the new
    // values because the builders update these records in place.
    const ChannelRoutingTerminals& master = *settings.routing[0];
    const ChannelRoutingTerminals& other = *settings.routing[1];
    EXPECT_EQ(master.startTriggerOutputTerminals, "PXI_Trig0");
    EXPECT_EQ(master.readyForStartEventOutputTerminals, "PXI_Trig1");
    EXPECT_EQ(master.startedEventOutputTerminals, "PXI_Trig2");
    EXPECT_EQ(master.doneEventOutputTerminals, "PXI_Trig3");
    // The output mode is still the default here, so only marker 0 is routed although all four name
    // a terminal.
    EXPECT_THAT((std::vector{master.marker0OutputTerminals, master.marker1OutputTerminals,
                             master.marker2OutputTerminals, master.marker3OutputTerminals}),
                ElementsAre("PFI1", "", "", ""));
    // Unlike markers 1 to 3, the script trigger exports are routed before the mode changes.
    EXPECT_THAT((std::vector{master.scriptTrigger0OutputTerminals, master.scriptTrigger1OutputTerminals,
                             master.scriptTrigger2OutputTerminals, master.scriptTrigger3OutputTerminals}),
                ElementsAre("PFI2", "", "", "PFI2"));

    // Both channels move to mode 102 together, because a resolve with differing modes raises an
    // error.
    for (const char* channel : {"0", "1"})
        set<OutputMode>(attributeId::kOutputMode, channel, OutputMode{102});
    verify();
    EXPECT_THAT((std::vector{master.marker1OutputTerminals, master.marker2OutputTerminals,
                             master.marker3OutputTerminals}),
                ElementsAre("PFI1", "PFI1", "PFI1"));
    // Checked after the switch to mode 102, when the master routes every marker, so an empty field
    // here is due to the channel and not to the mode. Script triggers 1 and 2 are left out because
    // they were never given a terminal.
    for (const std::string* field :
         {&other.startTriggerOutputTerminals, &other.readyForStartEventOutputTerminals,
          &other.startedEventOutputTerminals, &other.doneEventOutputTerminals, &other.marker0OutputTerminals,
          &other.marker1OutputTerminals, &other.marker2OutputTerminals, &other.marker3OutputTerminals,
          &other.scriptTrigger0OutputTerminals, &other.scriptTrigger3OutputTerminals})
        EXPECT_EQ(*field, "");
}

TEST_F(SimulatedExpertTest, ChannelsMustShareTheirOutputMode) {
    build();
    // Channel 0 keeps its default, which differs from mode 0, so the two channels now disagree.
    set<OutputMode>(attributeId::kOutputMode, "1", OutputMode{0});
    // Codes are signed 32-bit values: 0xBFFA2003 does not fit as a positive one and becomes
    // -1074126845 through the cast.
    EXPECT_EQ(test::raisedCode([&] { verify(); }, failure), static_cast<std::int32_t>(0xBFFA2003));
    // Giving channel 0 the same mode is enough for the next resolve to succeed; the earlier error
    // leaves nothing behind.
    set<OutputMode>(attributeId::kOutputMode, "0", OutputMode{0});
    EXPECT_EQ(test::raisedCode([&] { verify(); }, failure), 0);
}

class MasterOutsideTheSessionTest : public SimulatedExpertTest {
protected:
    // The session owns channel 1 only, while channel 0 is the one that leads on a simulated board.
    MasterOutsideTheSessionTest() : SimulatedExpertTest({1}) {}
};

TEST_F(MasterOutsideTheSessionTest, AMasterInstanceThatIsNoChannelOfTheSessionFailsTheConstruction) {
    // Replaces the board from the constructor, which had channel 1 alone, by one with channels 0
    // and 1. The channel list of the session stays {1}, so the master instance has no counterpart
    // there.
    board = makeSimulatedVelmarHardware(std::vector<std::uint32_t>{0, 1}, 0x78DA);
    // The error comes from build() itself; no resolve is needed.
    EXPECT_EQ(test::raisedCode([&] { build(); }, failure), qxtest::kErrorSoftwareFault);
    EXPECT_EQ(qxtest::orderedDataOf(*failure), R"([{"type":"comment","comment":"Wrong channel ID"}])");
    // A failed construction must not leave attributes of the session's channel in the registry.
    EXPECT_FALSE(registry.isRegistered(attributeId::kOutputMode, "1"));
}

// One catalogue table and the groups of the session built from it.
struct CatalogueGroups {
    // Used only to make a failure message readable.
    const char* name;
    // A view of the catalogue table, not a copy. The last test compares its data pointer to
    // recognise the marker table.
    std::span<const AttributeRow> rows;
    // A plain function pointer, which both captureless lambdas and the channelGroups instances
    // convert to. The pointers it returns refer into the expert's attribute set and are valid only
    // while that expert lives.
    std::vector<AttributeGroup*> (*groups)(VelmarAttributeSet&);
};

// Works for lists whose elements dereference to a group. Taking &*group yields a plain pointer and
// leaves ownership with the list.
template <typename List>
std::vector<AttributeGroup*> pointersOf(const List& list) {
    std::vector<AttributeGroup*> groups;
    for (const auto& group : list)
        groups.push_back(&*group);
    return groups;
}

// The member is a template argument, not a parameter, so that each instance has the exact
// signature of CatalogueGroups::groups. The result holds one group per channel, in channel order.
template <AttributeGroup ChannelAttributes::*Member>
std::vector<AttributeGroup*> channelGroups(VelmarAttributeSet& set) {
    std::vector<AttributeGroup*> groups;
    for (const auto& channel : set.channels)
        groups.push_back(&((*channel).*Member));
    return groups;
}

namespace catalogue = attributeCatalogue;
// Each table must be paired with the groups built from it, because the last test asks every listed
// group for a node of every tree row in the table. A table without an entry here is not checked at
// all.
const CatalogueGroups kCatalogueGroups[] = {
    {"device", catalogue::kDeviceRows, [](VelmarAttributeSet& s) { return std::vector{&s.device}; }},
    {"reference clock", catalogue::kReferenceClockRows,
     [](VelmarAttributeSet& s) { return std::vector{&s.referenceClock}; }},
    {"events", catalogue::kEventRows, [](VelmarAttributeSet& s) { return std::vector{&s.events}; }},
    {"start trigger", catalogue::kStartTriggerRows,
     [](VelmarAttributeSet& s) { return std::vector{&s.startTrigger}; }},
    {"output", catalogue::kOutputRows, channelGroups<&ChannelAttributes::output>},
    {"arbitrary waveform", catalogue::kArbWaveformRows, channelGroups<&ChannelAttributes::arbWaveform>},
    {"arbitrary sequence", catalogue::kArbSequenceRows, channelGroups<&ChannelAttributes::arbSequence>},
    {"standard function", catalogue::kStandardFunctionRows,
     channelGroups<&ChannelAttributes::standardFunction>},
    {"frequency list", catalogue::kFrequencyListRows, channelGroups<&ChannelAttributes::frequencyList>},
    {"script", catalogue::kScriptRows, channelGroups<&ChannelAttributes::script>},
    {"generation", catalogue::kGenerationRows,
     [](VelmarAttributeSet& s) { return pointersOf(s.generation); }},
    {"script triggers", catalogue::kScriptTriggerRows,
     [](VelmarAttributeSet& s) { return pointersOf(s.scriptTriggers); }},
    {"marker events", catalogue::kMarkerEventRows,
     [](VelmarAttributeSet& s) { return pointersOf(s.markerEvents); }},
    {"power enables", catalogue::kPowerEnableRows,
     [](VelmarAttributeSet& s) { return pointersOf(s.powerEnables); }},
    {"lockstep defaults", catalogue::kLockstepDefaultRows,
     [](VelmarAttributeSet& s) { return std::vector{&s.lockstep.defaults}; }},
    {"lockstep common", catalogue::kLockstepCommonRows,
     [](VelmarAttributeSet& s) { return std::vector{&s.lockstep.common}; }},
    {"lockstep start trigger", catalogue::kLockstepStartTriggerRows,
     [](VelmarAttributeSet& s) { return std::vector{&s.lockstep.startTrigger}; }},
    {"lockstep script triggers", catalogue::kLockstepScriptTriggerRows,
     [](VelmarAttributeSet& s) { return pointersOf(s.lockstep.scriptTriggers); }},
};

// The kinds without a tree node are listed by name and everything else falls to the default. A
// newly added kind therefore counts as a tree node and has to be reached by a builder.
bool isTreeNode(AttributeKind kind) {
    switch (kind) {
        case AttributeKind::kUnsupported:
        case AttributeKind::kPlain:
        case AttributeKind::kLiveReadOnly:
        case AttributeKind::kAdapter:
            return false;
        default:
            return true;
    }
}

// A coerced value normally depends on its own desired value alone. With {desired} as inputs the
// answer is false; with {desired, builder} it is true, since something else then contributes to
// the value.
bool hasWriter(midt::Dependency& coerced, midt::Dependency& desired) {
    for (midt::Dependency* input : coerced.getInputs()) {
        if (input != &desired)
            return true;
    }
    return false;
}

// The tree attributes no builder reads or writes: read-only facts and counts, features the board does not
// offer (signal processing, peer-to-peer, data transfer, sample clock timebase), values applied only on the
// fly or read by the synchronisation library, and, on a board with trigger routing, the burst count.
const std::set<std::uint32_t> kStoredOnly{attributeId::kProductCode,
                                          attributeId::kMaxNumFreqLists,
                                          attributeId::kBusType,
                                          attributeId::kExportedSampleClockTimebaseDivisor,
                                          attributeId::kSampleClockAbsoluteDelay,
                                          attributeId::kAnalogStaticValue,
                                          attributeId::kDigitalDataMask,
                                          attributeId::kDigitalStaticValue,
                                          attributeId::kFuncBufferSize,
                                          attributeId::kFileTransferBlockSize,
                                          attributeId::kDataTransferBlockSize,
                                          attributeId::kMemorySize,
                                          attributeId::kDirectDmaWindowSize,
                                          attributeId::kOspEnabled,
                                          attributeId::kOspIqRate,
                                          attributeId::kOspCarrierFrequency,
                                          attributeId::kOspCarrierPhaseI,
                                          attributeId::kOspCarrierPhaseQ,
                                          attributeId::kOspFirFilterInterpolation,
                                          attributeId::kOspCicFilterInterpolation,
                                          attributeId::kOspFirFilterRootRaisedCosineAlpha,
                                          attributeId::kOspFirFilterRaisedCosineAlpha,
                                          attributeId::kOspFirFilterFlatPassband,
                                          attributeId::kOspFirFilterGaussianBt,
                                          attributeId::kOspCicFilterGain,
                                          attributeId::kOspPreFilterGainI,
                                          attributeId::kOspPreFilterGainQ,
                                          attributeId::kOspPreFilterOffsetI,
                                          attributeId::kOspPreFilterOffsetQ,
                                          attributeId::kOspOverflowStatus,
                                          attributeId::kMarkerEventsCount,
                                          attributeId::kScriptTriggersCount,
                                          attributeId::kDataMarkerEventsCount,
                                          attributeId::kDirectDmaWindowAddress,
                                          attributeId::kFlatnessCorrectionEnabled,
                                          attributeId::kSampleClockTimebaseRate,
                                          attributeId::kOspFrequencyShift,
                                          attributeId::kDataTransferMaximumBandwidth,
                                          attributeId::kExternalSampleClockMultiplier,
                                          attributeId::kOspCompensateForFilterGroupDelay,
                                          attributeId::kModuleRevision,
                                          attributeId::kP2pDestinationChannels,
                                          attributeId::kP2pEndpointSize,
                                          attributeId::kP2pSpaceAvailableInEndpoint,
                                          attributeId::kP2pMostSpaceAvailableInEndpoint,
                                          attributeId::kP2pEndpointCount,
                                          attributeId::kP2pDataTransferPermissionAddress,
                                          attributeId::kP2pDataTransferPermissionInterval,
                                          attributeId::kP2pEndpointWindowAddress,
                                          attributeId::kP2pEndpointWindowSize,
                                          attributeId::kP2pDoneNotificationAddress,
                                          attributeId::kP2pDoneNotificationValue,
                                          attributeId::kP2pDataTransferPermissionInitialCredits,
                                          attributeId::kP2pEndpointFullnessStartTriggerLevel,
                                          attributeId::kFpgaBitfilePath,
                                          attributeId::kMaxNumSequences,
                                          attributeId::kMinSequenceLength,
                                          attributeId::kMaxSequenceLength,
                                          attributeId::kMaxLoopCount,
                                          attributeId::kIviBinaryAlignment,
                                          attributeId::kIviSampleBitResolution,
                                          attributeId::kIviSequenceDepthMax,
                                          attributeId::kBurstCount,
                                          attributeId::kLockstepUnused8551,
                                          attributeId::kLockstepUnused8796};

// Every other tree attribute is read or written by a builder: marking it marks a verification root, or a
// builder computes its coerced value. Of a marker group beyond the channels only the output terminal is
// routed. Attributes that are no tree node are reached through the registry only.
TEST_F(SimulatedExpertTest, EveryCatalogueAttributeReachesItsBuilders) {
    build();
    VerificationNode& roots = expert->verificationRoots();
    // Collects the two single roots and every node of the three grouped ones, and reports whether
    // at least one is waiting to be resolved.
    const auto anyRootMarked = [&] {
        std::vector<midt::Dependency*> all{&roots.commonData.getDependency(),
                                           &roots.defaultAttributes.getDependency()};
        for (auto* group : {&roots.channelData, &roots.writeWfm, &roots.allocateWfm})
            for (std::size_t i = 0; i < group->size(); ++i)
                all.push_back(&group->nodeAt(i).getDependency());
        return std::any_of(all.begin(), all.end(),
                           [](midt::Dependency* root) { return root->isResolveRequired(); });
    };
    // Offenders are gathered instead of failing at the first, so one run names them all.
    std::set<std::string> unreached;
    std::size_t checked = 0;
    for (const CatalogueGroups& table : kCatalogueGroups) {
        for (AttributeGroup* group : table.groups(expert->attributes())) {
            for (const AttributeRow& row : table.rows) {
                if (!isTreeNode(row.kind))
                    continue;
                // Clears the marks left by the previous attribute. Without it one reached
                // attribute would make all later ones look reached.
                verify();
                // Turns the value type stored in the row into a C++ type and calls the lambda with
                // it, since nodes and attributes are templates on that type.
                const bool reached = visitValueType(row.type, [&]<typename T>(std::type_identity<T>) {
                    midt::DependencyAttribute<T>& node = group->node<T>(row.id);
                    atat::Attribute<T>& attribute = node.recruitErrorInfo();
                    // Writes the value it already has: this marks the dependents but changes no
                    // setting, so the resolve for the next row still succeeds.
                    attribute.setDesired(attribute.getDesired());
                    // Either direction counts: the attribute feeds a root, or a builder computes
                    // its coerced value.
                    return anyRootMarked() || hasWriter(node.getDependencyEnabled().getDependency(),
                                                        node.getDesiredDependency().getDependency());
                });
                ++checked;
                // With two channels the bound is "Marker2", so Marker2 and Marker3 are spare.
                // Comparing text works because the indices have one digit. The table is tested
                // first, so the names of other groups never reach the comparison, and the output
                // terminal is excluded because it is routed for every marker.
                const bool spareMarker =
                    table.rows.data() == catalogue::kMarkerEventRows.data() &&
                    group->channelName() >= "Marker" + std::to_string(settings.engine.size()) &&
                    row.id != attributeId::kMarkerEventOutputTerminal;
                if (!reached && !spareMarker && !kStoredOnly.contains(row.id))
                    unreached.insert(std::to_string(row.id) + "@" + group->channelName() + " (" + table.name +
                                     ")");
                // The opposite check keeps the list honest: an attribute that gains a builder must
                // be taken out of kStoredOnly.
                if (reached && kStoredOnly.contains(row.id))
                    unreached.insert(std::to_string(row.id) + " is listed as stored only");
            }
        }
    }
    // Guards against an empty pass: if the tables or groups yielded almost nothing, the set of
    // offenders would be empty as well.
    EXPECT_GT(checked, 200u);
    EXPECT_THAT(unreached, IsEmpty());
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
