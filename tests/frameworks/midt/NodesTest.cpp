/*
 * Checks how nodes hold and pass on values: constants, builder-written values and references to an
 * outside variable. Where a resolve is involved, SumBuilder probes read and write the nodes and
 * log their names, so the log shows which builders ran and in what order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frameworks/midt/nodes/ConstNode.h"
#include "frameworks/midt/nodes/IntermediateNode.h"
#include "frameworks/midt/nodes/ReferenceNode.h"
#include "tests/frameworks/midt/TreeProbes.h"

namespace midt {
namespace {

using test::Log;
using test::SumBuilder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(ConstNodeTest, ReadsTheConstructorsValueForeverAndStaysMarkedWhileUnread) {
    ConstNode<std::vector<double>> impedances("Allowed Output Impedances", {50.0});
    ConstNode<int> unread("Maximum DAC Code", 32767);
    ConstNode<int> minimum("Minimum DAC Code", -32768);
    Dependency root("root");
    IntermediateNode<int> out("out");
    Log log;
    SumBuilder builder(root, "Builder", log, {&minimum}, {&out});
    for (int i = 0; i < 3; ++i) {
        // Without this mark the second and third resolve would find the builder up to date and the
        // log would hold one entry. Reading minimum through the builder clears that node's mark,
        // while unread has no reader and keeps its own.
        builder.getDependencyEnabled().getDependency().markResolveRequired();
        root.resolve();
    }
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(out.getCoerced(), -32768);
    EXPECT_EQ(minimum.getCoerced(), -32768);
    EXPECT_FALSE(minimum.getDependency().isResolveRequired());
    EXPECT_TRUE(unread.getDependency().isResolveRequired());
    EXPECT_THAT(impedances.getCoerced(), ElementsAre(50.0));
}

TEST(IntermediateNodeTest, BothReadersSeeANewValueInTheSameResolve) {
    Dependency root("root");
    Log log;
    IntermediateNode<int> input("input");
    IntermediateNode<int> shared("validatedVpp");
    IntermediateNode<int> first("first");
    IntermediateNode<int> second("second");
    SumBuilder writer(root, "Writer", log, {&input}, {&shared});
    SumBuilder readerA(root, "Reader A", log, {&shared}, {&first});
    SumBuilder readerB(root, "Reader B", log, {&shared}, {&second});
    root.resolve();

    // offset is a plain field, so the change goes unnoticed until the writer is marked. The mark
    // travels through shared to both readers; with input at 0, each must see 0 + 7 rather than the
    // old 0.
    writer.offset = 7;
    writer.getDependencyEnabled().getDependency().markResolveRequired();
    log.clear();
    root.resolve();
    EXPECT_THAT(log, ElementsAre("Writer", "Reader A", "Reader B"));
    EXPECT_EQ(first.getCoerced(), 7);
    EXPECT_EQ(second.getCoerced(), 7);
}

TEST(IntermediateNodeTest, NeverWrittenValuesReadEmptyOrZeroAndNamesNeedNotBeUnique) {
    IntermediateNode<std::string> text("offset");
    IntermediateNode<std::vector<unsigned int>> counts("offset");
    IntermediateNode<double> number("offset");
    EXPECT_EQ(text.getCoerced(), "");
    EXPECT_THAT(counts.getCoerced(), IsEmpty());
    EXPECT_EQ(number.getCoerced(), 0.0);
    EXPECT_EQ(text.getName(), "offset");
    EXPECT_EQ(counts.getName(), "offset");
}

TEST(ReferenceNodeTest, ReadsAndWritesTheOutsideVariableItself) {
    unsigned int field = 42;  // the record's value before any writer ran
    // The node keeps the address and no copy, so changes show in both directions and the variable
    // must outlive it; destroying the node leaves the 11 in place.
    auto node = std::make_unique<ReferenceNode<unsigned int>>("ncoSettings.ncoPhase", &field);
    ReferenceNode<unsigned int> twin("ncoSettings.ncoPhase", &field);
    EXPECT_EQ(node->getCoerced(), 42u);
    node->setCoerced(7);
    EXPECT_EQ(twin.getCoerced(), 7u);
    field = 9;
    EXPECT_EQ(node->getCoerced(), 9u);
    node->recruitCoercedWriter().setCoerced(11);
    node.reset();
    EXPECT_EQ(field, 11u);
}

}  // namespace
}  // namespace midt
