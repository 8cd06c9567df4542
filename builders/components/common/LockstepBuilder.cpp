/*
 * Turns a divisor and a duty ratio into two unsigned counts that add up to the divisor modulo
 * 2^32. The ratio is checked before it is used, and both counts are computed before either is
 * written.
 */
#include "builders/components/common/LockstepBuilder.h"

#include "builders/BuilderUtils.h"
#include "foundation/FixedPoint/CheckedIntegerConversion.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"

namespace qxVelmarQXFgenPlugin {

LockstepBuilder::LockstepBuilder(midt::Dependency& parent,
                                 midt::DesiredReaderAttributeRecruiterInterface<std::uint32_t>& divisor,
                                 midt::DesiredReaderAttributeRecruiterInterface<double>& dutyRatio,
                                 midt::CoercedWriterRecruiterInterface<std::uint32_t>& positivePart,
                                 midt::CoercedWriterRecruiterInterface<std::uint32_t>& negativePart)
    : BuilderBase(parent, "Lockstep Builder"),
      divisor_(getDependencyEnabled(), divisor),
      dutyRatio_(getDependencyEnabled(), dutyRatio),
      positivePart_(getDependencyEnabled(), positivePart),
      negativePart_(getDependencyEnabled(), negativePart) {}

void LockstepBuilder::resolve() {
    // Comes before the conversion because NaN or infinity has no integer part to truncate.
    checkFiniteValue(dutyRatio_, qxerr::catalogue::ERR_INVALID_VALUE.code);
    const std::uint32_t divisor = divisor_.getDesired();
    const double ratio = dutyRatio_.getDesired();
    // A ratio above 1 (or below 0) makes the positive part exceed the divisor; both parts then wrap
    // around modulo 2^32 as the board expects.
    const auto positive = static_cast<std::uint32_t>(truncateToMaskedWord(ratio * divisor, 32));
    // Taken as the remainder, not from 1 - ratio, so truncation loses no count: divisor 5 and
    // ratio 0.5 give 2 and 3. Divisor 4 and ratio 1.5 give 6 and 4294967294.
    const std::uint32_t negative = divisor - positive;
    positivePart_.set(positive);
    negativePart_.set(negative);
}

}  // namespace qxVelmarQXFgenPlugin
