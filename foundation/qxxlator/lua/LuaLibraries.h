#pragma once

#include <span>

struct lua_State;

namespace qxxlator::lua {

using LuaOpener = int (*)(lua_State* state);

struct LuaLibrary {
    const char* name;  // "" for the base library
    LuaOpener opener;
};

// The libraries every translator state opens, in opening order.
std::span<const LuaLibrary> translatorLibraries();

// The global qxzyl_unmapErrorCode(code): public codes back to platform codes.
int unmapErrorCodeFunction(lua_State* state);

}  // namespace qxxlator::lua
