/*
 * Supplies what an import or export needs for a session's arbitrary waveforms: the entity's name
 * and schema, a renderer that reads from the engine, and a parser that works through the creator.
 * The objects are made anew on each call.
 */
#include "iviPlugin/session/ArbWaveformConfigurationEntityFactory.h"

#include <boost/make_shared.hpp>

#include "impexp/importexport/DocumentFormat.h"
#include "qxFgenImportExport/ArbWaveformJSONRenderer.h"

namespace qxVelmarQXFgenPlugin {

std::string ArbWaveformConfigurationEntityFactory::getEntityName() const {
    return impexp::document::keys::kArbitraryWaveforms;
}

std::string ArbWaveformConfigurationEntityFactory::getEntitySchema() const {
    return impexp::document::kArbitraryWaveformsEntitySchema;
}

// The two tables are fetched from the engine at this call, so make the renderer when the export
// starts.
boost::shared_ptr<impexp::ExportableConfigurationEntityRendererInterface>
ArbWaveformConfigurationEntityFactory::createRenderer() {
    return boost::make_shared<
        qxFgenImportExport::ArbWaveformJSONRenderer<WaveformTableInterface, MarkerTableInterface>>(
        engine_->getWaveformTable(), engine_->getMarkerTable());
}

// Passes no source, so the default declared in the header, kFiles, applies. Callers that need
// another source or the concrete parser type use createWaveformParser.
boost::shared_ptr<impexp::ImportableConfigurationEntityParserInterface>
ArbWaveformConfigurationEntityFactory::createParser() {
    return createWaveformParser();
}

boost::shared_ptr<qxFgenImportExport::ArbWaveformJSONParser>
ArbWaveformConfigurationEntityFactory::createWaveformParser(
    qxFgenImportExport::ArbWaveformJSONParser::Source source) {
    return boost::make_shared<qxFgenImportExport::ArbWaveformJSONParser>(*creator_, source);
}

}  // namespace qxVelmarQXFgenPlugin
