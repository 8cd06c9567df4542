#pragma once

struct lua_State;

namespace qxxlator::lua {

// Opens the module "stdint": the 64-bit integer types u64 and i64 as userdata with arithmetic,
// comparison and formatting metamethods. Division or remainder by zero, and the one signed quotient that
// overflows, raise Lua errors.
int openStdint(lua_State* state);

}  // namespace qxxlator::lua
