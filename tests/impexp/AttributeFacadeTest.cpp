// Session facades over the IVI engine stand-in, with a recording value reader.
#include "impexp/importexport/AttributeFacade.h"

#include <gmock/gmock.h>

#include "impexp/importexport/AttributeFacadeFactory.h"
#include "impexp/importexport/IviValueTypes.h"
#include "tests/impexp/ImpexpTestSupport.h"

namespace impexptest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The sign bit is clear, so this is a positive ViStatus, which IVI treats as a warning and not as
// an error.
constexpr ViStatus kWarning = 0x3FFA0001;

struct FacadeFixture : ::testing::Test {
    ChannelSession session;
    RecordingReader reader;
    // Declared last because it is built from the session's wrapper and the reader, which must
    // exist first.
    impexp::AttributeFacadeFactory factory{session.wrapper, reader};
};

using FactoryChecks = FacadeFixture;

TEST_F(FactoryChecks, AnUnavailableAttributeIsAnInvalidAttribute) {
    // The attribute exists in the engine but carries the not-supported flag, and that alone must
    // make the factory refuse it.
    addEngineAttribute<ViInt32>(session.wrapper, kFirstAttr, 0, IVI_VAL_NOT_SUPPORTED);
    const auto error = thrownBy([&] { factory.create({kFirstAttr, ""}); });
    EXPECT_EQ(error.code(), static_cast<ViStatus>(0xBFFA000C));
    // File and line are compared as text, so the error detail has to carry exactly these values.
    EXPECT_THAT(detailOf(error), HasSubstr(R"("file":"impexp/importexport/AttributeFacade","line":58,)"));
    EXPECT_THAT(
        detailOf(error),
        HasSubstr(R"("ordered_data":[{"type":"usage","usage":"kUsageTypeAttributeId","value":1150001,)"));
}

TEST_F(FactoryChecks, AChannelTheEngineDoesNotAcceptIsRefusedWithIdAndChannel) {
    addEngineAttribute<ViInt32>(session.wrapper, kFirstAttr, 0, 0, "Channel");
    addEngineAttribute<ViInt32>(session.wrapper, kFirstAttr + 1, 0);
    ivitesting::ScopedFaults faults;
    // Three ways to be refused: a channel the per-channel attribute does not accept, a channel
    // given for an attribute added without channels, and a valid pair for which validation answers
    // a warning. The warning case comes last, since its fault is injected when the loop reaches it
    // and so cannot affect the other two.
    const struct {
        ViAttr id;
        const char* channel;
        ViStatus validationFault;
    } cases[] = {
        {kFirstAttr, "5", VI_SUCCESS}, {kFirstAttr + 1, "0", VI_SUCCESS}, {kFirstAttr, "0", kWarning}};
    for (const auto& c : cases) {
        if (c.validationFault != VI_SUCCESS)
            faults.inject("Ivi_ValidateAttrForRepCapName", c.validationFault);
        const auto error = thrownBy([&] { factory.create({c.id, c.channel}); });
        EXPECT_EQ(error.code(), static_cast<ViStatus>(0xBFFA0046)) << c.channel;
        EXPECT_THAT(detailOf(error), HasSubstr(R"("file":"impexp/importexport/AttributeFacade","line":64,)"));
        EXPECT_THAT(
            detailOf(error),
            HasSubstr(
                R"("usage":"kUsageTypeAttributeId","value":)" + std::to_string(c.id) +
                R"(,"value_type":"uint32_t"},{"type":"usage","usage":"kUsageTypeChannelName","value":")" +
                c.channel + "\""));
    }
}

TEST_F(FactoryChecks, ATypeCodeOutsideTheSevenGivesAnEmptyFacade) {
    addEngineAttribute<ViInt32>(session.wrapper, kFirstAttr, 0);
    // The engine answers a warning without a type: the code stays 0.
    ivitesting::ScopedFaults faults;
    faults.inject("Ivi_GetAttributeType", kWarning);
    // The result is null and nothing is thrown, so a caller has to check the pointer before using
    // it.
    EXPECT_EQ(factory.create({kFirstAttr, ""}), nullptr);
}

TEST_F(FactoryChecks, NamesOfTheLongestLengthAreReadWhole) {
    // 255 characters and the terminating null take 256 bytes; a smaller buffer would cut the name.
    const std::string name(255, 'N');
    ASSERT_EQ(Ivi_AddAttributeViBoolean(session.vi, kFirstAttr, name.c_str(), VI_FALSE, 0, nullptr, nullptr),
              VI_SUCCESS);
    EXPECT_EQ(factory.create({kFirstAttr, ""})->getName(), name);
}

// Runs the same test for each value type. The helpers hide where types differ: strings are added
// to the engine as ViConstString and read back through a function of their own.
template <class T>
struct FacadeTypes : FacadeFixture {
    // The values used for writing differ from T{}, so a write that is lost, or that lands on
    // another channel, can be noticed. The integer fits in 32 bits and so suits the narrower types
    // too.
    static T sample() {
        static int target = 0;
        if constexpr (std::is_same_v<T, std::string>)
            return "set \"by\" user";
        else if constexpr (std::is_same_v<T, ViAddr>)
            return &target;
        else if constexpr (std::is_same_v<T, ViReal64>)
            return 0.125;
        else if constexpr (std::is_same_v<T, ViBoolean>)
            return VI_TRUE;
        else
            return static_cast<T>(0x7654321);
    }
    using EngineType = std::conditional_t<std::is_same_v<T, std::string>, ViConstString, T>;
    // ViAddr attributes must be hidden, so that no user call reaches them.
    static constexpr IviAttrFlags kFlags = std::is_same_v<T, ViAddr> ? IVI_VAL_HIDDEN : 0;

    // Asks the engine directly, past the facade and the recording reader, to see what was really
    // stored for a channel.
    T engineValue(const char* channel) {
        if constexpr (std::is_same_v<T, std::string>) {
            std::string value;
            miivi::getAttributeString(session.wrapper, channel, kFirstAttr, 0, value);
            return value;
        } else {
            T value{};
            miivi::getAttribute(session.wrapper, channel, kFirstAttr, 0, &value);
            return value;
        }
    }
};

using ValueTypes = ::testing::Types<ViInt32, ViInt64, ViReal64, std::string, ViAddr, ViSession, ViBoolean>;
TYPED_TEST_SUITE(FacadeTypes, ValueTypes);

TYPED_TEST(FacadeTypes, ReadThroughTheReaderAndWriteAsTheUser) {
    using T = TypeParam;
    addEngineAttribute<typename TestFixture::EngineType>(this->session.wrapper, kFirstAttr, {},
                                                         TestFixture::kFlags, "Channel");
    const auto base = this->factory.create({kFirstAttr, "1"});
    // The factory returns the base type; the cast succeeds if it picked the facade for T from the
    // engine's type code.
    auto* facade = dynamic_cast<impexp::IviAttributeInterface<T>*>(base.get());
    ASSERT_NE(facade, nullptr);
    EXPECT_EQ(facade->getType(), impexp::IviValueType<T>::code);
    EXPECT_EQ(facade->getKey(), (impexp::AttributeKey{kFirstAttr, "1"}));
    EXPECT_EQ(facade->getName(), "ATTR_1150001");

    // The expected value comes from the reader's own set and not from the engine, which proves
    // that reading goes through the reader. The recorded call then shows channel and attribute id.
    EXPECT_EQ(facade->getValue(), std::get<T>(this->reader.values));
    ASSERT_EQ(this->reader.calls.size(), 1u);
    EXPECT_THAT(this->reader.calls[0], ::testing::EndsWith(" 1 1150001"));

    // ViAddr attributes are hidden from user calls, so the write half is left out for them.
    if constexpr (!std::is_same_v<T, ViAddr>) {
        EXPECT_FALSE(facade->wasSetByUser());
        facade->setValue(TestFixture::sample());
        EXPECT_EQ(this->engineValue("1"), TestFixture::sample());
        EXPECT_TRUE(facade->wasSetByUser());
        // Channel 0 still has the default, so the write to channel 1 stayed on its own channel.
        EXPECT_EQ(this->engineValue("0"), T{});
    }
}

}  // namespace
}  // namespace impexptest
