#pragma once

#include "builders/utilities/RangeChecks.h"
#include "frameworks/midt/accessors/CoercedReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedWriterAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"

namespace qxVelmarQXFgenPlugin {

// Passes a numeric attribute on to its output when it lies between a minimum and a maximum constant, both
// included (enforceDesiredInRange); a refused value leaves the output as it was. Instances: <double,
// double>, and <int, unsigned short>, which stores the low 16 bits, so that a DAC code of -1 becomes 65535.
//
// Thread: that of the tree.
template <typename Value, typename Output>
class RangeEnforcerBuilder : public midt::BuilderBase, public RangeCheckingBuilder {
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
        const Value minimum = minimum_.get();
        const Value maximum = maximum_.get();
        output_.set(static_cast<Output>(enforceDesiredInRange(attribute_, minimum, maximum)));
    }

private:
    midt::AttributeDesiredReaderAccessor<Value> attribute_;
    midt::CoercedWriterAccessor<Output> output_;
    midt::CoercedReaderAccessor<Value> minimum_;
    midt::CoercedReaderAccessor<Value> maximum_;
};

}  // namespace qxVelmarQXFgenPlugin
