#pragma once

#include <cstdint>
#include <map>
#include <string>
#include "builders/utilities/RangeChecks.h"
#include "frameworks/midt/builders/TrialValueCheck.h"

#include "foundation/caseFolding/CaseFolding.h"
#include "frameworks/atat/attributes/Attribute.h"
#include "frameworks/enums/SampleClockMode.h"
#include "frameworks/midt/accessors/AttributeCoercedWriterAccessor.h"
#include "frameworks/midt/accessors/AttributeDesiredReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedWriterAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"
#include "hardware/settings/SettingEnumerations.h"

namespace qxvelmarcaldata {
class VelmarCalData;
}

// The board-level clocking builders: the reference clock, the channel's sample rate and resampler words,
// and the calibrated reference-oscillator and voltage-reference DAC codes.
namespace qxVelmarQXFgenPlugin {

class VelmarHardwareInterface;

template <typename T>
using CoercedWriterAttribute = midt::CoercedWriterAttributeRecruiterInterface<T>;
template <typename T>
using DesiredReaderAttribute = midt::DesiredReaderAttributeRecruiterInterface<T>;

// Checks the reference clock source name against "Ref Clock Source and Rate Map" and the requested frequency
// against the name's rate (0xBFFA0010, nothing written), then writes the board's source ("refClockSource"
// 2 onboard, 1 PXI clock), the lockstep clock flags 12110 (PXI) and 12240 (onboard), brings the IVI-class
// adapter and the lockstep source adapter in line with the name, and publishes the rate to lockstep
// attributes 4885 and 10882.
class RefClockBuilder : public midt::BuilderBase {
public:
    using RateMap = std::map<std::string, double, qxsstutf8::less>;
    using ClockSource = qxvelmarkbdtypes::nReferenceClock::ClockSource;

    RefClockBuilder(
        midt::Dependency& parent, midt::CoercedReaderRecruiterInterface<RateMap>& sourceAndRateMap,
        DesiredReaderAttribute<std::string>& source, atat::Attribute<int>& iviSourceAdapter,
        atat::Attribute<std::string>& lockstepSourceAdapter, DesiredReaderAttribute<double>& frequency,
        CoercedWriterAttribute<double>& lockstepRate4885, CoercedWriterAttribute<double>& lockstepRate10882,
        CoercedWriterAttribute<bool>& lockstepPxiSource, CoercedWriterAttribute<bool>& lockstepOnboardSource,
        midt::CoercedWriterRecruiterInterface<ClockSource>& refClockSource);

    void resolve() override;

private:
    double checkedRate(const RateMap& map, const std::string& source) const;
    void writeSourceClass(const std::string& source);

    midt::CoercedReaderAccessor<RateMap> sourceAndRateMap_;
    midt::AttributeDesiredReaderAccessor<std::string> source_;
    atat::Attribute<int>* const iviSourceAdapter_;
    atat::Attribute<std::string>* const lockstepSourceAdapter_;
    midt::AttributeDesiredReaderAccessor<double> frequency_;
    midt::AttributeCoercedWriterAccessor<double> lockstepRate4885_;
    midt::AttributeCoercedWriterAccessor<double> lockstepRate10882_;
    midt::AttributeCoercedWriterAccessor<bool> lockstepPxiSource_;
    midt::AttributeCoercedWriterAccessor<bool> lockstepOnboardSource_;
    midt::CoercedWriterAccessor<ClockSource> refClockSource_;
};

// The device constants that bound a channel's arbitrary-waveform sample rate, and the DAC rate.
struct SampleRateConstants {
    using Constant = midt::CoercedReaderRecruiterInterface<double>;
    Constant& minimumCompatibilityRate;
    Constant& maximumCompatibilityRate;
    Constant& minimumImageProtectedRate;
    Constant& maximumImageProtectedRate;
    Constant& dacRate;
};

// Checks a channel's requested sample rate against the range of its mode (digital filter enabled: image
// protected, else compatibility) and computes how the board produces it from the DAC rate D: the integer
// sample duplication n, the resampler's rate ratio (Q47) and bandwidth word (Q10), and the resampler's input
// rate. Compatibility mode makes n x rate the largest whole multiple of the rate strictly below D; image
// protected mode duplicates nothing. Clock modes other than 0 and 2 write 0 to all four outputs. The actual
// rate always equals the requested one. A refused rate (0xBFFA0010) writes nothing.
class SampleRateBuilder : public midt::BuilderBase, public TrialValueCheck {
public:
    SampleRateBuilder(midt::Dependency& parent, const SampleRateConstants& constants,
                      midt::CoercedReaderRecruiterInterface<SampleClockMode>& clockMode,
                      CoercedWriterAttribute<double>& sampleRate,
                      CoercedWriterAttribute<double>& actualSampleRate,
                      CoercedWriterAttribute<bool>& digitalFilterEnabled,
                      midt::CoercedWriterRecruiterInterface<unsigned long>& ratioWord,
                      midt::CoercedWriterRecruiterInterface<unsigned int>& integerSampleDuplication,
                      midt::CoercedWriterRecruiterInterface<unsigned int>& bandwidthWord,
                      midt::CoercedWriterRecruiterInterface<double>& inputSampleRate);

    void resolve() override;
    void checkTrial(const AttributeIdentity& attribute, double trial) const override;

private:
    // The range of the desired mode.
    ValueRange<double> range() const;
    ValueRange<double> rangeWithFilter(bool imageProtected) const;

    midt::CoercedReaderAccessor<double> minimumCompatibilityRate_;
    midt::CoercedReaderAccessor<double> maximumCompatibilityRate_;
    midt::CoercedReaderAccessor<double> minimumImageProtectedRate_;
    midt::CoercedReaderAccessor<double> maximumImageProtectedRate_;
    midt::CoercedReaderAccessor<double> dacRate_;
    midt::CoercedReaderAccessor<SampleClockMode> clockMode_;
    midt::AttributeCoercedWriterAccessor<double> sampleRate_;
    midt::AttributeCoercedWriterAccessor<double> actualSampleRate_;
    midt::AttributeCoercedWriterAccessor<bool> digitalFilterEnabled_;
    midt::CoercedWriterAccessor<unsigned long> ratioWord_;
    midt::CoercedWriterAccessor<unsigned int> integerSampleDuplication_;
    midt::CoercedWriterAccessor<unsigned int> bandwidthWord_;
    midt::CoercedWriterAccessor<double> inputSampleRate_;
};

// Copies the calibrated reference-oscillator DAC code of the store it was given into "phaseFrequencyDac".
// No input: it runs at the first verification and when marked explicitly.
class PhaseFrequencyDacBuilder : public midt::BuilderBase {
public:
    PhaseFrequencyDacBuilder(midt::Dependency& parent, qxvelmarcaldata::VelmarCalData& calibrationStore,
                             midt::CoercedWriterRecruiterInterface<std::uint16_t>& phaseFrequencyDac);
    void resolve() override;

private:
    qxvelmarcaldata::VelmarCalData* const calibrationStore_;
    midt::CoercedWriterAccessor<std::uint16_t> phaseFrequencyDac_;
};

// Copies the calibrated voltage-reference DAC code into "voltageRefAdjust", asking the board for its
// calibration data at every run. No input, like PhaseFrequencyDacBuilder.
class MainDacBuilder : public midt::BuilderBase {
public:
    MainDacBuilder(midt::Dependency& parent, VelmarHardwareInterface& board,
                   midt::CoercedWriterRecruiterInterface<std::uint16_t>& voltageRefAdjust);
    void resolve() override;

private:
    VelmarHardwareInterface* const board_;
    midt::CoercedWriterAccessor<std::uint16_t> voltageRefAdjust_;
};

}  // namespace qxVelmarQXFgenPlugin
