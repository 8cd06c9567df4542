#pragma once

#include <boost/shared_ptr.hpp>
#include <string>
#include <vector>

#include "impexp/importexport/ExportableConfigurationEntityRendererInterface.h"

namespace impexp {

using EntityRendererList = std::vector<boost::shared_ptr<ExportableConfigurationEntityRendererInterface>>;

// Writes a whole document: its description, then each entity in list order.
class ConfigurationBufferRendererInterface {
public:
    virtual ~ConfigurationBufferRendererInterface() = default;
    virtual std::string render(const EntityRendererList& renderers) = 0;
};

}  // namespace impexp
