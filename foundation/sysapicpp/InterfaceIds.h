/*
 * Ties each interface type to its GUID at compile time, so that queryInterface can derive the
 * identifier from the type of the caller's pointer. Identifier and type cannot drift apart at a
 * call site, and a type without an entry fails to compile because the primary template is only
 * declared.
 */
#pragma once

#include "foundation/sysapicpp/CQXComPtr.h"
#include "platform/qxsysapi/qxsysapi.h"

namespace sysapicpp {

// The identifier the client asks an object for to obtain interface T.
template <class T>
struct InterfaceId;

// Binds a reference to the platform's constant instead of copying it. The semicolon comes from the
// place of use.
#define SYSAPICPP_INTERFACE_ID(Interface, identifier)    \
    template <>                                          \
    struct InterfaceId<Interface> {                      \
        static constexpr const GUID& value = identifier; \
    }

SYSAPICPP_INTERFACE_ID(IUnknown, IID_IUnknown);
SYSAPICPP_INTERFACE_ID(IzySysPropertyBag4, IID_IzySysPropertyBag4);
SYSAPICPP_INTERFACE_ID(IzySysPropertyBagCollection, IID_IzySysPropertyBagCollection);
SYSAPICPP_INTERFACE_ID(IzySysEnumStringList, IID_IzySysEnumStringList);
SYSAPICPP_INTERFACE_ID(IzySysEnumPropertyTag, IID_IzySysEnumPropertyTag);
SYSAPICPP_INTERFACE_ID(IzySysFramework2, IID_IzySysFramework2);
SYSAPICPP_INTERFACE_ID(IzySysFramework3, IID_IzySysFramework3);
SYSAPICPP_INTERFACE_ID(IzySysFramework4, IID_IzySysFramework4);
SYSAPICPP_INTERFACE_ID(IzySysFramework5, IID_IzySysFramework5);
SYSAPICPP_INTERFACE_ID(IzySysFrameworkExtension, IID_IzySysFrameworkExtension);

#undef SYSAPICPP_INTERFACE_ID

// Asks the object for interface T; answers the service's HRESULT and, on success, the reference.
template <class T>
HRESULT queryInterface(IUnknown* object, CQXComPtr<T>& out) {
    // Cleared before anything can fail, so a null object or a refused query leaves `out` empty.
    out.reset();
    if (!object)
        return E_POINTER;
    void* answered = nullptr;
    const HRESULT result = object->QueryInterface(InterfaceId<T>::value, &answered);
    // QueryInterface hands over a reference already counted for the caller, so it is adopted
    // rather than counted again.
    if (result >= 0)
        out = CQXComPtr<T>::adopt(static_cast<T*>(answered));
    return result;
}

}  // namespace sysapicpp
