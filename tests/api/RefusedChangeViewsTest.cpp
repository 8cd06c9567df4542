// A change refused while the session generates leaves both views of an attribute that the IVI class or the
// synchronisation library sees under another identifier as they were: the attribute and its adapter read as
// before, while generating, after the abort and after the next commit, in every output mode and on every
// channel. Setting either view must not tear them apart.
#include <string>
#include <vector>

#include "tests/api/GeneratingSession.h"

namespace {

using qxtest::GeneratingSession;

enum class Type { kInt32, kString };

struct View {
    ViAttr id;
    Type type;
};

// An attribute, its adapter, and a value refused for one of them while generating.
struct Pair {
    const char* what;
    bool perChannel;
    View attribute;
    View adapter;
    // The view that is set, the value, and the refusal.
    View set;
    ViInt32 number;
    const char* text;
    ViStatus refusal;
};

constexpr View kTerminalConfiguration{QXFGEN_ATTR_TERMINAL_CONFIGURATION, Type::kInt32};
constexpr View kIviTerminalConfiguration{IVIFGEN_ATTR_TERMINAL_CONFIGURATION, Type::kInt32};
constexpr View kSampleClockSource{QXFGEN_ATTR_SAMPLE_CLOCK_SOURCE, Type::kString};
constexpr View kUpdateClockSource{QXFGEN_ATTR_UPDATE_CLOCK_SOURCE, Type::kInt32};
constexpr View kReferenceClockSource{QXFGEN_ATTR_REFERENCE_CLOCK_SOURCE, Type::kString};
constexpr View kRefClockSource{QXFGEN_ATTR_REF_CLOCK_SOURCE, Type::kInt32};
constexpr View kStartTriggerSource{QXFGEN_ATTR_DIGITAL_EDGE_START_TRIGGER_SOURCE, Type::kString};
constexpr View kTriggerSource{QXFGEN_ATTR_TRIGGER_SOURCE, Type::kInt32};
constexpr View kIviStartTriggerSource{IVIFGEN_ATTR_START_TRIGGER_SOURCE, Type::kString};

const Pair kPairs[] = {
    {"terminal configuration the board lacks", true, kTerminalConfiguration, kIviTerminalConfiguration,
     kTerminalConfiguration, QXFGEN_VAL_DIFFERENTIAL, "", qxtest::kIviInvalidValue},
    {"IVI terminal configuration", true, kTerminalConfiguration, kIviTerminalConfiguration,
     kIviTerminalConfiguration, QXFGEN_VAL_TERMINAL_DIFFERENTIAL, "", qxtest::kIviInvalidValue},
    {"sample clock source the board lacks", true, kSampleClockSource, kUpdateClockSource, kSampleClockSource,
     0, "DDC_ClkIn", qxtest::kIviInvalidValue},
    {"update clock source", true, kSampleClockSource, kUpdateClockSource, kUpdateClockSource,
     QXFGEN_VAL_EXTERNAL, "", qxtest::kIviInvalidValue},
    {"reference clock source", false, kReferenceClockSource, kRefClockSource, kReferenceClockSource, 0,
     "PXI_Clk", qxtest::kErrorDeviceIsRunning},
    {"IVI reference clock source", false, kReferenceClockSource, kRefClockSource, kRefClockSource,
     QXFGEN_VAL_EXTERNAL, "", qxtest::kErrorDeviceIsRunning},
    {"start trigger source", false, kStartTriggerSource, kTriggerSource, kStartTriggerSource, 0, "PFI1",
     qxtest::kErrorDeviceIsRunning},
    {"trigger source", false, kStartTriggerSource, kTriggerSource, kTriggerSource, QXFGEN_VAL_EXTERNAL, "",
     qxtest::kErrorDeviceIsRunning},
    {"IVI start trigger source", false, kStartTriggerSource, kIviStartTriggerSource, kIviStartTriggerSource,
     0, "External", qxtest::kErrorDeviceIsRunning},
};

std::string read(GeneratingSession& session, const char* channel, const View& view) {
    if (view.type == Type::kInt32) {
        ViInt32 value = -1;
        const ViStatus status =
            QX_PLUGIN(qxFgenVelmar_GetAttributeViInt32)(session.vi, channel, view.id, &value);
        return std::to_string(status) + " " + std::to_string(value);
    }
    ViChar value[256] = {};
    const ViStatus status =
        QX_PLUGIN(qxFgenVelmar_GetAttributeViString)(session.vi, channel, view.id, sizeof value, value);
    return std::to_string(status) + " " + value;
}

ViStatus set(GeneratingSession& session, const char* channel, const Pair& pair) {
    if (pair.set.type == Type::kInt32)
        return QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(session.vi, channel, pair.set.id, pair.number);
    return QX_PLUGIN(qxFgenVelmar_SetAttributeViString)(session.vi, channel, pair.set.id, pair.text);
}

TEST(RefusedChangeViews, BothViewsReadAsBeforeInEveryOutputMode) {
    for (const char* model : qxtest::kModels)
        for (const qxtest::OutputMode& mode : qxtest::kOutputModes) {
            GeneratingSession session(model, mode.mode);
            for (const std::string& name : session.channelNames())
                for (const Pair& pair : kPairs) {
                    SCOPED_TRACE(std::string(model) + ", " + mode.name + ", channel " + name + ": " +
                                 pair.what);
                    const char* channel = pair.perChannel ? name.c_str() : "";
                    ASSERT_EQ(session.start(), VI_SUCCESS);
                    const std::string before[] = {read(session, channel, pair.attribute),
                                                  read(session, channel, pair.adapter)};
                    EXPECT_EQ(set(session, channel, pair), pair.refusal);
                    const auto expectAsBefore = [&](const char* when) {
                        EXPECT_EQ(read(session, channel, pair.attribute), before[0]) << when;
                        EXPECT_EQ(read(session, channel, pair.adapter), before[1]) << when;
                    };
                    expectAsBefore("while generating");
                    EXPECT_EQ(session.isDone(), VI_FALSE);
                    EXPECT_EQ(session.abort(), VI_SUCCESS);
                    expectAsBefore("after the abort");
                    EXPECT_EQ(qxtest::commit(session.vi), VI_SUCCESS);
                    expectAsBefore("after the commit");
                }
        }
}

}  // namespace
