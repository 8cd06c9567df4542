#pragma once

#include <string>

#include "foundation/qxxlator/lua/EmbeddedScript.h"

struct lua_State;

namespace qxxlator::lua {

// An embedded script compiled once per process into Lua bytecode (lua_dump of the parsed chunk), so that
// each translator state loads it without parsing it again; the bytecode comes from the Lua library that
// loads it, so it always fits the machine. Records live until the process ends and never change once
// made; any thread may ask for them.
struct CompiledScript {
    std::string chunkName;  // "@zylator.lua", as in the messages of a chunk loaded from the text
    std::string bytecode;   // empty when the text does not compile
    std::string error;      // the Lua message of a text that does not compile

    bool compiled() const { return !bytecode.empty(); }

    // The script's record, compiled on first use. `script.bytes` must live as long as the process, as
    // the bytes built into a library do. Null when memory ran out; that is tried again next time.
    static const CompiledScript* of(const EmbeddedScript& script);

    // Pushes the loaded chunk, or raises its Lua error.
    void load(lua_State* state) const;

    // Pushes the script's package.preload entry: `require` calls it with the module name, as it would call
    // the chunk itself, so a script that a state never requires is never loaded into it.
    void pushPreloader(lua_State* state) const;
};

}  // namespace qxxlator::lua
