#pragma once

#include <cstdint>
#include <exception>

// The exceptions of the text and wide-string support: each names the source unit and line of its
// throw and answers a fixed code and text.
namespace qx::dsc::exception {

class Exception : public std::exception {
public:
    Exception(const char* file, std::int32_t line) noexcept : line_(line), file_(file) {}
    ~Exception() override = default;
    const char* what() const noexcept override { return "unspecified exception"; }
    virtual std::uint32_t code() const noexcept { return 0xFFFFFFFF; }

    const char* file() const noexcept { return file_; }
    std::int32_t line() const noexcept { return line_; }

private:
    std::int32_t line_;
    const char* file_;
};

}  // namespace qx::dsc::exception

// Declares one member of the family (inside namespace qx::dsc::exception): no data of its own.
#define QX_DSC_DEFINE_EXCEPTION(Name, text, errorCode)                     \
    class Name : public Exception {                                        \
    public:                                                                \
        using Exception::Exception;                                        \
        const char* what() const noexcept override { return text; }        \
        std::uint32_t code() const noexcept override { return errorCode; } \
    }

namespace qx::dsc::exception {

QX_DSC_DEFINE_EXCEPTION(OutOfRange, "Out of range", 0x8ABC7007);
QX_DSC_DEFINE_EXCEPTION(BufferOverflow, "Buffer overflowed", 0x8ABC7017);
QX_DSC_DEFINE_EXCEPTION(InvalidArgument, "Invalid argument(s)", 0x8ABC700F);
QX_DSC_DEFINE_EXCEPTION(InvalidSequence, "Invalid UTF8 encoding sequence", 0x8ABC7030);
QX_DSC_DEFINE_EXCEPTION(BadGuidString, "Badly formatted Guid string.", 0x8ABC7032);
QX_DSC_DEFINE_EXCEPTION(InvalidLocale, "Invalid locale", 0x8ABC7024);

}  // namespace qx::dsc::exception
