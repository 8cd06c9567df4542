/*
 * Holds typed values under 32-bit tags in memory, with a separate set of the tags that count as
 * modified. Callers reach the bag through the IzySysPropertyBag4 interface chain, whose contract
 * is that a setter marks its tag modified and a getter demands the stored type. Values and marks
 * sit behind one mutex, so a thread that needs several calls to act as one step brackets them with
 * lock and unlock. PropertyMap is also the plain form in which a bag is filled at construction and
 * read out by readProperties.
 */
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <set>

#include "platform/qxsysapi/ComObject.h"
#include "platform/qxsysapi/testing/QxSysApiTesting.h"

namespace qxsysapi::detail {

using PropertyMap = std::map<std::uint32_t, testing::PropertyValue>;

// The service's property bag. Every operation holds the bag's recursive mutex; lock and unlock keep it
// held across calls of one thread.
class PropertyBag final : public ComObject<IzySysPropertyBag4> {
public:
    // Has to be spelled out, since the constructor below suppresses the implicit one.
    PropertyBag() = default;
    // A bag holding the values, none of them marked modified.
    explicit PropertyBag(PropertyMap values) : values_(std::move(values)) {}

    HRESULT enumPropertyTags(IzySysEnumPropertyTag** out) override;
    HRESULT hasProperty(std::uint32_t tag) override;
    HRESULT getPropertyType(std::uint32_t tag, std::int32_t* type) override;
    HRESULT removeProperty(std::uint32_t tag) override;
    HRESULT clear() override;
    HRESULT setBool(std::uint32_t tag, std::int32_t value) override;
    HRESULT setInt32(std::uint32_t tag, std::int32_t value) override;
    HRESULT setUInt32(std::uint32_t tag, std::uint32_t value) override;
    HRESULT setDouble(std::uint32_t tag, double value) override;
    HRESULT setGuid(std::uint32_t tag, GUID value) override;
    HRESULT setString(std::uint32_t tag, const wchar_t* value) override;
    HRESULT setDateTime(std::uint32_t tag, const zySysDateTime* value) override;
    HRESULT getBool(std::uint32_t tag, std::int32_t* value) override;
    HRESULT getInt32(std::uint32_t tag, std::int32_t* value) override;
    HRESULT getUInt32(std::uint32_t tag, std::uint32_t* value) override;
    HRESULT getDouble(std::uint32_t tag, double* value) override;
    HRESULT getGuid(std::uint32_t tag, GUID* value) override;
    HRESULT getString(std::uint32_t tag, zySysBStr* value) override;
    HRESULT getDateTime(std::uint32_t tag, zySysDateTime* value) override;
    HRESULT clone(IzySysPropertyBag4** out) override;
    HRESULT clearModified() override;
    HRESULT enumModifiedTags(IzySysEnumPropertyTag** out) override;
    HRESULT getTimestamp(std::uint32_t tag, zySysAttrTimestampUTC* value) override;
    HRESULT setTimestamp(std::uint32_t tag, const zySysAttrTimestampUTC* value) override;
    HRESULT lock() override;
    HRESULT unlock() override;
    HRESULT clearModifiedTag(std::uint32_t tag, std::int32_t* anyStillModified) override;
    HRESULT markModified(std::uint32_t tag) override;

private:
    IUnknown* findOwnInterface(const GUID& iid) override;

    template <class T>
    HRESULT set(unsigned slot, std::uint32_t tag, T value);
    template <class T>
    HRESULT get(unsigned slot, std::uint32_t tag, T* value);
    HRESULT enumerate(unsigned slot, const std::set<std::uint32_t>& tags, IzySysEnumPropertyTag** out);

    // Recursive because a thread that holds the bag through lock goes on to call operations that
    // lock it again. A standard mutex must be released by its owner, so lock and unlock have to
    // pair on one thread.
    std::recursive_mutex mutex_;
    PropertyMap values_;
    // Ordered and free of duplicates: marking a tag twice leaves one entry.
    std::set<std::uint32_t> modified_;
    int holds_ = 0;
};

// Every value of a bag of any implementation, read through its interface.
HRESULT readProperties(IzySysPropertyBag4* bag, PropertyMap& values);

}  // namespace qxsysapi::detail
