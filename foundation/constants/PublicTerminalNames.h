#pragma once

#include <string_view>

// The terminal and clock-source names of the public header (QXFGEN_VAL_<NAME>_STR), as constants of the
// driver's code: the one table is PublicTerminalNames.def beside this header.
namespace qxVelmarQXFgenPlugin::terminalName {

#define X(constant, publicName, text) inline constexpr char constant[] = text;
#include "foundation/constants/PublicTerminalNames.def"
#undef X

// Every name of the table, in its order.
inline constexpr std::string_view kAll[] = {
#define X(constant, publicName, text) constant,
#include "foundation/constants/PublicTerminalNames.def"
#undef X
};

}  // namespace qxVelmarQXFgenPlugin::terminalName
