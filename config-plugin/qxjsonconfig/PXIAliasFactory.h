#pragma once

#include <cstdint>
#include <string>

#include "config-plugin/qxjsonconfig/SimpleAliasFactory.h"
#include "config-plugin/qxqpxi/QPXILibrary.h"

namespace qxjsonconfig {

// "PXI<chassis>Slot<slot>", made unique ignoring case among the aliases (PXI1Slot4_1, PXI1Slot4_2, ...).
std::string makePXIAlias(std::int32_t chassis, std::int32_t slot, ConfigurationData& data);

// The PXI alias of a board whose chassis and slot the PXI query library knows; otherwise the numbered
// alias of the base name. The library may be null (not loaded); it must outlive the factory.
class PXIAliasFactory : public AliasFactoryInterface {
public:
    PXIAliasFactory(qxqpxi::QPXILibrary* library, const char* baseName)
        : library_(library), simple_(baseName) {}
    std::string makeAlias(DeviceIteratorInterface* device, ConfigurationData& data) override;

private:
    qxqpxi::QPXILibrary* library_;
    SimpleAliasFactory simple_;
};

}  // namespace qxjsonconfig
