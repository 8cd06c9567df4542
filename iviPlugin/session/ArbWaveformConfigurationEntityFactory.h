#pragma once

#include <boost/noncopyable.hpp>

#include "hardware/components/engine/WfmGenerationEngineInterface.h"
#include "impexp/importexport/ArbWaveformCreationInterface.h"
#include "impexp/importexport/ImportExportConfigurationEntityFactoryInterface.h"
#include "qxFgenImportExport/ArbWaveformJSONParser.h"

namespace qxVelmarQXFgenPlugin {

// The "arbitraryWaveforms" entity of a session: renders the waveforms of the board's arbitrary-waveform
// engine and re-creates them through the driver session. Both are not owned and must outlive it; each
// renderer reads the engine's waveform table as it is at the moment the renderer is made.
class ArbWaveformConfigurationEntityFactory : public impexp::ImportExportConfigurationEntityFactoryInterface,
                                              private boost::noncopyable {
public:
    ArbWaveformConfigurationEntityFactory(qxFgenImportExport::ArbWaveformCreationInterface& creator,
                                          WfmGenerationEngineInterface& engine)
        : creator_(&creator), engine_(&engine) {}

    std::string getEntityName() const override;
    std::string getEntitySchema() const override;
    boost::shared_ptr<impexp::ExportableConfigurationEntityRendererInterface> createRenderer() override;
    boost::shared_ptr<impexp::ImportableConfigurationEntityParserInterface> createParser() override;
    boost::shared_ptr<qxFgenImportExport::ArbWaveformJSONParser> createWaveformParser(
        qxFgenImportExport::ArbWaveformJSONParser::Source source =
            qxFgenImportExport::ArbWaveformJSONParser::Source::kFiles);

private:
    qxFgenImportExport::ArbWaveformCreationInterface* creator_;
    WfmGenerationEngineInterface* engine_;
};

}  // namespace qxVelmarQXFgenPlugin
