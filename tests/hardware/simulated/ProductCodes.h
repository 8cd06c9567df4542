#pragma once

#include <cstdint>
#include <vector>

namespace qxVelmarQXFgenPlugin::testing {

// Every product code of the family, and one outside it.
inline const std::vector<std::uint32_t> kProductCodes = {0x7823, 0x7824, 0x7892, 0x7893, 0x78D5, 0x78D6,
                                                         0x78D7, 0x78D8, 0x78D9, 0x78DA, 123};

}  // namespace qxVelmarQXFgenPlugin::testing
