#pragma once

#include <cstdint>

#include "config-plugin/qxjsonconfig_sae/propertyProvider/CompositePropertyProvider.h"

namespace qxjsonconfig_sae {

// The facts that are the same for every board of the family: the vendor, the expert's one entry for the
// item and fixed flags and numbers. Never changes; takes no lock.
class HardCodedPropertyProvider : public ReadOnlyPropertyProvider {
public:
    HardCodedPropertyProvider(std::int32_t entryNumber, const char* expertName);

    std::int32_t providesProperty(std::uint32_t tag) override { return children_.providesProperty(tag); }
    void getProperties(const sysapicpp::PropertyBagHandle& bag) override { children_.getProperties(bag); }

private:
    CompositePropertyProvider children_;
};

}  // namespace qxjsonconfig_sae
