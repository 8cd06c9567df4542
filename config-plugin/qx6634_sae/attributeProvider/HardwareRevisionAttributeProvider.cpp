/*
 * Puts the board's revision letter into the run-time object. With a device, revisionOf reads the
 * number from it and converts it; without one nothing is read, and the persisted object is not
 * touched in either case.
 */
#include "config-plugin/qx6634_sae/attributeProvider/HardwareRevisionAttributeProvider.h"

#include <cstdint>
#include <string>

#include "config-plugin/qxjsonconfig/DeviceIteratorInterface.h"
#include "config-plugin/qxjsonconfig/Keys.h"
#include "config-plugin/qxjsonlh/Json.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"

namespace qx6634_sae {
namespace {

constexpr std::uint32_t kLastRevision = 'Z' - 'A';

std::string revisionOf(qxjsonconfig::DeviceIteratorInterface& device) {
    std::uint32_t number = 0;
    device.getDevicePropertyUInt32("hardwareRevision", number);
    // Checked before the addition, since 26 would otherwise yield '[', the character after 'Z'.
    if (number > kLastRevision)
        QXERR_THROW_ENTRY(qxerr::catalogue::qxapalerr_hardwareFault);
    return std::string(1, static_cast<char>('A' + number));
}

}  // namespace

void HardwareRevisionAttributeProvider::provide(qxjsonconfig::DeviceIteratorInterface* device,
                                                qxjsonconfig::ConfigurationData*, cJSON*, cJSON* runTime) {
    qxjsonlh::setObjectItem(runTime, qxjsonconfig::keys::hardware_revision,
                            device ? revisionOf(*device) : std::string("A"));
}

}  // namespace qx6634_sae
