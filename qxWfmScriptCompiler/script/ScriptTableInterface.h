#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qxWfmScriptCompiler/script/ScriptEntry.h"

namespace qxwgen {

// The stored scripts by origin and name (names differing only in case are one script) and the script
// whose instructions are loaded in the board. A name without an origin is one of the user's scripts: the
// driver's own are neither listed, counted, found nor deleted by it.
class ScriptTableInterface {
public:
    using Visit = std::function<void(const std::string& name, const std::shared_ptr<ScriptEntry>& entry)>;

    virtual ~ScriptTableInterface() = default;
    // Some entry of some stored script plays exactly this name (case matters).
    virtual bool isWaveformReferenced(const std::string& name) const = 0;
    // Fills `missing` (when given) with the waveforms of that script that are unbound or deleted,
    // duplicates kept; true when none is. An unknown script raises 0xBFFA90BD.
    virtual bool checkWaveformsPresent(const std::string& scriptName,
                                       std::vector<std::string>* missing) const = 0;
    virtual std::size_t getScriptCount() const = 0;
    virtual std::vector<std::string> getScriptNames() const = 0;  // case-insensitive order
    // Every script of both origins, the user's first.
    virtual void forEachScript(const Visit& visit) const = 0;
    virtual void setLoadedScript(const std::string& name, ScriptOrigin origin) = 0;  // empty: none loaded
    virtual const std::string& getLoadedScriptName() const = 0;
    virtual ScriptOrigin getLoadedScriptOrigin() const = 0;
    virtual bool isLoadedScript(const std::string& name, ScriptOrigin origin) const = 0;
    virtual bool containsScript(const std::string& name) const = 0;
    // Replaces an entry of the same origin and name (the first spelling stays) or adds one; the entry is
    // marked not downloaded.
    virtual void addScript(const std::string& name, std::shared_ptr<ScriptEntry> entry) = 0;
    // Raises 0xBFFA90BD when absent; forgets the loaded script when it is this one.
    virtual void removeScript(const std::string& name) = 0;
    // Raises 0xBFFA90BD when absent.
    virtual std::shared_ptr<ScriptEntry> getScriptEntry(const std::string& name,
                                                        ScriptOrigin origin) const = 0;
    virtual void clearScripts() = 0;
};

}  // namespace qxwgen
