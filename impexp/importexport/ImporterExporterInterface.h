#pragma once

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>

#include "impexp/importexport/AttributeValueRetargeterInterface.h"
#include "platform/ivi/IviTypes.h"

namespace impexp {

// Import and export of one session's attribute configuration, from and to a caller's buffer or a file.
class ImporterExporterInterface {
public:
    virtual ~ImporterExporterInterface() = default;

    // The first size bytes of text, ending at a NUL among them.
    virtual void importConfigurationBuffer(std::int32_t size, const char* text) = 0;
    // Size 0: the size the document needs (its length and a NUL); otherwise 0 once it was copied.
    virtual std::int32_t exportConfigurationBuffer(std::int32_t size, char* buffer) = 0;
    virtual void importConfigurationFile(const char* path) = 0;
    virtual void exportConfigurationFile(const char* path) = 0;
    virtual void addAttributeValueRetargeter(
        ViAttr id, boost::shared_ptr<AttributeValueRetargeterInterface<std::string>> retargeter) = 0;
};

}  // namespace impexp
