#pragma once

#include <memory>

#include "frameworks/midt/dependency/DependencyEnabledInterface.h"
#include "qxWfmScriptCompiler/script/ScriptTableInterface.h"

namespace qxVelmarQXFgenPlugin {

// One channel's compiled scripts as the builders see them: the generation library's table with the
// table's dependency node, which depends on the waveform table's node.
class ScriptTableInterface : public qxwgen::ScriptTableInterface {
public:
    virtual const std::shared_ptr<midt::DependencyEnabledInterface>& getDependencyNode() const = 0;
};

}  // namespace qxVelmarQXFgenPlugin
