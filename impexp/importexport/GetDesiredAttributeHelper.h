#pragma once

#include <string>

#include "impexp/importexport/GetAttributeHelperInterface.h"

namespace impexp {

// Reads the desired value of a driver attribute (the value last set, before the driver coerced it)
// through the library's own exported "<prefix>GetAttributeWithOptionsVi<type>" functions with
// retrieval mode 1. Each read loads the library, calls the function once (the string read twice: size,
// then text) and unloads it again on every path; nothing is kept between reads. The exported function
// takes the session lock again on the calling thread, which the engine grants to its holder.
class GetDesiredAttributeHelper : public GetAttributeHelperInterface {
public:
    // The library is the one that holds `addressInLibrary` (the plug-in passes one of its own exports),
    // opened by the path the loader knows it under, so that no other file of that name is found.
    // Raises 0xBFFA9178 when no loaded library holds the address.
    GetDesiredAttributeHelper(const void* addressInLibrary, const char* functionPrefix);

#define IMPEXP_IVI_VALUE_TYPE(Type, Suffix, typeCode)                                         \
    void getAttribute##Suffix(miivi::IviWrapperInterface& wrapper, ViConstString channelName, \
                              ViAttr attributeId, Type& value) override;
#include "impexp/importexport/IviValueTypes.def"
#undef IMPEXP_IVI_VALUE_TYPE

    const std::string& libraryName() const {
        return libraryName_;
    }

private:
    std::string libraryName_;
    std::string functionPrefix_;
};

// The prefix of the driver plug-in's exported functions.
inline constexpr char kPluginFunctionPrefix[] = "qxFgenVelmar_";

}  // namespace impexp
