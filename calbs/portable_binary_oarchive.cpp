/*
 * Encodes integers, raw bytes and text for the archive's templates. The constructor writes the
 * optional signature and library version, then a flags byte; saveInteger and saveText shape their
 * data and hand it to saveBytes, the one place that writes to the stream's buffer and turns a
 * short write into an exception.
 */
#include "calbs/portable_binary_oarchive.h"

#include <algorithm>
#include <array>

#include <boost/archive/archive_exception.hpp>

#include "calbs/portable_binary_archive_exception.h"

namespace calbs {

portable_binary_oarchive::portable_binary_oarchive(std::ostream& stream, unsigned int flags)
    : buffer_(stream.rdbuf()), flags_(flags & kEndianBits) {
    // Refused before the first write, so the stream stays untouched.
    if (flags_ == kEndianBits)
        throw portable_binary_oarchive_exception(portable_binary_oarchive_exception::invalid_flags);
    if ((flags & kNoHeader) == 0) {
        saveText(kSignature);
        saveInteger(kLibraryVersion);
    }
    // Written even under kNoHeader, and from the masked flags, so only the endian bits can show up
    // in it.
    const auto flagsByte = static_cast<unsigned char>(flags_ >> kFlagsByteShift);
    saveBytes(&flagsByte, 1);
}

portable_binary_oarchive::~portable_binary_oarchive() {
    if (buffer_ != nullptr)
        buffer_->pubsync();
}

void portable_binary_oarchive::saveInteger(std::int64_t value) {
    std::array<unsigned char, 9> encoded{};
    if (value == 0) {
        saveBytes(encoded.data(), 1);
        return;
    }
    // Unsigned arithmetic gives the most negative value its magnitude 2^63.
    const std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::size_t length = 0;
    // Takes the low byte first and stops after the highest non-zero one: at most eight rounds,
    // which fit behind the size byte.
    for (std::uint64_t rest = magnitude; rest != 0; rest >>= 8) {
        encoded[1 + length] = static_cast<unsigned char>(rest);
        ++length;
    }
    // The size byte also carries the sign: -300 has magnitude 0x012C, so it becomes FE 2C 01, or
    // FE 01 2C under kBigEndian.
    encoded[0] = static_cast<unsigned char>(value < 0 ? -static_cast<int>(length) : static_cast<int>(length));
    if (flags_ & kBigEndian)
        std::reverse(encoded.begin() + 1, encoded.begin() + 1 + static_cast<std::ptrdiff_t>(length));
    saveBytes(encoded.data(), 1 + length);
}

void portable_binary_oarchive::saveBytes(const void* data, std::size_t size) {
    const auto count = static_cast<std::streamsize>(size);
    if (buffer_ == nullptr || buffer_->sputn(static_cast<const char*>(data), count) != count) {
        throw boost::archive::archive_exception(boost::archive::archive_exception::output_stream_error);
    }
}

void portable_binary_oarchive::saveText(std::string_view text) {
    saveInteger(static_cast<std::int64_t>(text.size()));
    saveBytes(text.data(), text.size());
}

}  // namespace calbs
