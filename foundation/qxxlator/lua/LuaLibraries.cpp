/*
 * Opens the C libraries of a Lua state, some at once and some only when a script first needs them.
 * A deferred library waits in a registry table and can be reached in two ways: by reading its
 * global, through the globals metatable, or by `require`, through package.preload. Both ways take
 * the library out of that table and then run the same opening function that serves the libraries
 * opened at once.
 */
#include "foundation/qxxlator/lua/LuaLibraries.h"

#include <lua.hpp>

#include <lfs.h>
extern "C" {
#include <lua-cjson.h>
}

#include "foundation/qxerr/ErrorCodeMapping.h"
#include "foundation/qxxlator/lua/StdintModule.h"
#include "foundation/qxxlator/lua/UtilsModule.h"

namespace qxxlator::lua {

std::span<const LuaLibrary> translatorLibraries() {
    static constexpr LuaLibrary kLibraries[] = {
        {"", luaopen_base, false},       {"package", luaopen_package, false},
        {"table", luaopen_table, true},  {"io", luaopen_io, true},
        {"os", luaopen_os, true},        {"string", luaopen_string, false},
        {"math", luaopen_math, true},    {"debug", luaopen_debug, true},
        {"lfs", luaopen_lfs, true},      {"stdint", openStdint, false},
        {"cjson", luaopen_cjson, false}, {"qxxlatorluautils", openUtils, false},
    };
    return kLibraries;
}

int openLibraryProtected(lua_State* state) {
    const auto* library = static_cast<const LuaLibrary*>(lua_touserdata(state, 1));
    // Lua 5.1 openers may change their own function environment, so they run as Lua calls and not
    // as plain C calls; the name is passed as `require` would pass it.
    lua_pushcfunction(state, library->opener);
    lua_pushstring(state, library->name);
    lua_call(state, 1, 1);
    // Keep what the opener answered where `require` looks first, as later Lua versions do.
    if (library->name[0] != '\0' && !lua_isnil(state, -1)) {
        lua_getfield(state, LUA_REGISTRYINDEX, "_LOADED");
        lua_getfield(state, -1, library->name);
        // An entry already there stays, be it one the opener registered itself or the placeholder
        // of a running `require`.
        if (lua_isnil(state, -1)) {
            lua_pushvalue(state, -3);
            lua_setfield(state, -3, library->name);
        }
    }
    return 0;
}

namespace {

// In the registry: the name of each library still to open -> its LuaLibrary as light userdata.
constexpr char kDeferredKey[] = "qxxlator.deferredlibraries";

const LuaLibrary* takeDeferred(lua_State* state, const char* name) {
    lua_getfield(state, LUA_REGISTRYINDEX, kDeferredKey);
    lua_getfield(state, -1, name);
    const auto* library = static_cast<const LuaLibrary*>(lua_touserdata(state, -1));
    lua_pop(state, 1);
    // The entry goes before the opener runs, so a lookup of the same name during the opening finds
    // nothing and cannot open the library again.
    if (library) {
        lua_pushnil(state);
        lua_setfield(state, -2, name);
    }
    lua_pop(state, 1);
    return library;
}

void openNow(lua_State* state, const LuaLibrary& library) {
    lua_pushcfunction(state, openLibraryProtected);
    lua_pushlightuserdata(state, const_cast<LuaLibrary*>(&library));
    lua_call(state, 1, 0);
}

// __index(globals, key) of the globals table.
int indexGlobals(lua_State* state) {
    if (lua_type(state, 2) != LUA_TSTRING)
        return 0;
    const LuaLibrary* library = takeDeferred(state, lua_tostring(state, 2));
    if (!library)
        return 0;
    openNow(state, *library);
    lua_pushvalue(state, 2);
    // A raw read, so a library that sets no global of its own name answers nil without coming back
    // to __index.
    lua_rawget(state, 1);
    return 1;
}

// The package.preload entry of a deferred library.
int requireDeferred(lua_State* state) {
    const auto* library = static_cast<const LuaLibrary*>(lua_touserdata(state, lua_upvalueindex(1)));
    if (takeDeferred(state, library->name))
        openNow(state, *library);
    // The library's global: while `require` runs, its package.loaded entry holds a placeholder.
    lua_pushstring(state, library->name);
    lua_rawget(state, LUA_GLOBALSINDEX);
    return 1;
}

}  // namespace

int deferLibraryProtected(lua_State* state) {
    const auto* library = static_cast<const LuaLibrary*>(lua_touserdata(state, 1));
    lua_getfield(state, LUA_REGISTRYINDEX, kDeferredKey);
    // The first deferred library creates the table and the metatable; later ones only add their
    // entries.
    if (lua_isnil(state, -1)) {
        lua_pop(state, 1);
        lua_newtable(state);
        lua_pushvalue(state, -1);
        lua_setfield(state, LUA_REGISTRYINDEX, kDeferredKey);
        lua_createtable(state, 0, 1);
        lua_pushcfunction(state, indexGlobals);
        lua_setfield(state, -2, "__index");
        lua_setmetatable(state, LUA_GLOBALSINDEX);
    }
    lua_pushlightuserdata(state, const_cast<LuaLibrary*>(library));
    lua_setfield(state, -2, library->name);
    // `package` must be open by now, which is why it stands before the first deferred library in
    // the list.
    lua_getfield(state, LUA_GLOBALSINDEX, "package");
    lua_getfield(state, -1, "preload");
    lua_pushlightuserdata(state, const_cast<LuaLibrary*>(library));
    lua_pushcclosure(state, requireDeferred, 1);
    lua_setfield(state, -2, library->name);
    return 0;
}

int unmapErrorCodeFunction(lua_State* state) {
    const auto code = static_cast<std::int32_t>(luaL_checkinteger(state, 1));
    lua_pushinteger(state, qxzyl::unmapErrorCode(code));
    return 1;
}

}  // namespace qxxlator::lua
