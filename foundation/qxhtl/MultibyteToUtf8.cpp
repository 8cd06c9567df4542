#include "foundation/qxhtl/MultibyteToUtf8.h"

#include <cstdlib>
#include <memory>
#include <new>

#include "foundation/qxhtl/dsc/WideToUtf8.h"

namespace qxsstutf8 {
namespace {

constexpr std::int32_t kMemoryFull = -52000;
constexpr std::int32_t kNotAscii = -52002;
constexpr std::int32_t kInvalidMultibyteText = -52027;

bool isAscii(const char* text) {
    for (; *text; ++text) {
        if (static_cast<unsigned char>(*text) >= 0x80)
            return false;
    }
    return true;
}

}  // namespace

std::int32_t mbsToUtf8(const char* text, bool asciiOnly, std::string& out) {
    if (!text || !*text)
        return 0;
    if (isAscii(text)) {
        try {
            out.assign(text);
        } catch (const std::bad_alloc&) {
            return kMemoryFull;
        }
        return 0;
    }
    if (asciiOnly)
        return kNotAscii;
    const std::size_t count = std::mbstowcs(nullptr, text, 0);
    if (count == static_cast<std::size_t>(-1))
        return kInvalidMultibyteText;
    std::unique_ptr<wchar_t[]> wide(new (std::nothrow) wchar_t[count + 1]);
    if (!wide)
        return kMemoryFull;
    std::mbstowcs(wide.get(), text, count + 1);
    const std::size_t bytes = qx::dsc::WideToUtf8Length(wide.get());
    try {
        std::string converted(bytes, '\0');
        qx::dsc::WideToUtf8(wide.get(), wide.get() + count, converted.data(), converted.data() + bytes);
        out.swap(converted);
    } catch (const std::bad_alloc&) {
        return kMemoryFull;
    }
    return 0;
}

}  // namespace qxsstutf8
