/*
 * Throws the catalogue's null pointer error with a fixed comment, so that pointer checks report
 * alike.
 */
#include "miivi/errors/NullParameter.h"

#include "foundation/qxerr/ErrorCatalogue.h"

namespace miivi {

void throwNullParameter() {
    const auto elaborate = [](qxerr::ElaborationBuilder& builder) {
        builder.addComment("Null parameter received.");
    };
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_NULL_POINTER, elaborate);
}

}  // namespace miivi
