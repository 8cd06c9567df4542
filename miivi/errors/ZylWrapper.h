#pragma once

#include <cstdint>

#include "foundation/qxerr/Status.h"
#include "foundation/qxhtl/BasicString.h"

namespace miivi {

// The seam between the IVI-facing error paths and the message translator. Stateless; any thread.
class ZylWrapper {
public:
    virtual ~ZylWrapper() = default;

    // The localized text of a status; a failed translation is reported in `outcome`, never thrown.
    virtual void translate(const qxerr::Status& status, std::uint32_t language, std::uint32_t flags,
                           qxhtl::BasicString& text, qxerr::Status& outcome);
    // Replaces a driver code by its public form and answers it.
    virtual std::int32_t mapErrorCode(std::int32_t* code);
};

}  // namespace miivi
