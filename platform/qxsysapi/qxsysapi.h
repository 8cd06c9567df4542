#pragma once

// The system-configuration service's calling interface: three entry points and COM-style interfaces.
//
// Every interface begins with QueryInterface, AddRef and Release; operations answer an HRESULT. Texts go
// in as NUL-terminated 32-bit wide strings and come out as length-prefixed strings (`zySysBStr`) that the
// receiver frees. Every interface pointer handed out carries a reference. The order of the virtual
// functions is the binary contract with the service: never reorder, insert or remove one.

#include <cstddef>
#include <cstdint>

#define QXSYSAPI_EXPORT __attribute__((visibility("default")))

using HRESULT = std::int32_t;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
// The property exists with another value type.
inline constexpr HRESULT ZYSYS_E_PROPERTY_TYPE_MISMATCH = static_cast<HRESULT>(0x80040370u);
// The property bag holds no value under the tag.
inline constexpr HRESULT ZYSYS_E_PROPERTY_NOT_FOUND = static_cast<HRESULT>(0x80040371u);
inline constexpr HRESULT ZYSYS_E_ITEM_NOT_FOUND = static_cast<HRESULT>(0x80040375u);
// The item does not support the requested diagnostic or delete mode.
inline constexpr HRESULT ZYSYS_E_INVALID_MODE = static_cast<HRESULT>(0x80040376u);
// The values are being refreshed in the background; ask again later.
inline constexpr HRESULT ZYSYS_E_REFRESH_PENDING = static_cast<HRESULT>(0x80040377u);
inline constexpr HRESULT ZYSYS_E_VALIDATION_VALUE = static_cast<HRESULT>(0x8004037Fu);
inline constexpr HRESULT ZYSYS_E_FIRMWARE_BAD_IMAGE = static_cast<HRESULT>(0x80040387u);
inline constexpr HRESULT ZYSYS_E_INVALID_CAL_CREDENTIALS = static_cast<HRESULT>(0x8004038Eu);
// Success with information: a self test ran in the default mode instead of the requested one.
inline constexpr HRESULT ZYSYS_S_DEFAULT_MODE_USED = 0x00040370;

static_assert(sizeof(wchar_t) == 4, "the service's wide characters are 32-bit");

typedef struct _GUID {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];
} GUID;

static_assert(sizeof(GUID) == 16);
static_assert(offsetof(GUID, Data1) == 0);
static_assert(offsetof(GUID, Data2) == 4);
static_assert(offsetof(GUID, Data3) == 6);
static_assert(offsetof(GUID, Data4) == 8);

constexpr bool operator==(const GUID& a, const GUID& b) {
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3)
        return false;
    for (int i = 0; i < 8; ++i)
        if (a.Data4[i] != b.Data4[i])
            return false;
    return true;
}

// A length-prefixed wide string: the block starts with a signed 32-bit character count, the pointer points
// past it at the characters, which end with a 0 character. Null is the empty string. The receiver frees
// the block (C library free) from the count on.
using zySysBStr = wchar_t*;

// 64-bit binary fraction of a second, then signed whole seconds since 1904-01-01 00:00 UTC.
struct zySysAttrTimestampUTC {
    std::uint64_t fraction;
    std::int64_t seconds;
};
static_assert(sizeof(zySysAttrTimestampUTC) == 16);
constexpr bool operator==(const zySysAttrTimestampUTC& a, const zySysAttrTimestampUTC& b) {
    return a.fraction == b.fraction && a.seconds == b.seconds;
}
static_assert(offsetof(zySysAttrTimestampUTC, seconds) == 8);

struct zySysDateTime {
    std::int32_t year;
    std::int32_t month;
    std::int32_t day;
    std::int32_t hour;
    std::int32_t minute;
    std::int32_t second;
};
static_assert(sizeof(zySysDateTime) == 24);

// An opaque item or session handle of the service.
using zySysHandle = std::uint64_t;

struct zySysValuePair {
    std::uint32_t key;
    std::uint32_t value;
};
static_assert(sizeof(zySysValuePair) == 8);

// Value type codes of property bags.
enum zySysPropertyType : std::int32_t {
    kZySysBool = 1,
    kZySysInt32 = 2,
    kZySysUInt32 = 3,
    kZySysDouble = 4,
    kZySysGuid = 5,
    kZySysString = 6,
    kZySysTimestamp = 7,
};

// Change types of notifications.
enum zySysChangeType : std::uint32_t {
    kZySysItemAdded = 1,
    kZySysItemRemoved = 2,
    kZySysItemChanged = 3,
};

// Interface identifiers.
inline constexpr GUID IID_IUnknown = {
    0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr GUID IID_IzySysPropertyBag = {
    0x3E2F201D, 0xCABE, 0x466F, {0x93, 0xAE, 0x50, 0x22, 0x44, 0xC1, 0x8D, 0xDE}};
inline constexpr GUID IID_IzySysPropertyBag2 = {
    0xE275E061, 0x297B, 0x4463, {0xA5, 0xF1, 0x5D, 0x2D, 0x9D, 0x8F, 0x38, 0x98}};
inline constexpr GUID IID_IzySysPropertyBag3 = {
    0xB122AAB9, 0x2F03, 0x4E75, {0xA0, 0xD1, 0xA0, 0xF7, 0xC7, 0xDF, 0x28, 0x38}};
inline constexpr GUID IID_IzySysPropertyBag4 = {
    0x9F3973B1, 0x2DAD, 0x4ED7, {0x98, 0xE5, 0xDF, 0x0B, 0xDA, 0x39, 0x41, 0x4C}};
inline constexpr GUID IID_IzySysPropertyBagCollection = {
    0x218D5EFC, 0x9E03, 0x417E, {0x92, 0x07, 0xD1, 0xE9, 0xDB, 0x0C, 0xD8, 0x7C}};
inline constexpr GUID IID_IzySysEnumStringList = {
    0xFB09815D, 0x7F02, 0x459F, {0x87, 0xB8, 0x78, 0x22, 0x7B, 0xE8, 0x41, 0x26}};
inline constexpr GUID IID_IzySysEnumPropertyTag = {
    0xB21429CD, 0x0DDD, 0x48FA, {0x9D, 0xDD, 0x33, 0xA1, 0xCF, 0xA7, 0x9C, 0xDE}};
inline constexpr GUID IID_IzySysFramework2 = {
    0x1AA54089, 0x6E10, 0x4A5B, {0x87, 0x0D, 0xB2, 0x84, 0x24, 0xFC, 0x37, 0x4B}};
inline constexpr GUID IID_IzySysFramework3 = {
    0x265BBDB2, 0xF3AB, 0x431E, {0xBE, 0xDB, 0xFE, 0xA1, 0x6E, 0x7A, 0xFB, 0x25}};
inline constexpr GUID IID_IzySysFramework4 = {
    0xD7124308, 0x34FC, 0x48F1, {0xAE, 0xE0, 0xDB, 0x02, 0x87, 0xBD, 0x05, 0x17}};
inline constexpr GUID IID_IzySysFramework5 = {
    0xDAF6C039, 0x095D, 0x4EFC, {0x97, 0x1A, 0x0E, 0xBC, 0x48, 0x7D, 0x51, 0x1E}};
inline constexpr GUID IID_IzySysFrameworkExtension = {
    0x121CA7DA, 0x7A6B, 0x48A5, {0xB7, 0xDC, 0xD4, 0xAC, 0xBC, 0x6A, 0xCA, 0xC6}};
// Identifiers of the expert interfaces that configuration plug-ins implement.
inline constexpr GUID IID_IzySysExpertInfo = {
    0x9C257614, 0x172D, 0x4D5D, {0x81, 0xBB, 0x3D, 0x4F, 0x72, 0xBD, 0x30, 0xA4}};
inline constexpr GUID IID_IzySysExpert = {
    0xB259235B, 0x6978, 0x4402, {0x89, 0x10, 0xE1, 0x9E, 0x12, 0x95, 0xF3, 0x26}};
inline constexpr GUID IID_IzySysExpert2 = {
    0xCF3357AD, 0x3023, 0x4121, {0xA6, 0x0E, 0x2F, 0xF9, 0xB3, 0xA8, 0x7B, 0xEE}};
inline constexpr GUID IID_IzySysExpertPlugPlay = {
    0xC20E7758, 0x0346, 0x431A, {0xA4, 0x11, 0xBF, 0x7C, 0x1E, 0x73, 0x6A, 0x60}};
inline constexpr GUID IID_IzySysExpertDiagnostic = {
    0x8862BB0E, 0x7B94, 0x4E93, {0x82, 0xEE, 0xB6, 0xCF, 0x15, 0x8A, 0x65, 0x18}};
inline constexpr GUID IID_IzySysExpertDiagnostic2 = {
    0xE4B7D7F0, 0xFFE3, 0x4FA6, {0xB2, 0x15, 0x93, 0x5D, 0x2A, 0x27, 0xB2, 0x43}};
inline constexpr GUID IID_IzySysExpertCreateDelete = {
    0x1AC3D864, 0xB9C4, 0x41EB, {0xAC, 0x70, 0x64, 0x9F, 0xD8, 0x25, 0xD1, 0x4D}};
inline constexpr GUID IID_IzySysExpertFirmware = {
    0x56493845, 0x09CC, 0x471C, {0xBA, 0x01, 0xDA, 0x81, 0x52, 0xFB, 0x95, 0x7C}};

// Interfaces are only ever released, never deleted, through these types: the destructors are protected
// and non-virtual so that they take no slot.
struct IUnknown {
    virtual HRESULT QueryInterface(const GUID& iid, void** out) = 0;  // 0
    virtual std::uint32_t AddRef() = 0;                               // 1
    virtual std::uint32_t Release() = 0;                              // 2

protected:
    ~IUnknown() = default;
};

// Enumerators: next answers S_OK when `count` elements were delivered, S_FALSE when fewer.
struct IzySysEnumUnknown : IUnknown {
    virtual HRESULT next(std::uint32_t count, IUnknown** elements, std::uint32_t* fetched) = 0;  // 3
    virtual HRESULT skip(std::uint32_t count) = 0;                                               // 4
    virtual HRESULT reset() = 0;                                                                 // 5
    virtual HRESULT clone(IzySysEnumUnknown** out) = 0;                                          // 6

protected:
    ~IzySysEnumUnknown() = default;
};

struct IzySysEnumStringList : IUnknown {
    virtual HRESULT next(std::uint32_t count, zySysBStr* elements, std::uint32_t* fetched) = 0;  // 3
    virtual HRESULT skip(std::uint32_t count) = 0;                                               // 4
    virtual HRESULT reset() = 0;                                                                 // 5
    virtual HRESULT clone(IzySysEnumStringList** out) = 0;                                       // 6

protected:
    ~IzySysEnumStringList() = default;
};

struct IzySysEnumPropertyTag : IUnknown {
    virtual HRESULT next(std::uint32_t count, std::uint32_t* elements, std::uint32_t* fetched) = 0;  // 3
    virtual HRESULT skip(std::uint32_t count) = 0;                                                   // 4
    virtual HRESULT reset() = 0;                                                                     // 5
    virtual HRESULT clone(IzySysEnumPropertyTag** out) = 0;                                          // 6

protected:
    ~IzySysEnumPropertyTag() = default;
};

struct IzySysPropertyBag4;

// Typed values under 32-bit tags. Getters answer ZYSYS_E_PROPERTY_NOT_FOUND for a missing tag and
// ZYSYS_E_PROPERTY_TYPE_MISMATCH for a value of another type; setters mark the tag modified.
struct IzySysPropertyBag : IUnknown {
    virtual HRESULT enumPropertyTags(IzySysEnumPropertyTag** out) = 0;               // 3
    virtual HRESULT hasProperty(std::uint32_t tag) = 0;                              // 4
    virtual HRESULT getPropertyType(std::uint32_t tag, std::int32_t* type) = 0;      // 5
    virtual HRESULT removeProperty(std::uint32_t tag) = 0;                           // 6
    virtual HRESULT clear() = 0;                                                     // 7
    virtual HRESULT setBool(std::uint32_t tag, std::int32_t value) = 0;              // 8
    virtual HRESULT setInt32(std::uint32_t tag, std::int32_t value) = 0;             // 9
    virtual HRESULT setUInt32(std::uint32_t tag, std::uint32_t value) = 0;           // 10
    virtual HRESULT setDouble(std::uint32_t tag, double value) = 0;                  // 11
    virtual HRESULT setGuid(std::uint32_t tag, GUID value) = 0;                      // 12
    virtual HRESULT setString(std::uint32_t tag, const wchar_t* value) = 0;          // 13
    virtual HRESULT setDateTime(std::uint32_t tag, const zySysDateTime* value) = 0;  // 14
    virtual HRESULT getBool(std::uint32_t tag, std::int32_t* value) = 0;             // 15
    virtual HRESULT getInt32(std::uint32_t tag, std::int32_t* value) = 0;            // 16
    virtual HRESULT getUInt32(std::uint32_t tag, std::uint32_t* value) = 0;          // 17
    virtual HRESULT getDouble(std::uint32_t tag, double* value) = 0;                 // 18
    virtual HRESULT getGuid(std::uint32_t tag, GUID* value) = 0;                     // 19
    virtual HRESULT getString(std::uint32_t tag, zySysBStr* value) = 0;              // 20
    virtual HRESULT getDateTime(std::uint32_t tag, zySysDateTime* value) = 0;        // 21

protected:
    ~IzySysPropertyBag() = default;
};

struct IzySysPropertyBag2 : IzySysPropertyBag {
    virtual HRESULT clone(IzySysPropertyBag4** out) = 0;                // 22
    virtual HRESULT clearModified() = 0;                                // 23
    virtual HRESULT enumModifiedTags(IzySysEnumPropertyTag** out) = 0;  // 24

protected:
    ~IzySysPropertyBag2() = default;
};

struct IzySysPropertyBag3 : IzySysPropertyBag2 {
    virtual HRESULT getTimestamp(std::uint32_t tag, zySysAttrTimestampUTC* value) = 0;        // 25
    virtual HRESULT setTimestamp(std::uint32_t tag, const zySysAttrTimestampUTC* value) = 0;  // 26

protected:
    ~IzySysPropertyBag3() = default;
};

struct IzySysPropertyBag4 : IzySysPropertyBag3 {
    virtual HRESULT lock() = 0;                                                               // 27
    virtual HRESULT unlock() = 0;                                                             // 28
    virtual HRESULT clearModifiedTag(std::uint32_t tag, std::int32_t* anyStillModified) = 0;  // 29
    virtual HRESULT markModified(std::uint32_t tag) = 0;                                      // 30

protected:
    ~IzySysPropertyBag4() = default;
};

// An ordered list of property bags handed to the service in one call.
struct IzySysPropertyBagCollection : IUnknown {
    virtual HRESULT getCount(std::uint32_t* count) = 0;                         // 3
    virtual HRESULT getBag(std::uint32_t index, IzySysPropertyBag4** bag) = 0;  // 4
    virtual HRESULT addBag(IzySysPropertyBag4* bag) = 0;                        // 5

protected:
    ~IzySysPropertyBagCollection() = default;
};

// Receives change notifications: the source that detected the change, the change type and the names of
// the items concerned.
struct IzySysNotificationHandler : IUnknown {
    virtual HRESULT notify(IUnknown* source, std::uint32_t changeType,
                           IzySysEnumStringList* itemNames) = 0;  // 3

protected:
    ~IzySysNotificationHandler() = default;
};

// The framework. A target names a system and a comma-separated list of experts: "//localhost/a,b".
// Items are handed out as objects that answer the property-bag identifiers.
struct IzySysFramework : IUnknown {
    virtual HRESULT enumItems(const wchar_t* target, IzySysEnumUnknown** items) = 0;  // 3
    // S_FALSE and no enumerator when nothing matches the filter.
    virtual HRESULT findItems(const wchar_t* target, std::uint32_t searchMode, IzySysPropertyBag4* filter,
                              IzySysEnumUnknown** items) = 0;                                // 4
    virtual HRESULT enumItemNames(const wchar_t* target, IzySysEnumStringList** names) = 0;  // 5
    virtual HRESULT getItem(const wchar_t* name, IUnknown** item) = 0;                       // 6
    virtual HRESULT enumExperts(const wchar_t* target, IzySysEnumUnknown** experts) = 0;     // 7
    // A null handler removes the one registered for the target.
    virtual HRESULT setNotificationHandler(const wchar_t* target, std::uint64_t eventMask,
                                           IzySysNotificationHandler* handler) = 0;  // 8
    virtual HRESULT refreshItemProperties(zySysHandle item, std::uint32_t tagCount, const std::uint32_t* tags,
                                          std::int32_t inBackground) = 0;                   // 9
    virtual HRESULT createPropertyBag(IUnknown** bag) = 0;                                  // 10
    virtual HRESULT setLocale(const wchar_t* target, std::uint32_t localeId) = 0;           // 11
    virtual HRESULT request(std::uint32_t requestId, const void* input, void* output) = 0;  // 12
    virtual HRESULT renameItem(const wchar_t* oldName, const wchar_t* newName, std::int32_t flags,
                               std::int32_t* otherRenamed, zySysBStr* otherOldName,
                               zySysBStr* otherNewName) = 0;  // 13
    virtual HRESULT selfTest(zySysHandle item, std::int32_t thorough, std::int32_t* passed, zySysBStr* report,
                             zySysBStr* errorText) = 0;                                                  // 14
    virtual HRESULT setItemAlias(const wchar_t* target, const wchar_t* name, const wchar_t* alias) = 0;  // 15
    virtual HRESULT getItemName(zySysHandle item, std::uint32_t index, zySysBStr* name) = 0;             // 16
    virtual HRESULT deleteItem(const wchar_t* name, std::int32_t force) = 0;                             // 17
    virtual HRESULT reserved18() = 0;                                                                    // 18
    virtual HRESULT reserved19() = 0;                                                                    // 19
    virtual HRESULT reserved20() = 0;                                                                    // 20
    virtual HRESULT reserved21() = 0;                                                                    // 21
    virtual HRESULT getItemDescription(const wchar_t* name, std::int32_t detailed, std::uint32_t localeId,
                                       zySysBStr* description) = 0;  // 22
    virtual HRESULT copyItem(const wchar_t* target, const wchar_t* name, const wchar_t* newName,
                             std::int32_t overwrite, zySysHandle session) = 0;  // 23
    virtual HRESULT addItem(const wchar_t* target, const wchar_t* name, const wchar_t* expertName,
                            std::int32_t persistent) = 0;                         // 24
    virtual HRESULT moveItem(const wchar_t* name, const wchar_t* newTarget) = 0;  // 25
    virtual HRESULT runItemAction(const wchar_t* name, std::uint64_t action, std::int32_t* result,
                                  zySysBStr* report, zySysBStr* errorText) = 0;               // 26
    virtual HRESULT requestWithFlag(std::int32_t flag, const void* input, void* output) = 0;  // 27

protected:
    ~IzySysFramework() = default;
};

struct IzySysFramework2 : IzySysFramework {
    virtual HRESULT checkItem(zySysHandle item, std::int32_t refresh, std::int32_t strict, std::int32_t* ok,
                              zySysBStr* report, zySysBStr* errorText) = 0;  // 28
    virtual HRESULT reserved29() = 0;                                        // 29
    virtual HRESULT reserved30() = 0;                                        // 30
    virtual HRESULT reserved31() = 0;                                        // 31
    virtual HRESULT reserved32() = 0;                                        // 32
    virtual HRESULT createItem(const wchar_t* target, zySysHandle properties, std::int32_t checkOnly,
                               zySysBStr* name, IUnknown** item, zySysBStr* errorText) = 0;  // 33
    virtual HRESULT resetItem(const wchar_t* name, std::uint32_t mode, std::int32_t* done, zySysBStr* report,
                              zySysBStr* errorText) = 0;  // 34

protected:
    ~IzySysFramework2() = default;
};

struct IzySysFramework3 : IzySysFramework2 {
    virtual HRESULT enumExpertItems(const wchar_t* expertName, IzySysEnumUnknown** items) = 0;  // 35
    // `failedEntries` receives the entries that could not be imported.
    virtual HRESULT importItems(const wchar_t* target, IzySysPropertyBagCollection* items,
                                IzySysPropertyBagCollection* removedItems, std::int32_t policy,
                                std::uint32_t pairCount, const zySysValuePair* pairs, std::int32_t merge,
                                std::uint8_t options, IzySysEnumUnknown** failedEntries) = 0;  // 36

protected:
    ~IzySysFramework3() = default;
};

struct IzySysFramework4 : IzySysFramework3 {
    virtual HRESULT exportItem(const wchar_t* name, std::int32_t includeHidden, std::int32_t format,
                               const wchar_t* destination, std::uint32_t options, zySysHandle session,
                               zySysBStr* location, zySysBStr* summary) = 0;  // 37

protected:
    ~IzySysFramework4() = default;
};

struct IzySysFramework5 : IzySysFramework4 {
    virtual HRESULT sendItemRequest(const wchar_t* name, std::uint32_t request, const wchar_t* input,
                                    zySysBStr* output, zySysBStr* errorText) = 0;  // 38
    virtual HRESULT queryItemRequest(const wchar_t* name, std::uint32_t request, zySysBStr* output,
                                     zySysBStr* errorText) = 0;  // 39

protected:
    ~IzySysFramework5() = default;
};

struct IzySysFrameworkExtension : IUnknown {
    virtual HRESULT reserved3() = 0;  // 3
    virtual HRESULT queryExpertRequest(const wchar_t* expertName, std::uint32_t request, zySysBStr* output,
                                       zySysBStr* errorText) = 0;  // 4

protected:
    ~IzySysFrameworkExtension() = default;
};

// The expert side: interfaces that a configuration plug-in's expert object implements and the service
// calls. Names go in as wide strings; `message` parameters (may be null) receive an error or status text.
struct IzySysExpert2;

// Receives the expert's item changes: the expert, the change type and the item names.
struct IzySysExpertNotificationSink : IUnknown {
    virtual HRESULT notify(IzySysExpert2* expert, std::uint32_t changeType,
                           IzySysEnumStringList* itemNames) = 0;  // 3

protected:
    ~IzySysExpertNotificationSink() = default;
};

// A firmware image of the service; the expert asks its size and hands it on.
struct IzySysFirmwareImage : IUnknown {
    virtual HRESULT getSize(std::uint64_t* size) = 0;  // 3

protected:
    ~IzySysFirmwareImage() = default;
};

struct IzySysExpertInfo : IUnknown {
    virtual HRESULT getClassId(GUID* classId) = 0;             // 3
    virtual HRESULT getDisplayName(zySysBStr* name) = 0;       // 4
    virtual HRESULT getVersion(zySysBStr* version) = 0;        // 5
    virtual HRESULT getName(zySysBStr* programmaticName) = 0;  // 6

protected:
    ~IzySysExpertInfo() = default;
};

struct IzySysExpert : IzySysExpertInfo {
protected:
    ~IzySysExpert() = default;
};

// Property bags come in as any interface and are queried for IzySysPropertyBag4. The collection of
// enumerateItems receives each item's bag through addBag.
struct IzySysExpert2 : IzySysExpert {
    virtual HRESULT initialize() = 0;                                             // 7
    virtual HRESULT shutdown() = 0;                                               // 8
    virtual HRESULT enumerateItems(IzySysPropertyBagCollection* items) = 0;       // 9
    virtual HRESULT getItemNames(IzySysEnumStringList** names) = 0;               // 10
    virtual HRESULT getItem(const wchar_t* name, IzySysPropertyBag4** item) = 0;  // 11
    virtual HRESULT getItemProperties(const wchar_t* name, std::uint32_t tagCount, const std::uint32_t* tags,
                                      std::int32_t refreshInBackground,
                                      IzySysPropertyBag4** properties) = 0;  // 12
    virtual HRESULT setLocale(std::uint32_t localeId) = 0;                   // 13
    virtual HRESULT renameItem(const wchar_t* oldName, const wchar_t* newName, std::int32_t flags,
                               std::int32_t* otherRenamed, zySysBStr* otherName) = 0;  // 14
    virtual HRESULT checkItemProperties(const wchar_t* name, IUnknown* bag, IzySysEnumPropertyTag** accepted,
                                        zySysBStr* message) = 0;                                      // 15
    virtual HRESULT setItemProperties(const wchar_t* name, IUnknown* bag, std::int32_t* result) = 0;  // 16

protected:
    ~IzySysExpert2() = default;
};

struct IzySysExpertPlugPlay : IUnknown {
    // A null sink removes the one set before.
    virtual HRESULT setNotificationSink(IzySysExpertNotificationSink* sink) = 0;  // 3

protected:
    ~IzySysExpertPlugPlay() = default;
};

struct IzySysExpertDiagnostic : IUnknown {
    virtual HRESULT reset(const wchar_t* name, std::uint32_t mode) = 0;  // 3

protected:
    ~IzySysExpertDiagnostic() = default;
};

struct IzySysExpertDiagnostic2 : IzySysExpertDiagnostic {
    virtual HRESULT selfTest(const wchar_t* name, std::uint32_t mode, zySysBStr* message) = 0;  // 4
    virtual HRESULT selfCalibrate(const wchar_t* name, zySysBStr* message) = 0;                 // 5
    virtual HRESULT reset2(const wchar_t* name, std::uint32_t mode, std::int32_t* result,
                           zySysBStr* message) = 0;  // 6

protected:
    ~IzySysExpertDiagnostic2() = default;
};

struct IzySysExpertCreateDelete : IUnknown {
    virtual HRESULT checkNewItem(IUnknown* bag, IzySysEnumPropertyTag** accepted,
                                 zySysBStr* message) = 0;                                          // 3
    virtual HRESULT createItem(IUnknown* bag, zySysBStr* message, IzySysPropertyBag4** item) = 0;  // 4
    virtual HRESULT deleteItem(const wchar_t* name, std::uint32_t mode, std::int32_t* result,
                               zySysBStr* message) = 0;  // 5

protected:
    ~IzySysExpertCreateDelete() = default;
};

struct IzySysExpertFirmware : IUnknown {
    virtual HRESULT updateFirmware(const wchar_t* name, std::int32_t flag, std::uint32_t value,
                                   zySysBStr* out) = 0;  // 3
    virtual HRESULT updateFirmwareFromImage(const wchar_t* name, const wchar_t* text1, std::int32_t flag,
                                            const wchar_t* text2, IzySysFirmwareImage* image) = 0;  // 4
    virtual HRESULT updateFirmwareToVersion(const wchar_t* name, const wchar_t* text1, std::int32_t flag,
                                            const wchar_t* text2) = 0;               // 5
    virtual HRESULT firmwareRequest4(const wchar_t* name, const wchar_t* text) = 0;  // 6
    virtual HRESULT firmwareRequest5(const wchar_t* name, std::int32_t* value1, std::int32_t* value2,
                                     zySysBStr* message) = 0;  // 7

protected:
    ~IzySysExpertFirmware() = default;
};

// The one export of a configuration plug-in: the expert object through its IzySysExpert2 pointer.
using zySysCreateExpertFunction = HRESULT (*)(void** expert);

// Interfaces are a single vtable pointer.
static_assert(sizeof(IUnknown) == sizeof(void*));
static_assert(sizeof(IzySysPropertyBag4) == sizeof(void*));
static_assert(sizeof(IzySysFramework5) == sizeof(void*));
static_assert(sizeof(IzySysFrameworkExtension) == sizeof(void*));
static_assert(sizeof(IzySysExpert2) == sizeof(void*));

extern "C" {

// Creates a framework for the process. The flags are reserved: callers pass 1 and 0.
QXSYSAPI_EXPORT HRESULT qxsysInstantiateFramework2(std::int32_t version, std::int32_t options,
                                                   IzySysFramework** framework);
// Creates a framework bound to one expert (callers pass 1, 0, 2 and the expert's programmatic name).
QXSYSAPI_EXPORT HRESULT qxsysInstantiateFramework3(std::int32_t version, std::int32_t options,
                                                   std::int32_t mode, const wchar_t* expertName,
                                                   IzySysFramework** framework);
QXSYSAPI_EXPORT HRESULT qxsysCreatePropertyBagCollection(IzySysPropertyBagCollection** collection);

}  // extern "C"
