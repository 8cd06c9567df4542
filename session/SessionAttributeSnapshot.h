#pragma once

#include <functional>
#include <vector>

#include "frameworks/atat/attributes/AttributeRegistry.h"

namespace qxVelmarQXFgenPlugin {

// The state of every attribute of a driver session, or of some of them (desired and coerced value,
// authorship), taken before an import changes them, so that an import refused half-way can put the
// session back as it was. The
// attributes are not owned and must outlive the snapshot; the registry must not change in between.
//
// Thread: the caller of an exported function, under the IVI session lock.
class SessionAttributeSnapshot {
public:
    // Raises 0xBFFA9178 for an attribute of a value type it cannot keep, before anything is taken.
    explicit SessionAttributeSnapshot(const atat::AttributeRegistry& registry);
    // The state of these attributes only.
    explicit SessionAttributeSnapshot(const std::vector<iattr::AttributeBaseInterface*>& attributes);

    // Every attribute back to its state as taken, without the setters' hooks and marked dirty, so that the
    // dependency tree takes all of it in again at the next verify; the builders that write an attribute
    // write it again then, so that a value taken before they first ran is not kept.
    void restore() const;

private:
    std::vector<std::function<void()>> restorers_;
};

}  // namespace qxVelmarQXFgenPlugin
