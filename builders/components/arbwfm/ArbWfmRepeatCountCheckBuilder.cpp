/*
 * Holds the arbitrary-waveform repeat count to at least 1 at two moments: resolve() tests the
 * desired value when the tree runs the builder, and checkTrial() tests a proposed one. Both go
 * through one helper, so they refuse the same values with the same error. The builder writes no
 * output; its whole effect is to throw or to return.
 */
#include "builders/components/arbwfm/ArbWfmRepeatCountCheckBuilder.h"

#include "builders/utilities/AttributeErrorInfo.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "frameworks/atat/attributes/AttributeElaboration.h"

namespace qxVelmarQXFgenPlugin {
namespace {

void enforcePositiveRepeatCount(int repeatCount, const AttributeIdentity& identity) {
    // A count of 1 passes, while 0 or -3 throws with that value and the minimum in the
    // elaboration.
    if (repeatCount > 0)
        return;
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& elaboration) {
        addAttributeElaboration(elaboration, identity)
            .addUsageInt32("kUsageTypeInvalidValue", repeatCount)
            .addUsageInt32("kUsageTypeMinValue", 1);
    });
}

}  // namespace

ArbWfmRepeatCountCheckBuilder::ArbWfmRepeatCountCheckBuilder(
    midt::Dependency& parent, midt::DesiredReaderAttributeRecruiterInterface<int>& repeatCount)
    : BuilderBase(parent, "Arbitrary Waveform Mode Repeat Count Check Builder"),
      repeatCount_(getDependencyEnabled(), repeatCount) {}

void ArbWfmRepeatCountCheckBuilder::resolve() {
    enforcePositiveRepeatCount(repeatCount_.getDesired(), identityOf(repeatCount_));
}

void ArbWfmRepeatCountCheckBuilder::checkTrial(const AttributeIdentity& attribute, double trial) const {
    // A trial of another attribute passes untested. The trial comes as a double, so it is
    // converted to int first.
    if (reads(repeatCount_, attribute))
        enforcePositiveRepeatCount(trialAs<int>(trial), attribute);
}

}  // namespace qxVelmarQXFgenPlugin
