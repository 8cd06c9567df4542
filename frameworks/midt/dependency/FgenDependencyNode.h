#pragma once

#include <string>

#include "frameworks/midt/dependency/DependencyEnabled.h"
#include "frameworks/midt/dependency/ResolverInterface.h"

namespace qxVelmarQXFgenPlugin {

// A named root of the dependency tree: it owns no value and computes nothing; resolving it brings every
// builder that was made to depend on it up to date, inputs first. Marked at construction.
//
// Thread: that of the tree.
class FgenDependencyNode : public midt::DependencyEnabled {
public:
    explicit FgenDependencyNode(std::string name);
    FgenDependencyNode(const FgenDependencyNode&) = delete;
    FgenDependencyNode& operator=(const FgenDependencyNode&) = delete;
    virtual ~FgenDependencyNode();

private:
    // Reports the root (kind midt::SerializeVisitorInterface::kRootNode, empty text); computes nothing.
    class RootResolver : public midt::ResolverInterface {
    public:
        explicit RootResolver(const FgenDependencyNode& node) : node_(node) {}
        void resolve() override {}
        void onResolved() override {}
        void serialize(midt::SerializeVisitorInterface& visitor) override;

    private:
        const FgenDependencyNode& node_;
    };

    RootResolver resolver_;
};

}  // namespace qxVelmarQXFgenPlugin
