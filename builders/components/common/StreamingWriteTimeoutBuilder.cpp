/*
 * Passes a channel's write timeout, given in seconds, to the waveform engine in milliseconds. The
 * commit and the trial check share one range, so a value refused by one is refused by the other.
 */
#include "builders/components/common/StreamingWriteTimeoutBuilder.h"

#include <cstdint>

#include "builders/utilities/RangeChecks.h"
#include "foundation/FixedPoint/CheckedIntegerConversion.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// The largest 32-bit signed count of milliseconds.
constexpr ValueRange<double> kSeconds{0.0, 2147483.647};

}  // namespace

StreamingWriteTimeoutBuilder::StreamingWriteTimeoutBuilder(
    midt::Dependency& parent, WfmGenerationEngineInterface& engine,
    midt::DesiredReaderAttributeRecruiterInterface<double>& writeTimeout)
    : BuilderBase(parent, "Streaming waveform write timeout builder."),
      engine_(&engine),
      writeTimeout_(getDependencyEnabled(), writeTimeout) {}

void StreamingWriteTimeoutBuilder::resolve() {
    const double seconds = enforceInRange(writeTimeout_.getDesired(), identityOf(writeTimeout_), kSeconds);
    // The cut drops any part of a millisecond: 2.5 s gives 2500, and 0.0015 s gives 1. A positive
    // timeout below 1 ms therefore reaches the engine as 0.
    const auto milliseconds = truncateToInteger<std::int32_t>(seconds * 1000.0);
    engine_->setStreamingWriteTimeout(static_cast<std::uint32_t>(milliseconds));
}

void StreamingWriteTimeoutBuilder::checkTrial(const AttributeIdentity& attribute, double trial) const {
    if (reads(writeTimeout_, attribute))
        enforceInRange(trial, attribute, kSeconds);
}

}  // namespace qxVelmarQXFgenPlugin
