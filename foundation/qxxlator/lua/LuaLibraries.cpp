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
        {"", luaopen_base},     {"package", luaopen_package}, {"table", luaopen_table},
        {"io", luaopen_io},     {"os", luaopen_os},           {"string", luaopen_string},
        {"math", luaopen_math}, {"debug", luaopen_debug},     {"lfs", luaopen_lfs},
        {"stdint", openStdint}, {"cjson", luaopen_cjson},     {"qxxlatorluautils", openUtils},
    };
    return kLibraries;
}

int unmapErrorCodeFunction(lua_State* state) {
    const auto code = static_cast<std::int32_t>(luaL_checkinteger(state, 1));
    lua_pushinteger(state, qxzyl::unmapErrorCode(code));
    return 1;
}

}  // namespace qxxlator::lua
