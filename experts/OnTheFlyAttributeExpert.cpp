/*
 * Carries attribute changes to a board that is already generating, and answers one live query. A
 * change passes through the default-attributes root, then the channel's own root, and the
 * resulting settings are pushed to the board. The flag boardReached_ links applying to restoring:
 * it tells the restore whether the board may hold the refused change.
 */
#include "experts/OnTheFlyAttributeExpert.h"

#include <algorithm>
#include <array>
#include <string>

#include <boost/lexical_cast.hpp>

#include "experts/ExpertErrors.h"
#include "foundation/constants/AttributeIds.h"
#include "foundation/qxerr/ErrorCatalogue.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using attributeId::kStreamingSpaceAvailableInWaveform;

// The attributes whose change reaches the running board through the channel's analog configuration.
constexpr std::array<std::uint32_t, 15> kAnalogPathAttributes = {
    attributeId::kDigitalFilterEnabled,
    attributeId::kAnalogFilterEnabled,
    attributeId::kLoadImpedance,
    attributeId::kDigitalGain,
    attributeId::kTerminalConfiguration,
    attributeId::kOutputEnabled,
    attributeId::kOutputImpedance,
    attributeId::kFuncWaveform,
    attributeId::kFuncAmplitude,
    attributeId::kFuncDcOffset,
    attributeId::kFuncFrequency,
    attributeId::kFuncStartPhase,
    attributeId::kFuncDutyCycleHigh,
    attributeId::kArbGain,
    attributeId::kArbOffset,
};

// The test is on the attribute alone; the channel is checked separately in analogPathChannel.
bool changesAnalogPath(std::uint32_t attributeId) {
    return std::find(kAnalogPathAttributes.begin(), kAnalogPathAttributes.end(), attributeId) !=
           kAnalogPathAttributes.end();
}

[[noreturn]] void throwNotOnTheFly(std::uint32_t attributeId) {
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_ATTRIBUTE_NOT_SUPPORTED,
                      [&](qxerr::ElaborationBuilder& elaboration) {
                          elaboration.addUsageUInt32("kUsageTypeAttributeId", attributeId);
                      });
}

}  // namespace

OnTheFlyAttributeExpert::OnTheFlyAttributeExpert(HardwareSettings& settings, OnTheFlyBoardInterface& board,
                                                 FgenChannelDependencyNodes& channelData,
                                                 midt::Dependency& defaultAttributes)
    : settings_(settings), board_(board), channelData_(channelData), defaultAttributes_(defaultAttributes) {}

void OnTheFlyAttributeExpert::applyWhileGenerating(std::uint32_t attributeId, const char* channelName) {
    // Cleared before anything can throw, so a change that fails while resolving leaves the flag
    // false and a later restore does not touch the board.
    boardReached_ = false;
    defaultAttributes_.resolve();
    const std::optional<std::uint32_t> channel = analogPathChannel(attributeId, channelName);
    if (!channel)
        throwNotOnTheFly(attributeId);
    // analogPathChannel has found the channel in the live list, but nodeForChannel searches the
    // construction list and raises a software fault if it is missing there.
    channelData_.nodeForChannel(static_cast<std::int32_t>(*channel)).resolve();
    applyToBoard();
}

// Makes the same attribute and channel tests as applying, but resolves nothing and leaves
// boardReached_ as it was.
void OnTheFlyAttributeExpert::checkWhileGenerating(std::uint32_t attributeId, const char* channelName) {
    if (!analogPathChannel(attributeId, channelName))
        throwNotOnTheFly(attributeId);
}

void OnTheFlyAttributeExpert::restoreWhileGenerating(std::uint32_t attributeId, const char* channelName) {
    defaultAttributes_.resolve();
    const std::optional<std::uint32_t> channel = analogPathChannel(attributeId, channelName);
    // An attribute outside the analog path is no error here: applying it would have resolved the
    // default attributes and then raised, so there is nothing more to undo.
    if (!channel)
        return;
    channelData_.nodeForChannel(static_cast<std::int32_t>(*channel)).resolve();
    if (boardReached_)
        applyToBoard();
}

// The attribute is tested before the channel name is parsed, so for an attribute of another kind a
// malformed name raises nothing and the result is nullopt.
std::optional<std::uint32_t> OnTheFlyAttributeExpert::analogPathChannel(std::uint32_t attributeId,
                                                                        const char* channelName) {
    if (!changesAnalogPath(attributeId))
        return std::nullopt;
    const auto channel = boost::lexical_cast<std::uint32_t>(channelName ? channelName : "");
    if (!channelData_.hasChannel(static_cast<std::int32_t>(channel)))
        throwInactiveChannel(channel);
    return channel;
}

void OnTheFlyAttributeExpert::applyToBoard() {
    // Set before the board calls, so that if one of them throws partway the restore still pushes
    // the earlier configuration back.
    boardReached_ = true;
    board_.applyAnalogConfiguration(settings_.analog, settings_.engine);
    // Completing the update comes after the analog configuration has been handed over, for a
    // restore as well as for a change.
    board_.completeSettingsUpdate();
}

// The getter verifies a configuring session before it reads, so a pending streaming waveform is asked
// about as a committed one is.
std::int32_t OnTheFlyAttributeExpert::readWhileGenerating(std::uint32_t attributeId,
                                                          const char* channelName) {
    // The attribute is checked first, so any other one is refused before its channel name is
    // parsed.
    if (attributeId != kStreamingSpaceAvailableInWaveform)
        throwNotOnTheFly(attributeId);
    const auto channel = boost::lexical_cast<std::uint32_t>(channelName ? channelName : "");
    // The channel's settings supply the name of the streaming waveform, and the board is asked for
    // that waveform's space. Nothing is resolved here, so the name is the one the settings already
    // hold.
    return board_.getStreamingSpaceAvailable(settings_.findInstance(channel).streamingWaveformName);
}

}  // namespace qxVelmarQXFgenPlugin
