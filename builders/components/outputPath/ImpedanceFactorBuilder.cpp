#include "builders/components/outputPath/ImpedanceFactorBuilder.h"

#include <cmath>

#include "foundation/qxerr/ErrorCatalogue.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// The load impedance that stands for a load matched to the output impedance.
constexpr double kMatchedLoad = -1.0;

[[noreturn]] void throwInvalidLoad(double loadImpedance) {
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& elaboration) {
        elaboration.addUsageDouble("kUsageTypeRequestedValue", loadImpedance)
            .addUsageInt32("kUsageTypeMinValue", 0);
    });
}

// A short circuit takes no voltage: every gain and offset would be computed by dividing by a factor of 0.
[[noreturn]] void throwShortedLoad(const AttributeIdentity& identity) {
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& elaboration) {
        addAttributeElaboration(elaboration, identity)
            .addUsageDouble("kUsageTypeRequestedValue", 0.0)
            .addComment(
                "No voltage reaches a load of 0 ohms: give a load impedance above 0, or -1 for a load "
                "matched to the output impedance.");
    });
}

}  // namespace

ImpedanceFactorBuilder::ImpedanceFactorBuilder(
    midt::Dependency& parent, midt::DesiredReaderAttributeRecruiterInterface<double>& loadImpedance,
    midt::DesiredReaderAttributeRecruiterInterface<double>& outputImpedance,
    midt::CoercedWriterRecruiterInterface<double>& impedanceFactor)
    : BuilderBase(parent, "Impedance Factor Builder"),
      loadImpedance_(getDependencyEnabled(), loadImpedance),
      outputImpedance_(getDependencyEnabled(), outputImpedance),
      impedanceFactor_(getDependencyEnabled(), impedanceFactor) {}

void ImpedanceFactorBuilder::resolve() {
    bool probed = false;
    const double load = desiredOrTrial(loadImpedance_, probed);
    if (load != kMatchedLoad && !(load >= 0.0 && std::isfinite(load)))
        throwInvalidLoad(load);
    if (load == 0.0)
        throwShortedLoad(identityOf(loadImpedance_));
    if (probed)
        throw RangeProbe::Passed{};
    if (load == kMatchedLoad) {
        impedanceFactor_.set(0.5);
        return;
    }
    const double output = outputImpedance_.getDesired();
    impedanceFactor_.set(load / (output + load));
}

}  // namespace qxVelmarQXFgenPlugin
