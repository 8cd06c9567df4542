/*
 * Tests builders, which compute values between nodes, and the accessors through which they read
 * and write. Creating an accessor inside a builder adds the edges: the builder waits for what it
 * reads, and what it writes waits for the builder. Resolving a parent or a written node therefore
 * runs the builder first, and destroying the builder takes the edges away. The later tests use
 * small builders on an attribute's desired and coerced values to show how far a change by the user
 * travels.
 */
#include "frameworks/midt/builders/BuilderBase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frameworks/midt/accessors/AttributeCoercedReaderAccessor.h"
#include "frameworks/midt/accessors/AttributeCoercedWriterAccessor.h"
#include "frameworks/midt/accessors/AttributeDesiredWriterAccessor.h"
#include "frameworks/midt/attributes/DependencyAttribute.h"
#include "frameworks/midt/nodes/ConstNode.h"
#include "frameworks/midt/nodes/IntermediateNode.h"
#include "tests/frameworks/midt/TreeProbes.h"

namespace midt {
namespace {

using test::Log;
using test::SumBuilder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The vertex behind a builder, needed to compare edges and to look at the resolve mark.
Dependency& vertexOf(BuilderBase& builder) {
    return builder.getDependencyEnabled().getDependency();
}

TEST(BuilderBaseTest, OneReaderAndOneWriterMakeTheThreeEdgesAndTheBuilderRunsOnce) {
    Dependency parent("parent");
    IntermediateNode<int> n("N");
    IntermediateNode<int> m("M");
    Log log;
    SumBuilder builder(parent, "Builder", log, {&n}, {&m});
    // The edges run parent to builder, builder to N and M to builder. The parent waits for the
    // builder, not for M.
    EXPECT_THAT(parent.getInputs(), ElementsAre(&vertexOf(builder)));
    EXPECT_THAT(vertexOf(builder).getInputs(), ElementsAre(&n.getDependency()));
    EXPECT_THAT(m.getDependency().getInputs(), ElementsAre(&vertexOf(builder)));
    // Resolving M already runs the builder as its input, so the parent finds it clear and the log
    // keeps one entry.
    m.resolve();
    parent.resolve();
    EXPECT_THAT(log, ElementsAre("Builder"));
}

TEST(BuilderBaseTest, DestroyingABuilderRemovesItsEdgesAndLeavesTheNodesUsable) {
    Dependency parent("parent");
    IntermediateNode<int> n("N");
    IntermediateNode<int> m("M");
    Log log;
    // The vector types are spelled out because make_unique cannot deduce a type from a braced
    // list.
    auto builder = std::make_unique<SumBuilder>(parent, "Builder", log,
                                                std::vector<CoercedReaderRecruiterInterface<int>*>{&n},
                                                std::vector<CoercedWriterRecruiterInterface<int>*>{&m});
    builder.reset();
    EXPECT_THAT(parent.getInputs(), IsEmpty());
    EXPECT_THAT(n.getDependency().getDependents(), IsEmpty());
    EXPECT_THAT(m.getDependency().getInputs(), IsEmpty());
    // With the builder gone M has no input left; it must still resolve and clear its mark rather
    // than reach for the destroyed vertex.
    m.resolve();
    n.resolve();
    EXPECT_FALSE(m.getDependency().isResolveRequired());
}

TEST(BuilderBaseTest, ReportsItselfAsABuilderNodeWithAnEmptyText) {
    Dependency parent("parent");
    Log log;
    SumBuilder builder(parent, "Output Mode Builder", log, {}, {});
    test::RecordingVisitor visitor;
    vertexOf(builder).serialize(visitor);
    // The walk starts at the builder and goes on to the parent, its dependent, so the one edge is
    // reported from both ends.
    EXPECT_THAT(visitor.lines,
                ElementsAre("node Output Mode Builder 3 ''", "edge Output Mode Builder -> parent 1",
                            "edge parent -> Output Mode Builder 3"));
}

TEST(CoercedReaderAccessorTest, AVectorReadIsAnIndependentCopy) {
    Dependency parent("parent");
    ConstNode<std::vector<unsigned int>> counts("loopCounts", {1, 2});
    Log log;
    SumBuilder builder(parent, "Builder", log, {}, {});
    CoercedReaderAccessor<std::vector<unsigned int>> reader(builder.getDependencyEnabled(), counts);
    std::vector<unsigned int> copy = reader.get();
    // Growing the copy to three elements must not reach the node, whose second read still gives 1
    // and 2.
    copy.push_back(3);
    EXPECT_THAT(reader.get(), ElementsAre(1u, 2u));
}

// Coerces an attribute to twice its desired value.
class DoublingBuilder : public BuilderBase {
public:
    DoublingBuilder(Dependency& parent, CoercedWriterAttributeRecruiterInterface<double>& attribute)
        : BuilderBase(parent, "Doubling Builder"), value_(getDependencyEnabled(), attribute) {}
    // The value in force follows from the desired one, so 1.0 gives 2.0 and 3.0 gives 6.0.
    void resolve() override { value_.setCoerced(value_.getDesired() * 2); }

private:
    AttributeCoercedWriterAccessor<double> value_;
};

// Carries an attribute's value in force into a node.
class CopyBuilder : public BuilderBase {
public:
    CopyBuilder(Dependency& parent, CoercedReaderAttributeRecruiterInterface<double>& attribute,
                CoercedWriterRecruiterInterface<double>& node)
        : BuilderBase(parent, "Copy Builder"),
          in_(getDependencyEnabled(), attribute),
          out_(getDependencyEnabled(), node) {}
    // Reads the coerced value, so this builder has to run after the one that coerces the
    // attribute; the edge made by in_ sees to that.
    void resolve() override { out_.set(in_.getCoerced()); }

private:
    AttributeCoercedReaderAccessor<double> in_;
    CoercedWriterAccessor<double> out_;
};

TEST(AttributeCoercedWriterAccessorTest, AChangeOfTheDesiredValueReachesTheBuilderAndTheCoercedReaders) {
    test::SessionRegistry registry;
    DependencyAttribute<double> gain(1250202, "0", registry, 1.0, nullptr, nullptr);
    Dependency root("root");
    IntermediateNode<double> copied("gain copy");
    DoublingBuilder doubling(root, gain);
    CopyBuilder copy(root, gain, copied);
    root.resolve();
    // Root waits for both builders, and the copy waits for the doubling through the attribute's
    // coerced vertex. The initial 1.0 thus arrives in the node as 2.0, although the node itself
    // was not resolved.
    EXPECT_EQ(copied.getCoerced(), 2.0);

    gain.recruitErrorInfo().set(3.0);
    // The marks are checked along the whole path of the change: desired vertex, doubling builder,
    // coerced vertex, copying builder, root.
    for (Dependency* marked : {&gain.getDesiredDependency().getDependency(), &vertexOf(doubling),
                               &gain.getDependencyEnabled().getDependency(), &vertexOf(copy), &root})
        EXPECT_TRUE(marked->isResolveRequired()) << marked->getName();
    root.resolve();
    EXPECT_EQ(gain.recruitErrorInfo().getCoerced(), 6.0);
    EXPECT_EQ(copied.getCoerced(), 6.0);
}

// Sets an attribute on the driver's behalf, unless the user has set it.
class DesiredSettingBuilder : public BuilderBase {
public:
    DesiredSettingBuilder(Dependency& parent, Log& log, CoercedReaderRecruiterInterface<std::string>& source,
                          DesiredWriterAttributeRecruiterInterface<std::string>& target)
        : BuilderBase(parent, "Desired Setting Builder"),
          log_(log),
          source_(getDependencyEnabled(), source),
          target_(getDependencyEnabled(), target) {}
    // Notes whether the target is still dirty when the builder runs, which lets the test tell this
    // run from one after the attribute has cleared.
    void resolve() override {
        log_.push_back(target_.getAttribute().isDirty() ? "runs while target dirty" : "runs");
        // A value set by the user wins: after set("mine") the builder still runs but leaves the
        // desired value alone.
        if (!target_.isSetByUser())
            target_.setDesired(source_.get());
    }

private:
    Log& log_;
    CoercedReaderAccessor<std::string> source_;
    AttributeDesiredWriterAccessor<std::string> target_;
};

TEST(AttributeDesiredWriterAccessorTest, AUserChangeMarksTheWriterWhichRunsBeforeTheAttributeClears) {
    test::SessionRegistry registry;
    DependencyAttribute<std::string> script(1150270, "0", registry, "", nullptr, nullptr);
    Dependency root("root");
    ConstNode<std::string> source("scriptName", "arbwfmScript");
    Log log;
    DesiredSettingBuilder builder(root, log, source, script);
    // Runs the builder on a fresh and therefore dirty attribute, the first log entry. The
    // attribute's own vertices need the separate resolve below, since root does not wait for them.
    root.resolve();
    script.getDependencyEnabled().resolve();
    EXPECT_EQ(script.recruitErrorInfo().getDesired(), "arbwfmScript");
    EXPECT_FALSE(script.recruitErrorInfo().isDirty());

    script.recruitErrorInfo().set("mine");
    EXPECT_TRUE(vertexOf(builder).isResolveRequired());
    EXPECT_TRUE(root.isResolveRequired());
    root.resolve();  // the builder does not wait for the attribute it writes
    EXPECT_TRUE(script.recruitErrorInfo().isDirty());
    // The builder is clear by now, so this clears the attribute without running it again, and the
    // log stays at two entries.
    script.getDependencyEnabled().resolve();
    EXPECT_FALSE(script.recruitErrorInfo().isDirty());
    EXPECT_THAT(log, ElementsAre("runs while target dirty", "runs while target dirty"));
    EXPECT_EQ(script.recruitErrorInfo().getDesired(), "mine");
}

}  // namespace
}  // namespace midt
