/*
 * Keeps a map from 32-bit tags to typed values and, beside it, the set of tags marked as modified.
 * Values are set through store and fetched through read or find, where a request for a type other
 * than the stored one fails. One re-entrant section guards both containers, and lock lets a caller
 * hold it across several calls. The modified set stays a subset of the map's tags: marking
 * requires the property to exist, and removal drops both entries. Strings leave as new blocks that
 * the receiver frees.
 */
#include "foundation/sysapicpp/CzyDynamicPropertyBag.h"

#include <mutex>
#include <new>
#include <utility>

#include "foundation/sysapicpp/AbsTime.h"
#include "foundation/sysapicpp/CzySysEnumPropertyTagsSTL.h"

namespace {

using Guard = std::lock_guard<CodeMart::CqxCS>;
using TagSet = std::set<std::uint32_t>;
using TagEnumerator = CQXComObject<CzySysEnumPropertyTagsSTL<TagSet>>;

// Each identifier gives the same IzySysPropertyBag4 pointer. The IUnknown row stands first because
// the lookup requires an interface row there.
constexpr QXInterfaceEntry kInterfaceMap[] = {
    qxInterfaceEntry<IzySysPropertyBag4, CzyDynamicPropertyBag>(IID_IUnknown),
    qxInterfaceEntry<IzySysPropertyBag4, CzyDynamicPropertyBag>(IID_IzySysPropertyBag),
    qxInterfaceEntry<IzySysPropertyBag4, CzyDynamicPropertyBag>(IID_IzySysPropertyBag2),
    qxInterfaceEntry<IzySysPropertyBag4, CzyDynamicPropertyBag>(IID_IzySysPropertyBag3),
    qxInterfaceEntry<IzySysPropertyBag4, CzyDynamicPropertyBag>(IID_IzySysPropertyBag4),
    kQXInterfaceMapEnd,
};

// std::tm counts years from 1900 and months from 0: tm_year 124 with tm_mon 0 becomes year 2024,
// month 1.
void fillDateTime(zySysDateTime& out, const std::tm& local) {
    out = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace

const QXInterfaceEntry* CzyDynamicPropertyBag::interfaceMap() {
    return kInterfaceMap;
}

// The object's count starts at 0, so share takes the first reference; adopting the pointer would
// leave the count one short.
CQXComPtr<IzySysPropertyBag4> CzyDynamicPropertyBag::create() {
    return CQXComPtr<IzySysPropertyBag4>::share(new CQXComObject<CzyDynamicPropertyBag>());
}

// The first store of a tag fixes its type. A later store of another type changes neither the value
// nor the mark; the property must be removed before its tag can take a new type. Storing an equal
// value still marks the tag as modified.
template <class T>
HRESULT CzyDynamicPropertyBag::store(std::uint32_t tag, T value) {
    const Guard guard(section_);
    try {
        const auto found = values_.find(tag);
        if (found == values_.end())
            values_.emplace(tag, std::make_unique<CzyTemplatePropertyValue<T>>(std::move(value)));
        else if (found->second->type() != CzyTemplatePropertyValue<T>::kType)
            return ZYSYS_E_PROPERTY_TYPE_MISMATCH;
        else
            static_cast<CzyTemplatePropertyValue<T>&>(*found->second).set(std::move(value));
        modified_.insert(tag);
        return S_OK;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

// Takes no guard itself: the caller must hold the section for as long as it uses the returned
// pointer, since another thread could remove the value. A null return always comes with the reason
// in `result`.
template <class T>
const CzyTemplatePropertyValue<T>* CzyDynamicPropertyBag::find(std::uint32_t tag, HRESULT& result) const {
    const auto found = values_.find(tag);
    if (found == values_.end()) {
        result = ZYSYS_E_PROPERTY_NOT_FOUND;
        return nullptr;
    }
    if (found->second->type() != CzyTemplatePropertyValue<T>::kType) {
        result = ZYSYS_E_PROPERTY_TYPE_MISMATCH;
        return nullptr;
    }
    result = S_OK;
    return static_cast<const CzyTemplatePropertyValue<T>*>(found->second.get());
}

// On failure `out` keeps what the caller had in it.
template <class T, class Out>
HRESULT CzyDynamicPropertyBag::read(std::uint32_t tag, Out* out) {
    const Guard guard(section_);
    HRESULT result;
    if (const auto* value = find<T>(tag, result))
        *out = static_cast<Out>(value->value());
    return result;
}

// Callers hold the section, as `tags` may be the live modified set. An empty set gives S_FALSE and
// a null enumerator, so a caller must not take every success code as a promise of an object.
HRESULT CzyDynamicPropertyBag::enumerate(const TagSet& tags, IzySysEnumPropertyTag** out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (tags.empty())
        return S_FALSE;
    try {
        *out = CQXComPtr<IzySysEnumPropertyTag>::share(new TagEnumerator(tags)).detach();
        return S_OK;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

HRESULT CzyDynamicPropertyBag::enumPropertyTags(IzySysEnumPropertyTag** out) {
    const Guard guard(section_);
    try {
        TagSet tags;
        // The hint at the end keeps each insertion cheap when tags arrive in ascending order.
        for (const auto& entry : values_)
            tags.insert(tags.end(), entry.first);
        return enumerate(tags, out);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

HRESULT CzyDynamicPropertyBag::enumModifiedTags(IzySysEnumPropertyTag** out) {
    const Guard guard(section_);
    return enumerate(modified_, out);
}

HRESULT CzyDynamicPropertyBag::hasProperty(std::uint32_t tag) {
    const Guard guard(section_);
    // S_FALSE is a success code as well, so callers must compare with S_OK and not test the sign.
    return values_.count(tag) ? S_OK : S_FALSE;
}

HRESULT CzyDynamicPropertyBag::getPropertyType(std::uint32_t tag, std::int32_t* type) {
    const Guard guard(section_);
    const auto found = values_.find(tag);
    if (found == values_.end())
        return ZYSYS_E_PROPERTY_NOT_FOUND;
    *type = found->second->type();
    return S_OK;
}

HRESULT CzyDynamicPropertyBag::removeProperty(std::uint32_t tag) {
    const Guard guard(section_);
    if (!values_.erase(tag))
        return ZYSYS_E_PROPERTY_NOT_FOUND;
    // A mark left behind would make enumModifiedTags report a tag that no longer has a value.
    modified_.erase(tag);
    return S_OK;
}

HRESULT CzyDynamicPropertyBag::clear() {
    const Guard guard(section_);
    values_.clear();
    modified_.clear();
    return S_OK;
}

HRESULT CzyDynamicPropertyBag::setBool(std::uint32_t tag, std::int32_t value) {
    // Any nonzero input is stored as true and reads back as 1; setting 7 gives 1.
    return store<bool>(tag, value != 0);
}
HRESULT CzyDynamicPropertyBag::setInt32(std::uint32_t tag, std::int32_t value) {
    return store<int>(tag, value);
}
HRESULT CzyDynamicPropertyBag::setUInt32(std::uint32_t tag, std::uint32_t value) {
    return store<unsigned int>(tag, value);
}
HRESULT CzyDynamicPropertyBag::setDouble(std::uint32_t tag, double value) {
    return store<double>(tag, value);
}
HRESULT CzyDynamicPropertyBag::setGuid(std::uint32_t tag, GUID value) {
    return store<_GUID>(tag, value);
}
HRESULT CzyDynamicPropertyBag::setTimestamp(std::uint32_t tag, const zySysAttrTimestampUTC* value) {
    return store<zySysAttrTimestampUTC>(tag, *value);
}

HRESULT CzyDynamicPropertyBag::setString(std::uint32_t tag, const wchar_t* value) {
    CqxBStr copy;
    // Null text is stored as a null holder, so a null result from allocate means failure only when
    // there was text to copy.
    if (value && !(*copy.address() = CqxBStr::allocate(value)))
        return E_OUTOFMEMORY;
    return store<CqxBStr>(tag, std::move(copy));
}

// Calendar times can only be read: getDateTime derives them from a timestamp property.
HRESULT CzyDynamicPropertyBag::setDateTime(std::uint32_t, const zySysDateTime*) {
    return E_NOTIMPL;
}

HRESULT CzyDynamicPropertyBag::getBool(std::uint32_t tag, std::int32_t* value) {
    *value = 0;
    // Zeroed beforehand, so a missing or mismatched property reads as false, unlike the numeric
    // getters, which leave the output alone.
    return read<bool>(tag, value);
}
HRESULT CzyDynamicPropertyBag::getInt32(std::uint32_t tag, std::int32_t* value) {
    return read<int>(tag, value);
}
HRESULT CzyDynamicPropertyBag::getUInt32(std::uint32_t tag, std::uint32_t* value) {
    return read<unsigned int>(tag, value);
}
HRESULT CzyDynamicPropertyBag::getDouble(std::uint32_t tag, double* value) {
    return read<double>(tag, value);
}
HRESULT CzyDynamicPropertyBag::getGuid(std::uint32_t tag, GUID* value) {
    return read<_GUID>(tag, value);
}
HRESULT CzyDynamicPropertyBag::getTimestamp(std::uint32_t tag, zySysAttrTimestampUTC* value) {
    return read<zySysAttrTimestampUTC>(tag, value);
}

HRESULT CzyDynamicPropertyBag::getString(std::uint32_t tag, zySysBStr* value) {
    *value = nullptr;
    const Guard guard(section_);
    HRESULT result;
    const auto* stored = find<CqxBStr>(tag, result);
    // A property stored from null text ends here with S_OK and a null string; a missing or
    // mismatched one ends here with its error.
    if (!stored || !stored->value().get())
        return result;
    *value = CqxBStr::allocate(stored->value().get());
    return *value ? S_OK : E_OUTOFMEMORY;
}

HRESULT CzyDynamicPropertyBag::getDateTime(std::uint32_t tag, zySysDateTime* value) {
    *value = {-1, -1, -1, -1, -1, -1};
    zySysAttrTimestampUTC stamp{};
    // getTimestamp takes and leaves the section itself, so the calendar conversion runs on a
    // private copy without this call holding it.
    const HRESULT result = getTimestamp(tag, &stamp);
    // An all-zero stamp counts as unset: the call succeeds, but the fields stay -1.
    if (result != S_OK || stamp == zySysAttrTimestampUTC{})
        return result;
    try {
        // Rounding can carry into every field: 23:59:59.75 reads as 00:00:00 of the next day.
        fillDateTime(*value, qx::dsc::absTimeToLocalTime(AbsoluteTime{stamp.fraction, stamp.seconds}, true));
    } catch (...) {
        // A time the platform cannot express leaves the fields unset.
    }
    return S_OK;
}

HRESULT CzyDynamicPropertyBag::clone(IzySysPropertyBag4** out) {
    // A failed copy fails the clone: the caller never sees a bag with values missing.
    *out = nullptr;
    // Held across the whole copy, so the clone shows one consistent state of this bag.
    const Guard guard(section_);
    try {
        CQXComPtr<IzySysPropertyBag4> copy = create();
        // The cast holds because create has just built exactly this class. The new bag is not yet
        // visible to other threads, so its own section is not taken.
        auto& bag = static_cast<CzyDynamicPropertyBag&>(*copy.get());
        // Only values are copied; the clone starts with no tag marked as modified. If a copy
        // throws, the holder releases the partial bag.
        for (const auto& [tag, value] : values_)
            bag.values_.emplace_hint(bag.values_.end(), tag, value->copy());
        *out = copy.detach();
        return S_OK;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

HRESULT CzyDynamicPropertyBag::clearModified() {
    const Guard guard(section_);
    if (modified_.empty())
        return S_FALSE;
    modified_.clear();
    return S_OK;
}

// The explicit lock outlives this call, while the guard's second entry ends on return. This
// depends on the section being re-entrant for its thread. Holds nest, and each needs its own
// unlock; until then other threads wait in every guarded call.
HRESULT CzyDynamicPropertyBag::lock() {
    section_.lock();
    const Guard guard(section_);
    ++holds_;
    return S_OK;
}

HRESULT CzyDynamicPropertyBag::unlock() {
    // The guard is entered only when no other thread holds the section, so a nonzero count here
    // belongs to the calling thread.
    const Guard guard(section_);
    if (holds_ == 0)
        return E_FAIL;
    --holds_;
    // Gives back the entry that lock kept; the section becomes free only when the guard leaves and
    // no holds remain.
    section_.unlock();
    return S_OK;
}

// With tags 5 and 6 modified, clearing 5 gives S_OK and 1; clearing 5 again gives S_FALSE and
// still 1. The flag is written even when the property does not exist.
HRESULT CzyDynamicPropertyBag::clearModifiedTag(std::uint32_t tag, std::int32_t* anyStillModified) {
    const Guard guard(section_);
    HRESULT result = ZYSYS_E_PROPERTY_NOT_FOUND;
    if (values_.count(tag))
        result = modified_.erase(tag) ? S_OK : S_FALSE;
    if (anyStillModified)
        *anyStillModified = modified_.empty() ? 0 : 1;
    return result;
}

HRESULT CzyDynamicPropertyBag::markModified(std::uint32_t tag) {
    const Guard guard(section_);
    // Keeps marks limited to existing properties; marking a tag twice has no further effect.
    if (!values_.count(tag))
        return ZYSYS_E_PROPERTY_NOT_FOUND;
    try {
        modified_.insert(tag);
        return S_OK;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}
