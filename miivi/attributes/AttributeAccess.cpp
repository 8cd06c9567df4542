/*
 * Completes engine refusals with the attribute and channel they concern, and reads string
 * attributes whose length is not known beforehand. The typed access templates catch an engine
 * exception, pass it through nameRefusedAttribute, which extends its status in place, and rethrow
 * the same object.
 */
#include "miivi/attributes/AttributeAccess.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "miivi/attributes/IviSessionLock.h"
#include "miivi/attributes/TypeMismatch.h"

namespace miivi {
namespace {

// The engine's refusals of the identifier or the channel name it was given.
constexpr std::int32_t kRefusalsOfWhatWasNamed[] = {
    qxerr::catalogue::ERR_INVALID_ATTRIBUTE.code,
    qxerr::catalogue::ERR_ATTRIBUTE_NOT_SUPPORTED.code,
    qxerr::catalogue::ERR_ATTR_NOT_WRITABLE.code,
    qxerr::catalogue::ERR_ATTR_NOT_READABLE.code,
    qxerr::catalogue::ERR_UNKNOWN_CHANNEL_NAME.code,
    qxerr::catalogue::ERR_BAD_CHANNEL_NAME.code,
    qxerr::catalogue::ERR_CHANNEL_NAME_REQUIRED.code,
    qxerr::catalogue::ERR_CHANNEL_NAME_NOT_ALLOWED.code,
    qxerr::catalogue::ERR_ATTR_NOT_VALID_FOR_CHANNEL.code,
};

}  // namespace

void nameRefusedAttribute(IviWrapperInterface& wrapper, qxerr::Exception& refused, ViConstString channelName,
                          ViAttr id) {
    // The mismatch code is absent from the list searched below, so it has to be handled before
    // that search.
    if (refused.code() == qxerr::catalogue::ERR_TYPES_DO_NOT_MATCH.code)
        throwNamingAttributeType(wrapper, id, refused);
    if (std::find(std::begin(kRefusalsOfWhatWasNamed), std::end(kRefusalsOfWhatWasNamed), refused.code()) ==
        std::end(kRefusalsOfWhatWasNamed))
        return;
    qxerr::ElaborationBuilder elaboration = qxerr::openTranslatorData(refused.status());
    // The translator writes a known identifier as the attribute's name, and an unknown one in hexadecimal.
    if (refused.code() == qxerr::catalogue::ERR_INVALID_ATTRIBUTE.code)
        elaboration.addUsageUInt32("kUsageTypeInvalidValue", id);
    else
        elaboration.addUsageUInt32("kUsageTypeAttributeId", id);
    // A null or empty channel name adds no entry.
    if (channelName && *channelName)
        elaboration.addUsageString("kUsageTypeChannelName", channelName);
}

void getAttributeString(IviWrapperInterface& wrapper, ViConstString channelName, ViAttr id,
                        ViInt32 optionFlags, std::string& value) {
    // Held over both reads, so another thread that takes this lock cannot lengthen the string
    // between the size answer and the copy.
    IviSessionLock lock(wrapper);
    const ViStatus needed = namingRefusedAttribute(wrapper, channelName, id, [&] {
        return wrapper.GetAttributeViString(channelName, id, optionFlags, 0, VI_NULL, false);
    });
    // An answer of 6 gives a 6-byte buffer for five characters and the terminator; 0 gives one
    // byte, which make_unique zeroes, so the result is empty.
    const ViInt32 size = needed > 0 ? needed : 1;
    auto buffer = std::make_unique<ViChar[]>(static_cast<std::size_t>(size));
    wrapper.GetAttributeViString(channelName, id, optionFlags, size, buffer.get(), false);
    // The bounded scan stops at the end of the buffer even when it holds no terminator.
    value.assign(buffer.get(), strnlen(buffer.get(), static_cast<std::size_t>(size)));
}

}  // namespace miivi
