#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "foundation/qxhtl/CaseFolding.h"
#include "frameworks/atat/attributes/Attribute.h"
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

    RefClockBuilder(midt::Dependency& parent, midt::CoercedReaderRecruiterInterface<RateMap>& sourceAndRateMap,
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
