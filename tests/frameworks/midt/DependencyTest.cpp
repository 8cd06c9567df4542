#include "frameworks/midt/dependency/Dependency.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

#include "frameworks/midt/dependency/DependencyOwner.h"
#include "tests/frameworks/midt/TreeProbes.h"
#include "tests/frameworks/support/ErrorDetail.h"

namespace midt {
namespace {

using test::Log;
using test::LoggingVertex;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class DependencyTest : public ::testing::Test {
protected:
    LoggingVertex& vertex(const std::string& name) { return vertices_.emplace_back(name, log); }

    Log log;

private:
    std::deque<LoggingVertex> vertices_;

protected:
    DependencyOwner owner;  // declared after the vertices: destroyed before them
};

TEST_F(DependencyTest, NewVertexComputesOnceAndThenStaysClear) {
    LoggingVertex& v = vertex("V");
    EXPECT_TRUE(v.vertex().isResolveRequired());
    v.object.resolve();
    v.object.resolve();
    EXPECT_THAT(log, ElementsAre("V"));
    EXPECT_FALSE(v.vertex().isResolveRequired());
}

TEST_F(DependencyTest, EdgeAddedToAClearVertexLeavesItClear) {
    LoggingVertex& v = vertex("V");
    LoggingVertex& input = vertex("Input");
    v.object.resolve();
    owner.addDependency(v.object, input.object);
    v.object.resolve();
    EXPECT_THAT(log, ElementsAre("V"));
    EXPECT_TRUE(input.vertex().isResolveRequired());
}

TEST_F(DependencyTest, MarkingRunsDownstreamAndStopsAtAMarkedVertex) {
    LoggingVertex& a = vertex("A");
    LoggingVertex& b = vertex("B");
    LoggingVertex& c = vertex("C");
    owner.addDependency(b.object, a.object);
    owner.addDependency(c.object, b.object);
    c.object.resolve();
    a.vertex().markResolveRequired();
    EXPECT_TRUE(c.vertex().isResolveRequired());

    // An edge added to the clear D, below the marked A: marking A again does not look at D.
    LoggingVertex& d = vertex("D");
    d.object.resolve();
    owner.addDependency(d.object, a.object);
    a.vertex().markResolveRequired();
    EXPECT_FALSE(d.vertex().isResolveRequired());
}

TEST_F(DependencyTest, InputsResolveInTheOrderTheEdgesWereMadeAndEachOnlyOnce) {
    LoggingVertex& node = vertex("Node");
    LoggingVertex& first = vertex("First writer");
    LoggingVertex& second = vertex("Second writer");
    LoggingVertex& shared = vertex("Shared");
    owner.addDependency(node.object, first.object);
    owner.addDependency(node.object, second.object);
    owner.addDependency(first.object, shared.object);
    owner.addDependency(second.object, shared.object);
    node.object.resolve();
    EXPECT_THAT(log, ElementsAre("Shared", "First writer", "Second writer", "Node"));
}

TEST_F(DependencyTest, AFailingInputStaysMarkedWithEverythingDownstreamAndRunsAgainLater) {
    LoggingVertex& v = vertex("V");
    LoggingVertex& a = vertex("A");
    LoggingVertex& b = vertex("B");
    LoggingVertex& before = vertex("Before A");
    owner.addDependency(v.object, a.object);
    owner.addDependency(v.object, b.object);
    owner.addDependency(a.object, before.object);
    a.failing = true;

    EXPECT_THROW(v.object.resolve(), std::runtime_error);
    EXPECT_THAT(log, ElementsAre("Before A", "A"));
    EXPECT_TRUE(v.vertex().isResolveRequired());
    EXPECT_TRUE(a.vertex().isResolveRequired());
    EXPECT_TRUE(b.vertex().isResolveRequired());
    EXPECT_FALSE(before.vertex().isResolveRequired());

    a.failing = false;
    log.clear();
    v.object.resolve();
    EXPECT_THAT(log, ElementsAre("A", "B", "V"));
}

TEST_F(DependencyTest, RemovingAnInputThatStandsTwiceRemovesOnlyItsFirstOccurrence) {
    LoggingVertex& v = vertex("V");
    LoggingVertex& a = vertex("A");
    LoggingVertex& b = vertex("B");
    v.vertex().addInput(a.vertex());
    v.vertex().addInput(b.vertex());
    v.vertex().addInput(a.vertex());
    v.vertex().removeInput(a.vertex());
    EXPECT_THAT(v.vertex().getInputs(), ElementsAre(&b.vertex(), &a.vertex()));
    v.vertex().removeInput(b.vertex());
    v.vertex().removeInput(a.vertex());
}

TEST_F(DependencyTest, DestroyingAnOwnerRemovesEveryEdgeItMade) {
    LoggingVertex& v = vertex("V");
    LoggingVertex& a = vertex("A");
    auto edges = std::make_unique<DependencyOwner>();
    edges->addDependency(v.object, a.object);
    edges->addMarkResolveRequiredAssociation(v.object, a.object);
    EXPECT_THAT(v.vertex().getInputs(), ElementsAre(&a.vertex()));
    EXPECT_THAT(a.vertex().getDependents(), ElementsAre(&v.vertex()));
    EXPECT_THAT(v.vertex().getDependents(), ElementsAre(&a.vertex()));
    edges.reset();
    EXPECT_TRUE(v.vertex().getInputs().empty());
    EXPECT_TRUE(v.vertex().getDependents().empty());
    EXPECT_TRUE(a.vertex().getDependents().empty());
}

TEST_F(DependencyTest, AResolveTriggerMarksWithoutMakingTheMarkedVertexWait) {
    LoggingVertex& trigger = vertex("Trigger");
    LoggingVertex& marked = vertex("Marked");
    owner.addMarkResolveRequiredAssociation(trigger.object, marked.object);
    marked.object.resolve();
    EXPECT_THAT(log, ElementsAre("Marked"));
    trigger.object.resolve();
    trigger.vertex().markResolveRequired();
    EXPECT_TRUE(marked.vertex().isResolveRequired());
}

TEST_F(DependencyTest, ResolveRefusesACycleOfInputsNamingTheVertexAndKeepsItMarked) {
    LoggingVertex& a = vertex("A");
    LoggingVertex& b = vertex("B");
    LoggingVertex& c = vertex("C");
    owner.addDependency(a.object, b.object);
    owner.addDependency(b.object, c.object);
    auto closing = std::make_unique<DependencyOwner>();
    closing->addDependency(c.object, a.object);

    qxerr::Status caught;
    qxtest::expectThrows([&] { a.object.resolve(); }, caught);
    EXPECT_EQ(static_cast<std::uint32_t>(caught.code), 0xBFFA9178u);
    EXPECT_EQ(qxtest::errorConstantOf(caught), "qxzyl::kErrorSoftwareFault");
    EXPECT_THAT(qxtest::orderedDataOf(caught), HasSubstr(R"(vertex \"A\")"));
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(a.vertex().isResolveRequired() && b.vertex().isResolveRequired() &&
                c.vertex().isResolveRequired());

    closing.reset();
    a.object.resolve();
    EXPECT_THAT(log, ElementsAre("C", "B", "A"));
}

TEST_F(DependencyTest, HasCycleFindsACycleOfInputsAndKeepsItsMarks) {
    LoggingVertex& a = vertex("A");
    LoggingVertex& b = vertex("B");
    LoggingVertex& free = vertex("Free");
    owner.addDependency(free.object, a.object);
    EXPECT_FALSE(free.vertex().hasCycle());
    owner.addDependency(a.object, b.object);
    owner.addDependency(b.object, a.object);
    EXPECT_FALSE(free.vertex().hasCycle());  // finished before the cycle was made: not searched again

    LoggingVertex& top = vertex("Top");
    LoggingVertex& c = vertex("C");
    LoggingVertex& d = vertex("D");
    owner.addDependency(top.object, c.object);
    owner.addDependency(c.object, d.object);
    owner.addDependency(d.object, c.object);
    EXPECT_TRUE(top.vertex().hasCycle());
    EXPECT_TRUE(c.vertex().hasCycle());
    EXPECT_TRUE(d.vertex().hasCycle());
}

TEST_F(DependencyTest, AVeryDeepChainMarksAndResolvesWithoutExhaustingTheStack) {
    constexpr int kDepth = 200000;
    int computed = 0;
    struct Counting : ResolverInterface {
        explicit Counting(int& count) : count(count) {}
        void resolve() override { ++count; }
        void onResolved() override {}
        void serialize(SerializeVisitorInterface&) override {}
        int& count;
    } counting(computed);
    std::deque<DependencyEnabled> chain;
    DependencyOwner links;  // destroyed before the chain
    for (int i = 0; i < kDepth; ++i) {
        chain.emplace_back("link", counting);
        if (i > 0)
            links.addDependency(chain[i], chain[i - 1]);
    }
    chain.back().resolve();
    EXPECT_EQ(computed, kDepth);
    chain.front().getDependency().markResolveRequired();
    EXPECT_TRUE(chain.back().getDependency().isResolveRequired());
    chain.back().resolve();
    EXPECT_EQ(computed, 2 * kDepth);
}

TEST_F(DependencyTest, SerializeReportsTheInputsWithTheirDirectionAndTheRestAsConnected) {
    LoggingVertex& root = vertex("Root");
    LoggingVertex& input = vertex("Input");
    LoggingVertex& sibling = vertex("Sibling");
    owner.addDependency(root.object, input.object);
    owner.addDependency(sibling.object, input.object);
    test::RecordingVisitor visitor;
    root.vertex().serialize(visitor);
    EXPECT_THAT(visitor.lines, ElementsAre("edge Root -> Input 0", "edge Input -> Root 1",
                                           "edge Input -> Sibling 1", "edge Sibling -> Input 3"));
}

}  // namespace
}  // namespace midt
