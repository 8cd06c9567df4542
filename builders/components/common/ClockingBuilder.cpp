#include "builders/components/common/ClockingBuilder.h"

#include <vector>

#include "builders/components/common/ReferenceClockSourceNames.h"
#include "builders/utilities/ElaborationEntries.h"
#include "foundation/FixedPoint/CompareDoubles.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"
#include "frameworks/atat/attributes/AttributeElaboration.h"
#include "hardware/VelmarHardwareInterface.h"
#include "qxVelmarCalData/VelmarCalData.h"

namespace qxVelmarQXFgenPlugin {
namespace {

constexpr std::uint32_t kBoardSourceOnboard = 2;
constexpr std::uint32_t kBoardSourcePxi = 1;

}  // namespace

RefClockBuilder::RefClockBuilder(midt::Dependency& parent,
                                 midt::CoercedReaderRecruiterInterface<RateMap>& sourceAndRateMap,
                                 DesiredReaderAttribute<std::string>& source, atat::Attribute<int>& iviSourceAdapter,
                                 atat::Attribute<std::string>& lockstepSourceAdapter,
                                 DesiredReaderAttribute<double>& frequency,
                                 CoercedWriterAttribute<double>& lockstepRate4885,
                                 CoercedWriterAttribute<double>& lockstepRate10882,
                                 CoercedWriterAttribute<bool>& lockstepPxiSource,
                                 CoercedWriterAttribute<bool>& lockstepOnboardSource,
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

void RefClockBuilder::resolve() {
    const RateMap map = sourceAndRateMap_.get();
    const std::string source = source_.getDesired();
    const double rate = checkedRate(map, source);
    writeSourceClass(source);
    if (!referenceClockSourceMatches(source, iviSourceAdapter_->getDesired()))
        iviSourceAdapter_->setWithSetterHooks(referenceClockSourceKind(source), atat::Authorship::kSetInternally, true);
    lockstepSourceAdapter_->setWithSetterHooks(source, atat::Authorship::kSetInternally, true);
    lockstepRate4885_.setCoerced(rate);
    lockstepRate10882_.setCoerced(rate);
}

// clang-format off
double RefClockBuilder::checkedRate(const RateMap& map, const std::string& source) const {
    const auto found = map.find(source);
    if (found == map.end()) {
        std::vector<std::string> names;
        for (const auto& entry : map)
            names.push_back(entry.first);
        const auto identity = identityOf(source_.getAttribute());
        QXERR_THROW((((-2147483647L-1) + 0x3FFA0000L) + 0x10), "(((-2147483647L-1) + 0x3FFA0000L) + 0x10)", [&](qxerr::ElaborationBuilder& elaboration) {
            addAttributeElaboration(elaboration, identity).addUsageString("kUsageTypeInvalidValue", source);
            appendStringListUsage(elaboration, {"kUsageTypeValidValues", names});
        });
    }
    const double rate = found->second;
    const double frequency = frequency_.getDesired();
    if (compareDoubles(frequency, rate) != 0) {
        const auto identity = identityOf(frequency_.getAttribute());
        QXERR_THROW((((-2147483647L-1) + 0x3FFA0000L) + 0x10), "(((-2147483647L-1) + 0x3FFA0000L) + 0x10)", [&](qxerr::ElaborationBuilder& elaboration) {
            addAttributeElaboration(elaboration, identity)
                .addUsageDouble("kUsageTypeInvalidValue", frequency)
                .addUsageDouble("kUsageTypeValidValues", rate);
        });
    }
    return rate;
}
// clang-format on

void RefClockBuilder::writeSourceClass(const std::string& source) {
    const std::int32_t kind = referenceClockSourceKind(source);
    if (kind == kReferenceClockOther) {
        QXERR_THROW(qxzyl::kErrorSoftwareFault, "qxzyl::kErrorSoftwareFault", [](qxerr::ElaborationBuilder& elaboration) {
            elaboration.addComment("Unknown clock string!  Should have been validated!");
        });
    }
    const bool pxi = kind == kReferenceClockPxi;
    refClockSource_.set(ClockSource{pxi ? kBoardSourcePxi : kBoardSourceOnboard});
    lockstepPxiSource_.setCoerced(pxi);
    lockstepOnboardSource_.setCoerced(!pxi);
}

PhaseFrequencyDacBuilder::PhaseFrequencyDacBuilder(midt::Dependency& parent,
                                                   qxvelmarcaldata::VelmarCalData& calibrationStore,
                                                   midt::CoercedWriterRecruiterInterface<std::uint16_t>& phaseFrequencyDac)
    : BuilderBase(parent, "PhaseFrequencyDac Builder"),
      calibrationStore_(&calibrationStore),
      phaseFrequencyDac_(getDependencyEnabled(), phaseFrequencyDac) {}

void PhaseFrequencyDacBuilder::resolve() {
    phaseFrequencyDac_.set(calibrationStore_->getFreqDacValue());
}

MainDacBuilder::MainDacBuilder(midt::Dependency& parent, VelmarHardwareInterface& board,
                               midt::CoercedWriterRecruiterInterface<std::uint16_t>& voltageRefAdjust)
    : BuilderBase(parent, "Main Dac Builder"), board_(&board), voltageRefAdjust_(getDependencyEnabled(), voltageRefAdjust) {}

void MainDacBuilder::resolve() {
    voltageRefAdjust_.set(board_->getCalibrationData().getGainDacValue());
}

}  // namespace qxVelmarQXFgenPlugin
