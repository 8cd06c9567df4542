#pragma once

#include <boost/noncopyable.hpp>
#include <cstddef>
#include <string>

#include "impexp/importexport/JSONStringParserInterface.h"

namespace impexp {

// Parses document texts and validates them against the full document schema it was made with. The
// schema is compiled anew for every parse, so parses share nothing; only read after construction.
class JSONStringParser : public JSONStringParserInterface, private boost::noncopyable {
public:
    // Deeper nesting of arrays and objects is refused as a corrupted document, so that neither parsing
    // nor validation nor release recurses without bound.
    static constexpr std::size_t kMaxNestingDepth = 512;

    explicit JSONStringParser(const std::string& fullSchema) : fullSchema_(fullSchema) {}

    // Raises 0xBFFA9053 for a null text, 0xBFFA87B6 for a text that is not one well-formed JSON value
    // (or nests too deeply), 0xBFFA87B7 with the schema location, keyword and document location of the
    // first violation.
    boost::shared_ptr<rapidjson::Document> parse(const char* text) const override;

private:
    std::string fullSchema_;
};

}  // namespace impexp
