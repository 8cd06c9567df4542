/*
 * Flattens a settings record into the two blocks the board commands take, the full one building on
 * the plain one; the streaming waveform's name goes into neither.
 */
#include "qxwgen/hwControl/GenerationSettings.h"

namespace qxwgen {

qxVelmarQXFgenPlugin::GenerationSettingsBlock toSettingsBlock(const GenerationSettings& settings) {
    qxVelmarQXFgenPlugin::GenerationSettingsBlock block;
    block.marginA = settings.marginA;
    block.marginB = settings.marginB;
    block.primingWords = settings.primingWords;
    block.streamingEnabled = settings.streamingEnabled;
    block.streamStartWord = settings.streamStartWord;
    block.streamEndWord = settings.streamEndWord;
    block.marginSum = settings.marginSum;
    block.marginSum2 = settings.marginSum2;
    block.streamConstant = settings.streamConstant;
    block.streamWrittenEndWord = settings.streamWrittenEndWord;
    return block;
}

FullGenerationSettingsBlock toFullSettingsBlock(const GenerationSettings& settings) {
    FullGenerationSettingsBlock block;
    block.settings = toSettingsBlock(settings);
    block.fullSettingsFlag = settings.fullSettingsFlag;
    return block;
}

void copySettingsExceptFullFlag(GenerationSettings& target, const GenerationSettings& source) {
    // Saved first because the whole-record assignment overwrites it: a target flag of 1 stays 1
    // though the source holds 0, while the waveform name and the other settings are replaced.
    const std::uint8_t kept = target.fullSettingsFlag;
    target = source;
    target.fullSettingsFlag = kept;
}

}  // namespace qxwgen
