/*
 * Fills a composite with constants at construction and forwards every query to it, so no state
 * changes afterwards.
 */
#include "config-plugin/qxjsonconfig_sae/propertyProvider/HardCodedPropertyProvider.h"

#include "config-plugin/qxjsonconfig_sae/propertyProvider/ConstantPropertyProvider.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/Properties.h"

namespace qxjsonconfig_sae {

HardCodedPropertyProvider::HardCodedPropertyProvider(std::int32_t entryNumber, const char* expertName) {
    using namespace properties;
    children_.emplace<ConstantPropertyProvider<Fixed1023000>>(1);
    // The count of 1 goes with the single entry number, name and two fixed entry values that
    // follow, all at their group's base tag. A second entry would need a higher count and tags at
    // base plus 1.
    children_.emplace<ConstantPropertyProvider<ExpertEntryCount>>(1);
    children_.emplace<ConstantPropertyProvider<ExpertEntryNumber>>(entryNumber);
    children_.emplace<ConstantPropertyProvider<ExpertName>>(expertName);
    children_.emplace<ConstantPropertyProvider<ExpertEntryFixed1037000>>(0x170000u);
    children_.emplace<ConstantPropertyProvider<ExpertEntryFixed1054000>>(true);
    children_.emplace<ConstantPropertyProvider<Fixed106F000>>(1);
    children_.emplace<ConstantPropertyProvider<Fixed1001000>>(true);
    children_.emplace<ConstantPropertyProvider<Fixed1028000>>(false);
    children_.emplace<ConstantPropertyProvider<Fixed1008000>>(true);
    children_.emplace<ConstantPropertyProvider<VendorName>>("Halvard");
}

}  // namespace qxjsonconfig_sae
