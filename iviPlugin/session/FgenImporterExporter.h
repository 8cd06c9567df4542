#pragma once

#include <boost/noncopyable.hpp>
#include <functional>
#include <vector>

#include "foundation/qxerr/Status.h"
#include "foundation/qxhtl/UndoRecord.h"
#include "impexp/importexport/AttributeFacadeFactory.h"
#include "impexp/importexport/ConfigurationBufferRenderer.h"
#include "impexp/importexport/ExportableAttributeInformation.h"
#include "impexp/importexport/GetDesiredAttributeHelper.h"
#include "impexp/importexport/ImporterExporterImplementation.h"
#include "impexp/importexport/ImporterExporterInterface.h"
#include "impexp/importexport/JSONDocumentParser.h"
#include "impexp/importexport/JSONStringParser.h"
#include "impexp/importexport/UTCTimeGetter.h"
#include "iviPlugin/session/ArbWaveformConfigurationEntityFactory.h"
#include "session/QXFgenSession.h"
#include "session/SessionAttributeSnapshot.h"

namespace qxVelmarQXFgenPlugin {

// The attribute-configuration import and export of one plug-in session. The set of exportable attributes
// is fixed when it is built; values, waveforms and the time stamp are read by each export. The session
// description, the engine adapter and the driver session are not owned and must outlive it; the
// description is read where it lies at each import and export, so its owner may change it between them.
//
// An import first reads its input (buffer or file) and checks the document's size, text, schema, fit to
// the session and every entry of its entities, its waveforms together against the board as clearing its
// memory leaves it, each file read once; a refused document leaves the session as it was. Only then does
// it run `prepareForImport`, which resets the session's attributes, apply the document's attributes and
// verify the session as it will stand with the document's waveforms (the streaming waveform is looked
// for among them): a value that the set or the verify refuses puts every attribute back as it was
// before the import. Only after that is the waveform memory cleared and the document's waveforms
// re-created from the samples the check read.
//
// A value tied to the waveform a channel plays or to the sparse marker that holds its marker event (a marker
// position) waits for the commit, in an import as after a Set: the document may hold it otherwise than the
// session that wrote it, since it carries only the waveforms made from files. While such a tie keeps the
// session's commit from taking its pending values, an export writes the values as the user set them, which
// a read would refuse with that tie.
//
// An export is judged by its own import (as far as the verify, against the waveforms the session made)
// before it answers, and is refused with what that import refuses. It leaves out what the session's own
// import would refuse: a value naming a waveform the document does not carry (a sparse marker's or the
// streaming waveform's handle, the streaming waveform's name; a sparse marker's handle -1 alike), and a
// view's code that its own set refuses (a trigger source reading OTHER_TERMINAL). A channel in arbitrary-
// waveform mode that chose no waveform beside waveforms from memory is written naming one of them (and its
// marker event routed where a file waveform's marker that held it sends it), so that the import plays none,
// as the session did, rather than the waveform from a file left alone. It writes, besides the values the user set, those that
// the views the user set wrote into the attributes they view, so that a trigger source set by its code
// and then disabled keeps its terminal.
//
// Thread: the caller of an exported function, under the IVI session lock; no lock of its own.
class FgenImporterExporter : public impexp::ImporterExporterInterface, private boost::noncopyable {
public:
    FgenImporterExporter(const impexp::SessionInformation& session, miivi::IviWrapperInterface& wrapper,
                         QXFgenSession& driverSession, std::function<void()> prepareForImport);

    void importConfigurationBuffer(std::int32_t size, const char* text) override;
    std::int32_t exportConfigurationBuffer(std::int32_t size, char* buffer) override;
    // A null path raises 0xBFFA0058 ("fileName"), an unreadable file 0xBFFA0003.
    void importConfigurationFile(const char* path) override;
    // A null path raises 0xBFFA0058 ("fileName"), an unwritable file 0xBFFA0004 with the path and errno;
    // the rendered document replaces the file as a whole, so a crash leaves the old one or the new one.
    void exportConfigurationFile(const char* path) override;
    void addAttributeValueRetargeter(
        ViAttr id,
        boost::shared_ptr<impexp::AttributeValueRetargeterInterface<std::string>> retargeter) override;

private:
    impexp::EntityParsers parsers(impexp::ImportExportConfigurationEntityFactoryInterface& attributes);
    impexp::EntityRendererList renderers(impexp::ImportExportConfigurationEntityFactoryInterface& attributes);
    std::string fullSchema();
    // Applies the document's attributes (parse()) and verifies them against its waveforms, the put-back of
    // the attributes recorded in undo_ first.
    void applyVerified(const std::function<void()>& parse,
                       qxFgenImportExport::ArbWaveformJSONParser& waveforms);
    void recordAttributesPutBack();
    static void tellAttributesNotPutBack(qxerr::ElaborationBuilder& refusal);
    // Resets the engine's attributes that the import marked as set by the user.
    void resetMarksAddedSince(const std::vector<impexp::AttributeKey>& setByUserBefore);
    // Refuses the export of a document its own import would refuse.
    void judgeExport(const std::string& document);
    // Whether the session's verify takes its pending values.
    bool pendingValuesSound();
    // Renders with `render()`, leaving the ties to a waveform to the commit.
    template <class Render>
    auto renderLeavingTiesToTheCommit(Render&& render);

    std::function<void()> prepareForImport_;
    miivi::IviWrapperInterface* wrapper_;
    QXFgenSession* driverSession_;
    // Puts back what an import or an export's judge changed; a put-back that fails joins the refusal.
    UndoRecord undo_{&tellAttributesNotPutBack};
    impexp::UTCTimeGetter clock_;
    impexp::GetDesiredAttributeHelper desiredValues_;
    impexp::AttributeFacadeFactory facadeFactory_;
    impexp::ExportableAttributeInformation attributes_;
    ArbWaveformConfigurationEntityFactory waveforms_;
    impexp::JSONStringParser textParser_;
    impexp::JSONDocumentParser documentParser_;
    impexp::ConfigurationBufferRenderer renderer_;
    impexp::ImporterExporterImplementation core_;
};

}  // namespace qxVelmarQXFgenPlugin
