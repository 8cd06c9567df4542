/*
 * Turns JSON text into a validated rapidjson document in a fixed order: null check, nesting scan
 * of the raw text, parse, schema validation. A failure at any stage raises. Null, nesting and
 * syntax failures share one comment text, while a schema violation reports the rule's location,
 * its keyword and the document paths concerned.
 */
#include "impexp/importexport/JSONStringParser.h"

#include <rapidjson/document.h>
#include <rapidjson/schema.h>
#include <rapidjson/stringbuffer.h>
#include <boost/make_shared.hpp>

#include <cstring>

#include "foundation/qxerr/Exception.h"
#include "impexp/importexport/DocumentErrors.h"
#include "impexp/importexport/ImportExportErrors.h"

namespace impexp {

namespace stringparser_detail {

constexpr char kSiteFile[] = "impexp/parser/JSONStringParser";
constexpr char kInvalidFileComment[] = "Invalid JSON File!!!";
constexpr qxerr::ErrorSite kNullTextSite = detail::siteAt(kSiteFile, 54, qxerr::catalogue::kErrorNULLPtr);
// Used for excess nesting and for syntax errors alike, so the site does not tell the two apart.
constexpr qxerr::ErrorSite kCorruptedSite =
    detail::siteAt(kSiteFile, 78, qxerr::catalogue::kErrorCorruptedFormat);
constexpr qxerr::ErrorSite kInvalidSchemaSite =
    detail::siteAt(kSiteFile, 104, qxerr::catalogue::kErrorInvalidSchema);

[[noreturn]] void throwInvalidFile(std::int32_t code, const qxerr::ErrorSite& site) {
    qxerr::throwError(code, site, [](qxerr::ElaborationBuilder& elaboration) {
        elaboration.addComment(kInvalidFileComment);
    });
}

// True when arrays and objects nest deeper than `limit` anywhere in the text (up to its first NUL).
// Brackets inside strings do not count; a malformed text is left to the parser.
bool nestsDeeperThan(const char* text, std::size_t limit) {
    // The scan is a plain loop with a counter, so its own stack use does not grow with the depth
    // it measures.
    std::size_t depth = 0;
    bool inString = false;
    for (const char* cursor = text; *cursor != '\0'; ++cursor) {
        const char c = *cursor;
        if (inString) {
            // Skipping the escaped character keeps \" from ending the string. The NUL test matters
            // when the text ends in a backslash: skipping there would let the loop's own increment
            // step past the terminator.
            if (c == '\\' && cursor[1] != '\0')
                ++cursor;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 2, "[[" reaches depth 2 and passes, while "[[[" reaches 3 and
            // answers true at the third bracket.
            if (++depth > limit)
                return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Reached only above depth 0; a stray closing bracket would otherwise wrap the
            // unsigned count.
            --depth;
        }
    }
    return false;
}

// The root gives "#" and its member a gives "#/a".
std::string uriFragment(const rapidjson::Pointer& pointer) {
    rapidjson::StringBuffer buffer;
    pointer.StringifyUriFragment(buffer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

// For a "required" refusal, the paths of the members that the rule requires and the object lacks, joined
// by ", "; the object's own path for any other refusal.
std::string refusedMemberPaths(const rapidjson::SchemaValidator& validator, const rapidjson::Value& schema,
                               const rapidjson::Value& document) {
    const rapidjson::Pointer documentPointer = validator.GetInvalidDocumentPointer();
    const std::string objectPath = uriFragment(documentPointer);
    if (std::strcmp(validator.GetInvalidSchemaKeyword(), "required") != 0)
        return objectPath;
    // The schema pointer addresses the schema object that holds the failed keyword, not the
    // keyword itself, so "required" is looked up as a member of it below.
    const rapidjson::Value* rule = validator.GetInvalidSchemaPointer().Get(schema);
    const rapidjson::Value* object = documentPointer.Get(document);
    // If either pointer does not resolve to an object, the report falls back to the object's path
    // and still names a location.
    if (rule == nullptr || !rule->IsObject() || object == nullptr || !object->IsObject())
        return objectPath;
    const auto required = rule->FindMember("required");
    if (required == rule->MemberEnd() || !required->value.IsArray())
        return objectPath;
    // If the object at "#/a" must have x, y and z but holds only y, the result is "#/a/x, #/a/z".
    // Append returns a new pointer, so documentPointer stays the same for each name.
    std::string paths;
    for (const rapidjson::Value& name : required->value.GetArray()) {
        if (!name.IsString() || object->HasMember(name))
            continue;
        paths += (paths.empty() ? "" : ", ") +
                 uriFragment(documentPointer.Append(name.GetString(), name.GetStringLength()));
    }
    return paths.empty() ? objectPath : paths;
}

// schema must be the document that the validator's schema was compiled from, because the
// validator's schema pointer is resolved against it.
[[noreturn]] void throwSchemaViolation(const rapidjson::SchemaValidator& validator,
                                       const rapidjson::Value& schema, const rapidjson::Value& document) {
    const std::string schemaLocation = uriFragment(validator.GetInvalidSchemaPointer());
    const std::string keyword = validator.GetInvalidSchemaKeyword();
    const std::string documentLocation = refusedMemberPaths(validator, schema, document);
    qxerr::throwError(detail::kErrorInvalidSchema, kInvalidSchemaSite,
                      [&](qxerr::ElaborationBuilder& elaboration) {
                          elaboration.addUsageString("impexp_kUsageTypeSchemaRuleViolation", schemaLocation)
                              .addUsageString("impexp_kUsageTypeSchemaViolationType", keyword)
                              .addUsageString("impexp_kUsageTypeSchemaErrorPath", documentLocation);
                      });
}

}  // namespace stringparser_detail

boost::shared_ptr<rapidjson::Document> JSONStringParser::parse(const char* text) const {
    using namespace stringparser_detail;
    if (text == nullptr)
        throwInvalidFile(qxzyl::kErrorNULLPtr, kNullTextSite);
    if (nestsDeeperThan(text, kMaxNestingDepth))
        throwInvalidFile(detail::kErrorCorruptedFormat, kCorruptedSite);

    // Has to live until the end of the call: a violation report looks up the failed rule in it.
    // The compiled schema likewise has to outlive the validator, which refers to it.
    rapidjson::Document schemaText;
    schemaText.Parse(fullSchema_.c_str());
    const rapidjson::SchemaDocument schema(schemaText);

    auto document = boost::make_shared<rapidjson::Document>();
    // The fast reading of a number may miss its last bit; a double must read as the export wrote it.
    document->Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseFullPrecisionFlag>(text);
    // Content after the first JSON value also counts as a parse error, so "{} x" is refused here.
    if (document->HasParseError())
        throwInvalidFile(detail::kErrorCorruptedFormat, kCorruptedSite);

    rapidjson::SchemaValidator validator(schema);
    // Accept replays the document into the validator as a series of events and answers false on a
    // violation; the validator then still holds the pointers and keyword that the report reads.
    if (!document->Accept(validator))
        throwSchemaViolation(validator, schemaText, *document);
    return document;
}

}  // namespace impexp
