#pragma once

#include <cstdint>

#include "foundation/qxxlator/Xlator.h"

namespace qxxlator {

inline constexpr char kDefaultXlatorName[] = "qxxlator_default";

// The fixed description of a code from the error-explanation files of the shared-data directory's
// "errors" directory, in the argument's language and else in English.
char* defaultGetStaticDesc(Xlator* xlator, std::int32_t code, std::uint32_t language, AllocateText allocate,
                           void* context, qxerr::Status* status);

// The default translator: one shared, static record without state that offers only the static description.
Xlator* defaultXlator();

}  // namespace qxxlator
