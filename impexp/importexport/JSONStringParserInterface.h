#pragma once

#include <rapidjson/fwd.h>
#include <boost/shared_ptr.hpp>

namespace impexp {

// Turns a document text into a parsed document that satisfies the full document schema.
class JSONStringParserInterface {
public:
    virtual ~JSONStringParserInterface() = default;

    // text: NUL-terminated UTF-8, ending at its first NUL. Raises when the text is null, is not
    // well-formed JSON or violates the schema; the caller's text is never changed.
    virtual boost::shared_ptr<rapidjson::Document> parse(const char* text) const = 0;
};

}  // namespace impexp
