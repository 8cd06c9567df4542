// Marking and resolving a wired tree allocate nothing: every heap allocation in this executable is
// counted.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "frameworks/midt/dependency/DependencyEnabled.h"
#include "frameworks/midt/dependency/DependencyOwner.h"
#include "tests/support/CountingNew.h"

namespace midt {
namespace {

TEST(ResolveAllocationTest, MarkingAndResolvingAllocateNothing) {
    constexpr int kBuilders = 300;
    std::deque<DependencyEnabled> leaves;
    std::deque<DependencyEnabled> builders;
    DependencyEnabled root("root");
    DependencyOwner edges;  // destroyed before the vertices
    for (int i = 0; i < kBuilders; ++i) {
        leaves.emplace_back("leaf " + std::to_string(i));
        builders.emplace_back("builder " + std::to_string(i));
        edges.addDependency(builders.back(), leaves.back());
        edges.addDependency(root, builders.back());
        if (i > 0)
            edges.addMarkResolveRequiredAssociation(builders[i - 1], builders[i]);
    }
    root.resolve();

    const long before = qxtest::operatorNewCalls();
    for (int round = 0; round < 50; ++round) {
        for (int i = round; i < kBuilders; i += 7) {
            leaves[i].getDependency().markResolveRequired();
            // Resolved on its own and marked again before the root looks: queued once only.
            builders[i].resolve();
            leaves[i].getDependency().markResolveRequired();
        }
        root.resolve();
    }
    EXPECT_EQ(qxtest::operatorNewCalls() - before, 0);
    EXPECT_FALSE(root.getDependency().isResolveRequired());
    EXPECT_FALSE(builders.back().getDependency().isResolveRequired());
}

}  // namespace
}  // namespace midt
