// Option-string information of new and existing sessions, and the driver's DriverSetup keys.
#include <gmock/gmock.h>

#include <string>

#include "foundation/constants/DeviceConfigurationKeys.h"
#include "miivi/errors/CopyToUserBuffer.h"
#include "miivi/iviwrapper/IviWrapper.h"
#include "qxslid/DriverSetup.h"
#include "qxslid/OptionInfoFromIVI.h"
#include "qxslid/OptionStringInformation.h"
#include "tests/miivi/MiiviTestSupport.h"
#include "tests/support/StatusCodes.h"

namespace qxslid {
namespace {

using miivitest::thrownBy;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Checks how an option string becomes driver settings. OptionStringInformation interprets the
// string in a session that it opens through a wrapper factory, while OptionInfoFromIVI reads a
// session that is already open. applyDriverSetup then turns a DriverSetup text into a parser, from
// which the readDriverSetup functions fetch typed values by key. Injected faults and a wrapper
// subclass stand in where a failing engine or a cut value is needed.
TEST(OptionStringInformation, InterpretsTheOptionsInATemporarySession) {
    // Taken as a baseline, since only the difference from it shows a session left open.
    const std::size_t sessions = ivitesting::openSessionCount();
    const miivi::OptionStringInformation info("PXI1Slot2", "Simulate=1, DriverSetup=Model:6634; Channels:0",
                                              miivi::IviWrapperFactory(), "qxFgen");
    EXPECT_EQ(info.resourceName(), "PXI1Slot2");
    EXPECT_EQ(info.optionString(), "Simulate=1, DriverSetup=Model:6634; Channels:0");
    EXPECT_FALSE(info.isLogicalName());
    EXPECT_TRUE(info.simulate());
    EXPECT_EQ(info.driverSetup(), "Model:6634; Channels:0");
    EXPECT_EQ(ivitesting::openSessionCount(), sessions) << "the temporary session is disposed";

    const miivi::OptionStringInformation plain("PXI1Slot2", "", miivi::IviWrapperFactory(), "qxFgen");
    EXPECT_FALSE(plain.simulate());
    EXPECT_EQ(plain.driverSetup(), "");
}

TEST(OptionStringInformation, ResolvesALogicalName) {
    // Must stay in scope while info is built. The option string passed below is empty, so the
    // simulation flag and Model:6624 come from the options stored with the logical name.
    ivitesting::ScopedLogicalName logical(
        miivitest::logicalName("MyFgen", "PXI1Slot3", "Simulate=1, DriverSetup=Model:6624"));
    const miivi::OptionStringInformation info("MyFgen", "", miivi::IviWrapperFactory(), "qxFgen");
    EXPECT_TRUE(info.isLogicalName());
    EXPECT_EQ(info.resourceName(), "PXI1Slot3");
    EXPECT_TRUE(info.simulate());
    EXPECT_EQ(info.driverSetup(), "Model:6624");
}

TEST(OptionStringInformation, AnEngineFailureThrowsAndLeavesNoSession) {
    const std::size_t sessions = ivitesting::openSessionCount();
    ivitesting::ScopedFaults faults;
    // Makes the reading of string attributes fail, so the exception leaves the constructor; the
    // count below shows that no session stays behind.
    faults.inject("Ivi_GetAttributeViString", IVI_ERROR_CANNOT_RECOVER);
    EXPECT_EQ(thrownBy([] {
                  miivi::OptionStringInformation("PXI1Slot2", "", miivi::IviWrapperFactory(), "qxFgen");
              }).code(),
              IVI_ERROR_CANNOT_RECOVER);
    EXPECT_EQ(ivitesting::openSessionCount(), sessions);
}

// An engine that hands out at most 511 characters of the DriverSetup value and takes every resource
// name for a plain one.
struct CuttingEngine : miivi::IviWrapper {
    using IviWrapper::IviWrapper;
    ViStatus GetInfoFromResourceName(ViConstRsrc, ViConstString, ViChar* resource, ViChar* options,
                                     ViBoolean* isLogicalName, bool) override {
        resource[0] = options[0] = '\0';
        *isLogicalName = VI_FALSE;
        return VI_SUCCESS;
    }
    // Fetches the value into a local buffer and cuts it there, before copying it with the caller's
    // size. Offering a larger buffer or asking again therefore does not bring the rest.
    ViStatus GetAttributeViString(ViConstString channel, ViAttr id, ViInt32 flags, ViInt32 size,
                                  ViChar* value, bool noThrow) override {
        char whole[2048];
        IviWrapper::GetAttributeViString(channel, id, flags, sizeof whole, whole, noThrow);
        // Keeps indices 0 to 510, which is 511 characters; a shorter value ends at its own earlier
        // terminator and is unaffected.
        whole[511] = '\0';
        return static_cast<ViStatus>(miivi::copyToUserBuffer(whole, static_cast<std::uint64_t>(size), value));
    }
};

struct CuttingFactory : miivi::IviWrapperFactoryInterface {
    std::unique_ptr<miivi::IviWrapperInterface> create(ViSession session) const override {
        return std::make_unique<CuttingEngine>(session);
    }
};

TEST(OptionStringInformation, CompletesADriverSetupTheEngineCut) {
    // 6 + 600 gives 606 characters, of which the engine yields 511, so the last 95 have to come
    // from the option string.
    const std::string longSetup = "model:" + std::string(600, 'm');
    const std::string options = "Simulate=1, DriverSetup=" + longSetup;
    EXPECT_EQ(miivi::OptionStringInformation("PXI1Slot2", options.c_str(), CuttingFactory(), "qxFgen")
                  .driverSetup(),
              longSetup);
    // 6 + 505 gives 511 characters, exactly the limit: the value is as long as a cut one but
    // already complete, and must come back unchanged.
    const std::string exact = "model:" + std::string(505, 'm');
    EXPECT_EQ(miivi::OptionStringInformation("PXI1Slot2", ("DriverSetup=" + exact).c_str(), CuttingFactory(),
                                             "qxFgen")
                  .driverSetup(),
              exact);
}

TEST(OptionInfoFromIVI, TakesTheInformationOfAnExistingSession) {
    miivitest::EngineSession vi("Simulate=1, DriverSetup=Model:6634");
    miivi::IviWrapper wrapper(vi);
    // The option string given here has no DriverSetup, yet Model:6634 is expected below: the setup
    // text comes from the session, while the resource name and option string are returned as
    // given.
    const qxVelmarQXFgenPlugin::OptionInfoFromIVI info("PXI1Slot4", "Simulate=1", wrapper);
    EXPECT_EQ(info.resourceName(), "PXI1Slot4");
    EXPECT_EQ(info.optionString(), "Simulate=1");
    EXPECT_TRUE(info.isLogicalName());
    EXPECT_TRUE(info.simulate());
    EXPECT_EQ(info.driverSetup(), "Model:6634");
    // Null strings are accepted, and the resource name is then empty.
    EXPECT_EQ(qxVelmarQXFgenPlugin::OptionInfoFromIVI(nullptr, nullptr, wrapper).resourceName(), "");
}

// Option information carrying only a DriverSetup text.
struct DriverSetupText : miivi::OptionStringInformationInterface {
    explicit DriverSetupText(std::string text) : text_(std::move(text)) {}
    const std::string& resourceName() const override { return text_; }
    const std::string& optionString() const override { return text_; }
    bool isLogicalName() const override { return false; }
    bool simulate() const override { return true; }
    std::string driverSetup() const override { return text_; }
    std::string text_;
};

// The option object is a temporary that is gone when this returns, so the tests read from a parser
// that outlives it.
std::unique_ptr<DriverSetupParser> applied(const std::string& text) {
    return qxVelmarQXFgenPlugin::applyDriverSetup(DriverSetupText(text));
}

TEST(ApplyDriverSetup, DefinesEveryConfigurationKeyButTokens) {
    for (const std::string& key : qxVelmarQXFgenPlugin::kDeviceConfigurationKeys) {
        const std::string item = key + ":1";
        if (key == "Tokens") {
            // Tokens is in the key list but is refused as a tag in the text; single tokens are
            // given by numbered keys such as Token2.
            const qxerr::Exception refused = thrownBy([&] { applied(item); });
            EXPECT_EQ(refused.code(), qxtest::kIviBadOptionValue);
            EXPECT_THAT(refused.status().detailText(),
                        HasSubstr(R"("usage":"kSidlInvalidTag","value":"Tokens")"));
        } else {
            EXPECT_NO_THROW(applied(item)) << key;
        }
    }
    // Keys match whatever their case, so this text gives the model twice and is refused.
    EXPECT_EQ(thrownBy([] { applied("model:ZEDo-6634;MODEL:ZEDo-6624"); }).code(),
              qxtest::kIviBadOptionValue);
}

TEST(ApplyDriverSetup, ReadersReportAbsentKeysOfABlankText) {
    // Blank text is no error and yields a parser without keys. The readers report absence
    // differently: found is false, the optional is empty, or the tokens are zero.
    const auto parser = applied("   ");
    EXPECT_FALSE(qxVelmarQXFgenPlugin::readDriverSetupInt32(*parser, "Priority").found);
    const auto autoClose =
        qxVelmarQXFgenPlugin::readDriverSetupAutoCloseBehavior(*parser, "AutoCloseBehavior");
    EXPECT_FALSE(autoClose.found);
    EXPECT_EQ(autoClose.value, 0);
    EXPECT_EQ(qxVelmarQXFgenPlugin::readDriverSetupValue(*parser, "model"), std::nullopt);
    EXPECT_THAT(qxVelmarQXFgenPlugin::readDriverSetupTokens(*parser).tokens, ElementsAre(0u, 0u, 0u, 0u));
}

TEST(ApplyDriverSetup, ReadersTakeTypedValues) {
    const std::string longModel(300, 'z');
    // The case of priority and Model differs from the names read below, and the lookup still finds
    // them. The digit in Token2 is an index from 0, so 5 lands in the third place.
    const auto parser = applied("Token2:5; priority:-3; AutoCloseBehavior:AnyProcess; Model:" + longModel);
    EXPECT_THAT(qxVelmarQXFgenPlugin::readDriverSetupTokens(*parser).tokens, ElementsAre(0u, 0u, 5u, 0u));
    const auto priority = qxVelmarQXFgenPlugin::readDriverSetupInt32(*parser, "Priority");
    EXPECT_TRUE(priority.found);
    EXPECT_EQ(priority.value, -3);
    EXPECT_EQ(qxVelmarQXFgenPlugin::readDriverSetupAutoCloseBehavior(*parser, "AutoCloseBehavior").value, 2);
    EXPECT_EQ(qxVelmarQXFgenPlugin::readDriverSetupValue(*parser, "model"), longModel);

    // Applying accepts both bad values; each is refused only when its own reader asks for it.
    const auto refused = applied("Token1:-1; AutoCloseBehavior:Sometimes");
    EXPECT_THAT(
        thrownBy([&] { qxVelmarQXFgenPlugin::readDriverSetupTokens(*refused); }).status().detailText(),
        HasSubstr("kSidlNotInteger"));
    EXPECT_EQ(thrownBy([&] {
                  qxVelmarQXFgenPlugin::readDriverSetupAutoCloseBehavior(*refused, "AutoCloseBehavior");
              }).code(),
              qxtest::kIviBadOptionValue);
}

}  // namespace
}  // namespace qxslid
