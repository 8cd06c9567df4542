#pragma once

#include "attributes/IviAdapterInterface.h"
#include "frameworks/midt/builders/BuilderBase.h"

namespace qxVelmarQXFgenPlugin {

// Owns the desired-value writer of an internal attribute and lends it to the attribute's adapter, so that
// setting the adapter writes the internal attribute through a tree edge of this builder. Resolving does
// nothing.
//
// Thread: that of the tree.
template <typename Internal, typename Presented>
class IviFgenAttributeSetupBuilder : public midt::BuilderBase {
public:
    IviFgenAttributeSetupBuilder(midt::Dependency& parent,
                                 midt::DesiredWriterAttributeRecruiterInterface<Internal>& internal,
                                 IviAdapterInterface<Presented, Internal>& adapter)
        : BuilderBase(parent, "IviFgenAttribute Setup builder"),
          writer_(getDependencyEnabled(), internal),
          adapter_(&adapter) {
        adapter_->setTargetWriter(&writer_);
    }

    void resolve() override {}

private:
    midt::AttributeDesiredWriterAccessor<Internal> writer_;
    IviAdapterInterface<Presented, Internal>* adapter_;
};

}  // namespace qxVelmarQXFgenPlugin
