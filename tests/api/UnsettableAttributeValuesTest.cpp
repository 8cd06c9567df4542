// A value no attribute can hold (a NaN or an infinity for a real, a boolean other than VI_FALSE and
// VI_TRUE) is refused by the set itself on every writable attribute of the public header, as the check
// refuses it: the same code and text, naming the attribute, and nothing changed.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "tests/api/AttributeValues.h"
#include "tests/api/HeaderAttributes.h"
#include "tests/api/ModelSession.h"
#include "tests/support/StatusCodes.h"

namespace qxtest {
namespace {
namespace unsettableAttributeValues {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kRealsNoAttributeHolds[] = {std::numeric_limits<double>::quiet_NaN(), kInfinity, -kInfinity};
constexpr ViBoolean kBooleansNoAttributeHolds[] = {2, 0xFFFF};

// What a refused call left: its status and the error it stored.
struct Refusal {
    ViStatus status = VI_SUCCESS;
    StoredError error;
};

template <class Call>
Refusal refusalOf(ViSession vi, Call call) {
    Refusal refusal;
    refusal.status = call();
    refusal.error = takeStoredError(vi);
    return refusal;
}

// The set, then the check, of `value` refuse it alike; the attribute reads as before and the session
// still commits.
template <class Value, class Set, class Check>
void expectRefusedAlike(ModelSession& s, const HeaderAttribute& line, const std::string& name, Set& set,
                        Check& check, Value value) {
    const ViConstString channel = name.c_str();
    const Reading before = readAttribute(s.vi, channel, line.id, line.type);
    const Refusal written = refusalOf(s.vi, [&] { return set(s.vi, channel, line.id, value); });
    const Refusal checked = refusalOf(s.vi, [&] { return check(s.vi, channel, line.id, value); });
    EXPECT_EQ(written.status, kIviInvalidValue);
    EXPECT_EQ(written.error.code, kIviInvalidValue);
    EXPECT_NE(written.error.elaboration.find("Property:"), std::string::npos) << written.error.elaboration;
    EXPECT_EQ(checked.status, written.status);
    EXPECT_EQ(checked.error.elaboration, written.error.elaboration);
    EXPECT_EQ(readAttribute(s.vi, channel, line.id, line.type), before);
}

bool writable(const HeaderAttribute& line, ViInt32 type) {
    return line.type == type && line.access == "read/write";
}

class UnsettableAttributeValues : public ::testing::TestWithParam<const char*> {};

TEST_P(UnsettableAttributeValues, EveryWritableRealRefusesNaNAndInfinitiesAtTheSet) {
    ModelSession s(GetParam());
    for (const HeaderAttribute& line : headerAttributes()) {
        if (!writable(line, IVI_VAL_REAL64))
            continue;
        const std::string name = scopeName(s.vi, line);
        for (const double value : kRealsNoAttributeHolds) {
            SCOPED_TRACE(line.name + " on \"" + name + "\" = " + realText(value));
            expectRefusedAlike(s, line, name, QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64),
                               QX_PLUGIN(qxFgenVelmar_CheckAttributeViReal64), value);
        }
    }
    EXPECT_EQ(commit(s.vi), VI_SUCCESS);
}

TEST_P(UnsettableAttributeValues, EveryWritableBooleanRefusesAnotherValueAtTheSetAsTheCheckDoes) {
    ModelSession s(GetParam());
    for (const HeaderAttribute& line : headerAttributes()) {
        if (!writable(line, IVI_VAL_BOOLEAN))
            continue;
        const std::string name = scopeName(s.vi, line);
        for (const ViBoolean value : kBooleansNoAttributeHolds) {
            SCOPED_TRACE(line.name + " on \"" + name + "\" = " + std::to_string(value));
            expectRefusedAlike(s, line, name, QX_PLUGIN(qxFgenVelmar_SetAttributeViBoolean),
                               QX_PLUGIN(qxFgenVelmar_CheckAttributeViBoolean), value);
        }
    }
    EXPECT_EQ(commit(s.vi), VI_SUCCESS);
}

// A function that takes a real or a boolean, called with one no attribute holds, and an attribute (with its
// IVI type) that a write before the refusal would have changed.
struct RefusedConfiguration {
    const char* what;
    std::function<ViStatus(ModelSession&)> call;
    const char* channel;
    ViAttr watched;
    ViInt32 type;
};

const RefusedConfiguration kRefusedConfigurations[] = {
    {"sample rate +Inf",
     [](ModelSession& s) { return QX_PLUGIN(qxFgenVelmar_ConfigureSampleRate)(s.vi, kInfinity); }, "",
     QXFGEN_ATTR_ARB_SAMPLE_RATE, IVI_VAL_REAL64},
    {"reference clock at -Inf",
     [](ModelSession& s) {
         return QX_PLUGIN(qxFgenVelmar_ConfigureReferenceClock)(s.vi, "PXI_Clk", -kInfinity);
     },
     "", QXFGEN_ATTR_REFERENCE_CLOCK_SOURCE, IVI_VAL_STRING},
    {"output impedance NaN",
     [](ModelSession& s) {
         return QX_PLUGIN(qxFgenVelmar_ConfigureOutputImpedance)(s.vi, "0", kRealsNoAttributeHolds[0]);
     },
     "0", QXFGEN_ATTR_OUTPUT_IMPEDANCE, IVI_VAL_REAL64},
    {"output enabled 2",
     [](ModelSession& s) { return QX_PLUGIN(qxFgenVelmar_ConfigureOutputEnabled)(s.vi, "0", 2); }, "0",
     QXFGEN_ATTR_OUTPUT_ENABLED, IVI_VAL_BOOLEAN},
    {"sample clock output enabled 2",
     [](ModelSession& s) { return QX_PLUGIN(qxFgenVelmar_ConfigureSampleClockOutputEnabled)(s.vi, 2); }, "",
     IVIFGEN_ATTR_SAMPLE_CLOCK_OUTPUT_ENABLED, IVI_VAL_BOOLEAN},
    {"standard waveform with a start phase of +Inf",
     [](ModelSession& s) {
         return QX_PLUGIN(qxFgenVelmar_ConfigureStandardWaveform)(s.vi, "0", QXFGEN_VAL_WFM_SINE, 0.5, 0.1,
                                                                  2e6, kInfinity);
     },
     "0", QXFGEN_ATTR_FUNC_AMPLITUDE, IVI_VAL_REAL64},
    {"arbitrary waveform with an offset of -Inf",
     [](ModelSession& s) {
         return QX_PLUGIN(qxFgenVelmar_ConfigureArbWaveform)(s.vi, "0", s.create(64), 0.5, -kInfinity);
     },
     "0", QXFGEN_ATTR_ARB_WAVEFORM_HANDLE, IVI_VAL_INT32},
};

TEST_P(UnsettableAttributeValues, AConfigurationFunctionRefusesSuchAValueBeforeItsFirstWrite) {
    for (const RefusedConfiguration& row : kRefusedConfigurations) {
        SCOPED_TRACE(row.what);
        ModelSession s(GetParam());
        const Reading before = readAttribute(s.vi, row.channel, row.watched, row.type);
        EXPECT_EQ(row.call(s), kIviInvalidValue);
        EXPECT_NE(takeStoredError(s.vi).elaboration.find("Property:"), std::string::npos);
        EXPECT_EQ(readAttribute(s.vi, row.channel, row.watched, row.type), before);
        EXPECT_EQ(commit(s.vi), VI_SUCCESS);
    }
}

INSTANTIATE_TEST_SUITE_P(OneAndTwoChannels, UnsettableAttributeValues, ::testing::ValuesIn(kModels));

}  // namespace unsettableAttributeValues
}  // namespace
}  // namespace qxtest
