#pragma once

#include <functional>
#include <utility>

#include "attributes/IviAdapterInterface.h"
#include "builders/EnumerationEnforcerBuilder.h"
#include "frameworks/midt/accessors/AttributeDesiredReaderAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"

namespace qxVelmarQXFgenPlugin {

// Keeps an adapter showing what its internal attribute holds: each resolution converts the internal
// attribute's desired value and stores it into the adapter. A value outside the internal attribute's
// enumeration, or one the conversion refuses, raises, and the adapter keeps its value.
//
// Thread: that of the tree.
template <typename Internal, typename Presented>
class IviFgenAttributeResolverBuilder : public midt::BuilderBase {
public:
    using Conversion = std::function<Presented(const Internal&)>;

    IviFgenAttributeResolverBuilder(midt::Dependency& parent,
                                    midt::DesiredReaderAttributeRecruiterInterface<Internal>& internal,
                                    IviAdapterInterface<Presented, Internal>& adapter, Conversion conversion)
        : BuilderBase(parent, "IviFgenAttribute resolver builder"),
          internal_(getDependencyEnabled(), internal),
          adapter_(&adapter),
          conversion_(std::move(conversion)) {}

    void resolve() override {
        const Internal desired = internal_.getDesired();
        checkEnumeration(identityOf(internal_), desired);
        storeInternally(*adapter_, conversion_(desired));
    }

private:
    midt::AttributeDesiredReaderAccessor<Internal> internal_;
    IviAdapterInterface<Presented, Internal>* adapter_;
    Conversion conversion_;
};

}  // namespace qxVelmarQXFgenPlugin
