#pragma once

#include <boost/noncopyable.hpp>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "impexp/importexport/ConfigurationBufferRendererInterface.h"
#include "impexp/importexport/JSONDocumentParserInterface.h"
#include "impexp/importexport/JSONStringParserInterface.h"
#include "impexp/importexport/TextFileReaderInterface.h"
#include "impexp/importexport/TextFileWriterInterface.h"

namespace impexp {

// Moves a document between text and a session: parses and checks it, then hands it to the entity
// parsers, or renders it with the entity renderers. The three collaborators are not owned and must outlive
// it. Nothing is kept between calls.
class ImporterExporterImplementation : private boost::noncopyable {
public:
    // A larger document is refused (0xBFFA87B6, the limit in the detail) before it is parsed, and a file
    // before it is read in full; a real configuration is a small fraction of it.
    static constexpr std::size_t kMaxDocumentBytes = 8 * 1024 * 1024;

    ImporterExporterImplementation(const JSONStringParserInterface& textParser,
                                   JSONDocumentParserInterface& documentParser,
                                   ConfigurationBufferRendererInterface& renderer)
        : textParser_(&textParser), documentParser_(&documentParser), renderer_(&renderer) {}

    // The first size bytes of text, up to the first NUL; a negative size (0xBFFA0010 "sizeInBytes") or a null text
    // (0xBFFA0010 "configuration") is refused before anything is parsed.
    void importFromBuffer(const EntityParsers& parsers, std::int32_t size, const char* text);
    void importFromFile(const EntityParsers& parsers, TextFileReaderInterface& reader);
    // The document is rendered and, unless the size is 0 (a query of the size alone), judged first; see
    // copyToBuffer for the size rules.
    std::int32_t exportToBuffer(const EntityRendererList& renderers, std::int32_t size, char* buffer);
    // The whole document in one write, without NUL or final newline, once judged.
    void exportToFile(const EntityRendererList& renderers, TextFileWriterInterface& writer);
    // Every rendered document is given to `judge` before it leaves: what it raises refuses the export.
    void judgeExports(std::function<void(const std::string& document)> judge) { judge_ = std::move(judge); }

private:
    void importText(const EntityParsers& parsers, const std::string& text);
    std::string renderJudged(const EntityRendererList& renderers);

    const JSONStringParserInterface* textParser_;
    JSONDocumentParserInterface* documentParser_;
    ConfigurationBufferRendererInterface* renderer_;
    std::function<void(const std::string&)> judge_;
};

}  // namespace impexp
