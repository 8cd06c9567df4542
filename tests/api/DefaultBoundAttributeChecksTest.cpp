// A value other than the default of an attribute every board pins to it is refused by the Set itself, and
// a check of it refuses it with the same code and text; the default passes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/api/ModelSession.h"
#include "tests/support/StatusCodes.h"

namespace qxtest {
namespace {
namespace defaultBoundAttributeChecks {

enum class Type { kInt32, kReal64, kBoolean };

struct BoundAttribute {
    const char* name;
    ViAttr id;
    Type type;
    const char* channel;
};

// clang-format off
const BoundAttribute kBound[] = {
    {"OSP carrier enabled", QXFGEN_ATTR_OSP_CARRIER_ENABLED, Type::kBoolean, ""},
    {"OSP FIR filter enabled", QXFGEN_ATTR_OSP_FIR_FILTER_ENABLED, Type::kBoolean, ""},
    {"OSP CIC filter enabled", QXFGEN_ATTR_OSP_CIC_FILTER_ENABLED, Type::kBoolean, ""},
    {"P2P enabled", QXFGEN_ATTR_P2P_ENABLED, Type::kBoolean, ""},
    {"data marker bit number", QXFGEN_ATTR_DATA_MARKER_EVENT_DATA_BIT_NUMBER, Type::kInt32, ""},
    {"started event delay", QXFGEN_ATTR_STARTED_EVENT_DELAY, Type::kReal64, ""},
    {"started event pulse width", QXFGEN_ATTR_STARTED_EVENT_PULSE_WIDTH, Type::kReal64, ""},
    {"done event delay", QXFGEN_ATTR_DONE_EVENT_DELAY, Type::kReal64, ""},
    {"done event pulse width", QXFGEN_ATTR_DONE_EVENT_PULSE_WIDTH, Type::kReal64, ""},
    {"start trigger threshold", IVIFGEN_ATTR_START_TRIGGER_THRESHOLD, Type::kReal64, ""},
    {"start trigger delay", IVIFGEN_ATTR_START_TRIGGER_DELAY, Type::kReal64, ""},
    {"reference clock frequency", QXFGEN_ATTR_REF_CLOCK_FREQUENCY, Type::kReal64, ""},
    {"oscillator phase DAC value", QXFGEN_ATTR_OSCILLATOR_PHASE_DAC_VALUE, Type::kInt32, ""},
    {"external clock delay", QXFGEN_ATTR_EXTERNAL_CLOCK_DELAY_BINARY_VALUE, Type::kInt32, ""},
    {"sample clock output enabled", IVIFGEN_ATTR_SAMPLE_CLOCK_OUTPUT_ENABLED, Type::kBoolean, "0"},
    {"exported sample clock divisor", QXFGEN_ATTR_EXPORTED_SAMPLE_CLOCK_DIVISOR, Type::kInt32, "0"},
    {"direct DMA enabled", QXFGEN_ATTR_DIRECT_DMA_ENABLED, Type::kBoolean, "0"},
    {"function max buffer size", QXFGEN_ATTR_FUNC_MAX_BUFFER_SIZE, Type::kInt32, "0"},
    {"common mode offset", QXFGEN_ATTR_COMMON_MODE_OFFSET, Type::kReal64, "0"},
    {"channel delay", QXFGEN_ATTR_CHANNEL_DELAY, Type::kReal64, "0"},
    {"analog data mask", QXFGEN_ATTR_ANALOG_DATA_MASK, Type::kInt32, "0"},
    {"interpolation factor", QXFGEN_ATTR_DIGITAL_FILTER_INTERPOLATION_FACTOR, Type::kReal64, "0"},
    {"digital pattern enabled", QXFGEN_ATTR_DIGITAL_PATTERN_ENABLED, Type::kBoolean, "0"},
};
// clang-format on

// One attribute's reads, checks and writes through the export of its type; values travel as doubles.
struct Access {
    ModelSession& s;
    const BoundAttribute& attribute;

    double read() const {
        ViInt32 integer = 0;
        ViReal64 real = 0.0;
        ViBoolean boolean = VI_FALSE;
        switch (attribute.type) {
            case Type::kInt32:
                EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViInt32)(s.vi, attribute.channel, attribute.id,
                                                                      &integer),
                          VI_SUCCESS);
                return integer;
            case Type::kReal64:
                EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViReal64)(s.vi, attribute.channel, attribute.id,
                                                                       &real),
                          VI_SUCCESS);
                return real;
            case Type::kBoolean:
                EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViBoolean)(s.vi, attribute.channel, attribute.id,
                                                                        &boolean),
                          VI_SUCCESS);
                return boolean;
        }
        return 0.0;
    }
    ViStatus check(double value) const {
        return pass(value, QX_PLUGIN(qxFgenVelmar_CheckAttributeViInt32),
                    QX_PLUGIN(qxFgenVelmar_CheckAttributeViReal64),
                    QX_PLUGIN(qxFgenVelmar_CheckAttributeViBoolean));
    }
    ViStatus write(double value) const {
        return pass(value, QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32),
                    QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64),
                    QX_PLUGIN(qxFgenVelmar_SetAttributeViBoolean));
    }
    // Hands `value` as the attribute's type to the Set or Check of that type.
    template <typename Int32, typename Real64, typename Boolean>
    ViStatus pass(double value, Int32& int32, Real64& real64, Boolean& boolean) const {
        switch (attribute.type) {
            case Type::kInt32:
                return int32(s.vi, attribute.channel, attribute.id, static_cast<ViInt32>(value));
            case Type::kReal64:
                return real64(s.vi, attribute.channel, attribute.id, value);
            case Type::kBoolean:
                return boolean(s.vi, attribute.channel, attribute.id, value != 0.0 ? VI_TRUE : VI_FALSE);
        }
        return VI_SUCCESS;
    }
    // A value other than the default.
    double other(double defaultValue) const {
        return attribute.type == Type::kBoolean ? (defaultValue != 0.0 ? 0.0 : 1.0) : defaultValue + 1.0;
    }
};

// Where a value is refused: by the Set itself (a value the attribute's own table refuses), or by the commit
// after it.
enum class RefusedBy { kTheSet, kTheSetOrTheCommit };

// A write of `value` on a fresh session, or the commit after it, is refused; a check of it on another fresh
// session answers the same code and text and leaves the commit free.
void expectCheckRefusesAsTheCommit(const char* model, const BoundAttribute& attribute, double value,
                                   RefusedBy refusedBy) {
    ModelSession committed(model);
    const ViStatus written = Access{committed, attribute}.write(value);
    if (refusedBy == RefusedBy::kTheSet) {
        EXPECT_EQ(written, kIviInvalidValue);
    }
    EXPECT_EQ(written < VI_SUCCESS ? written : commit(committed.vi), kIviInvalidValue);
    const StoredError refusal = takeStoredError(committed.vi);

    ModelSession checked(model);
    EXPECT_EQ((Access{checked, attribute}.check(value)), refusal.code);
    EXPECT_EQ(takeStoredError(checked.vi).elaboration, refusal.elaboration);
    EXPECT_EQ(commit(checked.vi), VI_SUCCESS) << takeStoredError(checked.vi).elaboration;
}

TEST(DefaultBoundAttributeChecks, ACheckRefusesWhatTheCommitRefusesAndPassesTheDefault) {
    for (const char* model : kModels) {
        for (const BoundAttribute& attribute : kBound) {
            SCOPED_TRACE(std::string(model) + ": " + attribute.name);
            ModelSession s(model);
            const Access access{s, attribute};
            const double defaultValue = access.read();
            expectCheckRefusesAsTheCommit(model, attribute, access.other(defaultValue), RefusedBy::kTheSet);
            EXPECT_EQ(access.check(defaultValue), VI_SUCCESS) << takeStoredError(s.vi).elaboration;
        }
    }
}

// Attributes whose builder checks a bound of its own, with values below it and a value that passes.
struct OwnCheck {
    BoundAttribute attribute;
    std::vector<double> refused;
    double accepted;
};

const OwnCheck kOwnChecks[] = {
    {{"repeat count", QXFGEN_ATTR_ARB_REPEAT_COUNT, Type::kInt32, "0"}, {0, -1}, 1},
    {{"load impedance", QXFGEN_ATTR_LOAD_IMPEDANCE, Type::kReal64, "0"}, {-50.0}, -1.0},
};

TEST(DefaultBoundAttributeChecks, ACheckRefusesWhatABuildersOwnCheckRefusesAtTheCommit) {
    for (const char* model : kModels) {
        for (const OwnCheck& own : kOwnChecks) {
            for (const double value : own.refused) {
                SCOPED_TRACE(std::string(model) + ": " + own.attribute.name + " " + std::to_string(value));
                expectCheckRefusesAsTheCommit(model, own.attribute, value, RefusedBy::kTheSetOrTheCommit);
            }
            ModelSession s(model);
            EXPECT_EQ((Access{s, own.attribute}.check(own.accepted)), VI_SUCCESS)
                << takeStoredError(s.vi).elaboration;
        }
    }
}

}  // namespace defaultBoundAttributeChecks
}  // namespace
}  // namespace qxtest
