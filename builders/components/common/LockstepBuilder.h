#pragma once

#include <cstdint>

#include "frameworks/midt/accessors/AttributeDesiredReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedWriterAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"

namespace qxVelmarQXFgenPlugin {

// Splits the Lockstep clock divisor d that the synchronisation library sets into the positive part
// trunc(r * d) for the duty ratio r and the negative part d minus it (modulo 2^32), the two values the
// board's sync engine receives at commit. A NaN or infinite ratio is refused with 0xBFFA0010.
class LockstepBuilder : public midt::BuilderBase {
public:
    LockstepBuilder(midt::Dependency& parent,
                    midt::DesiredReaderAttributeRecruiterInterface<std::uint32_t>& divisor,
                    midt::DesiredReaderAttributeRecruiterInterface<double>& dutyRatio,
                    midt::CoercedWriterRecruiterInterface<std::uint32_t>& positivePart,
                    midt::CoercedWriterRecruiterInterface<std::uint32_t>& negativePart);

    void resolve() override;

private:
    midt::AttributeDesiredReaderAccessor<std::uint32_t> divisor_;
    midt::AttributeDesiredReaderAccessor<double> dutyRatio_;
    midt::CoercedWriterAccessor<std::uint32_t> positivePart_;
    midt::CoercedWriterAccessor<std::uint32_t> negativePart_;
};

}  // namespace qxVelmarQXFgenPlugin
