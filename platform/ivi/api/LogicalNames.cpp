// Exported logical-name functions: resource-name resolution and the logical-name list.
#include <map>
#include <mutex>
#include <new>
#include <optional>

#include "platform/ivi/detail/EngineCall.h"
#include "platform/ivi/detail/LogicalNames.h"
#include "platform/ivi/detail/OptionString.h"
#include "platform/ivi/detail/ProcessLifetime.h"
#include "platform/ivi/detail/Text.h"
#include "platform/ivi/ivi.h"

using namespace iviengine;

namespace {

// Name lists handed to callers, until they dispose of them.
struct NameLists {
    // Held while the map is searched or changed, and also while a list's strings are read, because
    // a dispose on another thread destroys the vector together with its map entry.
    std::mutex mutex;
    // The key is the address of the vector that the value owns. A caller's handle is therefore
    // looked up by comparison and not dereferenced, and erasing the entry frees the names.
    std::map<ViAddr, std::unique_ptr<std::vector<std::string>>> lists;
};

// The functions that create, read and dispose of lists share this registry, which is how a handle
// given out by one is recognised by the others.
NameLists& nameLists() {
    return processLifetime<NameLists>();
}

// The size is tested before the copy so that an overlong text is refused instead of being cut
// short. The test is >= because one place is left for the terminator: with a buffer size of N, the
// longest text accepted has N - 1 characters.
ViStatus copyResolved(std::string_view text, ViChar* buffer) {
    if (text.size() >= IVI_MAX_RESOURCE_NAME_BUF_SIZE)
        return IVI_ERROR_INVALID_PARAMETER;
    copyToFixedBuffer(text, buffer, IVI_MAX_RESOURCE_NAME_BUF_SIZE);
    return VI_SUCCESS;
}

// The resolution of a resource name; the logical name as configured when it is one.
ViStatus resolve(std::string_view resourceName, std::string_view optionString, std::string& newResourceName,
                 std::string& newOptionString, std::optional<std::string>& logicalNameOut) {
    const auto logicalName = logicalNames().find(std::string(resourceName));
    // A name that is not configured is no error. Name and options pass through as given, without
    // the options being parsed, and logicalNameOut stays empty, which is how the caller tells the
    // two cases apart.
    if (!logicalName) {
        newResourceName = resourceName;
        newOptionString = optionString;
        return VI_SUCCESS;
    }
    // Both option strings are parsed before an output is written, so a malformed one leaves the
    // outputs untouched.
    std::vector<OptionItem> configured;
    std::vector<OptionItem> given;
    if (ViStatus status = parseOptionString(logicalName->optionString, configured); status < 0)
        return status;
    if (ViStatus status = parseOptionString(optionString, given); status < 0)
        return status;
    newResourceName = logicalName->resourceDescriptor;
    newOptionString = formatOptions(mergeOptions(configured, given));
    logicalNameOut = logicalName->name;
    return VI_SUCCESS;
}

}  // namespace

extern "C" {

ViStatus Ivi_GetInfoFromResourceName(ViConstRsrc resourceName, ViConstString optionString,
                                     ViChar newResourceName[], ViChar newOptionString[],
                                     ViBoolean* isLogicalName) {
    return runCall(CallInfo{"Ivi_GetInfoFromResourceName", VI_NULL, resourceName}, [&]() -> ViStatus {
        if (newResourceName == nullptr || newOptionString == nullptr)
            return IVI_ERROR_NULL_POINTER;
        const std::string_view name = resourceName ? resourceName : "";
        // Cleared before the resolution, so one that fails or finds no logical name leaves no
        // earlier name behind for the next session made on this thread.
        auto& last = lastResolvedLogicalName();
        last.reset();
        std::string resolvedName;
        std::string resolvedOptions;
        std::optional<std::string> logical;
        if (ViStatus s =
                resolve(name, optionString ? optionString : "", resolvedName, resolvedOptions, logical);
            s < 0) {
            return s;
        }
        // The output arrays come without a length, so both must hold
        // IVI_MAX_RESOURCE_NAME_BUF_SIZE characters. If the options turn out too long,
        // newResourceName has already been written; isLogicalName and the remembered name are set
        // after both copies succeed.
        if (ViStatus s = copyResolved(resolvedName, newResourceName); s < 0)
            return s;
        if (ViStatus s = copyResolved(resolvedOptions, newOptionString); s < 0)
            return s;
        if (isLogicalName)
            *isLogicalName = logical ? VI_TRUE : VI_FALSE;
        // Ivi_SpecificDriverNew compares its option string with the text remembered here, so a
        // caller must pass the new option string on unchanged for the session to take this name.
        if (logical)
            last = ResolvedLogicalName{*logical, resolvedName, resolvedOptions};
        return VI_SUCCESS;
    });
}

// The handle stands for a list built by this call, and it stays registered until
// Ivi_DisposeLogicalNamesList gets it. A search without matches still yields a handle, with a
// count of 0, that has to be disposed of.
ViStatus Ivi_GetLogicalNamesList(ViConstString driverPrefix, ViInt32* numberOfNames, ViAddr* namesList) {
    return runCall(CallInfo{"Ivi_GetLogicalNamesList"}, [&]() -> ViStatus {
        if (numberOfNames == nullptr || namesList == nullptr)
            return IVI_ERROR_NULL_POINTER;
        auto names = std::make_unique<std::vector<std::string>>(
            logicalNames().names(driverPrefix ? driverPrefix : ""));
        *numberOfNames = static_cast<ViInt32>(names->size());
        *namesList = names.get();
        NameLists& lists = nameLists();
        std::lock_guard guard(lists.mutex);
        lists.lists.emplace(names.get(), std::move(names));
        return VI_SUCCESS;
    });
}

ViStatus Ivi_GetNthLogicalName(ViAddr namesList, ViInt32 index, ViInt32 bufferSize, ViChar logicalName[]) {
    return runCall(CallInfo{"Ivi_GetNthLogicalName"}, [&]() -> ViStatus {
        NameLists& lists = nameLists();
        std::lock_guard guard(lists.mutex);
        auto it = lists.lists.find(namesList);
        if (it == lists.lists.end())
            return IVI_ERROR_UNKNOWN_MEMORY_PTR;
        // Tested before the cast to std::size_t below, which would turn a negative index into a
        // huge one. With three names, 1 to 3 are valid, 3 reads element 2, 0 gives the one-based
        // error and 4 the too-high error.
        if (index < 1)
            return IVI_ERROR_INDEX_IS_ONE_BASED;
        if (static_cast<std::size_t>(index) > it->second->size())
            return IVI_ERROR_INDEX_IS_TOO_HIGH;
        return copyToBuffer((*it->second)[static_cast<std::size_t>(index) - 1], bufferSize, logicalName);
    });
}

// This function does not go through runCall, so it has its own handlers to keep exceptions from
// crossing the C boundary. Disposing of a handle twice is reported: the second erase removes
// nothing and gives IVI_ERROR_UNKNOWN_MEMORY_PTR.
ViStatus Ivi_DisposeLogicalNamesList(ViAddr namesList) try {
    recordCall(CallInfo{"Ivi_DisposeLogicalNamesList"});
    NameLists& lists = nameLists();
    std::lock_guard guard(lists.mutex);
    return lists.lists.erase(namesList) == 1 ? VI_SUCCESS : IVI_ERROR_UNKNOWN_MEMORY_PTR;
} catch (const std::bad_alloc&) {
    return IVI_ERROR_OUT_OF_MEMORY;
} catch (...) {
    return IVI_ERROR_CANNOT_RECOVER;
}

ViStatus Ivi_GetSpyingFromLogicalName(ViConstString logicalName, ViBoolean* spying) {
    return runCall(CallInfo{"Ivi_GetSpyingFromLogicalName"}, [&]() -> ViStatus {
        if (spying == nullptr)
            return IVI_ERROR_NULL_POINTER;
        // An unknown name is an error here, unlike in resolve, and leaves *spying as it was.
        const auto entry = logicalNames().find(logicalName ? logicalName : "");
        if (!entry)
            return IVI_ERROR_RESOURCE_UNKNOWN;
        *spying = entry->spy ? VI_TRUE : VI_FALSE;
        return VI_SUCCESS;
    });
}

}  // extern "C"
