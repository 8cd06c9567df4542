#include "builders/components/arbwfm/ArbWfmRepeatCountCheckBuilder.h"

#include "foundation/qxerr/ErrorCatalogue.h"
#include "frameworks/atat/attributes/AttributeElaboration.h"

namespace qxVelmarQXFgenPlugin {

ArbWfmRepeatCountCheckBuilder::ArbWfmRepeatCountCheckBuilder(
    midt::Dependency& parent, midt::DesiredReaderAttributeRecruiterInterface<int>& repeatCount)
    : BuilderBase(parent, "Arbitrary Waveform Mode Repeat Count Check Builder"),
      repeatCount_(getDependencyEnabled(), repeatCount) {}

void ArbWfmRepeatCountCheckBuilder::resolve() {
    const int repeatCount = repeatCount_.getDesired();
    if (repeatCount > 0)
        return;
    const auto identity = identityOf(repeatCount_.getAttribute());
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& elaboration) {
        addAttributeElaboration(elaboration, identity)
            .addUsageInt32("kUsageTypeInvalidValue", repeatCount)
            .addUsageInt32("kUsageTypeMinValue", 1);
    });
}

}  // namespace qxVelmarQXFgenPlugin
