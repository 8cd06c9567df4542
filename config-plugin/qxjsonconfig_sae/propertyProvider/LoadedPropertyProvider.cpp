/*
 * Runs the load cycle for derived providers: load fills their values and getProperties writes them
 * under the same mutex, so a writer waits for a running load instead of meeting half-replaced
 * values.
 */
#include "config-plugin/qxjsonconfig_sae/propertyProvider/LoadedPropertyProvider.h"

namespace qxjsonconfig_sae {

std::int32_t LoadedPropertyProvider::providesProperty(std::uint32_t tag) {
    return isOwnTag(tag) ? kProvided : children_.providesProperty(tag);
}

void LoadedPropertyProvider::invalidate() {
    const std::lock_guard lock(mutex_);
    loaded_ = false;
}

void LoadedPropertyProvider::getProperties(const sysapicpp::PropertyBagHandle& bag) {
    children_.getProperties(bag);
    const std::lock_guard lock(mutex_);
    writeValues(bag);
}

void LoadedPropertyProvider::load() {
    const std::lock_guard lock(mutex_);
    if (loaded_)
        return;
    readValues();
    // Set last, so that after an exception from readValues the next load tries again.
    loaded_ = true;
}

}  // namespace qxjsonconfig_sae
