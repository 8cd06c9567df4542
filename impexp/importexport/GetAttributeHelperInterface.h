#pragma once

#include <string>

#include "miivi/iviwrapper/IviWrapperInterface.h"

namespace impexp {

// How a session facade reads a value: one read per IVI value type, each storing the value of
// (channel, attribute) into its out-parameter or raising.
class GetAttributeHelperInterface {
public:
    virtual ~GetAttributeHelperInterface() = default;

#define IMPEXP_IVI_VALUE_TYPE(Type, Suffix, typeCode)                                                 \
    virtual void getAttribute##Suffix(miivi::IviWrapperInterface& wrapper, ViConstString channelName, \
                                      ViAttr attributeId, Type& value) = 0;
#include "impexp/importexport/IviValueTypes.def"
#undef IMPEXP_IVI_VALUE_TYPE
};

// The read of value type T.
template <class T>
struct AttributeRead;

#define IMPEXP_IVI_VALUE_TYPE(Type, Suffix, typeCode)                                    \
    template <>                                                                          \
    struct AttributeRead<Type> {                                                         \
        static constexpr auto read = &GetAttributeHelperInterface::getAttribute##Suffix; \
    };
#include "impexp/importexport/IviValueTypes.def"
#undef IMPEXP_IVI_VALUE_TYPE

}  // namespace impexp
