// A check of a ranged numeric attribute refuses what the commit after a write refuses for the range that
// commit computes, with the same code and text, and leaves the session as it found it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/api/ModelSession.h"
#include "tests/support/RangedAttributeCases.h"
#include "tests/support/StatusCodes.h"

namespace qxtest {
namespace {
namespace rangedAttributeChecks {

// A writable attribute whose range the commit computes, and values far outside it.
struct RangedAttribute {
    const char* name;
    ViAttr id;
    std::vector<ViReal64> outside;
};

const RangedAttribute kRanged[] = {
    {"sample rate", QXFGEN_ATTR_ARB_SAMPLE_RATE, {1e12, -1e12}},
    {"digital gain", QXFGEN_ATTR_DIGITAL_GAIN, {1e12, -1e12}},
    {"streaming write timeout", QXFGEN_ATTR_STREAMING_WRITE_TIMEOUT, {1e12, -1e12}},
    {"arbitrary gain", QXFGEN_ATTR_ARB_GAIN, {1e12, -1e12}},
    {"arbitrary offset", QXFGEN_ATTR_ARB_OFFSET, {1e12, -1e12}},
    {"absolute delay", QXFGEN_ATTR_ABSOLUTE_DELAY, {1e12, -1e12}},
};

ViReal64 read(ModelSession& s, ViAttr id) {
    ViReal64 value = 0.0;
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViReal64)(s.vi, "0", id, &value), VI_SUCCESS);
    return value;
}

std::vector<ViReal64> readAll(ModelSession& s) {
    std::vector<ViReal64> values;
    for (const RangedAttribute& attribute : kRanged)
        values.push_back(read(s, attribute.id));
    return values;
}

ViStatus check(ModelSession& s, ViAttr id, ViReal64 value) {
    return QX_PLUGIN(qxFgenVelmar_CheckAttributeViReal64)(s.vi, "0", id, value);
}

// The refusal of a write of the value on a fresh session of the model, or else of the commit after it: its
// code and text.
StoredError writeAndCommit(const char* model, ViAttr id, ViReal64 value) {
    ModelSession s(model);
    if (QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(s.vi, "0", id, value) == VI_SUCCESS) {
        EXPECT_NE(commit(s.vi), VI_SUCCESS);
    }
    return takeStoredError(s.vi);
}

TEST(RangedAttributeChecks, ACheckRefusesWhatTheCommitRefusesWithItsCodeAndText) {
    for (const char* model : kModels) {
        for (const RangedAttribute& attribute : kRanged) {
            for (ViReal64 value : attribute.outside) {
                SCOPED_TRACE(std::string(model) + ": " + attribute.name + " " + std::to_string(value));
                const StoredError committed = writeAndCommit(model, attribute.id, value);
                EXPECT_EQ(committed.code, kIviInvalidValue);
                ModelSession s(model);
                EXPECT_EQ(check(s, attribute.id, value), committed.code);
                EXPECT_EQ(takeStoredError(s.vi).elaboration, committed.elaboration);
            }
        }
    }
}

TEST(RangedAttributeChecks, ChecksPassTheValueInForceAndChangeNothing) {
    for (const char* model : kModels) {
        for (const bool committedFirst : {false, true}) {
            for (const RangedAttribute& attribute : kRanged) {
                SCOPED_TRACE(std::string(model) + ": " + attribute.name);
                ModelSession s(model);
                if (committedFirst) {
                    ASSERT_EQ(commit(s.vi), VI_SUCCESS);
                }
                const std::vector<ViReal64> before = readAll(s);
                const ViReal64 inForce = read(s, attribute.id);
                EXPECT_EQ(check(s, attribute.id, inForce), VI_SUCCESS) << takeStoredError(s.vi).elaboration;
                EXPECT_NE(check(s, attribute.id, attribute.outside.front()), VI_SUCCESS);
                EXPECT_EQ(check(s, attribute.id, inForce), VI_SUCCESS) << takeStoredError(s.vi).elaboration;
                EXPECT_EQ(readAll(s), before);
                EXPECT_EQ(commit(s.vi), VI_SUCCESS) << takeStoredError(s.vi).elaboration;
                EXPECT_EQ(readAll(s), before);
            }
        }
    }
}

// Limits that depend on another attribute: the load impedance scales the gain's range. With a change of the
// load written and not committed, a check answers what the commit of both would.
TEST(RangedAttributeChecks, ACheckReadsTheLimitsThePendingWritesGive) {
    for (const char* model : kModels) {
        for (const ViReal64 load : {50.0, 1e6}) {
            for (const ViReal64 gain : {0.5, 2.0, 4.0, 6.0, 9.0, 12.0}) {
                SCOPED_TRACE(std::string(model) + ": load " + std::to_string(load) + ", gain " +
                             std::to_string(gain));
                const auto pendingLoad = [&](ModelSession& s) {
                    ASSERT_EQ(commit(s.vi), VI_SUCCESS);
                    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(s.vi, "0",
                                                                           QXFGEN_ATTR_LOAD_IMPEDANCE, load),
                              VI_SUCCESS);
                };
                ModelSession committed(model);
                pendingLoad(committed);
                ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(committed.vi, "0",
                                                                       QXFGEN_ATTR_ARB_GAIN, gain),
                          VI_SUCCESS);
                const ViStatus commitStatus = commit(committed.vi);
                ModelSession checked(model);
                pendingLoad(checked);
                EXPECT_EQ(check(checked, QXFGEN_ATTR_ARB_GAIN, gain), commitStatus);
                EXPECT_EQ(commit(checked.vi), VI_SUCCESS) << takeStoredError(checked.vi).elaboration;
            }
        }
    }
}

// A value that the limits are computed from and that the commit would refuse naming it alone is refused by
// its own Set, with the code and text of its Check, and left out: a check of the attribute those limits
// bound then answers as its Set and commit do.
TEST(RangedAttributeChecks, AValueTheLimitsNeedThatTheCommitRefusesIsRefusedByItsSet) {
    for (const char* model : kModels) {
        SCOPED_TRACE(model);
        ModelSession s(model);
        ASSERT_EQ(commit(s.vi), VI_SUCCESS);
        const ViStatus checkedLoad =
            QX_PLUGIN(qxFgenVelmar_CheckAttributeViReal64)(s.vi, "0", QXFGEN_ATTR_LOAD_IMPEDANCE, -50.0);
        const StoredError refusal = takeStoredError(s.vi);
        EXPECT_EQ(checkedLoad, kIviInvalidValue);
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(s.vi, "0", QXFGEN_ATTR_LOAD_IMPEDANCE, -50.0),
                  checkedLoad);
        EXPECT_EQ(takeStoredError(s.vi).elaboration, refusal.elaboration);
        EXPECT_EQ(check(s, QXFGEN_ATTR_ARB_GAIN, 1.0), VI_SUCCESS);
        EXPECT_EQ(commit(s.vi), VI_SUCCESS) << takeStoredError(s.vi).elaboration;
    }
}

// Integers that stand for a terminal the Set has none for: the Set refuses them as it converts them, and a
// check answers the same code and text.
TEST(RangedAttributeChecks, ACheckRefusesATerminalNumberTheSetCannotConvert) {
    const struct {
        ViAttr id;
        const char* channel;
        std::vector<ViInt32> values;
    } cases[] = {
        {QXFGEN_ATTR_TRIGGER_SOURCE,
         "",
         {QXFGEN_VAL_TTL0, QXFGEN_VAL_TTL3, QXFGEN_VAL_TTL6, QXFGEN_VAL_PXI_STAR, QXFGEN_VAL_OTHER_TERMINAL}},
        {QXFGEN_ATTR_UPDATE_CLOCK_SOURCE, "0", {QXFGEN_VAL_OTHER_TERMINAL}},
    };
    ModelSession s(kModels[1]);
    for (const auto& c : cases) {
        for (const ViInt32 value : c.values) {
            SCOPED_TRACE(std::to_string(c.id) + " " + std::to_string(value));
            const ViStatus set = QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(s.vi, c.channel, c.id, value);
            EXPECT_EQ(set, static_cast<ViStatus>(0xBFFA0013));
            const StoredError refusal = takeStoredError(s.vi);
            EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CheckAttributeViInt32)(s.vi, c.channel, c.id, value), set);
            EXPECT_EQ(takeStoredError(s.vi).elaboration, refusal.elaboration);
        }
    }
}

namespace matrix {

using rangedCases::Kind;
using rangedCases::Write;

const char* channelOf(const Write& write) {
    return write.sessionWide ? "" : "0";
}

ViStatus set(ViSession vi, const Write& write, double value) {
    const char* channel = channelOf(write);
    if (write.id == QXFGEN_ATTR_OUTPUT_MODE)
        return QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(vi, static_cast<ViInt32>(value));
    switch (write.kind) {
        case Kind::kReal:
            return QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(vi, channel, write.id, value);
        case Kind::kInt32:
            return QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(vi, channel, write.id,
                                                               static_cast<ViInt32>(value));
        case Kind::kBool:
            return QX_PLUGIN(qxFgenVelmar_SetAttributeViBoolean)(vi, channel, write.id,
                                                                 value != 0.0 ? VI_TRUE : VI_FALSE);
    }
    return VI_SUCCESS;
}

ViStatus check(ViSession vi, const Write& write, double value) {
    if (write.kind == Kind::kInt32)
        return QX_PLUGIN(qxFgenVelmar_CheckAttributeViInt32)(vi, channelOf(write), write.id,
                                                             static_cast<ViInt32>(value));
    return QX_PLUGIN(qxFgenVelmar_CheckAttributeViReal64)(vi, channelOf(write), write.id, value);
}

void prepare(ModelSession& s, const rangedCases::Scenario& scenario) {
    if (scenario.squareFrequencyList) {
        const ViReal64 frequency = 1e6;
        const ViReal64 duration = 1e-3;
        ViInt32 handle = 0;
        ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_CreateFreqList)(s.vi, QXFGEN_VAL_WFM_SQUARE, 1, &frequency,
                                                         &duration, &handle),
                  VI_SUCCESS)
            << takeStoredError(s.vi).elaboration;
    }
    for (const Write& write : scenario.pending)
        ASSERT_EQ(set(s.vi, write, write.value), VI_SUCCESS) << write.id;
}

// A refusal's code and text; success alone for an accepted value.
StoredError outcomeOf(ViSession vi, ViStatus status) {
    return status == VI_SUCCESS ? StoredError{} : takeStoredError(vi);
}

// The refusal of the write, or else of the commit after it.
StoredError setAndCommit(const char* model, const rangedCases::Case& c, double value) {
    ModelSession s(model);
    prepare(s, *c.scenario);
    const ViStatus written = set(s.vi, c.attribute, value);
    return outcomeOf(s.vi, written == VI_SUCCESS ? commit(s.vi) : written);
}

}  // namespace matrix

// Each ranged attribute at and just past each of its limits, on each model, with the other attributes that
// move those limits changed and not committed: a check answers what a write of the value followed by a
// commit answers, code and text; a value no output mode takes is refused by the write already.
TEST(RangedAttributeChecks, EachRangedAttributeIsCheckedAsItsWriteAndCommitAtAndPastEachLimit) {
    for (const char* model : kModels) {
        for (const rangedCases::Case& c : rangedCases::cases()) {
            if (c.unroutedOnly)
                continue;
            ModelSession checked(model);
            matrix::prepare(checked, *c.scenario);
            for (const rangedCases::Trial& trial : c.trials) {
                SCOPED_TRACE(std::string(model) + ", " + c.scenario->name + ": attribute " +
                             std::to_string(c.attribute.id) + " = " + std::to_string(trial.value));
                const StoredError committed = matrix::setAndCommit(model, c, trial.value);
                EXPECT_EQ(committed.code == VI_SUCCESS, trial.accepted && !trial.outsideEveryMode)
                    << committed.elaboration;
                const StoredError answered =
                    matrix::outcomeOf(checked.vi, matrix::check(checked.vi, c.attribute, trial.value));
                EXPECT_EQ(answered.code, committed.code);
                EXPECT_EQ(answered.elaboration, committed.elaboration);
            }
        }
    }
}

// Past the least or the greatest value that any output mode takes of an attribute whose range only some
// modes test, written while no mode in use tests it: the Set and the Check refuse it alike, naming that
// bound, and store nothing, so that a mode that tests the attribute is then read and committed. A bound
// some mode takes is taken by the Set whatever the mode.
TEST(RangedAttributeChecks, AValueNoModeTakesIsRefusedWhileItsModeIsNotInUse) {
    // The simulated 6634: its sine's greatest frequency, and the greatest peak-to-peak voltage, which an
    // unbounded load nears.
    constexpr double kGreatestFrequency = 80e6;
    constexpr double kGreatestVpp = 24.0012;
    constexpr double kPast = 1.0001;
    const struct {
        ViAttr id;
        ViReal64 value;
        const char* boundNamed;  // null where the Set takes the value
        ViInt32 testingMode;
        ViInt32 otherMode;
    } cases[] = {
        {QXFGEN_ATTR_FUNC_FREQUENCY, -5.0, "Minimum Value: 0.0", QXFGEN_VAL_OUTPUT_FREQ_LIST,
         QXFGEN_VAL_OUTPUT_ARB},
        {QXFGEN_ATTR_FUNC_FREQUENCY, kGreatestFrequency, nullptr, QXFGEN_VAL_OUTPUT_FREQ_LIST,
         QXFGEN_VAL_OUTPUT_ARB},
        {QXFGEN_ATTR_FUNC_FREQUENCY, kGreatestFrequency * kPast, "Maximum Value: 80.0e6",
         QXFGEN_VAL_OUTPUT_FREQ_LIST, QXFGEN_VAL_OUTPUT_ARB},
        {QXFGEN_ATTR_FUNC_FREQUENCY, 1e12, "Maximum Value: 80.0e6", QXFGEN_VAL_OUTPUT_FREQ_LIST,
         QXFGEN_VAL_OUTPUT_ARB},
        {QXFGEN_ATTR_FUNC_AMPLITUDE, -1.0, "Minimum Value: 0.0", QXFGEN_VAL_OUTPUT_FREQ_LIST,
         QXFGEN_VAL_OUTPUT_ARB},
        // The least voltage only approaches 0: no mode takes 0 either.
        {QXFGEN_ATTR_FUNC_AMPLITUDE, 0.0, "Minimum Value: 0.0", QXFGEN_VAL_OUTPUT_FREQ_LIST,
         QXFGEN_VAL_OUTPUT_ARB},
        {QXFGEN_ATTR_FUNC_AMPLITUDE, kGreatestVpp, nullptr, QXFGEN_VAL_OUTPUT_FREQ_LIST,
         QXFGEN_VAL_OUTPUT_ARB},
        {QXFGEN_ATTR_FUNC_AMPLITUDE, kGreatestVpp * kPast, "Maximum Value: 24.0012",
         QXFGEN_VAL_OUTPUT_FREQ_LIST, QXFGEN_VAL_OUTPUT_ARB},
        {QXFGEN_ATTR_FUNC_DUTY_CYCLE_HIGH, -50.0, "Minimum Value: 0.0", QXFGEN_VAL_OUTPUT_FREQ_LIST,
         QXFGEN_VAL_OUTPUT_ARB},
        {QXFGEN_ATTR_FUNC_DUTY_CYCLE_HIGH, 100.0, nullptr, QXFGEN_VAL_OUTPUT_FREQ_LIST,
         QXFGEN_VAL_OUTPUT_ARB},
        {QXFGEN_ATTR_FUNC_DUTY_CYCLE_HIGH, 100.01, "Maximum Value: 100.0", QXFGEN_VAL_OUTPUT_FREQ_LIST,
         QXFGEN_VAL_OUTPUT_ARB},
        {QXFGEN_ATTR_ARB_GAIN, -1.0, "Minimum Value: 0.0", QXFGEN_VAL_OUTPUT_ARB,
         QXFGEN_VAL_OUTPUT_FREQ_LIST},
        {QXFGEN_ATTR_ARB_GAIN, 0.0, "Minimum Value: 0.0", QXFGEN_VAL_OUTPUT_ARB, QXFGEN_VAL_OUTPUT_FREQ_LIST},
        {QXFGEN_ATTR_ARB_GAIN, 0.5 * kGreatestVpp, nullptr, QXFGEN_VAL_OUTPUT_ARB,
         QXFGEN_VAL_OUTPUT_FREQ_LIST},
        {QXFGEN_ATTR_ARB_GAIN, 0.5 * kGreatestVpp * kPast, "Maximum Value: 12.000600", QXFGEN_VAL_OUTPUT_ARB,
         QXFGEN_VAL_OUTPUT_FREQ_LIST},
        {QXFGEN_ATTR_ARB_OFFSET, -12.5, "Minimum Value: -12.0006", QXFGEN_VAL_OUTPUT_ARB,
         QXFGEN_VAL_OUTPUT_FREQ_LIST},
        {QXFGEN_ATTR_ARB_OFFSET, -0.5 * kGreatestVpp, nullptr, QXFGEN_VAL_OUTPUT_ARB,
         QXFGEN_VAL_OUTPUT_FREQ_LIST},
        {QXFGEN_ATTR_ARB_OFFSET, 0.5 * kGreatestVpp, nullptr, QXFGEN_VAL_OUTPUT_ARB,
         QXFGEN_VAL_OUTPUT_FREQ_LIST},
        {QXFGEN_ATTR_ARB_OFFSET, 0.5 * kGreatestVpp * kPast, "Maximum Value: 12.000600",
         QXFGEN_VAL_OUTPUT_ARB, QXFGEN_VAL_OUTPUT_FREQ_LIST},
    };
    for (const char* model : kModels) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(model) + ": attribute " + std::to_string(c.id) + " = " +
                         std::to_string(c.value));
            ModelSession s(model);
            const ViReal64 frequency = 1e6;
            const ViReal64 duration = 1e-3;
            ViInt32 list = 0;
            ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_CreateFreqList)(s.vi, QXFGEN_VAL_WFM_SQUARE, 1, &frequency,
                                                             &duration, &list),
                      VI_SUCCESS);
            ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(s.vi, c.otherMode), VI_SUCCESS);
            if (!c.boundNamed) {
                EXPECT_EQ(check(s, c.id, c.value), VI_SUCCESS) << takeStoredError(s.vi).elaboration;
                EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(s.vi, "0", c.id, c.value), VI_SUCCESS)
                    << takeStoredError(s.vi).elaboration;
                continue;
            }
            const ViReal64 before = read(s, c.id);
            EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(s.vi, "0", c.id, c.value),
                      kIviInvalidValue);
            const StoredError refusal = takeStoredError(s.vi);
            EXPECT_NE(refusal.elaboration.find(c.boundNamed), std::string::npos) << refusal.elaboration;
            EXPECT_EQ(check(s, c.id, c.value), kIviInvalidValue);
            EXPECT_EQ(takeStoredError(s.vi).elaboration, refusal.elaboration);
            EXPECT_EQ(read(s, c.id), before);
            ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(s.vi, c.testingMode), VI_SUCCESS);
            read(s, c.id);
            EXPECT_EQ(commit(s.vi), VI_SUCCESS) << takeStoredError(s.vi).elaboration;
        }
    }
}

// A path the board does not offer, which the derived limits need, is refused by its Set as its Check
// refuses it, whatever the values beside it: a check of the attribute those limits bound then answers as its
// Set and commit do.
TEST(RangedAttributeChecks, APathTheDerivedLimitsNeedThatNoBoardOffersIsRefusedByItsSet) {
    using rangedCases::Kind;
    const rangedCases::Scenario squareWave{
        "a square wave",
        {{QXFGEN_ATTR_OUTPUT_MODE, Kind::kInt32, QXFGEN_VAL_OUTPUT_FUNC},
         {QXFGEN_ATTR_FUNC_WAVEFORM, Kind::kInt32, QXFGEN_VAL_WFM_SQUARE}}};
    const rangedCases::Write directPath{QXFGEN_ATTR_ANALOG_PATH, Kind::kInt32, QXFGEN_VAL_DIRECT_ANALOG_PATH};
    const rangedCases::Write frequency{QXFGEN_ATTR_FUNC_FREQUENCY, Kind::kReal, 0.0};
    for (const char* model : kModels) {
        SCOPED_TRACE(model);
        ModelSession s(model);
        matrix::prepare(s, squareWave);
        const StoredError checked =
            matrix::outcomeOf(s.vi, matrix::check(s.vi, directPath, QXFGEN_VAL_DIRECT_ANALOG_PATH));
        EXPECT_NE(checked.code, VI_SUCCESS);
        const StoredError written =
            matrix::outcomeOf(s.vi, matrix::set(s.vi, directPath, QXFGEN_VAL_DIRECT_ANALOG_PATH));
        EXPECT_EQ(written.code, checked.code);
        EXPECT_EQ(written.elaboration, checked.elaboration);
        for (const ViReal64 value : {50.0, 1e12}) {
            const StoredError answered = matrix::outcomeOf(s.vi, matrix::check(s.vi, frequency, value));
            EXPECT_EQ(answered.code, matrix::setAndCommit(model, {&squareWave, frequency, {}}, value).code)
                << value;
        }
    }
}

}  // namespace rangedAttributeChecks
}  // namespace
}  // namespace qxtest
