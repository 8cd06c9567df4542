#pragma once

#include <string>

#include "config-plugin/qxjsonlh/Splice.h"

struct cJSON;

namespace qxjsonlh {

// Writes a tree as cJSON_Print does, byte for byte (tab indentation, one object member per line, ", "
// between array elements, numbers and escapes as cJSON writes them), straight into one string, so that a
// store of many boards is printed without cJSON's growing buffer and its formatted number round trips.
// Fails (false, `text` unspecified) where cJSON_Print fails: a null tree, a raw node without text or an
// unknown type. The splice's object is printed with the splice's members.
class FormattedPrinter {
public:
    static bool print(const cJSON* node, std::string& text, const Splice* splice = nullptr);

private:
    FormattedPrinter(std::string& text, const Splice* splice) : text_(text), splice_(splice) {}

    bool value(const cJSON* node);
    void number(const cJSON* node);
    void quoted(const char* text);
    void escape(unsigned char c);
    bool array(const cJSON* node);
    bool object(const cJSON* node);
    bool member(const char* name, const cJSON* value, bool last);
    void indent();

    std::string& text_;
    const Splice* splice_;
    // cJSON's depth: one more inside each object or array.
    std::size_t depth_ = 0;
};

}  // namespace qxjsonlh
