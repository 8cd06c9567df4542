#pragma once

struct lua_State;

namespace qxxlator::lua {

// Opens the module "qxxlatorluautils": host functions for the translator scripts (directory variables
// and path expansion, language directories, error-explanation lookups, the texts of errno values).
// Failures of the host raise the failing status's detail text as a Lua error.
int openUtils(lua_State* state);

}  // namespace qxxlator::lua
