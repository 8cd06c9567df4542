#pragma once

#include <boost/noncopyable.hpp>

#include "impexp/importexport/AttributeValueRetargeterMap.h"
#include "impexp/importexport/JSONDocumentParserInterface.h"
#include "impexp/importexport/SessionInformation.h"

namespace impexp {

// Checks a schema-valid document against the session it is imported into (format versions, channel
// lists, board models, generator version), then hands it to the entity parsers with the channel and
// device names carried over to the session. Nothing reaches the session before every check has passed.
// The session description is not owned and outlives the parser. Calls are serialised by the caller.
class JSONDocumentParser : public JSONDocumentParserInterface, private boost::noncopyable {
public:
    explicit JSONDocumentParser(const SessionInformation& session) : session_(&session) {}

    void parse(const boost::shared_ptr<rapidjson::Document>& document, const EntityParsers& parsers) override;
    void addAttributeValueRetargeter(ViAttr id, boost::shared_ptr<StringValueRetargeter> retargeter) override;

private:
    const SessionInformation* session_;
    AttributeValueRetargeterMap retargeters_;
};

}  // namespace impexp
