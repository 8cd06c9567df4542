/*
 * Records the values of a set of attributes so that they can be put back later. Construction finds
 * the value type of each attribute and stores a closure holding its desired value, coerced value
 * and authorship; restore() runs those closures in the order they were recorded. The closures
 * point at the attributes themselves, so the attributes must outlive the snapshot.
 */
#include "session/SessionAttributeSnapshot.h"

#include <cstdint>
#include <string>

#include "experts/attributes/ValueTypeDispatch.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"
#include "frameworks/atat/attributes/Attribute.h"
#include "frameworks/midt/attributes/ComputedAttributeInterface.h"

namespace qxVelmarQXFgenPlugin {
namespace sessionAttributeSnapshot {

// Answers false and records nothing when the attribute does not hold a T, which lets the caller
// try the next type.
template <class T>
bool rememberAs(iattr::AttributeBaseInterface& base, std::vector<std::function<void()>>& restorers) {
    auto* attribute = dynamic_cast<atat::Attribute<T>*>(&base);
    if (attribute == nullptr)
        return false;
    // A value a builder wrote is written again: the one taken may predate the builder's first resolve.
    auto* computed = dynamic_cast<midt::ComputedAttributeInterface*>(attribute);
    // The values are copied now, while the two pointers are followed only at restore time. The
    // closure never alters its copies, so it can run more than once.
    restorers.push_back([attribute, computed, desired = attribute->getDesired(),
                         coerced = attribute->getCoerced(), authorship = attribute->getAuthorship()] {
        attribute->restoreDesired(desired, authorship);
        attribute->setCoerced(coerced);
        attribute->setDirty(true);
        if (computed)
            computed->markWritersResolveRequired();
    });
    return true;
}

// Tries every value type of the attribute catalogue.
bool remember(iattr::AttributeBaseInterface& attribute, std::vector<std::function<void()>>& restorers) {
    // Walks the enumerators by number and stops at the first type that matches. A value type
    // numbered outside kInt32 to kWfmType would not be tried, and its attribute would be refused.
    for (auto type = static_cast<std::uint8_t>(ValueType::kInt32);
         type <= static_cast<std::uint8_t>(ValueType::kWfmType); ++type) {
        if (visitValueType(static_cast<ValueType>(type), [&]<class T>(std::type_identity<T>) {
                return rememberAs<T>(attribute, restorers);
            }))
            return true;
    }
    return false;
}

}  // namespace sessionAttributeSnapshot

SessionAttributeSnapshot::SessionAttributeSnapshot(const atat::AttributeRegistry& registry)
    : SessionAttributeSnapshot(registry.attributes()) {}

SessionAttributeSnapshot::SessionAttributeSnapshot(
    const std::vector<iattr::AttributeBaseInterface*>& attributes) {
    for (iattr::AttributeBaseInterface* attribute : attributes) {
        // An unsupported type is refused while the snapshot is being taken, before any attribute
        // has been written.
        if (!sessionAttributeSnapshot::remember(*attribute, restorers_)) {
            QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault, [&](qxerr::ElaborationBuilder& b) {
                b.addUsageUInt32("kUsageTypeAttributeId", attribute->getId())
                    .addComment("Attribute of a value type the import cannot restore.");
            });
        }
    }
}

void SessionAttributeSnapshot::restore() const {
    for (const auto& restoreOne : restorers_)
        restoreOne();
}

}  // namespace qxVelmarQXFgenPlugin
