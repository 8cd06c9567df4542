#pragma once

#include <boost/noncopyable.hpp>

#include "impexp/importexport/AttributeInformationInterfaces.h"
#include "impexp/importexport/AttributeValueRetargeterMap.h"
#include "impexp/importexport/ImportableConfigurationEntityParserInterface.h"

namespace impexp {

// The "attributes" entity of an import. Gathers every entry into the container first (check), each checked
// against the session's exportable attributes and read as the attribute's value type, and only then has
// the copier apply them in document order (parse): an entry that cannot be imported refuses the whole
// entity before any value reaches the session. One parser serves one document: what check gathered,
// parse applies. None of the four objects is owned; all outlive the parser.
class AttributeJSONParser : public ImportableConfigurationEntityParserInterface, private boost::noncopyable {
public:
    AttributeJSONParser(const AttributeTypeGetterInterface& types,
                        const ImportableAttributeCopierInterface& copier,
                        const AttributeFacadeFactoryInterface& facadeFactory,
                        JSONAttributeContainerInterface& container)
        : types_(&types), copier_(&copier), facadeFactory_(&facadeFactory), container_(&container) {}

    // Raises the type getter's 0xBFFA000C / 0xBFFA0020 for an entry the session cannot import, 0xBFFA000C
    // for an id outside 32 bits, 0xBFFA0010 (id, channel) for a "value" of another kind or range than the
    // attribute's type or a channel holding NUL. A ViBoolean "value" is true only for JSON true: any other
    // value reads as false. Entries of ViAddr attributes carry no value and are passed over.
    void check(const boost::shared_ptr<rapidjson::Document>& document, const ChannelMap& channelMap,
               AttributeValueRetargeterMap& retargeters, DeviceNameIterator documentNamesBegin,
               DeviceNameIterator documentNamesEnd, DeviceNameIterator sessionNamesBegin) override;
    // check, unless done, then whatever the session raises while applying.
    void parse(const boost::shared_ptr<rapidjson::Document>& document, ChannelMap channelMap,
               AttributeValueRetargeterMap& retargeters, DeviceNameIterator documentNamesBegin,
               DeviceNameIterator documentNamesEnd, DeviceNameIterator sessionNamesBegin) override;

private:
    const AttributeTypeGetterInterface* types_;
    const ImportableAttributeCopierInterface* copier_;
    const AttributeFacadeFactoryInterface* facadeFactory_;
    JSONAttributeContainerInterface* container_;
    bool gathered_ = false;
};

}  // namespace impexp
