/*
 * Implements a property bag that maps numeric tags to typed values and remembers which tags were
 * modified. The typed accessors funnel into the set and get templates, which consult fault
 * injection first and then check the stored type under the mutex. Modified tags are always a
 * subset of the stored tags, and each method that adds, removes or marks a tag keeps it so. The
 * mutex is recursive, so a caller can hold the bag with lock() and still call its other methods.
 * readProperties goes the other way, copying a bag into a plain map through its public interface
 * alone.
 */
#include "platform/qxsysapi/PropertyBag.h"

#include <new>
#include <vector>

#include "platform/qxsysapi/BStr.h"
#include "platform/qxsysapi/Enumerator.h"
#include "platform/qxsysapi/ServiceState.h"

namespace qxsysapi::detail {
namespace {

using testing::Interface;
using Lock = std::lock_guard<std::recursive_mutex>;

// Type code of each value alternative, in the order of the variant.
constexpr std::int32_t kTypeCodes[] = {kZySysBool, kZySysInt32,  kZySysUInt32,   kZySysDouble,
                                       kZySysGuid, kZySysString, kZySysTimestamp};
// This catches a missing entry but not a wrong order; getPropertyType indexes the table with the
// variant's index, so both must be reordered together.
static_assert(std::size(kTypeCodes) == std::variant_size_v<testing::PropertyValue>);

// Slots count from 3, after the three IUnknown methods: enumPropertyTags is 3, hasProperty 4,
// setBool 8. An empty result means no fault is injected and the method goes on.
std::optional<HRESULT> bagFault(unsigned slot) {
    return injectedFault(Interface::kPropertyBag, slot);
}

}  // namespace

IUnknown* PropertyBag::findOwnInterface(const GUID& iid) {
    // All four interface versions share one pointer, since the later ones extend the earlier.
    for (const GUID* own :
         {&IID_IzySysPropertyBag, &IID_IzySysPropertyBag2, &IID_IzySysPropertyBag3, &IID_IzySysPropertyBag4})
        if (iid == *own)
            return this;
    return nullptr;
}

// The first write fixes a tag's type: after setInt32(5, 1), setUInt32(5, 1) returns a type
// mismatch and changes nothing. Removing the tag or clearing the bag lifts this.
template <class T>
HRESULT PropertyBag::set(unsigned slot, std::uint32_t tag, T value) {
    if (const auto injected = bagFault(slot))
        return *injected;
    Lock lock(mutex_);
    const auto found = values_.find(tag);
    if (found != values_.end() && !std::holds_alternative<T>(found->second))
        return ZYSYS_E_PROPERTY_TYPE_MISMATCH;
    // Writing an equal value still marks the tag as modified, because old and new are not
    // compared.
    values_[tag] = std::move(value);
    modified_.insert(tag);
    return S_OK;
}

// Checks run in a fixed order: missing tag, wrong type, then null pointer. A null pointer with an
// unknown tag therefore yields "not found", not E_POINTER. On failure the output is left
// untouched.
template <class T>
HRESULT PropertyBag::get(unsigned slot, std::uint32_t tag, T* value) {
    if (const auto injected = bagFault(slot))
        return *injected;
    Lock lock(mutex_);
    const auto found = values_.find(tag);
    if (found == values_.end())
        return ZYSYS_E_PROPERTY_NOT_FOUND;
    const T* stored = std::get_if<T>(&found->second);
    if (!stored)
        return ZYSYS_E_PROPERTY_TYPE_MISMATCH;
    if (!value)
        return E_POINTER;
    *value = *stored;
    return S_OK;
}

// Callers must hold the mutex, since tags may be modified_ itself, passed by reference. The
// enumerator gets a copy in ascending tag order, so later changes to the bag do not disturb it.
HRESULT PropertyBag::enumerate(unsigned slot, const std::set<std::uint32_t>& tags,
                               IzySysEnumPropertyTag** out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (const auto injected = bagFault(slot))
        return *injected;
    // An empty set gives S_FALSE and a null enumerator. S_FALSE counts as success, so callers must
    // test the pointer too.
    if (tags.empty())
        return S_FALSE;
    *out = new (std::nothrow) TagEnumerator(std::vector<std::uint32_t>(tags.begin(), tags.end()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT PropertyBag::enumPropertyTags(IzySysEnumPropertyTag** out) {
    Lock lock(mutex_);
    std::set<std::uint32_t> tags;
    for (const auto& entry : values_)
        tags.insert(entry.first);
    return enumerate(3, tags, out);
}

// Both answers are success codes, so compare with S_OK instead of testing for failure.
HRESULT PropertyBag::hasProperty(std::uint32_t tag) {
    if (const auto injected = bagFault(4))
        return *injected;
    Lock lock(mutex_);
    return values_.count(tag) ? S_OK : S_FALSE;
}

HRESULT PropertyBag::getPropertyType(std::uint32_t tag, std::int32_t* type) {
    if (const auto injected = bagFault(5))
        return *injected;
    Lock lock(mutex_);
    const auto found = values_.find(tag);
    if (found == values_.end())
        return ZYSYS_E_PROPERTY_NOT_FOUND;
    if (!type)
        return E_POINTER;
    *type = kTypeCodes[found->second.index()];
    return S_OK;
}

HRESULT PropertyBag::removeProperty(std::uint32_t tag) {
    if (const auto injected = bagFault(6))
        return *injected;
    Lock lock(mutex_);
    // The mark goes along with the value; otherwise enumModifiedTags would list a tag that can no
    // longer be read.
    modified_.erase(tag);
    return values_.erase(tag) ? S_OK : ZYSYS_E_PROPERTY_NOT_FOUND;
}

HRESULT PropertyBag::clear() {
    if (const auto injected = bagFault(7))
        return *injected;
    Lock lock(mutex_);
    values_.clear();
    modified_.clear();
    return S_OK;
}

// Stored as a real bool: 7 becomes true and getBool reads it back as 1.
HRESULT PropertyBag::setBool(std::uint32_t tag, std::int32_t value) {
    return set(8, tag, value != 0);
}
HRESULT PropertyBag::setInt32(std::uint32_t tag, std::int32_t value) {
    return set(9, tag, value);
}
HRESULT PropertyBag::setUInt32(std::uint32_t tag, std::uint32_t value) {
    return set(10, tag, value);
}
HRESULT PropertyBag::setDouble(std::uint32_t tag, double value) {
    return set(11, tag, value);
}
HRESULT PropertyBag::setGuid(std::uint32_t tag, GUID value) {
    return set(12, tag, value);
}
HRESULT PropertyBag::setString(std::uint32_t tag, const wchar_t* value) {
    return set(13, tag, textOf(value));
}
// Answers before any fault check, so slot 14 is never consulted; slot 21 in getDateTime is the
// same.
HRESULT PropertyBag::setDateTime(std::uint32_t, const zySysDateTime*) {
    return E_NOTIMPL;
}

HRESULT PropertyBag::getBool(std::uint32_t tag, std::int32_t* value) {
    // The variant holds a bool while the interface uses a 32-bit integer, hence the local. The
    // output is written even on failure, as 0.
    bool flag = false;
    const HRESULT result = get(15, tag, &flag);
    if (value)
        *value = flag ? 1 : 0;
    return result;
}

HRESULT PropertyBag::getInt32(std::uint32_t tag, std::int32_t* value) {
    return get(16, tag, value);
}
HRESULT PropertyBag::getUInt32(std::uint32_t tag, std::uint32_t* value) {
    return get(17, tag, value);
}
HRESULT PropertyBag::getDouble(std::uint32_t tag, double* value) {
    return get(18, tag, value);
}
HRESULT PropertyBag::getGuid(std::uint32_t tag, GUID* value) {
    return get(19, tag, value);
}

HRESULT PropertyBag::getString(std::uint32_t tag, zySysBStr* value) {
    // Cleared first so that a failed read leaves null, not a stale pointer the caller might free.
    if (value)
        *value = nullptr;
    std::wstring text;
    const HRESULT result = get(20, tag, &text);
    if (result != S_OK)
        return result;
    return writeBStr(value, text) ? S_OK : E_OUTOFMEMORY;
}

HRESULT PropertyBag::getDateTime(std::uint32_t, zySysDateTime*) {
    return E_NOTIMPL;
}

// Only the values are handed to the new bag; the modified marks and any lock() holds are not.
HRESULT PropertyBag::clone(IzySysPropertyBag4** out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (const auto injected = bagFault(22))
        return *injected;
    Lock lock(mutex_);
    *out = new (std::nothrow) PropertyBag(values_);
    return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT PropertyBag::clearModified() {
    if (const auto injected = bagFault(23))
        return *injected;
    Lock lock(mutex_);
    const bool hadModified = !modified_.empty();
    modified_.clear();
    return hadModified ? S_OK : S_FALSE;
}

HRESULT PropertyBag::enumModifiedTags(IzySysEnumPropertyTag** out) {
    // Held across the call because enumerate reads modified_ through the reference.
    Lock lock(mutex_);
    return enumerate(24, modified_, out);
}

HRESULT PropertyBag::getTimestamp(std::uint32_t tag, zySysAttrTimestampUTC* value) {
    return get(25, tag, value);
}

HRESULT PropertyBag::setTimestamp(std::uint32_t tag, const zySysAttrTimestampUTC* value) {
    // Checked ahead of the fault injection inside set, because the value is dereferenced to make
    // that call.
    if (!value)
        return E_POINTER;
    return set(26, tag, *value);
}

HRESULT PropertyBag::lock() {
    if (const auto injected = bagFault(27))
        return *injected;
    // The mutex stays locked after return. The same thread may keep using the bag, while others
    // block until every lock() has been matched by an unlock(). The count is raised only once the
    // mutex is owned.
    mutex_.lock();
    ++holds_;
    return S_OK;
}

HRESULT PropertyBag::unlock() {
    if (const auto injected = bagFault(28))
        return *injected;
    // Taking the mutex again makes holds_ readable from any thread. Another thread waits here
    // until the holder lets go, then finds 0 and gets E_FAIL.
    Lock lock(mutex_);
    if (holds_ == 0)
        return E_FAIL;
    --holds_;
    // Drops the level taken by lock(). With one hold, the depth goes from 2 to 1 here, and the
    // guard's destructor brings it to 0.
    mutex_.unlock();
    return S_OK;
}

HRESULT PropertyBag::clearModifiedTag(std::uint32_t tag, std::int32_t* anyStillModified) {
    if (const auto injected = bagFault(29))
        return *injected;
    Lock lock(mutex_);
    HRESULT result = ZYSYS_E_PROPERTY_NOT_FOUND;
    // A stored tag gives S_OK if it was marked and S_FALSE if not; an unknown tag keeps the "not
    // found" result. The flag below is filled in all three cases.
    if (values_.count(tag))
        result = modified_.erase(tag) ? S_OK : S_FALSE;
    if (anyStillModified)
        *anyStillModified = modified_.empty() ? 0 : 1;
    return result;
}

HRESULT PropertyBag::markModified(std::uint32_t tag) {
    if (const auto injected = bagFault(30))
        return *injected;
    Lock lock(mutex_);
    // Only stored tags may be marked, which keeps modified_ within values_.
    if (!values_.count(tag))
        return ZYSYS_E_PROPERTY_NOT_FOUND;
    modified_.insert(tag);
    return S_OK;
}

namespace {

// The getter may be a member of an older interface version, since such pointers also work on the
// derived bag. On failure, value still becomes whatever read holds, normally a zeroed T.
template <class T, class Getter>
HRESULT readValue(IzySysPropertyBag4* bag, std::uint32_t tag, Getter getter, testing::PropertyValue& value) {
    T read{};
    const HRESULT result = (bag->*getter)(tag, &read);
    value = read;
    return result;
}

HRESULT readString(IzySysPropertyBag4* bag, std::uint32_t tag, testing::PropertyValue& value) {
    zySysBStr text = nullptr;
    const HRESULT result = bag->getString(tag, &text);
    // The text is copied out before the string is freed, and the free runs on success and failure
    // alike.
    value = textOf(text);
    freeBStr(text);
    return result;
}

// Asks for the type first because each getter accepts only its own type.
HRESULT readOne(IzySysPropertyBag4* bag, std::uint32_t tag, testing::PropertyValue& value) {
    std::int32_t type = 0;
    HRESULT result = bag->getPropertyType(tag, &type);
    if (result < 0)
        return result;
    switch (type) {
        case kZySysBool: {
            std::int32_t flag = 0;
            result = bag->getBool(tag, &flag);
            value = flag != 0;
            return result;
        }
        case kZySysInt32:
            return readValue<std::int32_t>(bag, tag, &IzySysPropertyBag::getInt32, value);
        case kZySysUInt32:
            return readValue<std::uint32_t>(bag, tag, &IzySysPropertyBag::getUInt32, value);
        case kZySysDouble:
            return readValue<double>(bag, tag, &IzySysPropertyBag::getDouble, value);
        case kZySysGuid:
            return readValue<GUID>(bag, tag, &IzySysPropertyBag::getGuid, value);
        case kZySysString:
            return readString(bag, tag, value);
        case kZySysTimestamp:
            return readValue<zySysAttrTimestampUTC>(bag, tag, &IzySysPropertyBag3::getTimestamp, value);
        default:
            return ZYSYS_E_PROPERTY_TYPE_MISMATCH;
    }
}

}  // namespace

HRESULT readProperties(IzySysPropertyBag4* bag, PropertyMap& values) {
    values.clear();
    if (!bag)
        return S_OK;
    IzySysEnumPropertyTag* rawTags = nullptr;
    HRESULT result = bag->enumPropertyTags(&rawTags);
    // Wrapped before the result is checked, so the early returns below need no release of their
    // own.
    const Ref<IzySysEnumPropertyTag> tags = Ref<IzySysEnumPropertyTag>::adopt(rawTags);
    // Success with no enumerator is how an empty bag answers, so it yields an empty map and S_OK.
    if (result < 0 || !tags)
        return result < 0 ? result : S_OK;
    std::uint32_t tag = 0;
    while (tags->next(1, &tag, nullptr) == S_OK) {
        // values[tag] creates the entry before it is read. If the read fails, the map keeps that
        // entry and the earlier ones, so use it only on success.
        result = readOne(bag, tag, values[tag]);
        if (result < 0)
            return result;
    }
    return S_OK;
}

}  // namespace qxsysapi::detail
