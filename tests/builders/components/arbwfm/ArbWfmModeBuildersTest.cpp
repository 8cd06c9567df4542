/*
 * Checks five builders of arbitrary-waveform mode working on one engine: active waveform, marker
 * positions, driver-specific sparse marker attributes, memory capabilities and repeat count. Tests
 * change attributes or the engine's waveform and marker tables, resolve, and read the attributes
 * and nodes. The active waveform builder publishes activeWfm, which the marker builder also
 * receives, and two builders share the event's output terminal. Refusals are compared with their
 * complete entry text.
 */
#include <gtest/gtest.h>

#include "builders/components/arbwfm/ActiveArbWfmBuilder.h"
#include "builders/components/arbwfm/ArbWfmCapabilitiesBuilder.h"
#include "builders/components/arbwfm/ArbWfmMarkerBuilder.h"
#include "builders/components/arbwfm/ArbWfmRepeatCountCheckBuilder.h"
#include "builders/components/arbwfm/IviFgenArbWfmMarkerBuilder.h"
#include "foundation/constants/AttributeIds.h"
#include "frameworks/attributeKinds/StandardAttribute.h"
#include "frameworks/midt/nodes/IntermediateNode.h"
#include "tests/builders/components/common/EngineFixture.h"
#include "tests/builders/components/common/Refusal.h"
#include "tests/frameworks/attributeKinds/SessionFixture.h"
#include "tests/frameworks/support/ErrorDetail.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// One channel's arbitrary-waveform attributes, its marker event "Marker0" and the five builders.
class ArbWfmModeBuildersTest : public test::SessionFixture, public test::EngineFixture {
protected:
    // The found entry is dereferenced directly, so name must belong to an existing marker. The
    // reference shows the engine's own entry and not a copy.
    MarkerTableInterface::MarkerEntry& marker(const std::string& name) {
        return *engine.getMarkerTable().findMarker(name)->second;
    }

    AttributeContext markerEvent{&registry, &catalogue, "Marker0"};
    midt::Dependency allocateRoot{"Allocate Wfm setting verification root node"};
    // -1 means that no waveform is selected; the marker position below uses -1 in the same way.
    StandardAttribute<int> waveformHandle{channel0, attributeId::kArbWaveformHandle, -1};
    StandardAttribute<int> markerPosition{channel0, attributeId::kArbMarkerPosition, -1};
    StandardAttribute<int> repeatCount{channel0, attributeId::kArbRepeatCount, 1};
    // "PFI0" is also the value the terminal must return to when no marker holds it.
    StandardAttribute<std::string> outputTerminal{markerEvent, attributeId::kMarkerEventOutputTerminal,
                                                  "PFI0"};
    StandardAttribute<int> quantum{channel0, attributeId::kWaveformQuantum, 0};
    StandardAttribute<int> maximumNumber{channel0, attributeId::kMaxNumWaveforms, 0};
    StandardAttribute<int> minimumSize{channel0, attributeId::kMinWaveformSize, 0};
    StandardAttribute<int> maximumSize{channel0, attributeId::kMaxWaveformSize, 0};
    StandardAttribute<int> sparseHandle{markerEvent, attributeId::kIviSparsemarkerWfmhandle, -1};
    StandardAttribute<std::string> sparseDestination{markerEvent, attributeId::kIviSparsemarkerDestination,
                                                     ""};
    StandardAttribute<int> sparseCount{markerEvent, attributeId::kIviSparsemarkerCount, 0};
    midt::IntermediateNode<std::string> activeWfm{"activeWfm"};
    midt::IntermediateNode<std::vector<std::uint32_t>> markers{"markers"};

    // The builders follow the nodes they refer to, so they are created after them and destroyed
    // before them.
    ActiveArbWfmBuilder active{tree, allocateRoot, waveformHandle, activeWfm, engine};
    ArbWfmMarkerBuilder markerBuilder{tree,      allocateRoot,   markerPosition, waveformHandle,
                                      activeWfm, outputTerminal, markers,        engine};
    IviFgenArbWfmMarkerBuilder iviMarker{tree,        sparseHandle, outputTerminal, sparseDestination,
                                         sparseCount, engine};
    ArbWfmCapabilitiesBuilder capabilities{tree,        allocateRoot, quantum, maximumNumber,
                                           minimumSize, maximumSize,  engine};
    ArbWfmRepeatCountCheckBuilder repeatCheck{tree, repeatCount};
};

// Named waveforms do not count for the automatic choice: with one named and one unnamed waveform
// the unnamed one is active.
TEST_F(ArbWfmModeBuildersTest, TheActiveWaveformIsTheSelectedOneOrTheOnlyOneCreatedByHandle) {
    addNamedWaveform("named");
    const std::uint32_t unnamed = addUnnamedWaveform();
    allocateRoot.resolve();
    EXPECT_EQ(activeWfm.getCoerced(), nameOf(unnamed));

    // A second unnamed waveform makes the choice ambiguous, and the result is an empty name rather
    // than an error.
    addUnnamedWaveform();
    allocateRoot.resolve();
    EXPECT_EQ(activeWfm.getCoerced(), "") << "two waveforms created by handle";

    // An explicit handle settles the ambiguity.
    waveformHandle.recruitErrorInfo().setDesired(static_cast<int>(unnamed));
    allocateRoot.resolve();
    EXPECT_EQ(activeWfm.getCoerced(), nameOf(unnamed));

    // One unnamed waveform is left, but the handle still names the deleted one. The builder must
    // not fall back to the other, so the name becomes empty.
    engine.deleteWaveform(nameOf(unnamed));
    allocateRoot.resolve();
    EXPECT_EQ(activeWfm.getCoerced(), "") << "the table change marks the builder";
}

TEST_F(ArbWfmModeBuildersTest, CapabilitiesFollowTheLargestFreeBlock) {
    allocateRoot.resolve();
    // Expected values come from the engine itself, so the test does not depend on a certain memory
    // size.
    const ArbWaveformCapabilities fresh = engine.queryArbWaveformCapabilities();
    EXPECT_EQ(maximumSize.recruitCoercedReader().getCoerced(), static_cast<int>(fresh.maximumWaveformSize));
    EXPECT_EQ(maximumNumber.recruitCoercedReader().getCoerced(),
              static_cast<int>(fresh.maximumNumberOfWaveforms));
    EXPECT_EQ(quantum.recruitCoercedReader().getCoerced(), static_cast<int>(fresh.waveformQuantum));
    EXPECT_EQ(minimumSize.recruitCoercedReader().getCoerced(), static_cast<int>(fresh.minimumWaveformSize));

    // Takes half of the largest possible size, so the largest free block must shrink.
    addNamedWaveform("big", fresh.maximumWaveformSize / 2);
    allocateRoot.resolve();
    const int largestFree = maximumSize.recruitCoercedReader().getCoerced();
    EXPECT_LT(largestFree, static_cast<int>(fresh.maximumWaveformSize));
    // The number of waveforms follows the free block by integer division: a block of 1000 would
    // give 1000 / 64 = 15.
    EXPECT_EQ(maximumNumber.recruitCoercedReader().getCoerced(), largestFree / 64);
}

// Walks through the two sources of marker positions, the attribute and a sparse marker, and then
// their conflict. The steps build on each other, so their order matters.
TEST_F(ArbWfmModeBuildersTest, AMarkerPositionMakesNoSparseMarkerAndLeavesTheUsersAlone) {
    const std::uint32_t handle = addNamedWaveform("wfm0");
    waveformHandle.recruitErrorInfo().setDesired(static_cast<int>(handle));
    markerPosition.recruitErrorInfo().setDesired(32);
    tree.resolve();
    EXPECT_EQ(markers.getCoerced(), std::vector<std::uint32_t>{32});
    EXPECT_EQ(engine.getMarkerTable().getMarkerCount(), 0u) << "the position is no sparse marker";

    // Without a position and a sparse marker the list is empty; -1 itself must not be published as
    // a position.
    markerPosition.recruitErrorInfo().setDesired(-1);
    tree.resolve();
    EXPECT_EQ(markers.getCoerced(), std::vector<std::uint32_t>{});

    const std::uint64_t positions[] = {4, 8};
    engine.getMarkerTable().createMarker("m", handle, 2, positions, "PXI_Trig1");
    // Creating the marker is not enough here: the waveform's entry must name it before its
    // positions 4 and 8 can become the active ones.
    engine.getWaveformTable().findWaveformEntry("wfm0")->second->setSparseMarkerName("m");
    tree.resolve();
    EXPECT_EQ(markers.getCoerced(), (std::vector<std::uint32_t>{4, 8}));
    EXPECT_EQ(outputTerminal.recruitErrorInfo().getDesired(), "PXI_Trig1") << "held by the marker";

    // Position and sparse marker now compete. The refusal names the marker as the conflicting
    // property and offers -1 as the one valid value.
    markerPosition.recruitErrorInfo().setDesired(32);
    EXPECT_EQ(
        test::refusalOf(tree, qxtest::kIviInvalidValue),
        R"([{"type":"usage","usage":"kUsageTypeAttributeId","value":1150327,"value_type":"uint32_t"},)"
        R"({"type":"usage","usage":"kUsageTypeChannelName","value":"0","value_type":"string"},)"
        R"({"type":"usage","usage":"kUsageTypeInvalidValue","value":32,"value_type":"int32_t"},)"
        R"({"type":"usage","usage":"kUsageTypeConflictingProperty","value":"sparse marker m","value_type":"string"},)"
        R"({"type":"usage","usage":"kUsageTypeValidValues","value":-1,"value_type":"int32_t"}])");
    // Neither the marker's own positions nor the published list may take over the refused 32.
    EXPECT_EQ(marker("m").indexes, (std::vector<std::uint32_t>{4, 8}));
    EXPECT_EQ(markers.getCoerced(), (std::vector<std::uint32_t>{4, 8}));

    // The position goes back to -1 first, so the next pass is not refused for it. Deleting the
    // waveform then frees the terminal.
    markerPosition.recruitErrorInfo().setDesired(-1);
    engine.deleteWaveform("wfm0");
    tree.resolve();
    EXPECT_EQ(outputTerminal.recruitErrorInfo().getDesired(), "PFI0") << "no marker holds it: its default";

    // -1 is the one negative value with a meaning; -5 is refused.
    markerPosition.recruitErrorInfo().setDesired(-5);
    test::refusalOf(tree, qxtest::kIviInvalidValue);
}

TEST_F(ArbWfmModeBuildersTest, ARepeatCountBelowOneIsRefusedWithMinimumOne) {
    // 0 is the nearest value below the minimum and -5 lies further off; both must report a minimum
    // of 1.
    for (int count : {0, -5}) {
        repeatCount.recruitErrorInfo().setDesired(count);
        EXPECT_EQ(
            test::refusalOf(tree, qxtest::kIviInvalidValue),
            R"([{"type":"usage","usage":"kUsageTypeAttributeIdentifier","value":1150328,"value_type":"uint32_t"},)"
            R"({"type":"usage","usage":"kUsageTypeChannelName","value":"0","value_type":"string"},)"
            R"({"type":"usage","usage":"kUsageTypeInvalidValue","value":)" +
                std::to_string(count) +
                R"(,"value_type":"int32_t"},)"
                R"({"type":"usage","usage":"kUsageTypeMinValue","value":1,"value_type":"int32_t"}])");
    }
    // The limit itself must resolve without a refusal, also right after refused values.
    repeatCount.recruitErrorInfo().setDesired(1);
    tree.resolve();
}

// Goes through the states in turn: no waveform chosen, a waveform without a marker, a waveform
// with a marker, and a handle that is unknown.
TEST_F(ArbWfmModeBuildersTest, TheIviSparseMarkerAttributesShowOrSteerTheWaveformsMarker) {
    tree.resolve();
    EXPECT_EQ(sparseDestination.recruitCoercedReader().getCoerced(), "");
    EXPECT_EQ(sparseCount.recruitCoercedReader().getCoerced(), 0);

    const std::uint32_t handle = addNamedWaveform("wfm0");
    sparseHandle.recruitErrorInfo().setDesired(static_cast<int>(handle));
    tree.resolve();
    EXPECT_EQ(sparseDestination.recruitCoercedReader().getCoerced(), "PFI0")
        << "no marker: the event's terminal";

    // Two positions, so the count attribute must change from 0 to 2.
    const std::uint64_t positions[] = {4, 8};
    engine.getMarkerTable().createMarker("m", handle, 2, positions, "PXI_Trig2");
    engine.getWaveformTable().findWaveformEntry("wfm0")->second->setSparseMarkerName("m");
    // The name was set directly on the entry, so the test marks the waveform table's node itself
    // before it resolves.
    midt::DependencyEnabled::markResolveRequired(*engine.getWaveformTable().getDependencyNode());
    tree.resolve();
    EXPECT_EQ(sparseDestination.recruitCoercedReader().getCoerced(), "PXI_Trig2");
    EXPECT_EQ(sparseCount.recruitCoercedReader().getCoerced(), 2);

    // Here the value travels the other way: the destination set on the attribute must end up in
    // the engine's marker, replacing "PXI_Trig2".
    sparseDestination.recruitErrorInfo().apiSet("PFI1");
    tree.resolve();
    EXPECT_EQ(marker("m").destination, "PFI1");

    // Unlike -1, a handle that matches no waveform is an error and not an empty view.
    sparseHandle.recruitErrorInfo().setDesired(999);
    test::refusalOf(tree, qxtest::kErrorSpecifiedWaveformNotFound);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
