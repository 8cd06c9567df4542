#include "impexp/importexport/ImporterExporterImplementation.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"
#include "impexp/importexport/DocumentErrors.h"
#include "impexp/importexport/ImportExportErrors.h"
#include "impexp/importexport/StringUtility.h"

namespace impexp {
namespace importerExporter {

[[noreturn]] void throwInvalidImportParameter(const char* name) {
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE_ivierrors, [&](qxerr::ElaborationBuilder& b) {
        b.addUsageString("kUsageTypeParameterName", name);
    });
}

[[noreturn]] void throwDocumentTooLarge() {
    static constexpr qxerr::ErrorSite kSite = detail::siteAt(
        "impexp/importexport/ImporterExporterImplementation", 30, qxerr::catalogue::kErrorCorruptedFormat);
    const std::string limit = "The document is larger than the limit of " +
                              std::to_string(ImporterExporterImplementation::kMaxDocumentBytes) + " bytes.";
    qxerr::throwError(detail::kErrorCorruptedFormat, kSite,
                      [&](qxerr::ElaborationBuilder& b) { b.addComment(limit.c_str()); });
}

}  // namespace importerExporter

void ImporterExporterImplementation::importFromBuffer(const EntityParsers& parsers, std::int32_t size,
                                                      const char* text) {
    refuseNegativeSize(size);
    if (text == nullptr)
        importerExporter::throwInvalidImportParameter("configuration");
    // The document ends at a NUL anyway; reading no further keeps a size that overstates a terminated
    // text from reaching past it, and a text over the limit is not looked at beyond it.
    const std::size_t scanned = std::min(static_cast<std::size_t>(size), kMaxDocumentBytes + 1);
    importText(parsers, std::string(text, ::strnlen(text, scanned)));
}

void ImporterExporterImplementation::importFromFile(const EntityParsers& parsers,
                                                    TextFileReaderInterface& reader) {
    importText(parsers, reader.read(kMaxDocumentBytes));
}

std::string ImporterExporterImplementation::renderJudged(const EntityRendererList& renderers) {
    std::string text = renderer_->render(renderers);
    if (judge_)
        judge_(text);
    return text;
}

// A size query hands no document out, so only the call that writes one pays for its judge.
std::int32_t ImporterExporterImplementation::exportToBuffer(const EntityRendererList& renderers,
                                                            std::int32_t size, char* buffer) {
    refuseNegativeSize(size);
    if (size == 0)
        return copyToBuffer(renderer_->render(renderers), size, buffer);
    return copyToBuffer(renderJudged(renderers), size, buffer);
}

void ImporterExporterImplementation::exportToFile(const EntityRendererList& renderers,
                                                  TextFileWriterInterface& writer) {
    const std::string text = renderJudged(renderers);
    writer.write(text.data(), text.size());
}

// The text ends at its first NUL.
void ImporterExporterImplementation::importText(const EntityParsers& parsers, const std::string& text) {
    if (text.size() > kMaxDocumentBytes)
        importerExporter::throwDocumentTooLarge();
    documentParser_->parse(textParser_->parse(text.c_str()), parsers);
}

}  // namespace impexp
