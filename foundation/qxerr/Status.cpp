/*
 * Implements the status record: which code wins, and how its JSON detail is stored, grown, copied
 * and moved. A raise first settles precedence through setCode, then starts a fresh object with
 * setDetail and appends members at the cursor of the closing brace. Storage changes go through the
 * record's own callback, or stay within the owner's buffer when there is none. A buffer may move
 * whenever it grows, so callers must go on with the cursor they are handed back.
 */
#include "foundation/qxerr/Status.h"

#include <cstdlib>
#include <cstring>

#include "foundation/qxerr/json/JsonReader.h"
#include "foundation/qxerr/json/JsonWriter.h"

namespace qxerr {
namespace {

constexpr std::uint32_t kFirstCapacity = 512;
// With terminator and sentinel added this gives 0x7FFFFFFF, the largest capacity that the
// callback's signed parameter can carry.
constexpr std::uint32_t kMaxDetailLength = 0x7FFFFFFD;
constexpr char kEmptyObject[] = "{}";

bool takesEffect(std::int32_t current, std::int32_t next) {
    if (current == 0)
        return next != 0;
    return current > 0 && next < 0;
}

// A record that claims a capacity but holds no buffer takes codes alone, whichever callback it brings: there
// is nothing to write into, and nothing a callback could keep while it grows.
bool claimsMissingBuffer(const Status& status) {
    return !status.detail && status.capacity > 0;
}

// A status without a reallocation callback keeps the buffer its owner gave it: it is never grown nor
// released here, and it holds only what fits.
bool resize(Status& status, std::uint32_t capacity) {
    if (status.reallocate)
        return status.reallocate(status, static_cast<std::int32_t>(capacity));
    // Without a callback the answer only tells whether the buffer at hand is already large enough.
    return status.detail && capacity <= status.capacity;
}

// Of an object's text, the length of the longest start that ends after a whole member and, closed with
// its brace, fits a buffer of `size` bytes with terminator and sentinel; 0 when not even "{}" fits.
std::size_t wholeMembersFitting(const char* text, std::size_t size) {
    constexpr std::size_t kCloseTerminatorAndSentinel = 3;
    if (size < sizeof kEmptyObject + 1)
        return 0;
    const char* name = nullptr;
    std::size_t nameLength = 0;
    bool found = false;
    // Starting just after the opening brace gives 1 when no member fits, which the caller closes
    // to "{}".
    const char* end = text + 1;
    const char* value = json::firstMemberName(text, &name, &nameLength, &found);
    while (found) {
        const char* after = json::parseValue(value, nullptr);
        // For {"a":1,"b":22} the first member ends at offset 6 and needs 9 bytes, the second ends
        // at 13 and needs 16. A buffer of 12 bytes therefore keeps 6 characters and ends up as
        // {"a":1}.
        if (!after || static_cast<std::size_t>(after - text) + kCloseTerminatorAndSentinel > size)
            break;
        end = after;
        value = json::nextMemberName(after, &name, &nameLength, &found);
    }
    return static_cast<std::size_t>(end - text);
}

// The text cut after its last whole member that fits the status's own buffer; answers null, as the text
// is not whole.
char* setDetailWithin(Status& status, const char* source) {
    const std::size_t kept = status.detail ? wholeMembersFitting(source, status.capacity) : 0;
    if (kept == 0) {
        if (status.detail && status.capacity > 0)
            status.detail[0] = '\0';
        return nullptr;
    }
    // memmove allows the source to lie in the same buffer.
    std::memmove(status.detail, source, kept);
    status.detail[kept] = '}';
    status.detail[kept + 1] = '\0';
    json::initBuffer(status.detail, status.capacity, nullptr);
    return nullptr;
}

// Doubles from the first capacity, so 513 gives 1024. The largest request, 0x7FFFFFFF, gives
// 0x80000000, which still fits 32 bits, so the shift cannot wrap to zero and loop forever.
std::uint32_t bufferSizeFor(std::uint32_t needed) {
    if (needed <= kFirstCapacity)
        return kFirstCapacity;
    std::uint32_t size = kFirstCapacity;
    while (size < needed)
        size <<= 1;
    return size;
}

}  // namespace

// A capacity of 0 tells the callback to release the buffer; without a callback the buffer belongs
// to its owner and is left alone.
Status::~Status() {
    if (detail && reallocate)
        reallocate(*this, 0);
}

bool Status::defaultReallocate(Status& status, std::int32_t newCapacity) {
    if (newCapacity == 0) {
        std::free(status.detail);
        status.detail = nullptr;
        status.capacity = 0;
        return true;
    }
    // Compared as unsigned, so that a request beyond the signed range counts as large rather than
    // as already satisfied.
    if (static_cast<std::uint32_t>(newCapacity) <= status.capacity)
        return true;
    if (newCapacity < 0)
        return false;
    const std::uint32_t size = bufferSizeFor(static_cast<std::uint32_t>(newCapacity));
    auto* buffer = static_cast<char*>(std::malloc(size));
    if (!buffer)
        return false;
    // The old text is copied before its buffer is freed, and a failed allocation has returned by
    // now, leaving the status as it was.
    json::initBuffer(buffer, size, status.detail ? status.detail : kEmptyObject);
    std::free(status.detail);
    status.detail = buffer;
    status.capacity = size;
    return true;
}

// Answers whether the code took effect, which callers use to decide whether to write a detail. A
// buffer too small even for "{}" gets an empty string, so that no text of the replaced code
// remains.
bool Status::setCode(Status& status, std::int32_t code) {
    if (!takesEffect(status.code, code))
        return false;
    status.code = code;
    if (status.detail && !json::initBuffer(status.detail, status.capacity, kEmptyObject) &&
        status.capacity > 0)
        status.detail[0] = '\0';
    return true;
}

char* Status::setDetail(Status& status, const char* text) {
    const char* source = text ? text : kEmptyObject;
    const std::size_t length = std::strlen(source);
    if (length > kMaxDetailLength || claimsMissingBuffer(status))
        return nullptr;
    // Room for the text, its terminator and the sentinel: "{}" needs 4 bytes.
    const auto required = static_cast<std::uint32_t>(text ? length + 2 : 4);
    // A callback that refuses to grow means no new detail at all, while a fixed buffer takes as
    // many whole members as fit.
    if (status.capacity < required && !resize(status, required))
        return status.reallocate ? nullptr : setDetailWithin(status, source);
    return json::initBuffer(status.detail, status.capacity, source);
}

char* Status::reserveDetail(Status& status, std::uint32_t n) {
    if (n > kMaxDetailLength || claimsMissingBuffer(status))
        return nullptr;
    // On a fresh status even n = 0 allocates: capacity 0 is below 2, and the default callback then
    // supplies 512 bytes holding "{}".
    if (status.capacity < n + 2 && !resize(status, n + 2))
        return nullptr;
    if (!status.detail)
        return nullptr;
    json::ValueDescriptor top;
    // The shallow parse only finds the opening bracket and its kind; containerEnd then walks the
    // whole text, so a malformed detail answers null.
    const char* start = json::parseValueShallow(status.detail, &top);
    if (!start || (top.kind != json::ValueKind::kObject && top.kind != json::ValueKind::kArray))
        return nullptr;
    return const_cast<char*>(json::containerEnd(start));
}

char* Status::growDetail(Status& status, char* cursor) {
    // The offset is taken first because growing can free the old buffer and leave the cursor
    // dangling. From capacity 512 the request is for 1020 + 2 bytes, which the default callback
    // rounds up to 1024.
    const std::ptrdiff_t offset = cursor - status.detail;
    if (!reserveDetail(status, 2 * status.capacity - 4))
        return nullptr;
    return status.detail + offset;
}

// Takes the other code without regard to precedence, so even success can replace an error.
bool Status::assign(Status& status, const Status& other) {
    if (other.capacity == 0) {
        if (status.detail)
            resize(status, 0);
    } else if (!setDetail(status, other.detail)) {
        return false;
    }
    status.code = other.code;
    return true;
}

bool Status::mergeCopy(Status& status, const Status& other, bool* complete) {
    // The code goes first, because setting it resets the detail that is then filled from the other
    // status.
    const bool effective = setCode(status, other.code);
    bool ok = true;
    if (effective && other.detail)
        ok = setDetail(status, other.detail) != nullptr;
    if (complete)
        *complete = ok;
    return effective;
}

bool Status::mergeFrom(Status& status, Status& other, bool* complete) {
    const bool effective = setCode(status, other.code);
    bool ok = true;
    if (effective) {
        // A buffer may change hands only between records with the same callback, since the new
        // holder will release it through its own. Otherwise the text is copied.
        if (status.reallocate && status.reallocate == other.reallocate) {
            if (status.detail)
                status.reallocate(status, 0);
            status.capacity = other.capacity;
            status.detail = other.detail;
            // Clearing these fields keeps the other status from releasing the buffer it gave away;
            // its code stays.
            other.capacity = 0;
            other.detail = nullptr;
        } else {
            ok = setDetail(status, other.detail) != nullptr;
        }
    }
    if (complete)
        *complete = ok;
    return effective;
}

// Appends at the given cursor and answers the one for the next member; the component is left out
// when the site has none.
char* Status::addSourceLocation(Status& status, char* cursor, const ErrorSite& site) {
    cursor = json::addString(cursor, "file", site.file, json::growStatusDetail, &status);
    cursor = json::addInt32(cursor, "line", site.line, json::growStatusDetail, &status);
    if (site.component)
        cursor = json::addString(cursor, "component", site.component, json::growStatusDetail, &status);
    return cursor;
}

namespace {

// The raise: an effective code starts a fresh detail naming the site.
bool raiseAt(Status& status, std::int32_t code, const ErrorSite& site, const char* errorConstant,
             bool* complete) {
    if (!Status::setCode(status, code)) {
        // Nothing had to be written, so the detail counts as complete.
        if (complete)
            *complete = true;
        return false;
    }
    char* cursor = Status::setDetail(status, nullptr);
    if (errorConstant)
        cursor = json::addString(cursor, "error_constant", errorConstant, json::growStatusDetail, &status);
    cursor = Status::addSourceLocation(status, cursor, site);
    if (complete)
        *complete = cursor != nullptr;
    return true;
}

}  // namespace

bool Status::setCodeAt(Status& status, std::int32_t code, const ErrorSite& site, bool* complete) {
    return raiseAt(status, code, site, nullptr, complete);
}

bool Status::setCodeWithConstant(Status& status, std::int32_t code, const ErrorSite& site, bool* complete) {
    return raiseAt(status, code, site, site.errorConstant, complete);
}

}  // namespace qxerr
