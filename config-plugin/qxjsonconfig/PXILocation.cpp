/*
 * Turns a board's bus properties into a PCI address and asks a PXI session for the chassis and
 * slot at that address.
 */
#include "config-plugin/qxjsonconfig/PXILocation.h"

#include "config-plugin/qxjsonconfig/DeviceIteratorInterface.h"

namespace qxjsonconfig {

qxqpxi::PCIAddress readPCIAddress(DeviceIteratorInterface& device) {
    // Zeroing the whole address sets the fields that are not read below, the domain among them, to
    // 0.
    qxqpxi::PCIAddress address{};
    device.getBusPropertyUInt32("pciBusNumber", address.bus);
    device.getBusPropertyUInt32("pciDeviceNumber", address.device);
    device.getBusPropertyUInt32("pciFunctionNumber", address.function);
    return address;
}

PXILocation lookUpPXILocation(const qxqpxi::Session& session, const qxqpxi::PCIAddress& address) {
    // The opened device is a local object, so it lasts just for the two attribute reads.
    const qxqpxi::Device device = session.openDevice(address);
    return {static_cast<std::int32_t>(device.getU32Attribute(qxqpxi_AttributeChassisNumber)),
            static_cast<std::int32_t>(device.getU32Attribute(qxqpxi_AttributeSlotNumber))};
}

}  // namespace qxjsonconfig
