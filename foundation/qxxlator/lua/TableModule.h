#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "foundation/qxxlator/lua/EmbeddedScript.h"

struct lua_State;

namespace qxxlator::lua {

// A module of constant lookup tables (attribute display names, usage-key texts), run once per process in a
// Lua state of its own instead of in every translator state: loading and running its tables costs more
// than a whole message otherwise, while a message reads one or two entries of them.
//
// A translator state that requires the module gets a proxy with the module's plain values; each of its
// functions forwards the call to the module's state and answers a copy of the results (nil, booleans,
// numbers, strings and tables of those without metatables; a function in a result forwards in turn). A call with an argument
// that cannot be copied (a function, userdata) runs the module's own function in the calling state,
// loaded there on first need, so the module behaves as if it had been loaded there. So a table module must
// be self-contained: it reads no global that a translator sets up, and its functions change nothing.
//
// Modules live until the process ends and are shared by every thread: calls into one module's state take
// its lock, and no call runs anything of the calling state while holding it.
class TableModule {
public:
    // A copy of a Lua value between states. Tables keep their entries as key, value, key, value, ...
    struct Value {
        enum class Kind { kNil, kBoolean, kNumber, kString, kTable, kFunction };
        Kind kind = Kind::kNil;
        bool boolean = false;
        double number = 0;  // a function's number in the module's state for kFunction
        std::string text;
        std::vector<Value> entries;
    };

    TableModule(const TableModule&) = delete;
    TableModule& operator=(const TableModule&) = delete;
    ~TableModule();

    // The module of `script`, a table module among `translatorScripts` (which, with the framework's
    // scripts, are all that it can require), run on first use. Null when memory ran out: the caller loads
    // the script into its own state instead.
    static TableModule* of(const EmbeddedScript& script, EmbeddedScripts translatorScripts);

    // Pushes the script's package.preload entry, which answers a new proxy of the module (or raises the
    // Lua error with which the module failed to run).
    void pushPreloader(lua_State* state);

    // Calls the function `field` of the module's table in the module's state; false with the Lua message
    // in `error` when it fails or answers a value that cannot be copied.
    bool callField(const char* field, const std::vector<Value>& arguments, std::vector<Value>& results,
                   std::string& error);

    // Pushes a copy of a value read from a module's state (functions become nil: only a module's proxy
    // can call them).
    static void pushCopy(lua_State* state, const Value& value);

private:
    TableModule(const EmbeddedScript& script, EmbeddedScripts translatorScripts);

    bool run();
    static int requireProxy(lua_State* state);
    static int forward(lua_State* state);
    void pushProxyValue(lua_State* state, const Value& value, const char* fieldName);
    bool call(int function, const std::vector<Value>& arguments, std::vector<Value>& results,
              std::string& error);
    int callLocally(lua_State* state);

    const EmbeddedScript& script_;
    std::string moduleName_;
    std::vector<EmbeddedScript> requirable_;
    std::mutex mutex_;
    lua_State* state_ = nullptr;
    Value module_;
    std::string error_;  // the Lua message of a module that failed to run
};

}  // namespace qxxlator::lua
