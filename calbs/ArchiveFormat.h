#pragma once

#include <cstdint>
#include <string_view>

// Constants of the portable binary archive's byte format, shared by its writer and reader.
namespace calbs {

// Archive flags given to either constructor (0 in every use by the calibration data).
inline constexpr unsigned int kNoHeader = 0x0001;
inline constexpr unsigned int kNoCodecvt = 0x0002;
inline constexpr unsigned int kBigEndian = 0x4000;
inline constexpr unsigned int kLittleEndian = 0x8000;
inline constexpr unsigned int kEndianBits = kBigEndian | kLittleEndian;

// The header's flags byte is the flags word shifted right by this.
inline constexpr unsigned int kFlagsByteShift = 8;

inline constexpr std::string_view kSignature = "serialization::archive";
// Written whatever the serialization library's own version is; readers ignore it.
inline constexpr std::int64_t kLibraryVersion = 10;

// Class versions and collection item versions of every calibration type.
inline constexpr std::int64_t kClassVersion = 0;
inline constexpr std::int64_t kItemVersion = 0;

// Read widths of the archive's bookkeeping values.
inline constexpr std::size_t kCountWidth = 8;
inline constexpr std::size_t kItemVersionWidth = 4;
inline constexpr std::size_t kClassVersionWidth = 4;
inline constexpr std::size_t kObjectIdWidth = 4;
inline constexpr std::size_t kTrackingWidth = 1;
inline constexpr std::size_t kLibraryVersionWidth = 2;
inline constexpr std::size_t kTextLengthWidth = 8;

}  // namespace calbs
