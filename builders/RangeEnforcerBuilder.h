#pragma once

#include "builders/utilities/RangeChecks.h"
#include "frameworks/midt/accessors/CoercedReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedWriterAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"
#include "frameworks/midt/builders/TrialValueCheck.h"

namespace qxVelmarQXFgenPlugin {

// Passes a numeric attribute on to its output when it lies between a minimum and a maximum constant, both
// included; a refused value leaves the output as it was. Instances: <double,
// double>, and <int, unsigned short>, which stores the low 16 bits, so that a DAC code of -1 becomes 65535.
//
// Thread: that of the tree.
template <typename Value, typename Output>
class RangeEnforcerBuilder : public midt::BuilderBase, public TrialValueCheck {
public:
    RangeEnforcerBuilder(midt::Dependency& parent,
                         midt::DesiredReaderAttributeRecruiterInterface<Value>& attribute,
                         midt::CoercedWriterRecruiterInterface<Output>& output,
                         midt::CoercedReaderRecruiterInterface<Value>& minimum,
                         midt::CoercedReaderRecruiterInterface<Value>& maximum)
        : BuilderBase(parent, "RangeEnforcer Builder"),
          attribute_(getDependencyEnabled(), attribute),
          output_(getDependencyEnabled(), output),
          minimum_(getDependencyEnabled(), minimum),
          maximum_(getDependencyEnabled(), maximum) {}

    void resolve() override {
        output_.set(
            static_cast<Output>(enforceInRange(attribute_.getDesired(), identityOf(attribute_), range())));
    }

    void checkNamedTrial(const AttributeIdentity& attribute, double trial) const override {
        if (reads(attribute_, attribute))
            enforceInRange(trialAs<Value>(trial), attribute, range());
    }

private:
    ValueRange<Value> range() const { return {minimum_.get(), maximum_.get()}; }

    midt::AttributeDesiredReaderAccessor<Value> attribute_;
    midt::CoercedWriterAccessor<Output> output_;
    midt::CoercedReaderAccessor<Value> minimum_;
    midt::CoercedReaderAccessor<Value> maximum_;
};

}  // namespace qxVelmarQXFgenPlugin
