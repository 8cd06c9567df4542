#pragma once

#include <cstddef>
#include <string>

#include "impexp/importexport/AttributeKey.h"

namespace impexp {

// The attribute values of a document, keyed by (id, channel) and ordered by position. A key-based
// operation reaches the first element of that key and raises 0xBFFA000C when there is none; a typed
// operation on an element of another value type raises std::bad_cast.
class JSONAttributeContainerInterface {
public:
    virtual ~JSONAttributeContainerInterface() = default;

    virtual ViInt32 getType(const AttributeKey& key) const = 0;
    virtual std::string getName(const AttributeKey& key) const = 0;
    virtual bool contains(const AttributeKey& key) const = 0;
    virtual std::size_t size() const = 0;
    virtual AttributeKey getKeyAt(std::size_t position) const = 0;
    // Appends an unset element for the seven type codes; any other code adds nothing.
    virtual void addAttribute(const AttributeKey& key, ViInt32 type, const std::string& name) = 0;

#define IMPEXP_IVI_VALUE_TYPE(Type, Suffix, typeCode)                         \
    virtual void get##Suffix(const AttributeKey& key, Type& value) const = 0; \
    virtual void set##Suffix(const AttributeKey& key, const Type& value) = 0;
#include "impexp/importexport/IviValueTypes.def"
#undef IMPEXP_IVI_VALUE_TYPE
};

// The typed getter and setter of value type T.
template <class T>
struct ContainerAccess;

#define IMPEXP_IVI_VALUE_TYPE(Type, Suffix, typeCode)                              \
    template <>                                                                    \
    struct ContainerAccess<Type> {                                                 \
        static constexpr auto get = &JSONAttributeContainerInterface::get##Suffix; \
        static constexpr auto set = &JSONAttributeContainerInterface::set##Suffix; \
    };
#include "impexp/importexport/IviValueTypes.def"
#undef IMPEXP_IVI_VALUE_TYPE

}  // namespace impexp
