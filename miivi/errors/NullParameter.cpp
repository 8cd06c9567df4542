#include "miivi/errors/NullParameter.h"

#include "foundation/qxerr/Exception.h"

namespace miivi {

// The error constant is the code's spelling in the engine's status list; keep it as written.
void throwNullParameter() {
    const auto elaborate = [](qxerr::ElaborationBuilder& builder) {
        builder.addComment("Null parameter received.");
    };
    // clang-format off
    QXERR_THROW((((-2147483647L-1) + 0x3FFA0000L) + 0x58), "(((-2147483647L-1) + 0x3FFA0000L) + 0x58)", elaborate);
    // clang-format on
}

}  // namespace miivi
