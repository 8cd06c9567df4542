/*
 * Sends trace text to standard error through the diagnostic library and describes itself as a
 * command-line option. It keeps nothing between calls.
 */
#include "foundation/qxtrace/TraceDestination.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "foundation/qxtrace/Sdbg.h"

namespace qxVelmarQXFgenPlugin::nQXAPAL000 {

// Text goes through "%s" so that percent signs in it are printed, not taken as conversions.
void tConsoleTraceDestination::write(const char* text) {
    qxsdbg::print("%s", text);
}

void tConsoleTraceDestination::writeCounted(const char* text, std::size_t count) {
    // More than a line holds would be cut anyway; the cap keeps the precision a valid int.
    const std::size_t precision = std::min(count, qxsdbg::kLineBufferSize - 1);
    // Builds the format at run time: a count of 5 gives "%.5s", and the longest, "%.511s", fits
    // easily.
    char format[24];
    std::snprintf(format, sizeof format, "%%.%zus", precision);
    qxsdbg::print(format, text);
}

void tConsoleTraceDestination::describe(char* buffer, std::size_t size, std::size_t& needed) const {
    static constexpr char kDescription[] = " --destination apal";
    // sizeof counts the terminating zero, so this is 20 for 19 characters. It is set before the
    // size test, so a caller can ask for the room with size 0.
    needed = sizeof kDescription;
    if (size == 0)
        return;
    const std::size_t copied = std::min(size - 1, sizeof kDescription - 1);
    std::memcpy(buffer, kDescription, copied);
    buffer[copied] = '\0';
}

}  // namespace qxVelmarQXFgenPlugin::nQXAPAL000
