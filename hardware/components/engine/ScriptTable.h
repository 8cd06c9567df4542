/*
 * Wraps the library's compiled-script table for one channel and ties it to the dependency graph.
 * Queries are answered inline by the wrapped table, while operations that change the set of
 * scripts are defined out of line because they also flag the node. Choosing the loaded script is
 * the exception: it alters the wrapped table but leaves the node alone.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frameworks/midt/dependency/DependencyOwner.h"
#include "hardware/components/engine/ScriptTableInterface.h"
#include "hardware/components/engine/WaveformTableInterface.h"
#include "qxWfmScriptCompiler/script/ScriptTable.h"

namespace qxVelmarQXFgenPlugin {

// Forwards to the generation library's compiled-script table and marks the node ("Script table
// dependency node.") after each change; a failed change marks nothing. Used only from the thread of
// the driver call that holds the session lock.
class ScriptTable final : public ScriptTableInterface {
public:
    // Both nodes must exist, since they are dereferenced to link them. The waveform table itself
    // is needed only during construction; no reference to it is kept.
    ScriptTable(std::shared_ptr<midt::DependencyEnabledInterface> node,
                WaveformTableInterface& waveformTable);

    bool isWaveformReferenced(const std::string& name) const override {
        return scripts_.isWaveformReferenced(name);
    }
    bool checkWaveformsPresent(const std::string& scriptName,
                               std::vector<std::string>* missing) const override {
        return scripts_.checkWaveformsPresent(scriptName, missing);
    }
    std::size_t getScriptCount() const override { return scripts_.getScriptCount(); }
    std::vector<std::string> getScriptNames() const override { return scripts_.getScriptNames(); }
    void forEachScript(const Visit& visit) const override { scripts_.forEachScript(visit); }
    // Doesn't mark the node, unlike adding, removing, clearing or swapping, so recording which
    // script is loaded doesn't by itself request a resolve.
    void setLoadedScript(const std::string& name, qxwgen::ScriptOrigin origin) override {
        scripts_.setLoadedScript(name, origin);
    }
    const std::string& getLoadedScriptName() const override { return scripts_.getLoadedScriptName(); }
    qxwgen::ScriptOrigin getLoadedScriptOrigin() const override { return scripts_.getLoadedScriptOrigin(); }
    bool isLoadedScript(const std::string& name, qxwgen::ScriptOrigin origin) const override {
        return scripts_.isLoadedScript(name, origin);
    }
    bool containsScript(const std::string& name) const override { return scripts_.containsScript(name); }
    void addScript(const std::string& name, std::shared_ptr<qxwgen::ScriptEntry> entry) override;
    void removeScript(const std::string& name) override;
    std::shared_ptr<qxwgen::ScriptEntry> getScriptEntry(const std::string& name,
                                                        qxwgen::ScriptOrigin origin) const override {
        return scripts_.getScriptEntry(name, origin);
    }
    void clearScripts() override;
    // Not part of the interface, so it takes the concrete class to call it. Only this table's node
    // is marked.
    void swapScripts(qxwgen::ScriptTable& other) noexcept;
    const std::shared_ptr<midt::DependencyEnabledInterface>& getDependencyNode() const override {
        return node_;
    }

private:
    void markChanged();

    qxwgen::ScriptTable scripts_;
    std::shared_ptr<midt::DependencyEnabledInterface> node_;
    // Declared after node_ and therefore destroyed before it, so the node is still held here while
    // the links are torn down.
    midt::DependencyOwner dependencies_;
};

}  // namespace qxVelmarQXFgenPlugin
