/*
 * Tests the vertices of the dependency tree: marks run downstream to dependents, while resolving
 * visits marked inputs first and then computes the vertex itself. Hand-built graphs check order,
 * failures, cycles, depth and the removal of edges by their owner. A randomised test then applies
 * the same steps to the tree and to a plain recursive model and compares computations, failures
 * and marks. Two last tests pin down what happens when a computation marks another vertex while a
 * resolve is under way.
 */
#include "frameworks/midt/dependency/Dependency.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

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
    // Returns a reference that stays valid as more vertices are added, because a deque does not
    // move its elements when it grows at the end. Edges hold on to these objects, so a container
    // that relocates them would break the tests.
    LoggingVertex& vertex(const std::string& name) { return vertices_.emplace_back(name, log); }

    // Declared before the vertices, which write their names into it when they compute.
    Log log;

private:
    std::deque<LoggingVertex> vertices_;

protected:
    DependencyOwner owner;  // declared after the vertices: destroyed before them
};

TEST_F(DependencyTest, NewVertexComputesOnceAndThenStaysClear) {
    LoggingVertex& v = vertex("V");
    // A vertex starts out marked, so the first resolve computes it; the second finds the mark
    // cleared and returns.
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
    // V is clear, so resolve returns without looking at its inputs; the new input is not computed
    // and keeps its own mark.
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
    // Clears the whole chain, so that the mark set on A next has to travel through B to reach C.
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
    // Shared is an input of both writers. It computes before the first of them and is clear when
    // the second asks for it, so it appears once.
    node.object.resolve();
    EXPECT_THAT(log, ElementsAre("Shared", "First writer", "Second writer", "Node"));

    // Marked in the other order, they still resolve in the order of their edges.
    log.clear();
    second.vertex().markResolveRequired();
    first.vertex().markResolveRequired();
    node.object.resolve();
    EXPECT_THAT(log, ElementsAre("First writer", "Second writer", "Node"));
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

    // "Before A" succeeds and A throws, which ends the resolve: B and V do not run and keep their
    // marks.
    EXPECT_THROW(v.object.resolve(), std::runtime_error);
    EXPECT_THAT(log, ElementsAre("Before A", "A"));
    EXPECT_TRUE(v.vertex().isResolveRequired());
    EXPECT_TRUE(a.vertex().isResolveRequired());
    EXPECT_TRUE(b.vertex().isResolveRequired());
    EXPECT_FALSE(before.vertex().isResolveRequired());

    a.failing = false;
    log.clear();
    v.object.resolve();
    // "Before A" is missing here because it was cleared in the failed attempt and has not been
    // marked since.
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
    // The inputs were A, B, A. Taking out the first A leaves B, A, so the position of the
    // remaining entry matters and not just the number of entries.
    EXPECT_THAT(v.vertex().getInputs(), ElementsAre(&b.vertex(), &a.vertex()));
    // These edges were made without an owner, so the test removes them itself before the vertices
    // are destroyed.
    v.vertex().removeInput(b.vertex());
    v.vertex().removeInput(a.vertex());
}

TEST_F(DependencyTest, DestroyingAnOwnerRemovesEveryEdgeItMade) {
    LoggingVertex& v = vertex("V");
    LoggingVertex& a = vertex("A");
    auto edges = std::make_unique<DependencyOwner>();
    edges->addDependency(v.object, a.object);
    // This association marks A whenever V is marked, so A becomes a dependent of V. Together with
    // the dependency above, each of the two vertices is now a dependent of the other.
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
    // The trigger is still marked at this point, and the log shows that the marked vertex neither
    // computes it nor waits for it.
    marked.object.resolve();
    EXPECT_THAT(log, ElementsAre("Marked"));
    // Clears the trigger first; marking a vertex that still carries its mark would stop at once
    // and not reach the other one.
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
    // The edge that closes the cycle has an owner of its own, so the test can cut just this edge
    // later.
    auto closing = std::make_unique<DependencyOwner>();
    closing->addDependency(c.object, a.object);

    qxerr::Status caught;
    qxtest::expectThrows([&] { a.object.resolve(); }, caught);
    EXPECT_EQ(static_cast<std::uint32_t>(caught.code), 0xBFFA9178u);
    EXPECT_EQ(qxtest::errorConstantOf(caught), "qxzyl::kErrorSoftwareFault");
    // The quotes are escaped because the name stands inside a JSON string; the raw literal matches
    // the backslashes as they are.
    EXPECT_THAT(qxtest::orderedDataOf(caught), HasSubstr(R"(vertex \"A\")"));
    // The cycle is found before anything in it computes, so the log is empty and the three marks
    // stand.
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(a.vertex().isResolveRequired() && b.vertex().isResolveRequired() &&
                c.vertex().isResolveRequired());

    closing.reset();
    // Without the closing edge the same vertices resolve normally, which shows that the refused
    // attempt left no lasting state behind.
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

    // Fresh vertices are needed, since a search has already finished with the earlier ones.
    LoggingVertex& top = vertex("Top");
    LoggingVertex& c = vertex("C");
    LoggingVertex& d = vertex("D");
    owner.addDependency(top.object, c.object);
    owner.addDependency(c.object, d.object);
    owner.addDependency(d.object, c.object);
    // Top is not on the cycle but leads into it. The two later calls start on the cycle, among
    // vertices that the first search has visited, and must still report it.
    EXPECT_TRUE(top.vertex().hasCycle());
    EXPECT_TRUE(c.vertex().hasCycle());
    EXPECT_TRUE(d.vertex().hasCycle());
}

TEST_F(DependencyTest, AVeryDeepChainMarksAndResolvesWithoutExhaustingTheStack) {
    // Deep enough that one nested call per vertex would risk running out of stack, for marking as
    // well as for resolving.
    constexpr int kDepth = 200000;
    int computed = 0;
    struct Counting : ResolverInterface {
        explicit Counting(int& count) : count(count) {}
        void resolve() override { ++count; }
        void onResolved() override {}
        void serialize(SerializeVisitorInterface&) override {}
        int& count;
    } counting(computed);
    // The vertices share one resolver, which is declared earlier and so outlives them. A deque
    // keeps the links in place while the chain grows.
    std::deque<DependencyEnabled> chain;
    DependencyOwner links;  // destroyed before the chain
    for (int i = 0; i < kDepth; ++i) {
        chain.emplace_back("link", counting);
        if (i > 0)
            links.addDependency(chain[i], chain[i - 1]);
    }
    chain.back().resolve();
    EXPECT_EQ(computed, kDepth);
    // Marks the far end, which has no inputs, so the mark has to cross the whole chain; the
    // resolve after it computes each link a second time, 400000 in total.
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
    // Starting at Root, the walk reaches Sibling through the shared input although Root does not
    // wait for it. The two edges give four lines, one from each end. Sibling to Input gets a
    // different number from Root to Input, although both run from a vertex to its input.
    root.vertex().serialize(visitor);
    EXPECT_THAT(visitor.lines, ElementsAre("edge Root -> Input 0", "edge Input -> Root 1",
                                           "edge Input -> Sibling 1", "edge Sibling -> Input 3"));
}

// The tree against a walk over every input in list order, as resolve is defined, on random sequences of
// edges made and removed (full edges, resolve triggers, both between the same vertices), marks, resolves,
// failing computations and computations that mark other vertices.
class ReferenceModel {
public:
    explicit ReferenceModel(int size) : vertices_(size) {}

    // Appends without looking for duplicates, so the same input can stand several times in the
    // list.
    void addEdge(int dependent, int input) {
        vertices_[dependent].inputs.push_back(input);
        vertices_[input].dependents.push_back(dependent);
    }
    // With duplicates the first occurrence goes, the same rule that the tree follows for its
    // inputs.
    void removeEdge(int dependent, int input) {
        removeFirst(vertices_[dependent].inputs, input);
        removeFirst(vertices_[input].dependents, dependent);
    }
    // Recorded on the dependents' side alone: marks pass along it, but resolving the marked vertex
    // does not wait for the trigger.
    void addTrigger(int trigger, int marked) { vertices_[trigger].dependents.push_back(marked); }
    // A full edge and a trigger between the same vertices leave equal entries here. It does not
    // matter which one is removed, as the order of dependents has no influence on which vertices
    // end up marked.
    void removeTrigger(int trigger, int marked) { removeFirst(vertices_[trigger].dependents, marked); }

    void mark(int index) {
        if (vertices_[index].marked)
            return;
        // Set before going on to the dependents, so that a loop made of triggers comes to an end.
        vertices_[index].marked = true;
        const std::vector<int> dependents = vertices_[index].dependents;
        for (int dependent : dependents)
            mark(dependent);
    }
    void resolve(int index, const std::vector<int>& marksOnCompute, const std::vector<bool>& failing) {
        if (!vertices_[index].marked)
            return;
        // Each entry is visited once, in list order. An input that is marked again after its turn
        // stays marked when this vertex computes.
        for (int input : vertices_[index].inputs)
            resolve(input, marksOnCompute, failing);
        // The sequence has to match ModelTree's resolver: log, mark, then fail. Otherwise the logs
        // or marks would differ for reasons that lie outside the tree.
        log.push_back(index);
        if (marksOnCompute[index] >= 0)
            mark(marksOnCompute[index]);
        if (failing[index])
            throw std::runtime_error("failed");
        // Cleared last, so a throw leaves the mark in place, and a mark this vertex receives
        // during its own computation is lost.
        vertices_[index].marked = false;
    }
    bool isMarked(int index) const { return vertices_[index].marked; }

    std::vector<int> log;

private:
    struct Vertex {
        // Like a new vertex in the tree, one in the model starts out marked.
        bool marked = true;
        std::vector<int> inputs;
        std::vector<int> dependents;
    };
    // The value must be in the list, because erase needs a valid element; the callers remove edges
    // they have added before.
    static void removeFirst(std::vector<int>& list, int value) {
        list.erase(std::find(list.begin(), list.end(), value));
    }
    std::vector<Vertex> vertices_;
};

// The real tree with the behaviour that the random test needs: per vertex, which other vertex its
// computation marks and whether it fails. Vertices are addressed by index, the same index that the
// reference model uses.
class ModelTree {
public:
    explicit ModelTree(int size) : marksOnCompute(size, -1), failing(size, false) {
        for (int i = 0; i < size; ++i)
            objects_.emplace_back(std::to_string(i), resolvers_.emplace_back(*this, i));
    }
    Dependency& vertex(int index) { return objects_[index].getDependency(); }
    DependencyEnabled& object(int index) { return objects_[index]; }

    // Holds the index of the vertex to mark during the computation, or -1 for none.
    std::vector<int> marksOnCompute;
    std::vector<bool> failing;
    std::vector<int> log;

private:
    struct Resolver : ResolverInterface {
        Resolver(ModelTree& tree, int index) : tree(tree), index(index) {}
        void resolve() override {
            tree.log.push_back(index);
            // The mark is set before a possible failure, so a failing computation can still mark
            // another vertex; the reference model does the same.
            if (tree.marksOnCompute[index] >= 0)
                tree.vertex(tree.marksOnCompute[index]).markResolveRequired();
            if (tree.failing[index])
                throw std::runtime_error("failed");
        }
        void onResolved() override {}
        void serialize(SerializeVisitorInterface&) override {}
        ModelTree& tree;
        int index;
    };
    std::deque<Resolver> resolvers_;
    std::deque<DependencyEnabled> objects_;
};

// Small trees, where every vertex has few inputs, and larger ones whose last vertex gathers many, as a
// root does: a change then queues a few of its inputs, a wide mark most of them.
class DependencyModelTest : public ::testing::TestWithParam<int> {};

TEST_P(DependencyModelTest, ResolvesAsAWalkOverEveryInputWould) {
    const int kSize = GetParam();
    const int root = kSize - 1;
    const int rootShare = kSize > 8 ? 4 : 2;  // one in this many choices goes to another vertex than the root
    for (unsigned seed = 1; seed <= 20; ++seed) {
        // The generator's sequence is laid down by the C++ standard and pick() takes plain
        // remainders, so a seed and step named in a failure lead to the same case again.
        std::mt19937 random(seed);
        auto pick = [&](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
        ModelTree tree(kSize);
        ReferenceModel reference(kSize);
        // One owner per edge lets a single edge be removed by destroying its entry. For a trigger,
        // from is the triggering vertex and to the marked one; for a full edge they are the
        // dependent and its input.
        struct Edge {
            std::unique_ptr<DependencyOwner> owner;
            int from;
            int to;
            bool trigger;
        };
        std::vector<Edge> edges;  // destroyed before the tree
        auto addEdge = [&](int dependent, int input) {
            auto& edge =
                edges.emplace_back(Edge{std::make_unique<DependencyOwner>(), dependent, input, false});
            edge.owner->addDependency(tree.object(dependent), tree.object(input));
            reference.addEdge(dependent, input);
        };
        // Skipped for the small tree. With 60 vertices root is 59 and gets 118 entries: input 5
        // adds 5 and then 2, so low numbers stand several times in the list and duplicates are
        // covered from the start.
        for (int input = 0; kSize > 8 && input < root; ++input) {
            addEdge(root, input);
            addEdge(root, input / 2);
        }
        for (int step = 0; step < 1000; ++step) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " step " + std::to_string(step));
            const int a = pick(kSize);
            const int b = pick(kSize);
            switch (pick(8)) {
                case 0:  // full edges run from a lower to a higher vertex only: no cycle of inputs
                    // With a at 7 and b at 3 the edge makes vertex 3 an input of 7 or of root. The
                    // smaller of two different indices is below root, so root cannot become its
                    // own input.
                    if (a != b)
                        addEdge(pick(rootShare) != 0 ? root : std::max(a, b), std::min(a, b));
                    break;
                case 1:
                    // Triggers may run in either direction and may close loops of marks. That is
                    // allowed because resolving does not follow them.
                    if (a != b) {
                        auto& edge =
                            edges.emplace_back(Edge{std::make_unique<DependencyOwner>(), a, b, true});
                        edge.owner->addMarkResolveRequiredAssociation(tree.object(a), tree.object(b));
                        reference.addTrigger(a, b);
                    }
                    break;
                case 2:
                    if (!edges.empty()) {
                        const auto removed = edges.begin() + pick(static_cast<int>(edges.size()));
                        // The model is updated first, since the entry is gone after erase. Erasing
                        // destroys the owner, which removes the edge from the tree.
                        if (removed->trigger)
                            reference.removeTrigger(removed->from, removed->to);
                        else
                            reference.removeEdge(removed->from, removed->to);
                        edges.erase(removed);
                    }
                    break;
                case 3:
                case 4:
                    // Marking takes two of the eight choices and resolving two more, so the graph
                    // is used about as often as it is reshaped.
                    tree.vertex(a).markResolveRequired();
                    reference.mark(a);
                    break;
                case 5:
                    // A vertex drawn here fails with a chance of one in four and marks another
                    // with one in three; otherwise the earlier setting is taken back, so failures
                    // do not pile up. The vertex to mark may be any, even the computing one.
                    tree.failing[a] = pick(4) == 0;
                    tree.marksOnCompute[b] = pick(3) == 0 ? pick(kSize) : -1;
                    break;
                default: {
                    const int resolved = pick(rootShare) != 0 ? root : a;
                    tree.log.clear();
                    reference.log.clear();
                    bool treeFailed = false;
                    bool referenceFailed = false;
                    try {
                        tree.object(resolved).resolve();
                    } catch (const std::runtime_error&) {
                        treeFailed = true;
                    }
                    try {
                        reference.resolve(resolved, tree.marksOnCompute, tree.failing);
                    } catch (const std::runtime_error&) {
                        referenceFailed = true;
                    }
                    // The logs must agree in order as well as content, including the part computed
                    // before a failure.
                    ASSERT_EQ(tree.log, reference.log);
                    ASSERT_EQ(treeFailed, referenceFailed);
                }
            }
            // Compared after each step and not just after a resolve, so a wrong mark is reported
            // at the step that caused it.
            for (int i = 0; i < kSize; ++i)
                ASSERT_EQ(tree.vertex(i).isResolveRequired(), reference.isMarked(i)) << "vertex " << i;
        }
    }
}
// 8 takes the path with few edges and no prepared inputs, while 60 is above the limit and gets the
// crowded root.
INSTANTIATE_TEST_SUITE_P(Sizes, DependencyModelTest, ::testing::Values(8, 60));

// A root with many inputs, two of them changed: the first one's computation marks the input between them,
// which resolves in the same visit; the second one's marks it again, and it resolves with the root's next
// change.
TEST(DependencyModelTest, AnInputMarkedAgainAfterItResolvedWaitsForTheNextVisit) {
    constexpr int kRoot = 40;
    ModelTree tree(kRoot + 1);
    DependencyOwner edges;
    for (int input = 0; input < kRoot; ++input)
        edges.addDependency(tree.object(kRoot), tree.object(input));
    // Clears everything before the marking computations are switched on, so that the next resolve
    // starts from two marks and no more.
    tree.object(kRoot).resolve();
    tree.marksOnCompute[0] = 1;
    tree.marksOnCompute[2] = 1;
    tree.log.clear();
    // Marked in the reverse of list order; the expected log shows that the order of the edges
    // decides.
    tree.vertex(2).markResolveRequired();
    tree.vertex(0).markResolveRequired();
    tree.object(kRoot).resolve();
    // Vertex 0 marks 1, which still lies ahead and runs in this visit. Vertex 2 marks 1 again
    // after its turn has passed, so that mark stays while root finishes and clears.
    EXPECT_THAT(tree.log, ElementsAre(0, 1, 2, kRoot));
    EXPECT_TRUE(tree.vertex(1).isResolveRequired());

    tree.log.clear();
    // Root is clear above the standing mark on 1, so resolving it now would do nothing. The change
    // of 30 marks root again, and the visit then picks up 1 as well, in list order.
    tree.vertex(30).markResolveRequired();
    tree.object(kRoot).resolve();
    EXPECT_THAT(tree.log, ElementsAre(1, 30, kRoot));
}

// A computation that marks its own input leaves the input marked under the clear vertex: a change of the
// input reaches the vertex through markChanged, where markResolveRequired stops at the standing mark.
TEST(DependencyModelTest, AChangeOfAnInputTheVertexMarkedWhileComputingReachesTheVertex) {
    ModelTree tree(2);
    DependencyOwner edges;
    edges.addDependency(tree.object(1), tree.object(0));
    tree.marksOnCompute[1] = 0;
    // Vertex 0 resolves, then vertex 1 computes, marks 0 again and clears itself. A marked input
    // now lies under a clear dependent, the situation checked next.
    tree.object(1).resolve();
    ASSERT_TRUE(tree.vertex(0).isResolveRequired());
    ASSERT_FALSE(tree.vertex(1).isResolveRequired());

    tree.vertex(0).markResolveRequired();
    EXPECT_FALSE(tree.vertex(1).isResolveRequired());
    // Goes on to the dependents even though the vertex carries its mark already, so vertex 1
    // learns of the change.
    tree.vertex(0).markChanged();
    EXPECT_TRUE(tree.vertex(1).isResolveRequired());
    tree.log.clear();
    tree.object(1).resolve();
    EXPECT_THAT(tree.log, ElementsAre(0, 1));
}

}  // namespace
}  // namespace midt
