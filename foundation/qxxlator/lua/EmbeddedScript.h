#pragma once

#include <cstddef>
#include <span>

namespace qxxlator::lua {

// A Lua script built into the library; the build turns the .lua sources into these records.
struct EmbeddedScript {
    const char* fileName;  // "zylator.lua": preloaded as the module "zylator"
    const unsigned char* bytes;
    std::size_t size;
};

using EmbeddedScripts = std::span<const EmbeddedScript>;

// The translator framework's own scripts: the framework, its JSON decoder and lua-cjson's utility script.
EmbeddedScripts frameworkScripts();

}  // namespace qxxlator::lua
