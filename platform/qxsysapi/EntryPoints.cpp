// The exported entry points of the service.

#include <new>

#include "platform/qxsysapi/BStr.h"
#include "platform/qxsysapi/Framework.h"
#include "platform/qxsysapi/PropertyBagCollection.h"
#include "platform/qxsysapi/ServiceState.h"

using qxsysapi::detail::Framework;
using qxsysapi::detail::ServiceState;
using qxsysapi::testing::CallRecord;
using qxsysapi::testing::Interface;

namespace {

// Records the call before asking for an injected fault, so a call that a test makes fail still
// appears in the log. An empty result means that the entry point carries on.
std::optional<HRESULT> begin(unsigned entryPoint, std::vector<std::wstring> texts,
                             std::vector<std::uint64_t> numbers) {
    ServiceState::instance().record(
        CallRecord{Interface::kEntryPoint, entryPoint, std::move(texts), std::move(numbers)});
    return qxsysapi::detail::injectedFault(Interface::kEntryPoint, entryPoint);
}

// The new object starts with one reference, which passes to the caller. An exception from the
// constructor leaves *out unassigned and reaches the caller's handler.
template <class Object, class Out, class... Arguments>
HRESULT create(Out** out, Arguments&&... arguments) {
    *out = new (std::nothrow) Object(std::forward<Arguments>(arguments)...);
    return *out ? S_OK : E_OUTOFMEMORY;
}

}  // namespace

extern "C" {

QXSYSAPI_EXPORT HRESULT qxsysInstantiateFramework2(std::int32_t version, std::int32_t options,
                                                   IzySysFramework** framework) try {
    // A null out pointer is refused before begin, so such a call is not recorded.
    if (!framework)
        return E_POINTER;
    *framework = nullptr;
    // Going through uint32 stops sign extension: an argument of -1 is recorded as 4294967295, not
    // as a 64-bit value with all bits set.
    if (const auto injected =
            begin(qxsysapi::testing::kInstantiateFramework2, {},
                  {static_cast<std::uint32_t>(version), static_cast<std::uint32_t>(options)}))
        return *injected;
    return create<Framework>(framework);
} catch (const std::bad_alloc&) {
    // Exceptions must not cross the C interface, so they become result codes. The out pointer was
    // cleared earlier and is still null here.
    return E_OUTOFMEMORY;
} catch (...) {
    return E_UNEXPECTED;
}

QXSYSAPI_EXPORT HRESULT qxsysInstantiateFramework3(std::int32_t version, std::int32_t options,
                                                   std::int32_t mode, const wchar_t* expertName,
                                                   IzySysFramework** framework) try {
    if (!framework)
        return E_POINTER;
    *framework = nullptr;
    if (const auto injected =
            begin(qxsysapi::testing::kInstantiateFramework3, {qxsysapi::detail::textOf(expertName)},
                  {static_cast<std::uint32_t>(version), static_cast<std::uint32_t>(options),
                   static_cast<std::uint32_t>(mode)}))
        return *injected;
    // Of the arguments, only the expert name reaches the framework; version, options and mode are
    // just recorded.
    return create<Framework>(framework, qxsysapi::detail::textOf(expertName));
} catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
} catch (...) {
    return E_UNEXPECTED;
}

QXSYSAPI_EXPORT HRESULT qxsysCreatePropertyBagCollection(IzySysPropertyBagCollection** collection) try {
    if (!collection)
        return E_POINTER;
    *collection = nullptr;
    if (const auto injected = begin(qxsysapi::testing::kCreatePropertyBagCollection, {}, {}))
        return *injected;
    // The collection starts empty of arguments: nothing but the call itself is recorded.
    return create<qxsysapi::detail::PropertyBagCollection>(collection);
} catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
} catch (...) {
    return E_UNEXPECTED;
}

}  // extern "C"
