#pragma once

#include "miivi/iviwrapper/IviWrapperInterface.h"

namespace miivi {

// The adapter operations and callback types of one IVI value type, keyed by the C++ type of its values
// (ViInt32, ViInt64, ViReal64, ViBoolean, ViSession, ViAddr; ViConstString for strings).
template <class Value>
struct IviValue;

#define MIIVI_IVI_VALUE(ValueType, Suffix)                                                      \
    template <>                                                                                 \
    struct IviValue<ValueType> {                                                                \
        using Read = IviReadCallback##Suffix;                                                   \
        using Write = IviWriteCallback##Suffix;                                                 \
        static constexpr auto add = &IviWrapperInterface::AddAttribute##Suffix;                 \
        static constexpr auto addRepeated = &IviWrapperInterface::AddRepeatedAttribute##Suffix; \
        static constexpr auto get = &IviWrapperInterface::GetAttribute##Suffix;                 \
        static constexpr auto set = &IviWrapperInterface::SetAttribute##Suffix;                 \
        static constexpr auto check = &IviWrapperInterface::CheckAttribute##Suffix;             \
    };
MIIVI_IVI_VALUE(ViInt32, ViInt32)
MIIVI_IVI_VALUE(ViInt64, ViInt64)
MIIVI_IVI_VALUE(ViReal64, ViReal64)
MIIVI_IVI_VALUE(ViBoolean, ViBoolean)
MIIVI_IVI_VALUE(ViSession, ViSession)
MIIVI_IVI_VALUE(ViAddr, ViAddr)
MIIVI_IVI_VALUE(ViConstString, ViString)
#undef MIIVI_IVI_VALUE

}  // namespace miivi
