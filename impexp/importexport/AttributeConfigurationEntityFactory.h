#pragma once

#include <boost/noncopyable.hpp>

#include "impexp/importexport/ExportableAttributeInformation.h"
#include "impexp/importexport/ImportExportConfigurationEntityFactoryInterface.h"
#include "impexp/importexport/JSONAttributeContainer.h"
#include "impexp/importexport/JSONAttributeFacadeFactory.h"

namespace impexp {

// The "attributes" entity of one import or export call. It owns the call's document attribute values;
// its renderers and parsers refer to them and must not outlive it. The exportable attribute information
// is not owned and must outlive it.
class AttributeConfigurationEntityFactory : public ImportExportConfigurationEntityFactoryInterface,
                                            private boost::noncopyable {
public:
    explicit AttributeConfigurationEntityFactory(ExportableAttributeInformation& context);
    ~AttributeConfigurationEntityFactory() override;

    std::string getEntityName() const override;
    std::string getEntitySchema() const override;
    boost::shared_ptr<ExportableConfigurationEntityRendererInterface> createRenderer() override;
    boost::shared_ptr<ImportableConfigurationEntityParserInterface> createParser() override;

private:
    ExportableAttributeInformation* context_;
    JSONAttributeList attributes_;
    JSONAttributeContainer container_;
    JSONAttributeFacadeFactory facadeFactory_;
};

}  // namespace impexp
