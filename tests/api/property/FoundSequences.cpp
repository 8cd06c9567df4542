#include "tests/api/property/FoundSequences.h"

#include "api/include/qxFgenVelmarAttributes.h"

namespace sessionProperty {

namespace {

constexpr const char* kOneChannelModel = "6634 (1CH)";

// An on-the-fly change prepared the running engine again, which took it out of its run: the abort then
// left the streaming waveform where the board had read it to.
std::vector<Step> onTheFlyChangeUnderAStreamingWaveform() {
    return {steps::writeNamedWaveform(1, 1000, 1),
            steps::createWaveform(64, 1),
            steps::streamingWaveformName(1),
            steps::initiate(),
            steps::selectFunction(false, 0.0056350000000000003, 80000000),
            steps::abort()};
}

}  // namespace

const std::vector<FoundSequence>& foundSequences() {
    static const std::vector<FoundSequence> sequences = {
        {"OnTheFlyChangeUnderAStreamingWaveform", kOneChannelModel, &onTheFlyChangeUnderAStreamingWaveform},
    };
    return sequences;
}

void PrintTo(const FoundSequence& found, std::ostream* out) {
    *out << found.label << " on " << found.model;
}

}  // namespace sessionProperty
