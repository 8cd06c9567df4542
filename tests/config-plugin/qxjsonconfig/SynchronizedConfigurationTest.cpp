/*
 * Exercises a shared configuration copy that refreshes itself on a signal and tells a waiting
 * thread which tokens changed. The tests alter the device tree, the file or the data, then signal
 * or update, and read the difference from waitForChanges as a map from change kind to tokens.
 * Wrappers around the iterator factory and the attribute provider count refreshes and completed
 * entries, or hold a file read halfway. A wait that should report nothing runs on a second thread
 * and is ended by stop, as it would otherwise block the test.
 */
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "config-plugin/qxjsonconfig/SynchronizedConfiguration.h"
#include "tests/config-plugin/qxjsonconfig/StoreFixture.h"

namespace qxjsonconfig {
namespace {

using qxtest::kBoardToken;
using qxtest::StoreFixture;

// Counts the refreshes (one iterator each).
class CountingFactory : public DeviceIteratorFactoryInterface {
public:
    explicit CountingFactory(DeviceIteratorFactoryInterface& factory) : factory_(factory) {}
    DeviceIteratorInterface* create() override {
        ++created;
        return factory_.create();
    }
    // Atomic because waitForChanges may run on another thread than the one that reads the count.
    std::atomic<int> created{0};

private:
    DeviceIteratorFactoryInterface& factory_;
};

class Synchronized : public ::testing::Test {
protected:
    // counting_ wraps the factory owned by store_, so store_ has to stay declared before it.
    Synchronized() : counting_(store_.factory()) {}

    // Each call builds a new configuration over the same file and tree. The constructor already
    // reads the file and takes one iterator, so what a test wants in the first copy must be in the
    // store before this call.
    std::unique_ptr<SynchronizedConfiguration> make() {
        return std::make_unique<SynchronizedConfiguration>(store_.file(), counting_, store_.chain());
    }

    // A wait on another thread that must not report anything: stop ends it.
    static void expectNothingReportedUntilStopped(SynchronizedConfiguration& configuration) {
        // The async policy forces a real thread. A deferred call would run only inside get, after
        // stop, and could not overlap with it.
        auto waiting = std::async(std::launch::async, [&] {
            ChangedTokens changes;
            return configuration.waitForChanges(changes);
        });
        // Stop may land before the wait begins or during it. Both orders must give false, so no
        // sleep is needed to line the threads up.
        configuration.stop();
        EXPECT_FALSE(waiting.get());
    }

    StoreFixture store_;
    CountingFactory counting_;
};

// Signals raised before a wait merge: the count goes from 1 at construction to 2, not to 3.
TEST_F(Synchronized, ANewBoardIsReportedAddedAfterOneRefreshForTwoSignals) {
    const auto configuration = make();
    EXPECT_EQ(counting_.created, 1);
    // Added after the construction, so the first copy lacks the board and the refresh has
    // something to report.
    store_.tree.addBoard({});
    configuration->signalChange();
    configuration->signalChange();
    ChangedTokens changes;
    ASSERT_TRUE(configuration->waitForChanges(changes));
    EXPECT_EQ(changes, (ChangedTokens{{kChangeAdded, {kBoardToken}}}));
    EXPECT_EQ(counting_.created, 2);
    expectNothingReportedUntilStopped(*configuration);
    // Still 2: the second signal left no refresh behind for the later wait to run.
    EXPECT_EQ(counting_.created, 2);
}

// Contrasts two ways of going away. A board out of the tree keeps its entry, with is_present
// turned false, and counts as changed; only deleting the entry itself counts as removed.
TEST_F(Synchronized, ABoardThatLeavesIsChangedAndADeletedEntryIsRemoved) {
    store_.tree.addBoard({});
    const auto configuration = make();
    store_.tree.removeBoard("board0");
    configuration->signalChange();
    ChangedTokens changes;
    ASSERT_TRUE(configuration->waitForChanges(changes));
    EXPECT_EQ(changes, (ChangedTokens{{kChangeChanged, {kBoardToken}}}));
    // Held across the deletion below to show that a snapshot already handed out does not follow
    // later updates.
    const std::shared_ptr<const ConfigurationData> before = configuration->snapshot();
    EXPECT_FALSE(before->getDeviceEntry(kBoardToken).getBool(keys::is_present, kRunTime));

    // No signalChange follows: opening the store with this configuration is what lets the saved
    // deletion reach the next wait.
    store_.open(
        [](Configuration& opened) {
            opened.data().removeDeviceEntry(kBoardToken);
            opened.save();
        },
        configuration.get());
    ASSERT_TRUE(configuration->waitForChanges(changes));
    EXPECT_EQ(changes, (ChangedTokens{{kChangeRemoved, {kBoardToken}}}));
    EXPECT_TRUE(configuration->snapshot()->deviceEntries().empty());
    // The older snapshot still has its one entry, so a new copy replaced it instead of being
    // edited in place. Readers can therefore keep a snapshot without locking.
    EXPECT_EQ(before->deviceEntries().size(), 1u);
}

TEST_F(Synchronized, AFailedRefreshKeepsTheCurrentCopyAndReportsNothing) {
    store_.tree.addBoard({});
    const auto configuration = make();
    // The tree changes together with the file. Were a refresh applied in part, is_present would
    // turn false although the file could not be parsed.
    store_.writeFileText("{ broken");
    store_.tree.removeBoard("board0");
    configuration->signalChange();
    expectNothingReportedUntilStopped(*configuration);
    const std::shared_ptr<const ConfigurationData> current = configuration->snapshot();
    EXPECT_TRUE(current->getDeviceEntry(kBoardToken).getBool(keys::is_present, kRunTime));
    // The broken text has to survive as well: a failed refresh must not save the current copy over
    // it.
    EXPECT_EQ(store_.fileText(), "{ broken");
}

TEST_F(Synchronized, AfterStopEveryWaitReturnsFalse) {
    const auto configuration = make();
    configuration->stop();
    // Filled beforehand to show that the wait clears its output even when it returns false.
    ChangedTokens changes{{kChangeAdded, {"stale"}}};
    EXPECT_FALSE(configuration->waitForChanges(changes));
    EXPECT_TRUE(changes.empty());
}

// Stops the first entry of a file read, once armed, until released.
class PausingProvider : public AttributeProviderInterface {
public:
    explicit PausingProvider(AttributeProviderInterface& provider) : provider_(provider) {}
    void provide(DeviceIteratorInterface* device, ConfigurationData* configuration, cJSON* persisted,
                 cJSON* runTime) override {
        // The exchange lets exactly one call pause per arming. A second pause would call set_value
        // again on the same promise, which throws.
        if (armed.exchange(false)) {
            reached.set_value();
            release.get_future().wait();
        }
        provider_.provide(device, configuration, persisted, runTime);
    }

    // False at first, so the read made while the configuration is constructed passes straight
    // through.
    std::atomic<bool> armed{false};
    // Set by the reading thread once it is held, while release is set by the test to let it go on.
    // Both are good for one pause only, since a promise gives out its future once.
    std::promise<void> reached;
    std::promise<void> release;

private:
    AttributeProviderInterface& provider_;
};

// Forces one interleaving: a refresh starts reading the file, an update with SIM:NEW lands, then
// the read finishes with older data. The late result must neither drop SIM:NEW nor be reported.
TEST_F(Synchronized, AFileReadThatAnUpdateOvertookKeepsTheUpdate) {
    store_.tree.addBoard({});
    PausingProvider pausing(store_.chain());
    SynchronizedConfiguration configuration(store_.file(), counting_, pausing);
    // Armed only after the construction. Earlier, the constructor would block on this very thread,
    // which is the one that has to release it.
    pausing.armed = true;
    configuration.signalChange();
    auto waiting = std::async(std::launch::async, [&] {
        ChangedTokens changes;
        configuration.waitForChanges(changes);
        return changes;
    });
    // Past this point the read is known to be inside provide, so the update below surely overtakes
    // it.
    pausing.reached.get_future().wait();
    // Snapshots are const and shared, so the update starts from a private copy.
    ConfigurationData saved(*configuration.snapshot());
    saved.addDeviceEntry("SIM:NEW", qxjsonlh::parse(R"({"alias":"NEW","simulated":true})"),
                         qxjsonlh::createObject());
    configuration.update(saved);
    pausing.release.set_value();
    EXPECT_EQ(waiting.get(), (ChangedTokens{{kChangeAdded, {"SIM:NEW"}}}));
    EXPECT_EQ(configuration.snapshot()->deviceEntries().count("SIM:NEW"), 1u);
}

// Counts the entries completed.
class CountingProvider : public AttributeProviderInterface {
public:
    explicit CountingProvider(AttributeProviderInterface& provider) : provider_(provider) {}
    void provide(DeviceIteratorInterface* device, ConfigurationData* configuration, cJSON* persisted,
                 cJSON* runTime) override {
        // One call stands for one completed entry, so a parse of a file with two entries adds 2.
        ++calls;
        provider_.provide(device, configuration, persisted, runTime);
    }
    std::atomic<int> calls{0};

private:
    AttributeProviderInterface& provider_;
};

// Follows the number of completed entries through a transaction, a refresh and a foreign save: 2
// after construction, still 2 after the first two, 3 after the last.
TEST_F(Synchronized, AFileThatHoldsWhatThisProcessLastReadOrWroteIsNotParsedAgain) {
    store_.writeFileText(
        R"({"version":1,"oldest_compatible_version":1,"devices":{)"
        R"("SIM:A":{"alias":"A","simulated":true},"SIM:B":{"alias":"B","simulated":true}}})");
    CountingProvider counting(store_.chain());
    SynchronizedConfiguration configuration(store_.file(), counting_, counting);
    EXPECT_EQ(counting.calls, 2);
    // Opens the file with the configuration's memo, applies the change and hands the result back
    // through update. The memo is what allows an open to reuse data whose text is already known.
    const auto transaction = [&](const std::function<void(ConfigurationData&)>& change) {
        const std::unique_ptr<DeviceIteratorInterface> iterator(counting_.create());
        Configuration opened(store_.file(), *iterator, counting, nullptr, &configuration.memo());
        change(opened.data());
        configuration.update(opened.share());
    };
    transaction([](ConfigurationData& data) {
        data.addDeviceEntry("SIM:C", qxjsonlh::parse(R"({"alias":"C","simulated":true})"),
                            qxjsonlh::createObject());
    });
    EXPECT_EQ(counting.calls, 2) << "the text read is taken from the memo, not parsed and completed again";
    const std::shared_ptr<const ConfigurationData> saved = configuration.snapshot();
    EXPECT_EQ(saved->deviceEntries().size(), 3u);
    const std::string textSaved = store_.fileText();

    ChangedTokens changes;
    // Needs no signal: the update left its change waiting to be collected.
    ASSERT_TRUE(configuration.waitForChanges(changes));
    EXPECT_EQ(changes, (ChangedTokens{{kChangeAdded, {"SIM:C"}}}));
    // Comparing shared pointers compares addresses, so this demands the same object and not merely
    // an equal one.
    EXPECT_EQ(configuration.snapshot(), saved) << "a refresh over the text this process wrote keeps its copy";
    EXPECT_EQ(counting.calls, 2);
    EXPECT_EQ(store_.fileText(), textSaved);

    // Another process's save, of other text, is read whole.
    store_.writeFileText(R"({"version":1,"oldest_compatible_version":1,"devices":{)"
                         R"("SIM:D":{"alias":"D","simulated":true}}})");
    // The change here only looks at the data. The open alone must notice the other text, complete
    // its single entry (2 + 1 = 3) and let update replace the three old entries.
    transaction([](ConfigurationData& data) { EXPECT_EQ(data.deviceEntries().count("SIM:D"), 1u); });
    EXPECT_EQ(counting.calls, 3);
    EXPECT_EQ(configuration.snapshot()->deviceEntries().size(), 1u);
}

// Each transaction reports what it changed, and another process's save what differs from it.
TEST_F(Synchronized, TransactionsAndAnotherProcessesSaveReportTheTokensTheyChanged) {
    store_.writeFileText(
        R"({"version":1,"oldest_compatible_version":1,"devices":{)"
        R"("SIM:A":{"alias":"A","simulated":true},"SIM:B":{"alias":"B","simulated":true}}})");
    SynchronizedConfiguration configuration(store_.file(), counting_, store_.chain());
    const auto reported = [&](const std::function<void(ConfigurationData&)>& change) {
        {
            // The inner block ends the opened Configuration and its iterator before the wait
            // starts.
            const std::unique_ptr<DeviceIteratorInterface> iterator(counting_.create());
            Configuration opened(store_.file(), *iterator, store_.chain(), nullptr, &configuration.memo());
            change(opened.data());
            configuration.update(opened.share());
        }
        ChangedTokens changes;
        // ASSERT_TRUE would not compile here, as it returns without a value and the lambda returns
        // the changes.
        EXPECT_TRUE(configuration.waitForChanges(changes));
        return changes;
    };
    EXPECT_EQ(reported([](ConfigurationData& data) {
                  data.addDeviceEntry("SIM:C", qxjsonlh::parse(R"({"alias":"C","simulated":true})"),
                                      qxjsonlh::createObject());
              }),
              (ChangedTokens{{kChangeAdded, {"SIM:C"}}}));
    // Edits the persisted alias in place under the same token, which makes it a change and not a
    // removal plus an addition.
    EXPECT_EQ(reported([](ConfigurationData& data) {
                  qxjsonlh::setObjectItem(data.getMutableDeviceEntry("SIM:A").getJSON(kPersisted),
                                          keys::alias, std::string("renamed"));
              }),
              (ChangedTokens{{kChangeChanged, {"SIM:A"}}}));
    EXPECT_EQ(reported([](ConfigurationData& data) { data.removeDeviceEntry("SIM:B"); }),
              (ChangedTokens{{kChangeRemoved, {"SIM:B"}}}));

    // The copy now holds SIM:A (renamed) and SIM:C, the new file SIM:A (again) and SIM:D. So D is
    // added, A changed and C removed; B left earlier and is in neither, so it goes unmentioned.
    store_.writeFileText(
        R"({"version":1,"oldest_compatible_version":1,"devices":{)"
        R"("SIM:A":{"alias":"again","simulated":true},"SIM:D":{"alias":"D","simulated":true}}})");
    // Text written past the configuration is noticed only after a signal, unlike the transactions
    // above.
    configuration.signalChange();
    ChangedTokens changes;
    ASSERT_TRUE(configuration.waitForChanges(changes));
    EXPECT_EQ(
        changes,
        (ChangedTokens{{kChangeAdded, {"SIM:D"}}, {kChangeChanged, {"SIM:A"}}, {kChangeRemoved, {"SIM:C"}}}));
}

// The text is well-formed JSON but an array. The constructor raises an error instead of starting
// with an empty configuration.
TEST_F(Synchronized, AnUnreadableFileFailsTheConstruction) {
    store_.writeFileText("[]");
    EXPECT_EQ(qxtest::raisedCode([&] { make(); }), -52004);
}

}  // namespace
}  // namespace qxjsonconfig
