#pragma once

#include <boost/shared_ptr.hpp>
#include <string>

#include "impexp/importexport/ExportableConfigurationEntityRendererInterface.h"
#include "impexp/importexport/ImportableConfigurationEntityParserInterface.h"

namespace impexp {

// One entity of a document: its key, its schema, and a new renderer or parser for each call.
class ImportExportConfigurationEntityFactoryInterface {
public:
    virtual ~ImportExportConfigurationEntityFactoryInterface() = default;

    virtual std::string getEntityName() const = 0;
    virtual std::string getEntitySchema() const = 0;
    virtual boost::shared_ptr<ExportableConfigurationEntityRendererInterface> createRenderer() = 0;
    virtual boost::shared_ptr<ImportableConfigurationEntityParserInterface> createParser() = 0;
};

}  // namespace impexp
