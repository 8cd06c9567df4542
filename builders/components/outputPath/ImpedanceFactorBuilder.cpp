#include "builders/components/outputPath/ImpedanceFactorBuilder.h"

#include <cmath>

#include "foundation/qxerr/ErrorCatalogue.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// The load impedance that stands for a load matched to the output impedance.
constexpr double kMatchedLoad = -1.0;

// Every read resolves the builder: a refusal that named no attribute would blame whatever the caller asked.
[[noreturn]] void throwInvalidLoad(const AttributeIdentity& identity, double loadImpedance) {
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& elaboration) {
        addAttributeElaboration(elaboration, identity)
            .addUsageDouble("kUsageTypeRequestedValue", loadImpedance)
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

// A load so small that its share of the output rounds to 0 is a short circuit to every gain and offset.
[[noreturn]] void throwLoadTakingNoVoltage(const AttributeIdentity& identity, double loadImpedance) {
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& elaboration) {
        addAttributeElaboration(elaboration, identity)
            .addUsageExactDouble("kUsageTypeRequestedValue", loadImpedance)
            .addComment(
                "No voltage reaches a load this small: give a larger load impedance, or -1 for a load "
                "matched to the output impedance.");
    });
}

}  // namespace

DesiredImpedanceFactor::DesiredImpedanceFactor(midt::DependencyEnabledInterface& builder,
                                               const ImpedanceAttributes& attributes)
    : loadImpedance_(builder, attributes.loadImpedance),
      outputImpedance_(builder, attributes.outputImpedance) {}

double DesiredImpedanceFactor::withLoad(double load) const {
    if (load != kMatchedLoad && !(load >= 0.0 && std::isfinite(load)))
        throwInvalidLoad(identityOf(loadImpedance_), load);
    if (load == 0.0)
        throwShortedLoad(identityOf(loadImpedance_));
    if (load == kMatchedLoad)
        return 0.5;
    const double factor = load / (outputImpedance_.getDesired() + load);
    if (factor == 0.0)
        throwLoadTakingNoVoltage(identityOf(loadImpedance_), load);
    return factor;
}

ImpedanceFactorBuilder::ImpedanceFactorBuilder(midt::Dependency& parent,
                                               const ImpedanceAttributes& attributes,
                                               midt::CoercedWriterRecruiterInterface<double>& impedanceFactor)
    : BuilderBase(parent, "Impedance Factor Builder"),
      factor_(getDependencyEnabled(), attributes),
      impedanceFactor_(getDependencyEnabled(), impedanceFactor) {}

void ImpedanceFactorBuilder::resolve() {
    impedanceFactor_.set(factor_.get());
}

void ImpedanceFactorBuilder::checkTrial(const AttributeIdentity& attribute, double trial) const {
    if (factor_.readsLoad(attribute))
        factor_.withLoad(trial);
}

}  // namespace qxVelmarQXFgenPlugin
