#pragma once

#include "platform/ivi/IviTypes.h"

// The test library's contract with its tests. Retrieval mode 1 (the desired value) of attribute `id`
// reads the engine attribute id + kDesiredValueOffset of the same session and channel, any other mode
// the attribute itself; the reads export as "impexpTest_GetAttributeWithOptionsVi<type>" for the types
// the driver plug-in exports (no ViInt64, no ViAddr).
namespace desiredvalues {

inline constexpr ViAttr kDesiredValueOffset = 0x10000;
inline constexpr char kPrefix[] = "impexpTest_";

// "impexpTest_SetNextResult": the next read answers `status` after doing its work (a failing engine
// read still answers the engine's error).
using SetNextResult = void (*)(ViStatus status);

}  // namespace desiredvalues
