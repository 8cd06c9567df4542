#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "api/include/qxFgenVelmar.h"

// Waveforms handed over as a waveform-data-type object of the graphical environment, as the public header
// describes them: the driver uses one operation of such an object, the entry at index 18 of its table of
// operations, called with the object, the request code 1 and an 80-byte description record, answering a
// negative result on failure.
namespace qxVelmarQXFgenPlugin {

// The description record the object fills in. Only three fields are read; the rest belongs to the object.
using WdtDescription = qxFgenVelmar_WdtDescription;
static_assert(sizeof(WdtDescription) == 80);
static_assert(offsetof(WdtDescription, dT) == 16);
static_assert(offsetof(WdtDescription, sampleCount) == 32);
static_assert(offsetof(WdtDescription, samples) == 48);

// The object as the caller hands it over: its first word is its table of operations.
using WdtWaveformInterface = qxFgenVelmar_WdtWaveform;
static_assert(offsetof(WdtWaveformInterface, operations) == 0);
using WdtDescribeOperation = qxFgenVelmar_WdtDescribe;
static_assert(std::is_same_v<WdtDescribeOperation,
                             std::int32_t (*)(WdtWaveformInterface*, std::int32_t, WdtDescription*)>);
inline constexpr std::size_t kWdtDescribeSlot = QXFGEN_WDT_DESCRIBE_SLOT;
inline constexpr std::int32_t kWdtDescribeRequest = QXFGEN_WDT_DESCRIBE_REQUEST;
static_assert(kWdtDescribeSlot == 18 && kWdtDescribeRequest == 1);

// Whether the object's interval sets the sample rate: VI_TRUE or VI_FALSE; any other value raises
// 0xBFFA0010 naming "useRateFromWaveform".
bool usesRateOfWaveform(ViBoolean useRateFromWaveform);

// Asks the object for its description (record zeroed first) and answers the samples' address, with the
// sample rate 1 / dT (0.0 unless requireInterval) and the sample count. A negative result of the object
// raises 0xBFFA0010 naming "waveformPtr" and that result; with requireInterval, a dT that is not a positive
// finite number raises 0xBFFA0010 naming "dT" and its value.
const double* readWdtArgument(WdtDescription& description, WdtWaveformInterface* object, bool requireInterval,
                              double& sampleRate, std::uint32_t& sampleCount);

// The sample count of a described waveform as the driver session takes it, once the samples are usable:
// null samples raise 0xBFFA0058 naming "samples"; a count of 0 or above 0x7FFFFFFF raises 0xBFFA0010
// with the count as kUsageTypeInvalidValue.
std::int32_t checkedWdtSampleCount(const double* samples, std::uint32_t sampleCount);

}  // namespace qxVelmarQXFgenPlugin
