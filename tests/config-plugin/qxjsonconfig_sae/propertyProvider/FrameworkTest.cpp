/*
 * Tests the parts that board providers are put together from: the composite that passes calls on
 * to its children, the providers of constant values, and the model information provider. For the
 * composite, scripted children write their calls to one shared log, and the order of its entries
 * shows who was called and where a call stopped. The other providers are built from literal values
 * or from an entry given as JSON text, and are judged by the tags and values they put in a bag.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "config-plugin/qxjsonconfig/Keys.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/CompositePropertyProvider.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/ConstantPropertyProvider.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/ModelInfoPropertyProvider.h"
#include "config-plugin/qxjsonlh/Json.h"
#include "foundation/qxerr/Exception.h"
#include "tests/config-plugin/qxjsonconfig_sae/propertyProvider/ProviderFixture.h"
#include "tests/support/RaisedException.h"

namespace qxjsonconfig_sae::test {
namespace {

namespace keys = qxjsonconfig::keys;
using sysapicpp::PropertyBagHandle;

// A child that answers and reports as told and records the operations it saw.
class ScriptedProvider : public PropertyProviderInterface {
public:
    // The log is kept by reference and must outlive the child, so the tests declare it before the
    // composite.
    ScriptedProvider(std::vector<std::string>& log, std::string name, std::int32_t answer, bool changed,
                     bool reports = false, bool throws = false)
        : log_(log),
          name_(std::move(name)),
          answer_(answer),
          changed_(changed),
          reports_(reports),
          throws_(throws) {}

    // The comma operator records the call first and then yields the answer; requestUpdate() below
    // does the same.
    std::int32_t providesProperty(std::uint32_t) override { return record("provides"), answer_; }
    void invalidate() override { record("invalidate"); }
    void getProperties(const PropertyBagHandle&) override { record("get"); }
    void load() override { record("load"); }
    bool requestUpdate(const PropertyTagList&) override { return record("update"), changed_; }
    void setProperties(const PropertyBagHandle&, const PropertyTagList&, bool, PropertyTagSet&, bool& report,
                       std::string*) override {
        record("set");
        // Holds even if the caller passed true: the composite has to give its children a flag of
        // their own and merge the result.
        EXPECT_FALSE(report) << "each child starts with a cleared flag";
        // Assigns and does not merge, so a composite that handed its own flag down would lose a
        // true set earlier.
        report = reports_;
    }

private:
    void record(const char* operation) {
        // Logged before the throw, so the failing child still appears in the log.
        log_.push_back(name_ + ":" + operation);
        if (throws_)
            throw std::runtime_error("child failed");
    }

    std::vector<std::string>& log_;
    std::string name_;
    std::int32_t answer_;
    bool changed_;
    bool reports_;
    bool throws_;
};

// Filled by position: in {2, false, false} the answer is 2 and both flags are off. Children that
// throw are added by hand with emplace().
struct ChildScript {
    std::int32_t answer;
    bool changed;
    bool reports;
};

// Names the children after their position, so the second one logs entries such as "1:load".
std::unique_ptr<CompositePropertyProvider> compositeOf(std::vector<std::string>& log,
                                                       const std::vector<ChildScript>& children) {
    auto composite = std::make_unique<CompositePropertyProvider>();
    for (std::size_t i = 0; i < children.size(); ++i)
        composite->emplace<ScriptedProvider>(log, std::to_string(i), children[i].answer, children[i].changed,
                                             children[i].reports);
    return composite;
}

// The answers are 0, 2 and 1. The search passes the first child, stops at the 2 and does not ask
// the third, which is why its entry is missing from the log. A composite without children answers
// kNotProvided.
TEST(CompositePropertyProviderTest, AnswersTheFirstNonzeroChildInInsertionOrder) {
    std::vector<std::string> log;
    auto composite = compositeOf(log, {{0, false, false}, {2, false, false}, {1, false, false}});
    EXPECT_EQ(composite->providesProperty(0x1018000), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"0:provides", "1:provides"}));
    EXPECT_EQ(CompositePropertyProvider().providesProperty(0x1018000), kNotProvided);
}

// The middle child reports a change and the last one is still called, so the results must not be
// joined with a short-circuiting operator: the children behind the first true would miss their
// update.
TEST(CompositePropertyProviderTest, UpdateCallsEveryChildAndOrsTheirResults) {
    std::vector<std::string> log;
    auto composite = compositeOf(log, {{0, false, false}, {0, true, false}, {0, false, false}});
    EXPECT_TRUE(composite->requestUpdate({0x102E000}));
    EXPECT_EQ(log, (std::vector<std::string>{"0:update", "1:update", "2:update"}));
    EXPECT_FALSE(compositeOf(log, {{0, false, false}, {0, false, false}})->requestUpdate({0x102E000}));
}

// The reporting child stands in the middle, so the false from the child after it must not erase
// its true. A true from the caller survives children that report nothing.
TEST(CompositePropertyProviderTest, ReportFlagIsOredAndNeverCleared) {
    std::vector<std::string> log;
    PropertyTagSet accepted;
    struct Case {
        bool before;
        bool childReports;
        bool after;
    };
    for (const Case& c : {Case{true, false, true}, Case{false, false, false}, Case{false, true, true}}) {
        auto composite = compositeOf(log, {{0, false, false}, {0, false, c.childReports}, {0, false, false}});
        bool report = c.before;
        composite->setProperties(newBag(), {0x10002000}, false, accepted, report, nullptr);
        EXPECT_EQ(report, c.after) << "before " << c.before << ", child reports " << c.childReports;
    }
}

// The exception reaches the caller as it was thrown. Child 1 is in the log because it records
// before it throws, and child 2 is not called at all.
TEST(CompositePropertyProviderTest, ChildFailureStopsTheOperation) {
    std::vector<std::string> log;
    CompositePropertyProvider composite;
    composite.emplace<ScriptedProvider>(log, "0", 0, false);
    composite.emplace<ScriptedProvider>(log, "1", 0, false, false, true);
    composite.emplace<ScriptedProvider>(log, "2", 0, false);
    EXPECT_THROW(composite.load(), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"0:load", "1:load"}));
}

// A group spans 0x1000 tags: 0x1018000 to 0x1018FFF are claimed, and the neighbours on both sides,
// 0x1017FFF and 0x1019000, are not. getProperties() still writes the base tag alone.
TEST(ConstantPropertyProviderTest, ClaimsItsWholeGroupAndWritesOnlyTheBase) {
    ConstantPropertyProvider<properties::PciBus> provider(7);
    for (const auto& [tag, answer] : std::vector<std::pair<std::uint32_t, std::int32_t>>{
             {0x1018000, 1}, {0x1018001, 1}, {0x1018FFF, 1}, {0x1019000, 0}, {0x1017FFF, 0}})
        EXPECT_EQ(provider.providesProperty(tag), answer) << std::hex << tag;

    const auto bag = newBag();
    provider.getProperties(bag);
    EXPECT_EQ(tagsIn(bag), (std::set<std::uint32_t>{0x1018000}));
    EXPECT_EQ(bag.getUInt32(0x1018000), 7u);
}

TEST(ConstantPropertyProviderTest, DeviceEntryValueIsReadOnceAtConstruction) {
    // The first JSON text is the persisted part of the entry and the second the run-time part; the
    // last template argument of a provider selects between them.
    EntryFixture fixture("PCI:x/1", R"({"pxi_slot_number": -1})", R"({"interface_path": "/dev/qx/fgen0"})");
    ConstantDeviceEntryPropertyProvider<properties::PxiSlotNumber, keys::pxi_slot_number,
                                        qxjsonconfig::kPersisted>
        slot(fixture.entry());
    ConstantDeviceEntryPropertyProvider<properties::DevicePath, keys::interface_path, qxjsonconfig::kRunTime>
        path(fixture.entry());
    // The member changes from -1 to 4 inside the entry the provider was built from. The bag still
    // gets -1, so the provider holds a copy and does not go back to the entry.
    qxjsonlh::replaceItemInObject(fixture.entry().getJSON(qxjsonconfig::kPersisted), keys::pxi_slot_number,
                                  qxjsonlh::createNumber(4));

    const auto bag = newBag();
    slot.getProperties(bag);
    path.getProperties(bag);
    EXPECT_EQ(bag.getInt32(0x100B000), -1);
    EXPECT_EQ(bag.getString(0x1070000), "/dev/qx/fgen0");
}

// A bad entry shows up when the provider is built, not when the bag is filled. The slot number is
// there but is a string, which gives a type mismatch; the bus number is looked up in an empty
// run-time part, which gives item not found.
TEST(ConstantPropertyProviderTest, MissingOrMistypedMemberFailsTheConstruction) {
    const EntryFixture fixture("PCI:x/1", R"({"pxi_slot_number": "five"})", R"({})");
    using Slot = ConstantDeviceEntryPropertyProvider<properties::PxiSlotNumber, keys::pxi_slot_number,
                                                     qxjsonconfig::kPersisted>;
    using Bus =
        ConstantDeviceEntryPropertyProvider<properties::PciBus, keys::pci_bus, qxjsonconfig::kRunTime>;
    // The constructions are wrapped in functions so that they run inside raisedCode(), which picks
    // up the error code.
    for (const auto& [construct, code] : std::vector<std::pair<std::function<void()>, std::int32_t>>{
             {[&] { Slot{fixture.entry()}; }, qxjsonlh::kErrorTypeMismatch},
             {[&] { Bus{fixture.entry()}; }, qxjsonlh::kErrorItemNotFound}}) {
        EXPECT_EQ(qxtest::raisedCode(construct), code);
    }
}

using SubsystemModelInfo = ModelInfoPropertyProvider<keys::subsystem_id, qxjsonconfig::kPersisted>;

TEST(ModelInfoPropertyProviderTest, WritesNameCodeAndProductCodeOfTheModelNumber) {
    const EntryFixture fixture("PCI:x/1", R"({"subsystem_id": 30938})", R"({})");
    // Gives a name for 30938 alone, so a wrong number passed to the lookup would show up as an
    // empty name in the bag.
    SubsystemModelInfo provider(fixture.entry(), [](std::uint32_t number) {
        return number == 30938 ? std::string("qx zedo-6634 (2ch)") : std::string();
    });
    const auto bag = newBag();
    provider.getProperties(bag);
    EXPECT_EQ(bag.getString(0x1006000), "qx zedo-6634 (2ch)");
    // The number read from the entry is written under two tags, here 30938 for both.
    EXPECT_EQ(bag.getUInt32(0x1005000), 30938u);
    EXPECT_EQ(bag.getUInt32(0x103E000), 30938u);
    EXPECT_EQ(provider.providesProperty(0x103E005), kProvided);
    EXPECT_EQ(provider.providesProperty(0x1007000), kNotProvided);
}

// A number the lookup does not know is no error: the name is written as an empty string.
TEST(ModelInfoPropertyProviderTest, UnknownModelGivesEmptyNameAndMistypedBagFailsTheWrite) {
    const EntryFixture fixture("PCI:x/1", R"({"subsystem_id": 1})", R"({})");
    SubsystemModelInfo provider(fixture.entry(), [](std::uint32_t) { return std::string(); });
    const auto bag = newBag();
    // Puts a signed value under a tag that the provider writes as unsigned. The bag refuses the
    // change of type, and getProperties() fails at this tag, after it has written the name.
    bag.setInt32(0x1005000, 3);
    try {
        provider.getProperties(bag);
        FAIL() << "no exception";
    } catch (const sysapicpp::HResultException& error) {
        EXPECT_EQ(static_cast<std::uint32_t>(error.hresult()), 0x80040370u);
        EXPECT_EQ(lineOf(error), "296");
    }
    // The name, written before the failure, stays.
    EXPECT_TRUE(bag.hasProperty(0x1006000));
    EXPECT_EQ(bag.getString(0x1006000), "");
}

}  // namespace
}  // namespace qxjsonconfig_sae::test
