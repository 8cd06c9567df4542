#pragma once

#include <cstdint>
#include <string>

#include "foundation/sysapicpp/CQXComPtr.h"
#include "platform/qxsysapi/qxsysapi.h"

namespace sysapicpp {

// One counted reference to a property bag, with typed reads and writes that raise a negative HRESULT of
// the bag as HResultException. Copies share the bag. One thread at a time per handle.
class PropertyBagHandle {
public:
    // Takes a reference; a null bag raises UnexpectedException.
    explicit PropertyBagHandle(IzySysPropertyBag4* bag);
    virtual ~PropertyBagHandle() = default;
    PropertyBagHandle(const PropertyBagHandle&) = default;
    PropertyBagHandle& operator=(const PropertyBagHandle&) = default;

    IzySysPropertyBag4* bag() const noexcept { return bag_.get(); }

    // True when the bag holds a value under the tag.
    bool hasProperty(std::uint32_t tag) const;
    std::uint32_t getUInt32(std::uint32_t tag) const;
    std::int32_t getInt32(std::uint32_t tag) const;
    // The bag's boolean (non-zero is true).
    bool getBool(std::uint32_t tag) const;
    // An unsigned 32-bit value that means true only when it is 1.
    bool getFlag(std::uint32_t tag) const;
    GUID getGuid(std::uint32_t tag) const;
    // UTF-8; empty when the bag answers a positive HRESULT or a null string.
    std::string getString(std::uint32_t tag) const;

    void setString(std::uint32_t tag, const std::string& value) const;
    void setUInt32(std::uint32_t tag, std::uint32_t value) const;
    void setInt32(std::uint32_t tag, std::int32_t value) const;
    void setBool(std::uint32_t tag, bool value) const;
    void setGuid(std::uint32_t tag, const GUID& value) const;
    void setDouble(std::uint32_t tag, double value) const;
    // Fails with the bag's result when the tag holds no value.
    void removeProperty(std::uint32_t tag) const;

    // The member `index` of the tag group at `base`; an index above `largestIndex` raises FailException
    // before any bag is touched.
    static std::uint32_t indexedTag(std::uint32_t base, std::uint32_t index, std::uint32_t largestIndex);

private:
    CQXComPtr<IzySysPropertyBag4> bag_;
};

}  // namespace sysapicpp
