/*
 * Converts a braced GUID text to a GUID in one pass from left to right. parseGuid checks the
 * length first, then a GuidReader consumes 38 characters: 32 digits, four dashes and two braces.
 * That check is what lets the reader advance without testing for the end.
 */
#include "foundation/sysapicpp/Guid.h"

#include <cstdint>

#include "foundation/qxhtl/dsc/Exceptions.h"

namespace qx::dsc {
namespace {

// Reported as the file of the exception, together with the line numbers passed below.
constexpr const char* kFile = "./qx/dsc/Guid.h";

// Borrows the text, which must outlive the reader.
class GuidReader {
public:
    explicit GuidReader(const wchar_t* text) : next_(text) {}

    void expect(wchar_t mark) {
        if (*next_++ != mark)
            fail();
    }
    // Shifts in four bits per digit, highest first: "1aF0" grows as 0x1, 0x1a, 0x1af, 0x1af0. More
    // than 16 digits would push the top bits out.
    std::uint64_t hex(int digits) {
        std::uint64_t value = 0;
        for (int i = 0; i < digits; ++i)
            value = value << 4 | digit(*next_++);
        return value;
    }

private:
    [[noreturn]] static void fail() { throw exception::BadGuidString(kFile, 245); }
    static unsigned digit(wchar_t c) {
        if (c >= L'0' && c <= L'9')
            return static_cast<unsigned>(c - L'0');
        if (c >= L'a' && c <= L'f')
            return static_cast<unsigned>(c - L'a' + 10);
        if (c >= L'A' && c <= L'F')
            return static_cast<unsigned>(c - L'A' + 10);
        fail();
    }

    const wchar_t* next_;
};

}  // namespace

GUID parseGuid(const StringBase& text) {
    if (text.length() != 38)
        throw exception::BadGuidString(kFile, 222);
    GuidReader reader(text.c_str());
    GUID guid{};
    reader.expect(L'{');
    guid.Data1 = static_cast<std::uint32_t>(reader.hex(8));
    reader.expect(L'-');
    guid.Data2 = static_cast<std::uint16_t>(reader.hex(4));
    reader.expect(L'-');
    guid.Data3 = static_cast<std::uint16_t>(reader.hex(4));
    reader.expect(L'-');
    // The fourth group holds Data4[0] and Data4[1], the fifth the other six bytes, so the dash
    // between them is due at i == 2.
    for (int i = 0; i < 8; ++i) {
        if (i == 2)
            reader.expect(L'-');
        guid.Data4[i] = static_cast<std::uint8_t>(reader.hex(2));
    }
    reader.expect(L'}');
    return guid;
}

}  // namespace qx::dsc
