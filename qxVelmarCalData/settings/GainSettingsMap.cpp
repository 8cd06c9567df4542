/*
 * Treats the attenuation code as a mixed-radix number: 16 fine steps per medium setting, five
 * medium settings per coarse block, four blocks. Decoding and encoding again returns the same
 * code, but a setting with coarse 0 comes back as coarse 1.
 */
#include "qxVelmarCalData/settings/GainSettingsMap.h"

#include <array>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"
#include "qxVelmarCalData/selfCal/AttenuationCode.h"

namespace qxvelmarcaldata {
namespace {

// Indexed by the coarse setting; 0 and 1 both mean no coarse attenuation.
constexpr std::array<std::uint64_t, 5> kCoarseBase{0, 0, 80, 160, 240};
constexpr std::uint32_t kMaxMediumSetting = 4;
constexpr std::uint32_t kFineStepsPerDecibel = 5;  // the fine steps are 0.2 dB apart

[[noreturn]] void throwBadSetting(const char* comment) {
    QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault,
                      [&](qxerr::ElaborationBuilder& builder) { builder.addComment(comment); });
}

}  // namespace

std::uint64_t GainSettingsMap::getAttenuationCode(const qxvelmarkbdtypes::AfeGainSettings& settings) {
    // Checked before kCoarseBase is indexed below.
    if (settings.coarse >= kCoarseBase.size())
        throwBadSetting("invalid coarse attenuation");
    if (settings.medium > kMaxMediumSetting)
        throwBadSetting("invalid medium attenuation");
    // The division drops an odd tenth: 2.3 dB gives 23 / 2 = 11, the same step as 2.2 dB. The
    // largest step, 15, is 3.0 dB.
    const std::uint64_t fineStep = (10u * settings.fineX1 + settings.fineX0p1) / 2;
    if (fineStep >= kFineStepCount)
        throwBadSetting("invalid fine attenuation");
    return kCoarseBase[settings.coarse] + kFineStepCount * settings.medium + fineStep;
}

qxvelmarkbdtypes::AfeGainSettings GainSettingsMap::getAttenuationConfiguration(std::uint64_t code) {
    qxvelmarkbdtypes::AfeGainSettings settings{};
    // The block is not reduced: a code beyond the last block is refused, not wrapped to the first.
    settings.coarse = decodeCoarseAttenuation(code / kCodesPerCoarseBlock);
    // Code 203 is block 2, so coarse 3; 203 / 16 = 12 leaves medium 2, and fine step 11 is 2.2 dB.
    // Encoding gives 160 + 32 + 11 = 203.
    settings.medium = decodeMediumAttenuation((code / kFineStepCount) % kMediumSettingCount);
    decodeFineAttenuation(code % kFineStepCount, settings);
    return settings;
}

std::uint32_t GainSettingsMap::decodeCoarseAttenuation(std::uint64_t block) {
    if (block >= kCoarseBlockCount)
        throwBadSetting("coarse attenuation config is wrong");
    // Block 0 becomes coarse 1, never the equivalent 0.
    return static_cast<std::uint32_t>(block + 1);
}

std::uint32_t GainSettingsMap::decodeMediumAttenuation(std::uint64_t index) {
    if (index > kMaxMediumSetting)
        throwBadSetting("medium attenuation config is wrong");
    return static_cast<std::uint32_t>(index);
}

void GainSettingsMap::decodeFineAttenuation(std::uint64_t step, qxvelmarkbdtypes::AfeGainSettings& settings) {
    if (step >= kFineStepCount)
        throwBadSetting("invalid fine attenuation");
    // Five steps make a whole decibel and each remaining step is two tenths: step 14 gives 2 and
    // 8.
    settings.fineX1 = static_cast<std::uint8_t>(step / kFineStepsPerDecibel);
    settings.fineX0p1 = static_cast<std::uint8_t>((step % kFineStepsPerDecibel) * 2);
}

}  // namespace qxvelmarcaldata
