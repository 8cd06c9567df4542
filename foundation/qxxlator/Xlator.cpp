/*
 * Provides the default allocation callback and a copy helper that works with any callback of that
 * type, both reporting failure as null.
 */
#include "foundation/qxxlator/Xlator.h"

#include <cstdlib>
#include <cstring>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxxlator/Failure.h"
#include "foundation/qxxlator/PlatformCodes.h"

namespace qxxlator {

void* reallocText(void* old, std::size_t newSize, void* /*context*/, qxerr::Status* status) {
    // Handled before the status check, so memory can still be freed after an error.
    if (newSize == 0) {
        std::free(old);
        return nullptr;
    }
    // On this return, as after a failed realloc, the old block stays valid and still belongs to
    // the caller.
    if (status && status->isError())
        return nullptr;
    void* block = std::realloc(old, newSize);
    if (!block && status &&
        raise(*status, qxerr::catalogue::qxapalerr_memoryFull.code,
              QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_memoryFull)))
        qxdynlib::DebugSection(*status)
            .openObject(kXlatorDebug)
            .addString("debug", "realloc failed")
            .closeObject();
    return block;
}

char* copyText(const char* text, std::size_t length, AllocateText allocate, void* context,
               qxerr::Status* status) {
    // Empty text asks for 1 byte, not for the size 0 that frees.
    auto* copy = static_cast<char*>(allocate(nullptr, length + 1, context, status));
    if (!copy)
        return nullptr;
    std::memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}

}  // namespace qxxlator
