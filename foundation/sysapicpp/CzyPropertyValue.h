#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <utility>

#include "foundation/sysapicpp/CqxBStr.h"
#include "platform/qxsysapi/qxsysapi.h"

// One typed value of a property bag. The type code is fixed when the value is made.
class CzyPropertyValue {
public:
    explicit CzyPropertyValue(std::int32_t type) : type_(type) {}
    virtual ~CzyPropertyValue() = default;
    CzyPropertyValue(const CzyPropertyValue&) = delete;
    CzyPropertyValue& operator=(const CzyPropertyValue&) = delete;

    std::int32_t type() const noexcept { return type_; }
    // A value of the same type and content; exhausted memory throws std::bad_alloc.
    virtual std::unique_ptr<CzyPropertyValue> copy() const = 0;

private:
    std::int32_t type_;
};

// The type code of each stored form.
template <class T>
struct CzyPropertyTypeOf;
template <>
struct CzyPropertyTypeOf<bool> {
    static constexpr std::int32_t value = kZySysBool;
};
template <>
struct CzyPropertyTypeOf<int> {
    static constexpr std::int32_t value = kZySysInt32;
};
template <>
struct CzyPropertyTypeOf<unsigned int> {
    static constexpr std::int32_t value = kZySysUInt32;
};
template <>
struct CzyPropertyTypeOf<double> {
    static constexpr std::int32_t value = kZySysDouble;
};
template <>
struct CzyPropertyTypeOf<_GUID> {
    static constexpr std::int32_t value = kZySysGuid;
};
template <>
struct CzyPropertyTypeOf<CqxBStr> {
    static constexpr std::int32_t value = kZySysString;
};
template <>
struct CzyPropertyTypeOf<zySysAttrTimestampUTC> {
    static constexpr std::int32_t value = kZySysTimestamp;
};

// A copy of the stored form; strings are copied into a new block (a null string stays null).
template <class T>
T copyPropertyValue(const T& value) {
    return value;
}
inline CqxBStr copyPropertyValue(const CqxBStr& value) {
    CqxBStr copy;
    if (value.get() && !(*copy.address() = CqxBStr::allocate(value.get())))
        throw std::bad_alloc();
    return copy;
}

template <class T>
class CzyTemplatePropertyValue final : public CzyPropertyValue {
public:
    static constexpr std::int32_t kType = CzyPropertyTypeOf<T>::value;

    explicit CzyTemplatePropertyValue(T value) : CzyPropertyValue(kType), value_(std::move(value)) {}

    std::unique_ptr<CzyPropertyValue> copy() const override {
        return std::make_unique<CzyTemplatePropertyValue>(copyPropertyValue(value_));
    }
    const T& value() const noexcept { return value_; }
    void set(T value) noexcept { value_ = std::move(value); }

private:
    T value_;
};
