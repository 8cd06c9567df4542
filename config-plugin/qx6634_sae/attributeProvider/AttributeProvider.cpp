/*
 * Registers the member providers with the composite base by pointer. The order of the list in the
 * constructor, not that of the member declarations, decides the order of registration.
 */
#include "config-plugin/qx6634_sae/attributeProvider/AttributeProvider.h"

namespace qx6634_sae {

AttributeProvider::AttributeProvider(qxjsonconfig::AliasFactoryInterface& aliasFactory,
                                     qxqpxi::QPXILibrary* library)
    : alias_(aliasFactory), pxi_(library) {
    for (AttributeProviderInterface* member : std::initializer_list<AttributeProviderInterface*>{
             &alias_, &isSimulatedAndIsPresent_, &serialNumber_, &uuid_, &pxi_, &debugSession_,
             &interfacePath_, &hardwareRevision_})
        add(member);
}

}  // namespace qx6634_sae
