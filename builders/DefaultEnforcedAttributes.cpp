/*
 * Holds the rows from which addDefaultEnforcers builds its enforcers, split by what an attribute
 * belongs to (session, channel, marker event, script trigger, power enable) and by whether it is
 * refused only when trigger routing is absent. The tables are private to this file and reach
 * callers through the spans at the end. For each row the id finds the attribute node and the type
 * selects the C++ type of both node and enforcer, so the two must agree. Row order is the order in
 * which enforcers are built and added.
 */
#include "builders/DefaultEnforcedAttributes.h"

#include "foundation/constants/AttributeIds.h"

namespace qxVelmarQXFgenPlugin::defaultEnforcedAttributes {

namespace {

using enum EnforcedValueType;

// clang-format off
constexpr EnforcedAttribute kSessionTable[] = {
    {attributeId::kOspCarrierEnabled, "QXFGEN_ATTR_OSP_CARRIER_ENABLED", kBool},
    {attributeId::kOspFirFilterEnabled, "QXFGEN_ATTR_OSP_FIR_FILTER_ENABLED", kBool},
    {attributeId::kOspCicFilterEnabled, "QXFGEN_ATTR_OSP_CIC_FILTER_ENABLED", kBool},
    {attributeId::kP2pEnabled, "QXFGEN_ATTR_P2P_ENABLED", kBool},
    {attributeId::kP2pManualConfigurationEnabled, "QXFGEN_ATTR_P2P_MANUAL_CONFIGURATION_ENABLED", kBool},
    {attributeId::kReadyForStartEventLevelActiveLevel, "QXFGEN_ATTR_READY_FOR_START_EVENT_LEVEL_ACTIVE_LEVEL", kInt},
    {attributeId::kDataMarkerEventLevelPolarity, "QXFGEN_ATTR_DATA_MARKER_EVENT_LEVEL_POLARITY", kInt},
    {attributeId::kDataMarkerEventDataBitNumber, "QXFGEN_ATTR_DATA_MARKER_EVENT_DATA_BIT_NUMBER", kInt},
    {attributeId::kStartedEventDelay, "QXFGEN_ATTR_STARTED_EVENT_DELAY", kDouble},
    {attributeId::kStartedEventDelayUnits, "QXFGEN_ATTR_STARTED_EVENT_DELAY_UNITS", kInt},
    {attributeId::kStartedEventOutputBehavior, "QXFGEN_ATTR_STARTED_EVENT_OUTPUT_BEHAVIOR", kInt},
    {attributeId::kStartedEventPulsePolarity, "QXFGEN_ATTR_STARTED_EVENT_PULSE_POLARITY", kInt},
    {attributeId::kStartedEventPulseWidth, "QXFGEN_ATTR_STARTED_EVENT_PULSE_WIDTH", kDouble},
    {attributeId::kStartedEventPulseWidthUnits, "QXFGEN_ATTR_STARTED_EVENT_PULSE_WIDTH_UNITS", kInt},
    {attributeId::kDoneEventDelay, "QXFGEN_ATTR_DONE_EVENT_DELAY", kDouble},
    {attributeId::kDoneEventDelayUnits, "QXFGEN_ATTR_DONE_EVENT_DELAY_UNITS", kInt},
    {attributeId::kDoneEventOutputBehavior, "QXFGEN_ATTR_DONE_EVENT_OUTPUT_BEHAVIOR", kInt},
    {attributeId::kDoneEventPulsePolarity, "QXFGEN_ATTR_DONE_EVENT_PULSE_POLARITY", kInt},
    {attributeId::kDoneEventPulseWidth, "QXFGEN_ATTR_DONE_EVENT_PULSE_WIDTH", kDouble},
    {attributeId::kDoneEventPulseWidthUnits, "QXFGEN_ATTR_DONE_EVENT_PULSE_WIDTH_UNITS", kInt},
    {attributeId::kDigitalEdgeStartTriggerEdge, "QXFGEN_ATTR_DIGITAL_EDGE_START_TRIGGER_EDGE", kTriggerEdge},
    {attributeId::kIviStartTriggerSlope, "IVIFGEN_ATTR_START_TRIGGER_SLOPE", kInt},
    {attributeId::kIviStartTriggerThreshold, "IVIFGEN_ATTR_START_TRIGGER_THRESHOLD", kDouble},
    {attributeId::kIviStartTriggerDelay, "IVIFGEN_ATTR_START_TRIGGER_DELAY", kDouble},
    {attributeId::kRefClockFrequency, "QXFGEN_ATTR_REF_CLOCK_FREQUENCY", kDouble},
    {attributeId::kOscillatorPhaseDacValue, "QXFGEN_ATTR_OSCILLATOR_PHASE_DAC_VALUE", kInt},
    {attributeId::kExternalClockDelayBinaryValue, "QXFGEN_ATTR_EXTERNAL_CLOCK_DELAY_BINARY_VALUE", kInt},
};

// These rows are applied afresh for each channel: two channels give 2 x 11 = 22 enforcers. The
// type follows the attribute's own value type, not its apparent meaning: the interpolation factor
// is a double, while the clock source is an int.
constexpr EnforcedAttribute kChannelTable[] = {
    {attributeId::kOperationMode, "QXFGEN_ATTR_OPERATION_MODE", kInt},
    {attributeId::kIviSampleClockSource, "IVIFGEN_ATTR_SAMPLE_CLOCK_SOURCE", kInt},
    {attributeId::kIviSampleClockOutputEnabled, "IVIFGEN_ATTR_SAMPLE_CLOCK_OUTPUT_ENABLED", kBool},
    {attributeId::kExportedSampleClockDivisor, "QXFGEN_ATTR_EXPORTED_SAMPLE_CLOCK_DIVISOR", kInt},
    {attributeId::kDirectDmaEnabled, "QXFGEN_ATTR_DIRECT_DMA_ENABLED", kBool},
    {attributeId::kFuncMaxBufferSize, "QXFGEN_ATTR_FUNC_MAX_BUFFER_SIZE", kInt},
    {attributeId::kCommonModeOffset, "QXFGEN_ATTR_COMMON_MODE_OFFSET", kDouble},
    {attributeId::kChannelDelay, "QXFGEN_ATTR_CHANNEL_DELAY", kDouble},
    {attributeId::kAnalogDataMask, "QXFGEN_ATTR_ANALOG_DATA_MASK", kInt},
    {attributeId::kDigitalFilterInterpolationFactor, "QXFGEN_ATTR_DIGITAL_FILTER_INTERPOLATION_FACTOR", kDouble},
    {attributeId::kDigitalPatternEnabled, "QXFGEN_ATTR_DIGITAL_PATTERN_ENABLED", kBool},
};

// The output terminal is left out because it is refused only without trigger routing, through its
// own table below. With two channels and four marker events, markers 0 and 1 are covered by the
// channels and markers 2 and 3 as those beyond them, so each marker gets these nine enforcers
// once.
constexpr EnforcedAttribute kMarkerEventOfChannelTable[] = {
    {attributeId::kMarkerEventOutputBehavior, "QXFGEN_ATTR_MARKER_EVENT_OUTPUT_BEHAVIOR", kInt},
    {attributeId::kMarkerEventPulsePolarity, "QXFGEN_ATTR_MARKER_EVENT_PULSE_POLARITY", kInt},
    {attributeId::kMarkerEventPulseWidth, "QXFGEN_ATTR_MARKER_EVENT_PULSE_WIDTH", kDouble},
    {attributeId::kMarkerEventPulseWidthUnits, "QXFGEN_ATTR_MARKER_EVENT_PULSE_WIDTH_UNITS", kInt},
    {attributeId::kMarkerEventDelay, "QXFGEN_ATTR_MARKER_EVENT_DELAY", kDouble},
    {attributeId::kMarkerEventDelayUnits, "QXFGEN_ATTR_MARKER_EVENT_DELAY_UNITS", kInt},
    {attributeId::kIviSparsemarkerAmplitude, "IVIFGEN_ATTR_SPARSEMARKER_AMPLITUDE", kDouble},
    {attributeId::kIviSparsemarkerDelay, "IVIFGEN_ATTR_SPARSEMARKER_DELAY", kDouble},
    {attributeId::kIviSparsemarkerPolarity, "IVIFGEN_ATTR_SPARSEMARKER_POLARITY", kInt},
};

// The edge is read as TriggerEdge but the active level as a plain int. Whether a refusal shows
// names instead of integers is decided by enumerationOf for the id, not by the type given here.
constexpr EnforcedAttribute kScriptTriggerTable[] = {
    {attributeId::kDigitalEdgeScriptTriggerEdge, "QXFGEN_ATTR_DIGITAL_EDGE_SCRIPT_TRIGGER_EDGE", kTriggerEdge},
    {attributeId::kDigitalLevelScriptTriggerActiveLevel, "QXFGEN_ATTR_DIGITAL_LEVEL_SCRIPT_TRIGGER_ACTIVE_LEVEL", kInt},
};

// No id here also stands in kSessionTable, so a board without trigger routing can use both tables
// and still get one enforcer per attribute. Keep them disjoint when adding rows. The start
// trigger's edge stays in kSessionTable, as it is refused whether or not routing exists.
constexpr EnforcedAttribute kSessionWithoutTriggerRoutingTable[] = {
    {attributeId::kReadyForStartEventOutputTerminal, "QXFGEN_ATTR_READY_FOR_START_EVENT_OUTPUT_TERMINAL", kString},
    {attributeId::kStartedEventOutputTerminal, "QXFGEN_ATTR_STARTED_EVENT_OUTPUT_TERMINAL", kString},
    {attributeId::kDoneEventOutputTerminal, "QXFGEN_ATTR_DONE_EVENT_OUTPUT_TERMINAL", kString},
    {attributeId::kBurstCount, "QXFGEN_ATTR_BURST_COUNT", kInt},
    {attributeId::kStartTriggerType, "QXFGEN_ATTR_START_TRIGGER_TYPE", kTriggerType},
    {attributeId::kDigitalEdgeStartTriggerSource, "QXFGEN_ATTR_DIGITAL_EDGE_START_TRIGGER_SOURCE", kString},
    {attributeId::kExportedStartTriggerOutputTerminal, "QXFGEN_ATTR_EXPORTED_START_TRIGGER_OUTPUT_TERMINAL", kString},
};

// Only the source depends on routing; the edge and active level of the same trigger are in
// kScriptTriggerTable.
constexpr EnforcedAttribute kScriptTriggerWithoutTriggerRoutingTable[] = {
    {attributeId::kDigitalEdgeScriptTriggerSource, "QXFGEN_ATTR_DIGITAL_EDGE_SCRIPT_TRIGGER_SOURCE", kString},
};

constexpr EnforcedAttribute kMarkerEventWithoutTriggerRoutingTable[] = {
    {attributeId::kMarkerEventOutputTerminal, "QXFGEN_ATTR_MARKER_EVENT_OUTPUT_TERMINAL", kString},
};

// Kept apart from the session rows because it is applied once for each power-enable terminal.
constexpr EnforcedAttribute kPowerEnableWithoutTriggerRoutingTable[] = {
    {attributeId::kAuxPowerEnabled, "QXFGEN_ATTR_AUX_POWER_ENABLED", kBool},
};
// clang-format on

}  // namespace

// The extern declarations in the header give these constants external linkage; without them a
// namespace-scope const would be local to this file. Each span takes its length from its array, so
// a new row needs no count changed. The spans own nothing, but the tables have static storage and
// outlive every use.
const std::span<const EnforcedAttribute> kSession{kSessionTable};
const std::span<const EnforcedAttribute> kChannel{kChannelTable};
const std::span<const EnforcedAttribute> kMarkerEventOfChannel{kMarkerEventOfChannelTable};
const std::span<const EnforcedAttribute> kScriptTrigger{kScriptTriggerTable};
// The spans from here on go with the other error code and the common-data root, so moving a row
// between the two groups changes both the error a user sees and the boards on which it is raised.
const std::span<const EnforcedAttribute> kSessionWithoutTriggerRouting{kSessionWithoutTriggerRoutingTable};
const std::span<const EnforcedAttribute> kScriptTriggerWithoutTriggerRouting{
    kScriptTriggerWithoutTriggerRoutingTable};
const std::span<const EnforcedAttribute> kMarkerEventWithoutTriggerRouting{
    kMarkerEventWithoutTriggerRoutingTable};
const std::span<const EnforcedAttribute> kPowerEnableWithoutTriggerRouting{
    kPowerEnableWithoutTriggerRoutingTable};

}  // namespace qxVelmarQXFgenPlugin::defaultEnforcedAttributes
