// A value outside an enumerated attribute's values is refused where it is given: by the Set and by every
// configuration call that writes it, with the code of the Check of it (the Set also with its text), and the
// refused call changes nothing, so that reads and the commit go on working. A listed value passes all three
// alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "api/ConfigurationExportTable.h"
#include "foundation/constants/AttributeEnumerations.h"
#include "tests/api/HeaderAttributes.h"
#include "tests/api/ModelSession.h"
#include "tests/support/StatusCodes.h"

namespace qxtest {
namespace {
namespace enumeratedValueWrites {

// Values no enumeration lists.
constexpr ViInt32 kOutside[] = {12345, INT32_MIN};

ViInt32 readInt32(ViSession vi, const std::string& name, ViAttr id) {
    ViInt32 value = 0;
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViInt32)(vi, name.c_str(), id, &value), VI_SUCCESS);
    return value;
}

StoredError checked(ViSession vi, const std::string& name, ViAttr id, ViInt32 value) {
    if (QX_PLUGIN(qxFgenVelmar_CheckAttributeViInt32)(vi, name.c_str(), id, value) == VI_SUCCESS)
        return {};
    return takeStoredError(vi);
}

// The session reads and commits as it did before a refused call.
void expectStillCommitting(ViSession vi) {
    ViInt32 outputMode = 0;
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViInt32)(vi, "0", QXFGEN_ATTR_OUTPUT_MODE, &outputMode),
              VI_SUCCESS);
    EXPECT_EQ(commit(vi), VI_SUCCESS) << takeStoredError(vi).elaboration;
}

TEST(EnumeratedValueWrites, NoValueOutsideTheEnumerationsIsListed) {
    for (const auto& enumeration : qxVelmarQXFgenPlugin::attributeEnumerations::kEnumerations) {
        for (const ViInt32 outside : kOutside)
            EXPECT_EQ(std::ranges::count(enumeration.values, outside), 0) << enumeration.id;
    }
}

TEST(EnumeratedValueWrites, ASetOfAValueOutsideTheEnumerationIsRefusedAsItsCheckAndChangesNothing) {
    for (const char* model : kModels) {
        ModelSession s(model);
        std::size_t written = 0;
        for (const HeaderAttribute& line : headerAttributes()) {
            if (!line.writable() || line.type != IVI_VAL_INT32 || valuesOf(line.id).empty())
                continue;
            const std::string name = scopeName(s.vi, line);
            const ViInt32 before = readInt32(s.vi, name, line.id);
            for (const ViInt32 value : kOutside) {
                SCOPED_TRACE(std::string(model) + ": " + line.name + " = " + std::to_string(value) +
                             " on \"" + name + "\"");
                const StoredError check = checked(s.vi, name, line.id, value);
                EXPECT_EQ(check.code, kIviInvalidValue);
                EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(s.vi, name.c_str(), line.id, value),
                          check.code);
                const StoredError set = takeStoredError(s.vi);
                EXPECT_EQ(set.elaboration, check.elaboration);
                EXPECT_EQ(readInt32(s.vi, name, line.id), before);
                expectStillCommitting(s.vi);
            }
            ++written;
        }
        EXPECT_GT(written, 20u) << model;
    }
}

// A configuration call that writes a caller's value into an enumerated attribute: the call with the value in
// its place, the attribute and a name it writes it on, and a value it takes (none where the board takes no
// call of it).
struct ConfigureCall {
    const char* name;
    std::function<ViStatus(ViSession, ViInt32)> call;
    ViAttr attribute;
    const char* on;
    std::optional<ViInt32> listed;
};

#define QX_CONFIGURE(name, ...) \
#name, [](ViSession vi, ViInt32 value) { return QX_PLUGIN(qxFgenVelmar_##name)(vi, __VA_ARGS__); }

const std::vector<ConfigureCall>& configureCalls() {
    static const std::vector<ConfigureCall> calls = {
        {QX_CONFIGURE(ConfigureOutputMode, value), QXFGEN_ATTR_OUTPUT_MODE, "0", QXFGEN_VAL_OUTPUT_ARB},
        {QX_CONFIGURE(ConfigureOperationMode, "0", value), QXFGEN_ATTR_OPERATION_MODE, "0",
         QXFGEN_VAL_OPERATE_CONTINUOUS},
        {QX_CONFIGURE(ConfigureStandardWaveform, "0", value, 1.0, 0.0, 1e6, 0.0), QXFGEN_ATTR_FUNC_WAVEFORM,
         "0", QXFGEN_VAL_WFM_SQUARE},
        {QX_CONFIGURE(ConfigureClockMode, value), QXFGEN_ATTR_CLOCK_MODE, "0", QXFGEN_VAL_HIGH_RESOLUTION},
        {QX_CONFIGURE(ConfigureTriggerMode, "", value), QXFGEN_ATTR_TRIGGER_MODE, "", QXFGEN_VAL_CONTINUOUS},
        {QX_CONFIGURE(ConfigureTriggerSource, "", value), QXFGEN_ATTR_TRIGGER_SOURCE, "",
         QXFGEN_VAL_IMMEDIATE},
        {QX_CONFIGURE(ConfigureDigitalEdgeStartTrigger, "PFI0", value),
         QXFGEN_ATTR_DIGITAL_EDGE_START_TRIGGER_EDGE, "", QXFGEN_VAL_RISING_EDGE},
        {QX_CONFIGURE(ConfigureDigitalEdgeScriptTrigger, "ScriptTrigger0", "PFI0", value),
         QXFGEN_ATTR_DIGITAL_EDGE_SCRIPT_TRIGGER_EDGE, "ScriptTrigger0", QXFGEN_VAL_RISING_EDGE},
        {QX_CONFIGURE(ConfigureDigitalLevelScriptTrigger, "ScriptTrigger0", "PFI0", value),
         QXFGEN_ATTR_DIGITAL_LEVEL_SCRIPT_TRIGGER_ACTIVE_LEVEL, "ScriptTrigger0", std::nullopt},
        {QX_CONFIGURE(ConfigureRefClockSource, value), QXFGEN_ATTR_REF_CLOCK_SOURCE, "",
         QXFGEN_VAL_REF_CLOCK_INTERNAL},
        {QX_CONFIGURE(ConfigureUpdateClockSource, value), QXFGEN_ATTR_UPDATE_CLOCK_SOURCE, "0",
         QXFGEN_VAL_INTERNAL},
        {QX_CONFIGURE(ConfigureSampleClockInputSource, value), IVIFGEN_ATTR_SAMPLE_CLOCK_SOURCE, "0",
         QXFGEN_VAL_SAMPLE_CLOCK_SOURCE_INTERNAL},
        {QX_CONFIGURE(ConfigureStartTrigger, "", "External", value), IVIFGEN_ATTR_START_TRIGGER_SLOPE, "",
         QXFGEN_VAL_TRIGGER_POSITIVE},
    };
    return calls;
}
#undef QX_CONFIGURE

// The exports of the attribute-writing table that write a caller's value into an enumerated attribute.
std::set<std::string> tableExportsTakingAnEnumeratedValue() {
    using namespace qxVelmarQXFgenPlugin;
    struct Written {
        ViAttr attribute;
        bool fixed;
    };
    struct Row {
        const char* name;
        std::vector<Written> writes;
    };
#define QX_ROW_WRITE(channels, attribute, value) \
    Written{attribute, std::string_view(#value).starts_with("fixed(")},
#define QX_ROW_REQUIRED(parameter, name)
#define QX_ROW(name, parameters, writes) Row{#name, {writes}},
    const Row rows[] = {QX_ATTRIBUTE_EXPORTS(QX_ROW, QX_ROW_WRITE, QX_ROW_REQUIRED)};
#undef QX_ROW
#undef QX_ROW_REQUIRED
#undef QX_ROW_WRITE
    std::set<std::string> names;
    for (const Row& row : rows) {
        if (std::ranges::any_of(row.writes,
                                [](const Written& w) { return !w.fixed && !valuesOf(w.attribute).empty(); }))
            names.insert(row.name);
    }
    return names;
}

TEST(EnumeratedValueWrites, EveryConfigurationCallTakingAnEnumeratedValueIsInTheTable) {
    std::set<std::string> listed;
    for (const ConfigureCall& c : configureCalls())
        listed.insert(c.name);
    EXPECT_EQ(listed, tableExportsTakingAnEnumeratedValue());
}

TEST(EnumeratedValueWrites, AConfigurationCallAnswersAsTheCheckOfItsValueAndARefusedOneChangesNothing) {
    for (const char* model : kModels) {
        for (const ConfigureCall& c : configureCalls()) {
            ModelSession s(model);
            const ViInt32 before = readInt32(s.vi, c.on, c.attribute);
            for (const ViInt32 value : kOutside) {
                SCOPED_TRACE(std::string(model) + ": " + c.name + "(" + std::to_string(value) + ")");
                const StoredError check = checked(s.vi, c.on, c.attribute, value);
                EXPECT_EQ(check.code, kIviInvalidValue);
                EXPECT_EQ(c.call(s.vi, value), check.code);
                EXPECT_EQ(readInt32(s.vi, c.on, c.attribute), before);
                expectStillCommitting(s.vi);
            }
            if (!c.listed)
                continue;
            SCOPED_TRACE(std::string(model) + ": " + c.name + "(" + std::to_string(*c.listed) + ")");
            EXPECT_EQ(checked(s.vi, c.on, c.attribute, *c.listed).code, VI_SUCCESS);
            EXPECT_EQ(c.call(s.vi, *c.listed), VI_SUCCESS) << takeStoredError(s.vi).elaboration;
            EXPECT_EQ(readInt32(s.vi, c.on, c.attribute), *c.listed);
        }
    }
}

// The reference clock's frequency is checked against the source the same call names, before either is
// written: outside what that source takes, the call is refused as a Check of the frequency with that source
// in place is refused, and the session keeps its clock.
TEST(EnumeratedValueWrites, AReferenceClockFrequencyTheNamedSourceRefusesIsRefusedByTheCall) {
    for (const ViReal64 frequency : {-5.0, 1e12}) {
        SCOPED_TRACE(frequency);
        ModelSession withSource(kModels[0]);
        ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViString)(withSource.vi, "",
                                                               QXFGEN_ATTR_REFERENCE_CLOCK_SOURCE, "PXI_Clk"),
                  VI_SUCCESS);
        ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_CheckAttributeViReal64)(withSource.vi, "",
                                                                 QXFGEN_ATTR_REF_CLOCK_FREQUENCY, frequency),
                  kIviInvalidValue);
        const StoredError check = takeStoredError(withSource.vi);

        ModelSession s(kModels[0]);
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureReferenceClock)(s.vi, "PXI_Clk", frequency), check.code);
        EXPECT_EQ(takeStoredError(s.vi).elaboration, check.elaboration);
        ViChar source[64] = {};
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViString)(s.vi, "", QXFGEN_ATTR_REFERENCE_CLOCK_SOURCE,
                                                               sizeof source, source),
                  VI_SUCCESS);
        EXPECT_NE(std::string(source), "PXI_Clk");
        expectStillCommitting(s.vi);
    }
}

}  // namespace enumeratedValueWrites
}  // namespace
}  // namespace qxtest
