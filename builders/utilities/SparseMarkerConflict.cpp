/*
 * Raises the refusal of a value that conflicts with a sparse marker, for string and integer
 * attributes. Both public overloads forward to one template, which picks the entry type by
 * overload and does not return.
 */
#include "builders/utilities/SparseMarkerConflict.h"

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"

namespace qxVelmarQXFgenPlugin {
namespace {

void addValue(qxerr::ElaborationBuilder& b, const char* usage, const std::string& value) {
    b.addUsageString(usage, value);
}

void addValue(qxerr::ElaborationBuilder& b, const char* usage, std::int32_t value) {
    b.addUsageInt32(usage, value);
}

// The addValue overloads must stand above this template, since a later one in this namespace would
// not be found for these argument types. Value and taken share T, so both are written as the same
// kind of entry.
template <typename T>
[[noreturn]] void refuse(const AttributeIdentity& attribute, const T& value, const std::string& marker,
                         const T& taken) {
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE_ivierrors, [&](qxerr::ElaborationBuilder& b) {
        b.addUsageUInt32("kUsageTypeAttributeId", attribute.id)
            .addUsageString("kUsageTypeChannelName", attribute.channelName);
        addValue(b, "kUsageTypeInvalidValue", value);
        b.addUsageString("kUsageTypeConflictingProperty", "sparse marker " + marker);
        addValue(b, "kUsageTypeValidValues", taken);
    });
}

}  // namespace

void refuseOverSparseMarker(const AttributeIdentity& attribute, const std::string& value,
                            const std::string& marker, const std::string& taken) {
    refuse(attribute, value, marker, taken);
}

void refuseOverSparseMarker(const AttributeIdentity& attribute, std::int32_t value, const std::string& marker,
                            std::int32_t taken) {
    refuse(attribute, value, marker, taken);
}

}  // namespace qxVelmarQXFgenPlugin
