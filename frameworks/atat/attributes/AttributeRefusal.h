#pragma once

#include <cstdint>

#include "foundation/qxerr/ErrorSite.h"
#include "frameworks/atat/attributes/AttributeElaboration.h"

namespace atat {

// The refusing policies' one way to raise: their code, the hook's own site, the attribute's identity.
class AttributeRefusal {
protected:
    explicit AttributeRefusal(std::int32_t errorCode) : errorCode(errorCode) {}

    [[noreturn]] void refuse(const iattr::AttributeInfoBaseInterface& attribute,
                             const qxerr::ErrorSite& site) const {
        qxVelmarQXFgenPlugin::throwForAttribute(errorCode, site, qxVelmarQXFgenPlugin::identityOf(attribute));
    }

    // Named as the error constant that the raise sites record.
    const std::int32_t errorCode;
};

}  // namespace atat
