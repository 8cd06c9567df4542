/*
 * Declares the map-backed script store. Each origin has its own map, ordered and matched without
 * regard to case, so a user script and a driver script may share a name without colliding. Entries
 * are shared pointers, which lets callers go on using one after it has been replaced or removed.
 * The loaded script is remembered by name and origin rather than by pointer.
 */
#pragma once

#include <map>

#include "foundation/caseFolding/CaseFolding.h"
#include "qxWfmScriptCompiler/script/ScriptTableInterface.h"

namespace qxwgen {

// Used in the caller's thread under the driver's session lock; no locking inside.
class ScriptTable : public ScriptTableInterface {
public:
    bool isWaveformReferenced(const std::string& name) const override;
    bool checkWaveformsPresent(const std::string& scriptName,
                               std::vector<std::string>* missing) const override;
    std::size_t getScriptCount() const override;
    std::vector<std::string> getScriptNames() const override;
    void forEachScript(const Visit& visit) const override;
    void setLoadedScript(const std::string& name, ScriptOrigin origin) override;
    const std::string& getLoadedScriptName() const override;
    ScriptOrigin getLoadedScriptOrigin() const override { return loadedScriptOrigin_; }
    bool isLoadedScript(const std::string& name, ScriptOrigin origin) const override;
    bool containsScript(const std::string& name) const override;
    void addScript(const std::string& name, std::shared_ptr<ScriptEntry> entry) override;
    void removeScript(const std::string& name) override;
    std::shared_ptr<ScriptEntry> getScriptEntry(const std::string& name, ScriptOrigin origin) const override;
    void clearScripts() override;

private:
    using Entries = std::map<std::string, std::shared_ptr<ScriptEntry>, qxsstutf8::less>;
    // Any origin other than kUser selects the driver's map.
    Entries& entriesOf(ScriptOrigin origin) {
        return origin == ScriptOrigin::kUser ? entries_ : driverEntries_;
    }
    const Entries& entriesOf(ScriptOrigin origin) const {
        return origin == ScriptOrigin::kUser ? entries_ : driverEntries_;
    }
    // The iterator is valid until that element is erased.
    Entries::const_iterator findOrRaise(const std::string& name, ScriptOrigin origin) const;

    // The public methods that take no origin and look up, list or count scripts use this map
    // alone.
    Entries entries_;
    Entries driverEntries_;
    // Empty when no script is loaded; loadedScriptOrigin_ has meaning just while this is set.
    std::string loadedScriptName_;
    ScriptOrigin loadedScriptOrigin_ = ScriptOrigin::kUser;
};

}  // namespace qxwgen
