// A value no attribute can hold (a NaN or an infinity for a real, a boolean other than VI_FALSE and
// VI_TRUE) is refused by the set itself on every writable attribute of the public header, as the check
// refuses it: the same code and text, naming the attribute, and nothing changed.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "tests/api/AttributeHeaderLines.h"
#include "tests/api/AttributeValues.h"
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
void expectRefusedAlike(ModelSession& s, const HeaderLine& line, const std::string& name, Set& set,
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

bool writable(const HeaderLine& line, ViInt32 type) {
    return line.type == type && line.access == "read/write";
}

class UnsettableAttributeValues : public ::testing::TestWithParam<const char*> {};

TEST_P(UnsettableAttributeValues, EveryWritableRealRefusesNaNAndInfinitiesAtTheSet) {
    ModelSession s(GetParam());
    for (const HeaderLine& line : headerLines()) {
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
    for (const HeaderLine& line : headerLines()) {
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

INSTANTIATE_TEST_SUITE_P(OneAndTwoChannels, UnsettableAttributeValues, ::testing::ValuesIn(kModels));

}  // namespace unsettableAttributeValues
}  // namespace
}  // namespace qxtest
