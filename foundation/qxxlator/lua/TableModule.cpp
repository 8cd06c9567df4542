/*
 * Runs a script once in a private Lua state and lets other states use its answer through copies.
 * TableModule::of finds or creates the module, run executes it and keeps the answer as a Value,
 * and requireProxy rebuilds that Value in the requiring state with forward closures in place of
 * functions. forward copies the arguments, call runs the function under the module's mutex, and
 * the results are copied back. After run, module_ and error_ do not change, so they are read
 * without the lock.
 */
#include "foundation/qxxlator/lua/TableModule.h"

#include <lua.hpp>

#include <map>
#include <memory>
#include <new>
#include <utility>

#include "foundation/files/OwnDescription.h"
#include "foundation/qxxlator/lua/CompiledScript.h"
#include "foundation/qxxlator/lua/LuaLibraries.h"

namespace qxxlator::lua {
namespace {

using Value = TableModule::Value;

// Deeper tables are not lookup tables; the limit also ends a table that holds itself.
constexpr int kMaxDepth = 16;
constexpr char kNotEnoughMemory[] = "not enough memory";

// In the module's state's registry: function number -> function, and function -> number.
constexpr char kFunctionsKey[] = "qxxlator.tablemodule.functions";
constexpr char kNumbersKey[] = "qxxlator.tablemodule.numbers";

// The text belongs to the Lua string on the stack, so callers copy it before they clear the stack.
const char* errorText(lua_State* state) {
    const char* message = lua_tostring(state, -1);
    return message ? message : "(error object is not a string)";
}

// The function on the top of the module's state as its number, numbered on first sight.
double functionNumber(lua_State* state) {
    lua_getfield(state, LUA_REGISTRYINDEX, kNumbersKey);
    lua_pushvalue(state, -2);
    lua_rawget(state, -2);
    // A known function keeps its number, so answering it again does not grow the tables. Both
    // branches leave the function on top, as they found it.
    if (lua_isnumber(state, -1)) {
        const double number = lua_tonumber(state, -1);
        lua_pop(state, 2);
        return number;
    }
    lua_pop(state, 1);
    lua_getfield(state, LUA_REGISTRYINDEX, kFunctionsKey);
    // Numbers run from 1 without gaps: with two functions stored, the next gets 3. The functions
    // table also keeps the function from being collected.
    const double number = static_cast<double>(lua_objlen(state, -1) + 1);
    lua_pushvalue(state, -3);
    lua_rawseti(state, -2, static_cast<int>(number));
    lua_pop(state, 1);
    lua_pushvalue(state, -2);
    lua_pushnumber(state, number);
    lua_rawset(state, -3);
    lua_pop(state, 1);
    return number;
}

// Reads the value at `index`; false for a value that cannot be copied. Functions are numbered only in the
// module's own state (`numberFunctions`), and are not copyable out of any other.
bool readValue(lua_State* state, int index, Value& value, bool numberFunctions, int depth) {
    switch (lua_type(state, index)) {
        case LUA_TNIL:
            value.kind = Value::Kind::kNil;
            return true;
        case LUA_TBOOLEAN:
            value.kind = Value::Kind::kBoolean;
            value.boolean = lua_toboolean(state, index) != 0;
            return true;
        case LUA_TNUMBER:
            value.kind = Value::Kind::kNumber;
            value.number = lua_tonumber(state, index);
            return true;
        case LUA_TSTRING: {
            std::size_t length = 0;
            // The type is already known to be a string, so nothing is converted in place;
            // converting a numeric key would confuse lua_next. The explicit length keeps embedded
            // zero bytes.
            const char* text = lua_tolstring(state, index, &length);
            value.kind = Value::Kind::kString;
            value.text.assign(text, length);
            return true;
        }
        case LUA_TFUNCTION:
            if (!numberFunctions)
                return false;
            // functionNumber expects the function on the top of the stack.
            lua_pushvalue(state, index);
            value.kind = Value::Kind::kFunction;
            value.number = functionNumber(state);
            lua_pop(state, 1);
            return true;
        case LUA_TTABLE:
            break;
        default:
            return false;
    }
    // A table with a metatable is not plain data: its copy would lose the behaviour and the identity.
    if (lua_getmetatable(state, index)) {
        lua_pop(state, 1);
        return false;
    }
    // The outermost table has depth 0, so sixteen nested levels pass and the seventeenth raises.
    // Because this does not answer false, forward does not turn to callLocally for it.
    if (depth >= kMaxDepth)
        luaL_error(state, "a table of a table module is nested too deeply");
    luaL_checkstack(state, 3, kNotEnoughMemory);
    value.kind = Value::Kind::kTable;
    // The pushes below would shift a relative index: with five values on the stack, -1 becomes 5.
    const int table = index < 0 ? lua_gettop(state) + index + 1 : index;
    lua_pushnil(state);
    while (lua_next(state, table) != 0) {
        // Both slots are made before either is filled, since growing the vector can move its
        // elements and break a reference to one. The recursive calls grow only their own value's
        // entries.
        value.entries.resize(value.entries.size() + 2);
        const std::size_t key = value.entries.size() - 2;
        if (!readValue(state, -2, value.entries[key], numberFunctions, depth + 1) ||
            !readValue(state, -1, value.entries[key + 1], numberFunctions, depth + 1)) {
            // Drops the key and the value, so that each level restores the stack on its way out;
            // forward relies on finding just its arguments there.
            lua_pop(state, 2);
            return false;
        }
        // Drops the value but keeps the key, from which lua_next goes on.
        lua_pop(state, 1);
    }
    return true;
}

// Pushes a copy of `value`; pushFunction pushes a function's stand-in.
template <typename PushFunction>
void pushValue(lua_State* state, const Value& value, const PushFunction& pushFunction) {
    // Three slots are what the callback of pushProxyValue needs: it pushes three upvalues before
    // they fold into one closure. Nested values ask again at each level.
    luaL_checkstack(state, 3, kNotEnoughMemory);
    switch (value.kind) {
        case Value::Kind::kNil:
            lua_pushnil(state);
            return;
        case Value::Kind::kBoolean:
            lua_pushboolean(state, value.boolean);
            return;
        case Value::Kind::kNumber:
            lua_pushnumber(state, value.number);
            return;
        case Value::Kind::kString:
            lua_pushlstring(state, value.text.data(), value.text.size());
            return;
        case Value::Kind::kFunction:
            // Inside a table the callback must push exactly one value, or the lua_rawset below
            // would take the wrong pair.
            pushFunction(value);
            return;
        case Value::Kind::kTable:
            break;
    }
    lua_createtable(state, 0, static_cast<int>(value.entries.size() / 2));
    for (std::size_t i = 0; i + 1 < value.entries.size(); i += 2) {
        pushValue(state, value.entries[i], pushFunction);
        pushValue(state, value.entries[i + 1], pushFunction);
        lua_rawset(state, -3);
    }
}

// ---- In the module's state, each under lua_cpcall ----

struct RunRequest {
    // lua_cpcall passes a single pointer, so inputs and output travel together; the objects remain
    // the caller's.
    const std::vector<EmbeddedScript>* requirable;
    const std::string* moduleName;
    Value* module;
};

int runProtected(lua_State* state) {
    const auto* request = static_cast<const RunRequest*>(lua_touserdata(state, 1));
    // A new state has no libraries, and package.preload and require are needed below.
    for (const LuaLibrary& library : translatorLibraries()) {
        lua_pushcfunction(state, openLibraryProtected);
        lua_pushlightuserdata(state, const_cast<LuaLibrary*>(&library));
        lua_call(state, 1, 0);
    }
    // Both tables must exist before readValue meets the module's first function.
    lua_newtable(state);
    lua_setfield(state, LUA_REGISTRYINDEX, kFunctionsKey);
    lua_newtable(state);
    lua_setfield(state, LUA_REGISTRYINDEX, kNumbersKey);
    lua_getfield(state, LUA_GLOBALSINDEX, "package");
    lua_getfield(state, -1, "preload");
    // Entries in preload let require find the scripts by name without a file search. Framework
    // scripts come first in the list, so a translator script with the same name replaces theirs.
    for (const EmbeddedScript& script : *request->requirable) {
        const std::string_view name = moduleNameOf(script);
        const CompiledScript* compiled = CompiledScript::of(script);
        if (!compiled)
            luaL_error(state, kNotEnoughMemory);
        lua_pushlstring(state, name.data(), name.size());
        compiled->pushPreloader(state);
        lua_settable(state, -3);
    }
    lua_settop(state, 1);
    lua_getfield(state, LUA_GLOBALSINDEX, "require");
    lua_pushlstring(state, request->moduleName->data(), request->moduleName->size());
    lua_call(state, 1, 1);
    // A C++ exception must not pass through Lua's C frames, so a failed allocation while copying
    // becomes a Lua error, which lua_cpcall catches.
    try {
        if (!readValue(state, -1, *request->module, true, 0))
            luaL_error(state, "module '%s' answers a value that a table module cannot share",
                       request->moduleName->c_str());
    } catch (const std::bad_alloc&) {
        luaL_error(state, kNotEnoughMemory);
    }
    return 0;
}

struct CallRequest {
    // The number that functionNumber gave, an index into the functions table.
    int function;
    const std::vector<Value>* arguments;
    std::vector<Value>* results;
};

int callProtected(lua_State* state) {
    const auto* request = static_cast<const CallRequest*>(lua_touserdata(state, 1));
    // This drops only the light userdata; the request itself lives in call. The functions table
    // then lies at 1 and the function at 2.
    lua_settop(state, 0);
    lua_getfield(state, LUA_REGISTRYINDEX, kFunctionsKey);
    lua_rawgeti(state, 1, request->function);
    // The arguments that forward copies hold no functions, as readValue refuses them there.
    const auto noFunctions = [](const Value&) {};
    for (const Value& argument : *request->arguments)
        pushValue(state, argument, noFunctions);
    lua_call(state, static_cast<int>(request->arguments->size()), LUA_MULTRET);
    try {
        // The call replaces the function and its arguments by the results, so three results lie at
        // 2 to 4. Functions among them are numbered, so that the calling state can forward to
        // them.
        for (int index = 2; index <= lua_gettop(state); ++index) {
            if (!readValue(state, index, request->results->emplace_back(), true, 0))
                luaL_error(state, "a table module's function answers a value that it cannot share");
        }
    } catch (const std::bad_alloc&) {
        luaL_error(state, kNotEnoughMemory);
    }
    return 0;
}

// ---- The registry of modules ----

struct Key {
    // Scripts are told apart by the address of their bytes, not by content. The requirable scripts
    // belong to the key because the same script can load other code when a different set is on
    // offer; their order counts too.
    const unsigned char* bytes;
    std::vector<const unsigned char*> requirable;
    auto operator<=>(const Key&) const = default;
};

struct Modules {
    std::mutex mutex;
    // Closures and registries of other states hold a module's address, so a module must not move
    // while the map changes.
    std::map<Key, std::unique_ptr<TableModule>> modules;
};

// A child made by fork runs its modules anew: a thread of its parent may have been inside one, or held the
// registry's mutex, at the fork. The parent's modules are left behind, not closed.
Modules& modules() {
    return qxfiles::oneOfEachProcess<Modules>();
}

// Made as the library loads, before a thread can be inside its making when a fork comes.
const bool madeAtLoad = (modules(), true);

std::vector<EmbeddedScript> requirableScripts(EmbeddedScripts translatorScripts) {
    std::vector<EmbeddedScript> scripts;
    for (EmbeddedScripts group : {frameworkScripts(), translatorScripts}) {
        for (const EmbeddedScript& script : group) {
            // A script without a module name cannot be asked for through require.
            if (!moduleNameOf(script).empty())
                scripts.push_back(script);
        }
    }
    return scripts;
}

}  // namespace

// script_ refers to the caller's object, which must outlive the module: callLocally still reads it
// on later calls.
TableModule::TableModule(const EmbeddedScript& script, EmbeddedScripts translatorScripts)
    : script_(script), moduleName_(moduleNameOf(script)), requirable_(requirableScripts(translatorScripts)) {}

TableModule::~TableModule() {
    // Null when luaL_newstate failed.
    if (state_)
        lua_close(state_);
}

TableModule* TableModule::of(const EmbeddedScript& script, EmbeddedScripts translatorScripts) {
    try {
        // The framework's scripts are not in the key, as they are offered to every module alike.
        Key key{script.bytes, {}};
        for (const EmbeddedScript& requirable : translatorScripts)
            key.requirable.push_back(requirable.bytes);
        Modules& registry = modules();
        // Held while the module runs, so that threads asking at the same time run it once and the
        // others wait.
        const std::lock_guard lock(registry.mutex);
        std::unique_ptr<TableModule>& slot = registry.modules[key];
        if (!slot) {
            std::unique_ptr<TableModule> module(new TableModule(script, translatorScripts));
            if (!module->run())
                return nullptr;
            // Stored only when run answers true, which includes a script that failed with a kept
            // Lua error. Otherwise the slot stays null and the next request tries again.
            slot = std::move(module);
        }
        return slot.get();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// False when memory ran out; a module that fails otherwise keeps its Lua message for every require.
bool TableModule::run() {
    state_ = luaL_newstate();
    if (!state_)
        return false;
    RunRequest request{&requirable_, &moduleName_, &module_};
    const int result = lua_cpcall(state_, runProtected, &request);
    if (result == LUA_ERRMEM)
        return false;
    if (result != 0) {
        // A non-empty error_ makes requireProxy raise. module_ is reset because the copy may have
        // stopped halfway.
        error_ = errorText(state_);
        module_ = Value{};
    }
    lua_settop(state_, 0);
    // The state lives on, so what loading left behind is collected now.
    lua_gc(state_, LUA_GCCOLLECT, 0);
    return true;
}

void TableModule::pushPreloader(lua_State* state) {
    // A light userdata does not keep the module alive; the registry of modules does.
    lua_pushlightuserdata(state, this);
    lua_pushcclosure(state, requireProxy, 1);
}

int TableModule::requireProxy(lua_State* state) {
    auto* module = static_cast<TableModule*>(lua_touserdata(state, lua_upvalueindex(1)));
    if (!module->error_.empty()) {
        lua_pushlstring(state, module->error_.data(), module->error_.size());
        return lua_error(state);
    }
    const Value& value = module->module_;
    if (value.kind != Value::Kind::kTable) {
        module->pushProxyValue(state, value, nullptr);
        return 1;
    }
    // A function of the module's own table carries its field name, so that it can run in this state.
    lua_createtable(state, 0, static_cast<int>(value.entries.size() / 2));
    for (std::size_t i = 0; i + 1 < value.entries.size(); i += 2) {
        const Value& key = value.entries[i];
        module->pushProxyValue(state, key, nullptr);
        module->pushProxyValue(state, value.entries[i + 1],
                               key.kind == Value::Kind::kString ? key.text.c_str() : nullptr);
        lua_rawset(state, -3);
    }
    return 1;
}

void TableModule::pushProxyValue(lua_State* state, const Value& value, const char* fieldName) {
    pushValue(state, value, [&](const Value& function) {
        // The order of the upvalues is fixed: forward and callLocally read 1 as the module, 2 as
        // the function's number and 3 as the field name or nil.
        lua_pushlightuserdata(state, this);
        lua_pushnumber(state, function.number);
        if (fieldName)
            lua_pushstring(state, fieldName);
        else
            lua_pushnil(state);
        lua_pushcclosure(state, forward, 3);
    });
}

int TableModule::forward(lua_State* state) {
    auto* module = static_cast<TableModule*>(lua_touserdata(state, lua_upvalueindex(1)));
    const auto function = static_cast<int>(lua_tonumber(state, lua_upvalueindex(2)));
    std::vector<Value> results;
    std::string error;
    bool called = false;
    try {
        std::vector<Value> arguments(static_cast<std::size_t>(lua_gettop(state)));
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            // A refused argument leaves the stack as it was, so callLocally finds the original
            // arguments from 1 up.
            if (!readValue(state, static_cast<int>(i + 1), arguments[i], false, 0))
                return module->callLocally(state);
        }
        called = module->call(function, arguments, results, error);
    } catch (const std::bad_alloc&) {
        return luaL_error(state, kNotEnoughMemory);
    }
    // Raised only after call has released the mutex, so the error leaves no lock held.
    if (!called) {
        lua_pushlstring(state, error.data(), error.size());
        return lua_error(state);
    }
    // The results lie above the arguments and Lua takes the topmost: with two arguments and three
    // results, three of five values. A function in a result gets no field name, so callLocally
    // refuses it.
    for (const Value& result : results)
        module->pushProxyValue(state, result, nullptr);
    return static_cast<int>(results.size());
}

bool TableModule::callField(const char* field, const std::vector<Value>& arguments,
                            std::vector<Value>& results, std::string& error) {
    // A module that failed to run has no entries, so the search finds nothing and error_ is
    // reported.
    for (std::size_t i = 0; i + 1 < module_.entries.size(); i += 2) {
        const Value& key = module_.entries[i];
        const Value& value = module_.entries[i + 1];
        if (key.kind == Value::Kind::kString && key.text == field && value.kind == Value::Kind::kFunction)
            return call(static_cast<int>(value.number), arguments, results, error);
    }
    error = error_.empty() ? std::string("the module has no function ") + field : error_;
    return false;
}

void TableModule::pushCopy(lua_State* state, const Value& value) {
    pushValue(state, value, [state](const Value&) { lua_pushnil(state); });
}

bool TableModule::call(int function, const std::vector<Value>& arguments, std::vector<Value>& results,
                       std::string& error) {
    // A Lua state can serve one thread at a time. The lock lasts until the stack is cleared, so
    // the next caller finds it empty.
    const std::lock_guard lock(mutex_);
    CallRequest request{function, &arguments, &results};
    const int result = lua_cpcall(state_, callProtected, &request);
    if (result != 0) {
        error = errorText(state_);
        // callProtected may have added some results before it failed.
        results.clear();
    }
    lua_settop(state_, 0);
    return result == 0;
}

// The module's own function, run in the calling state: the module is loaded there on first need and kept
// in the registry under the module's address.
int TableModule::callLocally(lua_State* state) {
    // This runs within a call of forward, so the upvalue indices are those of forward's closure.
    if (lua_isnil(state, lua_upvalueindex(3)))
        return luaL_error(state, "a table module's function cannot take a function or userdata here");
    // An address as the key cannot collide with the registry's string keys.
    lua_pushlightuserdata(state, this);
    lua_rawget(state, LUA_REGISTRYINDEX);
    if (lua_isnil(state, -1)) {
        lua_pop(state, 1);
        const CompiledScript* compiled = CompiledScript::of(script_);
        if (!compiled)
            return luaL_error(state, kNotEnoughMemory);
        compiled->load(state);
        // The chunk receives the module's name as its argument, as require would pass it.
        lua_pushlstring(state, moduleName_.data(), moduleName_.size());
        lua_call(state, 1, 1);
        lua_pushlightuserdata(state, this);
        lua_pushvalue(state, -2);
        lua_rawset(state, LUA_REGISTRYINDEX);
    }
    // With two arguments the stack is a, b, module. The function replaces the module and moves to
    // the bottom, giving function, a, b; the top is 3, so 2 arguments are passed. Afterwards only
    // the results remain, and the top is their number.
    lua_pushvalue(state, lua_upvalueindex(3));
    lua_gettable(state, -2);
    lua_replace(state, -2);
    lua_insert(state, 1);
    lua_call(state, lua_gettop(state) - 1, LUA_MULTRET);
    return lua_gettop(state);
}

}  // namespace qxxlator::lua
