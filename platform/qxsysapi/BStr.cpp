/*
 * Allocates and frees strings laid out as an int32 character count, the characters and a NUL.
 * Callers hold a pointer to the first character, so freeBStr must step back over the count to
 * reach the malloc block.
 */
#include "platform/qxsysapi/BStr.h"

#include <cstdlib>
#include <cstring>

namespace qxsysapi::detail {

zySysBStr allocateBStr(const std::wstring& text) {
    const std::size_t characters = text.size();
    auto* block = static_cast<char*>(std::malloc(sizeof(std::int32_t) + (characters + 1) * sizeof(wchar_t)));
    if (!block)
        return nullptr;
    const auto length = static_cast<std::int32_t>(characters);
    std::memcpy(block, &length, sizeof length);
    auto* characterStart = reinterpret_cast<wchar_t*>(block + sizeof(std::int32_t));
    std::wmemcpy(characterStart, text.c_str(), characters + 1);
    return characterStart;
}

// A null out means the caller does not want the text, which counts as success.
bool writeBStr(zySysBStr* out, const std::wstring& text) {
    if (!out)
        return true;
    *out = allocateBStr(text);
    return *out != nullptr;
}

void freeBStr(zySysBStr text) {
    if (text)
        std::free(reinterpret_cast<char*>(text) - sizeof(std::int32_t));
}

std::wstring textOf(const wchar_t* text) {
    return text ? std::wstring(text) : std::wstring();
}

}  // namespace qxsysapi::detail
