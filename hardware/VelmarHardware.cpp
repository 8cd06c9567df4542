/*
 * Builds the board object and turns its general operations into driver calls and engine calls.
 * Each driver request goes through call, which raises a failed status at once, so later steps of a
 * method run only after the earlier ones succeeded. The constructor creates just the engines the
 * device information allows, on the current settings record; a null engine pointer stands for an
 * unsupported kind. Operations on the whole board visit the engines that exist, while the getters
 * raise an error for a missing one.
 */
#include "hardware/VelmarHardware.h"

#include <cstdio>
#include <limits>
#include <utility>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "frameworks/midt/dependency/FgenDependencyNode.h"
#include "hardware/HardwareErrors.h"
#include "hardware/components/engine/FixedDACGenerationEngine.h"
#include "hardware/components/engine/FrequencyListGenerationEngine.h"
#include "hardware/components/engine/NcoGenerationEngine.h"
#include "hardware/components/engine/WfmGenerationEngine.h"
#include "qxVelmarCalData/VelmarCalData.h"
#include "rocout/TerminalName.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using hardwareErrors::IVI_ERROR_INVALID_GENERATION_STATE;
using Proxy = VelmarDriverProxyInterface;

constexpr std::uint32_t kBoardTemperatureSensor = 3;
// States 0 to 4 are accepted; readMasterInstanceState raises an error for anything higher.
constexpr std::uint32_t kHighestGenerationState = 4;

// Collects borrowed pointers in the order of the settings list. They are valid only as long as the
// settings object keeps those records.
ChannelEngineSettingsList engineRecordsOf(const HardwareSettings& settings) {
    ChannelEngineSettingsList records;
    for (const auto& record : settings.engine)
        records.push_back(record.get());
    return records;
}

// Each call makes a separate node, so the waveform, sequence and script tables do not share one.
std::shared_ptr<midt::DependencyEnabledInterface> tableNode(const char* name) {
    return std::make_shared<FgenDependencyNode>(name);
}

}  // namespace

// The settings records are built from channels_, not from the parameter, which has already been
// moved from. This relies on channels_ being declared before both records in the class.
VelmarHardware::VelmarHardware(std::uint64_t accessFlags,
                               std::shared_ptr<VelmarDriverProxyInterface> driverProxy,
                               std::shared_ptr<qxvelmarcaldata::VelmarCalData> calibrationStore,
                               const VelmarHardwareDeviceInfo& deviceInfo,
                               std::shared_ptr<ChannelList> channels, std::uint32_t fpgaSession,
                               std::shared_ptr<void> fpgaSessionHolder,
                               std::shared_ptr<RoCoResources> routingResources)
    : fpgaSessionHolder_(std::move(fpgaSessionHolder)),
      accessFlags_(accessFlags),
      driverProxy_(std::move(driverProxy)),
      calibrationStore_(std::move(calibrationStore)),
      deviceInfo_(deviceInfo),
      channels_(std::move(channels)),
      writtenSettings_(*channels_),
      currentSettings_(*channels_),
      fpgaSession_(fpgaSession),
      routingResources_(std::move(routingResources)) {
    // Runs in the body because the engines need the finished current settings record, the proxy
    // and the channel list.
    createEngines();
    syncEngine_ = makeSyncEngine(driverProxy_, deviceInfo_.dataClockFrequency);
    // Comes last, so no channel is announced to the driver unless all engines were created.
    if (allows(generationSession))
        for (const std::uint32_t channel : *channels_)
            call(&Proxy::announceGenerationChannel, channel);
}

// Members are destroyed in reverse order of declaration: the engines and the proxy give up their
// references before the FPGA session's guard, which is declared first.
VelmarHardware::~VelmarHardware() = default;

void VelmarHardware::createEngines() {
    const EngineBoardContext context{
        channels_, driverProxy_, {deviceInfo_.ncoBufferBitWidth, deviceInfo_.ncoBufferSize}};
    const ChannelEngineSettingsList records = engineRecordsOf(currentSettings_);
    if (hasCapability4())
        fixedDacEngine_ = makeFixedDACGenerationEngine(context, records);
    if (hasCapability2())
        ncoEngine_ = makeNcoGenerationEngine(context, records);
    // hasCapability3 also requires oscillator support, so a board that reports only frequency
    // lists gets no such engine.
    if (hasCapability3())
        frequencyListEngine_ = makeFrequencyListGenerationEngine(
            context, records, tableNode("Frequency list table dependency node."));
    if (hasCapability1()) {
        const WfmTableNodes nodes{tableNode("Wfm table dependency node."),
                                  tableNode("Seq table dependency node."),
                                  tableNode("Script table dependency node.")};
        wfmEngine_ = makeWfmGenerationEngine(context, records, fpgaSession_, nodes);
    }
}

// The casts give the list a single element type, as the engine pointers have different interfaces.
// The returned pointers are borrowed from the members, and the list is built anew on each call.
std::vector<GenerationEngineInterface*> VelmarHardware::engines() const {
    std::vector<GenerationEngineInterface*> present;
    for (GenerationEngineInterface* engine :
         {static_cast<GenerationEngineInterface*>(wfmEngine_.get()),
          static_cast<GenerationEngineInterface*>(ncoEngine_.get()), fixedDacEngine_.get(),
          static_cast<GenerationEngineInterface*>(frequencyListEngine_.get())})
        if (engine != nullptr)
            present.push_back(engine);
    return present;
}

// The oscillator engine takes precedence on a board with both. With neither, the waveform getter
// raises the not-supported error.
std::uint32_t VelmarHardware::getMasterInstanceId() {
    if (ncoEngine_)
        return ncoEngine_->getMasterInstanceId();
    return getWfmGenerationEngine().getMasterInstanceId();
}

// Stops asking at the first engine that is still busy. A board without engines counts as done.
bool VelmarHardware::isDone() {
    for (GenerationEngineInterface* engine : engines())
        if (!engine->isDone())
            return false;
    return true;
}

void VelmarHardware::runSelfTest() {
    call(&Proxy::runSelfTest);
}
void VelmarHardware::finishSettingsUpdate() {
    call(&Proxy::finishSettingsUpdate);
}

// The settings update is finished before the first engine starts. If an engine raises an error,
// the ones after it are not started and those already running are not stopped here.
void VelmarHardware::startGeneration() {
    finishSettingsUpdate();
    forEachEngine([](GenerationEngineInterface& engine) { engine.start(); });
}

// Reverses the order of startGeneration: the engines stop first, then the settings update is
// finished. An error from an engine skips both the remaining engines and that last step.
void VelmarHardware::abortGeneration() {
    forEachEngine([](GenerationEngineInterface& engine) { engine.stop(); });
    finishSettingsUpdate();
}

std::uint32_t VelmarHardware::readSelfCalibrationCounter() {
    return call(&Proxy::readSelfCalibrationCounter);
}
void VelmarHardware::openCalibrationSession() {
    call(&Proxy::openCalibrationSession);
}
void VelmarHardware::closeCalibrationSession() {
    call(&Proxy::closeCalibrationSession);
}

void VelmarHardware::prepareEngines() {
    forEachEngine([](GenerationEngineInterface& engine) { engine.prepareInstance(); });
}
void VelmarHardware::invokeEnginesMethod33() {
    forEachEngine([](GenerationEngineInterface& engine) { engine.invokeInstanceMethod33(); });
}
void VelmarHardware::invokeEnginesMethod48() {
    forEachEngine([](GenerationEngineInterface& engine) { engine.invokeInstanceMethod48(); });
}
void VelmarHardware::updateEngineMasters() {
    forEachEngine([](GenerationEngineInterface& engine) { engine.updateMaster(); });
}

double VelmarHardware::readBoardTemperature() {
    return readTemperature(kBoardTemperatureSensor);
}
double VelmarHardware::readTemperature(std::uint32_t sensor) {
    return call(&Proxy::readTemperature, sensor);
}
double VelmarHardware::readPowerReading(std::uint32_t value) {
    return call(&Proxy::readPowerReading, value);
}

// The driver fills a whole record, of which only the revision is handed on.
std::uint16_t VelmarHardware::readFirmwareInfo() {
    FirmwareInfo info;
    call(&Proxy::readFirmwareInfo, info);
    return info.firmwareRevision;
}

// The instance id is looked up before the driver is called, so a board with neither a waveform nor
// an oscillator engine raises an error and sends no trigger.
void VelmarHardware::sendSoftwareTrigger(std::uint32_t trigger) {
    call(&Proxy::sendSoftwareTrigger, getMasterInstanceId(), trigger);
}

std::uint32_t VelmarHardware::readMasterInstanceState() {
    // A failing self-test raises its own error here, before the state is read.
    runSelfTest();
    const std::uint32_t state = call(&Proxy::readGenerationState, getMasterInstanceId());
    // The value is unsigned, so one comparison covers the range: 4 passes, while 5 raises an error
    // that carries the value in hexadecimal.
    if (state > kHighestGenerationState)
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_GENERATION_STATE, [&](qxerr::ElaborationBuilder& b) {
            b.addUsageUInt32Hex("kUsageTypeBadValue", state);
        });
    return state;
}

std::uint32_t VelmarHardware::readRegister(std::uint32_t address) {
    return call(&Proxy::readRegister, address);
}
void VelmarHardware::writeRegister(std::uint32_t address, std::uint32_t value) {
    call(&Proxy::writeRegister, address, value);
}
void VelmarHardware::readEeprom(std::uint32_t address, void* buffer, std::uint32_t size) {
    call(&Proxy::readEeprom, address, buffer, size);
}
void VelmarHardware::writeEeprom(std::uint32_t address, const void* data, std::uint32_t size) {
    call(&Proxy::writeEeprom, address, data, size);
}

// For a device named "Dev1", "PFI0" becomes "/Dev1/PFI0". Without routing resources there is no
// device name to put in front, and the result is empty.
std::string VelmarHardware::qualifyTerminalName(const std::string& terminal) const {
    if (!routingResources_)
        return {};
    return "/" + routingResources_->deviceName() + "/" +
           std::string(rocout::trimLeft(rocout::trimRight(terminal)));
}

// For channel 0 on "Dev1", "Marker0Event" becomes "/Dev1/0/Marker0Event", the same channel form
// the route registry uses. The prefix buffer has room for a sign, ten digits, the slash and the
// terminator.
std::string VelmarHardware::buildInstanceTerminalName(std::uint32_t channel, const std::string& name) const {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%d/", static_cast<int>(channel));
    return qualifyTerminalName(prefix + name);
}

// Returns the fixed-point field twice, as raw bits and converted to double, so a caller can use
// either without knowing the format.
DriverMethod5DValues VelmarHardware::readConnectorDelay(std::uint32_t instance) {
    Method5DRecord record;
    call(&Proxy::readConnectorDelay, instance, record);
    return {record.value, record.value2, record.fixedPoint.bits, record.fixedPoint.toDouble()};
}

namespace {

// Turns a null pointer into the not-supported error, so callers of the getters below need no null
// check. The reference does not extend the object's lifetime; it stays owned by the board object.
template <typename Engine>
Engine& requireEngine(const std::shared_ptr<Engine>& engine) {
    if (!engine)
        QXERR_THROW_ENTRY(qxerr::catalogue::qxapalerr_notSupported_tStatus);
    return *engine;
}

}  // namespace

WfmGenerationEngineInterface& VelmarHardware::getWfmGenerationEngine() {
    return requireEngine(wfmEngine_);
}
NcoGenerationEngineInterface& VelmarHardware::getNcoGenerationEngine() {
    return requireEngine(ncoEngine_);
}
GenerationEngineInterface& VelmarHardware::getFixedDACGenerationEngine() {
    return requireEngine(fixedDacEngine_);
}
FrequencyListGenerationEngineInterface& VelmarHardware::getFrequencyListGenerationEngine() {
    return requireEngine(frequencyListEngine_);
}
SyncInterface& VelmarHardware::getSyncEngine() {
    return requireEngine(syncEngine_);
}
qxvelmarcaldata::VelmarCalData& VelmarHardware::getCalibrationStore() {
    return requireEngine(calibrationStore_);
}

std::int32_t VelmarHardware::getStreamingSpaceAvailable(const std::string& name) {
    const std::uint64_t space = getWfmGenerationEngine().getStreamingSpaceAvailable(name);
    // Space beyond the int32 range is capped before the cast: 3,000,000,000 is returned as
    // 2,147,483,647, where a plain cast would turn it negative.
    constexpr auto kLargest = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(space > kLargest ? kLargest : space);
}

}  // namespace qxVelmarQXFgenPlugin
