/*
 * Carries out the changes to a channel's compiled scripts: each goes to the library's table first
 * and then through markChanged, which requests a new resolve on the dependency node.
 */
#include "hardware/components/engine/ScriptTable.h"

#include <utility>

#include "frameworks/midt/dependency/Dependency.h"

namespace qxVelmarQXFgenPlugin {

ScriptTable::ScriptTable(std::shared_ptr<midt::DependencyEnabledInterface> node,
                         WaveformTableInterface& waveformTable)
    : node_(std::move(node)) {
    // Uses node_ because the parameter is empty after the move.
    dependencies_.addDependency(*node_, *waveformTable.getDependencyNode());
}

void ScriptTable::markChanged() {
    node_->getDependency().markResolveRequired();
}

void ScriptTable::addScript(const std::string& name, std::shared_ptr<qxwgen::ScriptEntry> entry) {
    scripts_.addScript(name, std::move(entry));
    markChanged();
}

void ScriptTable::removeScript(const std::string& name) {
    scripts_.removeScript(name);
    markChanged();
}

void ScriptTable::swapScripts(qxwgen::ScriptTable& other) noexcept {
    // Exchanges the whole library table, so `other` receives the previous contents.
    std::swap(scripts_, other);
    markChanged();
}

void ScriptTable::clearScripts() {
    scripts_.clearScripts();
    markChanged();
}

}  // namespace qxVelmarQXFgenPlugin
