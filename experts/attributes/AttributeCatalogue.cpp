#include "experts/attributes/AttributeCatalogue.h"

namespace qxVelmarQXFgenPlugin::attributeCatalogue {
namespace {

using enum ValueType;
using enum AttributeKind;

constexpr AttributeRow kDeviceRowsTable[] = {
    {1150215, "QXFGEN_ATTR_BUS_TYPE", kInt32, kReadOnly, 6, ""},
    {1150242, "QXFGEN_ATTR_MEMORY_SIZE", kInt32, kReadOnly, 0, "", DefaultSource::kMemorySize},
    {1100003, "QXFGEN_ATTR_PRODUCT_CODE", kInt32, kReadOnly, 0, "", DefaultSource::kProductCode},
    {1150243, "QXFGEN_ATTR_SERIAL_NUMBER", kString, kReadOnly, 0, "0xBADA55"},
    {1150390, "QXFGEN_ATTR_MODULE_REVISION", kString, kReadOnly, 0, "A"},
    {1150246, "QXFGEN_ATTR_OSP_ENABLED", kBool, kStandard, 0, ""},
    {1150248, "QXFGEN_ATTR_OSP_IQ_RATE", kDouble, kStandardRanged, 0.0, ""},
    {1150247, "QXFGEN_ATTR_OSP_DATA_PROCESSING_MODE", kInt32, kStandard, 0, ""},
    {1150370, "QXFGEN_ATTR_OSP_MODE", kInt32, kStandard, 1, ""},
    {1150371, "QXFGEN_ATTR_OSP_FREQUENCY_SHIFT", kDouble, kStandardRanged, 0.0, ""},
    {1150249, "QXFGEN_ATTR_OSP_CARRIER_ENABLED", kBool, kDefault, 0, ""},
    {1150250, "QXFGEN_ATTR_OSP_CARRIER_FREQUENCY", kDouble, kStandardRanged, 0.0, ""},
    {1150251, "QXFGEN_ATTR_OSP_CARRIER_PHASE_I", kDouble, kStandardRanged, 0.0, ""},
    {1150252, "QXFGEN_ATTR_OSP_CARRIER_PHASE_Q", kDouble, kStandardRanged, -90.0, ""},
    {1150389, "QXFGEN_ATTR_OSP_COMPENSATE_FOR_FILTER_GROUP_DELAY", kBool, kStandard, 0, ""},
    {1150253, "QXFGEN_ATTR_OSP_FIR_FILTER_TYPE", kInt32, kStandard, 0, ""},
    {1150255, "QXFGEN_ATTR_OSP_FIR_FILTER_ENABLED", kBool, kDefault, 0, ""},
    {1150256, "QXFGEN_ATTR_OSP_FIR_FILTER_INTERPOLATION", kDouble, kStandardRanged, 0.0, ""},
    {1150257, "QXFGEN_ATTR_OSP_CIC_FILTER_ENABLED", kBool, kDefault, 0, ""},
    {1150258, "QXFGEN_ATTR_OSP_CIC_FILTER_INTERPOLATION", kDouble, kStandardRanged, 0.0, ""},
    {1150259, "QXFGEN_ATTR_OSP_FIR_FILTER_ROOT_RAISED_COSINE_ALPHA", kDouble, kStandardRanged, 0.0, ""},
    {1150260, "QXFGEN_ATTR_OSP_FIR_FILTER_RAISED_COSINE_ALPHA", kDouble, kStandardRanged, 0.0, ""},
    {1150261, "QXFGEN_ATTR_OSP_FIR_FILTER_FLAT_PASSBAND", kDouble, kStandardRanged, 0.0, ""},
    {1150262, "QXFGEN_ATTR_OSP_FIR_FILTER_GAUSSIAN_BT", kDouble, kStandardRanged, 0.0, ""},
    {1150263, "QXFGEN_ATTR_OSP_CIC_FILTER_GAIN", kDouble, kStandardRanged, 0.0, ""},
    {1150264, "QXFGEN_ATTR_OSP_PRE_FILTER_GAIN_I", kDouble, kStandardRanged, 1.0, ""},
    {1150265, "QXFGEN_ATTR_OSP_PRE_FILTER_GAIN_Q", kDouble, kStandardRanged, 1.0, ""},
    {1150266, "QXFGEN_ATTR_OSP_PRE_FILTER_OFFSET_I", kDouble, kStandardRanged, 0.9, ""},
    {1150267, "QXFGEN_ATTR_OSP_PRE_FILTER_OFFSET_Q", kDouble, kStandardRanged, 0.0, ""},
    {1150268, "QXFGEN_ATTR_OSP_OVERFLOW_ERROR_REPORTING", kInt32, kStandard, 2, ""},
    {1150269, "QXFGEN_ATTR_OSP_OVERFLOW_STATUS", kInt32, kStandard, 0, ""},
    {1150391, "QXFGEN_ATTR_P2P_ENABLED", kBool, kDefault, 0, ""},
    {1150392, "QXFGEN_ATTR_P2P_DESTINATION_CHANNELS", kString, kStandard, 0, ""},
    {1150393, "QXFGEN_ATTR_P2P_ENDPOINT_SIZE", kInt32, kStandard, 0, ""},
    {1150394, "QXFGEN_ATTR_P2P_SPACE_AVAILABLE_IN_ENDPOINT", kInt32, kStandard, 0, ""},
    {1150395, "QXFGEN_ATTR_P2P_MOST_SPACE_AVAILABLE_IN_ENDPOINT", kInt32, kStandard, 0, ""},
    {1150396, "QXFGEN_ATTR_P2P_ENDPOINT_COUNT", kInt32, kStandard, 0, ""},
    {1150400, "QXFGEN_ATTR_P2P_DATA_TRANSFER_PERMISSION_INTERVAL", kInt32, kStandard, 1024, ""},
    {1150408, "QXFGEN_ATTR_P2P_DATA_TRANSFER_PERMISSION_INITIAL_CREDITS", kInt32, kStandard, 0, ""},
    {1150397, "QXFGEN_ATTR_P2P_MANUAL_CONFIGURATION_ENABLED", kBool, kDefault, 0, ""},
    {1150398, "QXFGEN_ATTR_P2P_DATA_TRANSFER_PERMISSION_ADDRESS", kInt64, kStandard, 0, ""},
    {1150399, "QXFGEN_ATTR_P2P_DATA_TRANSFER_PERMISSION_ADDRESS_TYPE", kInt32, kStandard, 1, ""},
    {1150401, "QXFGEN_ATTR_P2P_ENDPOINT_WINDOW_ADDRESS", kInt64, kStandard, 0, ""},
    {1150402, "QXFGEN_ATTR_P2P_ENDPOINT_WINDOW_ADDRESS_TYPE", kInt32, kStandard, 1, ""},
    {1150403, "QXFGEN_ATTR_P2P_ENDPOINT_WINDOW_SIZE", kInt32, kStandard, 0, ""},
    {1150410, "QXFGEN_ATTR_P2P_ENDPOINT_FULLNESS_START_TRIGGER_LEVEL", kInt32, kStandard, 0, ""},
    {1150405, "QXFGEN_ATTR_P2P_DONE_NOTIFICATION_ADDRESS", kInt64, kStandard, 0, ""},
    {1150406, "QXFGEN_ATTR_P2P_DONE_NOTIFICATION_ADDRESS_TYPE", kInt32, kStandard, 1, ""},
    {1150407, "QXFGEN_ATTR_P2P_DONE_NOTIFICATION_VALUE", kInt32, kStandard, 0, ""},
    {1150216, "QXFGEN_ATTR_VIDEO_WAVEFORM_TYPE", kInt32, kUnsupported, 0, ""},
    {1150104, "QXFGEN_ATTR_FILTER_CORRECTION_FREQUENCY", kDouble, kUnsupported, 0.0, ""},
    {1150001, "QXFGEN_ATTR_ID_QUERY_RESPONSE", kString, kUnsupported, 0, ""},
    {1150111, "QXFGEN_ATTR_SYNCHRONIZATION", kInt32, kUnsupported, 1000, ""},
    {1150227, "QXFGEN_ATTR_CAL_ADC_INPUT", kInt32, kUnsupported, 0, ""},
    {1150223, "QXFGEN_ATTR_GAIN_DAC_VALUE", kInt32, kUnsupported, 0, ""},
    {1150224, "QXFGEN_ATTR_OFFSET_DAC_VALUE", kInt32, kUnsupported, 0, ""},
    {1150225, "QXFGEN_ATTR_OSCILLATOR_FREQ_DAC_VALUE", kInt32, kUnsupported, 0, ""},
    {1150229, "QXFGEN_ATTR_POST_AMPLIFIER_ATTENUATION", kDouble, kUnsupported, 0.0, ""},
    {1150228, "QXFGEN_ATTR_PRE_AMPLIFIER_ATTENUATION", kDouble, kUnsupported, 0.0, ""},
    {1150412, "QXFGEN_ATTR_FPGA_BITFILE_PATH", kString, kReadOnly, 0, "", DefaultSource::kBitfilePath},
};

constexpr AttributeRow kReferenceClockRowsTable[] = {
    {1150113, "QXFGEN_ATTR_REFERENCE_CLOCK_SOURCE", kString, kStandard, 0, "None"},
    {1250002, "QXFGEN_ATTR_REF_CLOCK_SOURCE", kInt32, kAdapter, 0, "", DefaultSource::kLiteral,
     Adapter::kRefClockSourceIVIFgenAttribute},
    {1150107, "QXFGEN_ATTR_REF_CLOCK_FREQUENCY", kDouble, kDefault, 100000000.0, ""},
    {1150321, "QXFGEN_ATTR_EXPORTED_REFERENCE_CLOCK_OUTPUT_TERMINAL", kString, kDefault, 0, ""},
    {1150322, "QXFGEN_ATTR_EXPORTED_ONBOARD_REFERENCE_CLOCK_OUTPUT_TERMINAL", kString, kDefault, 0, ""},
    {1150367, "QXFGEN_ATTR_SAMPLE_CLOCK_TIMEBASE_SOURCE", kString, kStandard, 0, ""},
    {1150368, "QXFGEN_ATTR_SAMPLE_CLOCK_TIMEBASE_RATE", kDouble, kStandardRanged, 0.0, ""},
    {1150329, "QXFGEN_ATTR_EXPORTED_SAMPLE_CLOCK_TIMEBASE_OUTPUT_TERMINAL", kString, kStandard, 0, ""},
    {1150230, "QXFGEN_ATTR_EXPORTED_SAMPLE_CLOCK_TIMEBASE_DIVISOR", kInt32, kStandard, 1, ""},
    {1150376, "QXFGEN_ATTR_EXTERNAL_SAMPLE_CLOCK_MULTIPLIER", kInt32, kStandard, 1, ""},
    {1150231, "QXFGEN_ATTR_SAMPLE_CLOCK_ABSOLUTE_DELAY", kDouble, kStandardRanged, 0.0, ""},
    {1150232, "QXFGEN_ATTR_OSCILLATOR_PHASE_DAC_VALUE", kInt32, kDefault, 0, ""},
    {1150233, "QXFGEN_ATTR_EXTERNAL_CLOCK_DELAY_BINARY_VALUE", kInt32, kDefault, 0, ""},
};

constexpr AttributeRow kEventRowsTable[] = {
    {1150310, "QXFGEN_ATTR_READY_FOR_START_EVENT_OUTPUT_TERMINAL", kString, kStandard, 0, ""},
    {1150311, "QXFGEN_ATTR_READY_FOR_START_EVENT_LEVEL_ACTIVE_LEVEL", kInt32, kDefault, 101, ""},
    {1150348, "QXFGEN_ATTR_READY_FOR_START_EVENT_LIVE_STATUS", kBool, kUnsupported, 0, ""},
    {1150314, "QXFGEN_ATTR_STARTED_EVENT_OUTPUT_TERMINAL", kString, kStandard, 0, ""},
    {1150331, "QXFGEN_ATTR_STARTED_EVENT_OUTPUT_BEHAVIOR", kInt32, kDefault, 101, ""},
    {1150316, "QXFGEN_ATTR_STARTED_EVENT_LEVEL_ACTIVE_LEVEL", kInt32, kUnsupported, 101, ""},
    {1150318, "QXFGEN_ATTR_STARTED_EVENT_PULSE_POLARITY", kInt32, kDefault, 101, ""},
    {1150333, "QXFGEN_ATTR_STARTED_EVENT_PULSE_WIDTH_UNITS", kInt32, kDefault, 102, ""},
    {1150335, "QXFGEN_ATTR_STARTED_EVENT_PULSE_WIDTH", kDouble, kDefault, 2e-07, ""},
    {1150356, "QXFGEN_ATTR_STARTED_EVENT_DELAY", kDouble, kDefault, 0.0, ""},
    {1150357, "QXFGEN_ATTR_STARTED_EVENT_DELAY_UNITS", kInt32, kDefault, 102, ""},
    {1150352, "QXFGEN_ATTR_STARTED_EVENT_LATCHED_STATUS", kBool, kUnsupported, 0, ""},
    {1150315, "QXFGEN_ATTR_DONE_EVENT_OUTPUT_TERMINAL", kString, kStandard, 0, ""},
    {1150332, "QXFGEN_ATTR_DONE_EVENT_OUTPUT_BEHAVIOR", kInt32, kDefault, 101, ""},
    {1150317, "QXFGEN_ATTR_DONE_EVENT_LEVEL_ACTIVE_LEVEL", kInt32, kUnsupported, 101, ""},
    {1150319, "QXFGEN_ATTR_DONE_EVENT_PULSE_POLARITY", kInt32, kDefault, 101, ""},
    {1150334, "QXFGEN_ATTR_DONE_EVENT_PULSE_WIDTH_UNITS", kInt32, kDefault, 102, ""},
    {1150336, "QXFGEN_ATTR_DONE_EVENT_PULSE_WIDTH", kDouble, kDefault, 2e-07, ""},
    {1150358, "QXFGEN_ATTR_DONE_EVENT_DELAY", kDouble, kDefault, 0.0, ""},
    {1150359, "QXFGEN_ATTR_DONE_EVENT_DELAY_UNITS", kInt32, kDefault, 102, ""},
    {1150351, "QXFGEN_ATTR_DONE_EVENT_LATCHED_STATUS", kBool, kUnsupported, 0, ""},
    {1150339, "QXFGEN_ATTR_DATA_MARKER_EVENT_OUTPUT_TERMINAL", kString, kDefault, 0, ""},
    {1150338, "QXFGEN_ATTR_DATA_MARKER_EVENT_LEVEL_POLARITY", kInt32, kDefault, 101, ""},
    {1150337, "QXFGEN_ATTR_DATA_MARKER_EVENT_DATA_BIT_NUMBER", kInt32, kDefault, 0, ""},
};

constexpr AttributeRow kStartTriggerRowsTable[] = {
    {1150108, "QXFGEN_ATTR_TRIGGER_MODE", kTriggerMode, kStandard, 2, ""},
    {1250350, "QXFGEN_ATTR_BURST_COUNT", kInt32, kStandard, 1, ""},
    {1150280, "QXFGEN_ATTR_START_TRIGGER_TYPE", kTriggerType, kStandard, 101, ""},
    {1150281, "QXFGEN_ATTR_DIGITAL_EDGE_START_TRIGGER_SOURCE", kString, kStandard, 0, ""},
    {1150282, "QXFGEN_ATTR_DIGITAL_EDGE_START_TRIGGER_EDGE", kTriggerEdge, kDefault, 101, ""},
    {1150283, "QXFGEN_ATTR_EXPORTED_START_TRIGGER_OUTPUT_TERMINAL", kString, kStandard, 0, ""},
    {1250302, "QXFGEN_ATTR_TRIGGER_SOURCE", kInt32, kAdapter, 0, "", DefaultSource::kLiteral,
     Adapter::kTriggerSourceIVIFgenAttribute},
    {1250322, "IVIFGEN_ATTR_START_TRIGGER_SOURCE", kString, kAdapter, 0, "", DefaultSource::kLiteral,
     Adapter::kStartTriggerSourceIVIFgenAttribute},
    {1250321, "IVIFGEN_ATTR_START_TRIGGER_SLOPE", kInt32, kDefault, 0, ""},
    {1250323, "IVIFGEN_ATTR_START_TRIGGER_THRESHOLD", kDouble, kDefault, 0.0, ""},
    {1250320, "IVIFGEN_ATTR_START_TRIGGER_DELAY", kDouble, kDefault, 0.0, ""},
};

constexpr AttributeRow kChannelCountRowsTable[] = {
    {1050203, nullptr, kInt32, kReadOnly, 0, "", DefaultSource::kChannelCount},
};

constexpr AttributeRow kOutputRowsTable[] = {
    {1250003, "QXFGEN_ATTR_OUTPUT_ENABLED", kBool, kOnTheFly, 1, ""},
    {1150254, "QXFGEN_ATTR_DIGITAL_GAIN", kDouble, kOnTheFlyRanged, 1.0, ""},
    {1150222, "QXFGEN_ATTR_ANALOG_PATH", kAnalogPath, kStandard, 0, ""},
    {1150220, "QXFGEN_ATTR_LOAD_IMPEDANCE", kDouble, kOnTheFlyRanged, -1.0, ""},
    {1250004, "QXFGEN_ATTR_OUTPUT_IMPEDANCE", kDouble, kOnTheFlyRanged, 50.0, ""},
    {1150365, "QXFGEN_ATTR_TERMINAL_CONFIGURATION", kTerminalConfiguration, kOnTheFly, 300, ""},
    {1250031, "IVIFGEN_ATTR_TERMINAL_CONFIGURATION", kInt32, kAdapter, 0, "", DefaultSource::kLiteral,
     Adapter::kTerminalConfigurationIVIFgenAttribute},
    {1150366, "QXFGEN_ATTR_COMMON_MODE_OFFSET", kDouble, kDefault, 0.0, ""},
    {1150369, "QXFGEN_ATTR_CHANNEL_DELAY", kDouble, kDefault, 0.0, ""},
    {1150103, "QXFGEN_ATTR_ANALOG_FILTER_ENABLED", kBool, kOnTheFly, 0, ""},
    {1150102, "QXFGEN_ATTR_DIGITAL_FILTER_ENABLED", kBool, kOnTheFly, 1, ""},
    {1150218, "QXFGEN_ATTR_DIGITAL_FILTER_INTERPOLATION_FACTOR", kDouble, kDefault, 1.0, ""},
    {1150323, "QXFGEN_ATTR_FLATNESS_CORRECTION_ENABLED", kBool, kStandard, 1, ""},
    {1150234, "QXFGEN_ATTR_ANALOG_DATA_MASK", kInt32, kDefault, 65535, ""},
    {1150235, "QXFGEN_ATTR_ANALOG_STATIC_VALUE", kInt32, kOnTheFly, 0, ""},
    {1150236, "QXFGEN_ATTR_DIGITAL_DATA_MASK", kInt32, kStandard, 65535, ""},
    {1150237, "QXFGEN_ATTR_DIGITAL_STATIC_VALUE", kInt32, kStandard, 0, ""},
    {1150101, "QXFGEN_ATTR_DIGITAL_PATTERN_ENABLED", kBool, kDefault, 0, ""},
    {1150377, "QXFGEN_ATTR_IDLE_BEHAVIOR", kIdleBehavior, kStandard, 400, ""},
    {1150378, "QXFGEN_ATTR_IDLE_VALUE", kInt32, kStandard, 0, ""},
    {1150379, "QXFGEN_ATTR_WAIT_BEHAVIOR", kWaitBehavior, kStandard, 400, ""},
    {1150380, "QXFGEN_ATTR_WAIT_VALUE", kInt32, kStandard, 0, ""},
    {1150413, "QXFGEN_ATTR_ABSOLUTE_DELAY", kDouble, kStandardRanged, 0.0, ""},
};

constexpr AttributeRow kArbWaveformRowsTable[] = {
    {1250202, "QXFGEN_ATTR_ARB_GAIN", kDouble, kOnTheFlyRanged, 1.0, ""},
    {1250203, "QXFGEN_ATTR_ARB_OFFSET", kDouble, kOnTheFlyRanged, 0.0, ""},
    {1250206, "QXFGEN_ATTR_WAVEFORM_QUANTUM", kInt32, kReadOnly, 4, ""},
    {1250205, "QXFGEN_ATTR_MAX_NUM_WAVEFORMS", kInt32, kReadOnly, 65535, ""},
    {1250207, "QXFGEN_ATTR_MIN_WAVEFORM_SIZE", kInt32, kReadOnly, 4, ""},
    {1250208, "QXFGEN_ATTR_MAX_WAVEFORM_SIZE", kInt32, kReadOnly, 65535, ""},
    {1250201, "QXFGEN_ATTR_ARB_WAVEFORM_HANDLE", kInt32, kStandard, -1, ""},
    {1150327, "QXFGEN_ATTR_ARB_MARKER_POSITION", kInt32, kStandard, -1, ""},
    {1150328, "QXFGEN_ATTR_ARB_REPEAT_COUNT", kInt32, kStandard, 1, ""},
    {1250241, "IVIFGEN_ATTR_BINARY_ALIGNMENT", kInt32, kReadOnly, 1, ""},
    {1250242, "IVIFGEN_ATTR_SAMPLE_BIT_RESOLUTION", kInt32, kReadOnly, 16, ""},
};

constexpr AttributeRow kArbSequenceRowsTable[] = {
    {1250211, "QXFGEN_ATTR_ARB_SEQUENCE_HANDLE", kInt32, kStandard, -1, ""},
    {1250212, "QXFGEN_ATTR_MAX_NUM_SEQUENCES", kInt32, kReadOnly, 65535, ""},
    {1250213, "QXFGEN_ATTR_MIN_SEQUENCE_LENGTH", kInt32, kReadOnly, 1, ""},
    {1250214, "QXFGEN_ATTR_MAX_SEQUENCE_LENGTH", kInt32, kReadOnly, 65535, ""},
    {1250215, "QXFGEN_ATTR_MAX_LOOP_COUNT", kInt32, kReadOnly, 16777215, ""},
    {1250281, "IVIFGEN_ATTR_SEQUENCE_DEPTH_MAX", kInt32, kReadOnly, 1, ""},
};

constexpr AttributeRow kStandardFunctionRowsTable[] = {
    {1250101, "QXFGEN_ATTR_FUNC_WAVEFORM", kWfmType, kOnTheFly, 6, ""},
    {1250102, "QXFGEN_ATTR_FUNC_AMPLITUDE", kDouble, kOnTheFlyRanged, 2.0, ""},
    {1250103, "QXFGEN_ATTR_FUNC_DC_OFFSET", kDouble, kOnTheFlyRanged, 0.0, ""},
    {1250105, "QXFGEN_ATTR_FUNC_START_PHASE", kDouble, kOnTheFlyRanged, 0.0, ""},
    {1250106, "QXFGEN_ATTR_FUNC_DUTY_CYCLE_HIGH", kDouble, kOnTheFlyRanged, 50.0, ""},
    {1150105, "QXFGEN_ATTR_SYNC_DUTY_CYCLE_HIGH", kDouble, kUnsupported, 0.0, ""},
    {1150330, "QXFGEN_ATTR_SYNC_OUT_OUTPUT_TERMINAL", kString, kDefault, 0, ""},
    {1250104, "QXFGEN_ATTR_FUNC_FREQUENCY", kDouble, kOnTheFlyRanged, 1000000.0, ""},
    {1150238, "QXFGEN_ATTR_FUNC_BUFFER_SIZE", kInt32, kReadOnly, 0, ""},
    {1150239, "QXFGEN_ATTR_FUNC_MAX_BUFFER_SIZE", kInt32, kDefault, 0, "",
     DefaultSource::kMaxFunctionBufferSize},
};

constexpr AttributeRow kFrequencyListRowsTable[] = {
    {1150208, "QXFGEN_ATTR_FREQ_LIST_HANDLE", kInt32, kOnTheFly, -1, ""},
    {1150209, "QXFGEN_ATTR_MAX_NUM_FREQ_LISTS", kInt32, kReadOnly, 9999, ""},
    {1150210, "QXFGEN_ATTR_MIN_FREQ_LIST_LENGTH", kInt32, kReadOnly, 1, ""},
    {1150211, "QXFGEN_ATTR_MAX_FREQ_LIST_LENGTH", kInt32, kReadOnly, 1, ""},
    {1150212, "QXFGEN_ATTR_MIN_FREQ_LIST_DURATION", kDouble, kReadOnly, 1.0, ""},
    {1150213, "QXFGEN_ATTR_MAX_FREQ_LIST_DURATION", kDouble, kReadOnly, 1.0, ""},
    {1150214, "QXFGEN_ATTR_FREQ_LIST_DURATION_QUANTUM", kDouble, kReadOnly, 1.0, ""},
};

constexpr AttributeRow kScriptRowsTable[] = {
    {1150270, "QXFGEN_ATTR_SCRIPT_TO_GENERATE", kString, kStandard, 0, ""},
};

constexpr AttributeRow kGenerationRowsTable[] = {
    {1250001, "QXFGEN_ATTR_OUTPUT_MODE", kOutputMode, kStandard, 1, ""},
    {1150271, "QXFGEN_ATTR_MARKER_EVENTS_COUNT", kInt32, kReadOnly, 4, ""},
    {1150273, "QXFGEN_ATTR_DATA_MARKER_EVENTS_COUNT", kInt32, kReadOnly, 4, ""},
    {1150272, "QXFGEN_ATTR_SCRIPT_TRIGGERS_COUNT", kInt32, kReadOnly, 4, ""},
    {1250204, "QXFGEN_ATTR_ARB_SAMPLE_RATE", kDouble, kStandardRanged, 0, "",
     DefaultSource::kDefaultSampleRate},
    {1150109, "QXFGEN_ATTR_ACTUAL_ARB_SAMPLE_RATE", kDouble, kReadOnly, 0, "",
     DefaultSource::kDefaultSampleRate},
    {1250005, "QXFGEN_ATTR_OPERATION_MODE", kInt32, kDefault, 0, ""},
    {1150110, "QXFGEN_ATTR_CLOCK_MODE", kSampleClockMode, kStandard, 2, ""},
    {1150112, "QXFGEN_ATTR_SAMPLE_CLOCK_SOURCE", kString, kDefault, 0, "OnboardClock"},
    {1150106, "QXFGEN_ATTR_UPDATE_CLOCK_SOURCE", kInt32, kAdapter, 0, "", DefaultSource::kLiteral,
     Adapter::kUpdateClockSourceObsoleteFgenAttribute},
    {1250021, "IVIFGEN_ATTR_SAMPLE_CLOCK_SOURCE", kInt32, kDefault, 0, ""},
    {1250022, "IVIFGEN_ATTR_SAMPLE_CLOCK_OUTPUT_ENABLED", kBool, kDefault, 0, ""},
    {1150320, "QXFGEN_ATTR_EXPORTED_SAMPLE_CLOCK_OUTPUT_TERMINAL", kString, kDefault, 0, ""},
    {1150219, "QXFGEN_ATTR_EXPORTED_SAMPLE_CLOCK_DIVISOR", kInt32, kDefault, 1, ""},
    {1150326, "QXFGEN_ATTR_STREAMING_WAVEFORM_NAME", kString, kStandard, 0, ""},
    {1150324, "QXFGEN_ATTR_STREAMING_WAVEFORM_HANDLE", kInt32, kStandard, -1, ""},
    {1150325, "QXFGEN_ATTR_STREAMING_SPACE_AVAILABLE_IN_WAVEFORM", kInt32, kLiveReadOnly, 0, ""},
    {1150409, "QXFGEN_ATTR_STREAMING_WRITE_TIMEOUT", kDouble, kStandardRanged, 5.0, ""},
    {1150244, "QXFGEN_ATTR_DIRECT_DMA_ENABLED", kBool, kDefault, 0, ""},
    {1150245, "QXFGEN_ATTR_DIRECT_DMA_WINDOW_SIZE", kInt32, kStandard, 0, ""},
    {1150274, "QXFGEN_ATTR_DIRECT_DMA_WINDOW_ADDRESS", kInt32, kStandard, 0, ""},
    {1150240, "QXFGEN_ATTR_FILE_TRANSFER_BLOCK_SIZE", kInt32, kStandard, 8388610, ""},
    {1150241, "QXFGEN_ATTR_DATA_TRANSFER_BLOCK_SIZE", kInt32, kStandard, 8388608, ""},
    {1150373, "QXFGEN_ATTR_DATA_TRANSFER_MAXIMUM_BANDWIDTH", kDouble, kStandardRanged, 1000000000.0, ""},
    {1150374, "QXFGEN_ATTR_DATA_TRANSFER_PREFERRED_PACKET_SIZE", kInt32, kUnsupported, 512, ""},
    {1150375, "QXFGEN_ATTR_DATA_TRANSFER_MAXIMUM_IN_FLIGHT_READS", kInt32, kUnsupported, 16, ""},
    {1150362, "QXFGEN_ATTR_PCI_DMA_OPTIMIZATIONS_ENABLED", kBool, kUnsupported, 1, ""},
    {1151001, "QXFGEN_INTERNAL_ATTR_SQUARE_WAVE_RISE_TIME", kDouble, kStandardRanged, 0, "",
     DefaultSource::kSquareWaveEdgeTime},
    {1151002, "QXFGEN_INTERNAL_ATTR_SQUARE_WAVE_FALL_TIME", kDouble, kStandardRanged, 0, "",
     DefaultSource::kSquareWaveEdgeTime},
};

constexpr AttributeRow kScriptTriggerRowsTable[] = {
    {1150290, "QXFGEN_ATTR_SCRIPT_TRIGGER_TYPE", kTriggerType, kStandard, 101, ""},
    {1150291, "QXFGEN_ATTR_DIGITAL_EDGE_SCRIPT_TRIGGER_SOURCE", kString, kStandard, 0, ""},
    {1150292, "QXFGEN_ATTR_DIGITAL_EDGE_SCRIPT_TRIGGER_EDGE", kTriggerEdge, kDefault, 101, ""},
    {1150293, "QXFGEN_ATTR_DIGITAL_LEVEL_SCRIPT_TRIGGER_SOURCE", kString, kDefault, 0, ""},
    {1150294, "QXFGEN_ATTR_DIGITAL_LEVEL_SCRIPT_TRIGGER_ACTIVE_LEVEL", kInt32, kDefault, 101, ""},
    {1150295, "QXFGEN_ATTR_EXPORTED_SCRIPT_TRIGGER_OUTPUT_TERMINAL", kString, kStandard, 0, ""},
};

constexpr AttributeRow kMarkerEventRowsTable[] = {
    {1150312, "QXFGEN_ATTR_MARKER_EVENT_OUTPUT_TERMINAL", kString, kStandard, 0, ""},
    {1150342, "QXFGEN_ATTR_MARKER_EVENT_OUTPUT_BEHAVIOR", kInt32, kDefault, 101, ""},
    {1150313, "QXFGEN_ATTR_MARKER_EVENT_PULSE_POLARITY", kInt32, kDefault, 101, ""},
    {1150340, "QXFGEN_ATTR_MARKER_EVENT_PULSE_WIDTH", kDouble, kDefault, 2e-07, ""},
    {1150341, "QXFGEN_ATTR_MARKER_EVENT_PULSE_WIDTH_UNITS", kInt32, kDefault, 102, ""},
    {1150343, "QXFGEN_ATTR_MARKER_EVENT_TOGGLE_INITIAL_STATE", kInt32, kUnsupported, 102, ""},
    {1150354, "QXFGEN_ATTR_MARKER_EVENT_DELAY", kDouble, kDefault, 0.0, ""},
    {1150355, "QXFGEN_ATTR_MARKER_EVENT_DELAY_UNITS", kInt32, kDefault, 102, ""},
    {1150344, "QXFGEN_ATTR_ALL_MARKER_EVENTS_LIVE_STATUS", kInt32, kUnsupported, 0, ""},
    {1150345, "QXFGEN_ATTR_MARKER_EVENT_LIVE_STATUS", kBool, kUnsupported, 0, ""},
    {1150349, "QXFGEN_ATTR_ALL_MARKER_EVENTS_LATCHED_STATUS", kInt32, kUnsupported, 0, ""},
    {1150350, "QXFGEN_ATTR_MARKER_EVENT_LATCHED_STATUS", kBool, kUnsupported, 0, ""},
    {1250706, "IVIFGEN_ATTR_SPARSEMARKER_WFMHANDLE", kInt32, kStandard, -1, ""},
    {1250702, "IVIFGEN_ATTR_SPARSEMARKER_COUNT", kInt32, kReadOnly, 0, ""},
    {1250704, "IVIFGEN_ATTR_SPARSEMARKER_DESTINATION", kString, kStandard, 0, ""},
    {1250701, "IVIFGEN_ATTR_SPARSEMARKER_AMPLITUDE", kDouble, kDefault, 3.3, ""},
    {1250703, "IVIFGEN_ATTR_SPARSEMARKER_DELAY", kDouble, kDefault, 0.0, ""},
    {1250705, "IVIFGEN_ATTR_SPARSEMARKER_POLARITY", kInt32, kDefault, 0, ""},
};

constexpr AttributeRow kPowerEnableRowsTable[] = {
    {1150411, "QXFGEN_ATTR_AUX_POWER_ENABLED", kBool, kStandard, 0, ""},
};

constexpr AttributeRow kLockstepDefaultRowsTable[] = {
    {8581, nullptr, kUInt32, kDefault, 0, ""},
    {12237, nullptr, kInt32, kDefault, 2, ""},
    {8848, nullptr, kUInt32, kDefault, 50331648, ""},
    {8849, nullptr, kUInt32, kDefault, 24166400, ""},
};

constexpr AttributeRow kLockstepCommonRowsTable[] = {
    {8792, nullptr, kBool, kReadOnly, 1, ""},
    {8793, nullptr, kString, kReadOnly, 0, "PXI_Clk"},
    {4885, nullptr, kDouble, kStandard, 100000000.0, ""},
    {10882, nullptr, kDouble, kReadOnly, 100000000.0, ""},
    {4886, nullptr, kString, kAdapter, 0, "", DefaultSource::kLiteral,
     Adapter::kRefClockSourceLockstepAttribute},
    {12110, nullptr, kBool, kReadOnly, 0, ""},
    {12111, nullptr, kBool, kReadOnly, 0, ""},
    {12240, nullptr, kBool, kReadOnly, 1, ""},
    {12239, nullptr, kBool, kReadOnly, 1, ""},
    {4872, nullptr, kString, kReadOnly, 0, "OnboardClock"},
    {4867, nullptr, kDouble, kReadOnly, 100000000.0, ""},
    {8796, nullptr, kDouble, kStandard, 0.0, ""},
    {12238, nullptr, kBool, kReadOnly, 1, ""},
    {6226, nullptr, kString, kReadOnly, 0, "OnboardClock"},
    {10734, nullptr, kDouble, kReadOnly, 100000000.0, ""},
    {8790, nullptr, kUInt64, kReadOnly, 1, ""},
    {8791, nullptr, kUInt64, kReadOnly, 1, ""},
    {10735, nullptr, kDouble, kReadOnly, 100000000.0, ""},
    {10736, nullptr, kUInt64, kReadOnly, 1, ""},
    {10737, nullptr, kUInt64, kReadOnly, 1, ""},
    {10883, nullptr, kBool, kReadOnly, 0, ""},
    {6468, nullptr, kBool, kReadOnly, 0, ""},
    {10768, nullptr, kBool, kReadOnly, 0, ""},
    {12377, nullptr, kBool, kReadOnly, 1, ""},
    {8982, nullptr, kDouble, kReadOnly, 0.0, ""},
    {12380, nullptr, kDouble, kReadOnly, 0.0, ""},
    {10706, nullptr, kUInt32, kReadOnly, 8, ""},
    {8546, nullptr, kUInt32, kStandard, 4, ""},
    {12226, nullptr, kDouble, kStandard, 0.25, ""},
    {8551, nullptr, kDouble, kStandard, 0.0, ""},
    {8628, nullptr, kString, kStandard, 0, ""},
    {6469, nullptr, kUInt32, kReadOnly, 1, ""},
    {6470, nullptr, kUInt32, kReadOnly, 0, ""},
    {6471, nullptr, kUInt32, kReadOnly, 0, ""},
    {12241, nullptr, kBool, kReadOnly, 0, ""},
    {8627, nullptr, kString, kStandard, 0, "PXI_Clk"},
    {8550, nullptr, kString, kReadOnly, 0, ""},
    {8545, nullptr, kString, kStandard, 0, ""},
    {12195, nullptr, kBool, kStandard, 0, ""},
    {12196, nullptr, kString, kStandard, 0, ""},
    {8549, nullptr, kString, kStandard, 0, ""},
    {1151003, nullptr, kDouble, kStandard, 0.0, ""},
    {8795, nullptr, kDouble, kPlain, 0.0, ""},
};

constexpr AttributeRow kLockstepStartTriggerRowsTable[] = {
    {5127, nullptr, kString, kAdapter, 0, "", DefaultSource::kLiteral,
     Adapter::kTriggerSourceLockstepAttribute},
    {5011, nullptr, kInt32, kAdapter, 4, "", DefaultSource::kLiteral, Adapter::kTriggerTypeLockstepAttribute},
    {5124, nullptr, kInt32, kStandard, 0, ""},
    {8633, nullptr, kUInt32, kStandard, 0, ""},
    {8622, nullptr, kString, kReadOnly, 0, ""},
};

constexpr AttributeRow kLockstepScriptTriggerRowsTable[] = {
    {4996, nullptr, kString, kAdapter, 0, "", DefaultSource::kLiteral,
     Adapter::kTriggerSourceLockstepAttribute},
    {5010, nullptr, kInt32, kAdapter, 4, "", DefaultSource::kLiteral, Adapter::kTriggerTypeLockstepAttribute},
    {4993, nullptr, kInt32, kStandard, 0, ""},
    {8636, nullptr, kUInt32, kStandard, 0, ""},
    {8625, nullptr, kString, kReadOnly, 0, ""},
};

}  // namespace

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

}  // namespace qxVelmarQXFgenPlugin::attributeCatalogue
