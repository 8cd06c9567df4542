// Scripts, arbitrary sequences and frequency lists: each change is refused first while the board
// generates, and returns the session to configuring, so the next initiate verifies and commits again.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxerr/ParameterValidation.h"
#include "frameworks/enums/WfmType.h"
#include "session/SessionErrors.h"
#include "session/VelmarQXFgenSession.h"

namespace qxVelmarQXFgenPlugin {
namespace sequenceOperations {

constexpr std::int32_t kMaximumSequenceLength = 65535;
constexpr std::uint32_t kMaximumLoopCount = 16777215;
constexpr std::int32_t kMaximumFrequencyListLength = 1024;
constexpr std::uint32_t kAllSequences = 0xFFFFFFFF;
constexpr std::int32_t kAllFrequencyLists = -1;

void checkSequenceSteps(std::int32_t length, const std::uint32_t* loopCounts,
                        const std::int32_t* sampleCounts, const std::int32_t* markerLocations) {
    for (std::int32_t i = 0; i < length; ++i) {
        if (loopCounts[i] > kMaximumLoopCount)
            QXERR_THROW_ENTRY(qxerr::catalogue::kFgenErrorInvalidLoopCount);
        if (sampleCounts && sampleCounts[i] < 0)
            QXERR_THROW_ENTRY(qxerr::catalogue::kErrorInvalidSampleCount);
        if (markerLocations && markerLocations[i] < -1)
            QXERR_THROW_ENTRY(qxerr::catalogue::kErrorInvalidMarkerLocation);
    }
}

template <typename Out, typename In>
std::vector<Out> listOf(const In* values, std::int32_t length) {
    if (!values)
        return {};
    return std::vector<Out>(values, values + length);
}

bool isStandardFunctionWaveform(std::int32_t waveform) {
    constexpr WfmType kStandardFunctionWaveforms[] = {
        WfmType::kSine,     WfmType::kSquare, WfmType::kTriangle, WfmType::kRampUp,
        WfmType::kRampDown, WfmType::kDC,     WfmType::kNoise,    WfmType::kUser};
    return std::find(std::begin(kStandardFunctionWaveforms), std::end(kStandardFunctionWaveforms),
                     static_cast<WfmType>(waveform)) != std::end(kStandardFunctionWaveforms);
}

}  // namespace sequenceOperations

void VelmarQXFgenSession::createArbSequence(const char* channels, std::int32_t length,
                                            const std::uint32_t* waveformHandles,
                                            const std::uint32_t* loopCounts, const std::int32_t* sampleCounts,
                                            const std::int32_t* markerLocations,
                                            std::int32_t* coercedMarkerLocations, std::uint32_t& handle) {
    if (length < 1 || length > sequenceOperations::kMaximumSequenceLength) {
        QXERR_THROW_ENTRY(
            qxerr::catalogue::kFgenErrorInvalidSequenceLength, [&](qxerr::ElaborationBuilder& b) {
                b.addUsageString("kUsageTypeParameterName", "sequenceLength")
                    .addUsageInt32("kUsageTypeInvalidValue", length)
                    .addUsageInt32("kUsageTypeMinValue", 1)
                    .addUsageInt32("kUsageTypeMaxValue", sequenceOperations::kMaximumSequenceLength);
            });
    }
    hedera::parameterValidation::throwIfNull(waveformHandles, "waveformHandlesArray");
    hedera::parameterValidation::throwIfNull(loopCounts, "loopCountsArray");
    sequenceOperations::checkSequenceSteps(length, loopCounts, sampleCounts, markerLocations);
    requireAllChannels(channels);
    changeWhileStopped([&] {
        const SequenceRecord& sequence =
            wfmEngine().createSequence(static_cast<std::uint32_t>(length),
                                       sequenceOperations::listOf<std::uint32_t>(waveformHandles, length),
                                       sequenceOperations::listOf<std::uint32_t>(loopCounts, length),
                                       sequenceOperations::listOf<std::uint32_t>(sampleCounts, length),
                                       sequenceOperations::listOf<std::int32_t>(markerLocations, length));
        if (coercedMarkerLocations) {
            std::transform(sequence.steps.begin(), sequence.steps.end(), coercedMarkerLocations,
                           [](const SequenceStep& step) { return step.getMarkerLocation(); });
        }
        handle = sequence.getHandle();
    });
}

void VelmarQXFgenSession::clearArbSequence(const char* channels, std::uint32_t handle) {
    requireAllChannels(channels);
    changeWhileStopped([&] {
        if (handle == sequenceOperations::kAllSequences)
            wfmEngine().clearSequences();
        else
            wfmEngine().deleteSequence(static_cast<std::int32_t>(handle));
    });
}

void VelmarQXFgenSession::writeScript(const char* channels, const char* script) {
    requireAllChannels(channels);
    changeWhileStopped([&] { wfmEngine().writeScript(script ? script : ""); });
}

void VelmarQXFgenSession::deleteScript(const char* channels, const char* scriptName) {
    requireAllChannels(channels);
    changeWhileStopped([&] { wfmEngine().deleteScript(scriptName ? scriptName : ""); });
}

void VelmarQXFgenSession::createFreqList(const char* channels, std::int32_t waveform, std::int32_t length,
                                         const double* frequencies, const double* durations,
                                         std::int32_t& handle) {
    requireAllChannels(channels);
    if (!sequenceOperations::isStandardFunctionWaveform(waveform)) {
        QXERR_THROW_ENTRY(qxerr::catalogue::kFgenErrorInvalidWaveformData,
                          [](qxerr::ElaborationBuilder& b) { b.addComment("invalid wfmType"); });
    }
    if (length < 1 || length > sequenceOperations::kMaximumFrequencyListLength) {
        QXERR_THROW_ENTRY(
            qxerr::catalogue::kErrorInvalidFrequencyListLength, [&](qxerr::ElaborationBuilder& b) {
                b.addUsageInt32("kUsageTypeInvalidValue", length)
                    .addUsageInt32("kUsageTypeMinValue", 1)
                    .addUsageInt32("kUsageTypeMaxValue", sequenceOperations::kMaximumFrequencyListLength);
            });
    }
    hedera::parameterValidation::throwIfNull(frequencies, "frequencies");
    hedera::parameterValidation::throwIfNull(durations, "durations");
    changeWhileStopped([&] {
        board_->frequencyListEngine().createFrequencyList(
            waveform, sequenceOperations::listOf<double>(frequencies, length),
            sequenceOperations::listOf<double>(durations, length), handle);
    });
}

void VelmarQXFgenSession::clearFreqList(const char* channels, std::int32_t handle) {
    requireAllChannels(channels);
    changeWhileStopped([&] {
        FrequencyListGenerationEngineInterface& engine = board_->frequencyListEngine();
        if (handle == sequenceOperations::kAllFrequencyLists)
            engine.clearFrequencyLists();
        else
            engine.deleteFrequencyList(handle);
    });
}

}  // namespace qxVelmarQXFgenPlugin
