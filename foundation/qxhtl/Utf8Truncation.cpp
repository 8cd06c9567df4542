#include "foundation/qxhtl/Utf8Truncation.h"

namespace qxVelmarQXFgenPlugin {
namespace {

bool isUtf8ContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

bool truncateToCodePoints(std::string& text, std::size_t maxCodePoints) {
    std::size_t codePoints = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i > 0 && isUtf8ContinuationByte(text[i]))
            continue;
        if (codePoints == maxCodePoints) {
            text.resize(i);
            return true;
        }
        ++codePoints;
    }
    return false;
}

}  // namespace qxVelmarQXFgenPlugin
