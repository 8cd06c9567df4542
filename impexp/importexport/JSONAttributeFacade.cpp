/*
 * Passes each read and write of one attribute on to the container under the stored key. Typed
 * value calls go through ContainerAccess, which maps T to the matching container getter or setter.
 */
#include "impexp/importexport/JSONAttributeFacade.h"

#include "foundation/qxerr/ErrorCatalogue.h"
#include "impexp/importexport/ImportExportErrors.h"

namespace impexp {

template <class T>
JSONAttributeFacade<T>::JSONAttributeFacade(JSONAttributeContainerInterface& container,
                                            const AttributeKey& key)
    : container_(&container), key_(key) {
    // Only the presence of the key is checked, not that its element holds a T; a mismatch shows at
    // the first value access.
    if (!container.contains(key))
        detail::throwInvalidAttribute(key.id, QXERR_ENTRY_SITE(qxerr::catalogue::ERR_INVALID_ATTRIBUTE));
}

template <class T>
std::string JSONAttributeFacade<T>::getName() const {
    return container_->getName(getKey());
}

template <class T>
ViInt32 JSONAttributeFacade<T>::getType() const {
    return container_->getType(getKey());
}

template <class T>
T JSONAttributeFacade<T>::getValue() const {
    T value{};
    (container_->*ContainerAccess<T>::get)(getKey(), value);
    return value;
}

template <class T>
void JSONAttributeFacade<T>::setValue(const T& value) {
    (container_->*ContainerAccess<T>::set)(getKey(), value);
}

// The member definitions are in this source file, so other files can link only against the
// instantiations made here.
#define IMPEXP_IVI_VALUE_TYPE(Type, Suffix, typeCode) template class JSONAttributeFacade<Type>;
#include "impexp/importexport/IviValueTypes.def"
#undef IMPEXP_IVI_VALUE_TYPE

}  // namespace impexp
