/*
 * Passes finite doubles through unchanged and turns NaN or an infinity into an exception carrying
 * the caller's code.
 */
#include "builders/BuilderUtils.h"

#include <cmath>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"

namespace qxVelmarQXFgenPlugin::detail {

double checkFinite(double value, const AttributeIdentity& attribute, std::int32_t code) {
    if (std::isfinite(value))
        return value;
    // The elaboration names the attribute first, then the refused value.
    QXERR_THROW_FORWARDED(code, qxerr::forwarded::code, [&](qxerr::ElaborationBuilder& elaboration) {
        addAttributeElaboration(elaboration, attribute).addUsageDouble("kUsageTypeInvalidValue", value);
    });
}

}  // namespace qxVelmarQXFgenPlugin::detail
