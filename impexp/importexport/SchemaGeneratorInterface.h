#pragma once

#include <string>

namespace impexp {

// Assembles the full document schema from the header schema and the schema of each entity.
class SchemaGeneratorInterface {
public:
    virtual ~SchemaGeneratorInterface() = default;

    // Appends the entity's schema under "properties" and, when required, its name to "required".
    virtual void addEntitySchema(const std::string& entityName, const std::string& entitySchema,
                                 bool required) = 0;
    // The assembled schema as compact JSON text.
    virtual std::string generateSchema() const = 0;
};

}  // namespace impexp
