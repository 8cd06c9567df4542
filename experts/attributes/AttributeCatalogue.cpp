/*
 * Describes the driver's attributes as constant rows, each pairing an id with a name that may be
 * null, a value type, a kind and a default. The rows sit in private tables grouped by subject; a
 * read-only span publishes each table, and findRow searches all the spans for one id. The data is
 * fixed at compile time and nothing here changes it, so lookups need no lock and no order of
 * calls. A row added to a table shows up through its span and findRow at once; a new table also
 * needs a span and a place in findRow's list.
 */
#include "experts/attributes/AttributeCatalogue.h"

#include "foundation/constants/AttributeIds.h"
#include "foundation/constants/PublicTerminalNames.h"

namespace qxVelmarQXFgenPlugin::attributeCatalogue {
namespace {

using enum ValueType;
using enum AttributeKind;

// The columns are positional: id, name, value type, kind, numeric default, text default, then
// optional extras. A kString row puts its default in the text column and leaves the number 0; the
// other types use the number, with booleans as 0 or 1. The seventh column names a DefaultSource,
// and a row with a source other than kLiteral leaves both literals neutral, as kMemorySize does.
// Rows of kind kUnsupported stay in the table on purpose of lookup: findRow returns a row with
// that kind for them, and null only for an id that no table has.
constexpr AttributeRow kDeviceRowsTable[] = {
    {attributeId::kBusType, "QXFGEN_ATTR_BUS_TYPE", kInt32, kReadOnly, 6, ""},
    {attributeId::kMemorySize, "QXFGEN_ATTR_MEMORY_SIZE", kInt32, kReadOnly, 0, "",
     DefaultSource::kMemorySize},
    {attributeId::kProductCode, "QXFGEN_ATTR_PRODUCT_CODE", kInt32, kReadOnly, 0, "",
     DefaultSource::kProductCode},
    {attributeId::kSerialNumber, "QXFGEN_ATTR_SERIAL_NUMBER", kString, kReadOnly, 0, "0xBADA55"},
    {attributeId::kModuleRevision, "QXFGEN_ATTR_MODULE_REVISION", kString, kReadOnly, 0, "A"},
    {attributeId::kOspEnabled, "QXFGEN_ATTR_OSP_ENABLED", kBool, kStandard, 0, ""},
    {attributeId::kOspIqRate, "QXFGEN_ATTR_OSP_IQ_RATE", kDouble, kStandardRanged, 0.0, ""},
    {attributeId::kOspDataProcessingMode, "QXFGEN_ATTR_OSP_DATA_PROCESSING_MODE", kInt32, kStandard, 0, ""},
    {attributeId::kOspMode, "QXFGEN_ATTR_OSP_MODE", kInt32, kStandard, 1, ""},
    {attributeId::kOspFrequencyShift, "QXFGEN_ATTR_OSP_FREQUENCY_SHIFT", kDouble, kStandardRanged, 0.0, ""},
    {attributeId::kOspCarrierEnabled, "QXFGEN_ATTR_OSP_CARRIER_ENABLED", kBool, kDefault, 0, ""},
    {attributeId::kOspCarrierFrequency, "QXFGEN_ATTR_OSP_CARRIER_FREQUENCY", kDouble, kStandardRanged, 0.0,
     ""},
    {attributeId::kOspCarrierPhaseI, "QXFGEN_ATTR_OSP_CARRIER_PHASE_I", kDouble, kStandardRanged, 0.0, ""},
    {attributeId::kOspCarrierPhaseQ, "QXFGEN_ATTR_OSP_CARRIER_PHASE_Q", kDouble, kStandardRanged, -90.0, ""},
    {attributeId::kOspCompensateForFilterGroupDelay, "QXFGEN_ATTR_OSP_COMPENSATE_FOR_FILTER_GROUP_DELAY",
     kBool, kStandard, 0, ""},
    {attributeId::kOspFirFilterType, "QXFGEN_ATTR_OSP_FIR_FILTER_TYPE", kInt32, kStandard, 0, ""},
    {attributeId::kOspFirFilterEnabled, "QXFGEN_ATTR_OSP_FIR_FILTER_ENABLED", kBool, kDefault, 0, ""},
    {attributeId::kOspFirFilterInterpolation, "QXFGEN_ATTR_OSP_FIR_FILTER_INTERPOLATION", kDouble,
     kStandardRanged, 0.0, ""},
    {attributeId::kOspCicFilterEnabled, "QXFGEN_ATTR_OSP_CIC_FILTER_ENABLED", kBool, kDefault, 0, ""},
    {attributeId::kOspCicFilterInterpolation, "QXFGEN_ATTR_OSP_CIC_FILTER_INTERPOLATION", kDouble,
     kStandardRanged, 0.0, ""},
    {attributeId::kOspFirFilterRootRaisedCosineAlpha, "QXFGEN_ATTR_OSP_FIR_FILTER_ROOT_RAISED_COSINE_ALPHA",
     kDouble, kStandardRanged, 0.0, ""},
    {attributeId::kOspFirFilterRaisedCosineAlpha, "QXFGEN_ATTR_OSP_FIR_FILTER_RAISED_COSINE_ALPHA", kDouble,
     kStandardRanged, 0.0, ""},
    {attributeId::kOspFirFilterFlatPassband, "QXFGEN_ATTR_OSP_FIR_FILTER_FLAT_PASSBAND", kDouble,
     kStandardRanged, 0.0, ""},
    {attributeId::kOspFirFilterGaussianBt, "QXFGEN_ATTR_OSP_FIR_FILTER_GAUSSIAN_BT", kDouble, kStandardRanged,
     0.0, ""},
    {attributeId::kOspCicFilterGain, "QXFGEN_ATTR_OSP_CIC_FILTER_GAIN", kDouble, kStandardRanged, 0.0, ""},
    {attributeId::kOspPreFilterGainI, "QXFGEN_ATTR_OSP_PRE_FILTER_GAIN_I", kDouble, kStandardRanged, 1.0, ""},
    {attributeId::kOspPreFilterGainQ, "QXFGEN_ATTR_OSP_PRE_FILTER_GAIN_Q", kDouble, kStandardRanged, 1.0, ""},
    {attributeId::kOspPreFilterOffsetI, "QXFGEN_ATTR_OSP_PRE_FILTER_OFFSET_I", kDouble, kStandardRanged, 0.9,
     ""},
    {attributeId::kOspPreFilterOffsetQ, "QXFGEN_ATTR_OSP_PRE_FILTER_OFFSET_Q", kDouble, kStandardRanged, 0.0,
     ""},
    {attributeId::kOspOverflowErrorReporting, "QXFGEN_ATTR_OSP_OVERFLOW_ERROR_REPORTING", kInt32, kStandard,
     2, ""},
    {attributeId::kOspOverflowStatus, "QXFGEN_ATTR_OSP_OVERFLOW_STATUS", kInt32, kStandard, 0, ""},
    {attributeId::kP2pEnabled, "QXFGEN_ATTR_P2P_ENABLED", kBool, kDefault, 0, ""},
    {attributeId::kP2pDestinationChannels, "QXFGEN_ATTR_P2P_DESTINATION_CHANNELS", kString, kStandard, 0, ""},
    {attributeId::kP2pEndpointSize, "QXFGEN_ATTR_P2P_ENDPOINT_SIZE", kInt32, kStandard, 0, ""},
    {attributeId::kP2pSpaceAvailableInEndpoint, "QXFGEN_ATTR_P2P_SPACE_AVAILABLE_IN_ENDPOINT", kInt32,
     kStandard, 0, ""},
    {attributeId::kP2pMostSpaceAvailableInEndpoint, "QXFGEN_ATTR_P2P_MOST_SPACE_AVAILABLE_IN_ENDPOINT",
     kInt32, kStandard, 0, ""},
    {attributeId::kP2pEndpointCount, "QXFGEN_ATTR_P2P_ENDPOINT_COUNT", kInt32, kStandard, 0, ""},
    {attributeId::kP2pDataTransferPermissionInterval, "QXFGEN_ATTR_P2P_DATA_TRANSFER_PERMISSION_INTERVAL",
     kInt32, kStandard, 1024, ""},
    {attributeId::kP2pDataTransferPermissionInitialCredits,
     "QXFGEN_ATTR_P2P_DATA_TRANSFER_PERMISSION_INITIAL_CREDITS", kInt32, kStandard, 0, ""},
    {attributeId::kP2pManualConfigurationEnabled, "QXFGEN_ATTR_P2P_MANUAL_CONFIGURATION_ENABLED", kBool,
     kDefault, 0, ""},
    {attributeId::kP2pDataTransferPermissionAddress, "QXFGEN_ATTR_P2P_DATA_TRANSFER_PERMISSION_ADDRESS",
     kInt64, kStandard, 0, ""},
    {attributeId::kP2pDataTransferPermissionAddressType,
     "QXFGEN_ATTR_P2P_DATA_TRANSFER_PERMISSION_ADDRESS_TYPE", kInt32, kStandard, 1, ""},
    {attributeId::kP2pEndpointWindowAddress, "QXFGEN_ATTR_P2P_ENDPOINT_WINDOW_ADDRESS", kInt64, kStandard, 0,
     ""},
    {attributeId::kP2pEndpointWindowAddressType, "QXFGEN_ATTR_P2P_ENDPOINT_WINDOW_ADDRESS_TYPE", kInt32,
     kStandard, 1, ""},
    {attributeId::kP2pEndpointWindowSize, "QXFGEN_ATTR_P2P_ENDPOINT_WINDOW_SIZE", kInt32, kStandard, 0, ""},
    {attributeId::kP2pEndpointFullnessStartTriggerLevel,
     "QXFGEN_ATTR_P2P_ENDPOINT_FULLNESS_START_TRIGGER_LEVEL", kInt32, kStandard, 0, ""},
    {attributeId::kP2pDoneNotificationAddress, "QXFGEN_ATTR_P2P_DONE_NOTIFICATION_ADDRESS", kInt64, kStandard,
     0, ""},
    {attributeId::kP2pDoneNotificationAddressType, "QXFGEN_ATTR_P2P_DONE_NOTIFICATION_ADDRESS_TYPE", kInt32,
     kStandard, 1, ""},
    {attributeId::kP2pDoneNotificationValue, "QXFGEN_ATTR_P2P_DONE_NOTIFICATION_VALUE", kInt32, kStandard, 0,
     ""},
    {attributeId::kVideoWaveformType, "QXFGEN_ATTR_VIDEO_WAVEFORM_TYPE", kInt32, kUnsupported, 0, ""},
    {attributeId::kFilterCorrectionFrequency, "QXFGEN_ATTR_FILTER_CORRECTION_FREQUENCY", kDouble,
     kUnsupported, 0.0, ""},
    {attributeId::kIdQueryResponse, "QXFGEN_ATTR_ID_QUERY_RESPONSE", kString, kUnsupported, 0, ""},
    {attributeId::kSynchronization, "QXFGEN_ATTR_SYNCHRONIZATION", kInt32, kUnsupported, 1000, ""},
    {attributeId::kCalAdcInput, "QXFGEN_ATTR_CAL_ADC_INPUT", kInt32, kUnsupported, 0, ""},
    {attributeId::kGainDacValue, "QXFGEN_ATTR_GAIN_DAC_VALUE", kInt32, kUnsupported, 0, ""},
    {attributeId::kOffsetDacValue, "QXFGEN_ATTR_OFFSET_DAC_VALUE", kInt32, kUnsupported, 0, ""},
    {attributeId::kOscillatorFreqDacValue, "QXFGEN_ATTR_OSCILLATOR_FREQ_DAC_VALUE", kInt32, kUnsupported, 0,
     ""},
    {attributeId::kPostAmplifierAttenuation, "QXFGEN_ATTR_POST_AMPLIFIER_ATTENUATION", kDouble, kUnsupported,
     0.0, ""},
    {attributeId::kPreAmplifierAttenuation, "QXFGEN_ATTR_PRE_AMPLIFIER_ATTENUATION", kDouble, kUnsupported,
     0.0, ""},
    {attributeId::kFpgaBitfilePath, "QXFGEN_ATTR_FPGA_BITFILE_PATH", kString, kReadOnly, 0, "",
     DefaultSource::kBitfilePath},
};

// The reference clock's source has two rows: kReferenceClockSource is a kString that defaults to
// terminalName::kNone, while kRefClockSource is a kInt32 with an Adapter. A row that names an
// Adapter in the eighth column must spell out DefaultSource::kLiteral in the seventh, which other
// literal rows omit. The divisor and the multiplier default to 1, which leaves a rate unchanged:
// 100000000.0 / 1 is still 100000000.0, whereas a divisor of 0 would have no usable result. The
// lockstep rows repeat the 100000000.0 of kRefClockFrequency as separate literals, so changing it
// here does not move theirs.
constexpr AttributeRow kReferenceClockRowsTable[] = {
    {attributeId::kReferenceClockSource, "QXFGEN_ATTR_REFERENCE_CLOCK_SOURCE", kString, kStandard, 0,
     terminalName::kNone},
    {attributeId::kRefClockSource, "QXFGEN_ATTR_REF_CLOCK_SOURCE", kInt32, kAdapter, 0, "",
     DefaultSource::kLiteral, Adapter::kRefClockSourceIVIFgenAttribute},
    {attributeId::kRefClockFrequency, "QXFGEN_ATTR_REF_CLOCK_FREQUENCY", kDouble, kDefault, 100000000.0, ""},
    {attributeId::kExportedReferenceClockOutputTerminal,
     "QXFGEN_ATTR_EXPORTED_REFERENCE_CLOCK_OUTPUT_TERMINAL", kString, kDefault, 0, ""},
    {attributeId::kExportedOnboardReferenceClockOutputTerminal,
     "QXFGEN_ATTR_EXPORTED_ONBOARD_REFERENCE_CLOCK_OUTPUT_TERMINAL", kString, kDefault, 0, ""},
    {attributeId::kSampleClockTimebaseSource, "QXFGEN_ATTR_SAMPLE_CLOCK_TIMEBASE_SOURCE", kString, kStandard,
     0, ""},
    {attributeId::kSampleClockTimebaseRate, "QXFGEN_ATTR_SAMPLE_CLOCK_TIMEBASE_RATE", kDouble,
     kStandardRanged, 0.0, ""},
    {attributeId::kExportedSampleClockTimebaseOutputTerminal,
     "QXFGEN_ATTR_EXPORTED_SAMPLE_CLOCK_TIMEBASE_OUTPUT_TERMINAL", kString, kStandard, 0, ""},
    {attributeId::kExportedSampleClockTimebaseDivisor, "QXFGEN_ATTR_EXPORTED_SAMPLE_CLOCK_TIMEBASE_DIVISOR",
     kInt32, kStandard, 1, ""},
    {attributeId::kExternalSampleClockMultiplier, "QXFGEN_ATTR_EXTERNAL_SAMPLE_CLOCK_MULTIPLIER", kInt32,
     kStandard, 1, ""},
    {attributeId::kSampleClockAbsoluteDelay, "QXFGEN_ATTR_SAMPLE_CLOCK_ABSOLUTE_DELAY", kDouble,
     kStandardRanged, 0.0, ""},
    {attributeId::kOscillatorPhaseDacValue, "QXFGEN_ATTR_OSCILLATOR_PHASE_DAC_VALUE", kInt32, kDefault, 0,
     ""},
    {attributeId::kExternalClockDelayBinaryValue, "QXFGEN_ATTR_EXTERNAL_CLOCK_DELAY_BINARY_VALUE", kInt32,
     kDefault, 0, ""},
};

// Each pulse width is stored apart from its unit: the 2e-07 of kStartedEventPulseWidth goes with
// the 102 of kStartedEventPulseWidthUnits, and the delays are paired with units in the same way.
// Changing one default of a pair alone changes the length it describes. The started and done
// events have matching rows with equal types, kinds and defaults. The ready-for-start event
// differs: its active level is of kind kDefault, where the other two mark theirs kUnsupported. The
// 101 shared by behaviours, levels and polarities links nothing, since each number belongs to its
// own attribute.
constexpr AttributeRow kEventRowsTable[] = {
    {attributeId::kReadyForStartEventOutputTerminal, "QXFGEN_ATTR_READY_FOR_START_EVENT_OUTPUT_TERMINAL",
     kString, kStandard, 0, ""},
    {attributeId::kReadyForStartEventLevelActiveLevel, "QXFGEN_ATTR_READY_FOR_START_EVENT_LEVEL_ACTIVE_LEVEL",
     kInt32, kDefault, 101, ""},
    {attributeId::kReadyForStartEventLiveStatus, "QXFGEN_ATTR_READY_FOR_START_EVENT_LIVE_STATUS", kBool,
     kUnsupported, 0, ""},
    {attributeId::kStartedEventOutputTerminal, "QXFGEN_ATTR_STARTED_EVENT_OUTPUT_TERMINAL", kString,
     kStandard, 0, ""},
    {attributeId::kStartedEventOutputBehavior, "QXFGEN_ATTR_STARTED_EVENT_OUTPUT_BEHAVIOR", kInt32, kDefault,
     101, ""},
    {attributeId::kStartedEventLevelActiveLevel, "QXFGEN_ATTR_STARTED_EVENT_LEVEL_ACTIVE_LEVEL", kInt32,
     kUnsupported, 101, ""},
    {attributeId::kStartedEventPulsePolarity, "QXFGEN_ATTR_STARTED_EVENT_PULSE_POLARITY", kInt32, kDefault,
     101, ""},
    {attributeId::kStartedEventPulseWidthUnits, "QXFGEN_ATTR_STARTED_EVENT_PULSE_WIDTH_UNITS", kInt32,
     kDefault, 102, ""},
    {attributeId::kStartedEventPulseWidth, "QXFGEN_ATTR_STARTED_EVENT_PULSE_WIDTH", kDouble, kDefault, 2e-07,
     ""},
    {attributeId::kStartedEventDelay, "QXFGEN_ATTR_STARTED_EVENT_DELAY", kDouble, kDefault, 0.0, ""},
    {attributeId::kStartedEventDelayUnits, "QXFGEN_ATTR_STARTED_EVENT_DELAY_UNITS", kInt32, kDefault, 102,
     ""},
    {attributeId::kStartedEventLatchedStatus, "QXFGEN_ATTR_STARTED_EVENT_LATCHED_STATUS", kBool, kUnsupported,
     0, ""},
    {attributeId::kDoneEventOutputTerminal, "QXFGEN_ATTR_DONE_EVENT_OUTPUT_TERMINAL", kString, kStandard, 0,
     ""},
    {attributeId::kDoneEventOutputBehavior, "QXFGEN_ATTR_DONE_EVENT_OUTPUT_BEHAVIOR", kInt32, kDefault, 101,
     ""},
    {attributeId::kDoneEventLevelActiveLevel, "QXFGEN_ATTR_DONE_EVENT_LEVEL_ACTIVE_LEVEL", kInt32,
     kUnsupported, 101, ""},
    {attributeId::kDoneEventPulsePolarity, "QXFGEN_ATTR_DONE_EVENT_PULSE_POLARITY", kInt32, kDefault, 101,
     ""},
    {attributeId::kDoneEventPulseWidthUnits, "QXFGEN_ATTR_DONE_EVENT_PULSE_WIDTH_UNITS", kInt32, kDefault,
     102, ""},
    {attributeId::kDoneEventPulseWidth, "QXFGEN_ATTR_DONE_EVENT_PULSE_WIDTH", kDouble, kDefault, 2e-07, ""},
    {attributeId::kDoneEventDelay, "QXFGEN_ATTR_DONE_EVENT_DELAY", kDouble, kDefault, 0.0, ""},
    {attributeId::kDoneEventDelayUnits, "QXFGEN_ATTR_DONE_EVENT_DELAY_UNITS", kInt32, kDefault, 102, ""},
    {attributeId::kDoneEventLatchedStatus, "QXFGEN_ATTR_DONE_EVENT_LATCHED_STATUS", kBool, kUnsupported, 0,
     ""},
    {attributeId::kDataMarkerEventOutputTerminal, "QXFGEN_ATTR_DATA_MARKER_EVENT_OUTPUT_TERMINAL", kString,
     kDefault, 0, ""},
    {attributeId::kDataMarkerEventLevelPolarity, "QXFGEN_ATTR_DATA_MARKER_EVENT_LEVEL_POLARITY", kInt32,
     kDefault, 101, ""},
    {attributeId::kDataMarkerEventDataBitNumber, "QXFGEN_ATTR_DATA_MARKER_EVENT_DATA_BIT_NUMBER", kInt32,
     kDefault, 0, ""},
};

// In the first row one word stands for two things: attributeId::kTriggerMode is the id, and the
// bare kTriggerMode is the ValueType enumerator that using enum brings into scope. The qualifier
// on the id is therefore needed, here and in rows such as kOutputMode and kAnalogPath. Rows with
// such enumerated types still give their default as a plain number. kTriggerSource and
// kIviStartTriggerSource are both adapter rows, but one is a kInt32 and the other a kString and
// their Adapter values differ, so they are not interchangeable. Names cannot be built from ids by
// one rule: the named kIvi rows use the prefix IVIFGEN_ATTR.
constexpr AttributeRow kStartTriggerRowsTable[] = {
    {attributeId::kTriggerMode, "QXFGEN_ATTR_TRIGGER_MODE", kTriggerMode, kStandard, 2, ""},
    {attributeId::kBurstCount, "QXFGEN_ATTR_BURST_COUNT", kInt32, kStandard, 1, ""},
    {attributeId::kStartTriggerType, "QXFGEN_ATTR_START_TRIGGER_TYPE", kTriggerType, kStandard, 101, ""},
    {attributeId::kDigitalEdgeStartTriggerSource, "QXFGEN_ATTR_DIGITAL_EDGE_START_TRIGGER_SOURCE", kString,
     kStandard, 0, ""},
    {attributeId::kDigitalEdgeStartTriggerEdge, "QXFGEN_ATTR_DIGITAL_EDGE_START_TRIGGER_EDGE", kTriggerEdge,
     kDefault, 101, ""},
    {attributeId::kExportedStartTriggerOutputTerminal, "QXFGEN_ATTR_EXPORTED_START_TRIGGER_OUTPUT_TERMINAL",
     kString, kStandard, 0, ""},
    {attributeId::kTriggerSource, "QXFGEN_ATTR_TRIGGER_SOURCE", kInt32, kAdapter, 0, "",
     DefaultSource::kLiteral, Adapter::kTriggerSourceIVIFgenAttribute},
    {attributeId::kIviStartTriggerSource, "IVIFGEN_ATTR_START_TRIGGER_SOURCE", kString, kAdapter, 0, "",
     DefaultSource::kLiteral, Adapter::kStartTriggerSourceIVIFgenAttribute},
    {attributeId::kIviStartTriggerSlope, "IVIFGEN_ATTR_START_TRIGGER_SLOPE", kInt32, kDefault, 0, ""},
    {attributeId::kIviStartTriggerThreshold, "IVIFGEN_ATTR_START_TRIGGER_THRESHOLD", kDouble, kDefault, 0.0,
     ""},
    {attributeId::kIviStartTriggerDelay, "IVIFGEN_ATTR_START_TRIGGER_DELAY", kDouble, kDefault, 0.0, ""},
};

// The name is null, so code that prints or compares names must test for that first. The literal 0
// is not the channel count: DefaultSource::kChannelCount marks the value as one to be taken from
// elsewhere.
constexpr AttributeRow kChannelCountRowsTable[] = {
    {attributeId::kIviChannelCount, nullptr, kInt32, kReadOnly, 0, "", DefaultSource::kChannelCount},
};

// The default of kLoadImpedance is negative, so it must not go into a calculation as a resistance:
// with the 50.0 of kOutputImpedance, load / (load + source) would give -1 / 49. Both data masks
// default to 65535, which is 0xFFFF, sixteen set bits, the same width as the 16 of
// kIviSampleBitResolution. The ranged kinds occur only on kDouble rows, here and in the other
// tables, but the reverse does not hold: kCommonModeOffset and kChannelDelay are kDouble rows of
// kind kDefault. The type of a row therefore does not tell whether it is ranged.
constexpr AttributeRow kOutputRowsTable[] = {
    {attributeId::kOutputEnabled, "QXFGEN_ATTR_OUTPUT_ENABLED", kBool, kOnTheFly, 1, ""},
    {attributeId::kDigitalGain, "QXFGEN_ATTR_DIGITAL_GAIN", kDouble, kOnTheFlyRanged, 1.0, ""},
    {attributeId::kAnalogPath, "QXFGEN_ATTR_ANALOG_PATH", kAnalogPath, kStandard, 0, ""},
    {attributeId::kLoadImpedance, "QXFGEN_ATTR_LOAD_IMPEDANCE", kDouble, kOnTheFlyRanged, -1.0, ""},
    {attributeId::kOutputImpedance, "QXFGEN_ATTR_OUTPUT_IMPEDANCE", kDouble, kOnTheFlyRanged, 50.0, ""},
    {attributeId::kTerminalConfiguration, "QXFGEN_ATTR_TERMINAL_CONFIGURATION", kTerminalConfiguration,
     kOnTheFly, 300, ""},
    {attributeId::kIviTerminalConfiguration, "IVIFGEN_ATTR_TERMINAL_CONFIGURATION", kInt32, kAdapter, 0, "",
     DefaultSource::kLiteral, Adapter::kTerminalConfigurationIVIFgenAttribute},
    {attributeId::kCommonModeOffset, "QXFGEN_ATTR_COMMON_MODE_OFFSET", kDouble, kDefault, 0.0, ""},
    {attributeId::kChannelDelay, "QXFGEN_ATTR_CHANNEL_DELAY", kDouble, kDefault, 0.0, ""},
    {attributeId::kAnalogFilterEnabled, "QXFGEN_ATTR_ANALOG_FILTER_ENABLED", kBool, kOnTheFly, 0, ""},
    {attributeId::kDigitalFilterEnabled, "QXFGEN_ATTR_DIGITAL_FILTER_ENABLED", kBool, kOnTheFly, 1, ""},
    {attributeId::kDigitalFilterInterpolationFactor, "QXFGEN_ATTR_DIGITAL_FILTER_INTERPOLATION_FACTOR",
     kDouble, kDefault, 1.0, ""},
    {attributeId::kFlatnessCorrectionEnabled, "QXFGEN_ATTR_FLATNESS_CORRECTION_ENABLED", kBool, kStandard, 1,
     ""},
    {attributeId::kAnalogDataMask, "QXFGEN_ATTR_ANALOG_DATA_MASK", kInt32, kDefault, 65535, ""},
    {attributeId::kAnalogStaticValue, "QXFGEN_ATTR_ANALOG_STATIC_VALUE", kInt32, kOnTheFly, 0, ""},
    {attributeId::kDigitalDataMask, "QXFGEN_ATTR_DIGITAL_DATA_MASK", kInt32, kStandard, 65535, ""},
    {attributeId::kDigitalStaticValue, "QXFGEN_ATTR_DIGITAL_STATIC_VALUE", kInt32, kStandard, 0, ""},
    {attributeId::kDigitalPatternEnabled, "QXFGEN_ATTR_DIGITAL_PATTERN_ENABLED", kBool, kDefault, 0, ""},
    {attributeId::kIdleBehavior, "QXFGEN_ATTR_IDLE_BEHAVIOR", kIdleBehavior, kStandard, 400, ""},
    {attributeId::kIdleValue, "QXFGEN_ATTR_IDLE_VALUE", kInt32, kStandard, 0, ""},
    {attributeId::kWaitBehavior, "QXFGEN_ATTR_WAIT_BEHAVIOR", kWaitBehavior, kStandard, 400, ""},
    {attributeId::kWaitValue, "QXFGEN_ATTR_WAIT_VALUE", kInt32, kStandard, 0, ""},
    {attributeId::kAbsoluteDelay, "QXFGEN_ATTR_ABSOLUTE_DELAY", kDouble, kStandardRanged, 0.0, ""},
};

// The defaults of kArbGain and kArbOffset together leave a sample as it is: 0.5 * 1.0 + 0.0 is
// 0.5. The waveform handle and the marker position start at -1, which keeps an untouched attribute
// distinct from one set to 0. The size limits are kReadOnly rows without a DefaultSource, so the
// literals written here are their defaults. With a quantum of 4 and a minimum of 4, lengths go 4,
// 8, 12 and so on; a change to the quantum must keep the minimum a multiple of it.
constexpr AttributeRow kArbWaveformRowsTable[] = {
    {attributeId::kArbGain, "QXFGEN_ATTR_ARB_GAIN", kDouble, kOnTheFlyRanged, 1.0, ""},
    {attributeId::kArbOffset, "QXFGEN_ATTR_ARB_OFFSET", kDouble, kOnTheFlyRanged, 0.0, ""},
    {attributeId::kWaveformQuantum, "QXFGEN_ATTR_WAVEFORM_QUANTUM", kInt32, kReadOnly, 4, ""},
    {attributeId::kMaxNumWaveforms, "QXFGEN_ATTR_MAX_NUM_WAVEFORMS", kInt32, kReadOnly, 65535, ""},
    {attributeId::kMinWaveformSize, "QXFGEN_ATTR_MIN_WAVEFORM_SIZE", kInt32, kReadOnly, 4, ""},
    {attributeId::kMaxWaveformSize, "QXFGEN_ATTR_MAX_WAVEFORM_SIZE", kInt32, kReadOnly, 65535, ""},
    {attributeId::kArbWaveformHandle, "QXFGEN_ATTR_ARB_WAVEFORM_HANDLE", kInt32, kStandard, -1, ""},
    {attributeId::kArbMarkerPosition, "QXFGEN_ATTR_ARB_MARKER_POSITION", kInt32, kStandard, -1, ""},
    {attributeId::kArbRepeatCount, "QXFGEN_ATTR_ARB_REPEAT_COUNT", kInt32, kStandard, 1, ""},
    {attributeId::kIviBinaryAlignment, "IVIFGEN_ATTR_BINARY_ALIGNMENT", kInt32, kReadOnly, 1, ""},
    {attributeId::kIviSampleBitResolution, "IVIFGEN_ATTR_SAMPLE_BIT_RESOLUTION", kInt32, kReadOnly, 16, ""},
};

// The limits sit at the top of a bit width: 65535 is 2^16 - 1 and the 16777215 of kMaxLoopCount is
// 2^24 - 1, so one more would need another bit. The minimum length is 1, which puts an empty
// sequence outside the default limits. The handle's -1 needs a signed reading, as its kInt32 says:
// taken as an unsigned 32-bit number it would become 4294967295 and look like a very large handle.
constexpr AttributeRow kArbSequenceRowsTable[] = {
    {attributeId::kArbSequenceHandle, "QXFGEN_ATTR_ARB_SEQUENCE_HANDLE", kInt32, kStandard, -1, ""},
    {attributeId::kMaxNumSequences, "QXFGEN_ATTR_MAX_NUM_SEQUENCES", kInt32, kReadOnly, 65535, ""},
    {attributeId::kMinSequenceLength, "QXFGEN_ATTR_MIN_SEQUENCE_LENGTH", kInt32, kReadOnly, 1, ""},
    {attributeId::kMaxSequenceLength, "QXFGEN_ATTR_MAX_SEQUENCE_LENGTH", kInt32, kReadOnly, 65535, ""},
    {attributeId::kMaxLoopCount, "QXFGEN_ATTR_MAX_LOOP_COUNT", kInt32, kReadOnly, 16777215, ""},
    {attributeId::kIviSequenceDepthMax, "IVIFGEN_ATTR_SEQUENCE_DEPTH_MAX", kInt32, kReadOnly, 1, ""},
};

constexpr AttributeRow kStandardFunctionRowsTable[] = {
    {attributeId::kFuncWaveform, "QXFGEN_ATTR_FUNC_WAVEFORM", kWfmType, kOnTheFly, 6, ""},
    {attributeId::kFuncAmplitude, "QXFGEN_ATTR_FUNC_AMPLITUDE", kDouble, kOnTheFlyRanged, 2.0, ""},
    {attributeId::kFuncDcOffset, "QXFGEN_ATTR_FUNC_DC_OFFSET", kDouble, kOnTheFlyRanged, 0.0, ""},
    {attributeId::kFuncStartPhase, "QXFGEN_ATTR_FUNC_START_PHASE", kDouble, kOnTheFlyRanged, 0.0, ""},
    {attributeId::kFuncDutyCycleHigh, "QXFGEN_ATTR_FUNC_DUTY_CYCLE_HIGH", kDouble, kOnTheFlyRanged, 50.0, ""},
    {attributeId::kSyncDutyCycleHigh, "QXFGEN_ATTR_SYNC_DUTY_CYCLE_HIGH", kDouble, kUnsupported, 0.0, ""},
    {attributeId::kSyncOutOutputTerminal, "QXFGEN_ATTR_SYNC_OUT_OUTPUT_TERMINAL", kString, kDefault, 0, ""},
    {attributeId::kFuncFrequency, "QXFGEN_ATTR_FUNC_FREQUENCY", kDouble, kOnTheFlyRanged, 1000000.0, ""},
    {attributeId::kFuncBufferSize, "QXFGEN_ATTR_FUNC_BUFFER_SIZE", kInt32, kReadOnly, 0, ""},
    {attributeId::kFuncMaxBufferSize, "QXFGEN_ATTR_FUNC_MAX_BUFFER_SIZE", kInt32, kDefault, 0, "",
     DefaultSource::kMaxFunctionBufferSize},
};

// Lengths are kInt32 and durations kDouble, so a length of 1 and a duration of 1.0 are read
// through different types. The expert's frequencyListStepLimits takes its step durations from
// constants_, so editing the duration rows does not by itself change the limits it returns. The
// list handle starts at -1, as the waveform and sequence handles do.
constexpr AttributeRow kFrequencyListRowsTable[] = {
    {attributeId::kFreqListHandle, "QXFGEN_ATTR_FREQ_LIST_HANDLE", kInt32, kStandard, -1, ""},
    {attributeId::kMaxNumFreqLists, "QXFGEN_ATTR_MAX_NUM_FREQ_LISTS", kInt32, kReadOnly, 9999, ""},
    {attributeId::kMinFreqListLength, "QXFGEN_ATTR_MIN_FREQ_LIST_LENGTH", kInt32, kReadOnly, 1, ""},
    {attributeId::kMaxFreqListLength, "QXFGEN_ATTR_MAX_FREQ_LIST_LENGTH", kInt32, kReadOnly, 1, ""},
    {attributeId::kMinFreqListDuration, "QXFGEN_ATTR_MIN_FREQ_LIST_DURATION", kDouble, kReadOnly, 1.0, ""},
    {attributeId::kMaxFreqListDuration, "QXFGEN_ATTR_MAX_FREQ_LIST_DURATION", kDouble, kReadOnly, 1.0, ""},
    {attributeId::kFreqListDurationQuantum, "QXFGEN_ATTR_FREQ_LIST_DURATION_QUANTUM", kDouble, kReadOnly, 1.0,
     ""},
};

// A script is chosen by text, whereas a waveform, a sequence and a frequency list are each chosen
// by a kInt32 handle that defaults to -1. The test for -1 that suits those handles has no
// counterpart here.
constexpr AttributeRow kScriptRowsTable[] = {
    {attributeId::kScriptToGenerate, "QXFGEN_ATTR_SCRIPT_TO_GENERATE", kString, kStandard, 0, ""},
};

// kOutputMode is the one row with a ChannelRule, and because that is the ninth column, the seventh
// and eighth must be written out as kLiteral and kNone. The rule fits the expert's
// computeAppliedLockstepAdjustment, which reads the mode of the master channel alone.
// kArbSampleRate and kActualArbSampleRate share one DefaultSource, so the requested and the actual
// rate start from the same figure, though one is kStandardRanged and the other kReadOnly. The two
// square wave edge rows share a source as well, and their names have a prefix of their own.
// kStreamingSpaceAvailableInWaveform is the only kLiveReadOnly row.
constexpr AttributeRow kGenerationRowsTable[] = {
    {attributeId::kOutputMode, "QXFGEN_ATTR_OUTPUT_MODE", kOutputMode, kStandard, 1, "",
     DefaultSource::kLiteral, Adapter::kNone, ChannelRule::kSameOnEveryChannel},
    {attributeId::kMarkerEventsCount, "QXFGEN_ATTR_MARKER_EVENTS_COUNT", kInt32, kReadOnly, 4, ""},
    {attributeId::kDataMarkerEventsCount, "QXFGEN_ATTR_DATA_MARKER_EVENTS_COUNT", kInt32, kReadOnly, 4, ""},
    {attributeId::kScriptTriggersCount, "QXFGEN_ATTR_SCRIPT_TRIGGERS_COUNT", kInt32, kReadOnly, 4, ""},
    {attributeId::kArbSampleRate, "QXFGEN_ATTR_ARB_SAMPLE_RATE", kDouble, kStandardRanged, 0, "",
     DefaultSource::kDefaultSampleRate},
    {attributeId::kActualArbSampleRate, "QXFGEN_ATTR_ACTUAL_ARB_SAMPLE_RATE", kDouble, kReadOnly, 0, "",
     DefaultSource::kDefaultSampleRate},
    {attributeId::kOperationMode, "QXFGEN_ATTR_OPERATION_MODE", kInt32, kDefault, 0, ""},
    {attributeId::kClockMode, "QXFGEN_ATTR_CLOCK_MODE", kSampleClockMode, kStandard, 2, ""},
    {attributeId::kSampleClockSource, "QXFGEN_ATTR_SAMPLE_CLOCK_SOURCE", kString, kDefault, 0,
     terminalName::kOnboardClock},
    {attributeId::kUpdateClockSource, "QXFGEN_ATTR_UPDATE_CLOCK_SOURCE", kInt32, kAdapter, 0, "",
     DefaultSource::kLiteral, Adapter::kUpdateClockSourceObsoleteFgenAttribute},
    {attributeId::kIviSampleClockSource, "IVIFGEN_ATTR_SAMPLE_CLOCK_SOURCE", kInt32, kDefault, 0, ""},
    {attributeId::kIviSampleClockOutputEnabled, "IVIFGEN_ATTR_SAMPLE_CLOCK_OUTPUT_ENABLED", kBool, kDefault,
     0, ""},
    {attributeId::kExportedSampleClockOutputTerminal, "QXFGEN_ATTR_EXPORTED_SAMPLE_CLOCK_OUTPUT_TERMINAL",
     kString, kDefault, 0, ""},
    {attributeId::kExportedSampleClockDivisor, "QXFGEN_ATTR_EXPORTED_SAMPLE_CLOCK_DIVISOR", kInt32, kDefault,
     1, ""},
    {attributeId::kStreamingWaveformName, "QXFGEN_ATTR_STREAMING_WAVEFORM_NAME", kString, kStandard, 0, ""},
    {attributeId::kStreamingWaveformHandle, "QXFGEN_ATTR_STREAMING_WAVEFORM_HANDLE", kInt32, kStandard, -1,
     ""},
    {attributeId::kStreamingSpaceAvailableInWaveform, "QXFGEN_ATTR_STREAMING_SPACE_AVAILABLE_IN_WAVEFORM",
     kInt32, kLiveReadOnly, 0, ""},
    {attributeId::kStreamingWriteTimeout, "QXFGEN_ATTR_STREAMING_WRITE_TIMEOUT", kDouble, kStandardRanged,
     5.0, ""},
    {attributeId::kDirectDmaEnabled, "QXFGEN_ATTR_DIRECT_DMA_ENABLED", kBool, kDefault, 0, ""},
    {attributeId::kDirectDmaWindowSize, "QXFGEN_ATTR_DIRECT_DMA_WINDOW_SIZE", kInt32, kStandard, 0, ""},
    {attributeId::kDirectDmaWindowAddress, "QXFGEN_ATTR_DIRECT_DMA_WINDOW_ADDRESS", kInt32, kStandard, 0, ""},
    {attributeId::kFileTransferBlockSize, "QXFGEN_ATTR_FILE_TRANSFER_BLOCK_SIZE", kInt32, kStandard, 8388610,
     ""},
    {attributeId::kDataTransferBlockSize, "QXFGEN_ATTR_DATA_TRANSFER_BLOCK_SIZE", kInt32, kStandard, 8388608,
     ""},
    {attributeId::kDataTransferMaximumBandwidth, "QXFGEN_ATTR_DATA_TRANSFER_MAXIMUM_BANDWIDTH", kDouble,
     kStandardRanged, 1000000000.0, ""},
    {attributeId::kDataTransferPreferredPacketSize, "QXFGEN_ATTR_DATA_TRANSFER_PREFERRED_PACKET_SIZE", kInt32,
     kUnsupported, 512, ""},
    {attributeId::kDataTransferMaximumInFlightReads, "QXFGEN_ATTR_DATA_TRANSFER_MAXIMUM_IN_FLIGHT_READS",
     kInt32, kUnsupported, 16, ""},
    {attributeId::kPciDmaOptimizationsEnabled, "QXFGEN_ATTR_PCI_DMA_OPTIMIZATIONS_ENABLED", kBool,
     kUnsupported, 1, ""},
    {attributeId::kInternalSquareWaveRiseTime, "QXFGEN_INTERNAL_ATTR_SQUARE_WAVE_RISE_TIME", kDouble,
     kStandardRanged, 0, "", DefaultSource::kSquareWaveEdgeTime},
    {attributeId::kInternalSquareWaveFallTime, "QXFGEN_INTERNAL_ATTR_SQUARE_WAVE_FALL_TIME", kDouble,
     kStandardRanged, 0, "", DefaultSource::kSquareWaveEdgeTime},
};

// The type, edge source, edge and exported terminal rows match their start trigger counterparts in
// type, kind and default. They still need ids of their own, because findRow tells rows apart by id
// alone. The two level rows have no start trigger counterpart. The active level is a plain kInt32
// while the edge is a kTriggerEdge, so their equal defaults of 101 are read as different types.
constexpr AttributeRow kScriptTriggerRowsTable[] = {
    {attributeId::kScriptTriggerType, "QXFGEN_ATTR_SCRIPT_TRIGGER_TYPE", kTriggerType, kStandard, 101, ""},
    {attributeId::kDigitalEdgeScriptTriggerSource, "QXFGEN_ATTR_DIGITAL_EDGE_SCRIPT_TRIGGER_SOURCE", kString,
     kStandard, 0, ""},
    {attributeId::kDigitalEdgeScriptTriggerEdge, "QXFGEN_ATTR_DIGITAL_EDGE_SCRIPT_TRIGGER_EDGE", kTriggerEdge,
     kDefault, 101, ""},
    {attributeId::kDigitalLevelScriptTriggerSource, "QXFGEN_ATTR_DIGITAL_LEVEL_SCRIPT_TRIGGER_SOURCE",
     kString, kDefault, 0, ""},
    {attributeId::kDigitalLevelScriptTriggerActiveLevel,
     "QXFGEN_ATTR_DIGITAL_LEVEL_SCRIPT_TRIGGER_ACTIVE_LEVEL", kInt32, kDefault, 101, ""},
    {attributeId::kExportedScriptTriggerOutputTerminal, "QXFGEN_ATTR_EXPORTED_SCRIPT_TRIGGER_OUTPUT_TERMINAL",
     kString, kStandard, 0, ""},
};

// The expert's recordMarkerTerminals reads kMarkerEventOutputTerminal from each marker event group
// as a std::string, so that row has to stay a kString. A resolve can rewrite the terminal, which
// is why the expert records its desired value beforehand and puts it back on a refusal. The sparse
// marker rows share this table under kIvi ids, with a destination separate from the event's
// terminal. Width and delay are again paired with units rows, 2e-07 with 102, but
// kIviSparsemarkerDelay has no units row, so the 102 of kMarkerEventDelayUnits must not be assumed
// for it.
constexpr AttributeRow kMarkerEventRowsTable[] = {
    {attributeId::kMarkerEventOutputTerminal, "QXFGEN_ATTR_MARKER_EVENT_OUTPUT_TERMINAL", kString, kStandard,
     0, ""},
    {attributeId::kMarkerEventOutputBehavior, "QXFGEN_ATTR_MARKER_EVENT_OUTPUT_BEHAVIOR", kInt32, kDefault,
     101, ""},
    {attributeId::kMarkerEventPulsePolarity, "QXFGEN_ATTR_MARKER_EVENT_PULSE_POLARITY", kInt32, kDefault, 101,
     ""},
    {attributeId::kMarkerEventPulseWidth, "QXFGEN_ATTR_MARKER_EVENT_PULSE_WIDTH", kDouble, kDefault, 2e-07,
     ""},
    {attributeId::kMarkerEventPulseWidthUnits, "QXFGEN_ATTR_MARKER_EVENT_PULSE_WIDTH_UNITS", kInt32, kDefault,
     102, ""},
    {attributeId::kMarkerEventToggleInitialState, "QXFGEN_ATTR_MARKER_EVENT_TOGGLE_INITIAL_STATE", kInt32,
     kUnsupported, 102, ""},
    {attributeId::kMarkerEventDelay, "QXFGEN_ATTR_MARKER_EVENT_DELAY", kDouble, kDefault, 0.0, ""},
    {attributeId::kMarkerEventDelayUnits, "QXFGEN_ATTR_MARKER_EVENT_DELAY_UNITS", kInt32, kDefault, 102, ""},
    {attributeId::kAllMarkerEventsLiveStatus, "QXFGEN_ATTR_ALL_MARKER_EVENTS_LIVE_STATUS", kInt32,
     kUnsupported, 0, ""},
    {attributeId::kMarkerEventLiveStatus, "QXFGEN_ATTR_MARKER_EVENT_LIVE_STATUS", kBool, kUnsupported, 0, ""},
    {attributeId::kAllMarkerEventsLatchedStatus, "QXFGEN_ATTR_ALL_MARKER_EVENTS_LATCHED_STATUS", kInt32,
     kUnsupported, 0, ""},
    {attributeId::kMarkerEventLatchedStatus, "QXFGEN_ATTR_MARKER_EVENT_LATCHED_STATUS", kBool, kUnsupported,
     0, ""},
    {attributeId::kIviSparsemarkerWfmhandle, "IVIFGEN_ATTR_SPARSEMARKER_WFMHANDLE", kInt32, kStandard, -1,
     ""},
    {attributeId::kIviSparsemarkerCount, "IVIFGEN_ATTR_SPARSEMARKER_COUNT", kInt32, kReadOnly, 0, ""},
    {attributeId::kIviSparsemarkerDestination, "IVIFGEN_ATTR_SPARSEMARKER_DESTINATION", kString, kStandard, 0,
     ""},
    {attributeId::kIviSparsemarkerAmplitude, "IVIFGEN_ATTR_SPARSEMARKER_AMPLITUDE", kDouble, kDefault, 3.3,
     ""},
    {attributeId::kIviSparsemarkerDelay, "IVIFGEN_ATTR_SPARSEMARKER_DELAY", kDouble, kDefault, 0.0, ""},
    {attributeId::kIviSparsemarkerPolarity, "IVIFGEN_ATTR_SPARSEMARKER_POLARITY", kInt32, kDefault, 0, ""},
};

// The 0 in the number column means false for a kBool, so auxiliary power is off until it is asked
// for. An array of one row still gives a valid span, of length 1.
constexpr AttributeRow kPowerEnableRowsTable[] = {
    {attributeId::kAuxPowerEnabled, "QXFGEN_ATTR_AUX_POWER_ENABLED", kBool, kStandard, 0, ""},
};

// With null names, these rows can be found by id but not by name. They have no DefaultSource, so
// the literals are the defaults themselves. Signedness is mixed: kLockstepPinned12237 is a kInt32
// and the other rows are kUInt32, so code that handles the table as a whole must go by each row's
// type.
constexpr AttributeRow kLockstepDefaultRowsTable[] = {
    {attributeId::kLockstepPinned8581, nullptr, kUInt32, kDefault, 0, ""},
    {attributeId::kLockstepPinned12237, nullptr, kInt32, kDefault, 2, ""},
    {attributeId::kLockstepPinned8848, nullptr, kUInt32, kDefault, 50331648, ""},
    {attributeId::kLockstepPinned8849, nullptr, kUInt32, kDefault, 24166400, ""},
};

// The default divisor and duty ratio agree: 1 / 4 is 0.25, one period in four, so a new default
// for one calls for a look at the other. The numerator and denominator both start at 1, which
// makes the ratio 1 and keeps the denominator from being zero. Many rows are kReadOnly while their
// neighbours are kStandard, so the kind has to be read row by row. kLockstepIoConnectorDelay is
// the only kPlain row in the catalogue; its 0.0 equals what the expert's computeIOConnectorDelay
// returns when the session has no lockstep expert.
constexpr AttributeRow kLockstepCommonRowsTable[] = {
    {attributeId::kLockstepDefaultCommonClockExists, nullptr, kBool, kReadOnly, 1, ""},
    {attributeId::kLockstepClock10TerminalName, nullptr, kString, kReadOnly, 0, terminalName::kPxiClk},
    {attributeId::kLockstepReferenceClockRate, nullptr, kDouble, kStandard, 100000000.0, ""},
    {attributeId::kLockstepReferenceClockRateApplied, nullptr, kDouble, kReadOnly, 100000000.0, ""},
    {attributeId::kLockstepReferenceClockSource, nullptr, kString, kAdapter, 0, "", DefaultSource::kLiteral,
     Adapter::kRefClockSourceLockstepAttribute},
    {attributeId::kLockstepPxiReferenceClock, nullptr, kBool, kReadOnly, 0, ""},
    {attributeId::kLockstepIsReferenceClockExported, nullptr, kBool, kReadOnly, 0, ""},
    {attributeId::kLockstepOnboardReferenceClock, nullptr, kBool, kReadOnly, 1, ""},
    {attributeId::kLockstepIsSampleClockTimebaseOnboard, nullptr, kBool, kReadOnly, 1, ""},
    {attributeId::kLockstepSampleClockTimebaseSource, nullptr, kString, kReadOnly, 0,
     terminalName::kOnboardClock},
    {attributeId::kLockstepSampleClockTimebaseRate, nullptr, kDouble, kReadOnly, 100000000.0, ""},
    {attributeId::kLockstepUnused8796, nullptr, kDouble, kStandard, 0.0, ""},
    {attributeId::kLockstepIsSampleClockOnboard, nullptr, kBool, kReadOnly, 1, ""},
    {attributeId::kLockstepSampleClockSource, nullptr, kString, kReadOnly, 0, terminalName::kOnboardClock},
    {attributeId::kLockstepSampleClockRate, nullptr, kDouble, kReadOnly, 100000000.0, ""},
    {attributeId::kLockstepRateNumerator, nullptr, kUInt64, kReadOnly, 1, ""},
    {attributeId::kLockstepRateDenominator, nullptr, kUInt64, kReadOnly, 1, ""},
    {attributeId::kLockstepTimebaseRate, nullptr, kDouble, kReadOnly, 100000000.0, ""},
    {attributeId::kLockstepWholeTimebaseRate, nullptr, kUInt64, kReadOnly, 1, ""},
    {attributeId::kLockstepWholeSampleClockRate, nullptr, kUInt64, kReadOnly, 1, ""},
    {attributeId::kLockstepRelativeDelayEnabledForExternalTimebases, nullptr, kBool, kReadOnly, 0, ""},
    {attributeId::kLockstepDecimationSupported, nullptr, kBool, kReadOnly, 0, ""},
    {attributeId::kLockstepDivisorResetScheme, nullptr, kBool, kReadOnly, 0, ""},
    {attributeId::kLockstepMultipleTimebaseAdjustmentRequired, nullptr, kBool, kReadOnly, 1, ""},
    {attributeId::kLockstepMinimumTimebaseAdjustment, nullptr, kDouble, kReadOnly, 0.0, ""},
    {attributeId::kLockstepFineAdjustmentPeriod, nullptr, kDouble, kReadOnly, 0.0, ""},
    {attributeId::kLockstepAdcToFpgaRatio, nullptr, kUInt32, kReadOnly, 8, ""},
    {attributeId::kLockstepDivisor, nullptr, kUInt32, kStandard, 4, ""},
    {attributeId::kLockstepDutyRatio, nullptr, kDouble, kStandard, 0.25, ""},
    {attributeId::kLockstepUnused8551, nullptr, kDouble, kStandard, 0.0, ""},
    {attributeId::kLockstepOutputTerminal, nullptr, kString, kStandard, 0, ""},
    {attributeId::kLockstepDivisorIncrement, nullptr, kUInt32, kReadOnly, 1, ""},
    {attributeId::kLockstepDivisorMinimum, nullptr, kUInt32, kReadOnly, 0, ""},
    {attributeId::kLockstepDivisorMaximum, nullptr, kUInt32, kReadOnly, 0, ""},
    {attributeId::kLockstepNoSyncPulseClock, nullptr, kBool, kReadOnly, 0, ""},
    {attributeId::kLockstepSyncPulseClockSource, nullptr, kString, kStandard, 0, terminalName::kPxiClk},
    {attributeId::kLockstepSyncPulseExportedTerminal, nullptr, kString, kReadOnly, 0, ""},
    {attributeId::kLockstepSyncPulseSource, nullptr, kString, kStandard, 0, ""},
    {attributeId::kLockstepSyncPulseSourceSelector, nullptr, kBool, kStandard, 0, ""},
    {attributeId::kLockstepAlternativeSyncPulseSource, nullptr, kString, kStandard, 0, ""},
    {attributeId::kLockstepSyncPulseOutputTerminal, nullptr, kString, kStandard, 0, ""},
    {attributeId::kInternalLockstepDelay, nullptr, kDouble, kStandard, 0.0, ""},
    {attributeId::kLockstepIoConnectorDelay, nullptr, kDouble, kPlain, 0.0, ""},
};

// The source and type rows go through adapters that the script trigger table names too, so a
// change to either adapter affects both kinds of trigger. The type's literal is 4, whereas
// kStartTriggerType defaults to 101; the two numbers must not be copied from one row to the other.
// The coerced row is signed and the master row unsigned, although both default to 0.
constexpr AttributeRow kLockstepStartTriggerRowsTable[] = {
    {attributeId::kLockstepStartTriggerSource, nullptr, kString, kAdapter, 0, "", DefaultSource::kLiteral,
     Adapter::kTriggerSourceLockstepAttribute},
    {attributeId::kLockstepStartTriggerType, nullptr, kInt32, kAdapter, 4, "", DefaultSource::kLiteral,
     Adapter::kTriggerTypeLockstepAttribute},
    {attributeId::kLockstepStartTriggerCoerced, nullptr, kInt32, kStandard, 0, ""},
    {attributeId::kLockstepStartTriggerMaster, nullptr, kUInt32, kStandard, 0, ""},
    {attributeId::kLockstepStartTriggerTerminal, nullptr, kString, kReadOnly, 0, ""},
};

// Row for row this has the same types, kinds, defaults and adapters as the start trigger table,
// and only the ids differ. A change to one table should be weighed for the other, since nothing in
// the code ties them together.
constexpr AttributeRow kLockstepScriptTriggerRowsTable[] = {
    {attributeId::kLockstepScriptTriggerSource, nullptr, kString, kAdapter, 0, "", DefaultSource::kLiteral,
     Adapter::kTriggerSourceLockstepAttribute},
    {attributeId::kLockstepScriptTriggerType, nullptr, kInt32, kAdapter, 4, "", DefaultSource::kLiteral,
     Adapter::kTriggerTypeLockstepAttribute},
    {attributeId::kLockstepScriptTriggerCoerced, nullptr, kInt32, kStandard, 0, ""},
    {attributeId::kLockstepScriptTriggerMaster, nullptr, kUInt32, kStandard, 0, ""},
    {attributeId::kLockstepScriptTriggerTerminal, nullptr, kString, kReadOnly, 0, ""},
};

}  // namespace

// Each span takes its length from the type of its array, so adding or removing rows needs no count
// here. The arrays have static storage, so the spans, and pointers to their rows, stay valid for
// the whole run and nobody frees them. Building a span from a constexpr array is constant
// initialisation, complete before any dynamic initialiser runs, so a static object in another
// source file can already read the rows. The const element type keeps readers from changing them.
const std::span<const AttributeRow> kDeviceRows{kDeviceRowsTable};
const std::span<const AttributeRow> kReferenceClockRows{kReferenceClockRowsTable};
const std::span<const AttributeRow> kEventRows{kEventRowsTable};
const std::span<const AttributeRow> kStartTriggerRows{kStartTriggerRowsTable};
const std::span<const AttributeRow> kChannelCountRows{kChannelCountRowsTable};
const std::span<const AttributeRow> kOutputRows{kOutputRowsTable};
const std::span<const AttributeRow> kArbWaveformRows{kArbWaveformRowsTable};
const std::span<const AttributeRow> kArbSequenceRows{kArbSequenceRowsTable};
const std::span<const AttributeRow> kStandardFunctionRows{kStandardFunctionRowsTable};
const std::span<const AttributeRow> kFrequencyListRows{kFrequencyListRowsTable};
const std::span<const AttributeRow> kScriptRows{kScriptRowsTable};
const std::span<const AttributeRow> kGenerationRows{kGenerationRowsTable};
const std::span<const AttributeRow> kScriptTriggerRows{kScriptTriggerRowsTable};
const std::span<const AttributeRow> kMarkerEventRows{kMarkerEventRowsTable};
const std::span<const AttributeRow> kPowerEnableRows{kPowerEnableRowsTable};
const std::span<const AttributeRow> kLockstepDefaultRows{kLockstepDefaultRowsTable};
const std::span<const AttributeRow> kLockstepCommonRows{kLockstepCommonRowsTable};
const std::span<const AttributeRow> kLockstepStartTriggerRows{kLockstepStartTriggerRowsTable};
const std::span<const AttributeRow> kLockstepScriptTriggerRows{kLockstepScriptTriggerRowsTable};

// Searches table by table in list order and returns the first match, so an id entered twice would
// hide its later row. The cost grows with the number of rows passed: kBusType, the first row of
// the first table, matches on the first comparison, kFuncWaveform only after the eight tables
// before its own, and an unknown id is compared with every row. The result points into a static
// table, so the caller may keep it but must not delete it, and has to test it for null before use.
const AttributeRow* findRow(std::uint32_t id) {
    // The braced list becomes a temporary array of spans that lives until the loop ends; copying a
    // span copies a pointer and a length, not the rows. All nineteen tables have to be named here.
    // One left out would still be readable through its own span, but findRow would report its ids
    // as unknown.
    for (const std::span<const AttributeRow> table :
         {kDeviceRows, kReferenceClockRows, kEventRows, kStartTriggerRows, kChannelCountRows, kOutputRows,
          kArbWaveformRows, kArbSequenceRows, kStandardFunctionRows, kFrequencyListRows, kScriptRows,
          kGenerationRows, kScriptTriggerRows, kMarkerEventRows, kPowerEnableRows, kLockstepDefaultRows,
          kLockstepCommonRows, kLockstepStartTriggerRows, kLockstepScriptTriggerRows}) {
        // The row has to be taken by reference, because its address is what the function returns.
        // With a copy, that address would belong to a loop variable that is gone once the function
        // returns.
        for (const AttributeRow& row : table) {
            if (row.id == id)
                return &row;
        }
    }
    // An id that no table has is an ordinary outcome here, not an error: nothing is thrown, and
    // refusing the id is left to the caller.
    return nullptr;
}

}  // namespace qxVelmarQXFgenPlugin::attributeCatalogue
