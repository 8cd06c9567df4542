#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "platform/ivi/IviTypes.h"

namespace iviengine {

// One attribute value of any of the seven IVI types; the alternative follows the attribute's type code.
using Value = std::variant<ViInt32, ViInt64, ViReal64, std::string, ViBoolean, ViSession, ViAddr>;

// The C value type of an IVI type as the exported functions pass it, and its place in Value.
template <class T>
struct ValueTraits {
    using Stored = T;
    static Stored store(T value) { return value; }
    static T load(const Stored& value) { return value; }
};
template <>
struct ValueTraits<ViConstString> {
    using Stored = std::string;
    static Stored store(ViConstString value) { return value ? value : ""; }
    static ViConstString load(const Stored& value) { return value.c_str(); }
};

template <class T>
constexpr ViInt32 typeCodeOf() {
    using S = typename ValueTraits<T>::Stored;
    if constexpr (std::is_same_v<S, ViInt32>)
        return IVI_VAL_INT32;
    if constexpr (std::is_same_v<S, ViInt64>)
        return IVI_VAL_INT64;
    if constexpr (std::is_same_v<S, ViReal64>)
        return IVI_VAL_REAL64;
    if constexpr (std::is_same_v<S, std::string>)
        return IVI_VAL_STRING;
    if constexpr (std::is_same_v<S, ViBoolean>)
        return IVI_VAL_BOOLEAN;
    if constexpr (std::is_same_v<S, ViSession>)
        return IVI_VAL_SESSION;
    if constexpr (std::is_same_v<S, ViAddr>)
        return IVI_VAL_ADDR;
}

template <class T>
Value toValue(T value) {
    return Value{ValueTraits<T>::store(value)};
}
template <class T>
T fromValue(const Value& value) {
    return ValueTraits<T>::load(std::get<typename ValueTraits<T>::Stored>(value));
}

ViInt32 typeCodeOf(const Value& value);
// The zero of a type code ("" for strings).
Value zeroValue(ViInt32 type);
std::string formatValue(const Value& value);
// Reads a value of the type from text (booleans as 1/0, true/false, VI_TRUE/VI_FALSE); false when it is not
// one.
bool parseValue(ViInt32 type, std::string_view text, Value& value);
// Equality as the engine's default comparison sees it: ViReal64 within comparePrecision digits.
bool sameValue(const Value& a, const Value& b, ViInt32 comparePrecision);
// -1, 0 or 1: a below, equal to (within comparePrecision significant digits, 0 meaning 14) or above b.
ViInt32 compareWithPrecision(ViInt32 comparePrecision, ViReal64 a, ViReal64 b);
const char* typeName(ViInt32 type);

}  // namespace iviengine
