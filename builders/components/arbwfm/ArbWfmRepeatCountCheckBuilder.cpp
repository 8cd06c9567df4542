#include "builders/components/arbwfm/ArbWfmRepeatCountCheckBuilder.h"

#include "foundation/qxerr/ErrorCatalogue.h"
#include "frameworks/atat/attributes/AttributeElaboration.h"

namespace qxVelmarQXFgenPlugin {

ArbWfmRepeatCountCheckBuilder::ArbWfmRepeatCountCheckBuilder(
    midt::Dependency& parent, midt::DesiredReaderAttributeRecruiterInterface<int>& repeatCount)
    : BuilderBase(parent, "Arbitrary Waveform Mode Repeat Count Check Builder"),
      repeatCount_(getDependencyEnabled(), repeatCount) {}

void ArbWfmRepeatCountCheckBuilder::resolve() {
    bool probed = false;
    const int repeatCount = desiredOrTrial(repeatCount_, probed);
    if (repeatCount > 0) {
        if (probed)
            throw RangeProbe::Passed{};
        return;
    }
    const auto identity = identityOf(repeatCount_.getAttribute());
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& elaboration) {
        addAttributeElaboration(elaboration, identity)
            .addUsageInt32("kUsageTypeInvalidValue", repeatCount)
            .addUsageInt32("kUsageTypeMinValue", 1);
    });
}

}  // namespace qxVelmarQXFgenPlugin
