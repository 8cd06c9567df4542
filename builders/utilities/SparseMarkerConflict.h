#pragma once

#include <cstdint>
#include <string>

#include "frameworks/atat/attributes/AttributeElaboration.h"

namespace qxVelmarQXFgenPlugin {

// A value of an attribute that would change what the user's sparse marker `marker` holds (its destination,
// its positions) is refused with 0xBFFA0010, naming the marker as the conflicting property and giving the
// only value the attribute takes while the marker is there. A Set, a Check and a commit refuse alike.
[[noreturn]] void refuseOverSparseMarker(const AttributeIdentity& attribute, const std::string& value,
                                         const std::string& marker, const std::string& taken);
[[noreturn]] void refuseOverSparseMarker(const AttributeIdentity& attribute, std::int32_t value,
                                         const std::string& marker, std::int32_t taken);

}  // namespace qxVelmarQXFgenPlugin
