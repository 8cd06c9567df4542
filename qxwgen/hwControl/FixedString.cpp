/*
 * Bounded copy into an in-place buffer that keeps length and terminator in step, the length being
 * checked before a byte changes.
 */
#include "qxwgen/hwControl/FixedString.h"

#include <cstring>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "qxwgen/QxwgenErrors.h"

namespace qxwgen {

void FixedString::clear() {
    length_ = 0;
    text_[0] = '\0';
}

void FixedString::assign(const char* text, std::size_t length) {
    if (length > kMaxLength) {
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorInternalSWError, [&](qxerr::ElaborationBuilder& b) {
            b.addUsageUInt64("kUsageTypeRequestedValue", length)
                .addUsageUInt32("kUsageTypeMaxValue", kMaxLength);
        });
    }
    // memmove allows the source to overlap text_, and a length of 511 puts the terminator in the
    // last byte, text_[511].
    std::memmove(text_, text, length);
    text_[length] = '\0';
    length_ = static_cast<std::uint32_t>(length);
}

void FixedString::assign(const char* text) {
    assign(text, std::strlen(text));
}

}  // namespace qxwgen
