#pragma once

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>
#include <stdexcept>
#include <string>

#include "foundation/qxerr/Exception.h"
#include "impexp/importexport/DocumentFormat.h"
#include "impexp/importexport/JSONSchemaGenerator.h"

namespace impexptest {

// The elaboration entries of an error, as compact JSON ("[...]"); "" when the detail has none.
inline std::string orderedData(const qxerr::Exception& error) {
    rapidjson::Document detail;
    detail.Parse(error.status().detailText());
    if (!detail.IsObject() || !detail.HasMember("translator_info") ||
        !detail["translator_info"].HasMember("ordered_data"))
        return "";
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    detail["translator_info"]["ordered_data"].Accept(writer);
    return buffer.GetString();
}

// {"type":"usage","usage":<usage>,"value":"<value>","value_type":"string"}
inline std::string stringUsage(const std::string& usage, const std::string& value) {
    return R"({"type":"usage","usage":")" + usage + R"(","value":")" + value + R"(","value_type":"string"})";
}

// The full schema as the import assembles it: the header schema, then both entities, required.
inline std::string fullSchema() {
    namespace document = impexp::document;
    impexp::JSONSchemaGenerator generator;
    generator.addEntitySchema(document::keys::kAttributes, document::kAttributesEntitySchema, true);
    generator.addEntitySchema(document::keys::kArbitraryWaveforms, document::kArbitraryWaveformsEntitySchema,
                              true);
    return generator.generateSchema();
}

// The text with the first `from` replaced by `to`.
inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    if (at == std::string::npos)
        throw std::logic_error("no " + from + " in " + text);
    return text.replace(at, from.size(), to);
}

// A schema-valid document of one two-channel board, with `replace` replaced by `with`.
inline std::string documentText(const std::string& replace = "", const std::string& with = "") {
    const std::string text = R"({
   "formatVersion": 1,
   "oldestCompatibleFormatVersion": 1,
   "timeStamp": "2024-03-05T14:07:09",
   "session": {"resourceName": "PXI1Slot2", "channels": "0,1", "optionString": "Simulate=1"},
   "generatedBy": {"name": "libqx6634qxfgenplugin.so.23.0.0", "version": "23.0.0f172"},
   "devices": [{"alias": "PXI1Slot2", "modelNumber": 30938}],
   "attributes": [],
   "arbitraryWaveforms": []
})";
    return replace.empty() ? text : replaced(text, replace, with);
}

// A parsed document, unvalidated.
inline boost::shared_ptr<rapidjson::Document> parsedDocument(const std::string& text) {
    auto document = boost::make_shared<rapidjson::Document>();
    document->Parse(text.c_str());
    return document;
}

}  // namespace impexptest
