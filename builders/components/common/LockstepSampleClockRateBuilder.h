#pragma once

#include <cstdint>

#include "frameworks/enums/OutputMode.h"
#include "frameworks/midt/accessors/AttributeCoercedWriterAccessor.h"
#include "frameworks/midt/accessors/CoercedReaderAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"

namespace qxVelmarQXFgenPlugin {

// Gives the synchronisation library the Lockstep channel's sample clock rate: as a double, as a fraction
// relative to the reference clock rate, and as the whole timebase and sample clock rates. The rate is
// the onboard rate in the oscillator modes (0, 101), the arbitrary sample rate in the waveform modes
// (1, 2, 102), 100 MHz otherwise.
class LockstepSampleClockRateBuilder : public midt::BuilderBase {
public:
    template <typename T>
    using Reader = midt::CoercedReaderRecruiterInterface<T>;
    template <typename T>
    using Writer = midt::CoercedWriterAttributeRecruiterInterface<T>;

    LockstepSampleClockRateBuilder(midt::Dependency& parent, Reader<OutputMode>& outputMode,
                                   Reader<double>& onboardRate, Reader<double>& arbitraryRate,
                                   Reader<double>& referenceRate, Reader<double>& timebaseRate,
                                   Writer<double>& sampleClockRate, Writer<std::uint64_t>& numerator,
                                   Writer<std::uint64_t>& denominator,
                                   Writer<std::uint64_t>& wholeTimebaseRate,
                                   Writer<std::uint64_t>& wholeSampleClockRate);

    void resolve() override;

private:
    std::uint64_t chooseSampleClockRate() const;

    midt::CoercedReaderAccessor<OutputMode> outputMode_;
    midt::CoercedReaderAccessor<double> onboardRate_;
    midt::CoercedReaderAccessor<double> arbitraryRate_;
    midt::CoercedReaderAccessor<double> referenceRate_;
    midt::CoercedReaderAccessor<double> timebaseRate_;
    midt::AttributeCoercedWriterAccessor<double> sampleClockRate_;
    midt::AttributeCoercedWriterAccessor<std::uint64_t> numerator_;
    midt::AttributeCoercedWriterAccessor<std::uint64_t> denominator_;
    midt::AttributeCoercedWriterAccessor<std::uint64_t> wholeTimebaseRate_;
    midt::AttributeCoercedWriterAccessor<std::uint64_t> wholeSampleClockRate_;
};

}  // namespace qxVelmarQXFgenPlugin
