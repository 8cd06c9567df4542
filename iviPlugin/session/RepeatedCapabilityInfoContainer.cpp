#include "iviPlugin/session/RepeatedCapabilityInfoContainer.h"

#include <cstring>

#include "foundation/constants/RepeatedCapabilityNames.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"

namespace qxVelmarQXFgenPlugin {

RepeatedCapabilityInfoContainer::RepeatedCapabilityInfoContainer(miivi::IviWrapperInterface& ivi,
                                                                 const qxslid::iRepCapInfo& channels,
                                                                 const qxslid::iRepCapInfo& scriptTriggers,
                                                                 const qxslid::iRepCapInfo& markerEvents,
                                                                 const qxslid::iRepCapInfo& powerEnable)
    : ivi_(ivi),
      repeatedCapabilities_{{{"Channel", &channels},
                             {kScriptTriggerRepeatedCapabilityName, &scriptTriggers},
                             {kMarkerRepeatedCapabilityName, &markerEvents},
                             {kPowerEnableRepeatedCapabilityName, &powerEnable}}} {
    ivi_.BuildChannelTable(channels.allNames(), VI_FALSE, VI_NULL, false);
    for (auto it = repeatedCapabilities_.begin() + 1; it != repeatedCapabilities_.end(); ++it)
        ivi_.BuildRepCapTable(it->name, it->table->allNames(), false);
}

const qxslid::iRepCapInfo* RepeatedCapabilityInfoContainer::findForAttribute(ViAttr attributeId) const {
    IviAttrFlags flags = 0;
    ivi_.GetAttributeFlags(attributeId, &flags, false);
    if ((flags & IVI_VAL_MULTI_CHANNEL) == 0)
        return nullptr;
    ViConstString name = nullptr;
    ivi_.GetAttributeRepCapName(attributeId, &name, false);
    for (const RepeatedCapability& capability : repeatedCapabilities_) {
        if (name && std::strcmp(name, capability.name) == 0)
            return capability.table;
    }
    QXERR_THROW(qxzyl::kErrorSoftwareFault, "qxzyl::kErrorSoftwareFault");
}

}  // namespace qxVelmarQXFgenPlugin
