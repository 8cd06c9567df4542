#pragma once

#include "config-plugin/qxjsonconfig/PXIAliasFactory.h"
#include "config-plugin/qxjsonconfig_sae/deviceInterface/CreateNewItemInterface.h"
#include "config-plugin/qxjsonconfig_sae/deviceInterface/ModelNameAndModelNumberMapperInterface.h"

namespace qxjsonconfig_sae {

// Creates simulated PXI boards: the bag names the simulated flag (true), the vendor, the model, the PXI
// chassis ("PXI<n>", n from 1) and slot (from 2) and optionally the alias; a missing alias is made from
// chassis and slot. The checks run in that order and the first failing one decides the error; the entry
// is written only once every check has passed. No state; any thread may call.
class PXICreateNewSimulatedItem : public CreateNewItemInterface {
public:
    // Neither is owned; both must outlive the object.
    PXICreateNewSimulatedItem(ModelNameAndModelNumberMapperInterface& models,
                              qxjsonconfig::PXIAliasFactory& aliases)
        : models_(models), aliases_(aliases) {}

    void createNewItem(const sysapicpp::PropertyBagHandle& bag, qxjsonconfig::ConfigurationData& data,
                       std::set<std::uint32_t>& accepted, cJSON* persisted) override;

private:
    ModelNameAndModelNumberMapperInterface& models_;
    qxjsonconfig::PXIAliasFactory& aliases_;
};

}  // namespace qxjsonconfig_sae
