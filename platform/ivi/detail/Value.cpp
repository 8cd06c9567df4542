/*
 * Maps between attribute values, their IVI type codes and text. One table gives the zero value and
 * the name of each type, while parsing switches on the code and formatting dispatches on the
 * variant's alternative. Comparison first requires the same alternative, and only ViReal64 then
 * goes through the relative tolerance. A failed parse leaves the caller's value untouched.
 */
#include "platform/ivi/detail/Value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/ivi/detail/Text.h"

namespace iviengine {
namespace {

// Constant data: the zero is made when asked for, so the table has nothing to destroy at exit.
struct TypeRow {
    ViInt32 code;
    const char* name;
    Value (*zero)();
};

template <class T>
Value zeroOf() {
    return Value{T{}};
}

const TypeRow kTypes[] = {
    {IVI_VAL_INT32, "ViInt32", zeroOf<ViInt32>},       {IVI_VAL_INT64, "ViInt64", zeroOf<ViInt64>},
    {IVI_VAL_REAL64, "ViReal64", zeroOf<ViReal64>},    {IVI_VAL_STRING, "ViString", zeroOf<std::string>},
    {IVI_VAL_BOOLEAN, "ViBoolean", zeroOf<ViBoolean>}, {IVI_VAL_SESSION, "ViSession", zeroOf<ViSession>},
    {IVI_VAL_ADDR, "ViAddr", zeroOf<ViAddr>},
};

const TypeRow* rowOf(ViInt32 type) {
    for (const TypeRow& row : kTypes) {
        if (row.code == type)
            return &row;
    }
    return nullptr;
}

template <class T>
bool parseInteger(std::string_view text, Value& value) {
    T number{};
    // from_chars takes no leading plus sign and reports overflow as an error; the end test below
    // rejects leftovers, so "12x" fails.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || end != text.data() + text.size())
        return false;
    value = number;
    return true;
}

struct BooleanWord {
    const char* text;
    ViBoolean value;
};

constexpr BooleanWord kBooleanWords[] = {{"1", VI_TRUE},  {"true", VI_TRUE},   {"vi_true", VI_TRUE},
                                         {"0", VI_FALSE}, {"false", VI_FALSE}, {"vi_false", VI_FALSE}};

bool parseBoolean(std::string_view text, Value& value) {
    for (const BooleanWord& word : kBooleanWords) {
        if (equalsIgnoringCase(text, word.text)) {
            value = word.value;
            return true;
        }
    }
    return false;
}

bool parseReal(std::string_view text, Value& value) {
    // strtod needs a terminated string, which a view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    const double number = std::strtod(copy.c_str(), &end);
    // For empty text strtod's end equals the end of the copy, so emptiness is tested separately.
    if (copy.empty() || end != copy.c_str() + copy.size())
        return false;
    value = number;
    return true;
}

struct ValueFormatter {
    std::string operator()(const std::string& v) const { return "\"" + v + "\""; }
    std::string operator()(ViReal64 v) const {
        char text[32];
        // Fifteen digits keep decimal input readable: 0.1 prints as 0.1, not 0.10000000000000001.
        std::snprintf(text, sizeof text, "%.15g", v);
        return text;
    }
    std::string operator()(ViBoolean v) const { return v ? "VI_TRUE" : "VI_FALSE"; }
    std::string operator()(ViAddr v) const {
        char text[32];
        std::snprintf(text, sizeof text, "%p", v);
        return text;
    }
    template <class Integer>
    std::string operator()(Integer v) const {
        return std::to_string(v);
    }
};

}  // namespace

ViInt32 typeCodeOf(const Value& value) {
    // Taken by value so that decltype(v) is the bare type; a reference would match none of the
    // type tests.
    return std::visit([](auto v) { return typeCodeOf<decltype(v)>(); }, value);
}

Value zeroValue(ViInt32 type) {
    const TypeRow* row = rowOf(type);
    // Value{} holds a ViInt32 zero, the variant's first alternative.
    return row ? row->zero() : Value{};
}

const char* typeName(ViInt32 type) {
    const TypeRow* row = rowOf(type);
    return row ? row->name : "unknown";
}

std::string formatValue(const Value& value) {
    return std::visit(ValueFormatter{}, value);
}

bool parseValue(ViInt32 type, std::string_view text, Value& value) {
    // Strings are trimmed too, so their outer blanks are lost.
    text = trim(text);
    switch (type) {
        case IVI_VAL_INT32:
            return parseInteger<ViInt32>(text, value);
        case IVI_VAL_INT64:
            return parseInteger<ViInt64>(text, value);
        case IVI_VAL_SESSION:
            return parseInteger<ViSession>(text, value);
        case IVI_VAL_REAL64:
            return parseReal(text, value);
        case IVI_VAL_BOOLEAN:
            return parseBoolean(text, value);
        case IVI_VAL_STRING:
            value = std::string(text);
            return true;
        default:
            return false;
    }
}

ViInt32 compareWithPrecision(ViInt32 comparePrecision, ViReal64 a, ViReal64 b) {
    // Equal infinities must be settled here, as their difference is NaN and fails the test below.
    if (a == b)
        return 0;
    const int digits = comparePrecision > 0 ? comparePrecision : 14;
    const double scale = std::fmax(std::fabs(a), std::fabs(b));
    // The tolerance is relative to the larger magnitude: with 3 digits, 1000 and 1001 differ by 1,
    // within 1.001, and give 0; 1000 and 1002 differ by 2, beyond 1.002, and give -1.
    if (std::fabs(a - b) <= scale * std::pow(10.0, -digits))
        return 0;
    return a < b ? -1 : 1;
}

bool sameValue(const Value& a, const Value& b, ViInt32 comparePrecision) {
    // Nothing is converted between types: a ViInt32 1 and a ViReal64 1.0 differ.
    if (a.index() != b.index())
        return false;
    if (const auto* x = std::get_if<ViReal64>(&a)) {
        return compareWithPrecision(comparePrecision, *x, std::get<ViReal64>(b)) == 0;
    }
    return a == b;
}

}  // namespace iviengine
