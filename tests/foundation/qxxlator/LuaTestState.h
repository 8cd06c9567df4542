#pragma once

#include <lua.hpp>

#include <string>

namespace qxxlator::test {

// A bare Lua state with the standard libraries and the given host modules, for running snippets.
class LuaTestState {
public:
    template <typename... Openers>
    explicit LuaTestState(Openers... openers) : state_(luaL_newstate()) {
        luaL_openlibs(state_);
        (lua_cpcall(state_, openers, nullptr), ...);
        lua_settop(state_, 0);
    }
    ~LuaTestState() { lua_close(state_); }
    LuaTestState(const LuaTestState&) = delete;
    LuaTestState& operator=(const LuaTestState&) = delete;

    lua_State* get() const { return state_; }

    // Runs a chunk that returns one value; answers it as text, or "error: " and the message.
    std::string run(const std::string& chunk) {
        lua_settop(state_, 0);
        if (luaL_loadstring(state_, chunk.c_str()) != 0 || lua_pcall(state_, 0, 1, 0) != 0)
            return std::string("error: ") + lua_tostring(state_, -1);
        lua_getglobal(state_, "tostring");
        lua_insert(state_, -2);
        lua_call(state_, 1, 1);
        return lua_tostring(state_, -1);
    }

private:
    lua_State* state_;
};

}  // namespace qxxlator::test
