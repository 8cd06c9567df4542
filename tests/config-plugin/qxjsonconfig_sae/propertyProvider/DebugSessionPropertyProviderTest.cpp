/*
 * Checks how the debug session provider reads, validates and stores its two settings, using a
 * configuration store with one board. The fixture puts a counting factory in front of the store's
 * own factory and hands it to both the shared configuration and the provider, so a test can tell
 * whether a call opened the configuration. Values come in through load() or a write and leave
 * through getProperties(); writes are also checked in the stored entry and the file text.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "config-plugin/qxjsonconfig/SynchronizedConfiguration.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/DebugSessionPropertyProvider.h"
#include "tests/config-plugin/qxjsonconfig/StoreFixture.h"
#include "tests/config-plugin/qxjsonconfig_sae/propertyProvider/ProviderFixture.h"

namespace qxjsonconfig_sae::test {
namespace {

using qxtest::kBoardToken;

// Unsigned setting that accepts 0 and 1; a board with nothing stored loads as 1. The setting below
// is a bool that loads as false.
constexpr std::uint32_t kConfiguration = 0x10002000;
constexpr std::uint32_t kOutOfProcess = 0x10003000;

// Counts the iterators made, one per opening of the configuration.
class CountingFactory : public qxjsonconfig::DeviceIteratorFactoryInterface {
public:
    explicit CountingFactory(qxjsonconfig::DeviceIteratorFactoryInterface& factory) : factory_(factory) {}
    qxjsonconfig::DeviceIteratorInterface* create() override {
        // Counted before the call is passed on, so an attempt that fails counts as well.
        ++created;
        return factory_.create();
    }
    // Atomic, so the count stays well defined if iterators are made on another thread.
    std::atomic<int> created{0};

private:
    // Not owned; the fixture declares its store before this factory, so the store outlives it.
    qxjsonconfig::DeviceIteratorFactoryInterface& factory_;
};

class DebugSessionTest : public ::testing::Test {
protected:
    // The board goes into the tree before the shared configuration is built, which is why that
    // object is made in the body and not in the initializer list.
    DebugSessionTest() : counting_(store_.factory()) {
        store_.tree.addBoard({});
        synchronized_ = std::make_unique<qxjsonconfig::SynchronizedConfiguration>(store_.file(), counting_,
                                                                                  store_.chain());
        // Openings made during the setup are wiped out, so tests count from 0.
        counting_.created = 0;
    }

    std::unique_ptr<DebugSessionPropertyProvider> makeProvider() {
        return std::make_unique<DebugSessionPropertyProvider>(kBoardToken.c_str(), *synchronized_,
                                                              store_.file(), counting_, store_.chain());
    }

    // Writes (or only checks) the bag's values of the tags; answers the accepted tags.
    PropertyTagSet set(DebugSessionPropertyProvider& provider, const sysapicpp::PropertyBagHandle& bag,
                       const PropertyTagList& tags, bool checkOnly, bool& report) {
        // Starts empty for this call, while report belongs to the caller and shows whether the
        // provider changed it. If setProperties() throws, the accepted tags are lost, so a test
        // that needs them must call it directly.
        PropertyTagSet accepted;
        provider.setProperties(bag, tags, checkOnly, accepted, report, nullptr);
        return accepted;
    }

    // The order matters: the counting factory is built from the store and the shared configuration
    // uses both, so it has to be destroyed first.
    qxtest::StoreFixture store_;
    CountingFactory counting_;
    std::unique_ptr<qxjsonconfig::SynchronizedConfiguration> synchronized_;
};

// Before load() the bag gets just the tag 0x10001000. The two settings follow after it, with their
// defaults, and an index tag such as kConfiguration + 1 is not provided.
TEST_F(DebugSessionTest, SettingsAreWrittenOnlyOnceLoaded) {
    const auto provider = makeProvider();
    auto bag = newBag();
    provider->getProperties(bag);
    EXPECT_EQ(tagsIn(bag), (std::set<std::uint32_t>{0x10001000}));
    EXPECT_TRUE(bag.getBool(0x10001000));

    provider->load();
    bag = newBag();
    provider->getProperties(bag);
    EXPECT_EQ(bag.getUInt32(kConfiguration), 1u);
    EXPECT_FALSE(bag.getBool(kOutOfProcess));
    EXPECT_EQ(provider->providesProperty(kConfiguration), kProvided);
    EXPECT_EQ(provider->providesProperty(kConfiguration + 1), kNotProvided);
}

// The valid tag comes first in the list on purpose. Check-only mode has accepted kOutOfProcess by
// the time it reaches the value 2 and throws, while write mode leaves the accepted set empty. The
// report flag keeps its true in both modes.
TEST_F(DebugSessionTest, ConfigurationAboveOneIsRefusedInBothModesBeforeTheFileIsOpened) {
    const auto provider = makeProvider();
    const std::string fileBefore = store_.fileText();
    const auto bag = newBag();
    bag.setUInt32(kConfiguration, 2);
    bag.setBool(kOutOfProcess, true);
    for (const bool checkOnly : {true, false}) {
        PropertyTagSet accepted;
        bool report = true;
        try {
            provider->setProperties(bag, {kOutOfProcess, kConfiguration}, checkOnly, accepted, report,
                                    nullptr);
            FAIL() << "no exception";
        } catch (const sysapicpp::ValidationValueException& error) {
            EXPECT_EQ(static_cast<std::uint32_t>(error.hresult()), 0x8004037Fu);
            EXPECT_EQ(lineOf(error), "122");
        }
        EXPECT_EQ(accepted, checkOnly ? PropertyTagSet{kOutOfProcess} : PropertyTagSet{});
        EXPECT_TRUE(report);
    }
    // The range check runs before any opening, so the valid kOutOfProcess value in the same call
    // is not stored either.
    EXPECT_EQ(counting_.created, 0);
    EXPECT_EQ(store_.fileText(), fileBefore);

    const auto mistyped = newBag();
    // The value 0 is within range but stored as a signed integer, so it is the type that is
    // refused, with a code other than that of a bad value.
    mistyped.setInt32(kConfiguration, 0);
    bool report = false;
    EXPECT_EQ(failureOf([&] { set(*provider, mistyped, {kConfiguration}, true, report); }), 0x80040370u);
}

// Acceptance goes by tag group: kOutOfProcess + 1 passes although it is not the base tag, and
// kOutOfProcess passes although the bag holds no value for it. The tag 0x1001000 belongs to
// neither group and is left out.
TEST_F(DebugSessionTest, CheckOnlyAcceptsTheTagsOfBothSettingGroups) {
    const auto provider = makeProvider();
    const auto bag = newBag();
    bag.setUInt32(kConfiguration, 1);
    bool report = true;
    EXPECT_EQ(
        set(*provider, bag, {kConfiguration, kOutOfProcess, 0x1001000, kOutOfProcess + 1}, true, report),
        (PropertyTagSet{kConfiguration, kOutOfProcess, kOutOfProcess + 1}));
    EXPECT_TRUE(report);
    EXPECT_EQ(counting_.created, 0);
}

// Two settings share one opening. A write returns no accepted tags, clears the report flag, and
// leaves the new values in the provider, so getProperties() shows them without a load().
TEST_F(DebugSessionTest, WriteOpensTheConfigurationOnceAndHoldsTheWrittenValues) {
    const auto provider = makeProvider();
    const auto bag = newBag();
    bag.setUInt32(kConfiguration, 0);
    bag.setBool(kOutOfProcess, true);
    bool report = true;
    EXPECT_TRUE(set(*provider, bag, {kConfiguration, kOutOfProcess}, false, report).empty());
    EXPECT_FALSE(report);
    EXPECT_EQ(counting_.created, 1);

    const auto read = newBag();
    provider->getProperties(read);
    EXPECT_EQ(read.getUInt32(kConfiguration), 0u);
    EXPECT_TRUE(read.getBool(kOutOfProcess));
    store_.open([&](qxjsonconfig::Configuration& configuration) {
        const std::string persisted = store_.entryText(configuration, qxjsonconfig::kPersisted, kBoardToken);
        // The search text contains the tab that the JSON printer puts after the colon, so a change
        // in the print format would break these checks.
        EXPECT_NE(persisted.find("\"debug_session_configuration\":\t0"), std::string::npos) << persisted;
        EXPECT_NE(persisted.find("\"debug_session_server_is_out_of_process\":\ttrue"), std::string::npos);
    });

    // The write reached the shared configuration: a new provider loads it.
    const auto fresh = makeProvider();
    fresh->load();
    const auto loaded = newBag();
    fresh->getProperties(loaded);
    EXPECT_EQ(loaded.getUInt32(kConfiguration), 0u);
}

// A tag outside both groups ends the call before the configuration is opened and leaves the flag
// alone.
TEST_F(DebugSessionTest, WriteOfIndexTagsOrOtherTagsChangesNothing) {
    const auto provider = makeProvider();
    const auto bag = newBag();
    bag.setBool(kOutOfProcess, true);
    bool report = true;
    set(*provider, bag, {0x10001000}, false, report);
    EXPECT_EQ(counting_.created, 0);
    EXPECT_TRUE(report);

    const std::string fileBefore = store_.fileText();
    set(*provider, bag, {kOutOfProcess + 1}, false, report);
    // The index tag lies in a settings group, so the configuration is opened this time, but no
    // setting is written: the file text stays the same.
    EXPECT_EQ(counting_.created, 1);
    EXPECT_EQ(store_.fileText(), fileBefore);
    const auto read = newBag();
    provider->getProperties(read);
    // The provider was not loaded and took nothing from the bag, so it has no value to show.
    EXPECT_FALSE(read.hasProperty(kOutOfProcess));
}

}  // namespace
}  // namespace qxjsonconfig_sae::test
