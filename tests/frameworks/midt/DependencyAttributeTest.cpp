/*
 * Tests the attribute node that joins an attribute to the dependency tree. The node has two
 * vertices, one for the desired value and one for the coerced value, and the coerced vertex waits
 * for the desired one. Setting the attribute makes it dirty and marks the desired vertex, from
 * where the marks spread to its readers; resolving that vertex makes the attribute clean again.
 * The node also registers its attribute under identifier and channel for as long as it lives.
 */
#include "frameworks/midt/attributes/DependencyAttribute.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "frameworks/atat/ranges/NullRange.h"
#include "frameworks/midt/accessors/AttributeDesiredReaderAccessor.h"
#include "frameworks/midt/nodes/IntermediateNode.h"
#include "tests/frameworks/midt/TreeProbes.h"
#include "tests/frameworks/support/ErrorDetail.h"
#include "tests/support/StatusCodes.h"

namespace midt {
namespace {

using test::Log;

// Converts to the base interface, so that the address can be compared with that of the attribute
// the registry returns.
iattr::AttributeBaseInterface* asRegistered(atat::Attribute<int>& attribute) {
    return &attribute;
}

TEST(DependencyAttributeTest, ADuplicateKeyFailsAndTheRegistryKeepsTheFirstAttribute) {
    test::SessionRegistry registry;
    DependencyAttribute<int> first(1250001, "0", registry, 1, nullptr, nullptr);
    qxerr::Status caught;
    qxtest::expectThrows(
        [&] { DependencyAttribute<int> second(1250001, "0", registry, 2, nullptr, nullptr); }, caught);
    EXPECT_EQ(caught.code, qxtest::kErrorSoftwareFault);
    EXPECT_EQ(&registry.getAttribute(1250001, "0"), asRegistered(first.recruitErrorInfo()));
}

// A channel attribute gets "@0" in its vertex names, while a null channel leaves that part out and
// is found in the registry under the empty channel name.
TEST(DependencyAttributeTest, VerticesAreNamedAfterTheAttributeAndANullChannelIsDeviceWide) {
    test::SessionRegistry registry;
    DependencyAttribute<int> channel(1250001, "0", registry, 0, nullptr, nullptr);
    DependencyAttribute<int> deviceWide(1150325, nullptr, registry, 0, nullptr, nullptr);
    EXPECT_EQ(channel.getDesiredDependency().getName(), "1250001@0::Desired");
    EXPECT_EQ(channel.getDependencyEnabled().getName(), "1250001@0::Coerced");
    EXPECT_EQ(deviceWide.getDesiredDependency().getName(), "1150325::Desired");
    EXPECT_EQ(deviceWide.getDependencyEnabled().getName(), "1150325::Coerced");
    EXPECT_EQ(&registry.getAttribute(1150325, ""), asRegistered(deviceWide.recruitErrorInfo()));

    test::RecordingVisitor visitor;
    channel.getDependencyEnabled().getDependency().serialize(visitor);
    // The walk starts at the coerced vertex and reaches the desired one as its input, so the
    // output holds two vertices and their one edge seen from each side.
    EXPECT_THAT(visitor.lines, ::testing::ElementsAre("attribute 1250001@0::Coerced 1 1250001 '0'",
                                                      "edge 1250001@0::Coerced -> 1250001@0::Desired 0",
                                                      "attribute 1250001@0::Desired 0 1250001 '0'",
                                                      "edge 1250001@0::Desired -> 1250001@0::Coerced 1"));
}

TEST(DependencyAttributeTest, AFreshAttributeStaysDirtyUntilItsDesiredVertexResolves) {
    test::SessionRegistry registry;
    DependencyAttribute<int> attribute(1250001, "0", registry, 0, nullptr, nullptr);
    atat::Attribute<int>& value = attribute.recruitErrorInfo();
    EXPECT_TRUE(value.isDirty());
    // The coerced vertex resolves its input first, so this one call clears the desired vertex too,
    // and with it the dirty flag.
    attribute.getDependencyEnabled().resolve();
    EXPECT_FALSE(value.isDirty());
    EXPECT_FALSE(attribute.getDesiredDependency().getDependency().isResolveRequired());

    attribute.markResolveRequiredIfDirty();  // clean: nothing
    EXPECT_FALSE(attribute.getDesiredDependency().getDependency().isResolveRequired());
    // Clearing the flag must leave the vertices unmarked, whereas setDirty(true) marks them, as
    // the last step of the reader test below shows.
    value.setDirty(false);
    EXPECT_FALSE(attribute.getDependencyEnabled().getDependency().isResolveRequired());
}

// Reads one attribute's desired value and another's (here the same attribute's) value in force.
class ReadingBuilder : public BuilderBase {
public:
    ReadingBuilder(Dependency& parent, const char* name,
                   DesiredReaderAttributeRecruiterInterface<int>* desired,
                   CoercedReaderRecruiterInterface<int>* coerced)
        : BuilderBase(parent, name) {
        // Either pointer may be null. An accessor adds its edges when it is constructed, so it is
        // created for a given attribute alone and the builder gets no other edge; this is why the
        // accessors sit behind unique_ptr.
        if (desired)
            desired_ =
                std::make_unique<AttributeDesiredReaderAccessor<int>>(getDependencyEnabled(), *desired);
        if (coerced)
            coerced_ = std::make_unique<CoercedReaderAccessor<int>>(getDependencyEnabled(), *coerced);
    }
    // Nothing to compute: the tests look at the marks alone.
    void resolve() override {}

private:
    std::unique_ptr<AttributeDesiredReaderAccessor<int>> desired_;
    std::unique_ptr<CoercedReaderAccessor<int>> coerced_;
};

TEST(DependencyAttributeTest, SettingMarksTheDesiredReadersAndThroughTheCoercedVertexTheCoercedReaders) {
    test::SessionRegistry registry;
    DependencyAttribute<int> mode(1250001, "0", registry, 0, nullptr, nullptr);
    Dependency root("root");
    ReadingBuilder desiredReader(root, "desired reader", &mode, nullptr);
    ReadingBuilder coercedReader(root, "coerced reader", nullptr, &mode);
    // Brings everything under root to a clear state first, since marking stops at a vertex that is
    // marked already and the checks below would prove nothing.
    root.resolve();
    EXPECT_FALSE(mode.recruitErrorInfo().isDirty());

    mode.recruitErrorInfo().set(3);
    // The desired reader hangs directly on the desired vertex. The coerced reader is reached one
    // step later, through the coerced vertex.
    EXPECT_TRUE(desiredReader.getDependencyEnabled().getDependency().isResolveRequired());
    EXPECT_TRUE(coercedReader.getDependencyEnabled().getDependency().isResolveRequired());
    EXPECT_TRUE(mode.recruitErrorInfo().isDirty());
    root.resolve();
    EXPECT_FALSE(mode.recruitErrorInfo().isDirty());

    // The value has not changed, but the flag alone must mark everything up to root.
    mode.recruitErrorInfo().setDirty(true);  // as the registry does for every attribute
    EXPECT_TRUE(root.isResolveRequired());
}

TEST(DependencyAttributeTest, TheDoubleNodeCoercesThroughItsRange) {
    test::SessionRegistry registry;
    // The code does not fit into a signed 32-bit integer, so it is cast on the way in and compared
    // as unsigned on the way out. The range is declared before the attribute that keeps a pointer
    // to it.
    atat::NullRange<double> deviceRange(static_cast<std::int32_t>(0xBFFA0010));
    DependencyAttribute<double> gain(1250202, "0", registry, 1.0, &deviceRange, nullptr, nullptr);
    qxerr::Status caught;
    qxtest::expectThrows([&] { gain.recruitErrorInfo().set(std::nan("")); }, caught);
    EXPECT_EQ(static_cast<std::uint32_t>(caught.code), 0xBFFA0010u);
    // The range refuses NaN before anything is stored, so the initial 1.0 remains.
    EXPECT_EQ(gain.recruitErrorInfo().getDesired(), 1.0);
}

TEST(DependencyAttributeTest, DestroyingTheNodeUnregistersTheAttribute) {
    // The registry is declared before the node because the node unregisters itself when it is
    // destroyed.
    test::SessionRegistry registry;
    auto node = std::make_unique<DependencyAttribute<int>>(1250001, "0", registry, 0, nullptr, nullptr);
    node.reset();
    EXPECT_FALSE(registry.isRegistered(1250001, "0"));
    qxerr::Status caught;
    qxtest::expectThrows([&] { registry.getAttribute(1250001, "0"); }, caught);
    EXPECT_EQ(caught.code, qxtest::kIviAttributeNotSupported);
}

}  // namespace
}  // namespace midt
