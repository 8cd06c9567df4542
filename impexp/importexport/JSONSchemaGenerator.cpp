/*
 * Builds one schema text by extending a header schema held as a rapidjson document. Each entity is
 * grafted in under its name, and generateSchema writes out the state reached so far, so entities
 * must be added before it is called.
 */
#include "impexp/importexport/JSONSchemaGenerator.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <boost/make_shared.hpp>

#include "impexp/importexport/DocumentFormat.h"

namespace impexp {

JSONSchemaGenerator::JSONSchemaGenerator() : schema_(boost::make_shared<rapidjson::Document>()) {
    // The header text has to supply a "properties" object and a "required" array, since
    // addEntitySchema indexes both unchecked.
    schema_->Parse(document::kHeaderSchema);
}

void JSONSchemaGenerator::addEntitySchema(const std::string& entityName, const std::string& entitySchema,
                                          bool required) {
    // The parsed entity's memory dies with the local document, so name and schema are copied into
    // the allocator of schema_.
    auto& allocator = schema_->GetAllocator();
    rapidjson::Document entity;
    entity.Parse(entitySchema.c_str());
    (*schema_)["properties"].AddMember(rapidjson::Value(entityName.c_str(), allocator),
                                       rapidjson::Value(entity, allocator), allocator);
    if (required)
        (*schema_)["required"].PushBack(rapidjson::Value(entityName.c_str(), allocator), allocator);
}

std::string JSONSchemaGenerator::generateSchema() const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    schema_->Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace impexp
