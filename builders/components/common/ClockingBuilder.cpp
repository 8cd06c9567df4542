/*
 * Settles the board's clocking in separate builders that share no state. The reference clock
 * builder validates a source name and its frequency, then spreads the result over the board
 * setting, the adapters and the lockstep attributes. The sample rate builder checks the rate
 * against the range its filter state selects, derives the resampling in floating point and
 * converts it to register words. The two DAC builders copy calibration codes. Where a request can
 * be refused, the checks come before the writes, so a refusal leaves the outputs as they were.
 */
#include "builders/components/common/ClockingBuilder.h"

#include <cmath>
#include <vector>

#include "builders/components/common/ReferenceClockSourceNames.h"
#include "builders/settings/FixedPointWords.h"
#include "builders/utilities/ElaborationEntries.h"
#include "builders/utilities/RangeChecks.h"
#include "foundation/FixedPoint/CheckedIntegerConversion.h"
#include "foundation/FixedPoint/CompareDoubles.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "frameworks/atat/attributes/AttributeElaboration.h"
#include "hardware/VelmarHardwareInterface.h"
#include "qxVelmarCalData/VelmarCalData.h"

namespace qxVelmarQXFgenPlugin {
namespace {

constexpr std::uint32_t kBoardSourceOnboard = 2;
constexpr std::uint32_t kBoardSourcePxi = 1;

// How the board makes a rate from the DAC rate.
struct Resampling {
    // How often each sample is repeated ahead of the resampler; 1 means no repetition.
    std::uint32_t duplication = 0;
    // The requested rate times the duplication.
    double inputRate = 0.0;
    // Input rate over DAC rate, still a plain fraction here; resolve() converts it to Q47.
    double ratio = 0.0;
    double bandwidth = 0.0;
};

// Expects a positive rate, and without image protection one below the DAC rate, so that the
// duplication is at least 1.
Resampling resamplingFor(SampleClockMode mode, bool imageProtected, double rate, double dacRate) {
    // The zeros come from the member initializers. The caller still writes them, which clears the
    // words of an earlier mode.
    if (mode != SampleClockMode::kHighResolution && mode != SampleClockMode::kAutomatic)
        return {};
    // With a DAC rate of 400 and a rate of 100 the ratio is 0.25, and the bandwidth stays at 100
    // whatever the ratio.
    if (imageProtected)
        return {1, rate, rate / dacRate, 100.0};
    // The low 32 bits of the 64-bit count, as the register takes it.
    const auto duplication =
        static_cast<std::uint32_t>(truncateToInteger<std::int64_t>(std::ceil(dacRate / rate - 1.0)));
    // With a DAC rate of 400 and a rate of 30, 400 / 30 - 1 = 12.33 rounds up to 13, giving an
    // input rate of 390 and a ratio of 0.975. At a rate of 100 the division is exact: 4 - 1 = 3
    // gives 300, not 400, so the input stays below the DAC rate.
    const double inputRate = duplication * rate;
    const double ratio = inputRate / dacRate;
    // The bandwidth grows as the ratio falls: 0.975 gives about 102.56 and 0.75 about 133.33.
    return {duplication, inputRate, ratio, 100.0 / ratio};
}

}  // namespace

// The two adapters are kept as plain pointers because resolve() sets them through their setter
// hooks. They must outlive the builder, and a change of theirs does not mark it through an
// accessor.
RefClockBuilder::RefClockBuilder(
    midt::Dependency& parent, midt::CoercedReaderRecruiterInterface<RateMap>& sourceAndRateMap,
    DesiredReaderAttribute<std::string>& source, atat::Attribute<int>& iviSourceAdapter,
    atat::Attribute<std::string>& lockstepSourceAdapter, DesiredReaderAttribute<double>& frequency,
    CoercedWriterAttribute<double>& lockstepRate4885, CoercedWriterAttribute<double>& lockstepRate10882,
    CoercedWriterAttribute<bool>& lockstepPxiSource, CoercedWriterAttribute<bool>& lockstepOnboardSource,
    midt::CoercedWriterRecruiterInterface<ClockSource>& refClockSource)
    : BuilderBase(parent, "Ref Clock Rate Builder"),
      sourceAndRateMap_(getDependencyEnabled(), sourceAndRateMap),
      source_(getDependencyEnabled(), source),
      iviSourceAdapter_(&iviSourceAdapter),
      lockstepSourceAdapter_(&lockstepSourceAdapter),
      frequency_(getDependencyEnabled(), frequency),
      lockstepRate4885_(getDependencyEnabled(), lockstepRate4885),
      lockstepRate10882_(getDependencyEnabled(), lockstepRate10882),
      lockstepPxiSource_(getDependencyEnabled(), lockstepPxiSource),
      lockstepOnboardSource_(getDependencyEnabled(), lockstepOnboardSource),
      refClockSource_(getDependencyEnabled(), refClockSource) {}

// The order matters: checkedRate() and then writeSourceClass() can throw, and both do so before
// the first write, so a refused request leaves no mix of old and new clock settings.
void RefClockBuilder::resolve() {
    const RateMap map = sourceAndRateMap_.get();
    const std::string source = source_.getDesired();
    const double rate = checkedRate(map, source);
    writeSourceClass(source);
    // An adapter value that already agrees with the name is left alone. Otherwise the set is
    // marked as internal, which keeps it distinct from one made by the user.
    if (!referenceClockSourceMatches(source, iviSourceAdapter_->getDesired()))
        iviSourceAdapter_->setWithSetterHooks(referenceClockSourceKind(source),
                                              atat::Authorship::kSetInternally);
    lockstepSourceAdapter_->setWithSetterHooks(source, atat::Authorship::kSetInternally);
    lockstepRate4885_.setCoerced(rate);
    lockstepRate10882_.setCoerced(rate);
}

// Returns the map's rate for the name, using the map's own comparator for the lookup.
double RefClockBuilder::checkedRate(const RateMap& map, const std::string& source) const {
    const auto found = map.find(source);
    if (found == map.end()) {
        // The valid names come from the map itself, so the error lists exactly what the lookup
        // accepts.
        std::vector<std::string> names;
        for (const auto& entry : map)
            names.push_back(entry.first);
        const auto identity = identityOf(source_.getAttribute());
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& elaboration) {
            addAttributeElaboration(elaboration, identity).addUsageString("kUsageTypeInvalidValue", source);
            appendStringListUsage(elaboration, {"kUsageTypeValidValues", names});
        });
    }
    const double rate = found->second;
    const double frequency = frequency_.getDesired();
    // The frequency need only compare equal under compareDoubles(). The map's figure, not the
    // requested one, is returned and published.
    if (compareDoubles(frequency, rate) != 0) {
        const auto identity = identityOf(frequency_.getAttribute());
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& elaboration) {
            addAttributeElaboration(elaboration, identity)
                .addUsageDouble("kUsageTypeInvalidValue", frequency)
                .addUsageDouble("kUsageTypeValidValues", rate);
        });
    }
    return rate;
}

void RefClockBuilder::writeSourceClass(const std::string& source) {
    const std::int32_t kind = referenceClockSourceKind(source);
    // Reached when the map holds a name that referenceClockSourceKind() does not classify. That is
    // reported as a software fault, not as an invalid value.
    if (kind == kReferenceClockOther) {
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault, [](qxerr::ElaborationBuilder& elaboration) {
            elaboration.addComment("Unknown clock string!  Should have been validated!");
        });
    }
    // The board source and both flags follow from this one bool, so exactly one flag is true.
    const bool pxi = kind == kReferenceClockPxi;
    refClockSource_.set(ClockSource{pxi ? kBoardSourcePxi : kBoardSourceOnboard});
    lockstepPxiSource_.setCoerced(pxi);
    lockstepOnboardSource_.setCoerced(!pxi);
}

SampleRateBuilder::SampleRateBuilder(
    midt::Dependency& parent, const SampleRateConstants& constants,
    midt::CoercedReaderRecruiterInterface<SampleClockMode>& clockMode,
    CoercedWriterAttribute<double>& sampleRate, CoercedWriterAttribute<double>& actualSampleRate,
    CoercedWriterAttribute<bool>& digitalFilterEnabled,
    midt::CoercedWriterRecruiterInterface<unsigned long>& ratioWord,
    midt::CoercedWriterRecruiterInterface<unsigned int>& integerSampleDuplication,
    midt::CoercedWriterRecruiterInterface<unsigned int>& bandwidthWord,
    midt::CoercedWriterRecruiterInterface<double>& inputSampleRate)
    : BuilderBase(parent, "SampleRate Builder"),
      minimumCompatibilityRate_(getDependencyEnabled(), constants.minimumCompatibilityRate),
      maximumCompatibilityRate_(getDependencyEnabled(), constants.maximumCompatibilityRate),
      minimumImageProtectedRate_(getDependencyEnabled(), constants.minimumImageProtectedRate),
      maximumImageProtectedRate_(getDependencyEnabled(), constants.maximumImageProtectedRate),
      dacRate_(getDependencyEnabled(), constants.dacRate),
      clockMode_(getDependencyEnabled(), clockMode),
      sampleRate_(getDependencyEnabled(), sampleRate),
      actualSampleRate_(getDependencyEnabled(), actualSampleRate),
      digitalFilterEnabled_(getDependencyEnabled(), digitalFilterEnabled),
      ratioWord_(getDependencyEnabled(), ratioWord),
      integerSampleDuplication_(getDependencyEnabled(), integerSampleDuplication),
      bandwidthWord_(getDependencyEnabled(), bandwidthWord),
      inputSampleRate_(getDependencyEnabled(), inputSampleRate) {}

// Uses the desired filter state, so the range follows a change of the filter before resolve() has
// coerced it.
ValueRange<double> SampleRateBuilder::range() const {
    return rangeWithFilter(digitalFilterEnabled_.getDesired());
}

// Takes the filter state as an argument so that checkTrial() can ask for the range of a state that
// is only proposed.
ValueRange<double> SampleRateBuilder::rangeWithFilter(bool imageProtected) const {
    if (imageProtected)
        return {minimumImageProtectedRate_.get(), maximumImageProtectedRate_.get()};
    return {minimumCompatibilityRate_.get(), maximumCompatibilityRate_.get()};
}

// The filter chooses the range the sample rate is held to: a trial of it meets the rate pending.
void SampleRateBuilder::checkTrial(const AttributeIdentity& attribute, double trial) const {
    if (reads(sampleRate_, attribute))
        enforceInRange(trial, attribute, range());
    // Here the trial is the filter, but the value tested is the desired rate, so the error names
    // the sample rate. If image protection allowed 10 to 100 and compatibility 1 to 100, a pending
    // rate of 5 would refuse turning the filter on and accept turning it off.
    if (reads(digitalFilterEnabled_, attribute))
        enforceInRange(sampleRate_.getDesired(), identityOf(sampleRate_), rangeWithFilter(trial != 0.0));
}

// Everything is computed into locals first, and the outputs are written together at the end.
void SampleRateBuilder::resolve() {
    const bool imageProtected = digitalFilterEnabled_.getDesired();
    const double rate = enforceInRange(sampleRate_.getDesired(), identityOf(sampleRate_), range());
    const Resampling resampling = resamplingFor(clockMode_.get(), imageProtected, rate, dacRate_.get());
    // Q47 keeps 47 fractional bits: a ratio of 0.75 becomes 0.75 x 2^47 = 105553116266496, which
    // needs the 64-bit word.
    std::uint64_t ratioWord = 0;
    toFixedPointQ47(ratioWord, resampling.ratio);
    // Q10 keeps 10 fractional bits: a bandwidth of 100 becomes 100 x 1024 = 102400.
    std::uint32_t bandwidthWord = 0;
    toFixedPointQ10(bandwidthWord, resampling.bandwidth);
    sampleRate_.setCoerced(rate);
    actualSampleRate_.setCoerced(rate);
    digitalFilterEnabled_.setCoerced(imageProtected);
    integerSampleDuplication_.set(resampling.duplication);
    ratioWord_.set(ratioWord);
    bandwidthWord_.set(bandwidthWord);
    inputSampleRate_.set(resampling.inputRate);
}

// Only the store's address is kept, so the store must outlive the builder.
PhaseFrequencyDacBuilder::PhaseFrequencyDacBuilder(
    midt::Dependency& parent, qxvelmarcaldata::VelmarCalData& calibrationStore,
    midt::CoercedWriterRecruiterInterface<std::uint16_t>& phaseFrequencyDac)
    : BuilderBase(parent, "PhaseFrequencyDac Builder"),
      calibrationStore_(&calibrationStore),
      phaseFrequencyDac_(getDependencyEnabled(), phaseFrequencyDac) {}

void PhaseFrequencyDacBuilder::resolve() {
    // The store is read directly, not through an accessor, so new calibration data reaches the
    // output only when the builder is run again.
    phaseFrequencyDac_.set(calibrationStore_->getFreqDacValue());
}

// Keeps the board's address, not its calibration data, so the board must outlive the builder.
MainDacBuilder::MainDacBuilder(midt::Dependency& parent, VelmarHardwareInterface& board,
                               midt::CoercedWriterRecruiterInterface<std::uint16_t>& voltageRefAdjust)
    : BuilderBase(parent, "Main Dac Builder"),
      board_(&board),
      voltageRefAdjust_(getDependencyEnabled(), voltageRefAdjust) {}

void MainDacBuilder::resolve() {
    voltageRefAdjust_.set(board_->getCalibrationData().getGainDacValue());
}

}  // namespace qxVelmarQXFgenPlugin
