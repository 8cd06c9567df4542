#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/qxerr/ElaborationBuilder.h"

namespace qxwgen {

// Prefix of the names given to waveforms created without one: the name ends in the number of the handle
// the waveform was made with (unless a caller took that name for a waveform of its own first).
inline constexpr std::string_view kGeneratedWaveformNamePrefix = "cef2f2637054ceca09186954adb08ad";

// The handle a generated name stands for, if the name is one.
inline std::optional<std::uint32_t> handleOfGeneratedName(std::string_view name) {
    if (!name.starts_with(kGeneratedWaveformNamePrefix))
        return std::nullopt;
    const std::string_view digits = name.substr(kGeneratedWaveformNamePrefix.size());
    std::uint32_t handle = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), handle);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return handle;
}

// A refusal names a waveform as its caller knows it: by the handle it was made with when it was made
// without a name, otherwise by its name.
inline qxerr::ElaborationBuilder& addWaveformNaming(qxerr::ElaborationBuilder& builder,
                                                    std::string_view name) {
    if (const std::optional<std::uint32_t> handle = handleOfGeneratedName(name))
        return builder.addUsageInt32("kUsageTypeWaveformHandle", static_cast<std::int32_t>(*handle));
    return builder.addUsageString("kUsageTypeWaveformName", std::string(name));
}

}  // namespace qxwgen
