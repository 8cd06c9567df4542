// A check of an attribute value reads the session and writes nothing: the settings records, the markers
// and the marks of the tree read the same before and after it, whatever it answers.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "experts/EngineSettingsComparison.h"
#include "foundation/constants/AttributeIds.h"
#include "hardware/VelmarHardwareDeviceInfo.h"
#include "hardware/VelmarHardwareFactories.h"
#include "hardware/simulated/SimulatedVelmarDriverProxy.h"
#include "tests/experts/ExpertFixture.h"
#include "tests/experts/RaisedCode.h"
#include "tests/frameworks/support/ErrorDetail.h"
#include "tests/support/RangedAttributeCases.h"

namespace qxVelmarQXFgenPlugin {
namespace {

template <typename Record>
std::vector<unsigned char> bytesOf(const Record& record) {
    std::vector<unsigned char> bytes(sizeof(Record));
    std::memcpy(bytes.data(), &record, sizeof(Record));
    return bytes;
}

// What a check must leave as it found it.
struct SessionState {
    std::vector<std::vector<unsigned char>> records;
    std::vector<ChannelEngineSettings> engines;
    std::vector<std::vector<std::uint32_t>> markers;
    std::vector<bool> marks;
};

// A checked value: an attribute of a channel (or of the device, ""), and values inside and outside what
// the next commit takes.
struct CheckedValue {
    std::uint32_t id;
    const char* channel;
    double trial;
};

// clang-format off
const CheckedValue kChecked[] = {
    {attributeId::kArbGain, "1", 1.0}, {attributeId::kArbGain, "1", 1e12},
    {attributeId::kArbOffset, "1", 0.5}, {attributeId::kArbOffset, "1", -1e12},
    {attributeId::kLoadImpedance, "1", 50.0}, {attributeId::kLoadImpedance, "1", -50.0},
    {attributeId::kFuncAmplitude, "0", 1.0}, {attributeId::kFuncAmplitude, "0", 1e12},
    {attributeId::kFuncDcOffset, "0", 0.1}, {attributeId::kFuncDcOffset, "0", 1e12},
    {attributeId::kFuncFrequency, "0", 1e3}, {attributeId::kFuncFrequency, "0", 1e15},
    {attributeId::kFuncDutyCycleHigh, "0", 20.0}, {attributeId::kFuncDutyCycleHigh, "0", 150.0},
    {attributeId::kArbSampleRate, "1", 1e8}, {attributeId::kArbSampleRate, "1", 1e15},
    {attributeId::kDigitalGain, "0", 1.0}, {attributeId::kDigitalGain, "0", 1e12},
    {attributeId::kAbsoluteDelay, "0", 0.0}, {attributeId::kAbsoluteDelay, "0", 1.0},
    {attributeId::kArbRepeatCount, "1", 3.0}, {attributeId::kArbRepeatCount, "1", 0.0},
    {attributeId::kStreamingWriteTimeout, "1", 1.0}, {attributeId::kStreamingWriteTimeout, "1", -1.0},
};
// clang-format on

// Every vertex under the expert's roots, in a walk that visits them in the same order each time.
std::vector<bool> marksOf(VelmarQXFgenExpert& expert) {
    VerificationNode& roots = expert.verificationRoots();
    std::vector<midt::Dependency*> pending{&roots.commonData.getDependency(),
                                           &roots.defaultAttributes.getDependency()};
    for (FgenChannelDependencyNodes* group : {&roots.channelData, &roots.writeWfm, &roots.allocateWfm}) {
        for (std::size_t i = 0; i < group->size(); ++i)
            pending.push_back(&group->nodeAt(i).getDependency());
    }
    std::vector<bool> marked;
    std::unordered_set<const midt::Dependency*> seen;
    while (!pending.empty()) {
        midt::Dependency* vertex = pending.back();
        pending.pop_back();
        if (!seen.insert(vertex).second)
            continue;
        marked.push_back(vertex->isResolveRequired());
        const std::vector<midt::Dependency*> inputs = vertex->getInputs();
        pending.insert(pending.end(), inputs.begin(), inputs.end());
    }
    return marked;
}

SessionState stateOf(const HardwareSettings& settings, VelmarQXFgenExpert& expert) {
    SessionState s;
    s.records.push_back(bytesOf(static_cast<const HardwareBoardSettings&>(settings)));
    for (const auto& analog : settings.analog)
        s.records.push_back(bytesOf(*analog));
    for (const auto& engine : settings.engine)
        s.engines.push_back(*engine);
    for (const auto& channel : expert.channelNodes())
        s.markers.push_back(channel->arbWfm.markers.getCoerced());
    s.marks = marksOf(expert);
    return s;
}

void expectSame(const SessionState& before, const SessionState& after) {
    EXPECT_EQ(after.records, before.records);
    ASSERT_EQ(after.engines.size(), before.engines.size());
    for (std::size_t i = 0; i < before.engines.size(); ++i)
        EXPECT_TRUE(sameEngineSettings(after.engines[i], before.engines[i])) << "channel " << i;
    EXPECT_EQ(after.markers, before.markers);
    EXPECT_EQ(after.marks, before.marks);
}

class AttributeChecksChangeNothingTest : public test::ExpertFixtureOf<std::shared_ptr<VelmarHardware>> {
protected:
    AttributeChecksChangeNothingTest()
        : ExpertFixtureOf({0, 1}, makeSimulatedVelmarHardware(std::vector<std::uint32_t>{0, 1}, 0x78DA)) {
        build("");
    }

    template <typename T>
    void set(std::uint32_t id, const char* channel, T value) {
        findPublicAPIAttribute<T>(registry, id, channel).set(value);
    }

    SessionState state() { return stateOf(settings, *expert); }

    std::unique_ptr<qxerr::Status> failure;
};

// In each output mode, with channel 0 set to a square wave, and with changes written and not committed, so
// that a check that resolved what it reads would write them.
TEST_F(AttributeChecksChangeNothingTest, NoCheckWritesARecordAMarkerOrAMark) {
    set(attributeId::kFuncWaveform, "0", WfmType::kSquare);
    for (const OutputMode mode : {OutputMode::kOutputFunc, OutputMode::kOutputArb}) {
        SCOPED_TRACE("output mode " + std::to_string(static_cast<int>(mode)));
        for (const char* channel : {"0", "1"})
            set(attributeId::kOutputMode, channel, mode);
        expert->verify();
        set(attributeId::kFuncFrequency, "0", 2e3);
        set(attributeId::kFuncAmplitude, "0", 1.5);
        set(attributeId::kLoadImpedance, "1", 1e6);
        set(attributeId::kArbGain, "1", 2.0);
        const SessionState before = state();
        for (const CheckedValue& checked : kChecked) {
            SCOPED_TRACE(std::to_string(checked.id) + " on \"" + checked.channel +
                         "\": " + std::to_string(checked.trial));
            test::raisedCode([&] { expert->checkValue(checked.id, checked.channel, checked.trial); },
                             failure);
            expectSame(before, state());
        }
    }
}

// A board without trigger routing (here: without a generation engine to route to) pins the trigger
// attributes to their defaults at the commit; a check refuses another value with the commit's code and text.
class UnroutedBoardChecksTest : public test::ExpertFixture {
protected:
    UnroutedBoardChecksTest() : ExpertFixture({0}) { build(); }

    // The code and text of a refusal.
    std::pair<std::int32_t, std::string> refusalOf(const std::function<void()>& body) {
        const std::int32_t code = test::raisedCode(body, failure);
        return {code, code == 0 ? "" : qxtest::orderedDataOf(*failure)};
    }

    std::unique_ptr<qxerr::Status> failure;
};

TEST_F(UnroutedBoardChecksTest, ACheckRefusesWhatTheBoardsOwnDefaultEnforcersRefuse) {
    auto& burstCount = findPublicAPIAttribute<int>(registry, attributeId::kBurstCount, "");
    auto& triggerType = findPublicAPIAttribute<TriggerType>(registry, attributeId::kStartTriggerType, "");
    const int burstDefault = burstCount.getDesired();
    const auto checked =
        refusalOf([&] { expert->checkValue(attributeId::kBurstCount, "", burstDefault + 4); });
    EXPECT_NE(checked.first, 0);
    burstCount.set(burstDefault + 4);
    EXPECT_EQ(refusalOf([&] { expert->verify(); }), checked);
    burstCount.set(burstDefault);
    EXPECT_EQ(refusalOf([&] { expert->checkValue(attributeId::kBurstCount, "", burstDefault); }).first, 0);

    const TriggerType typeDefault = triggerType.getDesired();
    const double other = static_cast<int>(typeDefault) == 102 ? 1.0 : 102.0;
    const auto checkedType =
        refusalOf([&] { expert->checkValue(attributeId::kStartTriggerType, "", other); });
    EXPECT_NE(checkedType.first, 0);
    triggerType.set(static_cast<TriggerType>(other));
    EXPECT_EQ(refusalOf([&] { expert->verify(); }), checkedType);
}

// A simulated two-channel 6634 whose record says it routes no triggers, the one thing that sets it apart.
std::shared_ptr<VelmarHardware> makeUnroutedBoard() {
    const std::vector<std::uint32_t> channels{0, 1};
    const std::shared_ptr<VelmarDriverProxyInterface> proxy = SimulatedVelmarDriverProxy::create(0x78DA);
    VelmarHardwareDeviceInfo info = readVelmarHardwareDeviceInfo(*proxy);
    info.triggerRoutingFlag = 0;
    auto store =
        std::make_shared<qxvelmarcaldata::VelmarCalData>(qxvelmarcaldata::createDefaultCalData({0, 1}));
    return std::make_shared<VelmarHardware>(0, proxy, std::move(store), info,
                                            std::make_shared<ChannelList>(channels), 0, nullptr, nullptr);
}

// A fresh session of the device expert over an unrouted board; each case of the table gets its own.
class UnroutedSession : public test::ExpertFixtureOf<std::shared_ptr<VelmarHardware>> {
public:
    UnroutedSession() : ExpertFixtureOf({0, 1}, makeUnroutedBoard()) { build(""); }
    void TestBody() override {}

    void prepare(const qxtest::rangedCases::Scenario& scenario) {
        if (scenario.squareFrequencyList) {
            std::int32_t handle = 0;
            board->frequencyListEngine().createFrequencyList(static_cast<std::int32_t>(WfmType::kSquare),
                                                             {1e6}, {1e-3}, handle);
        }
        for (const qxtest::rangedCases::Write& write : scenario.pending)
            set(write, write.value);
    }

    void set(const qxtest::rangedCases::Write& write, double value) {
        using qxtest::rangedCases::Kind;
        const bool sharedByChannels = write.id == attributeId::kOutputMode;
        for (const char* channel : {"0", "1"}) {
            const char* name = write.sessionWide ? "" : channel;
            if (write.kind == Kind::kReal)
                attribute<double>(write.id, name).set(value);
            else if (write.kind == Kind::kBool)
                attribute<bool>(write.id, name).set(value != 0.0);
            else if (write.id == attributeId::kOutputMode)
                attribute<OutputMode>(write.id, name).set(static_cast<OutputMode>(value));
            else if (write.id == attributeId::kFuncWaveform)
                attribute<WfmType>(write.id, name).set(static_cast<WfmType>(value));
            else if (write.id == attributeId::kStartTriggerType)
                attribute<TriggerType>(write.id, name).set(static_cast<TriggerType>(value));
            else
                attribute<int>(write.id, name).set(static_cast<int>(value));
            if (!sharedByChannels)
                return;
        }
    }

    // The code and text of a refusal; 0 and no text for an accepted value.
    using Outcome = std::pair<std::int32_t, std::string>;

    Outcome check(const qxtest::rangedCases::Write& write, double value) {
        const char* channel = write.sessionWide ? "" : "0";
        return outcomeOf([&] { expert->checkValue(write.id, channel, value); });
    }
    Outcome commit() {
        return outcomeOf([&] { expert->verify(); });
    }
    SessionState state() { return stateOf(settings, *expert); }

private:
    Outcome outcomeOf(const std::function<void()>& body) {
        const std::int32_t code = test::raisedCode(body, failure);
        return {code, code == 0 ? "" : qxtest::orderedDataOf(*failure)};
    }

    template <typename T>
    iattr::PublicAPIAttributeInterface<T>& attribute(std::uint32_t id, const char* channel) {
        return findPublicAPIAttribute<T>(registry, id, channel);
    }

    std::unique_ptr<qxerr::Status> failure;
};

// On a board without trigger routing, each ranged attribute at and just past each limit, fresh and with the
// attributes that move its limits pending: a check answers as the write and commit of the value, and the
// burst count and start trigger type the commit pins to their defaults are refused by a check alike. No
// check changes a settings record, a marker table or a mark.
TEST(UnroutedBoardRangedChecks, EachRangedAttributeIsCheckedAsItsWriteAndCommit) {
    for (const qxtest::rangedCases::Case& c : qxtest::rangedCases::cases()) {
        std::vector<UnroutedSession::Outcome> answers;
        {
            UnroutedSession checked;
            checked.prepare(*c.scenario);
            const SessionState before = checked.state();
            for (const qxtest::rangedCases::Trial& trial : c.trials) {
                answers.push_back(checked.check(c.attribute, trial.value));
                expectSame(before, checked.state());
            }
        }
        for (std::size_t i = 0; i < c.trials.size(); ++i) {
            const qxtest::rangedCases::Trial& trial = c.trials[i];
            SCOPED_TRACE(std::string(c.scenario->name) + ": attribute " + std::to_string(c.attribute.id) +
                         " = " + std::to_string(trial.value));
            UnroutedSession committed;
            committed.prepare(*c.scenario);
            committed.set(c.attribute, trial.value);
            const UnroutedSession::Outcome outcome = committed.commit();
            EXPECT_EQ(outcome.first == 0, trial.accepted) << outcome.second;
            EXPECT_EQ(answers[i], outcome);
        }
    }
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
