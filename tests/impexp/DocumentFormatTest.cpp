// The schema texts, assembled as import assembles them, against documents that must pass or fail.
#include "impexp/importexport/DocumentFormat.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/schema.h>

#include <string>

namespace impexptest {
namespace {

namespace document = impexp::document;

// A parse error is only recorded as a test failure and does not stop the function, so the caller
// still gets a document back.
rapidjson::Document parsed(const char* text) {
    rapidjson::Document parsed;
    parsed.Parse(text);
    EXPECT_FALSE(parsed.HasParseError()) << text;
    return parsed;
}

// The header schema with each entity schema under "properties" and its name in "required".
rapidjson::Document assembledSchema() {
    rapidjson::Document schema = parsed(document::kHeaderSchema);
    // Members added to the schema must be allocated by the schema's own allocator, since RapidJSON
    // values do not carry one.
    auto& allocator = schema.GetAllocator();
    const std::pair<const char*, const char*> entities[] = {
        {document::keys::kAttributes, document::kAttributesEntitySchema},
        {document::keys::kArbitraryWaveforms, document::kArbitraryWaveformsEntitySchema}};
    for (const auto& [name, text] : entities) {
        rapidjson::Document entity = parsed(text);
        // The entity is deep-copied because its document is gone at the end of this iteration.
        // StringRef copies nothing, so the key constants have to outlive the schema.
        schema["properties"].AddMember(rapidjson::StringRef(name), rapidjson::Value(entity, allocator),
                                       allocator);
        // Listing the name here is what makes the entity mandatory; under "properties" alone it
        // would only be checked when present.
        schema["required"].PushBack(rapidjson::StringRef(name), allocator);
    }
    return schema;
}

// The validator refers to the compiled schema, so that has to stay alive while Accept replays the
// document to it as parse events. Accept returns false once a rule is broken.
bool validates(const std::string& text) {
    const rapidjson::Document schemaDocument = assembledSchema();
    const rapidjson::SchemaDocument schema(schemaDocument);
    rapidjson::SchemaValidator validator(schema);
    return parsed(text.c_str()).Accept(validator);
}

// A document as export writes it, with `replace` replaced by `with`.
std::string exported(const std::string& replace = "", const std::string& with = "") {
    std::string text = R"({
   "formatVersion": 1,
   "oldestCompatibleFormatVersion": 1,
   "timeStamp": "2024-03-05T14:07:09",
   "session": {"resourceName": "PXI1Slot2", "channels": "0,1", "optionString": "Simulate=1"},
   "generatedBy": {"name": "libqx6634qxfgenplugin.so.23.0.0", "version": "23.0.0f172"},
   "devices": [{"alias": "PXI1Slot2", "modelNumber": 30938}],
   "attributes": [{"id": 1250001, "name": "QXFGEN_ATTR_OUTPUT_MODE", "channel": "", "value": 1},
                  {"id": 1150010, "channel": "0", "value": 0.5}],
   "arbitraryWaveforms": [{"handle": 3, "channel": "0,1", "fileName": "/w.bin", "byteOrder": 0, "fileType": 1}]
})";
    // Only the first occurrence is replaced, and it has to exist: otherwise find gives npos and
    // replace throws out_of_range. The opening quote matters too, as it keeps "formatVersion" from
    // matching inside "oldestCompatibleFormatVersion".
    if (!replace.empty())
        text.replace(text.find(replace), replace.size(), with);
    return text;
}

// Unknown members are tolerated and a value may be a number, a text or a boolean. The last case
// moves both attribute elements into an unknown member, which leaves "attributes" present but
// empty.
TEST(DocumentFormat, TheAssembledSchemaAcceptsWhatExportWritesAndLeavesOptionalMembersOut) {
    const struct {
        std::string replace;
        std::string with;
    } accepted[] = {
        {"", ""},
        {R"("resourceName": "PXI1Slot2", )", ""},
        {R"("alias": "PXI1Slot2", )", ""},
        {R"("formatVersion": 1,)", R"("formatVersion": 1, "extra": {"any": [1]},)"},
        {R"("value": 0.5)", R"("value": "text")"},
        {R"("value": 0.5)", R"("value": true)"},
        {R"("attributes": [)", R"("attributes": [], "unused": [)"},
    };
    for (const auto& c : accepted)
        EXPECT_TRUE(validates(exported(c.replace, c.with))) << c.replace << " -> " << c.with;
}

// The first case removes a whole entity, and its text spans a line break, so it must match the
// layout in exported() exactly. RapidJSON reads 1.0 and 1e0 as doubles, so both fail as integers
// although their value is whole. Renaming "version" to "release" fails for the lost member, not
// for the extra one.
TEST(DocumentFormat, TheAssembledSchemaRefusesMissingOrMistypedMembers) {
    const struct {
        std::string replace;
        std::string with;
    } refused[] = {
        {R"(,
   "arbitraryWaveforms": [{"handle": 3, "channel": "0,1", "fileName": "/w.bin", "byteOrder": 0, "fileType": 1}])",
         ""},
        {R"(, "optionString": "Simulate=1")", ""},
        {R"(, "modelNumber": 30938)", ""},
        {R"("formatVersion": 1,)", R"("formatVersion": 1.0,)"},
        {R"("oldestCompatibleFormatVersion": 1,)", R"("oldestCompatibleFormatVersion": 1e0,)"},
        {R"("id": 1150010, )", R"("id": "1150010", )"},
        {R"(, "value": 0.5)", ""},
        {R"("byteOrder": 0)", R"("byteOrder": "0")"},
        {R"("timeStamp": "2024-03-05T14:07:09")", R"("timeStamp": 0)"},
        {R"("version": "23.0.0f172")", R"("release": "23.0.0f172")"},
    };
    for (const auto& c : refused)
        EXPECT_FALSE(validates(exported(c.replace, c.with))) << c.replace << " -> " << c.with;
}

}  // namespace
}  // namespace impexptest
