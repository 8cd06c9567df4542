/*
 * Decodes a byte range from front to back, with position_ marking the next unread byte.
 * Construction consumes the optional header and then the flags byte, which fixes the integer byte
 * order for everything after it. Integers, texts and object ids all pass through loadInteger,
 * which takes its bytes from loadBytes, where the remaining length is checked.
 */
#include "calbs/portable_binary_iarchive.h"

#include <algorithm>
#include <array>
#include <cstring>

#include <boost/archive/archive_exception.hpp>

#include "calbs/portable_binary_archive_exception.h"

namespace calbs {
namespace {

[[noreturn]] void throwArchiveError(boost::archive::archive_exception::exception_code code) {
    throw boost::archive::archive_exception(code);
}

}  // namespace

void portable_binary_iarchive::throwInputStreamError() {
    throwArchiveError(boost::archive::archive_exception::input_stream_error);
}

portable_binary_iarchive::portable_binary_iarchive(std::span<const char> bytes, unsigned int flags)
    : bytes_(bytes) {
    // The header is read while flags_ is still 0, so its integers are taken as least significant
    // byte first whatever the flags byte says.
    if ((flags & kNoHeader) == 0)
        readHeader();
    unsigned char flagsByte = 0;
    loadBytes(&flagsByte, 1);
    // A stored 0x40 becomes 0x4000, which is kBigEndian.
    flags_ = static_cast<unsigned int>(flagsByte) << kFlagsByteShift;
}

void portable_binary_iarchive::readHeader() {
    std::array<char, kSignature.size()> signature{};
    if (static_cast<std::uint64_t>(loadInteger(kTextLengthWidth)) != signature.size()) {
        throwArchiveError(boost::archive::archive_exception::invalid_signature);
    }
    loadBytes(signature.data(), signature.size());
    if (std::string_view(signature.data(), signature.size()) != kSignature) {
        throwArchiveError(boost::archive::archive_exception::invalid_signature);
    }
    loadInteger(kLibraryVersionWidth);  // collection layout follows this reader's own library version
}

// The signed size byte holds the number of magnitude bytes, and its sign is the value's sign. In
// little-endian order 02 2C 01 gives 300 and FF 05 gives -5; zero is the size byte alone. width
// must not exceed 8, the size of the magnitude buffer.
std::int64_t portable_binary_iarchive::loadInteger(std::size_t width) {
    signed char sizeByte = 0;
    loadBytes(&sizeByte, 1);
    if (sizeByte == 0)
        return 0;
    if (sizeByte == -128)
        throwInputStreamError();
    const bool negative = sizeByte < 0;
    const auto length = static_cast<std::size_t>(negative ? -sizeByte : sizeByte);
    if (length > width) {
        throw portable_binary_iarchive_exception(
            portable_binary_iarchive_exception::incompatible_integer_size);
    }
    std::array<unsigned char, 8> magnitude{};
    loadBytes(magnitude.data(), length);
    // Reverses only the bytes that were read, so the least significant one is at index 0 for the
    // loop below.
    if (flags_ & kBigEndian)
        std::reverse(magnitude.begin(), magnitude.begin() + static_cast<std::ptrdiff_t>(length));
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < length; ++i)
        word |= static_cast<std::uint64_t>(magnitude[i]) << (8 * i);
    // Negating as unsigned wraps instead of overflowing, so a magnitude of 2^63 yields the lowest
    // int64_t.
    if (negative)
        word = 0 - word;
    return static_cast<std::int64_t>(word);
}

void portable_binary_iarchive::loadBytes(void* data, std::size_t size) {
    // Comparing with the bytes left avoids adding size to position_, a sum that could wrap.
    if (size > bytesLeft())
        throwInputStreamError();
    if (size != 0)
        std::memcpy(data, bytes_.data() + position_, size);
    position_ += size;
}

void portable_binary_iarchive::loadText(std::string& text) {
    // A negative stored length turns into a huge unsigned number and fails the check below.
    const auto length = static_cast<std::uint64_t>(loadInteger(kTextLengthWidth));
    if (length > bytesLeft())
        throwInputStreamError();
    text.assign(bytes_.data() + position_, static_cast<std::size_t>(length));
    position_ += static_cast<std::size_t>(length);
}

bool portable_binary_iarchive::isReferenceToLoadedObject() {
    const auto objectId = static_cast<std::uint32_t>(loadInteger(kObjectIdWidth));
    // Ids below the count refer to objects already met. With two counted, 0 and 1 are references,
    // while 2 is new and raises the count to 3.
    if (objectId < trackedObjectCount_)
        return true;
    ++trackedObjectCount_;
    return false;
}

}  // namespace calbs
