#pragma once

#include <string>
#include <type_traits>

#include "platform/ivi/IviTypes.h"

// The seven IVI value types of import and export and their type codes. Every typed facade, container
// element and copier exists for exactly these; no value is converted between them.
namespace impexp {

template <class T>
struct IviValueType;

#define IMPEXP_IVI_VALUE_TYPE(Type, Suffix, typeCode) \
    template <>                                       \
    struct IviValueType<Type> {                       \
        static constexpr ViInt32 code = typeCode;     \
    };
#include "impexp/importexport/IviValueTypes.def"
#undef IMPEXP_IVI_VALUE_TYPE

// Calls visit(std::type_identity<T>{}) for the value type T of `code` and answers true; answers false
// without a call for any other code.
template <class Visit>
bool visitIviValueType(ViInt32 code, Visit&& visit) {
    switch (code) {
#define IMPEXP_IVI_VALUE_TYPE(Type, Suffix, typeCode) \
    case typeCode:                                    \
        visit(std::type_identity<Type>{});            \
        return true;
#include "impexp/importexport/IviValueTypes.def"
#undef IMPEXP_IVI_VALUE_TYPE
        default:
            return false;
    }
}

}  // namespace impexp
