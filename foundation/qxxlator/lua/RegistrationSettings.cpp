#include "foundation/qxxlator/lua/RegistrationSettings.h"

#include <lua.hpp>

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "foundation/files/OwnDescription.h"
#include "foundation/qxxlator/lua/TableModule.h"

namespace qxxlator::lua {
namespace {

constexpr char kDecoderFileName[] = "json.lua";

// By settings text; null for settings that are pushed as their text.
struct DecodedSettings {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<TableModule::Value>, std::less<>> bySettings;
};

// A child made by fork decodes anew: a thread of its parent may have held the mutex at the fork.
DecodedSettings& decodedSettings() {
    return qxfiles::oneOfEachProcess<DecodedSettings>();
}

// Made as the library loads, before a thread can be inside its making when a fork comes.
const bool madeAtLoad = (decodedSettings(), true);

TableModule* decoder() {
    for (const EmbeddedScript& script : frameworkScripts()) {
        if (std::strcmp(script.fileName, kDecoderFileName) == 0)
            return TableModule::of(script, {});
    }
    return nullptr;
}

std::unique_ptr<TableModule::Value> decode(const char* settings) {
    TableModule* module = decoder();
    if (!module)
        return nullptr;
    std::vector<TableModule::Value> arguments(1);
    arguments[0].kind = TableModule::Value::Kind::kString;
    arguments[0].text = settings;
    std::vector<TableModule::Value> results;
    std::string error;
    if (!module->callField("decode", arguments, results, error) || results.empty() ||
        results[0].kind != TableModule::Value::Kind::kTable)
        return nullptr;
    return std::make_unique<TableModule::Value>(std::move(results[0]));
}

// Null when the settings are to be pushed as their text. Entries are never removed, so the answer stays
// valid without the lock.
const TableModule::Value* decodedOf(const char* settings) {
    try {
        DecodedSettings& cache = decodedSettings();
        const std::lock_guard lock(cache.mutex);
        const auto found = cache.bySettings.find(settings);
        if (found != cache.bySettings.end())
            return found->second.get();
        std::unique_ptr<TableModule::Value> decoded = decode(settings);
        return cache.bySettings.emplace(settings, std::move(decoded)).first->second.get();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace

void pushRegistrationSettings(lua_State* state, const char* settings) {
    if (const TableModule::Value* decoded = decodedOf(settings))
        TableModule::pushCopy(state, *decoded);
    else
        lua_pushstring(state, settings);
}

}  // namespace qxxlator::lua
