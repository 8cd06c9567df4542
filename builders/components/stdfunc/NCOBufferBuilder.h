#pragma once

#include <cstdint>
#include <vector>

#include "frameworks/enums/WfmType.h"
#include "frameworks/midt/accessors/CoercedReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedWriterAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"

namespace qxVelmarQXFgenPlugin::stdfunc {

// Fills the oscillator's lookup buffer for the channel's oscillator waveform type: a built-in table, fresh
// noise on every run, the standard-function expert's user waveform, or nothing for the square wave and DC,
// which the oscillator makes without a table. Only 8192 words of 18 bits are supported; another geometry,
// and a waveform type outside the known ones, raise 0xBFFA9178; an empty user waveform raises 0xBFFA4098.
// A refusal writes nothing.
//
// The duty cycle is an input only so that its change reruns the builder; the user-waveform node, which the
// expert marks on every define and clear, reruns it as well.
//
// Thread: that of the tree. The user waveform and its node must outlive the builder.
class NCOBufferBuilder : public midt::BuilderBase {
public:
    NCOBufferBuilder(midt::Dependency& parent, const std::vector<std::uint32_t>& userWaveform,
                     midt::DependencyEnabledInterface& userWaveformNode,
                     midt::CoercedReaderRecruiterInterface<unsigned long>& bitWidth,
                     midt::CoercedReaderRecruiterInterface<unsigned long>& bufferSize,
                     midt::CoercedReaderRecruiterInterface<WfmType>& ncoWfmType,
                     midt::CoercedReaderRecruiterInterface<double>& dutyCycle,
                     midt::CoercedWriterRecruiterInterface<std::vector<std::uint32_t>>& ncoBuffer);

    void resolve() override;

private:
    void checkGeometry() const;
    const std::vector<std::uint32_t>& bufferFor(WfmType waveform);

    midt::CoercedReaderAccessor<unsigned long> bitWidth_;
    midt::CoercedReaderAccessor<unsigned long> bufferSize_;
    midt::CoercedReaderAccessor<WfmType> ncoWfmType_;
    midt::CoercedReaderAccessor<double> dutyCycle_;
    midt::CoercedWriterAccessor<std::vector<std::uint32_t>> ncoBuffer_;
    const std::vector<std::uint32_t>& userWaveform_;
    // The noise of the last run, so that a resolution allocates only the written copy.
    std::vector<std::uint32_t> scratch_;
    const std::vector<std::uint32_t> empty_;
};

}  // namespace qxVelmarQXFgenPlugin::stdfunc
