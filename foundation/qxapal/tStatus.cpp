/*
 * Keeps the most serious result of a chain of calls in one status record. setCode decides whether
 * a new code replaces the old one and, in the extended form, records where it came from; merge
 * passes another record through the same rule; throwIfError turns a negative code into an
 * exception.
 */
#include "foundation/qxapal/tStatus.h"

#include <cstring>

#include "foundation/qxapal/ThrowingAPALStatus.h"
#include "foundation/qxerr/Exception.h"

namespace nQXAPALS100 {
namespace {

// Zero gives way to any other code, a positive code to a negative one, and a negative code to
// nothing: 5 then -3 gives -3, 5 then 7 stays 5.
bool takesEffect(std::int64_t current, std::int64_t next) {
    if (current == 0)
        return next != 0;
    return current > 0 && next < 0;
}

// The field has capacity + 1 bytes; clearing them all first ends the text and removes the rest of
// a longer, older one.
void copyField(char* field, std::size_t capacity, const char* text, std::size_t length) {
    std::memset(field, 0, capacity + 1);
    std::memcpy(field, text, length < capacity ? length : capacity);
}

// Paths longer than the field keep their first and last 49 characters around "..".
void storeFile(char* field, const char* path) {
    // 49 + 2 + 49 fills the 100 characters exactly: a path of 130 keeps characters 0 to 48 and 81
    // to 129.
    constexpr std::size_t kKeep = 49;
    const std::size_t length = std::strlen(path);
    if (length <= tStatus::kFileLength) {
        copyField(field, tStatus::kFileLength, path, length);
        return;
    }
    std::memset(field, 0, tStatus::kFileLength + 1);
    std::memcpy(field, path, kKeep);
    std::memcpy(field + kKeep, "..", 2);
    std::memcpy(field + kKeep + 2, path + length - kKeep, kKeep);
}

}  // namespace

bool tStatus::setCode(tStatus& status, std::int64_t code, const char* component, const char* file,
                      std::int64_t line) {
    if (!takesEffect(status.code, code))
        return false;
    status.code = code;
    if (!status.isExtended())
        return true;
    const char* name = component ? component : "";
    copyField(status.component, kComponentLength, name, std::strlen(name));
    storeFile(status.file, file ? file : "");
    status.line = line;
    // A zero ends the list, so the entries behind it need no clearing.
    status.extra[0] = 0;
    return true;
}

bool tStatus::merge(tStatus& status, const tStatus& other) {
    const bool extended = other.isExtended();
    const bool effective = setCode(status, other.code, extended ? other.component : "",
                                   extended ? other.file : "", extended ? other.line : 0);
    if (effective && extended && status.isExtended()) {
        for (std::size_t i = 0; i < kExtraCount; ++i) {
            status.extra[i] = other.extra[i];
            if (other.extra[i] == 0)
                break;
        }
    }
    return effective;
}

void tStatus::throwIfError(const tStatus& status) {
    if (status.code >= 0)
        return;
    qxerr::Exception local;
    qxerr::ThrowingAPALStatus::toStatus(status, local.status());
    throw local;
}

}  // namespace nQXAPALS100
