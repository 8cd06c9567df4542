#pragma once

#include <cstdint>
#include <optional>

#include "experts/FgenChannelDependencyNodes.h"
#include "frameworks/attributeKinds/OnTheFlyAttributeExpertInterface.h"
#include "frameworks/midt/dependency/Dependency.h"
#include "hardware/OnTheFlyBoardInterface.h"
#include "hardware/settings/HardwareSettings.h"

namespace qxVelmarQXFgenPlugin {

// Applies the changes of the attributes that may change while the board generates, and reads the one
// attribute that is read live. Applying first brings the default-attributes root up to date, then, for an
// attribute of the board's analog path, the channel's channel-data root, and pushes the committed analog
// configuration to the board.
//
// Holds references only; everything it refers to outlives it. Thread: under the session lock; no lock.
class OnTheFlyAttributeExpert : public OnTheFlyAttributeExpertInterface {
public:
    OnTheFlyAttributeExpert(HardwareSettings& settings, OnTheFlyBoardInterface& board,
                            FgenChannelDependencyNodes& channelData, midt::Dependency& defaultAttributes);

    // Raises 0xBFFA0010 for a channel that is not active, 0xBFFA0012 for an attribute that cannot change
    // while generating; a channel name that is not a number raises boost::bad_lexical_cast.
    void applyWhileGenerating(std::uint32_t attributeId, const char* channelName) override;
    void checkWhileGenerating(std::uint32_t attributeId, const char* channelName) override;
    // Resolves again what applyWhileGenerating resolved, so the committed-state record and the IVI views
    // follow the attribute back; the board gets the restored configuration only when the refused change
    // had reached it.
    void restoreWhileGenerating(std::uint32_t attributeId, const char* channelName) override;
    // The space left in the streaming waveform that the channel's verified settings name; raises 0xBFFA0012
    // for every attribute but the streaming space, 0xBFFA829D when the channel streams no waveform, and
    // boost::bad_lexical_cast for a channel name that is not a number.
    std::int32_t readWhileGenerating(std::uint32_t attributeId, const char* channelName) override;

private:
    // The channel whose analog path the attribute changes; nullopt for an attribute of another kind.
    // Raises as applyWhileGenerating describes.
    std::optional<std::uint32_t> analogPathChannel(std::uint32_t attributeId, const char* channelName);
    void applyToBoard();

    HardwareSettings& settings_;
    OnTheFlyBoardInterface& board_;
    FgenChannelDependencyNodes& channelData_;
    midt::Dependency& defaultAttributes_;
    // Whether the last change applied while generating reached the board.
    bool boardReached_ = false;
};

}  // namespace qxVelmarQXFgenPlugin
