#pragma once

#include <cstdint>
#include <string>

#include "attributes/IviAdapterInterface.h"
#include "frameworks/midt/builders/BuilderBase.h"

namespace qxVelmarQXFgenPlugin {

// Lends the reference clock source's desired-value writer to both of its views: the IVI reference clock
// code and the lockstep source name. Resolving does nothing.
//
// Thread: that of the tree.
class RefClockSourceAttributeSetupBuilder : public midt::BuilderBase {
public:
    RefClockSourceAttributeSetupBuilder(midt::Dependency& parent,
                                        midt::DesiredWriterAttributeRecruiterInterface<std::string>& source,
                                        IviAdapterInterface<std::int32_t, std::string>& iviAdapter,
                                        IviAdapterInterface<std::string, std::string>& lockstepAdapter);

    void resolve() override {}

private:
    midt::AttributeDesiredWriterAccessor<std::string> writer_;
    IviAdapterInterface<std::int32_t, std::string>* iviAdapter_;
    IviAdapterInterface<std::string, std::string>* lockstepAdapter_;
};

}  // namespace qxVelmarQXFgenPlugin
