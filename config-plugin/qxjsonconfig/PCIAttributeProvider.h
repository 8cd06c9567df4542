#pragma once

#include <memory>

#include "config-plugin/qxjsonconfig/AttributeProviderInterface.h"
#include "config-plugin/qxqpxi/Item.h"

namespace qxjsonconfig {

// The board's PCI identity ("device_id", "subsystem_id": kept once both exist, 0 without a board) and
// its run-time location (bus, device, function; link widths, -1 without a board).
class PCIAttributeProvider : public AttributeProviderInterface {
public:
    void provide(DeviceIteratorInterface* device, ConfigurationData* configuration, cJSON* persisted,
                 cJSON* runTime) override;
    virtual void provideIdentity(DeviceIteratorInterface* device, cJSON* persisted);
    virtual void provideLocation(DeviceIteratorInterface* device, cJSON* runTime);
};

// Beside the PCI members, "pxi_chassis_number" and "pxi_slot_number": looked up in the PXI query library
// while the board is present (-1 when it gives nothing), kept while it is absent, -1 when missing. The
// library may be null; the provider keeps one session of it for its lifetime.
class PXIAttributeProvider : public PCIAttributeProvider {
public:
    explicit PXIAttributeProvider(qxqpxi::QPXILibrary* library);
    PXIAttributeProvider(const PXIAttributeProvider&) = delete;
    PXIAttributeProvider& operator=(const PXIAttributeProvider&) = delete;

    void provide(DeviceIteratorInterface* device, ConfigurationData* configuration, cJSON* persisted,
                 cJSON* runTime) override;

private:
    std::unique_ptr<qxqpxi::Session> session_;
};

}  // namespace qxjsonconfig
