/*
 * Prints a cJSON tree by recursive descent, appending to one caller-owned string. The dispatch on
 * node type sends containers to their own methods, which come back to it for each child, and a
 * false result from any child ends the whole print. The nesting depth is shared by all levels and
 * sets the tabs before object members and closing braces. At the splice's object, the members come
 * from the splice instead of the node's children.
 */
#include "config-plugin/qxjsonlh/FormattedPrinter.h"

#include <cjson/cJSON.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <system_error>

namespace qxjsonlh {
namespace {

// cJSON's test of whether a shorter form gives the number back.
bool closeEnough(double a, double b) {
    const double largest = std::fabs(a) > std::fabs(b) ? std::fabs(a) : std::fabs(b);
    // The tolerance is relative to the larger magnitude. Two zeros pass because the test is 0 <=
    // 0.
    return std::fabs(a - b) <= largest * DBL_EPSILON;
}

// Room for any number cJSON writes.
constexpr int kNumberRoom = 32;

// Writes as printf's %g would with this precision, without trailing zeros. The view points into
// `room`, so a second call with the same room overwrites the first result.
std::string_view digits(char (&room)[kNumberRoom], double value, int precision) {
    const std::to_chars_result written =
        std::to_chars(room, room + kNumberRoom, value, std::chars_format::general, precision);
    return {room, static_cast<std::size_t>(written.ptr - room)};
}

// Whether the text reads back close enough to the number. Fifteen digits of a finite number only fall out
// of range by rounding past the largest double, which reads back as infinity, as close as cJSON counts it.
bool givesBack(std::string_view text, double value) {
    double readBack = 0.0;
    const std::from_chars_result read = std::from_chars(text.data(), text.data() + text.size(), readBack);
    // The magnitude tells overflow from underflow: a tiny number out of range does not count as
    // given back and gets seventeen digits.
    if (read.ec == std::errc::result_out_of_range)
        return std::fabs(value) > 1.0;
    return read.ec == std::errc() && closeEnough(readBack, value);
}

// Bytes from 128 up are plain, so UTF-8 sequences pass through unchanged. The terminating zero is
// not plain, which ends the scan in `quoted`.
bool isPlain(unsigned char c) {
    return c > 31 && c != '"' && c != '\\';
}

// Returns 0 for a character without a short escape; `escape` then writes the numeric form.
char escapeLetter(unsigned char c) {
    switch (c) {
        case '\\':
            return '\\';
        case '"':
            return '"';
        case '\b':
            return 'b';
        case '\f':
            return 'f';
        case '\n':
            return 'n';
        case '\r':
            return 'r';
        case '\t':
            return 't';
        default:
            return 0;
    }
}

}  // namespace

bool FormattedPrinter::print(const cJSON* node, std::string& text, const Splice* splice) {
    text.clear();
    FormattedPrinter printer(text, splice);
    return printer.value(node);
}

bool FormattedPrinter::value(const cJSON* node) {
    if (!node)
        return false;
    // The mask drops cJSON's flag bits, such as the reference flag, and leaves the type.
    switch (node->type & 0xFF) {
        case cJSON_NULL:
            text_ += "null";
            return true;
        case cJSON_False:
            text_ += "false";
            return true;
        case cJSON_True:
            text_ += "true";
            return true;
        case cJSON_Number:
            number(node);
            return true;
        case cJSON_Raw:
            if (!node->valuestring)
                return false;
            // Raw text goes out as it stands, without quotes or escapes.
            text_ += node->valuestring;
            return true;
        case cJSON_String:
            quoted(node->valuestring);
            return true;
        case cJSON_Array:
            return array(node);
        case cJSON_Object:
            return object(node);
        default:
            return false;
    }
}

void FormattedPrinter::number(const cJSON* node) {
    const double value = node->valuedouble;
    // JSON has no notation for these values.
    if (std::isnan(value) || std::isinf(value)) {
        text_ += "null";
        return;
    }
    char room[kNumberRoom];
    // A whole number of up to fifteen digits is its fifteen-digit form, read back exactly (but for -0).
    if (value == std::trunc(value) && std::fabs(value) < 1e15 && !(value == 0 && std::signbit(value))) {
        // For example 42.0 becomes "42", while 1e15 fails the range test and is written below as
        // "1e+15". Negative zero is kept out because the cast would lose its sign.
        const std::to_chars_result written =
            std::to_chars(room, room + kNumberRoom, static_cast<long long>(value));
        text_.append(room, written.ptr);
        return;
    }
    // Fifteen digits unless reading them back misses the number, as cJSON decides.
    std::string_view shortest = digits(room, value, 15);
    // 0.1 stays "0.1". One third gives 0.333333333333333, which misses by about 3e-16, more than
    // the tolerance of about 7e-17, so it is written as 0.33333333333333331.
    if (!givesBack(shortest, value))
        shortest = digits(room, value, 17);
    text_ += shortest;
}

void FormattedPrinter::quoted(const char* text) {
    text_ += '"';
    // A null text prints as an empty string. Each pass copies one run of plain characters and then
    // escapes the character that ended it.
    for (const char* plain = text ? text : ""; *plain;) {
        const char* end = plain;
        while (isPlain(static_cast<unsigned char>(*end)))
            ++end;
        text_.append(plain, end);
        // The run ended at the terminator, so there is nothing to escape.
        if (!*end)
            break;
        escape(static_cast<unsigned char>(*end));
        plain = end + 1;
    }
    text_ += '"';
}

void FormattedPrinter::escape(unsigned char c) {
    if (const char letter = escapeLetter(c)) {
        text_ += '\\';
        text_ += letter;
        return;
    }
    char code[8];
    std::snprintf(code, sizeof code, "\\u%04x", c);
    text_ += code;
}

bool FormattedPrinter::array(const cJSON* node) {
    text_ += '[';
    // An array breaks no lines itself, but its depth counts for objects inside it: in [{"a":1}]
    // the member gets two tabs and the closing brace one. A failed child leaves the depth raised,
    // which is harmless as the print ends there.
    ++depth_;
    for (const cJSON* element = node->child; element; element = element->next) {
        if (!value(element))
            return false;
        if (element->next)
            text_ += ", ";
    }
    text_ += ']';
    --depth_;
    return true;
}

bool FormattedPrinter::object(const cJSON* node) {
    text_ += "{\n";
    ++depth_;
    // The object is recognised by its address, so an equal object elsewhere in the tree keeps its
    // own members.
    if (splice_ && node == splice_->object) {
        const std::vector<Member>& members = splice_->members;
        for (std::size_t i = 0; i < members.size(); ++i)
            if (!member(members[i].name, members[i].value, i + 1 == members.size()))
                return false;
    } else {
        for (const cJSON* each = node->child; each; each = each->next)
            if (!member(each->string, each, !each->next))
                return false;
    }
    // Lowered before the indent so that the brace lines up with the line that opened the object.
    // An empty object at the top prints as a brace, a line break and a brace.
    --depth_;
    indent();
    text_ += '}';
    return true;
}

bool FormattedPrinter::member(const char* name, const cJSON* value, bool last) {
    indent();
    quoted(name);
    text_ += ":\t";
    // The parameter hides the method of the same name, hence the explicit this.
    if (!this->value(value))
        return false;
    if (!last)
        text_ += ',';
    text_ += '\n';
    return true;
}

void FormattedPrinter::indent() {
    text_.append(depth_, '\t');
}

}  // namespace qxjsonlh
