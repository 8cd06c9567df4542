#pragma once

#include <cstdint>

#include "qxWfmScriptCompiler/settings/SettingsCalculatorInterface.h"
#include "qxwgen/hwControl/HWTraits.h"

namespace qxwgen {

// Computes one generation instance's settings block from a request and the waveform table, on the
// board geometry it was built with. Used in the caller's thread under the driver's session lock.
class SettingsCalculator : public SettingsCalculatorInterface {
public:
    static constexpr std::uint32_t kMaxNameLength = 511;
    static constexpr std::uint32_t kStreamConstant = 20;

    explicit SettingsCalculator(const HWTraits& traits);

    // A stream keeps `marginSum` samples from each of its two ends: a waveform of `length` samples that
    // cannot hold both raises 0xBFFA8299 with its length and the least it may have.
    static void checkStreamableLength(std::uint32_t length, std::uint32_t marginSum);

    void calculateSettings(const WaveformFinderInterface& finder, const SettingsRequest& request,
                           SettingsRequest& result, GenerationSettings& settings) override;
    void calculateSettingsWithFlag(const WaveformFinderInterface& finder, const SettingsRequest& request,
                                   SettingsRequest& result, GenerationSettings& settings) override;

private:
    std::uint32_t primingWords(const SettingsRequest& request, SettingsRequest& result) const;
    void fillStreamRegion(const WaveformFinderInterface& finder, GenerationSettings& settings) const;

    HWTraits traits_;
};

}  // namespace qxwgen
