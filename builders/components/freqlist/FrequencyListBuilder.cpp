/*
 * Turns the selected frequency list into one board record per step and publishes the records with
 * the list's waveform. resolve checks all frequencies, asks the calibration for the whole list's
 * corrections in one call, builds a record per frequency and then fills in the durations. Both
 * outputs are set at the very end, so a throw on the way leaves them as they were. checkTrial
 * shares squareStep with resolve, running the steps of the selected list with one trial value and
 * keeping nothing but the refusal.
 */
#include "builders/components/freqlist/FrequencyListBuilder.h"

#include <cmath>

#include "builders/components/common/BuilderWiring.h"
#include "builders/settings/FixedPointWords.h"
#include "builders/settings/NcoFrequencyCalculator.h"
#include "builders/utilities/RangeChecks.h"
#include "foundation/FixedPoint/CompareDoubles.h"
#include "foundation/qxerr/ErrorCatalogue.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// Q2.14 unity gain.
constexpr std::int16_t kUnityDigitalGain = 0x4000;
// A double, because it is compared with a double product; being a power of two, it is held
// exactly. The largest count that fits is one less, 281474976710655.
constexpr double kTickLimit = 281474976710656.0;  // 2^48
constexpr std::uint64_t kLongestTickCount = (std::uint64_t{1} << 48) - 1;

// The step in the error is the index into the list, counted from 0: a bad third duration is
// reported as 2.
[[noreturn]] void throwDurationOutOfRange(std::size_t step, double duration, double minimum, double maximum) {
    QXERR_THROW_ENTRY(qxerr::catalogue::kErrorInvalidStepDuration,
                      [&](qxerr::ElaborationBuilder& elaboration) {
                          elaboration.addUsageUInt64("kUsageTypeIndex", step)
                              .addUsageDouble("kUsageTypeRequestedValue", duration)
                              .addUsageDouble("kUsageTypeMinValue", minimum)
                              .addUsageDouble("kUsageTypeMaxValue", maximum);
                      });
}

[[noreturn]] void throwFrequencyOutOfRange(std::size_t step, double frequency, double minimum,
                                           double maximum) {
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& elaboration) {
        elaboration.addUsageUInt64("kUsageTypeIndex", step)
            .addUsageDouble("kUsageTypeRequestedValue", frequency)
            .addUsageDouble("kUsageTypeMinValue", minimum)
            .addUsageDouble("kUsageTypeMaxValue", maximum);
    });
}

}  // namespace

FrequencyListBuilder::FrequencyListBuilder(
    midt::Dependency& parent, midt::DesiredReaderAttributeRecruiterInterface<int>& freqListHandle,
    midt::CoercedReaderRecruiterInterface<double>& validatedVpp,
    midt::CoercedReaderRecruiterInterface<double>& validatedOffset,
    midt::CoercedReaderAttributeRecruiterInterface<double>& digitalGain,
    midt::DesiredReaderAttributeRecruiterInterface<double>& dutyCycle,
    midt::DesiredReaderAttributeRecruiterInterface<double>& riseTime,
    midt::DesiredReaderAttributeRecruiterInterface<double>& fallTime,
    midt::CoercedWriterRecruiterInterface<Records>& frequencyListDataArray, ChannelFeatureNodes& channelNodes,
    VelmarDeviceConstants& constants, OutputPathBoardInterface& board, const StdFuncPathInputs& path)
    : BuilderBase(parent, "Frequency List Builder"),
      freqListHandle_(getDependencyEnabled(), freqListHandle),
      outputMode_(getDependencyEnabled(), channelNodes.outputMode),
      validatedVpp_(getDependencyEnabled(), validatedVpp),
      validatedOffset_(getDependencyEnabled(), validatedOffset),
      impedanceFactor_(getDependencyEnabled(), channelNodes.impedanceFactor),
      useHighGainPath_(getDependencyEnabled(), channelNodes.stdFunc.analog.useHighGainPath),
      forceHighGain_(getDependencyEnabled(), channelNodes.stdFunc.analog.forceHighGain),
      afeFilterEnabled_(getDependencyEnabled(), channelNodes.stdFunc.analog.afeFilterEnabled),
      digitalGain_(getDependencyEnabled(), digitalGain),
      dutyCycle_(getDependencyEnabled(), dutyCycle),
      riseTime_(getDependencyEnabled(), riseTime),
      fallTime_(getDependencyEnabled(), fallTime),
      minimumRiseTime_(getDependencyEnabled(), constants.minimumRiseTimeAllowed),
      frontEndRiseTime_(getDependencyEnabled(), constants.frontEndRiseTime),
      dataClockFrequency_(getDependencyEnabled(), constants.dataClockFrequency),
      samplesPerCycle_(getDependencyEnabled(), constants.samplesPerCycle),
      minNcoFreq_(getDependencyEnabled(), channelNodes.stdFunc.minNcoFreq),
      maxNcoFreq_(getDependencyEnabled(), channelNodes.stdFunc.maxNcoFreq),
      minimumStepDuration_(getDependencyEnabled(), constants.minimumFrequencyListStepDuration),
      maximumStepDuration_(getDependencyEnabled(), constants.maximumFrequencyListStepDuration),
      wfmType_(getDependencyEnabled(), channelNodes.wfmType),
      frequencyListDataArray_(getDependencyEnabled(), frequencyListDataArray),
      board_(board),
      path_(*this, path),
      channel_(static_cast<std::uint32_t>(channelNodes.channelId)) {
    // The handle can keep its value while the list behind it changes, so the table's own node has
    // to trigger the builder. path_ registers the same node for this builder in its constructor.
    dependOn(*this, *board_.frequencyListEngine().getFrequencyListTable().getDependencyNode());
}

// One call covers the whole list: the voltages, gain and impedance factor are shared by all steps,
// and only the frequency varies. The gain settings, offset code and realised values are received
// because the call takes places for them, and are dropped on return.
std::vector<qxvelmarkbdtypes::DigitalCorrectionSettings> FrequencyListBuilder::corrections(
    const std::vector<double>& frequencies) {
    const bool filterEnabled = afeFilterEnabled_.get();
    qxvelmarkbdtypes::AfeGainSettings gainSettings{};
    std::uint16_t offsetCode = 0;
    std::vector<qxvelmarkbdtypes::DigitalCorrectionSettings> result;
    std::vector<double> realisedVpp;
    std::vector<double> realisedOffsets;
    board_.getCalibrationData().calculateGainAndOffsetSettings(
        channel_, useHighGainPath_.get(), forceHighGain_.get(), filterEnabled, frequencies,
        validatedVpp_.get(), validatedOffset_.get(), digitalGain_.getCoerced(), impedanceFactor_.get(), true,
        gainSettings, offsetCode, result, realisedVpp, realisedOffsets);
    return result;
}

qxvelmarkbdtypes::FrequencyListData FrequencyListBuilder::stepRecord(WfmType waveform, double frequency) {
    qxvelmarkbdtypes::FrequencyListData record;
    // 0x4000 is 16384, and 16384 / 2^14 = 1.0. resolve overwrites this wherever the calibration
    // returned a correction for the step, so it remains only where none came back.
    record.digitalCorrectionSettings.gain = kUnityDigitalGain;
    // A DC step needs no oscillator word or edge timing, so the frequency and square-wave fields
    // keep the values the record was created with.
    if (waveform == WfmType::kDC)
        return record;
    double realised = 0.0;
    frequencyCalculator_.calculate(realised, record.frequency, dataClockFrequency_.get(),
                                   samplesPerCycle_.get(), frequency, minNcoFreq_.get(), maxNcoFreq_.get());
    // The edges are worked out from realised, the frequency the word gives, because rounding to a
    // word can shift the period that the duty cycle and edge times have to fit in.
    if (waveform == WfmType::kSquare)
        squareStep(record.squareWaveSettings, realised,
                   {dutyCycle_.getDesired(), riseTime_.getDesired(), fallTime_.getDesired()});
    return record;
}

void FrequencyListBuilder::squareStep(qxvelmarkbdtypes::SquareWaveSettings& square, double realisedFrequency,
                                      const SquareRequest& request) const {
    // Runs before the calculator, so a duty cycle refused at this frequency and these edge times
    // throws before any field of square is written.
    enforceNcoSquareDutyCycle(
        request.dutyCycle, identityOf(dutyCycle_), realisedFrequency, request.fallTime, request.riseTime,
        {identityOf(freqListHandle_), static_cast<double>(freqListHandle_.getDesired())});
    double discardedDutyCycle = 0.0;
    // The rise time goes to the calculator's fall-time place and the fall time to its rise-time place, as
    // the board has always been programmed.
    squareWaveCalculator_.calculate(square.fallTimeScaleFactor, square.fallTimePrescale,
                                    square.riseTimeScaleFactor, square.riseTimePrescale, square.highTimeEnd,
                                    square.fallEdgeEnd, square.lowTimeEnd, discardedDutyCycle,
                                    realisedFrequency, request.riseTime, request.fallTime, request.dutyCycle,
                                    minimumRiseTime_.get(), frontEndRiseTime_.get());
}

// Every step's frequency before any reaches the calibration or the oscillator: within the oscillator's
// limits, and a number also where a DC list plays none.
void FrequencyListBuilder::checkFrequencies(WfmType waveform, const std::vector<double>& frequencies) const {
    const double minimum = minNcoFreq_.get();
    const double maximum = maxNcoFreq_.get();
    for (std::size_t step = 0; step < frequencies.size(); ++step) {
        const double frequency = frequencies[step];
        // NaN needs its own test because ordering comparisons with NaN are false, so a range check
        // built on them can miss it. For a DC list {0.0, NaN} the first step passes without a
        // range test and the second throws with index 1.
        if (std::isnan(frequency) ||
            (waveform != WfmType::kDC && isOutsideLimits(frequency, minimum, maximum)))
            throwFrequencyOutOfRange(step, frequency, minimum, maximum);
    }
}

std::uint64_t FrequencyListBuilder::checkedDurationTicks(std::size_t step, double duration) const {
    const double minimum = minimumStepDuration_.get();
    const double maximum = maximumStepDuration_.get();
    // Saturation below applies only to a duration the device accepts; one outside the limits is an
    // error, not a clipped step.
    if (isOutsideLimits(duration, minimum, maximum))
        throwDurationOutOfRange(step, duration, minimum, maximum);
    // The product is a tick count: at 100 MHz a step of 0.001 s is 100000 ticks, and at 1 GHz
    // saturation would start near 281475 s, if the limits allow such a step.
    const double clock = dataClockFrequency_.get();
    // A product of 2^48 or more would wrap into a short step; the longest step the board can hold is the
    // nearest to what was asked.
    if (clock * duration >= kTickLimit)
        return kLongestTickCount;
    return scaleToU48(clock, duration);
}

// The duty cycle and the edge times count only where the selected list plays square steps: in
// frequency-list mode the chain's waveform type is the list's. Each step is checked as the commit makes it.
void FrequencyListBuilder::checkTrial(const AttributeIdentity& attribute, double trial) const {
    SquareRequest request{dutyCycle_.getDesired(), riseTime_.getDesired(), fallTime_.getDesired()};
    // Points at the one field the trial replaces, the other two staying at their desired values. A
    // trial rise time, for example, is judged with the desired duty cycle and fall time. Null
    // means the attribute is none of the three.
    double* const tried = reads(dutyCycle_, attribute)  ? &request.dutyCycle
                          : reads(riseTime_, attribute) ? &request.riseTime
                          : reads(fallTime_, attribute) ? &request.fallTime
                                                        : nullptr;
    // The null test comes first so that a check of an unrelated attribute ends before path_
    // examines the desired mode and waveform.
    if (tried == nullptr || path_.outputMode() != OutputMode::kOutputFreqList ||
        path_.waveform() != WfmType::kSquare)
        return;
    *tried = trial;
    const std::shared_ptr<FrequencyListEntry> list =
        board_.frequencyListEngine().getFrequencyListTable().selected(freqListHandle_.getDesired());
    if (!list) {
        // Without steps there is no frequency to narrow the limits, so the duty cycle meets just
        // the fixed percentage range.
        enforceInRange(request.dutyCycle, identityOf(dutyCycle_), kNcoDutyCyclePercent);
        return;
    }
    // The steps' frequencies were held to what the oscillator plays when the list was made; the limits the
    // gain path sets are published only by a resolve, so a check takes each frequency as its word makes it.
    for (const double frequency : list->getFrequencies()) {
        double realised = frequency;
        computeNcoFrequencyWord(&realised, dataClockFrequency_.get(), samplesPerCycle_.get(), frequency);
        qxvelmarkbdtypes::SquareWaveSettings square{};
        squareStep(square, realised, request);
    }
}

void FrequencyListBuilder::resolve() {
    FrequencyListTable& table = board_.frequencyListEngine().getFrequencyListTable();
    WfmType waveform = WfmType::kSine;
    Records records;
    // Outside frequency-list mode the table is not asked at all. The shared pointer keeps the
    // entry, and so the lists read from it below, alive until resolve returns.
    const std::shared_ptr<FrequencyListEntry> list = outputMode_.get() == OutputMode::kOutputFreqList
                                                         ? table.selected(freqListHandle_.getDesired())
                                                         : nullptr;
    if (list) {
        waveform = static_cast<WfmType>(list->getWaveform());
        const std::vector<double>& frequencies = list->getFrequencies();
        const std::vector<double>& durations = list->getDurations();
        checkFrequencies(waveform, frequencies);
        const auto stepCorrections = corrections(frequencies);
        records.reserve(frequencies.size());
        for (std::size_t step = 0; step < frequencies.size(); ++step) {
            records.push_back(stepRecord(waveform, frequencies[step]));
            // The bound covers a calibration result shorter than the list; steps beyond it keep
            // the unity gain from stepRecord.
            if (step < stepCorrections.size())
                records.back().digitalCorrectionSettings = stepCorrections[step];
        }
        // Bounded by both sizes: with 3 frequencies and 2 durations, records 0 and 1 get their
        // ticks and record 2 keeps its default duration.
        for (std::size_t step = 0; step < durations.size() && step < records.size(); ++step)
            records[step].duration = checkedDurationTicks(step, durations[step]);
    }
    wfmType_.set(waveform);
    frequencyListDataArray_.set(records);
}

}  // namespace qxVelmarQXFgenPlugin
