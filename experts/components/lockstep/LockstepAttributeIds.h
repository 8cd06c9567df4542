/*
 * Gives numeric ids to the attributes exchanged through the lockstep expert, as compile-time
 * 32-bit constants with no state or code of their own. The list runs in ascending order of value
 * and no value occurs twice. A script trigger attribute has a single id here, not one per trigger,
 * so the id alone does not tell which script trigger is meant.
 */
#pragma once

#include <cstdint>

// The attributes that the synchronisation library reads and writes through the lockstep expert.
namespace qxVelmarQXFgenPlugin::lockstepId {

inline constexpr std::uint32_t kReferenceClockRate = 4885;
inline constexpr std::uint32_t kReferenceClockSource = 4886;
// Start and script triggers have separate ids for the same kind of attribute, so a pair must not
// be swapped: the script trigger's coerced value is 4993 and its source 4996, while the start
// trigger's are 5124 and 5127.
inline constexpr std::uint32_t kScriptTriggerCoerced = 4993;
inline constexpr std::uint32_t kScriptTriggerSource = 4996;
inline constexpr std::uint32_t kScriptTriggerType = 5010;
inline constexpr std::uint32_t kStartTriggerType = 5011;
inline constexpr std::uint32_t kStartTriggerCoerced = 5124;
inline constexpr std::uint32_t kStartTriggerSource = 5127;
inline constexpr std::uint32_t kSyncPulseSource = 8545;
inline constexpr std::uint32_t kDivisor = 8546;
inline constexpr std::uint32_t kSyncPulseOutputTerminal = 8549;
inline constexpr std::uint32_t kSyncPulseExportedTerminal = 8550;
inline constexpr std::uint32_t kStartTriggerTerminal = 8622;
inline constexpr std::uint32_t kScriptTriggerTerminal = 8625;
inline constexpr std::uint32_t kSyncPulseClockSource = 8627;
inline constexpr std::uint32_t kLockstepOutputTerminal = 8628;
inline constexpr std::uint32_t kStartTriggerMaster = 8633;
inline constexpr std::uint32_t kScriptTriggerMaster = 8636;
inline constexpr std::uint32_t kRateNumerator = 8790;
inline constexpr std::uint32_t kRateDenominator = 8791;
inline constexpr std::uint32_t kAdcToFpgaRatio = 10706;
inline constexpr std::uint32_t kSampleClockRate = 10734;
inline constexpr std::uint32_t kTimebaseRate = 10735;
inline constexpr std::uint32_t kWholeTimebaseRate = 10736;
inline constexpr std::uint32_t kWholeSampleClockRate = 10737;
inline constexpr std::uint32_t kReferenceClockRateApplied = 10882;
inline constexpr std::uint32_t kPxiReferenceClock = 12110;
inline constexpr std::uint32_t kSyncPulseSourceSelector = 12195;
inline constexpr std::uint32_t kAlternativeSyncPulseSource = 12196;
inline constexpr std::uint32_t kDutyRatio = 12226;
inline constexpr std::uint32_t kOnboardReferenceClock = 12240;
inline constexpr std::uint32_t kNoSyncPulseClock = 12241;
inline constexpr std::uint32_t kFineAdjustmentPeriod = 12380;
// This value does not fit in 16 bits, so storage or parameters that carry these ids need the full
// 32-bit width.
inline constexpr std::uint32_t kLockstepDelay = 1151003;

}  // namespace qxVelmarQXFgenPlugin::lockstepId
