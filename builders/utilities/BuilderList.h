#pragma once

#include <memory>
#include <vector>

#include "frameworks/midt/builders/BuilderInterface.h"

namespace qxVelmarQXFgenPlugin {

// Owns builders and deletes them in the order they were added, each through its virtual destructor, which
// removes its tree edges.
//
// Thread: that of the tree.
class BuilderList {
public:
    BuilderList() = default;
    BuilderList(const BuilderList&) = delete;
    BuilderList& operator=(const BuilderList&) = delete;
    ~BuilderList();

    // Takes the builder; a null one is refused with "Null pointer in 'push_back()'". When the list cannot
    // grow, the builder is deleted before the failure propagates.
    void add(std::unique_ptr<midt::BuilderInterface> builder);
    std::size_t size() const { return builders_.size(); }

private:
    std::vector<std::unique_ptr<midt::BuilderInterface>> builders_;
};

}  // namespace qxVelmarQXFgenPlugin
