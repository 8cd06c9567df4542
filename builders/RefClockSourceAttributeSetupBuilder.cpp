/*
 * Points both views of the reference clock source at one shared writer during construction, so
 * that they write the same desired string.
 */
#include "builders/RefClockSourceAttributeSetupBuilder.h"

namespace qxVelmarQXFgenPlugin {

RefClockSourceAttributeSetupBuilder::RefClockSourceAttributeSetupBuilder(
    midt::Dependency& parent, midt::DesiredWriterAttributeRecruiterInterface<std::string>& source,
    IviAdapterInterface<std::int32_t, std::string>& iviAdapter,
    IviAdapterInterface<std::string, std::string>& lockstepAdapter)
    : BuilderBase(parent, "RefClockSource Attribute Setup builder"),
      writer_(getDependencyEnabled(), source),
      iviAdapter_(&iviAdapter),
      lockstepAdapter_(&lockstepAdapter) {
    // The writer is a member, so the pointer is good only while this builder lives.
    iviAdapter_->setTargetWriter(&writer_);
    lockstepAdapter_->setTargetWriter(&writer_);
}

}  // namespace qxVelmarQXFgenPlugin
