#include "api/WdtUtility.h"

#include <cstring>
#include <limits>

#include "foundation/identity/DeliverableIdentity.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxerr/ParameterValidation.h"
#include "foundation/sysapicpp/HResultException.h"

namespace qxVelmarQXFgenPlugin {
namespace wdtUtility {

// Where a refusal of the object is reported from; the record is part of what support reads in the detail.
constexpr qxerr::ErrorSite kDescribeSite{"source/qxVelmarQXFgenPlugin/utilities/WdtUtility", 30,
                                         qx::identity::kComponentName, nullptr};

WdtDescribeOperation describeOperationOf(WdtWaveformInterface* object) {
    return object->operations[kWdtDescribeSlot];
}

}  // namespace wdtUtility

const double* readWdtArgument(WdtDescription& description, WdtWaveformInterface* object, bool requireInterval,
                              double& sampleRate, std::uint32_t& sampleCount) {
    std::memset(&description, 0, sizeof description);
    const std::int32_t result =
        wdtUtility::describeOperationOf(object)(object, kWdtDescribeRequest, &description);
    if (result < 0)
        throw sysapicpp::HResultException(result, wdtUtility::kDescribeSite,
                                          "The waveform object could not describe its waveform.");
    sampleRate = description.dT != 0.0 ? 1.0 / description.dT : 0.0;
    if (description.dT == 0.0 && requireInterval) {
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE_ivierrors, [](qxerr::ElaborationBuilder& b) {
            b.addUsageString("kUsageTypeParameterName", "dT").addUsageDouble("kUsageTypeInvalidValue", 0.0);
        });
    }
    sampleCount = description.sampleCount;
    return description.samples;
}

std::int32_t checkedWdtSampleCount(const double* samples, std::uint32_t sampleCount) {
    hedera::parameterValidation::throwIfNull(samples, "samples");
    if (sampleCount == 0 ||
        sampleCount > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) {
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE_ivierrors, [&](qxerr::ElaborationBuilder& b) {
            b.addUsageUInt32("kUsageTypeInvalidValue", sampleCount);
        });
    }
    return static_cast<std::int32_t>(sampleCount);
}

}  // namespace qxVelmarQXFgenPlugin
