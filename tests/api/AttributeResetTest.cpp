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
#include "tests/api/AttributeValues.h"
#include "tests/api/LoadedPlugin.h"
#include "tests/api/ModelSession.h"
#include "tests/support/SimulatedSession.h"

namespace attributeResetTest {

// One writable attribute on one of its names ("" for an attribute of the whole session).
struct Target {
    ViAttr id = 0;
    std::string name;
    ViInt32 type = 0;
    // Passed as the channel string of each read, write and reset of this target, while `name` only
    // labels failure messages.
    std::string instance;
};

using qxtest::Reading;

// The engine's own options an application may set, beside the driver's rows.
struct EngineOption {
    ViAttr id;
    const char* name;
};
// Each entry is turned into a ViBoolean target on the empty instance, so an option of another type
// or one held per channel cannot simply be added to this table.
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

// Any one of these bits is enough to leave an attribute out, since the test against the mask is
// for a non-zero overlap.
constexpr IviAttrFlags kNotUserWritable =
    IVI_VAL_NOT_SUPPORTED | IVI_VAL_NOT_WRITABLE | IVI_VAL_NOT_USER_WRITABLE;

// An empty table yields one empty name rather than none, so that a session attribute still
// produces exactly one target in the caller's loop. A table whose first lookup fails yields no
// names and so no targets.
std::vector<std::string> instancesOf(ViSession vi, const std::string& table) {
    if (table.empty())
        return {""};
    std::vector<std::string> names;
    // Indices of repeated capabilities start at 1, and no count is asked for: the first failed
    // status, null name or empty name ends the list.
    for (ViInt32 index = 1;; ++index) {
        ViConstString name = nullptr;
        if (Ivi_GetNthRepCapName(vi, table.c_str(), index, &name) != VI_SUCCESS || name == nullptr ||
            *name == '\0')
            break;
        names.emplace_back(name);
    }
    return names;
}

// Declared ahead of its definition because `writableTargets` filters with it.
Reading read(ViSession vi, const Target& target);

// What a fresh session reads of them. An attribute the session cannot read has no value to keep and is left
// out.
std::vector<Target> writableTargets(ViSession vi) {
    std::vector<Target> targets;
    for (const ivitesting::AddedAttribute& added : ivitesting::addedAttributes(vi)) {
        if ((added.flags & kNotUserWritable) != 0)
            continue;
        // An attribute on a table with two instances becomes two targets, each read, set and reset
        // separately.
        for (const std::string& instance : instancesOf(vi, added.repCapName))
            targets.push_back({added.id, added.name, added.type, instance});
    }
    for (const EngineOption& option : kEngineOptions)
        targets.push_back({option.id, option.name, IVI_VAL_BOOLEAN, ""});
    // Only negative statuses drop a target; a positive one, a warning, keeps it along with its
    // value text.
    std::erase_if(targets, [vi](const Target& target) { return read(vi, target).status < 0; });
    return targets;
}

Reading read(ViSession vi, const Target& target) {
    return qxtest::readAttribute(vi, target.instance.c_str(), target.id, target.type);
}

using Readings = std::vector<Reading>;

// The result is parallel to `targets`: reading k belongs to target k, which `differences` and the
// tests rely on when they index both.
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
        // Status and value are both compared, so a read that starts to fail counts as a difference
        // too.
        if (!(expected[k] == actual[k])) {
            out << "\n  " << targets[k].name << " on \"" << targets[k].instance << "\": " << expected[k]
                << " became " << actual[k];
        }
    }
    return out.str();
}

// Numeric types parse the text of `fresh`, which a failed read leaves empty, so `fresh` must come
// from a successful read. Types without candidates, such as ViInt64, give an empty list and the
// caller's loop does nothing.
std::vector<std::string> candidates(const Target& target, const Reading& fresh) {
    return qxtest::candidateValues(target.type, fresh);
}

ViStatus set(ViSession vi, const Target& target, const std::string& value) {
    return qxtest::setAttribute(vi, target.instance.c_str(), target.id, target.type, value);
}

using qxtest::ModelSession;

class AttributeResetTest : public ::testing::TestWithParam<const char*> {};

TEST_P(AttributeResetTest, AResetOnAFreshSessionChangesNoValueAnyWritableAttributeReads) {
    ModelSession session(GetParam());
    const ViSession vi = session.vi;
    const std::vector<Target> targets = writableTargets(vi);
    const Readings fresh = readAll(vi, targets);
    for (const Target& target : targets) {
        // For a session attribute both strings are empty and the reset simply runs twice; for a
        // channel attribute the first covers the reset without a named channel.
        for (const std::string& channel : {std::string(), target.instance}) {
            SCOPED_TRACE(target.name + " reset on \"" + channel + "\"");
            ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ResetAttribute)(vi, channel.c_str(), target.id), VI_SUCCESS);
            const Readings after = readAll(vi, targets);
            // Every target is compared, not just the one reset, which is how a side effect on
            // another attribute shows up.
            ASSERT_TRUE(after == fresh) << differences(targets, fresh, after);
        }
    }
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_Commit)(vi), VI_SUCCESS);
}

TEST_P(AttributeResetTest, AResetBringsAChangedAttributeBackToTheValueAFreshSessionReads) {
    ModelSession session(GetParam());
    const ViSession vi = session.vi;
    const std::vector<Target> targets = writableTargets(vi);
    const Readings fresh = readAll(vi, targets);
    for (std::size_t k = 0; k < targets.size(); ++k) {
        const Target& target = targets[k];
        for (const std::string& value : candidates(target, fresh[k])) {
            // A refused value is skipped without a reset, as is one accepted with a warning,
            // because only VI_SUCCESS passes.
            if (set(vi, target, value) != VI_SUCCESS)
                continue;
            // Has to be read before the reset below, which would hide the change. With a fresh
            // ViInt32 of 1, the candidates start 2, 0: if 2 is taken and reads back as 2, this is
            // true and the remaining values are not tried.
            const bool changed = !(read(vi, target) == fresh[k]);
            SCOPED_TRACE(target.name + " on \"" + target.instance + "\" set to \"" + value + "\"");
            ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ResetAttribute)(vi, target.instance.c_str(), target.id),
                      VI_SUCCESS);
            const Readings after = readAll(vi, targets);
            // One session serves all targets, so this match also ensures that the next value or
            // target starts from the fresh readings.
            ASSERT_TRUE(after == fresh) << differences(targets, fresh, after);
            ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_Commit)(vi), VI_SUCCESS);
            // A value that was accepted but reads the same as before proves little about the
            // reset, so the loop goes on to the next candidate.
            if (changed)
                break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(OneAndTwoChannels, AttributeResetTest,
                         ::testing::Values("6634 (1CH)", "6634 (2CH)"));

}  // namespace attributeResetTest
