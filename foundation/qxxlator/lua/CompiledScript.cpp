#include "foundation/qxxlator/lua/CompiledScript.h"

#include <lua.hpp>

#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <string_view>
#include <utility>

#include "foundation/files/OwnDescription.h"

namespace qxxlator::lua {
namespace {

using CompilerStateOwner = std::unique_ptr<lua_State, decltype(&lua_close)>;

int appendBytecode(lua_State* /*state*/, const void* bytes, std::size_t size, void* bytecode) {
    try {
        static_cast<std::string*>(bytecode)->append(static_cast<const char*>(bytes), size);
        return 0;
    } catch (const std::bad_alloc&) {
        return 1;
    }
}

// Null when memory ran out, so that the next request compiles again.
std::unique_ptr<CompiledScript> compile(const EmbeddedScript& script) {
    auto compiled = std::make_unique<CompiledScript>();
    compiled->chunkName = std::string("@") + script.fileName;
    CompilerStateOwner state(luaL_newstate(), lua_close);
    if (!state)
        return nullptr;
    const int result = luaL_loadbuffer(state.get(), reinterpret_cast<const char*>(script.bytes), script.size,
                                       compiled->chunkName.c_str());
    if (result == LUA_ERRMEM)
        return nullptr;
    if (result != 0) {
        const char* message = lua_tostring(state.get(), -1);
        compiled->error = message ? message : "(error object is not a string)";
        return compiled;
    }
    if (lua_dump(state.get(), appendBytecode, &compiled->bytecode) != 0)
        return nullptr;
    return compiled;
}

int requireCompiled(lua_State* state) {
    const auto* script = static_cast<const CompiledScript*>(lua_touserdata(state, lua_upvalueindex(1)));
    script->load(state);
    lua_insert(state, 1);
    lua_call(state, lua_gettop(state) - 1, LUA_MULTRET);
    return lua_gettop(state);
}

// Keyed by the script's bytes and file name, both built into a library.
struct Cache {
    std::mutex mutex;
    std::map<std::pair<const unsigned char*, std::string_view>, std::unique_ptr<CompiledScript>> scripts;
};

// A child made by fork compiles anew: a thread of its parent may have held the mutex at the fork.
Cache& cache() {
    return qxfiles::oneOfEachProcess<Cache>();
}

// Made as the library loads, before a thread can be inside its making when a fork comes.
const bool madeAtLoad = (cache(), true);

}  // namespace

const CompiledScript* CompiledScript::of(const EmbeddedScript& script) {
    try {
        Cache& scripts = cache();
        const std::lock_guard lock(scripts.mutex);
        std::unique_ptr<CompiledScript>& slot = scripts.scripts[{script.bytes, script.fileName}];
        if (!slot)
            slot = compile(script);
        return slot.get();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void CompiledScript::load(lua_State* state) const {
    if (!compiled()) {
        lua_pushlstring(state, error.data(), error.size());
        lua_error(state);
    }
    if (luaL_loadbuffer(state, bytecode.data(), bytecode.size(), chunkName.c_str()) != 0)
        lua_error(state);
}

void CompiledScript::pushPreloader(lua_State* state) const {
    lua_pushlightuserdata(state, const_cast<CompiledScript*>(this));
    lua_pushcclosure(state, requireCompiled, 1);
}

}  // namespace qxxlator::lua
