#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/qxerr/ErrorSite.h"
#include "foundation/qxerr/json/JsonWriter.h"
#include "qxarkra/qxroco/RoutingAdaptorSessionInterface.h"

namespace qxark {

// A JSON text for the routing service, built compactly in a buffer that starts at 256 bytes and doubles
// whenever an insertion does not fit. Writers take grow() and context(); check() turns a refused growth
// (a null cursor) into -52000 (qxapalerr_memoryFull).
class JsonText {
public:
    static constexpr std::size_t kInitialSize = 256;

    // `empty` is the empty container, "[]" or "{}"; root() is its write position.
    explicit JsonText(const char* empty);
    ~JsonText();
    JsonText(const JsonText&) = delete;
    JsonText& operator=(const JsonText&) = delete;

    char* root() const { return root_; }
    static constexpr qxerr::json::GrowCallback grow() { return qxerr::json::growByteVector; }
    void* context() { return &vector_; }
    static char* check(char* cursor);

    const char* text() const { return vector_.bytes; }
    // The size of the buffer the text was built in.
    std::size_t size() const { return vector_.length; }

private:
    qxerr::json::ByteVector vector_;
    char* root_ = nullptr;
};

// The error site of a reallocation function that answers null: nQXAPALS100::tStatus::kMemoryFull, or
// qxapalerr_memoryFull for the handled-constraints text.
const qxerr::ErrorSite& reallocationRefusedSite();
const qxerr::ErrorSite& memoryFullSite();

// Fails with -52005 (qxapalerr_invalidParameter) when the caller passed no output pointer.
void requireOutput(char** output);

// Stores in *output a block of the reallocation function (given the block *output holds) and copies the
// text with its NUL into it: "[]" takes exactly 3 bytes, any other text `bufferSize` bytes (at least its
// length and NUL). A null block fails with -52000 at `refusedSite` and leaves *output as it was.
void copyToCallerText(qxroco::ReallocFunction reallocate, char** output, const char* text,
                      std::size_t bufferSize,
                      const qxerr::ErrorSite& refusedSite = reallocationRefusedSite());
void copyToCallerText(qxroco::ReallocFunction reallocate, char** output, const JsonText& text,
                      const qxerr::ErrorSite& refusedSite = reallocationRefusedSite());

}  // namespace qxark
