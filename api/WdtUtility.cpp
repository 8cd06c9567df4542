/*
 * Turns a caller's waveform object into the sample address, count and rate that the waveform
 * exports write. The flag is judged first, then the object fills a zeroed record, and last the
 * address and count it gave are checked. Each step throws on bad input, so the next one may rely
 * on what has passed. No samples are copied.
 */
#include "api/WdtUtility.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxerr/ParameterValidation.h"

namespace qxVelmarQXFgenPlugin {
namespace wdtUtility {

WdtDescribeOperation describeOperationOf(WdtWaveformInterface* object) {
    // Tests neither pointer: the object must be non-null and its table must have at least 19
    // entries.
    return object->operations[kWdtDescribeSlot];
}

}  // namespace wdtUtility

bool usesRateOfWaveform(ViBoolean useRateFromWaveform) {
    if (useRateFromWaveform != VI_TRUE && useRateFromWaveform != VI_FALSE) {
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE_ivierrors, [&](qxerr::ElaborationBuilder& b) {
            b.addUsageString("kUsageTypeParameterName", "useRateFromWaveform")
                .addUsageInt32("kUsageTypeInvalidValue", useRateFromWaveform);
        });
    }
    return useRateFromWaveform == VI_TRUE;
}

const double* readWdtArgument(WdtDescription& description, WdtWaveformInterface* object, bool requireInterval,
                              double& sampleRate, std::uint32_t& sampleCount) {
    std::memset(&description, 0, sizeof description);
    const std::int32_t result =
        wdtUtility::describeOperationOf(object)(object, kWdtDescribeRequest, &description);
    // Zero and positive results both count as success.
    if (result < 0) {
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE_ivierrors, [&](qxerr::ElaborationBuilder& b) {
            b.addComment("The waveform object could not describe its waveform.")
                .addUsageString("kUsageTypeParameterName", "waveformPtr")
                .addUsageInt32("kUsageTypeInvalidValue", result);
        });
    }
    const double dT = description.dT;
    // Without requireInterval even a dT of 0 or NaN passes, since it is not used.
    if (requireInterval && !(std::isfinite(dT) && dT > 0.0)) {
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE_ivierrors, [&](qxerr::ElaborationBuilder& b) {
            b.addUsageString("kUsageTypeParameterName", "dT").addUsageDouble("kUsageTypeInvalidValue", dT);
        });
    }
    // A dT of 2.5e-9 s gives 400e6 samples per second.
    sampleRate = requireInterval ? 1.0 / dT : 0.0;
    sampleCount = description.sampleCount;
    return description.samples;
}

std::int32_t checkedWdtSampleCount(const double* samples, std::uint32_t sampleCount) {
    hedera::parameterValidation::throwIfNull(samples, "samples");
    // Refuses 2147483648 and above, which the cast below could not represent as a positive count.
    if (sampleCount == 0 ||
        sampleCount > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) {
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE_ivierrors, [&](qxerr::ElaborationBuilder& b) {
            b.addUsageUInt32("kUsageTypeInvalidValue", sampleCount);
        });
    }
    return static_cast<std::int32_t>(sampleCount);
}

}  // namespace qxVelmarQXFgenPlugin
