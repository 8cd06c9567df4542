#pragma once

#include <string>

struct cJSON;

namespace qxjsonlh {

// Writes a tree as cJSON_Print does, byte for byte (tab indentation, one object member per line, ", "
// between array elements, numbers and escapes as cJSON writes them), straight into one string, so that a
// store of many boards is printed without cJSON's growing buffer and its formatted number round trips.
// Fails (false, `text` unspecified) where cJSON_Print fails: a null tree, a raw node without text or an
// unknown type.
class FormattedPrinter {
public:
    static bool print(const cJSON* node, std::string& text);

private:
    explicit FormattedPrinter(std::string& text) : text_(text) {}

    bool value(const cJSON* node);
    void number(const cJSON* node);
    void quoted(const char* text);
    void escape(unsigned char c);
    bool array(const cJSON* node);
    bool object(const cJSON* node);
    void indent();

    std::string& text_;
    // cJSON's depth: one more inside each object or array.
    std::size_t depth_ = 0;
};

}  // namespace qxjsonlh
