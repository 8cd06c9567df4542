#pragma once

#include <cstdint>

#include "frameworks/midt/accessors/AttributeCoercedReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedWriterAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"

namespace qxVelmarQXFgenPlugin {

// Splits a channel's delay into the resampler's two delay settings: the whole DAC periods k that the
// lockstep sample delay builder computed, and the absolute delay as a fraction of one resampler input
// sample (Q18, modulo one sample, cut toward zero). Publishes the delay applied, k x P plus that fraction
// in seconds. Without a positive input rate the fraction is 0.
class ResamplerDelayBuilder : public midt::BuilderBase {
public:
    ResamplerDelayBuilder(midt::Dependency& parent,
                          midt::CoercedReaderRecruiterInterface<double>& inputSampleRate,
                          midt::CoercedReaderAttributeRecruiterInterface<double>& period,
                          midt::CoercedReaderAttributeRecruiterInterface<double>& absoluteDelay,
                          midt::CoercedReaderRecruiterInterface<std::uint16_t>& lockstepIntegerSampleDelay,
                          midt::CoercedWriterRecruiterInterface<std::uint32_t>& delayWord,
                          midt::CoercedWriterRecruiterInterface<std::uint16_t>& integerSampleDelay,
                          midt::CoercedWriterRecruiterInterface<double>& appliedDelay);
    void resolve() override;

private:
    midt::CoercedReaderAccessor<double> inputSampleRate_;
    midt::AttributeCoercedReaderAccessor<double> period_;
    midt::AttributeCoercedReaderAccessor<double> absoluteDelay_;
    midt::CoercedReaderAccessor<std::uint16_t> lockstepIntegerSampleDelay_;
    midt::CoercedWriterAccessor<std::uint32_t> delayWord_;
    midt::CoercedWriterAccessor<std::uint16_t> integerSampleDelay_;
    midt::CoercedWriterAccessor<double> appliedDelay_;
};

}  // namespace qxVelmarQXFgenPlugin
