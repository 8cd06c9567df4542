#pragma once

// Test control of the system-configuration service stand-in. Only tests include this header.
//
// The state is process-wide and shared by every framework object; tests call `reset` first. All functions
// are thread-safe.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/qxsysapi/qxsysapi.h"

namespace qxsysapi::testing {

// Property tags the fixture fills.
inline constexpr std::uint32_t kTagExpertCount = 0x101C000;
inline constexpr std::uint32_t kTagExpertResourceName = 0x101D000;  // + entry index
inline constexpr std::uint32_t kTagExpertName = 0x101E000;          // + entry index
inline constexpr std::uint32_t kTagListedName = 0x101F000;          // + entry index
inline constexpr std::uint32_t kTagExpertValue = 0x102A000;         // + entry index
inline constexpr std::uint32_t kTagExpertGuid = 0x1022000;          // + entry index
inline constexpr std::uint32_t kTagExpertValue2 = 0x1037000;        // + entry index
inline constexpr std::uint32_t kTagExpertFlag = 0x1054000;          // + entry index
inline constexpr std::uint32_t kTagProductId = 0x1005000;
inline constexpr std::uint32_t kTagSerialNumber = 0x1007000;
inline constexpr std::uint32_t kTagSimulated = 0x1009000;
inline constexpr std::uint32_t kTagPresent = 0x1024000;
inline constexpr std::uint32_t kTagDevicePath = 0x1070000;

inline constexpr wchar_t kDriverExpertName[] = L"qxfgen6634";

using PropertyValue =
    std::variant<bool, std::int32_t, std::uint32_t, double, GUID, std::wstring, zySysAttrTimestampUTC>;

struct Property {
    std::uint32_t tag;
    PropertyValue value;
};

// One entry of an item's expert list: the expert, the item's resource name under it and the name under
// which that expert lists the item.
struct ExpertEntry {
    std::wstring expertName;
    std::wstring resourceName;
    std::wstring listedName;
};

// A board as the service lists it. Its property bag holds, in this order of precedence (later wins): the
// expert list (count and the seven indexed properties per entry), the listed name (the search key), product
// id, device path, serial number, simulated flag (bool), presence (int32 1 or 0), then `properties`.
struct FixtureBoard {
    std::wstring resourceName;
    std::uint32_t productId = 0;
    std::wstring devicePath;
    std::wstring serialNumber;
    bool simulated = false;
    bool present = true;
    // Absent: one entry of the driver's expert listing the board under its resource name.
    std::optional<std::vector<ExpertEntry>> experts;
    std::vector<Property> properties;
};

// A present, real board listed under `name` with the identifying properties given.
inline FixtureBoard fixtureBoard(const wchar_t* name, std::uint32_t productId, const wchar_t* path,
                                 const wchar_t* serial) {
    FixtureBoard fixture;
    fixture.resourceName = name;
    fixture.productId = productId;
    fixture.devicePath = path;
    fixture.serialNumber = serial;
    return fixture;
}

// Where a fault or a call happens.
enum class Interface {
    kEntryPoint,  // slot: 0 qxsysInstantiateFramework2, 1 qxsysInstantiateFramework3, 2
                  // qxsysCreatePropertyBagCollection
    kFramework,   // slots of IzySysFramework5
    kFrameworkExtension,
    kPropertyBag,
    kCollection,
};

inline constexpr unsigned kInstantiateFramework2 = 0;
inline constexpr unsigned kInstantiateFramework3 = 1;
inline constexpr unsigned kCreatePropertyBagCollection = 2;

// What a framework operation without behaviour of its own answers: out texts, out integers and out items
// are filled in the order of the operation's parameters; `errorText` goes to the error-text parameter when
// the result is negative.
struct Reply {
    HRESULT result = S_OK;
    std::vector<std::wstring> texts;
    std::vector<std::int64_t> numbers;
    std::vector<FixtureBoard> items;
    std::wstring errorText;
};

// One call of an entry point or of a framework operation: its text and integer arguments in order.
struct CallRecord {
    Interface where;
    unsigned slot;
    std::vector<std::wstring> texts;
    std::vector<std::uint64_t> numbers;
};

// Forgets boards, faults, replies, the call log and registered notification handlers.
QXSYSAPI_EXPORT void reset();
QXSYSAPI_EXPORT void setBoards(std::vector<FixtureBoard> boards);

// The next `times` calls of the slot (every call for a negative count, none for 0) answer `result` without
// effect; operations with an error-text parameter return `errorText` there.
QXSYSAPI_EXPORT void injectFailure(Interface where, unsigned slot, HRESULT result,
                                   std::wstring errorText = {}, int times = -1);
// Scripted answer of a framework (or extension) operation that has no behaviour of its own; unscripted such
// operations answer E_NOTIMPL.
QXSYSAPI_EXPORT void scriptReply(Interface where, unsigned slot, Reply reply);

QXSYSAPI_EXPORT std::vector<CallRecord> calls();
QXSYSAPI_EXPORT std::size_t callCount(Interface where, unsigned slot);

// Number of objects of the stand-in that are alive (not yet released to zero).
QXSYSAPI_EXPORT int liveObjects();
// The object's current reference count.
QXSYSAPI_EXPORT std::uint32_t referenceCount(IUnknown* object);

// Number of notification handlers registered through setNotificationHandler, and a delivery to each:
// the handler receives its framework as source, the change type and the names.
QXSYSAPI_EXPORT std::size_t notificationHandlerCount();
QXSYSAPI_EXPORT void notifyHandlers(std::uint32_t changeType, const std::vector<std::wstring>& itemNames);

// A new property bag with the properties given (for passing bags to code under test).
QXSYSAPI_EXPORT IzySysPropertyBag4* createBag(const std::vector<Property>& properties);

}  // namespace qxsysapi::testing
