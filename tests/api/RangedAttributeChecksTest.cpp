// A check of a ranged numeric attribute refuses what the commit after a write refuses for the range that
// commit computes, with the same code and text, and leaves the session as it found it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/api/ModelSession.h"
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

// The refusal of a write and commit of the value on a fresh session of the model: its code and text.
StoredError writeAndCommit(const char* model, ViAttr id, ViReal64 value) {
    ModelSession s(model);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(s.vi, "0", id, value), VI_SUCCESS);
    EXPECT_NE(commit(s.vi), VI_SUCCESS);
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

// A pending value that the limits are computed from is refused by a check of the attribute they bound, with
// the refusal the commit gives it, whether or not the checked value would pass.
TEST(RangedAttributeChecks, ACheckAnswersTheRefusalOfAPendingValueItsLimitsNeed) {
    for (const char* model : kModels) {
        SCOPED_TRACE(model);
        const auto pendingLoad = [](ModelSession& s) {
            ASSERT_EQ(commit(s.vi), VI_SUCCESS);
            ASSERT_EQ(
                QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(s.vi, "0", QXFGEN_ATTR_LOAD_IMPEDANCE, -50.0),
                VI_SUCCESS);
        };
        ModelSession committed(model);
        pendingLoad(committed);
        EXPECT_EQ(commit(committed.vi), kIviInvalidValue);
        const StoredError refusal = takeStoredError(committed.vi);
        ModelSession checked(model);
        pendingLoad(checked);
        for (const ViReal64 gain : {1.0, 1e12}) {
            EXPECT_EQ(check(checked, QXFGEN_ATTR_ARB_GAIN, gain), refusal.code) << gain;
            EXPECT_EQ(takeStoredError(checked.vi).elaboration, refusal.elaboration) << gain;
        }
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

}  // namespace rangedAttributeChecks
}  // namespace
}  // namespace qxtest
