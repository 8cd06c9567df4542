#pragma once

#include <cstdint>

// Public status codes: errors are 0xBFFA0000 plus an offset, warnings 0x3FFA0000 plus an offset.
namespace qxerr {
constexpr std::int32_t errorCode(std::uint32_t offset) {
    return static_cast<std::int32_t>(0xBFFA0000u + offset);
}
constexpr std::int32_t warningCode(std::uint32_t offset) {
    return static_cast<std::int32_t>(0x3FFA0000u + offset);
}
}  // namespace qxerr

namespace ivierrors {
inline constexpr std::int32_t ERR_GENERIC = qxerr::errorCode(0x0000);
inline constexpr std::int32_t ERR_OUT_OF_MEMORY = qxerr::errorCode(0x0056);
inline constexpr std::int32_t ERR_NULL_POINTER = qxerr::errorCode(0x0058);
inline constexpr std::int32_t ERR_INVALID_SESSION_HANDLE = qxerr::errorCode(0x1190);
}  // namespace ivierrors

namespace qxzyl {
inline constexpr std::int32_t kErrorSoftwareFault = qxerr::errorCode(0x9178);
inline constexpr std::int32_t kErrorNULLPtr = qxerr::errorCode(0x9053);
inline constexpr std::int32_t kErrorLeadingUnderscoreInString = qxerr::errorCode(0x905E);
inline constexpr std::int32_t kErrorTrailingSpaceInString = qxerr::errorCode(0x905F);
inline constexpr std::int32_t kErrorLeadingSpaceInString = qxerr::errorCode(0x9060);
inline constexpr std::int32_t kErrorInvalidCharInString = qxerr::errorCode(0x9061);
inline constexpr std::int32_t kErrorOperationTimedOut = qxerr::errorCode(0x9084);
inline constexpr std::int32_t kErrorEmptyString = qxerr::errorCode(0x9085);
inline constexpr std::int32_t kErrorSelfCalConstsInvalid = qxerr::errorCode(0x9063);
inline constexpr std::int32_t kErrorExtCalConstsInvalid = qxerr::errorCode(0x9095);
inline constexpr std::int32_t kErrorScriptNotInMem = qxerr::errorCode(0x90BD);
inline constexpr std::int32_t kErrorWaveformPreviouslyAllocated = qxerr::errorCode(0x90C7);
inline constexpr std::int32_t kErrorMarkerOutsideWaveformInScript = qxerr::errorCode(0x913F);
inline constexpr std::int32_t kErrorWaveformInScriptNotInMem = qxerr::errorCode(0x9140);
inline constexpr std::int32_t kErrorNameTooLong = qxerr::errorCode(0x9172);
inline constexpr std::int32_t kErrorOutOfRange = qxerr::errorCode(0x916E);
inline constexpr std::int32_t kErrorInvalidAttributeValue = qxerr::errorCode(0x9126);
}  // namespace qxzyl
