/*
 * Turns one device-information record into the constant nodes that builders read. The record is
 * copied first, two numbers are derived from it, and the public nodes then draw on these private
 * members, on literals or on the boards' attribute table. boardValues and mapOf convert plain
 * numbers to the enumeration types that the nodes hold. Member order carries the dependencies:
 * whatever an initializer reads has to be declared above it.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "builders/constants/DeviceConstants.h"
#include "builders/constants/NcoFrequencyConstants.h"
#include "foundation/caseFolding/CaseFolding.h"
#include "foundation/constants/AttributeIds.h"
#include "foundation/constants/BoardAttributeValues.h"
#include "foundation/constants/ClockSourceNames.h"
#include "foundation/constants/RepeatedCapabilityNames.h"
#include "foundation/constants/TerminalNames.h"
#include "frameworks/enums/AnalogPath.h"
#include "frameworks/enums/IdleBehavior.h"
#include "frameworks/enums/OutputMode.h"
#include "frameworks/enums/SampleClockMode.h"
#include "frameworks/enums/TerminalConfiguration.h"
#include "frameworks/enums/TriggerMode.h"
#include "frameworks/enums/TriggerType.h"
#include "frameworks/enums/WaitBehavior.h"
#include "frameworks/enums/WfmType.h"
#include "frameworks/midt/nodes/ConstNode.h"
#include "hardware/settings/DeviceInfoRecord.h"
#include "hardware/settings/SettingEnumerations.h"

namespace qxVelmarQXFgenPlugin {

// The allowed output modes of a board: those of the boards' table, but for script mode on a board that
// runs no scripts.
std::vector<OutputMode> makeIntList(const DeviceInfoRecord& record);

namespace deviceConstantValues {

// The values of attribute `attribute` that the boards take, as values of T, in their table's order.
template <typename T>
std::vector<T> boardValues(std::uint32_t attribute) {
    // The casts are unchecked, so the table has to hold numbers that are valid as T. If the table
    // yields no values, the list is empty.
    std::vector<T> values;
    for (double value : boardAttributeValues::boardValuesOf(attribute))
        values.push_back(static_cast<T>(value));
    return values;
}

// A map from the attribute values with the given numbers to register values.
template <typename Key, typename Value>
std::map<Key, Value> mapOf(std::initializer_list<std::pair<std::int32_t, std::uint32_t>> pairs) {
    // Neither Key nor Value can be deduced from the argument, so callers name both. emplace keeps
    // the first pair of a repeated key and drops later ones without notice.
    std::map<Key, Value> map;
    for (const auto& [key, value] : pairs)
        map.emplace(static_cast<Key>(key), static_cast<Value>(value));
    return map;
}

using RefClockRateMap = std::map<std::string, double, qxsstutf8::less>;
RefClockRateMap refClockSourceAndRates();
velmarConstants::NcoFrequencyConstants ncoFrequencyConstants(const DeviceInfoRecord& record);

}  // namespace deviceConstantValues

// The fixed facts of a board as constant tree nodes, built in member order from a copy of its
// device-information record and destroyed in reverse order; builders read the members through coerced
// readers. Never changed, so no constant ever marks a builder.
//
// Thread: that of the tree. Must outlive every builder that reads a member.
class VelmarDeviceConstants : public DeviceConstants {
    using CalibrationEnable = velmarRegMaps::nVelmarRegMap::tCalibrationEnableType;
    using FrequencyListTriggerMode =
        velmarRegMaps::QXFGEN6634FrequencyListConstants::nTriggerModeReg::nTriggerMode::tTriggerMode;
    // A Const is a tree node holding a T, not a const T; its value is reached through a reader.
    template <typename T>
    using Const = midt::ConstNode<T>;

    // A copy, so the caller's record may go away after construction. It has to stay the first
    // member, because the two numbers below and many of the nodes are initialized from it.
    const DeviceInfoRecord record_;
    const double samplesPerCycle_ = static_cast<double>(record_.samplesPerCycle);
    // At 4 samples per cycle and a 100 MHz data clock this is 400 MHz. It must not be 0, since the
    // fine timebase adjustment range is its reciprocal.
    const double sampleClockRate_ = samplesPerCycle_ * record_.dataClockFrequency;

public:
    // Only the record is set here; the default member initializers then run in declaration order,
    // whatever order a constructor might list them in.
    explicit VelmarDeviceConstants(const DeviceInfoRecord& record) : record_(record) {}
    // Deleting the copy operations also leaves the class without moves, so the nodes keep their
    // addresses for as long as the set lives.
    VelmarDeviceConstants(const VelmarDeviceConstants&) = delete;
    VelmarDeviceConstants& operator=(const VelmarDeviceConstants&) = delete;
    ~VelmarDeviceConstants() override;

    // clang-format off
    Const<std::vector<OutputMode>> allowedOutputModes{"Allowed Output Modes", makeIntList(record_)};
    // Unlike the output modes, this list and those after it, down to the waveform types, do not
    // depend on the record: they take the table's values unfiltered.
    Const<std::vector<AnalogPath>> allowedAnalogPaths{"Allowed Analog Paths", deviceConstantValues::boardValues<AnalogPath>(attributeId::kAnalogPath)};
    Const<std::vector<double>> allowedOutputImpedances{"Allowed Output Impedances", deviceConstantValues::boardValues<double>(attributeId::kOutputImpedance)};
    Const<std::vector<TerminalConfiguration>> allowedTerminalConfigurations{"Allowed Terminal Configurations", deviceConstantValues::boardValues<TerminalConfiguration>(attributeId::kTerminalConfiguration)};
    Const<std::vector<TriggerMode>> allowedTriggerModes{"Allowed Trigger Modes", deviceConstantValues::boardValues<TriggerMode>(attributeId::kTriggerMode)};
    Const<std::vector<TriggerType>> allowedTriggerTypes{"Allowed Trigger Types", deviceConstantValues::boardValues<TriggerType>(attributeId::kStartTriggerType)};
    Const<std::vector<TriggerType>> allowedScriptTriggerTypes{"Allowed Script Trigger Types", deviceConstantValues::boardValues<TriggerType>(attributeId::kScriptTriggerType)};
    Const<std::vector<SampleClockMode>> allowedSampleClockModes{"Allowed Sample Clock Modes", deviceConstantValues::boardValues<SampleClockMode>(attributeId::kClockMode)};
    Const<std::vector<WfmType>> allowedStandardFunctionWaveformTypes{"Allowed Standard Function Waveform Types", deviceConstantValues::boardValues<WfmType>(attributeId::kFuncWaveform)};
    Const<double> minimumDigitalGain{"Minimum Digital Gain", -2.0};
    Const<double> maximumDigitalGain{"Maximum Digital Gain", 2.0};
    // The ranges of the two gain paths overlap from 0.06764 to 4.0002 V. A voltage in between fits
    // either path, a larger one only the high gain path and a smaller one only the low gain path.
    Const<double> maximumVppHiZHighGainPath{"Maximum Vpp Hi-Z High Gain Path", 24.0012};
    Const<double> minimumVppHiZHighGainPath{"Minimum Vpp Hi-Z High Gain Path", 0.06764};
    Const<double> maximumVppHiZLowGainPath{"Maximum Vpp Hi-Z Low gain Path", 4.0002};
    Const<double> minimumVppHiZLowGainPath{"Minimum Vpp Hi-Z Low Gain Path", 0.01127};
    // Four steps make 1 dB; one step scales a voltage by 10^(-0.25/20), about 0.972.
    Const<double> attenuationStepSize{"Attenuation step size in dB", 0.25};
    Const<double> maximumOffset{"Maximum Offset", 0.0};
    // The codes fill a signed 16-bit range, which is not symmetric: negating -32768 gives 32768,
    // one above the maximum code.
    Const<int> minimumDacCode{"Minimum DAC Code", -32768};
    Const<int> maximumDacCode{"Maximum DAC Code", 32767};
    // Keys are attribute values and mapped numbers are register values: 400 becomes 0 and 401
    // becomes 1. No other key is present, so a lookup has to expect a miss or be given a validated
    // value.
    Const<std::map<IdleBehavior, unsigned char>> idleBehaviorAttrToSettingMap{"Idle Behavior Attr To Setting Map", deviceConstantValues::mapOf<IdleBehavior, unsigned char>({{400, 0}, {401, 1}})};
    Const<std::map<WaitBehavior, unsigned char>> waitBehaviorAttrToSettingMap{"Wait Behavior Attr To Setting Map", deviceConstantValues::mapOf<WaitBehavior, unsigned char>({{400, 0}, {401, 1}})};
    // Each register value is the attribute value less one, from 1 giving 0 to 4 giving 3. A new
    // trigger mode needs its own pair here.
    Const<std::map<TriggerMode, FrequencyListTriggerMode>> frequencyListTriggerModeAttrToSettingMap{"Frequency List Trigger Mode Attr To Setting Map", deviceConstantValues::mapOf<TriggerMode, FrequencyListTriggerMode>({{1, 0}, {2, 1}, {3, 2}, {4, 3}})};
    Const<int> maximumAllowableDecimation{"Maximum Allowable Decimation", 65535};
    // Sample rate limits come in a pair for each of two clock modes, so a reader has to pick the
    // pair by mode before testing a rate.
    Const<double> minimumUserSampleRateForCompatibilityMode{"Minimum User Sample Rate For Compatibility Mode", record_.minimumUserSampleRateCompatibilityMode};
    Const<double> maximumUserSampleRateForCompatibilityMode{"Maximum User Sample Rate For Compatibility Mode", record_.maximumUserSampleRateCompatibilityMode};
    Const<double> minimumUserSampleRateForImageProtectedMode{"Minimum User Sample Rate For Image Protected Mode", record_.minimumUserSampleRateImageProtectedMode};
    Const<double> maximumUserSampleRateForImageProtectedMode{"Maximum User Sample Rate For Image Protected Mode", record_.maximumUserSampleRateImageProtectedMode};
    Const<deviceConstantValues::RefClockRateMap> refClockSourceAndRateMap{"Ref Clock Source and Rate Map", deviceConstantValues::refClockSourceAndRates()};
    Const<double> dataClockFrequency{"Data Clock Frequency", record_.dataClockFrequency};
    Const<double> samplesPerCycle{"Samples Per Cycle", samplesPerCycle_};
    Const<double> onboardSampleClockRate{"Onboard Sample Clock (DAC) Rate", sampleClockRate_};
    // Publishes the first marker name alone; front() requires that kMarkerNames is not empty.
    Const<std::string> markerName{"Marker Name", kMarkerNames.front()};
    Const<std::string> startTriggerName{"Start Trigger Name", kStartTriggerName};
    Const<CalibrationEnable> calibrationAdcEnableSwitch{"CalibrationADC Enable Switch", CalibrationEnable{0}};
    // The namespace qualifier is needed in the initializer, because inside the class the bare name
    // means this member and not the function.
    Const<velmarConstants::NcoFrequencyConstants> ncoFrequencyConstants{"NCO Frequency Constants", deviceConstantValues::ncoFrequencyConstants(record_)};
    // The minimum of 1 puts an empty list out of range.
    Const<int> minimumLengthOfFrequencyList{"Minimum Length of Frequency List", 1};
    Const<int> maximumLengthOfFrequencyList{"Maximum Length of Frequency List", 1024};
    // Equal to the duration quantum below, so the shortest step lasts exactly one quantum.
    Const<double> minimumFrequencyListStepDuration{"Minimum Frequency List Step Duration", 1e-08};
    // A literal, slightly above 2^48 quanta of 1e-08 s.
    Const<double> maximumFrequencyListStepDuration{"Maximum Frequency List Step Duration", 2814749.76711};
    // Divides a duration into whole counts: a step of 1e-06 s is 100 quanta.
    Const<double> frequencyListDurationQuantum{"Frequency List Duration Quantum", 1e-08};
    Const<unsigned long> ncoBufferBitWidth{"NCO Buffer Bit Width", record_.ncoBufferBitWidth};
    Const<unsigned long> ncoBufferSize{"NCO Buffer Size", record_.ncoBufferSize};
    Const<double> minimumRiseTimeAllowed{"Minimum Rise Time Allowed", record_.minimumRiseTimeAllowed};
    Const<double> frontEndRiseTime{"Front End Rise Time", record_.frontEndRiseTime};
    // Any nonzero flag counts as supported, not just 1.
    Const<bool> streamingSupported{"Streaming Supported", record_.streamingFlag != 0};
    Const<std::string> serialNumber{"Serial Number", record_.serialNumber};
    Const<std::string> startTriggerTerminalName{"StartTrigger Terminal Name", "StartTrigger"};
    Const<std::string> scriptTrigger0TerminalName{"ScriptTrigger0 Terminal Name", "ScriptTrigger0"};
    Const<std::string> scriptTrigger1TerminalName{"ScriptTrigger1 Terminal Name", "ScriptTrigger1"};
    Const<std::string> scriptTrigger2TerminalName{"ScriptTrigger2 Terminal Name", "ScriptTrigger2"};
    Const<std::string> scriptTrigger3TerminalName{"ScriptTrigger3 Terminal Name", "ScriptTrigger3"};
    Const<std::string> syncPulseExportedTerminalName{"SyncPulse Exported Terminal Name", kClock10PulseTerminal};
    Const<std::string> lockstepExportedTerminalName{"Lockstep Exported Terminal Name", kLockstepClockTerminal};
    Const<bool> defaultCommonClockExists{"Default common clock exists.", true};
    Const<std::string> clock10TerminalName{"Clock 10 Terminal Name", kPxiClkClockSource};
    // This flag, the source name and the rate below describe one and the same clock, so they have
    // to be changed together.
    Const<bool> isSampleClockTimebaseOnboard{"Is Sample Clock Timebase Onboard", true};
    Const<std::string> sampleClockTimebaseSource{"Sample Clock Timebase Source", kOnboardClockClockSource};
    // Shares sampleClockRate_ with onboardSampleClockRate, which keeps the timebase and the DAC
    // rate equal.
    Const<double> sampleClockTimebaseRate{"Sample Clock Timebase Rate", sampleClockRate_};
    Const<bool> isSampleClockOnboard{"Is Sample Clock Onboard", true};
    Const<std::string> sampleClockSource{"Sample Clock Source", kOnboardClockClockSource};
    // The data clock rate, not the sample clock rate: at 4 samples per cycle one period of this
    // timebase spans four DAC samples.
    Const<double> lockstepTimebaseRate{"Lockstep Timebase Rate", record_.dataClockFrequency};
    Const<bool> relativeDelayEnabledForExternalTimebases{"Relative Delay Enabled for External Timebases", false};
    Const<bool> decimationSupported{"Decimation Supported", false};
    Const<bool> divisorResetScheme{"Divisor Reset Scheme", false};
    // With an increment of 1, every whole divisor from the minimum of 4 to the maximum of 5000000
    // is in the grid.
    Const<unsigned int> lockstepDivisorIncrement{"Lockstep Divisor Increment", 1};
    Const<unsigned int> lockstepDivisorMinimum{"Lockstep Divisor Minimum", 4};
    Const<unsigned int> lockstepDivisorMaximum{"Lockstep Divisor Maximum", 5000000};
    // The same record field as samplesPerCycle, kept here as an integer for readers that need a
    // whole ratio instead of a double.
    Const<unsigned int> adcToFpgaRatio{"ADC to FPGA Ratio", record_.samplesPerCycle};
    Const<bool> multipleTimebaseAdjustmentRequired{"Multiple Timebase Adjustment Required", false};
    // One DAC sample period, in seconds.
    Const<double> fineTimebaseAdjustmentRange{"Fine Timebase Adjustment Range", 1.0 / sampleClockRate_};
    // Together with the range above, adjustments start at 0 and span one sample period: at 400 MHz
    // that is 0 to 2.5 ns.
    Const<double> minimumTimebaseAdjustment{"Minimum Timebase Adjustment", 0.0};
    Const<bool> isReferenceClockExported{"Is Reference Clock Exported", false};
    // clang-format on
};

}  // namespace qxVelmarQXFgenPlugin
