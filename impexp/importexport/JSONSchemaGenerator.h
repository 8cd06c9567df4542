#pragma once

#include <rapidjson/fwd.h>
#include <boost/noncopyable.hpp>
#include <boost/shared_ptr.hpp>

#include "impexp/importexport/SchemaGeneratorInterface.h"

namespace impexp {

// Starts from the document header schema; each entity adds its own schema under its name.
class JSONSchemaGenerator : public SchemaGeneratorInterface, private boost::noncopyable {
public:
    JSONSchemaGenerator();

    // An entity schema that is not JSON is not reported: the entity schemas are this library's own texts.
    void addEntitySchema(const std::string& entityName, const std::string& entitySchema,
                         bool required) override;
    std::string generateSchema() const override;

private:
    boost::shared_ptr<rapidjson::Document> schema_;
};

}  // namespace impexp
