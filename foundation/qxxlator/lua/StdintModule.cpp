/*
 * Gives Lua exact 64-bit integers, where its double numbers hold every integer only up to 2^53.
 * openStdint creates a metatable for each type before it registers the constructors, because push
 * attaches the metatable by its registry name. An arithmetic metamethod reads its arguments
 * through operand, computes in C++ and hands back a fresh userdata, so an existing value never
 * changes. The functions are templates, and IntType supplies what differs. A plain number may
 * stand beside a value in arithmetic, but u64 and i64 do not mix.
 */
#include "foundation/qxxlator/lua/StdintModule.h"

#include <lua.hpp>

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <type_traits>

namespace qxxlator::lua {
namespace {

// What differs between the unsigned and the signed type.
template <typename T>
struct IntType;

template <>
struct IntType<std::uint64_t> {
    // Serves both as the name in error messages and as the metatable's key in the registry.
    static constexpr char kName[] = "u64";
    static constexpr char kDecimalFormat[] = "%" PRIu64;
    // strtoull accepts a minus sign and wraps, so "-1" gives 18446744073709551615, the same as the
    // number -1.
    static std::uint64_t parse(const char* text, char** end) { return std::strtoull(text, end, 10); }
};

template <>
struct IntType<std::int64_t> {
    static constexpr char kName[] = "i64";
    static constexpr char kDecimalFormat[] = "%" PRId64;
    static std::int64_t parse(const char* text, char** end) { return std::strtoll(text, end, 10); }
};

// Both powers are exact as doubles, while INT64_MAX would round up to 2^63. Hence the upper bounds
// in fromNumber are exclusive.
constexpr double kTwoTo63 = 9223372036854775808.0;
constexpr double kTwoTo64 = 18446744073709551616.0;

// Truncates a Lua number. Negative numbers wrap into u64 as in C; numbers no 64-bit type holds raise.
template <typename T>
T fromNumber(lua_State* state, lua_Number number) {
    // u64(-1.5) truncates to -1, passes the first range and becomes 18446744073709551615; 2^63
    // takes the second range for u64 and raises for i64. The ranges come before the casts because
    // casting a double that does not fit is undefined. NaN fails both and raises.
    const double truncated = std::trunc(number);
    if (truncated >= -kTwoTo63 && truncated < kTwoTo63)
        return static_cast<T>(static_cast<std::int64_t>(truncated));
    if (std::is_unsigned_v<T> && truncated >= kTwoTo63 && truncated < kTwoTo64)
        return static_cast<T>(static_cast<std::uint64_t>(truncated));
    luaL_error(state, "number out of range for %s", IntType<T>::kName);
    return 0;
}

template <typename T>
int push(lua_State* state, T value) {
    *static_cast<T*>(lua_newuserdata(state, sizeof(T))) = value;
    luaL_getmetatable(state, IntType<T>::kName);
    lua_setmetatable(state, -2);
    return 1;
}

template <typename T>
T* toUserdata(lua_State* state, int index) {
    // lua_getmetatable pushes nothing when there is no metatable, so the early return leaves the
    // stack as it was. Comparing the metatables by identity keeps an i64 from being read as a u64,
    // though both are eight bytes.
    void* data = lua_touserdata(state, index);
    if (!data || !lua_getmetatable(state, index))
        return nullptr;
    luaL_getmetatable(state, IntType<T>::kName);
    const bool sameType = lua_rawequal(state, -1, -2) != 0;
    lua_pop(state, 2);
    return sameType ? static_cast<T*>(data) : nullptr;
}

// An operand of a metamethod: a number or a userdata of the same type.
template <typename T>
T operand(lua_State* state, int index) {
    // Tests the exact type: a string such as "5" is refused here, although the constructor accepts
    // it.
    if (lua_type(state, index) == LUA_TNUMBER)
        return fromNumber<T>(state, lua_tonumber(state, index));
    if (T* value = toUserdata<T>(state, index))
        return *value;
    luaL_error(state, "Can't get a %s from argument", IntType<T>::kName);
    return 0;
}

template <typename T>
int construct(lua_State* state) {
    // No argument, or more than one, gives zero.
    if (lua_gettop(state) != 1)
        return push<T>(state, 0);
    switch (lua_type(state, 1)) {
        case LUA_TNUMBER:
            return push<T>(state, fromNumber<T>(state, lua_tonumber(state, 1)));
        case LUA_TSTRING: {
            const char* text = lua_tostring(state, 1);
            char* end = nullptr;
            // Parsing stops at the first character that does not fit, so "12abc" gives 12; text
            // that does not start with a number, such as "abc", leaves end at text.
            const T value = IntType<T>::parse(text, &end);
            if (end == text)
                luaL_error(state, "Unable to parse a number out of \"%s\"", text);
            return push<T>(state, value);
        }
        default:
            return luaL_error(state, "%s constructor arg must be a number or a string", IntType<T>::kName);
    }
}

template <typename T>
int pushFormatted(lua_State* state, const char* format, T value, const char* failure) {
    // The longest result, -9223372036854775808, takes 20 characters and a terminator.
    char buffer[32];
    const int length = std::snprintf(buffer, sizeof buffer, format, value);
    if (length < 0 || length >= static_cast<int>(sizeof buffer))
        return luaL_error(state, failure, IntType<T>::kName);
    lua_pushlstring(state, buffer, static_cast<std::size_t>(length));
    return 1;
}

template <typename T>
int toString(lua_State* state) {
    return pushFormatted(state, IntType<T>::kDecimalFormat, operand<T>(state, 1),
                         "Failed to convert %s to string");
}

template <typename T>
int hexString(lua_State* state) {
    // The cast exposes the two's complement bits: i64(-1) gives ffffffffffffffff, without a 0x.
    return pushFormatted(state, "%" PRIx64, static_cast<std::uint64_t>(operand<T>(state, 1)),
                         "Failed to print hex value of %s");
}

// Arithmetic wraps modulo 2^64 for both types, as two's complement hardware does.
template <typename T, typename Op>
int arithmetic(lua_State* state, Op op) {
    // Unsigned arithmetic avoids signed overflow, which is undefined: i64 5 - 7 becomes 2^64 - 2,
    // and the cast back gives -2.
    const auto a = static_cast<std::uint64_t>(operand<T>(state, 1));
    const auto b = static_cast<std::uint64_t>(operand<T>(state, 2));
    return push<T>(state, static_cast<T>(op(a, b)));
}

template <typename T>
int add(lua_State* state) {
    return arithmetic<T>(state, [](std::uint64_t a, std::uint64_t b) { return a + b; });
}
template <typename T>
int subtract(lua_State* state) {
    return arithmetic<T>(state, [](std::uint64_t a, std::uint64_t b) { return a - b; });
}
template <typename T>
int multiply(lua_State* state) {
    return arithmetic<T>(state, [](std::uint64_t a, std::uint64_t b) { return a * b; });
}

template <typename T>
int negate(lua_State* state) {
    return push<T>(state, static_cast<T>(0 - static_cast<std::uint64_t>(operand<T>(state, 1))));
}

// The divisor of a quotient or remainder; zero, and INT64_MIN by -1, have no result in 64 bits.
template <typename T>
void checkDivision(lua_State* state, T dividend, T divisor) {
    if (divisor == 0)
        luaL_error(state, "%s division by zero", IntType<T>::kName);
    // The is_signed test matters: for u64, -1 casts to the largest value and min() is 0, so 0
    // divided by that value would raise without it.
    if (std::is_signed_v<T> && divisor == static_cast<T>(-1) && dividend == std::numeric_limits<T>::min())
        luaL_error(state, "%s division overflow", IntType<T>::kName);
}

template <typename T>
int divide(lua_State* state) {
    const T a = operand<T>(state, 1);
    const T b = operand<T>(state, 2);
    checkDivision(state, a, b);
    // Truncates toward zero, so i64 -7 / 2 is -3.
    return push<T>(state, a / b);
}

template <typename T>
int remainder(lua_State* state) {
    const T a = operand<T>(state, 1);
    const T b = operand<T>(state, 2);
    checkDivision(state, a, b);
    // The result takes the dividend's sign: i64 -7 % 2 is -1, where Lua's own % on numbers gives
    // 1.
    return push<T>(state, a % b);
}

template <typename T>
int equal(lua_State* state) {
    // Lua calls __eq only when both sides are userdata, so u64(1) == 1 is false without reaching
    // this code.
    lua_pushboolean(state, operand<T>(state, 1) == operand<T>(state, 2));
    return 1;
}

template <typename T>
int lessThan(lua_State* state) {
    // There is no __le: Lua then answers a <= b as not (b < a).
    lua_pushboolean(state, operand<T>(state, 1) < operand<T>(state, 2));
    return 1;
}

template <typename T>
int index(lua_State* state) {
    const char* key = lua_tostring(state, 2);
    if (key && std::string_view(key) == "hexstring") {
        // x:hexstring() fetches the function here and then calls it with x as its argument.
        lua_pushcfunction(state, hexString<T>);
        return 1;
    }
    lua_pushnil(state);
    return 1;
}

template <typename T>
void registerType(lua_State* state) {
    static constexpr luaL_Reg kMetamethods[] = {
        {"__tostring", toString<T>}, {"__add", add<T>},       {"__sub", subtract<T>}, {"__mul", multiply<T>},
        {"__div", divide<T>},        {"__mod", remainder<T>}, {"__unm", negate<T>},   {"__eq", equal<T>},
        {"__lt", lessThan<T>},       {"__index", index<T>},   {nullptr, nullptr},
    };
    // A second opening finds the existing metatable and fills in the same functions, so earlier
    // values still match.
    luaL_newmetatable(state, IntType<T>::kName);
    luaL_register(state, nullptr, kMetamethods);
    lua_pop(state, 1);
}

}  // namespace

int openStdint(lua_State* state) {
    static constexpr luaL_Reg kConstructors[] = {
        {"u64", construct<std::uint64_t>},
        {"i64", construct<std::int64_t>},
        {nullptr, nullptr},
    };
    registerType<std::uint64_t>(state);
    registerType<std::int64_t>(state);
    // Sets the global "stdint" and leaves the module table on the stack as the one result.
    luaL_register(state, "stdint", kConstructors);
    return 1;
}

}  // namespace qxxlator::lua
