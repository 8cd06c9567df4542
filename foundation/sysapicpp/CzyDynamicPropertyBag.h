#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>

#include "foundation/qxapal/CqxCS.h"
#include "foundation/sysapicpp/CQXComObject.h"
#include "foundation/sysapicpp/CzyPropertyValue.h"
#include "platform/qxsysapi/qxsysapi.h"

// The property bag this library hands to the service: typed values under 32-bit tags and the set of
// tags modified since it was last cleared. Every operation holds the bag's recursive critical section,
// so a bag may be shared between threads; lock and unlock keep it across several calls of one thread.
// No operation throws.
class CzyDynamicPropertyBag : public virtual CQXComObjectRootEx<CQXComMultiThreadModelNoCS>,
                              public IzySysPropertyBag4 {
public:
    static const QXInterfaceEntry* interfaceMap();
    // A new empty bag holding the caller's reference; exhausted memory throws std::bad_alloc.
    static CQXComPtr<IzySysPropertyBag4> create();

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

protected:
    CzyDynamicPropertyBag() = default;
    ~CzyDynamicPropertyBag() = default;

private:
    template <class T>
    HRESULT store(std::uint32_t tag, T value);
    // The value of type T under the tag, or null with the reason in `result`.
    template <class T>
    const CzyTemplatePropertyValue<T>* find(std::uint32_t tag, HRESULT& result) const;
    template <class T, class Out>
    HRESULT read(std::uint32_t tag, Out* out);
    static HRESULT enumerate(const std::set<std::uint32_t>& tags, IzySysEnumPropertyTag** out);

    mutable CodeMart::CqxCS section_;
    std::map<std::uint32_t, std::unique_ptr<CzyPropertyValue>> values_;
    std::set<std::uint32_t> modified_;
    std::uint32_t holds_ = 0;
};
