/*
 * Works out the script name a channel ends up with from the requested name and the present content
 * of the script table. Each way through resolve sets the name node once, to an empty string if
 * nothing fits, so a name from an earlier run cannot linger.
 */
#include "builders/components/script/DefaultUserSelectScriptBuilder.h"

#include <vector>

#include "builders/components/common/BuilderWiring.h"

namespace qxVelmarQXFgenPlugin {

DefaultUserSelectScriptBuilder::DefaultUserSelectScriptBuilder(
    midt::Dependency& parent, midt::Dependency& allocateRoot, WfmGenerationEngineInterface& engine,
    midt::DesiredReaderAttributeRecruiterInterface<std::string>& scriptToGenerate,
    midt::CoercedWriterRecruiterInterface<std::string>& scriptName)
    : BuilderBase(parent, "Default User Selected Script"),
      engine_(&engine),
      scriptToGenerate_(getDependencyEnabled(), scriptToGenerate),
      scriptName_(getDependencyEnabled(), scriptName) {
    hangAlsoUnder(*this, allocateRoot);
    dependOn(*this, *engine.getScriptTable().getDependencyNode());
}

void DefaultUserSelectScriptBuilder::resolve() {
    ScriptTableInterface& scripts = engine_->getScriptTable();
    const std::string requested = scriptToGenerate_.getDesired();
    if (requested.empty()) {
        // With no request, a table holding one name yields that name; with none or with two the
        // choice is not evident and the result is empty.
        const std::vector<std::string> names = scripts.getScriptNames();
        scriptName_.set(names.size() == 1 ? names.front() : "");
    } else if (scripts.containsScript(requested))
        scriptName_.set(requested);
    else
        scriptName_.set("");
}

}  // namespace qxVelmarQXFgenPlugin
