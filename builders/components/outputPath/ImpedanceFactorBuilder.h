#pragma once

#include "frameworks/midt/accessors/AttributeDesiredReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedWriterAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"
#include "frameworks/midt/builders/TrialValueCheck.h"

namespace qxVelmarQXFgenPlugin {

// The attributes whose desired values give a channel's impedance factor.
struct ImpedanceAttributes {
    midt::DesiredReaderAttributeRecruiterInterface<double>& loadImpedance;
    midt::DesiredReaderAttributeRecruiterInterface<double>& outputImpedance;
};

// The voltage-divider factor between a channel's output impedance and its load, by which the output-path
// builders scale their voltages: load / (output impedance + load), 0.5 for a matched load (load impedance
// -1), from the desired impedances. A load that is negative (other than -1), infinite or not a number is
// refused with 0xBFFA0010, and so is a load of 0, into which no voltage could be computed. The impedance
// factor builder and the voltage limits of the output paths read it alike.
class DesiredImpedanceFactor {
public:
    DesiredImpedanceFactor(midt::DependencyEnabledInterface& builder, const ImpedanceAttributes& attributes);

    double get() const { return withLoad(loadImpedance_.getDesired()); }
    // The factor with `load` in place of the desired load impedance.
    double withLoad(double load) const;
    bool readsLoad(const AttributeIdentity& attribute) const { return reads(loadImpedance_, attribute); }
    const midt::AttributeDesiredReaderAccessor<double>& loadImpedance() const { return loadImpedance_; }

private:
    midt::AttributeDesiredReaderAccessor<double> loadImpedance_;
    midt::AttributeDesiredReaderAccessor<double> outputImpedance_;
};

// Writes the channel's impedance factor; a refused load leaves it as it was.
//
// Thread: that of the tree.
class ImpedanceFactorBuilder : public midt::BuilderBase, public TrialValueCheck {
public:
    ImpedanceFactorBuilder(midt::Dependency& parent, const ImpedanceAttributes& attributes,
                           midt::CoercedWriterRecruiterInterface<double>& impedanceFactor);

    void resolve() override;
    void checkTrial(const AttributeIdentity& attribute, double trial) const override;

private:
    DesiredImpedanceFactor factor_;
    midt::CoercedWriterAccessor<double> impedanceFactor_;
};

}  // namespace qxVelmarQXFgenPlugin
