#pragma once

#include <boost/noncopyable.hpp>

#include "impexp/importexport/AttributeInformationInterfaces.h"
#include "impexp/importexport/ExportableConfigurationEntityRendererInterface.h"

namespace impexp {

// Writes the "attributes" entity: copies every exportable value the user set into the call's container,
// then writes one element per container position. The copier, the document-side facade factory and the
// container are not owned and must outlive the renderer.
//
// Values of a type without a JSON form (ViAddr) are left out. A ViReal64 that is not finite has no JSON
// form either, but leaving it out would silently lose a value the user set: it refuses the export with
// 0xBFFA0010 naming the attribute and channel.
class AttributeJSONRenderer : public ExportableConfigurationEntityRendererInterface,
                              private boost::noncopyable {
public:
    AttributeJSONRenderer(const ExportableAttributeCopierInterface& copier,
                          const AttributeFacadeFactoryInterface& facadeFactory,
                          JSONAttributeContainerInterface& container)
        : copier_(&copier), facadeFactory_(&facadeFactory), container_(&container) {}

    void render(WriterHelper& writer) override;

private:
    void renderElement(WriterHelper& writer, const AttributeKey& key) const;

    const ExportableAttributeCopierInterface* copier_;
    const AttributeFacadeFactoryInterface* facadeFactory_;
    JSONAttributeContainerInterface* container_;
};

}  // namespace impexp
