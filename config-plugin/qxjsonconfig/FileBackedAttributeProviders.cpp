/*
 * Fills in a device's missing simulation and debug-session members in the persisted object and
 * derives the run-time presence flag from the first of these.
 */
#include "config-plugin/qxjsonconfig/FileBackedAttributeProviders.h"

#include "config-plugin/qxjsonconfig/Keys.h"

namespace qxjsonconfig {

IsSimulatedAndIsPresentAttributeProvider::IsSimulatedAndIsPresentAttributeProvider()
    : GenericFileBackedAttributeProvider<bool>(keys::simulated, false) {}

void IsSimulatedAndIsPresentAttributeProvider::provide(DeviceIteratorInterface* device,
                                                       ConfigurationData* configuration, cJSON* persisted,
                                                       cJSON* runTime) {
    // Must run first so that the member read below exists: with no device and nothing stored,
    // false is written here and presence comes out false.
    GenericFileBackedAttributeProvider<bool>::provide(device, configuration, persisted, runTime);
    const bool present = device || qxjsonlh::getMemberValue<bool>(persisted, keys::simulated);
    qxjsonlh::setObjectItem(runTime, keys::is_present, present);
}

DebugSessionAttributeProvider::DebugSessionAttributeProvider()
    : configuration_(keys::debug_session_configuration, 1u),
      outOfProcess_(keys::debug_session_server_is_out_of_process, false) {
    // The composite gets pointers to this object's own members, which are constructed before this
    // body runs.
    add(&configuration_);
    add(&outOfProcess_);
}

}  // namespace qxjsonconfig
