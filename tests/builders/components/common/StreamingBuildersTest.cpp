/*
 * Gives streaming attributes desired values, resolves a dependency root, and reads back either the
 * coerced attributes or the setting held by the engine. The write timeout builder hangs under
 * writeRoot while the name and handle are resolved through tree, so a test has to resolve the root
 * that carries the builder it examines. Waveforms must exist in the engine before a name or handle
 * referring to them is resolved. Refusals are checked by status code, and some also by their
 * ordered entries, which the trial checks must reproduce exactly as the resolve does.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "builders/components/common/StreamingWaveformNameBuilder.h"
#include "builders/components/common/StreamingWriteTimeoutBuilder.h"
#include "foundation/constants/AttributeIds.h"
#include "frameworks/attributeKinds/StandardAttribute.h"
#include "frameworks/midt/nodes/ConstNode.h"
#include "frameworks/midt/nodes/IntermediateNode.h"
#include "tests/builders/components/common/EngineFixture.h"
#include "tests/builders/components/common/Refusal.h"
#include "tests/frameworks/attributeKinds/SessionFixture.h"
#include "tests/frameworks/support/ErrorDetail.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// Long enough for the margins the board keeps on either side of a streamed waveform's write position.
constexpr std::uint32_t kStreamable = 4096;

// Members are constructed in declaration order, so the attributes and nodes exist before the two
// builders that receive them, and outlive those builders on destruction.
class StreamingBuildersTest : public test::SessionFixture, public test::EngineFixture {
protected:
    // Streaming support is a constant node and cannot change after construction, so a fixture
    // without it has to pass false here.
    explicit StreamingBuildersTest(bool streaming = true)
        : streamingSupported("Streaming Supported", streaming) {}

    std::string failure(std::int32_t expectedCode) { return test::refusalOf(tree, expectedCode); }
    // Both attributes are set together, so neither keeps a desired value from an earlier step. An
    // empty name or a handle of -1 means that side is not given.
    void resolveName(const std::string& name, int handle) {
        nameAttribute.recruitErrorInfo().setDesired(name);
        handleAttribute.recruitErrorInfo().setDesired(handle);
        tree.resolve();
    }

    midt::Dependency writeRoot{"Write wfm setting verification root node."};
    midt::Dependency allocateRoot{"Allocate Wfm setting verification root node"};
    StandardAttribute<double> writeTimeout{channel0, attributeId::kStreamingWriteTimeout, 5.0};
    midt::ConstNode<bool> streamingSupported;
    StandardAttribute<std::string> nameAttribute{channel0, attributeId::kStreamingWaveformName, ""};
    StandardAttribute<int> handleAttribute{channel0, attributeId::kStreamingWaveformHandle, -1};
    midt::IntermediateNode<std::string> streamingWaveformName{"streamingWaveformName"};
    StreamingWriteTimeoutBuilder timeout{writeRoot, engine, writeTimeout};
    StreamingWaveformNameBuilder name{
        tree,          writeRoot,       allocateRoot,         engine, streamingSupported,
        nameAttribute, handleAttribute, streamingWaveformName};
};

TEST_F(StreamingBuildersTest, TheWriteTimeoutReachesTheEngineInWholeMilliseconds) {
    struct Case {
        double seconds;
        std::uint32_t milliseconds;
    };
    // 10.5 s becomes 10500 ms. The largest accepted value is 2147483647 ms, which is 2^31 - 1. The
    // last case lies only about 1e-9 s above that limit, and such a rounding error must still give
    // the limit instead of a refusal.
    for (const Case& c : {Case{0.0, 0}, Case{10.5, 10500}, Case{2147483.647, 2147483647},
                          Case{2147483.647 * (1 + 5e-16), 2147483647}}) {
        writeTimeout.recruitErrorInfo().setDesired(c.seconds);
        writeRoot.resolve();
        EXPECT_EQ(engine.getStreamingWriteTimeout(), c.milliseconds) << c.seconds;
    }
    // One millisecond below zero, and one above the limit: 2147483.648 s would be 2147483648 ms.
    // The engine must still hold the value from the last accepted case above, so the order of the
    // two loops matters.
    for (double refused : {-0.001, 2147483.648}) {
        writeTimeout.recruitErrorInfo().setDesired(refused);
        test::refusalOf(writeRoot, qxtest::kIviInvalidValue);
        EXPECT_EQ(engine.getStreamingWriteTimeout(), 2147483647u) << "kept";
    }
}

TEST_F(StreamingBuildersTest, NameAndHandleFillEachOtherIn) {
    tree.resolve();
    EXPECT_EQ(streamingWaveformName.getCoerced(), "");
    EXPECT_EQ(handleAttribute.recruitCoercedReader().getCoerced(), -1);

    // These two come first so that a lookup which merely took the first waveform would give the
    // wrong handle.
    addNamedWaveform("w0");
    addNamedWaveform("w1");
    const std::uint32_t streamed = addNamedWaveform("streamed", kStreamable);
    resolveName("streamed", -1);
    EXPECT_EQ(handleAttribute.recruitCoercedReader().getCoerced(), static_cast<int>(streamed));

    // The reverse direction: the handle alone must produce the name, both in the attribute and in
    // the node handed on to other builders.
    resolveName("", static_cast<int>(streamed));
    EXPECT_EQ(nameAttribute.recruitCoercedReader().getCoerced(), "streamed");
    EXPECT_EQ(streamingWaveformName.getCoerced(), "streamed");
}

// As the resolve refuses them, so does the check of a value set after the other: whichever comes last.
TEST_F(StreamingBuildersTest, ANameAndAHandleOfDifferentWaveformsAreRefused) {
    // Three waveforms ahead of the named one give it handle 3 and the next one handle 4, the two
    // numbers written out in the expected text below.
    addNamedWaveform("w0");
    addNamedWaveform("w1");
    addNamedWaveform("w2");
    const std::uint32_t named = addNamedWaveform("streamed", kStreamable);
    ASSERT_EQ(named, 3u);
    ASSERT_EQ(addNamedWaveform("other"), 4u);
    // The handle is reported as the attribute at fault, with 4 as invalid and 3, the handle of the
    // named waveform, as valid. This holds even when the name was the value checked last.
    const std::string refusal =
        R"([{"type":"usage","usage":"kUsageTypeAttributeIdentifier","value":1150324,"value_type":"uint32_t"},)"
        R"({"type":"usage","usage":"kUsageTypeChannelName","value":"0","value_type":"string"},)"
        R"({"type":"usage","usage":"kUsageTypeInvalidValue","value":4,"value_type":"int32_t"},)"
        R"({"type":"usage","usage":"kUsageTypeValidValues","value":3,"value_type":"int32_t"},)"
        R"({"type":"comment","comment":"Invalid value for waveform handle."}])";
    // Runs a check that must throw and returns its ordered entries, so that they can be compared
    // with those of a refused resolve.
    const auto checkRefusal = [](const std::function<void()>& check) {
        qxerr::Status caught;
        qxtest::expectThrows(check, caught);
        EXPECT_EQ(caught.code, qxtest::kIviInvalidValue);
        return qxtest::orderedDataOf(caught);
    };
    nameAttribute.recruitErrorInfo().setDesired("streamed");
    EXPECT_EQ(checkRefusal([&] {
                  name.checkNamedTrial({attributeId::kStreamingWaveformHandle, "0"}, 4);
              }),
              refusal);
    handleAttribute.recruitErrorInfo().setDesired(4);
    EXPECT_EQ(failure(qxtest::kIviInvalidValue), refusal);
    // Clearing the name leaves handle 4 as the only desired value, so the trial of the name now
    // meets the conflict from the other side.
    nameAttribute.recruitErrorInfo().setDesired("");
    EXPECT_EQ(checkRefusal([&] {
                  name.checkNamedTextTrial({attributeId::kStreamingWaveformName, "0"}, "streamed");
              }),
              refusal);
    nameAttribute.recruitErrorInfo().setDesired("streamed");
    EXPECT_EQ(streamingWaveformName.getCoerced(), "");

    // With the handle withdrawn the name selects alone and the resolve passes. Deleting the
    // waveform then leaves a name that refers to nothing, which is refused with a different code.
    handleAttribute.recruitErrorInfo().setDesired(-1);
    tree.resolve();
    engine.deleteWaveform("streamed");
    failure(static_cast<std::int32_t>(0xBFFA829D));
}

class NoStreamingTest : public StreamingBuildersTest {
protected:
    NoStreamingTest() : StreamingBuildersTest(false) {}
};

TEST_F(NoStreamingTest, ANameOrAHandleWithoutStreamingIsUnsupportedNamingTheAttributeGiven) {
    // An empty name and a handle of -1 ask for no streaming, so the defaults resolve even where it
    // is unsupported.
    tree.resolve();
    // Zero counts as a given handle. The test adds no waveform, yet the expected code is the one
    // for missing support.
    handleAttribute.recruitErrorInfo().setDesired(0);
    EXPECT_EQ(
        failure(static_cast<std::int32_t>(0xBFFA0012)),
        R"([{"type":"usage","usage":"kUsageTypeAttributeIdentifier","value":1150324,"value_type":"uint32_t"},)"
        R"({"type":"usage","usage":"kUsageTypeChannelName","value":"0","value_type":"string"}])");
    // The handle is still 0 here, so both are given, and the refusal must mention the name's
    // attribute number.
    nameAttribute.recruitErrorInfo().setDesired("w");
    EXPECT_THAT(failure(static_cast<std::int32_t>(0xBFFA0012)), testing::HasSubstr("1150326"));
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
