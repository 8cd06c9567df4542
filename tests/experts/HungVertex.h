#pragma once

#include <string>
#include <utility>

#include "frameworks/midt/dependency/Dependency.h"
#include "tests/frameworks/midt/TreeProbes.h"

namespace qxVelmarQXFgenPlugin::test {

// A computing vertex hung under a root: resolving the root runs it while it is marked.
class HungVertex : public midt::test::LoggingVertex {
public:
    HungVertex(std::string name, midt::test::Log& log, midt::DependencyEnabledInterface& root)
        : midt::test::LoggingVertex(std::move(name), log), root_(root) {
        // Dependent entry first, as the associations make an edge: the input edge then takes its label.
        vertex().addDependent(root_.getDependency());
        root_.getDependency().addInput(vertex());
    }
    ~HungVertex() override {
        root_.getDependency().removeInput(vertex());
        vertex().removeDependent(root_.getDependency());
    }

private:
    midt::DependencyEnabledInterface& root_;
};

}  // namespace qxVelmarQXFgenPlugin::test
