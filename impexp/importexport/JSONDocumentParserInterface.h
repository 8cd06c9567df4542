#pragma once

#include <rapidjson/fwd.h>
#include <boost/shared_ptr.hpp>
#include <string>
#include <vector>

#include "impexp/importexport/AttributeValueRetargeterInterface.h"
#include "impexp/importexport/ImportableConfigurationEntityParserInterface.h"
#include "platform/ivi/IviTypes.h"

namespace impexp {

using EntityParsers = std::vector<boost::shared_ptr<ImportableConfigurationEntityParserInterface>>;

// Checks that a schema-valid document fits the session, then has each entity parser apply its entity.
class JSONDocumentParserInterface {
public:
    virtual ~JSONDocumentParserInterface() = default;

    // Nothing reaches the session unless every check passes, those of every entity parser included; the
    // entity parsers run in list order.
    virtual void parse(const boost::shared_ptr<rapidjson::Document>& document,
                       const EntityParsers& parsers) = 0;
    // Registers the text-value retargeter of an attribute for every later import; the first one stays.
    virtual void addAttributeValueRetargeter(
        ViAttr id, boost::shared_ptr<AttributeValueRetargeterInterface<std::string>> retargeter) = 0;
};

}  // namespace impexp
