#pragma once

#include <rapidjson/fwd.h>
#include <boost/shared_ptr.hpp>
#include <map>
#include <string>

#include "impexp/importexport/AttributeValueRetargeterInterface.h"

namespace impexp {

class AttributeValueRetargeterMap;

// Document channel name to session channel name, compared byte for byte.
using ChannelMap = std::map<std::string, std::string>;

// Reads one entity (a top-level array) of a checked document and applies it to the session. An import
// checks every entity before it applies the first, so that a document refused for what it holds changes
// nothing.
class ImportableConfigurationEntityParserInterface {
public:
    virtual ~ImportableConfigurationEntityParserInterface() = default;

    // Raises what parse would raise for the entity's own content, and changes nothing.
    virtual void check(const boost::shared_ptr<rapidjson::Document>& document, const ChannelMap& channelMap,
                       AttributeValueRetargeterMap& retargeters, DeviceNameIterator documentNamesBegin,
                       DeviceNameIterator documentNamesEnd, DeviceNameIterator sessionNamesBegin) = 0;
    virtual void parse(const boost::shared_ptr<rapidjson::Document>& document, ChannelMap channelMap,
                       AttributeValueRetargeterMap& retargeters, DeviceNameIterator documentNamesBegin,
                       DeviceNameIterator documentNamesEnd, DeviceNameIterator sessionNamesBegin) = 0;
};

}  // namespace impexp
