#pragma once

#include <cstdint>
#include "builders/utilities/RangeChecks.h"
#include "frameworks/midt/builders/TrialValueCheck.h"

#include "frameworks/midt/accessors/AttributeCoercedReaderAccessor.h"
#include "frameworks/midt/accessors/AttributeCoercedWriterAccessor.h"
#include "frameworks/midt/accessors/AttributeDesiredReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedWriterAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"

// A channel's delay against the lockstep clock, split into a fine part within one period P of the fine
// timebase adjustment range (lockstep attribute 12380) and a whole number of such periods.
namespace qxVelmarQXFgenPlugin {

// The channel's coerced Absolute Delay: the user's value, which must lie within half a period and is taken
// to [-P/2, P/2), or else the lockstep delay (1151003, which must be finite) folded into one period the same
// way. P is the board's fine timebase adjustment range, the constant the lockstep attribute mirrors. A
// refused value (0xBFFA0010) writes nothing.
class AbsoluteDelayBuilder : public midt::BuilderBase, public TrialValueCheck {
public:
    AbsoluteDelayBuilder(midt::Dependency& parent, midt::CoercedReaderRecruiterInterface<double>& period,
                         midt::DesiredReaderAttributeRecruiterInterface<double>& lockstepDelay,
                         midt::CoercedWriterAttributeRecruiterInterface<double>& absoluteDelay);
    void resolve() override;
    void checkNamedTrial(const AttributeIdentity& attribute, double trial) const override;

private:
    ValueRange<double> range() const;

    midt::CoercedReaderAccessor<double> period_;
    midt::AttributeDesiredReaderAccessor<double> lockstepDelay_;
    midt::AttributeCoercedWriterAccessor<double> absoluteDelay_;
};

// The channel's whole-period delay ("lockstepIntegerSampleDelay"): (lockstep delay - absolute delay) / P
// rounded half up, modulo the ADC-to-FPGA ratio (10706). A ratio of 0 writes 0.
class LockstepSampleDelayBuilder : public midt::BuilderBase {
public:
    LockstepSampleDelayBuilder(midt::Dependency& parent,
                               midt::CoercedReaderAttributeRecruiterInterface<double>& period,
                               midt::CoercedReaderAttributeRecruiterInterface<unsigned int>& adcToFpgaRatio,
                               midt::DesiredReaderAttributeRecruiterInterface<double>& lockstepDelay,
                               midt::CoercedReaderAttributeRecruiterInterface<double>& absoluteDelay,
                               midt::CoercedWriterRecruiterInterface<std::uint16_t>& integerSampleDelay);
    void resolve() override;

private:
    midt::AttributeCoercedReaderAccessor<double> period_;
    midt::AttributeCoercedReaderAccessor<unsigned int> adcToFpgaRatio_;
    midt::AttributeDesiredReaderAccessor<double> lockstepDelay_;
    midt::AttributeCoercedReaderAccessor<double> absoluteDelay_;
    midt::CoercedWriterAccessor<std::uint16_t> integerSampleDelay_;
};

}  // namespace qxVelmarQXFgenPlugin
