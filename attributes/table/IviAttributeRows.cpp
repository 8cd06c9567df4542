/*
 * Describes the driver's IVI attributes in one constant table and finds a row by its identifier in
 * constant time. A row gives the identifier, the public name, the value type, a flag word and the
 * repeated capability the attribute belongs to. kIviAttributeRows offers the whole table for
 * walking through, while findIviAttributeRow goes through indexPosition and kIndex to a single
 * row. The index is computed from the same rows during compilation, so no setup call is needed and
 * nothing here changes at run time. An identifier has to lie inside kIdRanges to be found.
 */
#include "attributes/table/IviAttributeRows.h"

#include <array>
#include <cstddef>

namespace qxVelmarQXFgenPlugin {
namespace {

using enum IviAttributeType;

// Stands in the last column of rows that have no repeated capability, per-channel rows included,
// so it does not mean "per session"; the flag word tells that. It is a null pointer and not an
// empty text, so code that reads the column as text has to test it first.
constexpr const char* kNoRepeatedCapability = nullptr;
// Shared by the marker event rows and the sparse marker rows, all flagged 0xC4A0. The data marker
// event rows do not use it: they are flagged per session and have no repeated capability, and so
// does the count of marker events, which is a per-channel row.
constexpr char kMarkerEvents[] = "MarkerEvents";
// Used by the rows from 1150290 to 1150295, which exist once for each script trigger. The start
// trigger rows describe a single trigger of the session and therefore carry kNoRepeatedCapability
// and 0xC0A0.
constexpr char kScriptTriggers[] = "ScriptTriggers";
// Used by one row, the auxiliary power switch 1150411, which is flagged 0xC4A0 like the other rows
// that belong to an instance.
constexpr char kPowerEnableTerminal[] = "PowerEnableTerminal";

// Flag words: 0xC4A0 per channel or instance, 0xC4B0 per channel and not writable by the application,
// 0xC0A0 per session, 0xC0B0 per session and not writable, 0x0001 not supported (the peer-to-peer
// addressing attributes this board cannot serve).
constexpr IviAttributeRow kRows[] = {
    {1250003, "QXFGEN_ATTR_OUTPUT_ENABLED", kViBoolean, 0xC4A0, kNoRepeatedCapability},
    {1150254, "QXFGEN_ATTR_DIGITAL_GAIN", kViReal64, 0xC4A0, kNoRepeatedCapability},
    {1150222, "QXFGEN_ATTR_ANALOG_PATH", kViInt32, 0xC4A0, kNoRepeatedCapability},
    {1150220, "QXFGEN_ATTR_LOAD_IMPEDANCE", kViReal64, 0xC4A0, kNoRepeatedCapability},
    {1250004, "QXFGEN_ATTR_OUTPUT_IMPEDANCE", kViReal64, 0xC4A0, kNoRepeatedCapability},
    {1150365, "QXFGEN_ATTR_TERMINAL_CONFIGURATION", kViInt32, 0xC4A0, kNoRepeatedCapability},
    {1250031, "IVIFGEN_ATTR_TERMINAL_CONFIGURATION", kViInt32, 0xC4A0, kNoRepeatedCapability},
    {1150366, "QXFGEN_ATTR_COMMON_MODE_OFFSET", kViReal64, 0xC4A0, kNoRepeatedCapability},
    {1150369, "QXFGEN_ATTR_CHANNEL_DELAY", kViReal64, 0xC4A0, kNoRepeatedCapability},
    {1150103, "QXFGEN_ATTR_ANALOG_FILTER_ENABLED", kViBoolean, 0xC4A0, kNoRepeatedCapability},
    {1150102, "QXFGEN_ATTR_DIGITAL_FILTER_ENABLED", kViBoolean, 0xC4A0, kNoRepeatedCapability},
    {1150218, "QXFGEN_ATTR_DIGITAL_FILTER_INTERPOLATION_FACTOR", kViReal64, 0xC4A0, kNoRepeatedCapability},
    {1150323, "QXFGEN_ATTR_FLATNESS_CORRECTION_ENABLED", kViBoolean, 0xC4A0, kNoRepeatedCapability},
    {1150234, "QXFGEN_ATTR_ANALOG_DATA_MASK", kViInt32, 0xC4A0, kNoRepeatedCapability},
    {1150235, "QXFGEN_ATTR_ANALOG_STATIC_VALUE", kViInt32, 0xC4A0, kNoRepeatedCapability},
    {1150236, "QXFGEN_ATTR_DIGITAL_DATA_MASK", kViInt32, 0xC4A0, kNoRepeatedCapability},
    {1150237, "QXFGEN_ATTR_DIGITAL_STATIC_VALUE", kViInt32, 0xC4A0, kNoRepeatedCapability},
    {1150101, "QXFGEN_ATTR_DIGITAL_PATTERN_ENABLED", kViBoolean, 0xC4A0, kNoRepeatedCapability},
    {1150377, "QXFGEN_ATTR_IDLE_BEHAVIOR", kViInt32, 0xC4A0, kNoRepeatedCapability},
    {1150378, "QXFGEN_ATTR_IDLE_VALUE", kViInt32, 0xC4A0, kNoRepeatedCapability},
    {1150379, "QXFGEN_ATTR_WAIT_BEHAVIOR", kViInt32, 0xC4A0, kNoRepeatedCapability},
    {1150380, "QXFGEN_ATTR_WAIT_VALUE", kViInt32, 0xC4A0, kNoRepeatedCapability},
    {1150413, "QXFGEN_ATTR_ABSOLUTE_DELAY", kViReal64, 0xC4A0, kNoRepeatedCapability},
    {1250202, "QXFGEN_ATTR_ARB_GAIN", kViReal64, 0xC4A0, kNoRepeatedCapability},
    {1250203, "QXFGEN_ATTR_ARB_OFFSET", kViReal64, 0xC4A0, kNoRepeatedCapability},
    {1250206, "QXFGEN_ATTR_WAVEFORM_QUANTUM", kViInt32, 0xC4B0, kNoRepeatedCapability},
    {1250205, "QXFGEN_ATTR_MAX_NUM_WAVEFORMS", kViInt32, 0xC4B0, kNoRepeatedCapability},
    {1250207, "QXFGEN_ATTR_MIN_WAVEFORM_SIZE", kViInt32, 0xC4B0, kNoRepeatedCapability},
    {1250208, "QXFGEN_ATTR_MAX_WAVEFORM_SIZE", kViInt32, 0xC4B0, kNoRepeatedCapability},
    {1250201, "QXFGEN_ATTR_ARB_WAVEFORM_HANDLE", kViInt32, 0xC4A0, kNoRepeatedCapability},
    {1150327, "QXFGEN_ATTR_ARB_MARKER_POSITION", kViInt32, 0xC4A0, kNoRepeatedCapability},
    {1150328, "QXFGEN_ATTR_ARB_REPEAT_COUNT", kViInt32, 0xC4A0, kNoRepeatedCapability},
    {1250241, "IVIFGEN_ATTR_BINARY_ALIGNMENT", kViInt32, 0xC4A0, kNoRepeatedCapability},
    {1250242, "IVIFGEN_ATTR_SAMPLE_BIT_RESOLUTION", kViInt32, 0xC4A0, kNoRepeatedCapability},
    {1250211, "QXFGEN_ATTR_ARB_SEQUENCE_HANDLE", kViInt32, 0xC4A0, kNoRepeatedCapability},
    {1250212, "QXFGEN_ATTR_MAX_NUM_SEQUENCES", kViInt32, 0xC4B0, kNoRepeatedCapability},
    {1250213, "QXFGEN_ATTR_MIN_SEQUENCE_LENGTH", kViInt32, 0xC4B0, kNoRepeatedCapability},
    {1250214, "QXFGEN_ATTR_MAX_SEQUENCE_LENGTH", kViInt32, 0xC4B0, kNoRepeatedCapability},
    {1250215, "QXFGEN_ATTR_MAX_LOOP_COUNT", kViInt32, 0xC4B0, kNoRepeatedCapability},
    {1250281, "IVIFGEN_ATTR_SEQUENCE_DEPTH_MAX", kViInt32, 0xC4B0, kNoRepeatedCapability},
    {1150270, "QXFGEN_ATTR_SCRIPT_TO_GENERATE", kViString, 0xC4A0, kNoRepeatedCapability},
    {1250101, "QXFGEN_ATTR_FUNC_WAVEFORM", kViInt32, 0xC4A0, kNoRepeatedCapability},
    {1250102, "QXFGEN_ATTR_FUNC_AMPLITUDE", kViReal64, 0xC4A0, kNoRepeatedCapability},
    {1250103, "QXFGEN_ATTR_FUNC_DC_OFFSET", kViReal64, 0xC4A0, kNoRepeatedCapability},
    {1250105, "QXFGEN_ATTR_FUNC_START_PHASE", kViReal64, 0xC4A0, kNoRepeatedCapability},
    {1250106, "QXFGEN_ATTR_FUNC_DUTY_CYCLE_HIGH", kViReal64, 0xC4A0, kNoRepeatedCapability},
    {1150105, "QXFGEN_ATTR_SYNC_DUTY_CYCLE_HIGH", kViReal64, 0xC4A0, kNoRepeatedCapability},
    {1150330, "QXFGEN_ATTR_SYNC_OUT_OUTPUT_TERMINAL", kViString, 0xC4A0, kNoRepeatedCapability},
    {1250104, "QXFGEN_ATTR_FUNC_FREQUENCY", kViReal64, 0xC4A0, kNoRepeatedCapability},
    {1150238, "QXFGEN_ATTR_FUNC_BUFFER_SIZE", kViInt32, 0xC4B0, kNoRepeatedCapability},
    {1150239, "QXFGEN_ATTR_FUNC_MAX_BUFFER_SIZE", kViInt32, 0xC4A0, kNoRepeatedCapability},
    {1150208, "QXFGEN_ATTR_FREQ_LIST_HANDLE", kViInt32, 0xC4A0, kNoRepeatedCapability},
    {1150209, "QXFGEN_ATTR_MAX_NUM_FREQ_LISTS", kViInt32, 0xC4B0, kNoRepeatedCapability},
    {1150210, "QXFGEN_ATTR_MIN_FREQ_LIST_LENGTH", kViInt32, 0xC4B0, kNoRepeatedCapability},
    {1150211, "QXFGEN_ATTR_MAX_FREQ_LIST_LENGTH", kViInt32, 0xC4B0, kNoRepeatedCapability},
    {1150212, "QXFGEN_ATTR_MIN_FREQ_LIST_DURATION", kViReal64, 0xC4B0, kNoRepeatedCapability},
    {1150213, "QXFGEN_ATTR_MAX_FREQ_LIST_DURATION", kViReal64, 0xC4B0, kNoRepeatedCapability},
    {1150214, "QXFGEN_ATTR_FREQ_LIST_DURATION_QUANTUM", kViReal64, 0xC4A0, kNoRepeatedCapability},
    {1150113, "QXFGEN_ATTR_REFERENCE_CLOCK_SOURCE", kViString, 0xC0A0, kNoRepeatedCapability},
    {1250002, "QXFGEN_ATTR_REF_CLOCK_SOURCE", kViInt32, 0xC0A0, kNoRepeatedCapability},
    {1150107, "QXFGEN_ATTR_REF_CLOCK_FREQUENCY", kViReal64, 0xC0A0, kNoRepeatedCapability},
    {1150321, "QXFGEN_ATTR_EXPORTED_REFERENCE_CLOCK_OUTPUT_TERMINAL", kViString, 0xC0A0,
     kNoRepeatedCapability},
    {1150322, "QXFGEN_ATTR_EXPORTED_ONBOARD_REFERENCE_CLOCK_OUTPUT_TERMINAL", kViString, 0xC0A0,
     kNoRepeatedCapability},
    {1150367, "QXFGEN_ATTR_SAMPLE_CLOCK_TIMEBASE_SOURCE", kViString, 0xC0A0, kNoRepeatedCapability},
    {1150368, "QXFGEN_ATTR_SAMPLE_CLOCK_TIMEBASE_RATE", kViReal64, 0xC0A0, kNoRepeatedCapability},
    {1150329, "QXFGEN_ATTR_EXPORTED_SAMPLE_CLOCK_TIMEBASE_OUTPUT_TERMINAL", kViString, 0xC0A0,
     kNoRepeatedCapability},
    {1150230, "QXFGEN_ATTR_EXPORTED_SAMPLE_CLOCK_TIMEBASE_DIVISOR", kViInt32, 0xC0A0, kNoRepeatedCapability},
    {1150376, "QXFGEN_ATTR_EXTERNAL_SAMPLE_CLOCK_MULTIPLIER", kViInt32, 0xC0A0, kNoRepeatedCapability},
    {1150231, "QXFGEN_ATTR_SAMPLE_CLOCK_ABSOLUTE_DELAY", kViReal64, 0xC0A0, kNoRepeatedCapability},
    {1150232, "QXFGEN_ATTR_OSCILLATOR_PHASE_DAC_VALUE", kViInt32, 0xC0A0, kNoRepeatedCapability},
    {1150233, "QXFGEN_ATTR_EXTERNAL_CLOCK_DELAY_BINARY_VALUE", kViInt32, 0xC0A0, kNoRepeatedCapability},
    {1150312, "QXFGEN_ATTR_MARKER_EVENT_OUTPUT_TERMINAL", kViString, 0xC4A0, kMarkerEvents},
    {1150342, "QXFGEN_ATTR_MARKER_EVENT_OUTPUT_BEHAVIOR", kViInt32, 0xC4A0, kMarkerEvents},
    {1150313, "QXFGEN_ATTR_MARKER_EVENT_PULSE_POLARITY", kViInt32, 0xC4A0, kMarkerEvents},
    {1150340, "QXFGEN_ATTR_MARKER_EVENT_PULSE_WIDTH", kViReal64, 0xC4A0, kMarkerEvents},
    {1150341, "QXFGEN_ATTR_MARKER_EVENT_PULSE_WIDTH_UNITS", kViInt32, 0xC4A0, kMarkerEvents},
    {1150343, "QXFGEN_ATTR_MARKER_EVENT_TOGGLE_INITIAL_STATE", kViInt32, 0xC4A0, kMarkerEvents},
    {1150354, "QXFGEN_ATTR_MARKER_EVENT_DELAY", kViReal64, 0xC4A0, kMarkerEvents},
    {1150355, "QXFGEN_ATTR_MARKER_EVENT_DELAY_UNITS", kViInt32, 0xC4A0, kMarkerEvents},
    {1150344, "QXFGEN_ATTR_ALL_MARKER_EVENTS_LIVE_STATUS", kViInt32, 0xC4A0, kMarkerEvents},
    {1150345, "QXFGEN_ATTR_MARKER_EVENT_LIVE_STATUS", kViBoolean, 0xC4A0, kMarkerEvents},
    {1150349, "QXFGEN_ATTR_ALL_MARKER_EVENTS_LATCHED_STATUS", kViInt32, 0xC4A0, kMarkerEvents},
    {1150350, "QXFGEN_ATTR_MARKER_EVENT_LATCHED_STATUS", kViBoolean, 0xC4A0, kMarkerEvents},
    {1250706, "IVIFGEN_ATTR_SPARSEMARKER_WFMHANDLE", kViInt32, 0xC4A0, kMarkerEvents},
    {1250702, "IVIFGEN_ATTR_SPARSEMARKER_COUNT", kViInt32, 0xC4A0, kMarkerEvents},
    {1250704, "IVIFGEN_ATTR_SPARSEMARKER_DESTINATION", kViString, 0xC4A0, kMarkerEvents},
    {1250701, "IVIFGEN_ATTR_SPARSEMARKER_AMPLITUDE", kViReal64, 0xC4A0, kMarkerEvents},
    {1250703, "IVIFGEN_ATTR_SPARSEMARKER_DELAY", kViReal64, 0xC4A0, kMarkerEvents},
    {1250705, "IVIFGEN_ATTR_SPARSEMARKER_POLARITY", kViInt32, 0xC4A0, kMarkerEvents},
    {1150310, "QXFGEN_ATTR_READY_FOR_START_EVENT_OUTPUT_TERMINAL", kViString, 0xC0A0, kNoRepeatedCapability},
    {1150311, "QXFGEN_ATTR_READY_FOR_START_EVENT_LEVEL_ACTIVE_LEVEL", kViInt32, 0xC0A0,
     kNoRepeatedCapability},
    {1150348, "QXFGEN_ATTR_READY_FOR_START_EVENT_LIVE_STATUS", kViBoolean, 0xC0A0, kNoRepeatedCapability},
    {1150314, "QXFGEN_ATTR_STARTED_EVENT_OUTPUT_TERMINAL", kViString, 0xC0A0, kNoRepeatedCapability},
    {1150331, "QXFGEN_ATTR_STARTED_EVENT_OUTPUT_BEHAVIOR", kViInt32, 0xC0A0, kNoRepeatedCapability},
    {1150316, "QXFGEN_ATTR_STARTED_EVENT_LEVEL_ACTIVE_LEVEL", kViInt32, 0xC0A0, kNoRepeatedCapability},
    {1150318, "QXFGEN_ATTR_STARTED_EVENT_PULSE_POLARITY", kViInt32, 0xC0A0, kNoRepeatedCapability},
    {1150333, "QXFGEN_ATTR_STARTED_EVENT_PULSE_WIDTH_UNITS", kViInt32, 0xC0A0, kNoRepeatedCapability},
    {1150335, "QXFGEN_ATTR_STARTED_EVENT_PULSE_WIDTH", kViReal64, 0xC0A0, kNoRepeatedCapability},
    {1150356, "QXFGEN_ATTR_STARTED_EVENT_DELAY", kViReal64, 0xC0A0, kNoRepeatedCapability},
    {1150357, "QXFGEN_ATTR_STARTED_EVENT_DELAY_UNITS", kViInt32, 0xC0A0, kNoRepeatedCapability},
    {1150352, "QXFGEN_ATTR_STARTED_EVENT_LATCHED_STATUS", kViBoolean, 0xC0A0, kNoRepeatedCapability},
    {1150315, "QXFGEN_ATTR_DONE_EVENT_OUTPUT_TERMINAL", kViString, 0xC0A0, kNoRepeatedCapability},
    {1150332, "QXFGEN_ATTR_DONE_EVENT_OUTPUT_BEHAVIOR", kViInt32, 0xC0A0, kNoRepeatedCapability},
    {1150317, "QXFGEN_ATTR_DONE_EVENT_LEVEL_ACTIVE_LEVEL", kViInt32, 0xC0A0, kNoRepeatedCapability},
    {1150319, "QXFGEN_ATTR_DONE_EVENT_PULSE_POLARITY", kViInt32, 0xC0A0, kNoRepeatedCapability},
    {1150334, "QXFGEN_ATTR_DONE_EVENT_PULSE_WIDTH_UNITS", kViInt32, 0xC0A0, kNoRepeatedCapability},
    {1150336, "QXFGEN_ATTR_DONE_EVENT_PULSE_WIDTH", kViReal64, 0xC0A0, kNoRepeatedCapability},
    {1150358, "QXFGEN_ATTR_DONE_EVENT_DELAY", kViReal64, 0xC0A0, kNoRepeatedCapability},
    {1150359, "QXFGEN_ATTR_DONE_EVENT_DELAY_UNITS", kViInt32, 0xC0A0, kNoRepeatedCapability},
    {1150351, "QXFGEN_ATTR_DONE_EVENT_LATCHED_STATUS", kViBoolean, 0xC0A0, kNoRepeatedCapability},
    {1150339, "QXFGEN_ATTR_DATA_MARKER_EVENT_OUTPUT_TERMINAL", kViString, 0xC0A0, kNoRepeatedCapability},
    {1150338, "QXFGEN_ATTR_DATA_MARKER_EVENT_LEVEL_POLARITY", kViInt32, 0xC0A0, kNoRepeatedCapability},
    {1150337, "QXFGEN_ATTR_DATA_MARKER_EVENT_DATA_BIT_NUMBER", kViInt32, 0xC0A0, kNoRepeatedCapability},
    {1150108, "QXFGEN_ATTR_TRIGGER_MODE", kViInt32, 0xC0A0, kNoRepeatedCapability},
    {1250350, "QXFGEN_ATTR_BURST_COUNT", kViInt32, 0xC0A0, kNoRepeatedCapability},
    {1150280, "QXFGEN_ATTR_START_TRIGGER_TYPE", kViInt32, 0xC0A0, kNoRepeatedCapability},
    {1150281, "QXFGEN_ATTR_DIGITAL_EDGE_START_TRIGGER_SOURCE", kViString, 0xC0A0, kNoRepeatedCapability},
    {1150282, "QXFGEN_ATTR_DIGITAL_EDGE_START_TRIGGER_EDGE", kViInt32, 0xC0A0, kNoRepeatedCapability},
    {1150283, "QXFGEN_ATTR_EXPORTED_START_TRIGGER_OUTPUT_TERMINAL", kViString, 0xC0A0, kNoRepeatedCapability},
    {1250302, "QXFGEN_ATTR_TRIGGER_SOURCE", kViInt32, 0xC0A0, kNoRepeatedCapability},
    {1250322, "IVIFGEN_ATTR_START_TRIGGER_SOURCE", kViString, 0xC0A0, kNoRepeatedCapability},
    {1250321, "IVIFGEN_ATTR_START_TRIGGER_SLOPE", kViInt32, 0xC0A0, kNoRepeatedCapability},
    {1250323, "IVIFGEN_ATTR_START_TRIGGER_THRESHOLD", kViReal64, 0xC0A0, kNoRepeatedCapability},
    {1250320, "IVIFGEN_ATTR_START_TRIGGER_DELAY", kViReal64, 0xC0A0, kNoRepeatedCapability},
    {1150290, "QXFGEN_ATTR_SCRIPT_TRIGGER_TYPE", kViInt32, 0xC4A0, kScriptTriggers},
    {1150291, "QXFGEN_ATTR_DIGITAL_EDGE_SCRIPT_TRIGGER_SOURCE", kViString, 0xC4A0, kScriptTriggers},
    {1150292, "QXFGEN_ATTR_DIGITAL_EDGE_SCRIPT_TRIGGER_EDGE", kViInt32, 0xC4A0, kScriptTriggers},
    {1150293, "QXFGEN_ATTR_DIGITAL_LEVEL_SCRIPT_TRIGGER_SOURCE", kViString, 0xC4A0, kScriptTriggers},
    {1150294, "QXFGEN_ATTR_DIGITAL_LEVEL_SCRIPT_TRIGGER_ACTIVE_LEVEL", kViInt32, 0xC4A0, kScriptTriggers},
    {1150295, "QXFGEN_ATTR_EXPORTED_SCRIPT_TRIGGER_OUTPUT_TERMINAL", kViString, 0xC4A0, kScriptTriggers},
    {1250001, "QXFGEN_ATTR_OUTPUT_MODE", kViInt32, 0xC4A0, kNoRepeatedCapability},
    {1150271, "QXFGEN_ATTR_MARKER_EVENTS_COUNT", kViInt32, 0xC4B0, kNoRepeatedCapability},
    {1150273, "QXFGEN_ATTR_DATA_MARKER_EVENTS_COUNT", kViInt32, 0xC4B0, kNoRepeatedCapability},
    {1150272, "QXFGEN_ATTR_SCRIPT_TRIGGERS_COUNT", kViInt32, 0xC4B0, kNoRepeatedCapability},
    {1250204, "QXFGEN_ATTR_ARB_SAMPLE_RATE", kViReal64, 0xC4A0, kNoRepeatedCapability},
    {1150109, "QXFGEN_ATTR_ACTUAL_ARB_SAMPLE_RATE", kViReal64, 0xC4B0, kNoRepeatedCapability},
    {1250005, "QXFGEN_ATTR_OPERATION_MODE", kViInt32, 0xC4A0, kNoRepeatedCapability},
    {1150110, "QXFGEN_ATTR_CLOCK_MODE", kViInt32, 0xC4A0, kNoRepeatedCapability},
    {1150112, "QXFGEN_ATTR_SAMPLE_CLOCK_SOURCE", kViString, 0xC4A0, kNoRepeatedCapability},
    {1150106, "QXFGEN_ATTR_UPDATE_CLOCK_SOURCE", kViInt32, 0xC4A0, kNoRepeatedCapability},
    {1250021, "IVIFGEN_ATTR_SAMPLE_CLOCK_SOURCE", kViInt32, 0xC4A0, kNoRepeatedCapability},
    {1250022, "IVIFGEN_ATTR_SAMPLE_CLOCK_OUTPUT_ENABLED", kViBoolean, 0xC4A0, kNoRepeatedCapability},
    {1150320, "QXFGEN_ATTR_EXPORTED_SAMPLE_CLOCK_OUTPUT_TERMINAL", kViString, 0xC4A0, kNoRepeatedCapability},
    {1150219, "QXFGEN_ATTR_EXPORTED_SAMPLE_CLOCK_DIVISOR", kViInt32, 0xC4A0, kNoRepeatedCapability},
    {1150326, "QXFGEN_ATTR_STREAMING_WAVEFORM_NAME", kViString, 0xC4A0, kNoRepeatedCapability},
    {1150324, "QXFGEN_ATTR_STREAMING_WAVEFORM_HANDLE", kViInt32, 0xC4A0, kNoRepeatedCapability},
    {1150325, "QXFGEN_ATTR_STREAMING_SPACE_AVAILABLE_IN_WAVEFORM", kViInt32, 0xC4B0, kNoRepeatedCapability},
    {1150409, "QXFGEN_ATTR_STREAMING_WRITE_TIMEOUT", kViReal64, 0xC4A0, kNoRepeatedCapability},
    {1150244, "QXFGEN_ATTR_DIRECT_DMA_ENABLED", kViBoolean, 0xC4A0, kNoRepeatedCapability},
    {1150245, "QXFGEN_ATTR_DIRECT_DMA_WINDOW_SIZE", kViInt32, 0xC4A0, kNoRepeatedCapability},
    {1150274, "QXFGEN_ATTR_DIRECT_DMA_WINDOW_ADDRESS", kViInt32, 0xC4A0, kNoRepeatedCapability},
    {1150240, "QXFGEN_ATTR_FILE_TRANSFER_BLOCK_SIZE", kViInt32, 0xC4A0, kNoRepeatedCapability},
    {1150241, "QXFGEN_ATTR_DATA_TRANSFER_BLOCK_SIZE", kViInt32, 0xC4A0, kNoRepeatedCapability},
    {1150373, "QXFGEN_ATTR_DATA_TRANSFER_MAXIMUM_BANDWIDTH", kViReal64, 0xC4A0, kNoRepeatedCapability},
    {1150374, "QXFGEN_ATTR_DATA_TRANSFER_PREFERRED_PACKET_SIZE", kViInt32, 0xC4A0, kNoRepeatedCapability},
    {1150375, "QXFGEN_ATTR_DATA_TRANSFER_MAXIMUM_IN_FLIGHT_READS", kViInt32, 0xC4A0, kNoRepeatedCapability},
    {1150362, "QXFGEN_ATTR_PCI_DMA_OPTIMIZATIONS_ENABLED", kViBoolean, 0xC4A0, kNoRepeatedCapability},
    {1150411, "QXFGEN_ATTR_AUX_POWER_ENABLED", kViBoolean, 0xC4A0, kPowerEnableTerminal},
    {1150215, "QXFGEN_ATTR_BUS_TYPE", kViInt32, 0xC0B0, kNoRepeatedCapability},
    {1150242, "QXFGEN_ATTR_MEMORY_SIZE", kViInt32, 0xC0B0, kNoRepeatedCapability},
    {1100003, "QXFGEN_ATTR_PRODUCT_CODE", kViInt32, 0xC0B0, kNoRepeatedCapability},
    {1150243, "QXFGEN_ATTR_SERIAL_NUMBER", kViString, 0xC0B0, kNoRepeatedCapability},
    {1150390, "QXFGEN_ATTR_MODULE_REVISION", kViString, 0xC0B0, kNoRepeatedCapability},
    {1150246, "QXFGEN_ATTR_OSP_ENABLED", kViBoolean, 0xC0A0, kNoRepeatedCapability},
    {1150248, "QXFGEN_ATTR_OSP_IQ_RATE", kViReal64, 0xC0A0, kNoRepeatedCapability},
    {1150247, "QXFGEN_ATTR_OSP_DATA_PROCESSING_MODE", kViInt32, 0xC0A0, kNoRepeatedCapability},
    {1150370, "QXFGEN_ATTR_OSP_MODE", kViInt32, 0xC0A0, kNoRepeatedCapability},
    {1150371, "QXFGEN_ATTR_OSP_FREQUENCY_SHIFT", kViReal64, 0xC0A0, kNoRepeatedCapability},
    {1150249, "QXFGEN_ATTR_OSP_CARRIER_ENABLED", kViBoolean, 0xC0A0, kNoRepeatedCapability},
    {1150250, "QXFGEN_ATTR_OSP_CARRIER_FREQUENCY", kViReal64, 0xC0A0, kNoRepeatedCapability},
    {1150251, "QXFGEN_ATTR_OSP_CARRIER_PHASE_I", kViReal64, 0xC0A0, kNoRepeatedCapability},
    {1150252, "QXFGEN_ATTR_OSP_CARRIER_PHASE_Q", kViReal64, 0xC0A0, kNoRepeatedCapability},
    {1150389, "QXFGEN_ATTR_OSP_COMPENSATE_FOR_FILTER_GROUP_DELAY", kViBoolean, 0xC0A0, kNoRepeatedCapability},
    {1150253, "QXFGEN_ATTR_OSP_FIR_FILTER_TYPE", kViInt32, 0xC0A0, kNoRepeatedCapability},
    {1150255, "QXFGEN_ATTR_OSP_FIR_FILTER_ENABLED", kViBoolean, 0xC0A0, kNoRepeatedCapability},
    {1150256, "QXFGEN_ATTR_OSP_FIR_FILTER_INTERPOLATION", kViReal64, 0xC0A0, kNoRepeatedCapability},
    {1150257, "QXFGEN_ATTR_OSP_CIC_FILTER_ENABLED", kViBoolean, 0xC0A0, kNoRepeatedCapability},
    {1150258, "QXFGEN_ATTR_OSP_CIC_FILTER_INTERPOLATION", kViReal64, 0xC0A0, kNoRepeatedCapability},
    {1150259, "QXFGEN_ATTR_OSP_FIR_FILTER_ROOT_RAISED_COSINE_ALPHA", kViReal64, 0xC0A0,
     kNoRepeatedCapability},
    {1150260, "QXFGEN_ATTR_OSP_FIR_FILTER_RAISED_COSINE_ALPHA", kViReal64, 0xC0A0, kNoRepeatedCapability},
    {1150261, "QXFGEN_ATTR_OSP_FIR_FILTER_FLAT_PASSBAND", kViReal64, 0xC0A0, kNoRepeatedCapability},
    {1150262, "QXFGEN_ATTR_OSP_FIR_FILTER_GAUSSIAN_BT", kViReal64, 0xC0A0, kNoRepeatedCapability},
    {1150263, "QXFGEN_ATTR_OSP_CIC_FILTER_GAIN", kViReal64, 0xC0A0, kNoRepeatedCapability},
    {1150264, "QXFGEN_ATTR_OSP_PRE_FILTER_GAIN_I", kViReal64, 0xC0A0, kNoRepeatedCapability},
    {1150265, "QXFGEN_ATTR_OSP_PRE_FILTER_GAIN_Q", kViReal64, 0xC0A0, kNoRepeatedCapability},
    {1150266, "QXFGEN_ATTR_OSP_PRE_FILTER_OFFSET_I", kViReal64, 0xC0A0, kNoRepeatedCapability},
    {1150267, "QXFGEN_ATTR_OSP_PRE_FILTER_OFFSET_Q", kViReal64, 0xC0A0, kNoRepeatedCapability},
    {1150268, "QXFGEN_ATTR_OSP_OVERFLOW_ERROR_REPORTING", kViInt32, 0xC0A0, kNoRepeatedCapability},
    {1150269, "QXFGEN_ATTR_OSP_OVERFLOW_STATUS", kViInt32, 0xC0A0, kNoRepeatedCapability},
    {1150391, "QXFGEN_ATTR_P2P_ENABLED", kViBoolean, 0xC0A0, kNoRepeatedCapability},
    {1150392, "QXFGEN_ATTR_P2P_DESTINATION_CHANNELS", kViString, 0xC0A0, kNoRepeatedCapability},
    {1150393, "QXFGEN_ATTR_P2P_ENDPOINT_SIZE", kViInt32, 0xC0A0, kNoRepeatedCapability},
    {1150394, "QXFGEN_ATTR_P2P_SPACE_AVAILABLE_IN_ENDPOINT", kViInt32, 0xC0A0, kNoRepeatedCapability},
    {1150395, "QXFGEN_ATTR_P2P_MOST_SPACE_AVAILABLE_IN_ENDPOINT", kViInt32, 0xC0A0, kNoRepeatedCapability},
    {1150396, "QXFGEN_ATTR_P2P_ENDPOINT_COUNT", kViInt32, 0xC0A0, kNoRepeatedCapability},
    {1150400, "QXFGEN_ATTR_P2P_DATA_TRANSFER_PERMISSION_INTERVAL", kViInt32, 0xC0A0, kNoRepeatedCapability},
    {1150408, "QXFGEN_ATTR_P2P_DATA_TRANSFER_PERMISSION_INITIAL_CREDITS", kViInt32, 0xC0A0,
     kNoRepeatedCapability},
    {1150397, "QXFGEN_ATTR_P2P_MANUAL_CONFIGURATION_ENABLED", kViBoolean, 0x0001, kNoRepeatedCapability},
    {1150398, "QXFGEN_ATTR_P2P_DATA_TRANSFER_PERMISSION_ADDRESS", kViInt64, 0x0001, kNoRepeatedCapability},
    {1150399, "QXFGEN_ATTR_P2P_DATA_TRANSFER_PERMISSION_ADDRESS_TYPE", kViInt32, 0x0001,
     kNoRepeatedCapability},
    {1150401, "QXFGEN_ATTR_P2P_ENDPOINT_WINDOW_ADDRESS", kViInt64, 0x0001, kNoRepeatedCapability},
    {1150402, "QXFGEN_ATTR_P2P_ENDPOINT_WINDOW_ADDRESS_TYPE", kViInt32, 0x0001, kNoRepeatedCapability},
    {1150403, "QXFGEN_ATTR_P2P_ENDPOINT_WINDOW_SIZE", kViInt32, 0x0001, kNoRepeatedCapability},
    {1150410, "QXFGEN_ATTR_P2P_ENDPOINT_FULLNESS_START_TRIGGER_LEVEL", kViInt32, 0xC0A0,
     kNoRepeatedCapability},
    {1150405, "QXFGEN_ATTR_P2P_DONE_NOTIFICATION_ADDRESS", kViInt64, 0x0001, kNoRepeatedCapability},
    {1150406, "QXFGEN_ATTR_P2P_DONE_NOTIFICATION_ADDRESS_TYPE", kViInt32, 0x0001, kNoRepeatedCapability},
    {1150407, "QXFGEN_ATTR_P2P_DONE_NOTIFICATION_VALUE", kViInt32, 0x0001, kNoRepeatedCapability},
    {1150216, "QXFGEN_ATTR_VIDEO_WAVEFORM_TYPE", kViInt32, 0xC0A0, kNoRepeatedCapability},
    {1150104, "QXFGEN_ATTR_FILTER_CORRECTION_FREQUENCY", kViReal64, 0xC0A0, kNoRepeatedCapability},
    {1150001, "QXFGEN_ATTR_ID_QUERY_RESPONSE", kViString, 0xC0A0, kNoRepeatedCapability},
    {1150111, "QXFGEN_ATTR_SYNCHRONIZATION", kViInt32, 0xC0A0, kNoRepeatedCapability},
    {1150227, "QXFGEN_ATTR_CAL_ADC_INPUT", kViInt32, 0xC0A0, kNoRepeatedCapability},
    {1150223, "QXFGEN_ATTR_GAIN_DAC_VALUE", kViInt32, 0xC0A0, kNoRepeatedCapability},
    {1150224, "QXFGEN_ATTR_OFFSET_DAC_VALUE", kViInt32, 0xC0A0, kNoRepeatedCapability},
    {1150225, "QXFGEN_ATTR_OSCILLATOR_FREQ_DAC_VALUE", kViInt32, 0xC0A0, kNoRepeatedCapability},
    {1150229, "QXFGEN_ATTR_POST_AMPLIFIER_ATTENUATION", kViReal64, 0xC0A0, kNoRepeatedCapability},
    {1150228, "QXFGEN_ATTR_PRE_AMPLIFIER_ATTENUATION", kViReal64, 0xC0A0, kNoRepeatedCapability},
    {1150412, "QXFGEN_ATTR_FPGA_BITFILE_PATH", kViString, 0xC0B0, kNoRepeatedCapability},
    {1151001, "QXFGEN_INTERNAL_ATTR_SQUARE_WAVE_RISE_TIME", kViReal64, 0xC4A0, kNoRepeatedCapability},
    {1151002, "QXFGEN_INTERNAL_ATTR_SQUARE_WAVE_FALL_TIME", kViReal64, 0xC4A0, kNoRepeatedCapability},
};

}  // namespace

// A view of the whole table in its written order, which is by topic and not by identifier, so a
// binary search on it would fail. It refers to kRows without copying, and kRows lives as long as
// the program. The rows flagged 0x0001 are part of it, so code that walks through it has to look
// at the flag word before it treats an attribute as supported.
const std::span<const IviAttributeRow> kIviAttributeRows(kRows);

// Every identifier lies in one of three short ranges (product code, vendor, class), so one direct index
// answers a lookup in constant time; it is on the path of every attribute write. The index is constant
// data: a call still running while the process exits reads it whole.
namespace {

// One run of consecutive identifiers that gets its own run of index places. A range may contain
// numbers that no row uses; each of those costs one null pointer in the index.
struct IdRange {
    // The lowest identifier of the range, which takes the range's first index place.
    std::uint32_t first;
    // How many identifiers the range spans, not how many rows it has: the last one covered is
    // first + size - 1, so 1150001 with 1002 ends at 1151002.
    std::uint32_t size;
};
// The sizes reach exactly to the highest identifier of each group: 1100003 alone, 1150001 to
// 1151002, and 1250001 to 1250706. A row added beyond an end, say 1151003, needs the size raised
// to 1003, or it stays out of the index and findIviAttributeRow returns null for it although
// kIviAttributeRows lists it. The ranges must not overlap, because indexPosition takes the first
// one that fits.
constexpr IdRange kIdRanges[] = {{1100003, 1}, {1150001, 1002}, {1250001, 706}};

// Adds up the range sizes, 1 + 1002 + 706 = 1709. As it is derived from kIdRanges, a changed range
// resizes the index by itself. The number has a second use: valid places run from 0 to 1708, so
// 1709 can mark an identifier without a place.
constexpr std::size_t kIndexSize = [] {
    std::size_t size = 0;
    // The running total goes 1, 1003, 1709; the totals before the last are also the places where
    // the second and third range begin.
    for (const IdRange& range : kIdRanges)
        size += range.size;
    return size;
}();

// The identifier's place in the index; kIndexSize for one outside every range.
constexpr std::size_t indexPosition(std::uint32_t id) {
    // Counts the places taken by the ranges already passed. It is 0 for the product code, 1 for
    // the range from 1150001 and 1003 for the range from 1250001, so the ranges lie one after
    // another in the index without gaps.
    std::size_t offset = 0;
    for (const IdRange& range : kIdRanges) {
        // One comparison tests both ends of the range, because the subtraction is unsigned. An
        // identifier below first wraps round to a huge number: 5 - 1100003 gives 4293867298, which
        // is not below 1. With signed arithmetic the result would be negative, would pass the test
        // and would lead to a wrong place.
        if (id - range.first < range.size)
            return offset + (id - range.first);
        // Reached only when the range did not fit. For 1250004 the first two differences, 150001
        // and 100003, are too large, so the offset grows to 1 and then to 1003; in the third range
        // the difference is 3, which gives place 1006.
        offset += range.size;
    }
    // One past the last place, so it must not be used as a subscript. Both users of this function,
    // the construction of kIndex and findIviAttributeRow, compare with it before they touch the
    // array.
    return kIndexSize;
}

// The lookup array, one pointer for each identifier in the ranges, 1709 in all. Building it walks
// over kRows once during compilation, so the order of the rows does not matter and a new row
// inside a range needs no further entry. The pointers lead into kRows itself, so a row found here
// is the same object that kIviAttributeRows shows.
constexpr auto kIndex = [] {
    // The braces set all the pointers to null before the rows are entered. Numbers inside a range
    // that have no row, such as 1150002, keep that null, and findIviAttributeRow passes it on as
    // "not found".
    std::array<const IviAttributeRow*, kIndexSize> index{};
    // The loop variable has to be a reference: its address is stored, and the address of a copy
    // would not outlive the step.
    for (const IviAttributeRow& row : kRows) {
        // A row outside the ranges is passed over here without a compile error, since its place
        // would lie past the end of the array. Two rows with one identifier would share a place,
        // and the later one would win, so identifiers have to be unique in kRows.
        if (const std::size_t position = indexPosition(row.id); position != kIndexSize)
            index[position] = &row;
    }
    return index;
}();

}  // namespace

// Returns the row of an identifier, or null when it has none. The pointer leads to constant data
// that lasts as long as the program, so the caller may keep it and must not free it. A row found
// does not mean a supported attribute: 1150398 gives a row whose flag word is 0x0001, so the
// caller still has to read the flags.
const IviAttributeRow* findIviAttributeRow(std::uint32_t id) {
    // Any 32-bit number may be passed, 0 included; the work is at most three range tests, however
    // many rows the table has.
    const std::size_t position = indexPosition(id);
    // Null comes about in two ways: the identifier lies outside the ranges, as 1151003 does, and
    // the array is not read; or it lies inside but has no row, and the stored pointer is null
    // itself. For 1150254 the place is 1 + 253 = 254, which holds the digital gain row.
    return position == kIndexSize ? nullptr : kIndex[position];
}

}  // namespace qxVelmarQXFgenPlugin
