#pragma once

#include "builders/utilities/RangeChecks.h"
#include "frameworks/midt/accessors/AttributeDesiredReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedWriterAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"

namespace qxVelmarQXFgenPlugin {

// The voltage-divider factor between a channel's output impedance and its load, by which the output-path
// builders scale their voltages: load / (output impedance + load), 0.5 for a matched load (load impedance
// -1). A load that is negative (other than -1), infinite or not a number is refused with 0xBFFA0010,
// leaving the factor as it was, and so is a load of 0, into which no voltage could be computed.
//
// Thread: that of the tree.
class ImpedanceFactorBuilder : public midt::BuilderBase, public RangeCheckingBuilder {
public:
    ImpedanceFactorBuilder(midt::Dependency& parent,
                           midt::DesiredReaderAttributeRecruiterInterface<double>& loadImpedance,
                           midt::DesiredReaderAttributeRecruiterInterface<double>& outputImpedance,
                           midt::CoercedWriterRecruiterInterface<double>& impedanceFactor);

    void resolve() override;

private:
    midt::AttributeDesiredReaderAccessor<double> loadImpedance_;
    midt::AttributeDesiredReaderAccessor<double> outputImpedance_;
    midt::CoercedWriterAccessor<double> impedanceFactor_;
};

}  // namespace qxVelmarQXFgenPlugin
