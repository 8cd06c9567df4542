/*
 * Writes unsigned numbers as text into a caller's buffer, which must have room for the tag, the
 * digits and the terminating zero, as neither function checks the digits against a size.
 */
#include "foundation/qxtrace/NumberFormat.h"

#include <algorithm>
#include <cstdio>

namespace qxVelmarQXFgenPlugin::nQXAPAL000 {

char* formatUnsigned(char* buffer, std::uint64_t value, std::uint32_t radix) {
    static constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    char* end = buffer;
    if (radix >= 2 && radix <= 36) {
        // The loop body runs before the test, so that 0 still yields one digit.
        do {
            *end++ = kDigits[value % radix];
            value /= radix;
        } while (value != 0);
        // Digits arrive lowest first: 6 in radix 2 gives 0, 1, 1 and is turned round to 110.
        std::reverse(buffer, end);
    }
    *end = '\0';
    return end;
}

char* formatNumber(char* buffer, std::uint64_t value, std::uint32_t radix) {
    int tagLength = 0;
    if (radix == 16) {
        tagLength = std::snprintf(buffer, kNumberBufferSize, "0x");
    } else if (radix != 10) {
        tagLength = std::snprintf(buffer, kNumberBufferSize, "%u#", radix);
    }
    return formatUnsigned(buffer + tagLength, value, radix);
}

}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000
