/*
 * Hands out the renderer and the parser of the attributes entity, both wired to the same container
 * and document facade factory, with the context serving as the session side of each.
 */
#include "impexp/importexport/AttributeConfigurationEntityFactory.h"

#include <boost/make_shared.hpp>

#include "impexp/importexport/AttributeJSONParser.h"
#include "impexp/importexport/AttributeJSONRenderer.h"
#include "impexp/importexport/DocumentFormat.h"

namespace impexp {

// Each member is built on the one before it, so attributes_, container_ and facadeFactory_ must
// stay declared in this order.
AttributeConfigurationEntityFactory::AttributeConfigurationEntityFactory(
    ExportableAttributeInformation& context)
    : context_(&context), container_(attributes_), facadeFactory_(container_) {}

AttributeConfigurationEntityFactory::~AttributeConfigurationEntityFactory() = default;

std::string AttributeConfigurationEntityFactory::getEntityName() const {
    return document::keys::kAttributes;
}

std::string AttributeConfigurationEntityFactory::getEntitySchema() const {
    return document::kAttributesEntitySchema;
}

boost::shared_ptr<ExportableConfigurationEntityRendererInterface>
AttributeConfigurationEntityFactory::createRenderer() {
    return boost::make_shared<AttributeJSONRenderer>(*context_, facadeFactory_, container_);
}

boost::shared_ptr<ImportableConfigurationEntityParserInterface>
AttributeConfigurationEntityFactory::createParser() {
    // The context fills two roles here: type getter first, importable copier second.
    return boost::make_shared<AttributeJSONParser>(*context_, *context_, facadeFactory_, container_);
}

}  // namespace impexp
