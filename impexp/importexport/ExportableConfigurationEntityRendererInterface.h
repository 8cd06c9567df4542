#pragma once

#include "impexp/importexport/WriterHelper.h"

namespace impexp {

// Writes one entity of a document: its key and its value.
class ExportableConfigurationEntityRendererInterface {
public:
    virtual ~ExportableConfigurationEntityRendererInterface() = default;
    virtual void render(WriterHelper& writer) = 0;
};

}  // namespace impexp
