#pragma once

#include <cstdint>
#include <string_view>

// The classes of reference clock source names (compared ignoring case) and the IVI-class reference clock
// values that denote them.
namespace qxVelmarQXFgenPlugin {

inline constexpr std::int32_t kReferenceClockOnboard = 0;
inline constexpr std::int32_t kReferenceClockPxi = 1;
inline constexpr std::int32_t kReferenceClockOther = 1000;

// 0 for "none", "onboardrefclk", "onboardreferenceclk" and "onboardreferenceclock"; 1 for "pxi_clk" and
// "zedo_clk100"; 1000 for any other name.
std::int32_t referenceClockSourceKind(std::string_view sourceName);

// Whether the IVI-class value denotes the name's class: 0 and 1019 the onboard names, 1 and 1201 the PXI
// clock names; no other value denotes any name.
bool referenceClockSourceMatches(std::string_view sourceName, std::int32_t iviValue);

}  // namespace qxVelmarQXFgenPlugin
