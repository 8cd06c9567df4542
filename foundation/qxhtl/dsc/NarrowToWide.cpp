/*
 * Converts a byte range to wide characters through iconv, with a Converter that holds the
 * descriptor for one call and closes it on return or exception.
 */
#include "foundation/qxhtl/dsc/NarrowToWide.h"

#include <iconv.h>

#include "foundation/qxhtl/dsc/Exceptions.h"

namespace qx::dsc::osdep {
namespace {

class Converter {
public:
    explicit Converter(const char* encoding) : handle_(iconv_open("wchar_t", encoding)) {
        // iconv_open reports failure as -1 cast to iconv_t, not as null; throwing here means the
        // destructor never runs on an invalid handle.
        if (handle_ == reinterpret_cast<iconv_t>(-1))
            throw exception::InvalidLocale("./qx/dsc/osdep/IConv.h", 60);
    }
    ~Converter() { iconv_close(handle_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    iconv_t get() const { return handle_; }

private:
    iconv_t handle_;
};

}  // namespace

std::size_t toWide(const char* begin, const char* end, const char* encoding, wchar_t* out) {
    const Converter converter(encoding);
    char* input = const_cast<char*>(begin);
    std::size_t inputLeft = static_cast<std::size_t>(end - begin);
    char* output = reinterpret_cast<char*>(out);
    std::size_t outputLeft = inputLeft * sizeof(wchar_t);
    while (inputLeft > 0 && outputLeft >= sizeof(wchar_t)) {
        if (iconv(converter.get(), &input, &inputLeft, &output, &outputLeft) != static_cast<std::size_t>(-1))
            break;
        // iconv stopped early: a full output ends the loop, otherwise the byte at input is at
        // fault. For the bytes 41 FF 42 read as UTF-8 the result is A, ?, B.
        if (inputLeft == 0 || outputLeft < sizeof(wchar_t))
            break;
        // An undecodable or truncated byte: one "?" and on with the next byte.
        *reinterpret_cast<wchar_t*>(output) = L'?';
        output += sizeof(wchar_t);
        outputLeft -= sizeof(wchar_t);
        ++input;
        --inputLeft;
    }
    return static_cast<std::size_t>(reinterpret_cast<wchar_t*>(output) - out);
}

}  // namespace qx::dsc::osdep
