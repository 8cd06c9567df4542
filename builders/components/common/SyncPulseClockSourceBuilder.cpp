/*
 * Validates the sync-pulse clock source and derives a flag from it. Both attributes are written
 * after the check, so a refused source changes neither the stored source nor the flag.
 */
#include "builders/components/common/SyncPulseClockSourceBuilder.h"

#include "foundation/caseFolding/CaseFolding.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"
#include "frameworks/atat/attributes/AttributeElaboration.h"

namespace qxVelmarQXFgenPlugin {

using qxzyl::kErrorInvalidAttributeValue;

SyncPulseClockSourceBuilder::SyncPulseClockSourceBuilder(
    midt::Dependency& parent, midt::CoercedWriterAttributeRecruiterInterface<bool>& noClockFlag,
    midt::CoercedWriterAttributeRecruiterInterface<std::string>& clockSource)
    : BuilderBase(parent, "SyncPulseClockSource Builder"),
      noClockFlag_(getDependencyEnabled(), noClockFlag),
      clockSource_(getDependencyEnabled(), clockSource) {}

void SyncPulseClockSourceBuilder::resolve() {
    const std::string source = clockSource_.getDesired();
    // Kept in a variable because it serves twice: it lets the source through the check and it
    // becomes the flag's value.
    const bool none = qxsstutf8::compareIgnoringCase(source, "none") == 0;
    if (!none && qxsstutf8::compareIgnoringCase(source, "PXI_Clk") != 0) {
        const AttributeIdentity identity = identityOf(clockSource_.getAttribute());
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorInvalidAttributeValue,
                          [&](qxerr::ElaborationBuilder& elaboration) {
                              addAttributeElaboration(elaboration, identity)
                                  .addUsageString("kUsageTypeRequestedValue", source)
                                  .addUsageString("kUsageTypePossibleValues", "None,PXI_Clk");
                          });
    }
    // The spelling is kept, not normalised: "pxi_clk" is stored as "pxi_clk" with the flag false,
    // and "NONE" as "NONE" with the flag true. Code that reads the coerced source must therefore
    // compare it ignoring case.
    clockSource_.setCoerced(source);
    noClockFlag_.setCoerced(none);
}

}  // namespace qxVelmarQXFgenPlugin
