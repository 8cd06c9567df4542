#include "miivi/attributes/AttributeAccess.h"

#include <cstring>
#include <memory>

#include "miivi/attributes/IviSessionLock.h"

namespace miivi {

void getAttributeString(IviWrapperInterface& wrapper, ViConstString channelName, ViAttr id,
                        ViInt32 optionFlags, std::string& value) {
    IviSessionLock lock(wrapper);
    const ViStatus needed = namingAttributeTypeOnMismatch(wrapper, id, [&] {
        return wrapper.GetAttributeViString(channelName, id, optionFlags, 0, VI_NULL, false);
    });
    const ViInt32 size = needed > 0 ? needed : 1;
    auto buffer = std::make_unique<ViChar[]>(static_cast<std::size_t>(size));
    wrapper.GetAttributeViString(channelName, id, optionFlags, size, buffer.get(), false);
    value.assign(buffer.get(), strnlen(buffer.get(), static_cast<std::size_t>(size)));
}

}  // namespace miivi
