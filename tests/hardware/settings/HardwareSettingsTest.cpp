/*
 * Pins down how a HardwareSettings record is built, copied and searched. A record holds one
 * analog, engine and routing record per listed channel, in the order of the list, beside values
 * for the whole board. Assignment writes through the existing channel records instead of replacing
 * them, so pointers into a record stay good, and it is refused when the two channel lists differ.
 * Copy construction, by contrast, makes new channel records. The tests that expect a failure go
 * through softwareFaultDetail, which runs a callable and hands back the detail text of what it
 * raised.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/qxerr/Exception.h"
#include "hardware/settings/HardwareSettings.h"
#include "tests/support/RaisedException.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using ::testing::HasSubstr;

// The code check is a non-fatal EXPECT, so the detail is returned even on a mismatch and the
// caller's own match on the text still runs.
template <typename Body>
std::string softwareFaultDetail(Body body) {
    const qxtest::Raised raised = qxtest::raisedBy(body);
    EXPECT_EQ(raised.code, qxtest::kErrorSoftwareFault);
    return raised.detail;
}

TEST(HardwareSettingsTest, ADefaultRecordHasOneRecordOfEachKindPerChannelAtItsDefaults) {
    const HardwareSettings settings({0, 1});
    // Sizes are asserted, not just expected, because the checks below dereference element 1 of
    // each vector.
    ASSERT_EQ(settings.analog.size(), 2u);
    ASSERT_EQ(settings.engine.size(), 2u);
    ASSERT_EQ(settings.routing.size(), 2u);
    EXPECT_EQ(settings.channels(), (std::vector<std::uint32_t>{0, 1}));

    // Channel 1 is inspected rather than channel 0, since an ID left at zero would pass unnoticed
    // on the first record.
    const ChannelAnalogSettings& analog = *settings.analog[1];
    EXPECT_EQ(analog.channelID, 1u);
    EXPECT_TRUE(analog.afeFilterEnable);
    EXPECT_EQ(analog.gainPath, 2u);
    EXPECT_EQ(analog.gainSettings, qxvelmarkbdtypes::AfeGainSettings{});
    EXPECT_FALSE(analog.outputEnabled);
    // 0x8000 is 32768, the middle of the 16-bit range, so a zeroed record would not pass as a
    // default one.
    EXPECT_EQ(analog.offset, 0x8000);

    const ChannelEngineSettings& engine = *settings.engine[1];
    EXPECT_EQ(engine.instanceID, 1u);
    EXPECT_EQ(engine.qxFgenEngineSettings.resamplerSettings.sampleRate, 0x800000000000u);
    EXPECT_EQ(engine.qxFgenEngineSettings.resamplerSettings.integerSampleDuplication, 1u);
    EXPECT_EQ(engine.qxFgenEngineSettings.digitalCorrectionSettings.gain, 0x4000);
    EXPECT_EQ(engine.qxFgenEngineSettings.digitalCorrectionSettings.offset, 0u);
    EXPECT_EQ(engine.qxFgenEngineSettings.pathSelect, qxvelmarkbdtypes::FpgaPathSelectSettings{});
    EXPECT_TRUE(engine.selectedScriptName.empty());
    EXPECT_FALSE(engine.canStart);
    EXPECT_EQ(settings.routing[1]->instanceID, 1u);

    // value2 starts at 1, so a trigger record that is merely zeroed does not equal the default.
    const qxvelmarkbdtypes::TriggerSyncSettings defaultSync{.flag = 0, .value = 0, .value2 = 1};
    for (const auto* sync :
         {&settings.lockstepStartTriggerSyncSettings, &settings.lockstepScriptTrigger0SyncSettings,
          &settings.lockstepScriptTrigger1SyncSettings, &settings.lockstepScriptTrigger2SyncSettings,
          &settings.lockstepScriptTrigger3SyncSettings}) {
        EXPECT_EQ(*sync, defaultSync);
    }
    EXPECT_FALSE(settings.auxPowerEnabled);
    EXPECT_EQ(settings.phaseFrequencyDac, 0);
}

TEST(HardwareSettingsTest, AnEmptyChannelListGivesEmptyVectors) {
    const HardwareSettings settings;
    EXPECT_TRUE(settings.analog.empty());
    EXPECT_TRUE(settings.engine.empty());
    EXPECT_TRUE(settings.routing.empty());
}

TEST(HardwareSettingsTest, AssignmentCopiesEveryValueAndKeepsEachChannelRecordsAddress) {
    // The changed values cover strings, vectors and plain numbers, on both channels and at board
    // level, so a copy that skips one kind of member shows up.
    HardwareSettings source({0, 1});
    source.engine[0]->selectedScriptName = "myScript";
    source.engine[0]->frequencyListDataArray.resize(3);
    source.engine[0]->frequencyListDataArray[2].frequency = 77;
    source.engine[1]->ncoBuffer = {1, 2, 3};
    source.analog[1]->offset = 0x1234;
    source.routing[1]->marker2OutputTerminals = "PFI1";
    source.pfiPowerEnabled = true;
    source.lockstepScriptTrigger2SyncSettings.value = 9;
    source.nDutyCycle = 40;

    HardwareSettings target({0, 1});
    // These addresses are taken before the assignment and compared after it; a copy that swapped
    // in new channel records would change them.
    const ChannelAnalogSettings* analog1 = target.analog[1].get();
    const ChannelEngineSettings* engine0 = target.engine[0].get();
    const ChannelRoutingTerminals* routing1 = target.routing[1].get();
    // Stands for a holder that keeps a pointer to a single value: after the assignment it must
    // read the new 0x1234 without being bound again.
    const std::uint16_t* boundOffset = &target.analog[1]->offset;

    target = source;

    EXPECT_EQ(target.analog[1].get(), analog1);
    EXPECT_EQ(target.engine[0].get(), engine0);
    EXPECT_EQ(target.routing[1].get(), routing1);
    EXPECT_EQ(*boundOffset, 0x1234);
    EXPECT_EQ(target.engine[0]->selectedScriptName, "myScript");
    // Asserted because the next line reads element 2, which exists only if the resize to 3 was
    // copied.
    ASSERT_EQ(target.engine[0]->frequencyListDataArray.size(), 3u);
    EXPECT_EQ(target.engine[0]->frequencyListDataArray[2].frequency, 77u);
    EXPECT_EQ(target.engine[1]->ncoBuffer, (std::vector<std::uint32_t>{1, 2, 3}));
    EXPECT_EQ(target.routing[1]->marker2OutputTerminals, "PFI1");
    EXPECT_TRUE(target.pfiPowerEnabled);
    EXPECT_EQ(target.lockstepScriptTrigger2SyncSettings.value, 9u);
    EXPECT_EQ(target.nDutyCycle, 40u);
    EXPECT_EQ(target.engine[1]->instanceID, 1u);

    const HardwareSettings& self = target;  // spelled so that no compiler flags the self-assignment
    target = self;
    // A copy that emptied the target before reading the source would lose the name here, as both
    // are the same object.
    EXPECT_EQ(target.engine[0]->selectedScriptName, "myScript");
}

TEST(HardwareSettingsTest, CopyingARecordOfAnotherChannelListIsRefusedBeforeAnythingIsCopied) {
    // Against the target's {0, 1} these are a shorter list, a longer one, the same channels in
    // another order, the same length with another channel, and none. Neither the count nor the set
    // of channels is enough: the lists must match element by element.
    for (const std::vector<std::uint32_t>& other :
         {std::vector<std::uint32_t>{0}, std::vector<std::uint32_t>{0, 1, 2},
          std::vector<std::uint32_t>{1, 0}, std::vector<std::uint32_t>{0, 2}, std::vector<std::uint32_t>{}}) {
        HardwareSettings source(other);
        // A board-level value that differs from the default 0. With the empty list there are no
        // engines to change, so this alone would reveal a partial copy.
        source.nDutyCycle = 5;
        for (auto& engine : source.engine)
            engine->selectedScriptName = "changed";
        HardwareSettings target({0, 1});
        EXPECT_THAT(softwareFaultDetail([&] { target = source; }), HasSubstr("qxzyl::kErrorSoftwareFault"));
        // The refusal must come before the first write: the target still has its defaults after
        // the exception.
        EXPECT_EQ(target.nDutyCycle, 0u);
        EXPECT_TRUE(target.engine[0]->selectedScriptName.empty());
        EXPECT_EQ(target.channels(), (std::vector<std::uint32_t>{0, 1}));
    }
}

TEST(HardwareSettingsTest, ACopyHasItsOwnChannelRecordsWithTheSameValues) {
    // The only channel is 3 while its position is 0, so a copy that renumbered channels by
    // position would fail.
    HardwareSettings source({3});
    source.engine[0]->streamingWaveformName = "stream";
    const HardwareSettings copy(source);
    EXPECT_NE(copy.engine[0].get(), source.engine[0].get());
    EXPECT_EQ(copy.channels(), (std::vector<std::uint32_t>{3}));
    EXPECT_EQ(copy.engine[0]->streamingWaveformName, "stream");
}

TEST(HardwareSettingsTest, FindsRecordsByTheirKeys) {
    // The list is reversed so that key and position differ: channel 0 sits at position 1, and a
    // lookup that used the key as an index would return the wrong record.
    HardwareSettings settings({1, 0});
    EXPECT_EQ(&settings.findChannel(0), settings.analog[1].get());
    EXPECT_EQ(&settings.findInstance(1), settings.engine[0].get());
    const HardwareSettings& constant = settings;
    EXPECT_EQ(&constant.findInstance(0), settings.engine[1].get());
}

TEST(HardwareSettingsTest, AnUnknownKeyRaisesASoftwareFaultNamingTheKeyKind) {
    // 5 lies far outside the list and 2 is the first number past it; both must raise instead of
    // giving some other record.
    HardwareSettings settings({0, 1});
    const std::string instance = softwareFaultDetail([&] { settings.findInstance(5); });
    EXPECT_THAT(instance, HasSubstr("Wrong instance ID"));
    EXPECT_THAT(instance, HasSubstr(R"("error_constant":"qxzyl::kErrorSoftwareFault")"));
    EXPECT_THAT(softwareFaultDetail([&] { settings.findChannel(2); }), HasSubstr("Wrong channel ID"));
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
