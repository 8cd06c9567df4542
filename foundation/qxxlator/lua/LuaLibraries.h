#pragma once

#include <span>

struct lua_State;

namespace qxxlator::lua {

using LuaOpener = int (*)(lua_State* state);

struct LuaLibrary {
    const char* name;  // "" for the base library
    LuaOpener opener;
    // Opened when a state first reads the library's global or requires it: a message rarely needs it.
    bool onFirstUse;
};

// The libraries every translator state opens, in opening order.
std::span<const LuaLibrary> translatorLibraries();

// For lua_cpcall (or lua_call with the library as light userdata): opens the LuaLibrary given as the
// first argument and keeps what its opener answers in package.loaded, as later Lua versions do.
int openLibraryProtected(lua_State* state);

// For lua_cpcall, as openLibraryProtected: makes the library open on first use instead. The globals
// table gets a metatable whose __index opens such a library; a script that replaces that metatable can
// reach the libraries not yet opened only through `require`.
int deferLibraryProtected(lua_State* state);

// The global qxzyl_unmapErrorCode(code): public codes back to platform codes.
int unmapErrorCodeFunction(lua_State* state);

}  // namespace qxxlator::lua
