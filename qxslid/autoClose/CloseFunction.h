#pragma once

#include <cstdint>

namespace qxslid {

// Closes a session of this process by its IVI handle (ViSession), answering its ViStatus.
using CloseFunction = std::int32_t (*)(std::uint32_t sessionHandle);

}  // namespace qxslid
