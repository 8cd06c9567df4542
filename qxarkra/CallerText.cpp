/*
 * Builds JSON text in a buffer it owns and hands finished text to the routing service in memory
 * from the service's own reallocation function. Failures are thrown, and the error site tells a
 * block refused by that function from an allocation that failed here.
 */
#include "qxarkra/CallerText.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "foundation/qxapal/PlatformCodes.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"

namespace qxark {
JsonText::JsonText(const char* empty)
    : vector_{kInitialSize, kInitialSize, static_cast<char*>(std::calloc(kInitialSize, 1))} {
    // A throw here skips the destructor, which leaks nothing because there is no block.
    if (!vector_.bytes)
        qxerr::throwError(qxerr::catalogue::qxapalerr_memoryFull.code, memoryFullSite());
    root_ = qxerr::json::initBuffer(vector_.bytes, vector_.length, empty);
}

JsonText::~JsonText() {
    std::free(vector_.bytes);
}

char* JsonText::check(char* cursor) {
    if (!cursor)
        qxerr::throwError(qxerr::catalogue::qxapalerr_memoryFull.code, memoryFullSite());
    return cursor;
}

const qxerr::ErrorSite& reallocationRefusedSite() {
    return QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_memoryFull_tStatus);
}

const qxerr::ErrorSite& memoryFullSite() {
    return QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_memoryFull);
}

void requireOutput(char** output) {
    if (!output)
        QXERR_THROW_ENTRY(qxerr::catalogue::qxapalerr_invalidParameter);
}

void copyToCallerText(qxroco::ReallocFunction reallocate, char** output, const char* text,
                      std::size_t bufferSize, const qxerr::ErrorSite& refusedSite) {
    requireOutput(output);
    const std::size_t length = std::strlen(text);
    // With a 256-byte buffer "{}" takes 256 bytes while "[]" takes 3; a bufferSize of 0 still
    // leaves room for the text and its NUL.
    const std::size_t size = std::strcmp(text, "[]") == 0 ? 3 : std::max(bufferSize, length + 1);
    void* block = reallocate(*output, size);
    if (!block)
        qxerr::throwError(qxerr::catalogue::qxapalerr_memoryFull.code, refusedSite);
    *output = static_cast<char*>(block);
    // Only the text and its NUL are written; the rest of a larger block stays as the reallocation
    // function left it.
    std::memcpy(*output, text, length + 1);
}

void copyToCallerText(qxroco::ReallocFunction reallocate, char** output, const JsonText& text,
                      const qxerr::ErrorSite& refusedSite) {
    copyToCallerText(reallocate, output, text.text(), text.size(), refusedSite);
}

}  // namespace qxark
