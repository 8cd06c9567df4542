/*
 * Reports a user's set or a reset of an adapter whose writer pointer is still null.
 */
#include "attributes/iviFgen/IviFgenAttributeSetter.h"

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"

namespace qxVelmarQXFgenPlugin {

// Must not return, since wired() dereferences the null pointer next.
void throwAdapterNotWired(std::uint32_t attributeId) {
    QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault, [&](qxerr::ElaborationBuilder& elaboration) {
        // This is the adapter's identifier, not the internal attribute's.
        elaboration.addUsageUInt32("kUsageTypeAttributeIdentifier", attributeId)
            .addComment("The attribute was set before the attribute it presents was connected to it.");
    });
}

}  // namespace qxVelmarQXFgenPlugin
