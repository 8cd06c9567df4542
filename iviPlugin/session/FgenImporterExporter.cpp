#include "iviPlugin/session/FgenImporterExporter.h"

#include <boost/make_shared.hpp>

#include "impexp/importexport/AttributeConfigurationEntityFactory.h"
#include "impexp/importexport/JSONSchemaGenerator.h"
#include "impexp/importexport/TextFileReader.h"
#include "impexp/importexport/TextFileWriter.h"

namespace qxVelmarQXFgenPlugin {
namespace importExport {

// Any address inside this library: the desired-value reader loads the library that holds it.
void anchorInPluginLibrary() {}

// Runs the session's preparation once the document passed every check, those of the entities included,
// and before the first entity is applied.
class ImportPreparation : public impexp::ImportableConfigurationEntityParserInterface {
public:
    explicit ImportPreparation(const std::function<void()>& prepare) : prepare_(&prepare) {}

    void check(const boost::shared_ptr<rapidjson::Document>&, const impexp::ChannelMap&,
               impexp::AttributeValueRetargeterMap&, impexp::DeviceNameIterator, impexp::DeviceNameIterator,
               impexp::DeviceNameIterator) override {}
    void parse(const boost::shared_ptr<rapidjson::Document>&, impexp::ChannelMap,
               impexp::AttributeValueRetargeterMap&, impexp::DeviceNameIterator, impexp::DeviceNameIterator,
               impexp::DeviceNameIterator) override {
        if (*prepare_)
            (*prepare_)();
    }

private:
    const std::function<void()>* prepare_;
};

WfmGenerationEngineInterface& arbWaveformEngine(QXFgenSession& driverSession) {
    return driverSession.getHardware()->wfmEngine();
}

}  // namespace importExport

FgenImporterExporter::FgenImporterExporter(const impexp::SessionInformation& session,
                                           miivi::IviWrapperInterface& wrapper, QXFgenSession& driverSession,
                                           std::function<void()> prepareForImport)
    : prepareForImport_(std::move(prepareForImport)),
      desiredValues_(reinterpret_cast<const void*>(&importExport::anchorInPluginLibrary),
                     impexp::kPluginFunctionPrefix),
      facadeFactory_(wrapper, desiredValues_),
      attributes_(impexp::SessionAttributeIterator::begin(wrapper, facadeFactory_),
                  impexp::SessionAttributeIterator::end(wrapper, facadeFactory_)),
      waveforms_(driverSession, importExport::arbWaveformEngine(driverSession)),
      textParser_(fullSchema()),
      documentParser_(session),
      renderer_(session, clock_),
      core_(textParser_, documentParser_, renderer_) {}

std::string FgenImporterExporter::fullSchema() {
    impexp::AttributeConfigurationEntityFactory attributes(attributes_);
    impexp::JSONSchemaGenerator generator;
    for (const impexp::ImportExportConfigurationEntityFactoryInterface* entity :
         {static_cast<impexp::ImportExportConfigurationEntityFactoryInterface*>(&attributes),
          static_cast<impexp::ImportExportConfigurationEntityFactoryInterface*>(&waveforms_)})
        generator.addEntitySchema(entity->getEntityName(), entity->getEntitySchema(), true);
    return generator.generateSchema();
}

impexp::EntityParsers FgenImporterExporter::parsers(
    impexp::ImportExportConfigurationEntityFactoryInterface& attributes) {
    return {boost::make_shared<importExport::ImportPreparation>(prepareForImport_), attributes.createParser(),
            waveforms_.createParser()};
}

impexp::EntityRendererList FgenImporterExporter::renderers(
    impexp::ImportExportConfigurationEntityFactoryInterface& attributes) {
    return {attributes.createRenderer(), waveforms_.createRenderer()};
}

void FgenImporterExporter::importConfigurationBuffer(std::int32_t size, const char* text) {
    impexp::AttributeConfigurationEntityFactory attributes(attributes_);
    core_.importFromBuffer(parsers(attributes), size, text);
}

std::int32_t FgenImporterExporter::exportConfigurationBuffer(std::int32_t size, char* buffer) {
    impexp::AttributeConfigurationEntityFactory attributes(attributes_);
    return core_.exportToBuffer(renderers(attributes), size, buffer);
}

void FgenImporterExporter::importConfigurationFile(const char* path) {
    impexp::AttributeConfigurationEntityFactory attributes(attributes_);
    impexp::TextFileReader reader(path);
    core_.importFromFile(parsers(attributes), reader);
}

void FgenImporterExporter::exportConfigurationFile(const char* path) {
    impexp::AttributeConfigurationEntityFactory attributes(attributes_);
    impexp::TextFileWriter writer(path);
    core_.exportToFile(renderers(attributes), writer);
}

void FgenImporterExporter::addAttributeValueRetargeter(
    ViAttr id, boost::shared_ptr<impexp::AttributeValueRetargeterInterface<std::string>> retargeter) {
    documentParser_.addAttributeValueRetargeter(id, std::move(retargeter));
}

}  // namespace qxVelmarQXFgenPlugin
