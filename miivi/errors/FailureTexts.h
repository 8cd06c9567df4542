#pragma once

#include <cstdint>

#include "foundation/qxerr/Status.h"
#include "foundation/qxhtl/BasicString.h"
#include "miivi/errors/ZylWrapper.h"

// The texts a caller is given for a failure, the same whichever interface reports it: the one-sentence
// description of its code and the elaboration translated from its detail. Each answers the text to show:
// the one translated into `text`, or a fixed sentence saying that none could be had. Any thread.
namespace miivi {

// The description of a code in the public range.
const char* describeCode(ZylWrapper& translator, std::int32_t language, std::int32_t code,
                         std::uint32_t flags, qxhtl::BasicString& text);

// The elaboration of a status whose code is in the public range; one longer than the IVI engine keeps (1023
// characters) is cut to that length here, ending in "...", on a character's boundary.
const char* elaborate(ZylWrapper& translator, const qxerr::Status& status, std::int32_t language,
                      std::uint32_t flags, qxhtl::BasicString& text);

}  // namespace miivi
