/*
 * Reads attribute values by calling the driver library's exported C functions through the dynamic
 * loader. The constructor resolves an address to a library path once; each read then takes the
 * session handle, loads that path, looks up the prefixed function name and calls it. Types other
 * than strings share one template, while a string needs a size query before its text. Negative
 * results raise, and warnings go to the session's error information.
 */
#include "impexp/importexport/GetDesiredAttributeHelper.h"

#include <dlfcn.h>

#include <vector>

#include "foundation/qxdynlib/AutoLib.h"
#include "foundation/qxerr/Exception.h"
#include "impexp/importexport/ImportExportErrors.h"

namespace impexp {
namespace {

// RTLD_NOW resolves every undefined function at load time, so a missing one fails the load, not a
// later call.
constexpr int kLoadFlags = RTLD_NOW | RTLD_GLOBAL;
constexpr ViInt32 kDesiredValue = 1;
constexpr qxerr::ErrorSite kStringReadSite =
    detail::siteAt("impexp/importexport/GetDesiredAttributeHelper", 78, qxerr::forwarded::error);

std::string pathOfLibraryHolding(const void* address) {
    Dl_info info{};
    // dladdr returns 0 on failure, unlike most calls of its kind. The name it yields belongs to
    // the loader, so it is returned as a copy.
    if (::dladdr(address, &info) == 0 || info.dli_fname == nullptr) {
        detail::throwSoftwareFault("No loaded library holds the address of the attribute reads.",
                                   QXERR_ENTRY_SITE(qxerr::catalogue::kErrorSoftwareFault));
    }
    return info.dli_fname;
}

// The library, loaded for one read and unloaded when the read ends.
class LoadedLibrary {
public:
    explicit LoadedLibrary(const std::string& path) : library_(load(path)) {}

    template <class Function>
    Function function(const std::string& name) const {
        qxerr::Status status;
        void* address = qxdynlib::getSymbol(library_.handle(), name.c_str(), status);
        if (status.isError())
            qxerr::throwStatus(status);
        return reinterpret_cast<Function>(address);
    }

private:
    static void* load(const std::string& path) {
        qxerr::Status status;
        void* handle = qxdynlib::load(path.c_str(), kLoadFlags, status);
        if (status.isError())
            qxerr::throwStatus(status);
        return handle;
    }

    qxdynlib::AutoLib library_;
};

// An error raises; a warning is left in the session's error information and the read goes on.
void checkResult(miivi::IviWrapperInterface& wrapper, ViStatus result, const qxerr::ErrorSite& site) {
    if (result < 0)
        qxerr::throwError(result, site, qxerr::kNoEntries);
    if (result > 0)
        wrapper.SetErrorInfo(VI_FALSE, result, 0, nullptr, true);
}

template <class Value>
void readTyped(const std::string& path, const std::string& functionName, const qxerr::ErrorSite& site,
               miivi::IviWrapperInterface& wrapper, ViConstString channelName, ViAttr attributeId,
               Value& value) {
    using Read = ViStatus (*)(ViSession, ViConstString, ViAttr, ViInt32, Value*);
    const ViSession vi = wrapper.getSession();
    // The library object must outlive the call, because the function pointer is valid only while
    // the library stays loaded.
    const LoadedLibrary library(path);
    const auto read = library.function<Read>(functionName);
    checkResult(wrapper, read(vi, channelName, attributeId, kDesiredValue, &value), site);
}

}  // namespace

GetDesiredAttributeHelper::GetDesiredAttributeHelper(const void* addressInLibrary, const char* functionPrefix)
    : libraryName_(pathOfLibraryHolding(addressInLibrary)), functionPrefix_(functionPrefix) {}

// The type's spelling completes the exported name: with the prefix "qxFgenVelmar_", ViInt32 gives
// "qxFgenVelmar_GetAttributeWithOptionsViInt32".
#define IMPEXP_DESIRED_READ(Type, line)                                                                    \
    void GetDesiredAttributeHelper::getAttribute##Type(                                                    \
        miivi::IviWrapperInterface& wrapper, ViConstString channelName, ViAttr attributeId, Type& value) { \
        static constexpr qxerr::ErrorSite site =                                                           \
            detail::siteAt("impexp/importexport/IviTypesWithoutString", line, qxerr::forwarded::error);    \
        readTyped(libraryName_, functionPrefix_ + "GetAttributeWithOptions" #Type, site, wrapper,          \
                  channelName, attributeId, value);                                                        \
    }
#include "impexp/importexport/IviTypesWithoutString.def"
#undef IMPEXP_DESIRED_READ

void GetDesiredAttributeHelper::getAttributeViString(miivi::IviWrapperInterface& wrapper,
                                                     ViConstString channelName, ViAttr attributeId,
                                                     std::string& value) {
    using Read = ViStatus (*)(ViSession, ViConstString, ViAttr, ViInt32, ViInt32, ViChar*);
    const ViSession vi = wrapper.getSession();
    const LoadedLibrary library(libraryName_);
    const auto read = library.function<Read>(functionPrefix_ + "GetAttributeWithOptionsViString");
    // With size 0 and no buffer the function writes nothing and returns the size the text needs.
    const ViStatus size = read(vi, channelName, attributeId, kDesiredValue, 0, nullptr);
    // A positive result here is a size, not a warning, so it is clamped: 12 becomes 0 and passes,
    // while a negative code stays and raises.
    checkResult(wrapper, std::min<ViStatus>(size, 0), kStringReadSite);
    if (size == 0) {
        value.clear();
        return;
    }
    // The extra zeroed character keeps the text terminated: for a size of 12 the buffer has 13
    // characters and the function is told of 12.
    std::vector<ViChar> buffer(static_cast<std::size_t>(size) + 1, '\0');
    checkResult(wrapper, read(vi, channelName, attributeId, kDesiredValue, size, buffer.data()),
                kStringReadSite);
    // The assignment stops at the first NUL, so the padding does not enter the value.
    value = buffer.data();
}

}  // namespace impexp
