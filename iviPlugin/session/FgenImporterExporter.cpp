#include "iviPlugin/session/FgenImporterExporter.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "attributes/IviAdapterInterface.h"
#include "attributes/iviFgen/conversion/SetConversionCheck.h"
#include "attributes/table/AttributeEnumerationCheck.h"
#include "builders/components/arbwfm/ActiveArbWfmBuilder.h"
#include "builders/components/arbwfm/ArbWfmMarkerBuilder.h"
#include "builders/utilities/TiedAttribute.h"
#include "builders/utilities/WaveformHandles.h"
#include "foundation/constants/AttributeIds.h"
#include "foundation/qxerr/Exception.h"
#include "frameworks/amiss/sessionState/SessionState.h"
#include "frameworks/enums/OutputMode.h"
#include "impexp/importexport/AttributeConfigurationEntityFactory.h"
#include "impexp/importexport/JSONSchemaGenerator.h"
#include "impexp/importexport/TextFileReader.h"
#include "impexp/importexport/TextFileWriter.h"
#include "qxFgenImportExport/ArbWaveformJSONRenderer.h"
#include "qxFgenImportExport/DocumentCarries.h"

namespace qxVelmarQXFgenPlugin {
namespace importExport {

// Any address inside this library: the desired-value reader loads the library that holds it.
void anchorInPluginLibrary() {}

// An entity's parser whose parse runs inside `around`, which runs the parse it is given where it sees fit:
// the steps an import takes before and after the entity's values are applied.
class AroundParse : public impexp::ImportableConfigurationEntityParserInterface {
public:
    using Around = std::function<void(const std::function<void()>& parse)>;

    AroundParse(boost::shared_ptr<impexp::ImportableConfigurationEntityParserInterface> parser, Around around)
        : parser_(std::move(parser)), around_(std::move(around)) {}

    void check(const boost::shared_ptr<rapidjson::Document>& document, const impexp::ChannelMap& channels,
               impexp::AttributeValueRetargeterMap& retargeters, impexp::DeviceNameIterator documentBegin,
               impexp::DeviceNameIterator documentEnd, impexp::DeviceNameIterator sessionBegin) override {
        parser_->check(document, channels, retargeters, documentBegin, documentEnd, sessionBegin);
    }
    void parse(const boost::shared_ptr<rapidjson::Document>& document, impexp::ChannelMap channels,
               impexp::AttributeValueRetargeterMap& retargeters, impexp::DeviceNameIterator documentBegin,
               impexp::DeviceNameIterator documentEnd, impexp::DeviceNameIterator sessionBegin) override {
        around_([&] {
            parser_->parse(document, channels, retargeters, documentBegin, documentEnd, sessionBegin);
        });
    }

private:
    boost::shared_ptr<impexp::ImportableConfigurationEntityParserInterface> parser_;
    Around around_;
};

// The check of an entity's parser alone: the export's judge reads the waveforms a document lists, and makes
// none.
class CheckOnly : public impexp::ImportableConfigurationEntityParserInterface {
public:
    explicit CheckOnly(boost::shared_ptr<impexp::ImportableConfigurationEntityParserInterface> parser)
        : parser_(std::move(parser)) {}

    void check(const boost::shared_ptr<rapidjson::Document>& document, const impexp::ChannelMap& channels,
               impexp::AttributeValueRetargeterMap& retargeters, impexp::DeviceNameIterator documentBegin,
               impexp::DeviceNameIterator documentEnd, impexp::DeviceNameIterator sessionBegin) override {
        parser_->check(document, channels, retargeters, documentBegin, documentEnd, sessionBegin);
    }
    void parse(const boost::shared_ptr<rapidjson::Document>&, impexp::ChannelMap,
               impexp::AttributeValueRetargeterMap&, impexp::DeviceNameIterator, impexp::DeviceNameIterator,
               impexp::DeviceNameIterator) override {}

private:
    boost::shared_ptr<impexp::ImportableConfigurationEntityParserInterface> parser_;
};

// An engine's answer: a failure is raised with its code, for the undo to tell.
void raiseIfFailed(ViStatus result) {
    if (result >= 0)
        return;
    qxerr::Status failed;
    qxerr::Status::setCode(failed, result);
    qxerr::throwStatus(failed);
}

WfmGenerationEngineInterface& arbWaveformEngine(QXFgenSession& driverSession) {
    return driverSession.getHardware()->wfmEngine();
}

// Whether the document carries the waveform a handle names: one it lacks (written from memory, named by the
// user, or gone) the import cannot find.
bool documentCarriesHandle(WaveformTableInterface& waveforms, ViInt32 handle) {
    return handle >= 0 && waveforms.containsHandle(static_cast<std::uint32_t>(handle)) &&
           qxFgenImportExport::documentCarries(
               *waveforms.findWaveformEntryByHandle(static_cast<std::uint32_t>(handle))->second);
}

bool documentCarriesName(WaveformTableInterface& waveforms, const std::string& name) {
    return waveforms.containsWaveform(name) &&
           qxFgenImportExport::documentCarries(*waveforms.findWaveformEntry(name)->second);
}

template <class T>
T valueOf(const impexp::IviAttributeBaseInterface& value) {
    return dynamic_cast<const impexp::IviAttributeInterface<T>&>(value).getValue();
}

// The attributes whose resolve needs the waveform they name; the import looks for it among the document's
// waveforms and refuses one it lacks. A value that names a waveform the document does not carry is left out,
// as the default that names none is: the import of a document cannot make that waveform. A marker event's
// -1 set is left out too, so that a document imported exports as it was (a deletion sets it back to -1).
// The arbitrary-waveform handle is no such attribute: a channel whose waveform is gone plays none until the
// start refuses it, in the session and in the import alike, so the document carries it.
bool namesNoWaveformOfTheDocument(const impexp::IviAttributeBaseInterface& value,
                                  WaveformTableInterface& waveforms) {
    switch (value.getKey().id) {
        case attributeId::kIviSparsemarkerWfmhandle:
            return !documentCarriesHandle(waveforms, valueOf<ViInt32>(value));
        case attributeId::kStreamingWaveformHandle: {
            const ViInt32 handle = valueOf<ViInt32>(value);
            return handle != -1 && !documentCarriesHandle(waveforms, handle);
        }
        case attributeId::kStreamingWaveformName: {
            const std::string name = valueOf<std::string>(value);
            return !name.empty() && !documentCarriesName(waveforms, name);
        }
        default:
            return false;
    }
}

// What no document carries, added to the refusal of an export: each waveform written from memory or named
// by the user, by its handle.
void nameWaveformsNoDocumentCarries(qxerr::Status& refusal, WaveformTableInterface& waveforms) {
    std::vector<std::int32_t> handles;
    for (auto entry = waveforms.beginEntries(); entry != waveforms.endEntries(); ++entry) {
        if (!qxFgenImportExport::documentCarries(*entry->second))
            handles.push_back(static_cast<std::int32_t>(entry->second->getHandle()));
    }
    if (handles.empty())
        return;
    std::sort(handles.begin(), handles.end());
    qxerr::openTranslatorData(refusal)
        .addComment(
            "A document carries only the waveforms made from files: the import of this session's "
            "export lacks the waveforms written from memory or by name.")
        .addUsageInt32Array("kUsageTypeWaveformHandle", handles);
}

// A view of other attributes (an IVI class attribute over the driver's own) writes them when it is set.
bool writesOtherAttributes(const atat::AttributeRegistry& registry, const impexp::AttributeKey& key) {
    const char* channel = key.channel.c_str();
    return registry.isRegistered(key.id, channel) &&
           dynamic_cast<const IviAdapterBase*>(&registry.getAttribute(key.id, channel)) != nullptr;
}

// A marker event's destination once it went to the marker of the event's waveform, or once a marker was
// configured or disabled after it: the marker carries where it goes (in the document with its waveform),
// and an import would give the event a destination no marker of the imported session may hold.
bool handedToAMarker(const atat::AttributeRegistry& registry,
                     const impexp::IviAttributeBaseInterface& value) {
    const impexp::AttributeKey key = value.getKey();
    return key.id == attributeId::kIviSparsemarkerDestination &&
           registry.isRegistered(key.id, key.channel.c_str()) &&
           !registry.getAttribute(key.id, key.channel.c_str()).isSetByUser();
}

// A view reads a code its own set refuses when the attributes it views hold what no code stands for (a start
// trigger on a terminal that no trigger-source code names reads OTHER_TERMINAL); those attributes carry it.
bool readsWhatItsSetRefuses(const atat::AttributeRegistry& registry,
                            const impexp::IviAttributeBaseInterface& value) {
    const impexp::AttributeKey key = value.getKey();
    const auto* code = dynamic_cast<const impexp::IviAttributeInterface<ViInt32>*>(&value);
    if (code == nullptr || !writesOtherAttributes(registry, key))
        return false;
    const ViInt32 read = code->getValue();
    try {
        checkEnumeratedValue(key.id, key.channel, read);
        checkSetConversion(key.id, read);
    } catch (const qxerr::Exception&) {
        return true;
    }
    return false;
}

// The waveform written from memory on which the choice of a channel that names none (-1) rests, in every
// output mode, as the marker position is judged in each: the only one made by handle, which it plays, or one
// of several, which leave it none and bound its marker position. The document carries none of them, so that in its import a waveform from a
// file would take their place; it names the lowest instead, so that the imported channel plays none and
// judges no marker position against another waveform, and its start refuses naming the missing waveform.
std::optional<ViInt32> waveformFromMemoryChosenByDefault(const atat::AttributeRegistry& registry,
                                                         WaveformTableInterface& waveforms,
                                                         const std::string& channel) {
    const char* name = channel.c_str();
    if (!registry.isRegistered(attributeId::kArbWaveformHandle, name) ||
        registry.getAttributeAs<atat::Attribute<int>>(attributeId::kArbWaveformHandle, name).getDesired() !=
            kNoWaveformHandle)
        return std::nullopt;
    std::optional<ViInt32> lowest;
    for (auto entry = waveforms.beginEntries(); entry != waveforms.endEntries(); ++entry) {
        const WaveformEntry& made = *entry->second;
        if (made.wasNamedByUser() || qxFgenImportExport::documentCarries(made))
            continue;
        const auto handle = static_cast<ViInt32>(made.getHandle());
        lowest = std::min(lowest.value_or(handle), handle);
    }
    return lowest;
}

// The terminal of a marker event that a marker of a waveform from a file holds while the event's channel,
// beside waveforms from memory, plays none: the import's channel names the waveform from memory, which holds
// no marker, so the document routes the event where the marker sends it.
std::optional<std::string> terminalHeldBesideWaveformsFromMemory(const atat::AttributeRegistry& registry,
                                                                 WfmGenerationEngineInterface& engine,
                                                                 const std::string& markerEvent) {
    constexpr std::string_view kPrefix = "Marker";
    WaveformTableInterface& waveforms = engine.getWaveformTable();
    if (!markerEvent.starts_with(kPrefix) ||
        !waveformFromMemoryChosenByDefault(registry, waveforms, markerEvent.substr(kPrefix.size())))
        return std::nullopt;
    MarkerTableInterface& markers = engine.getMarkerTable();
    const WaveformEntry* holder = ArbWfmMarkerBuilder::markerHolder(
        waveforms, markers, ActiveArbWfmBuilder::activeWaveform(waveforms, kNoWaveformHandle),
        kNoWaveformHandle);
    if (!holder || !qxFgenImportExport::documentCarries(*holder))
        return std::nullopt;
    return markers.findMarker(holder->getSparseMarkerName())->second->destination;
}

impexp::ExportableAttributeInformation::ValueInPlace valueInPlace(const atat::AttributeRegistry& registry,
                                                                  WfmGenerationEngineInterface& engine,
                                                                  const impexp::AttributeKey& key) {
    if (key.id == attributeId::kArbWaveformHandle) {
        if (const auto handle =
                waveformFromMemoryChosenByDefault(registry, engine.getWaveformTable(), key.channel))
            return *handle;
    } else if (key.id == attributeId::kMarkerEventOutputTerminal) {
        if (auto terminal = terminalHeldBesideWaveformsFromMemory(registry, engine, key.channel))
            return std::move(*terminal);
    }
    return std::nullopt;
}

// The internal attributes that the views the user set wrote, which an export carries with the views.
std::vector<impexp::AttributeKey> writtenByViewsTheUserSet(const atat::AttributeRegistry& registry,
                                                           miivi::IviWrapperInterface& wrapper) {
    std::vector<impexp::AttributeKey> written;
    for (const iattr::AttributeBaseInterface* attribute : registry.attributes()) {
        const auto* view = dynamic_cast<const IviAdapterBase*>(attribute);
        if (view == nullptr ||
            wrapper.AttributeWasSetByUser(attribute->getName(), attribute->getId()) != VI_TRUE)
            continue;
        for (const iattr::AttributeInfoBaseInterface* target : view->writtenAttributes())
            written.push_back({target->getId(), target->getName()});
    }
    return written;
}

}  // namespace importExport

FgenImporterExporter::FgenImporterExporter(const impexp::SessionInformation& session,
                                           miivi::IviWrapperInterface& wrapper, QXFgenSession& driverSession,
                                           std::function<void()> prepareForImport)
    : prepareForImport_(std::move(prepareForImport)),
      wrapper_(&wrapper),
      driverSession_(&driverSession),
      desiredValues_(reinterpret_cast<const void*>(&importExport::anchorInPluginLibrary),
                     impexp::kPluginFunctionPrefix),
      facadeFactory_(wrapper, desiredValues_),
      attributes_(impexp::SessionAttributeIterator::begin(wrapper, facadeFactory_),
                  impexp::SessionAttributeIterator::end(wrapper, facadeFactory_)),
      waveforms_(driverSession, importExport::arbWaveformEngine(driverSession)),
      textParser_(fullSchema()),
      documentParser_(session),
      renderer_(session, clock_),
      core_(textParser_, documentParser_, renderer_) {
    attributes_.withholdFromExport([this](const impexp::IviAttributeBaseInterface& value) {
        return importExport::namesNoWaveformOfTheDocument(
                   value, importExport::arbWaveformEngine(*driverSession_).getWaveformTable()) ||
               importExport::readsWhatItsSetRefuses(driverSession_->attributeRegistry(), value) ||
               importExport::handedToAMarker(driverSession_->attributeRegistry(), value);
    });
    attributes_.exportWrittenByViews([this] {
        return importExport::writtenByViewsTheUserSet(driverSession_->attributeRegistry(), *wrapper_);
    });
    attributes_.exportInPlace([this](const impexp::AttributeKey& key) {
        return importExport::valueInPlace(driverSession_->attributeRegistry(),
                                          importExport::arbWaveformEngine(*driverSession_), key);
    });
    attributes_.importFirst([this](const impexp::AttributeKey& key) {
        return importExport::writesOtherAttributes(driverSession_->attributeRegistry(), key);
    });
    core_.judgeExports([this](const std::string& document) { judgeExport(document); });
}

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
    const boost::shared_ptr<qxFgenImportExport::ArbWaveformJSONParser> waveforms =
        waveforms_.createWaveformParser();
    const auto applyAttributes = [this, waveforms](const std::function<void()>& parse) {
        undo_.keepOrGiveBack([&] { applyVerified(parse, *waveforms); });
        driverSession_->clearArbMemoryForImport();
    };
    return {boost::make_shared<importExport::AroundParse>(attributes.createParser(), applyAttributes),
            waveforms};
}

void FgenImporterExporter::tellAttributesNotPutBack(qxerr::ElaborationBuilder& refusal) {
    refusal.addComment("Putting the attributes back also failed.");
}

// Some values pass their own check and are refused only by the verify of the whole configuration, which
// is run against the document's waveforms, as they will stand once made. The waveform memory is cleared
// only once the attributes are kept, since waveforms cannot be put back.
void FgenImporterExporter::applyVerified(const std::function<void()>& parse,
                                         qxFgenImportExport::ArbWaveformJSONParser& waveforms) {
    recordAttributesPutBack();
    if (prepareForImport_)
        prepareForImport_();
    parse();
    waveforms.verifySettings();
}

// The driver's attributes go back first, so that nothing after can keep them from it. The engine's
// set-by-user marks decide what an export writes: those the import added are reset, and as a reset writes
// the driver's default, the driver's attributes are put back once more after the resets. Given back newest
// first.
void FgenImporterExporter::recordAttributesPutBack() {
    const auto before = std::make_shared<const SessionAttributeSnapshot>(driverSession_->attributeRegistry());
    undo_.record([this] { importExport::raiseIfFailed(wrapper_->InvalidateAllAttributes(true)); });
    undo_.record([before] { before->restore(); });
    undo_.record(
        [this, setByUserBefore = attributes_.keysSetByUser()] { resetMarksAddedSince(setByUserBefore); });
    undo_.record([this, before] {
        before->restore();
        driverSession_->unverify();
    });
}

// Every reset is tried; those that failed are raised together.
void FgenImporterExporter::resetMarksAddedSince(const std::vector<impexp::AttributeKey>& setByUserBefore) {
    UndoRecord::StepFailures failed;
    for (const impexp::AttributeKey& key : attributes_.keysSetByUser()) {
        if (std::find(setByUserBefore.begin(), setByUserBefore.end(), key) != setByUserBefore.end())
            continue;
        const ViStatus result = wrapper_->ResetAttribute(key.channel.c_str(), key.id, true);
        if (result < 0)
            failed.codes.push_back(result);
    }
    if (!failed.codes.empty())
        throw failed;
}

// The export's document is imported as far as the verify of its settings, against the waveforms the session
// made, and every attribute is then put back: what that import refuses, no import takes. A session whose
// pending values its own commit refuses is refused as that commit refuses it; otherwise the refusal names
// what the document cannot carry. A generating board is left alone: an attribute written while it
// generates would reach it.
void FgenImporterExporter::judgeExport(const std::string& document) {
    if (driverSession_->getStateAccessor()->getState() == amiss::kGenerating)
        return;
    impexp::AttributeConfigurationEntityFactory attributes(attributes_);
    const boost::shared_ptr<qxFgenImportExport::ArbWaveformJSONParser> waveforms =
        waveforms_.createWaveformParser(qxFgenImportExport::ArbWaveformJSONParser::Source::kAsMade);
    const auto tryAttributes = [this, waveforms](const std::function<void()>& parse) {
        undo_.tryAndGiveBack([&] { applyVerified(parse, *waveforms); });
    };
    const impexp::EntityParsers judged{
        boost::make_shared<importExport::AroundParse>(attributes.createParser(), tryAttributes),
        boost::make_shared<importExport::CheckOnly>(waveforms)};
    try {
        core_.importFromBuffer(judged, static_cast<std::int32_t>(document.size()), document.c_str());
    } catch (qxerr::Exception& refusal) {
        driverSession_->checkPendingSettings();
        importExport::nameWaveformsNoDocumentCarries(
            refusal.status(), importExport::arbWaveformEngine(*driverSession_).getWaveformTable());
        throw;
    }
}

impexp::EntityRendererList FgenImporterExporter::renderers(
    impexp::ImportExportConfigurationEntityFactoryInterface& attributes) {
    return {attributes.createRenderer(), waveforms_.createRenderer()};
}

void FgenImporterExporter::importConfigurationBuffer(std::int32_t size, const char* text) {
    impexp::AttributeConfigurationEntityFactory attributes(attributes_);
    core_.importFromBuffer(parsers(attributes), size, text);
}

// The export reads every value as a session without the ties to a waveform reads it, which is what the
// import of its document reads. The verify that leaves behind is dropped, so that the commit meets the ties.
// A pending value the commit refuses for another reason refuses the export as the commit refuses the
// session, whichever of its refusals comes first. A generating board took its commit and resolves nothing:
// it holds no tie.
template <class Render>
auto FgenImporterExporter::renderLeavingTiesToTheCommit(Render&& render) {
    if (driverSession_->getStateAccessor()->getState() == amiss::kGenerating)
        return render();
    std::optional<decltype(render())> rendered;
    {
        const TiesToAWaveformLeftToTheCommit ties;
        UndoRecord verifiedWithoutTies;
        verifiedWithoutTies.tryAndGiveBack([&] {
            verifiedWithoutTies.record([this, &ties] {
                if (ties.leftAny())
                    driverSession_->unverify();
            });
            if (pendingValuesSound())
                rendered = render();
        });
    }
    if (rendered)
        return *rendered;
    driverSession_->checkPendingSettings();
    return render();
}

bool FgenImporterExporter::pendingValuesSound() {
    try {
        driverSession_->checkPendingSettings();
    } catch (const qxerr::Exception&) {
        return false;
    }
    return true;
}

std::int32_t FgenImporterExporter::exportConfigurationBuffer(std::int32_t size, char* buffer) {
    impexp::AttributeConfigurationEntityFactory attributes(attributes_);
    return renderLeavingTiesToTheCommit(
        [&] { return core_.exportToBuffer(renderers(attributes), size, buffer); });
}

void FgenImporterExporter::importConfigurationFile(const char* path) {
    impexp::AttributeConfigurationEntityFactory attributes(attributes_);
    impexp::TextFileReader reader(path);
    core_.importFromFile(parsers(attributes), reader);
}

void FgenImporterExporter::exportConfigurationFile(const char* path) {
    impexp::AttributeConfigurationEntityFactory attributes(attributes_);
    impexp::TextFileWriter writer(path);
    renderLeavingTiesToTheCommit([&] {
        core_.exportToFile(renderers(attributes), writer);
        return true;
    });
}

void FgenImporterExporter::addAttributeValueRetargeter(
    ViAttr id, boost::shared_ptr<impexp::AttributeValueRetargeterInterface<std::string>> retargeter) {
    documentParser_.addAttributeValueRetargeter(id, std::move(retargeter));
}

}  // namespace qxVelmarQXFgenPlugin
