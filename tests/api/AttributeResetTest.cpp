// qxFgenVelmar_ResetAttribute over every attribute an application may write, on a fresh session of each
// channel count: a reset gives the attribute the value a fresh session reads and touches nothing else.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "api/include/qxFgenVelmar.h"
#include "platform/ivi/IviTesting.h"
#include "platform/ivi/ivi.h"
#include "platform/qxsysapi/testing/QxSysApiTesting.h"
#include "tests/api/LoadedPlugin.h"
#include "tests/support/SimulatedSession.h"

namespace attributeResetTest {

// One writable attribute on one of its names ("" for an attribute of the whole session).
struct Target {
    ViAttr id = 0;
    std::string name;
    ViInt32 type = 0;
    std::string instance;
};

// What a read answered: its status and, when it succeeded, the value as text.
struct Reading {
    ViStatus status = VI_SUCCESS;
    std::string value;
    bool operator==(const Reading&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Reading& reading) {
    return out << reading.value << " (status " << reading.status << ")";
}

// The engine's own options an application may set, beside the driver's rows.
struct EngineOption {
    ViAttr id;
    const char* name;
};
constexpr EngineOption kEngineOptions[] = {
    {IVI_ATTR_RANGE_CHECK, "IVI_ATTR_RANGE_CHECK"},
    {IVI_ATTR_QUERY_INSTRUMENT_STATUS, "IVI_ATTR_QUERY_INSTRUMENT_STATUS"},
    {IVI_ATTR_CACHE, "IVI_ATTR_CACHE"},
    {IVI_ATTR_SIMULATE, "IVI_ATTR_SIMULATE"},
    {IVI_ATTR_RECORD_COERCIONS, "IVI_ATTR_RECORD_COERCIONS"},
    {IVI_ATTR_INTERCHANGE_CHECK, "IVI_ATTR_INTERCHANGE_CHECK"},
    {IVI_ATTR_SPY, "IVI_ATTR_SPY"},
    {IVI_ATTR_USE_SPECIFIC_SIMULATION, "IVI_ATTR_USE_SPECIFIC_SIMULATION"},
    {IVI_ATTR_DEFER_UPDATE, "IVI_ATTR_DEFER_UPDATE"},
    {IVI_ATTR_RETURN_DEFERRED_VALUES, "IVI_ATTR_RETURN_DEFERRED_VALUES"},
};

constexpr IviAttrFlags kNotUserWritable =
    IVI_VAL_NOT_SUPPORTED | IVI_VAL_NOT_WRITABLE | IVI_VAL_NOT_USER_WRITABLE;

std::vector<std::string> instancesOf(ViSession vi, const std::string& table) {
    if (table.empty())
        return {""};
    std::vector<std::string> names;
    for (ViInt32 index = 1;; ++index) {
        ViConstString name = nullptr;
        if (Ivi_GetNthRepCapName(vi, table.c_str(), index, &name) != VI_SUCCESS || name == nullptr ||
            *name == '\0')
            break;
        names.emplace_back(name);
    }
    return names;
}

Reading read(ViSession vi, const Target& target);

// What a fresh session reads of them. An attribute the session cannot read has no value to keep and is left
// out.
std::vector<Target> writableTargets(ViSession vi) {
    std::vector<Target> targets;
    for (const ivitesting::AddedAttribute& added : ivitesting::addedAttributes(vi)) {
        if ((added.flags & kNotUserWritable) != 0)
            continue;
        for (const std::string& instance : instancesOf(vi, added.repCapName))
            targets.push_back({added.id, added.name, added.type, instance});
    }
    for (const EngineOption& option : kEngineOptions)
        targets.push_back({option.id, option.name, IVI_VAL_BOOLEAN, ""});
    std::erase_if(targets, [vi](const Target& target) { return read(vi, target).status < 0; });
    return targets;
}

std::string text(double value) {
    std::ostringstream out;
    out.precision(17);
    out << value;
    return out.str();
}

Reading read(ViSession vi, const Target& target) {
    const char* channel = target.instance.c_str();
    Reading reading;
    switch (target.type) {
        case IVI_VAL_BOOLEAN: {
            ViBoolean value = 7;
            reading.status = QX_PLUGIN(qxFgenVelmar_GetAttributeViBoolean)(vi, channel, target.id, &value);
            reading.value = std::to_string(value);
            break;
        }
        case IVI_VAL_INT32: {
            ViInt32 value = -7;
            reading.status = QX_PLUGIN(qxFgenVelmar_GetAttributeViInt32)(vi, channel, target.id, &value);
            reading.value = std::to_string(value);
            break;
        }
        case IVI_VAL_INT64: {
            ViInt64 value = -7;
            reading.status = QX_PLUGIN(qxFgenVelmar_GetAttributeViInt64)(vi, channel, target.id, &value);
            reading.value = std::to_string(value);
            break;
        }
        case IVI_VAL_REAL64: {
            ViReal64 value = -7.0;
            reading.status = QX_PLUGIN(qxFgenVelmar_GetAttributeViReal64)(vi, channel, target.id, &value);
            reading.value = text(value);
            break;
        }
        case IVI_VAL_SESSION: {
            ViSession value = 7;
            reading.status = QX_PLUGIN(qxFgenVelmar_GetAttributeViSession)(vi, channel, target.id, &value);
            reading.value = std::to_string(value);
            break;
        }
        case IVI_VAL_STRING: {
            char value[1024] = {};
            reading.status =
                QX_PLUGIN(qxFgenVelmar_GetAttributeViString)(vi, channel, target.id, sizeof value, value);
            reading.value = value;
            break;
        }
        default:
            ADD_FAILURE() << target.name << " has type " << target.type;
    }
    if (reading.status < 0)
        reading.value.clear();
    return reading;
}

using Readings = std::vector<Reading>;

Readings readAll(ViSession vi, const std::vector<Target>& targets) {
    Readings readings;
    for (const Target& target : targets)
        readings.push_back(read(vi, target));
    return readings;
}

// The targets whose reading differs, with both readings, for a failure message.
std::string differences(const std::vector<Target>& targets, const Readings& expected,
                        const Readings& actual) {
    std::ostringstream out;
    for (std::size_t k = 0; k < targets.size(); ++k) {
        if (!(expected[k] == actual[k])) {
            out << "\n  " << targets[k].name << " on \"" << targets[k].instance << "\": " << expected[k]
                << " became " << actual[k];
        }
    }
    return out.str();
}

// The values a set of the target tries, other than the one it reads.
std::vector<std::string> candidates(const Target& target, const Reading& fresh) {
    switch (target.type) {
        case IVI_VAL_BOOLEAN:
            return {fresh.value == "0" ? "1" : "0"};
        case IVI_VAL_INT32: {
            const long current = std::stol(fresh.value);
            std::vector<std::string> values{std::to_string(current + 1), std::to_string(current - 1)};
            for (const long value : {0L, 1L, 2L, 3L, 4L, 5L, 10L, 64L, 100L, 1000L, 4096L})
                values.push_back(std::to_string(value));
            return values;
        }
        case IVI_VAL_REAL64: {
            const double current = std::stod(fresh.value);
            std::vector<std::string> values{text(current * 2), text(current / 2), text(current + 1),
                                            text(current - 1)};
            for (const double value : {0.0, 0.5, 1.0, 1e-6, 1e6, 10e6, 100e6})
                values.push_back(text(value));
            return values;
        }
        case IVI_VAL_STRING:
            return {"", "PFI0", "PFI1", "PXI_Trig0", "ClkIn", "OnboardClock", "PXI_Clk", "script1"};
        default:
            return {};
    }
}

ViStatus set(ViSession vi, const Target& target, const std::string& value) {
    const char* channel = target.instance.c_str();
    switch (target.type) {
        case IVI_VAL_BOOLEAN:
            return QX_PLUGIN(qxFgenVelmar_SetAttributeViBoolean)(vi, channel, target.id,
                                                                 value == "1" ? VI_TRUE : VI_FALSE);
        case IVI_VAL_INT32:
            return QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(vi, channel, target.id, std::stoi(value));
        case IVI_VAL_REAL64:
            return QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(vi, channel, target.id, std::stod(value));
        case IVI_VAL_STRING:
            return QX_PLUGIN(qxFgenVelmar_SetAttributeViString)(vi, channel, target.id, value.c_str());
        default:
            return VI_ERROR_PARAMETER1;
    }
}

// A simulated session of one model, opened through the loaded plug-in.
class ModelSession {
public:
    explicit ModelSession(const std::string& model) {
        qxsysapi::testing::reset();
        Ivi_ClearErrorInfo(VI_NULL);
        const std::string options = "Simulate=1,DriverSetup=Model:" + model;
        EXPECT_EQ(qxtest::PluginExports::open(qxtest::kSimulatedResourceName, options.c_str(), &vi_),
                  VI_SUCCESS);
    }
    ~ModelSession() {
        if (vi_ != VI_NULL)
            qxtest::PluginExports::close(vi_);
        qxsysapi::testing::reset();
    }
    ModelSession(const ModelSession&) = delete;
    ModelSession& operator=(const ModelSession&) = delete;
    ViSession vi() const { return vi_; }

private:
    ViSession vi_ = VI_NULL;
};

class AttributeResetTest : public ::testing::TestWithParam<const char*> {};

TEST_P(AttributeResetTest, AResetOnAFreshSessionChangesNoValueAnyWritableAttributeReads) {
    ModelSession session(GetParam());
    const ViSession vi = session.vi();
    const std::vector<Target> targets = writableTargets(vi);
    const Readings fresh = readAll(vi, targets);
    for (const Target& target : targets) {
        for (const std::string& channel : {std::string(), target.instance}) {
            SCOPED_TRACE(target.name + " reset on \"" + channel + "\"");
            ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ResetAttribute)(vi, channel.c_str(), target.id), VI_SUCCESS);
            const Readings after = readAll(vi, targets);
            ASSERT_TRUE(after == fresh) << differences(targets, fresh, after);
        }
    }
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_Commit)(vi), VI_SUCCESS);
}

TEST_P(AttributeResetTest, AResetBringsAChangedAttributeBackToTheValueAFreshSessionReads) {
    ModelSession session(GetParam());
    const ViSession vi = session.vi();
    const std::vector<Target> targets = writableTargets(vi);
    const Readings fresh = readAll(vi, targets);
    for (std::size_t k = 0; k < targets.size(); ++k) {
        const Target& target = targets[k];
        for (const std::string& value : candidates(target, fresh[k])) {
            if (set(vi, target, value) != VI_SUCCESS)
                continue;
            const bool changed = !(read(vi, target) == fresh[k]);
            SCOPED_TRACE(target.name + " on \"" + target.instance + "\" set to \"" + value + "\"");
            ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ResetAttribute)(vi, target.instance.c_str(), target.id),
                      VI_SUCCESS);
            const Readings after = readAll(vi, targets);
            ASSERT_TRUE(after == fresh) << differences(targets, fresh, after);
            ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_Commit)(vi), VI_SUCCESS);
            if (changed)
                break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(OneAndTwoChannels, AttributeResetTest,
                         ::testing::Values("6634 (1CH)", "6634 (2CH)"));

}  // namespace attributeResetTest
