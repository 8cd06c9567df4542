/*
 * Checks the order in which the verification roots resolve, how the active-channel list narrows
 * that work, and what re-marking or a failure does to the next pass. A hung vertex writes its name
 * to the log when it runs, so the log shows both which work was done and its order. Channel groups
 * keep a pointer to the active list and consult it on each resolve, so tests switch channels by
 * editing the vector. Roots and the vertices below them are marked separately, which is why a
 * marked root can resolve without any logged work.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "experts/VerificationNode.h"
#include "tests/experts/HungVertex.h"
#include "tests/frameworks/support/ErrorDetail.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using midt::test::Log;
using test::HungVertex;
using testing::ElementsAre;

TEST(FgenChannelDependencyNodesTest, NamesOneRootPerChannelAndResolvesOnlyActiveChannels) {
    std::vector<std::int32_t> active{0, 1};
    // One root is made per channel listed at this point. The group keeps the pointer, so the
    // vector has to outlive it.
    FgenChannelDependencyNodes group("Channel data verification root node.", &active);
    ASSERT_EQ(group.size(), 2u);
    EXPECT_EQ(group.nodeAt(1).getName(), "Channel data verification root node. for channel 1");
    EXPECT_EQ(&group.nodeForChannel(1), &group.nodeAt(1));

    Log log;
    HungVertex zero("zero", log, group.nodeAt(0));
    HungVertex one("one", log, group.nodeAt(1));
    // Takes effect without telling the group. Channel 0's root still exists but is skipped until
    // the channel is listed again.
    active = {1};
    EXPECT_FALSE(group.hasChannel(0));
    group.resolve();
    EXPECT_THAT(log, ElementsAre("one"));
    group.resolve();
    EXPECT_THAT(log, ElementsAre("one"));  // nothing changed: no work

    // Marking the roots leaves the builders below them alone.
    group.markResolveRequired();
    EXPECT_TRUE(group.nodeAt(1).getDependency().isResolveRequired());
    // Channel 0's vertex has not run yet, so it runs now. Channel 1's root was marked, but its
    // vertex was not, so "one" is not logged again.
    active = {0, 1};
    group.resolve();
    EXPECT_THAT(log, ElementsAre("one", "zero"));
    EXPECT_FALSE(group.nodeAt(1).getDependency().isResolveRequired());
}

TEST(FgenChannelDependencyNodesTest, AnEmptyGroupDoesNothingAndAnUnknownChannelIsASoftwareFault) {
    std::vector<std::int32_t> none;
    FgenChannelDependencyNodes empty("Write wfm setting verification root node.", &none);
    EXPECT_EQ(empty.size(), 0u);
    // With no channels there are no roots, so both calls have to return without touching anything.
    empty.resolve();
    empty.markResolveRequired();

    std::vector<std::int32_t> two{0, 1};
    FgenChannelDependencyNodes group("Write wfm setting verification root node.", &two);
    qxerr::Status caught;
    // nodeForChannel looks up by channel number, not by position like nodeAt, and 5 is not among
    // channels 0 and 1.
    qxtest::expectThrows([&] { group.nodeForChannel(5); }, caught);
    EXPECT_EQ(caught.code, qxtest::kErrorSoftwareFault);
    EXPECT_EQ(qxtest::errorConstantOf(caught), "qxzyl::kErrorSoftwareFault");
    EXPECT_THAT(qxtest::orderedDataOf(caught), testing::HasSubstr("Should have been validated!"));
}

class VerificationNodeTest : public testing::Test {
protected:
    // The members depend on their order: the roots point to `channels`, and the vertices refer to
    // `roots` and `log`, so they are built last and destroyed first. The vertices are hung in the
    // exact reverse of the expected resolve order, so a log in the right order cannot come from
    // the order of creation.
    std::vector<std::int32_t> channels{0, 1};
    VerificationNode roots{&channels};
    Log log;
    HungVertex allocate1{"allocate 1", log, roots.allocateWfm.nodeAt(1)};
    HungVertex write0{"write 0", log, roots.writeWfm.nodeAt(0)};
    HungVertex data1{"data 1", log, roots.channelData.nodeAt(1)};
    HungVertex data0{"data 0", log, roots.channelData.nodeAt(0)};
    HungVertex defaults{"defaults", log, roots.defaultAttributes};
    HungVertex common{"common", log, roots.commonData};
};

TEST_F(VerificationNodeTest, ResolvesTheRootsInTheirOrderAndMarksThemAllAgain) {
    EXPECT_EQ(roots.allocateWfm.nodeAt(0).getName(),
              "Allocate Wfm setting verification root node for channel 0");
    roots.resolve();
    EXPECT_THAT(log, ElementsAre("common", "defaults", "data 0", "data 1", "write 0", "allocate 1"));
    log.clear();
    // A second pass over resolved roots does no work.
    roots.resolve();
    EXPECT_TRUE(log.empty());

    roots.markResolveRequired();
    // Collects all eight roots: two common ones plus two channels in each of three groups.
    std::vector<midt::DependencyEnabledInterface*> all{&roots.commonData, &roots.defaultAttributes};
    for (FgenChannelDependencyNodes* group : {&roots.channelData, &roots.writeWfm, &roots.allocateWfm}) {
        all.push_back(&group->nodeAt(0));
        all.push_back(&group->nodeAt(1));
    }
    for (auto* root : all)
        EXPECT_TRUE(root->getDependency().isResolveRequired()) << root->getName();
    roots.resolve();
    for (auto* root : all)
        EXPECT_FALSE(root->getDependency().isResolveRequired()) << root->getName();
    // The roots were marked and resolved again, but the builders below them were not marked and so
    // did not rerun.
    EXPECT_TRUE(log.empty());
}

TEST_F(VerificationNodeTest, AFailingBuilderStopsTheResolutionAndRunsFirstNextTime) {
    // `common` comes first in the order, so its failure holds back all the others.
    common.failing = true;
    EXPECT_THROW(roots.resolve(), std::runtime_error);
    EXPECT_THAT(log, ElementsAre("common"));
    common.failing = false;
    log.clear();
    // The failed vertex still counts as unresolved, so it runs again first and the rest follow in
    // the usual order.
    roots.resolve();
    EXPECT_THAT(log, ElementsAre("common", "defaults", "data 0", "data 1", "write 0", "allocate 1"));
}

// Keeps each visited node as "name|kind|text" and ignores edges and attributes, so a test can
// match a node with one string.
class RecordingVisitor : public midt::SerializeVisitorInterface {
public:
    void visitEdge(const std::string&, const std::string&, std::int32_t) override {}
    void visitAttribute(const std::string&, std::int32_t, std::uint32_t, const std::string&) override {}
    void visitNode(const std::string& name, std::int32_t kind, const std::string& text) override {
        nodes.push_back(name + "|" + std::to_string(kind) + "|" + text);
    }
    std::vector<std::string> nodes;
};

TEST(FgenDependencyNodeTest, ReportsItselfAsARootNode) {
    FgenDependencyNode node("User defined waveform dependency node.");
    RecordingVisitor visitor;
    node.getDependency().serialize(visitor);
    // The trailing bar means that the node reports an empty text after its kind, 2.
    EXPECT_THAT(visitor.nodes, testing::Contains("User defined waveform dependency node.|2|"));
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
