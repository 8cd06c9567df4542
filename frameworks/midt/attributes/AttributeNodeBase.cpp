/*
 * Builds an attribute's two vertices and the edge that makes coerced follow desired.
 */
#include "frameworks/midt/attributes/AttributeNodeBase.h"

namespace midt {

AttributeNodeBase::AttributeNodeBase(std::uint32_t attributeId, const char* channelName,
                                     iattr::DirtyableInterface& attribute)
    : desiredDependency_(attributeId, channelName ? channelName : "", attribute),
      coercedDependency_(attributeId, channelName ? channelName : "") {
    owner_.addDependency(coercedDependency_, desiredDependency_);
}

// owner_ is declared last, so it is destroyed first, while both vertices still exist.
AttributeNodeBase::~AttributeNodeBase() = default;

}  // namespace midt
