#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace qxxlator::lua {

// A Lua script built into the library; the build turns the .lua sources into these records.
struct EmbeddedScript {
    const char* fileName;  // "zylator.lua": preloaded as the module "zylator"
    const unsigned char* bytes;
    std::size_t size;
    // A module of constant lookup tables, self-contained: run once per process and shared by every state
    // (see TableModule).
    bool isTableModule;
};

using EmbeddedScripts = std::span<const EmbeddedScript>;

// "zylator" for "zylator.lua" (or ".luac"); empty for a file that is not a module.
inline std::string_view moduleNameOf(const EmbeddedScript& script) {
    const std::string_view fileName = script.fileName;
    for (std::string_view extension : {std::string_view(".lua"), std::string_view(".luac")}) {
        if (fileName.size() > extension.size() && fileName.ends_with(extension))
            return fileName.substr(0, fileName.size() - extension.size());
    }
    return {};
}

// The translator framework's own scripts: the framework, its JSON decoder and lua-cjson's utility script.
EmbeddedScripts frameworkScripts();

}  // namespace qxxlator::lua
