#pragma once

#include <algorithm>
#include <type_traits>
#include <vector>

#include "builders/utilities/AttributeErrorInfo.h"
#include "builders/utilities/ChoiceEntries.h"
#include "foundation/FixedPoint/CompareDoubles.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "frameworks/midt/accessors/AttributeDesiredReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedWriterAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"
#include "frameworks/midt/builders/TrialValueCheck.h"

namespace qxVelmarQXFgenPlugin {

// Passes an attribute's desired value on to its output when the allowed-values constant lists it (an
// empty list allows everything). Doubles match within 1e-12 relative and NaN matches nothing; the output
// receives the desired value itself, not the list element it matched. Any other value is refused with
// 0xBFFA0010 and the whole allowed list in its stored order; the output then keeps its previous value. A
// check of a value refuses it alike, from the same list.
// Instances: double and the attribute enumerations.
//
// Thread: that of the tree.
template <typename T>
class VectorChoiceBuilder : public midt::BuilderBase, public TrialValueCheck {
public:
    VectorChoiceBuilder(midt::Dependency& parent,
                        midt::DesiredReaderAttributeRecruiterInterface<T>& attribute,
                        midt::CoercedReaderRecruiterInterface<std::vector<T>>& allowedValues,
                        midt::CoercedWriterRecruiterInterface<T>& output)
        : BuilderBase(parent, "VectorChoiceBuilder"),
          attribute_(getDependencyEnabled(), attribute),
          allowedValues_(getDependencyEnabled(), allowedValues),
          output_(getDependencyEnabled(), output) {}

    void resolve() override {
        output_.set(checkedChoice(identityOf(attribute_), attribute_.getDesired(), allowedValues_.get()));
    }

    void checkNamedTrial(const AttributeIdentity& attribute, double trial) const override {
        if (reads(attribute_, attribute))
            refuseUnlessAllowed(identityOf(attribute_), trialAs<T>(trial), allowedValues_.get());
    }

private:
    midt::AttributeDesiredReaderAccessor<T> attribute_;
    midt::CoercedReaderAccessor<std::vector<T>> allowedValues_;
    midt::CoercedWriterAccessor<T> output_;
};

}  // namespace qxVelmarQXFgenPlugin
