#include "builders/DefaultEnforcedAttributes.h"

namespace qxVelmarQXFgenPlugin::defaultEnforcedAttributes {

namespace {

using enum EnforcedValueType;

// clang-format off
constexpr EnforcedAttribute kSessionTable[] = {
    {1150249, "QXFGEN_ATTR_OSP_CARRIER_ENABLED", kBool},
    {1150255, "QXFGEN_ATTR_OSP_FIR_FILTER_ENABLED", kBool},
    {1150257, "QXFGEN_ATTR_OSP_CIC_FILTER_ENABLED", kBool},
    {1150391, "QXFGEN_ATTR_P2P_ENABLED", kBool},
    {1150397, "QXFGEN_ATTR_P2P_MANUAL_CONFIGURATION_ENABLED", kBool},
    {1150311, "QXFGEN_ATTR_READY_FOR_START_EVENT_LEVEL_ACTIVE_LEVEL", kInt},
    {1150339, "QXFGEN_ATTR_DATA_MARKER_EVENT_OUTPUT_TERMINAL", kString},
    {1150356, "QXFGEN_ATTR_STARTED_EVENT_DELAY", kDouble},
    {1150357, "QXFGEN_ATTR_STARTED_EVENT_DELAY_UNITS", kInt},
    {1150331, "QXFGEN_ATTR_STARTED_EVENT_OUTPUT_BEHAVIOR", kInt},
    {1150318, "QXFGEN_ATTR_STARTED_EVENT_PULSE_POLARITY", kInt},
    {1150335, "QXFGEN_ATTR_STARTED_EVENT_PULSE_WIDTH", kDouble},
    {1150333, "QXFGEN_ATTR_STARTED_EVENT_PULSE_WIDTH_UNITS", kInt},
    {1150358, "QXFGEN_ATTR_DONE_EVENT_DELAY", kDouble},
    {1150359, "QXFGEN_ATTR_DONE_EVENT_DELAY_UNITS", kInt},
    {1150332, "QXFGEN_ATTR_DONE_EVENT_OUTPUT_BEHAVIOR", kInt},
    {1150319, "QXFGEN_ATTR_DONE_EVENT_PULSE_POLARITY", kInt},
    {1150336, "QXFGEN_ATTR_DONE_EVENT_PULSE_WIDTH", kDouble},
    {1150334, "QXFGEN_ATTR_DONE_EVENT_PULSE_WIDTH_UNITS", kInt},
    {1150282, "QXFGEN_ATTR_DIGITAL_EDGE_START_TRIGGER_EDGE", kTriggerEdge},
    {1250321, "IVIFGEN_ATTR_START_TRIGGER_SLOPE", kInt},
    {1250323, "IVIFGEN_ATTR_START_TRIGGER_THRESHOLD", kDouble},
    {1250320, "IVIFGEN_ATTR_START_TRIGGER_DELAY", kDouble},
    {1150107, "QXFGEN_ATTR_REF_CLOCK_FREQUENCY", kDouble},
    {1150321, "QXFGEN_ATTR_EXPORTED_REFERENCE_CLOCK_OUTPUT_TERMINAL", kString},
    {1150322, "QXFGEN_ATTR_EXPORTED_ONBOARD_REFERENCE_CLOCK_OUTPUT_TERMINAL", kString},
    {1150232, "QXFGEN_ATTR_OSCILLATOR_PHASE_DAC_VALUE", kInt},
    {1150233, "QXFGEN_ATTR_EXTERNAL_CLOCK_DELAY_BINARY_VALUE", kInt},
};

constexpr EnforcedAttribute kChannelTable[] = {
    {1250005, "QXFGEN_ATTR_OPERATION_MODE", kInt},
    {1150112, "QXFGEN_ATTR_SAMPLE_CLOCK_SOURCE", kString},
    {1250021, "IVIFGEN_ATTR_SAMPLE_CLOCK_SOURCE", kInt},
    {1250022, "IVIFGEN_ATTR_SAMPLE_CLOCK_OUTPUT_ENABLED", kBool},
    {1150320, "QXFGEN_ATTR_EXPORTED_SAMPLE_CLOCK_OUTPUT_TERMINAL", kString},
    {1150219, "QXFGEN_ATTR_EXPORTED_SAMPLE_CLOCK_DIVISOR", kInt},
    {1150244, "QXFGEN_ATTR_DIRECT_DMA_ENABLED", kBool},
    {1150330, "QXFGEN_ATTR_SYNC_OUT_OUTPUT_TERMINAL", kString},
    {1150239, "QXFGEN_ATTR_FUNC_MAX_BUFFER_SIZE", kInt},
    {1150366, "QXFGEN_ATTR_COMMON_MODE_OFFSET", kDouble},
    {1150369, "QXFGEN_ATTR_CHANNEL_DELAY", kDouble},
    {1150234, "QXFGEN_ATTR_ANALOG_DATA_MASK", kInt},
    {1150218, "QXFGEN_ATTR_DIGITAL_FILTER_INTERPOLATION_FACTOR", kDouble},
    {1150101, "QXFGEN_ATTR_DIGITAL_PATTERN_ENABLED", kBool},
};

constexpr EnforcedAttribute kMarkerEventOfChannelTable[] = {
    {1150342, "QXFGEN_ATTR_MARKER_EVENT_OUTPUT_BEHAVIOR", kInt},
    {1150313, "QXFGEN_ATTR_MARKER_EVENT_PULSE_POLARITY", kInt},
    {1150340, "QXFGEN_ATTR_MARKER_EVENT_PULSE_WIDTH", kDouble},
    {1150341, "QXFGEN_ATTR_MARKER_EVENT_PULSE_WIDTH_UNITS", kInt},
    {1150354, "QXFGEN_ATTR_MARKER_EVENT_DELAY", kDouble},
    {1150355, "QXFGEN_ATTR_MARKER_EVENT_DELAY_UNITS", kInt},
    {1250701, "IVIFGEN_ATTR_SPARSEMARKER_AMPLITUDE", kDouble},
    {1250703, "IVIFGEN_ATTR_SPARSEMARKER_DELAY", kDouble},
    {1250705, "IVIFGEN_ATTR_SPARSEMARKER_POLARITY", kInt},
};

constexpr EnforcedAttribute kSessionWithoutTriggerRoutingTable[] = {
    {1150310, "QXFGEN_ATTR_READY_FOR_START_EVENT_OUTPUT_TERMINAL", kString},
    {1150314, "QXFGEN_ATTR_STARTED_EVENT_OUTPUT_TERMINAL", kString},
    {1150315, "QXFGEN_ATTR_DONE_EVENT_OUTPUT_TERMINAL", kString},
    {1250350, "QXFGEN_ATTR_BURST_COUNT", kInt},
    {1150280, "QXFGEN_ATTR_START_TRIGGER_TYPE", kTriggerType},
    {1150281, "QXFGEN_ATTR_DIGITAL_EDGE_START_TRIGGER_SOURCE", kString},
    {1150283, "QXFGEN_ATTR_EXPORTED_START_TRIGGER_OUTPUT_TERMINAL", kString},
};

constexpr EnforcedAttribute kScriptTriggerWithoutTriggerRoutingTable[] = {
    {1150291, "QXFGEN_ATTR_DIGITAL_EDGE_SCRIPT_TRIGGER_SOURCE", kString},
};

constexpr EnforcedAttribute kMarkerEventWithoutTriggerRoutingTable[] = {
    {1150312, "QXFGEN_ATTR_MARKER_EVENT_OUTPUT_TERMINAL", kString},
};

constexpr EnforcedAttribute kPowerEnableWithoutTriggerRoutingTable[] = {
    {1150411, "QXFGEN_ATTR_AUX_POWER_ENABLED", kBool},
};
// clang-format on

}  // namespace

const std::span<const EnforcedAttribute> kSession{kSessionTable};
const std::span<const EnforcedAttribute> kChannel{kChannelTable};
const std::span<const EnforcedAttribute> kMarkerEventOfChannel{kMarkerEventOfChannelTable};
const std::span<const EnforcedAttribute> kSessionWithoutTriggerRouting{kSessionWithoutTriggerRoutingTable};
const std::span<const EnforcedAttribute> kScriptTriggerWithoutTriggerRouting{
    kScriptTriggerWithoutTriggerRoutingTable};
const std::span<const EnforcedAttribute> kMarkerEventWithoutTriggerRouting{
    kMarkerEventWithoutTriggerRoutingTable};
const std::span<const EnforcedAttribute> kPowerEnableWithoutTriggerRouting{
    kPowerEnableWithoutTriggerRoutingTable};

}  // namespace qxVelmarQXFgenPlugin::defaultEnforcedAttributes
