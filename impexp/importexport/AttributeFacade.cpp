/*
 * Gives typed access to one attribute on one channel of a live session. The constructor checks the
 * id and channel pair once, and the other methods rely on that without checking again. Values are
 * read through the reader's member for the type, while writes, names, types and authorship go
 * through the wrapper.
 */
#include "impexp/importexport/AttributeFacade.h"

#include "foundation/qxerr/ErrorCatalogue.h"
#include "impexp/importexport/ImportExportErrors.h"
#include "miivi/attributes/AttributeAccess.h"

namespace impexp {
namespace {

constexpr char kFacadeSiteFile[] = "impexp/importexport/AttributeFacade";
constexpr qxerr::ErrorSite kUnavailableSite =
    detail::siteAt(kFacadeSiteFile, 58, qxerr::catalogue::ERR_INVALID_ATTRIBUTE);
constexpr qxerr::ErrorSite kChannelSite =
    detail::siteAt(kFacadeSiteFile, 64, qxerr::catalogue::ERR_ATTR_NOT_VALID_FOR_CHANNEL);

// Names are cut to this size, terminator included.
constexpr ViInt32 kNameBufferSize = 256;

void checkAttribute(miivi::IviWrapperInterface& wrapper, ViAttr id, const std::string& channel) {
    // Availability is tested first, so an attribute the session lacks is reported as invalid
    // whatever the channel.
    if (wrapper.AttributeIsAvailable(id) == VI_FALSE)
        detail::throwInvalidAttribute(id, kUnavailableSite);
    // The engine's own code is not passed on: the channel is what the user needs to mend.
    if (wrapper.ValidateAttrForRepCapName(channel.c_str(), id, true) != VI_SUCCESS) {
        qxerr::throwError(detail::kErrorAttributeNotValidForChannel, kChannelSite,
                          [&](qxerr::ElaborationBuilder& elaboration) {
                              elaboration.addUsageUInt32("kUsageTypeAttributeId", id)
                                  .addUsageString("kUsageTypeChannelName", channel);
                          });
    }
}

}  // namespace

template <class T>
AttributeFacade<T>::AttributeFacade(miivi::IviWrapperInterface& wrapper, GetAttributeHelperInterface& reader,
                                    const AttributeKey& key)
    : wrapper_(&wrapper), reader_(&reader), id_(key.id), channel_(key.channel) {
    // Throwing here ends the construction, so a facade that exists has passed both tests.
    checkAttribute(wrapper, id_, channel_);
}

template <class T>
AttributeKey AttributeFacade<T>::getKey() const {
    return {id_, channel_};
}

template <class T>
std::string AttributeFacade<T>::getName() const {
    // Zero-filled, so the result is an empty string if the call writes nothing; at most 255
    // characters fit before the terminator.
    ViChar name[kNameBufferSize] = {};
    wrapper_->GetAttributeName(id_, kNameBufferSize, name, false);
    return name;
}

template <class T>
ViInt32 AttributeFacade<T>::getType() const {
    ViInt32 type = 0;
    wrapper_->GetAttributeType(id_, &type, false);
    return type;
}

template <class T>
bool AttributeFacade<T>::wasSetByUser() const {
    return wrapper_->AttributeWasSetByUser(channel_.c_str(), id_) == VI_TRUE;
}

template <class T>
T AttributeFacade<T>::getValue() const {
    // The reader's member function that AttributeRead selects for T fills this by reference.
    T value{};
    (reader_->*AttributeRead<T>::read)(*wrapper_, channel_.c_str(), id_, value);
    return value;
}

template <class T>
void AttributeFacade<T>::setValue(const T& value) {
    miivi::setAttribute(*wrapper_, channel_.c_str(), id_, IVI_VAL_DIRECT_USER_CALL, value);
}

// The member definitions live in this source file, so each listed type is instantiated here; a
// type left out would fail to link where its facade is used.
#define IMPEXP_IVI_VALUE_TYPE(Type, Suffix, typeCode) template class AttributeFacade<Type>;
#include "impexp/importexport/IviValueTypes.def"
#undef IMPEXP_IVI_VALUE_TYPE

}  // namespace impexp
