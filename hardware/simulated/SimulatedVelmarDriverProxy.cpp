/*
 * Answers the driver operations without hardware, from a product code, two engine flags per
 * channel and a board memory. Most operations on a channel first pass an index check, which logs
 * the call and merges an error for an index that the board lacks. A start then shows in later done
 * queries through the flags, and a write can be read back through the memory. The remaining
 * operations give fixed answers or do nothing. Failures are reported by merging a code into the
 * caller's status.
 */
#include "hardware/simulated/SimulatedVelmarDriverProxy.h"

#include "foundation/identity/DeliverableIdentity.h"
#include "foundation/qxapal/PlatformCodes.h"
#include "hardware/driverProxy/DriverValueConversions.h"
#include "hardware/simulated/SimulatedBoardTables.h"
#include "hardware/simulated/SimulatedDriverCallLog.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using Kind = SimulatedEngineFlags::Kind;

constexpr double kTemperature = 33.0;
constexpr double kPower = 15.0;

// Merges `code` into the caller's status at the proxy's own source location.
void mergeCode(nQXAPALS100::tStatus& status, std::int64_t code, const qxerr::SourceLocation& where) {
    nQXAPALS100::tStatus::setCode(status, code, qx::identity::kComponentName, where.file_name(),
                                  static_cast<std::int64_t>(where.line()));
}

}  // namespace

// channelCount_ sizes both flags_ and memory_, so it must be declared before them in the class:
// members are initialised in declaration order.
SimulatedVelmarDriverProxy::SimulatedVelmarDriverProxy(std::uint32_t productCode)
    : productCode_(productCode),
      channelCount_(simulatedBoard::channelCount(productCode)),
      flags_(channelCount_),
      memory_(channelCount_) {
    // The status can be dropped, because resetBoard merges nothing into it. The flags are already
    // clear at this point.
    tStatus ignored;
    resetBoard(ignored);
}

std::shared_ptr<VelmarDriverProxyInterface> SimulatedVelmarDriverProxy::create(std::uint32_t productCode) {
    // Each call makes a separate board with flags and memory of its own; the call log is what
    // boards of one process share.
    return std::make_shared<SimulatedVelmarDriverProxy>(productCode);
}

// Since flags_ and memory_ have the same channel count, true also means that
// memory_.frontEnd(index) exists. On a two-channel board 0 and 1 pass, and 2 merges the not-found
// code. Callers that touch a flag or a front end act on the answer; callers with a fixed answer
// ignore it.
bool SimulatedVelmarDriverProxy::checkIndex(std::uint32_t index, tStatus& status,
                                            const qxerr::SourceLocation& where, const char* operation) const {
    // Logged before the test, so that a call with a missing index is recorded too. The log keeps
    // the pointer and not a copy, so the text must be static.
    simulatedDriverCallLog::record(operation, index);
    if (flags_.hasIndex(index))
        return true;
    mergeCode(status, nQXAPAL000::kErrorResourceNotFound, where);
    return false;
}

bool SimulatedVelmarDriverProxy::checkBuffer(const void* buffer, std::uint32_t size, tStatus& status,
                                             const qxerr::SourceLocation& where) {
    // A null buffer is fine with size 0, because nothing is copied then. The length behind a
    // non-null pointer cannot be tested here, so the caller must provide at least `size` bytes.
    if (buffer != nullptr || size == 0)
        return true;
    mergeCode(status, nQXAPAL000::kErrorInvalidParameter, where);
    return false;
}

// A board refuses a protected write with another password than its own; a null text never reaches it.
bool SimulatedVelmarDriverProxy::checkPassword(const char* password, tStatus& status,
                                               const qxerr::SourceLocation& where) const {
    if (password == nullptr) {
        mergeCode(status, nQXAPAL000::kErrorInvalidParameter, where);
        return false;
    }
    // Hashes are compared because the memory keeps no text. changeCalibrationPassword must store
    // its hash with this same function, or no password would match afterwards.
    if (driverValues::passwordHash(password) == memory_.calibrationPasswordHash)
        return true;
    mergeCode(status, nQXAPAL000::kErrorAccessDenied, where);
    return false;
}

// The board keeps whole seconds, as the kernel driver receives them.
void SimulatedVelmarDriverProxy::writeCalibrationTime(AbsoluteTime CalibrationInfo::*date,
                                                      const AbsoluteTime& time, const char* password,
                                                      tStatus& status, const qxerr::SourceLocation& where) {
    // The order of the checks decides which error is seen: a null password or a time without a
    // kernel form gives invalid-parameter, and a wrong password is looked at only after both.
    if (password == nullptr)
        return mergeCode(status, nQXAPAL000::kErrorInvalidParameter, where);
    const auto seconds = driverValues::toKernelSeconds(time);
    if (!seconds)
        return mergeCode(status, nQXAPAL000::kErrorInvalidParameter, where);
    // The stored time is converted back from the seconds, so readCalibrationInfo returns what a
    // board would hold and not the caller's exact time.
    if (checkPassword(password, status, where))
        memory_.calibrationInfo.*date = driverValues::fromKernelSeconds(*seconds);
}

// --- Fixed answers ------------------------------------------------------------------------------------

double SimulatedVelmarDriverProxy::readTemperature(std::uint32_t, tStatus&) {
    // The argument is ignored, so every index reads 33.0 and none merges an error.
    return kTemperature;
}
double SimulatedVelmarDriverProxy::readPowerReading(std::uint32_t, tStatus&) {
    return kPower;
}
bool SimulatedVelmarDriverProxy::isSelfCalibrationAreaCorrupt(tStatus&) {
    return false;
}
std::uint32_t SimulatedVelmarDriverProxy::getSelfCalibrationDataSize(tStatus&) {
    // Must agree with the reader below, which copies nothing and returns 0. Together with the
    // corrupt query above they describe an area that is intact but empty.
    return 0;
}
std::uint32_t SimulatedVelmarDriverProxy::readSelfCalibrationData(void*, std::uint32_t, tStatus&) {
    return 0;
}
bool SimulatedVelmarDriverProxy::isExternalCalibrationAreaCorrupt(tStatus&) {
    return false;
}
std::uint32_t SimulatedVelmarDriverProxy::getExternalCalibrationDataSize(tStatus&) {
    // Stays 0 even after writeExternalCalibrationData, which drops its data.
    return 0;
}
std::uint32_t SimulatedVelmarDriverProxy::readExternalCalibrationData(void*, std::uint32_t, tStatus&) {
    return 0;
}
std::uint32_t SimulatedVelmarDriverProxy::readCalibrationAdc(tStatus&) {
    return 0;
}
std::uint32_t SimulatedVelmarDriverProxy::readSelfCalibrationCounter(tStatus&) {
    return 0;
}
std::uint32_t SimulatedVelmarDriverProxy::readTemperatureSensor(std::uint32_t, tStatus&) {
    return 0;
}
bool SimulatedVelmarDriverProxy::tryReserveFpgaDownload(tStatus&) {
    // No reservation is remembered, here or for the waveform write below, so a second request
    // without a release in between is granted as well.
    return true;
}
bool SimulatedVelmarDriverProxy::tryReserveWaveformWrite(tStatus&) {
    return true;
}

std::uint32_t SimulatedVelmarDriverProxy::readGenerationState(std::uint32_t value, tStatus& status) {
    // The check's answer is ignored: a missing index merges the error and the state is still 0.
    checkIndex(value, status);
    return 0;
}

std::uint64_t SimulatedVelmarDriverProxy::readWaveformStreamFreeWords(std::uint32_t value, tStatus& status) {
    // The answer is 0 for every index, so only the status tells a missing one apart.
    checkIndex(value, status);
    return 0;
}

// The u32 word stays as the caller set it.
void SimulatedVelmarDriverProxy::readFirmwareInfo(FirmwareInfo& info, tStatus&) {
    // The fields are set one by one, because assigning a fresh FirmwareInfo would overwrite the
    // word that must stay.
    info.word0 = 0;
    info.firmwareRevision = 0;
    info.serialNumber = 0;
}

void SimulatedVelmarDriverProxy::readBoardCapabilities(BoardCapabilities& capabilities, tStatus&) {
    // The record is replaced whole, so nothing that the caller had in it survives.
    capabilities = simulatedBoard::capabilities(productCode_);
}

void SimulatedVelmarDriverProxy::readWaveformMemoryGeometry(std::uint32_t instance, HWTraitsRecord& traits,
                                                            tStatus& status, std::uint8_t) {
    // The traits are filled even when the index is missing, since the tables accept any channel
    // number. The caller must go by the status and not by the record.
    checkIndex(instance, status);
    traits = simulatedBoard::generationTraits(productCode_, instance);
}

void SimulatedVelmarDriverProxy::readLockstepClockCounts(std::uint32_t value, std::uint32_t,
                                                         Method51Words& first, Method51Words& second,
                                                         std::uint64_t& third, tStatus& status) {
    checkIndex(value, status);
    // The outputs are zeroed whatever the index check found, so they are defined on both paths.
    first.word0 = 0;
    second.word0 = 0;
    third = 0;
}

void SimulatedVelmarDriverProxy::readConnectorDelay(std::uint32_t value, Method5DRecord& record,
                                                    tStatus& status) {
    checkIndex(value, status);
    record = simulatedBoard::method5DRecord();
}

// --- The engines' flags -------------------------------------------------------------------------------

void SimulatedVelmarDriverProxy::resetBoard(tStatus&) {
    // Only the engine flags go back to their start. What memory_ holds, such as user data,
    // registers, front ends and the calibration password, survives a board reset.
    flags_.clearAll();
}

void SimulatedVelmarDriverProxy::startFrequencyList(std::uint32_t value, tStatus& status) {
    // The flag stays set until a stop or a board reset clears it, so a list never finishes by
    // itself here. Starting a channel twice is the same as starting it once.
    if (checkIndex(value, status))
        flags_.set(Kind::kFrequencyListRunning, value);
}

void SimulatedVelmarDriverProxy::stopFrequencyList(std::uint32_t value, tStatus& status) {
    // Stopping a channel that is not running changes nothing and is no error.
    if (checkIndex(value, status))
        flags_.clear(Kind::kFrequencyListRunning, value);
}

// The frequency-list engine's done flag.
bool SimulatedVelmarDriverProxy::isFrequencyListStopped(std::uint32_t value, tStatus& status) {
    // A missing index merges the error and still answers true, because it reads as clear. A loop
    // that waits for the engine to stop therefore ends in that case too.
    checkIndex(value, status);
    return flags_.isClear(Kind::kFrequencyListRunning, value);
}

void SimulatedVelmarDriverProxy::initiateWaveformEngine(std::uint32_t value, tStatus& status) {
    // The waveform engine has a flag of its own, so both engines of one channel can read as
    // running at the same time.
    if (checkIndex(value, status))
        flags_.set(Kind::kWaveformCommand, value);
}

void SimulatedVelmarDriverProxy::abortWaveformEngine(std::uint32_t value, tStatus& status) {
    if (checkIndex(value, status))
        flags_.clear(Kind::kWaveformCommand, value);
}

void SimulatedVelmarDriverProxy::resetWaveformEngine(std::uint32_t value, tStatus& status) {
    // Has the same effect as an abort, since the command flag is the only state kept for this
    // engine. Other channels keep theirs.
    if (checkIndex(value, status))
        flags_.clear(Kind::kWaveformCommand, value);
}

void SimulatedVelmarDriverProxy::isWaveformEngineDone(std::uint32_t value, bool& flag, tStatus& status) {
    // `flag` is written on both paths and becomes true for a missing index, so the caller has to
    // look at the status as well.
    checkIndex(value, status);
    flag = flags_.isClear(Kind::kWaveformCommand, value);
}

void SimulatedVelmarDriverProxy::isWaveformTransferDone(std::uint32_t value, bool& flag, tStatus& status) {
    checkIndex(value, status);
    // A transfer counts as done at once: startWaveformTransfer moves no data and leaves nothing
    // pending, so a wait ends at its first query.
    flag = true;
}

// --- Index check only; out-parameters untouched ------------------------------------------------------

void SimulatedVelmarDriverProxy::writeFixedDacValue(std::uint32_t instance, std::uint16_t, tStatus& status) {
    // The value is dropped. All that the call leaves behind is the log entry and, for a missing
    // index, the error; the same holds for the rest of this section.
    checkIndex(instance, status);
}
void SimulatedVelmarDriverProxy::selectDataPath(std::uint32_t instance,
                                                const qxvelmarkbdtypes::FpgaPathSelectSettings&,
                                                tStatus& status) {
    // The chosen path is not recorded, so the engine flags behave the same whichever engine feeds
    // the channel.
    checkIndex(instance, status);
}
void SimulatedVelmarDriverProxy::writeOscillatorBlock(std::uint32_t value, const Method26Settings&,
                                                      tStatus& status) {
    checkIndex(value, status);
}
void SimulatedVelmarDriverProxy::writeNcoBuffer(std::uint32_t instance, const std::uint32_t*, std::uint32_t,
                                                tStatus& status) {
    // Neither the pointer nor the count is looked at, so a null buffer merges no error here,
    // unlike in the user-data and EEPROM calls.
    checkIndex(instance, status);
}
void SimulatedVelmarDriverProxy::startNco(std::uint32_t value, tStatus& status) {
    // Sets no flag, because only the frequency-list and waveform engines have one. A start and a
    // stop of this engine differ only in the log.
    checkIndex(value, status);
}
void SimulatedVelmarDriverProxy::stopNco(std::uint32_t value, tStatus& status) {
    checkIndex(value, status);
}
void SimulatedVelmarDriverProxy::sendSoftwareTrigger(std::uint32_t value, std::uint32_t, tStatus& status) {
    // A trigger changes no flag, so it neither starts nor ends an engine.
    checkIndex(value, status);
}
void SimulatedVelmarDriverProxy::writeDigitalCorrection(std::uint32_t instance,
                                                        const qxvelmarkbdtypes::DigitalCorrectionSettings&,
                                                        tStatus& status) {
    checkIndex(instance, status);
}
void SimulatedVelmarDriverProxy::writeValueAndFlag(std::uint32_t value, std::uint8_t, tStatus& status) {
    checkIndex(value, status);
}
void SimulatedVelmarDriverProxy::prepareGenerationInstance(std::uint32_t instance, tStatus& status) {
    // Nothing links prepare, start, stop and unprepare: they are accepted in any order and any
    // number of times, and readGenerationState answers 0 throughout.
    checkIndex(instance, status);
}
void SimulatedVelmarDriverProxy::unprepareGenerationInstance(std::uint32_t instance, tStatus& status) {
    checkIndex(instance, status);
}
void SimulatedVelmarDriverProxy::endEngineReset(std::uint32_t instance, tStatus& status) {
    // Nothing is left to end, because resetWaveformEngine clears the command flag at once.
    checkIndex(instance, status);
}
void SimulatedVelmarDriverProxy::startGenerationInstance(std::uint32_t instance, tStatus& status) {
    checkIndex(instance, status);
}
void SimulatedVelmarDriverProxy::stopGenerationInstance(std::uint32_t instance, tStatus& status) {
    checkIndex(instance, status);
}
void SimulatedVelmarDriverProxy::configureLockstepDivisor(std::uint32_t value, std::uint32_t, std::uint32_t,
                                                          tStatus& status) {
    // The divisor has no effect on readLockstepClockCounts, which answers zeros whatever was
    // configured. The steps below do not depend on it or on each other either.
    checkIndex(value, status);
}
void SimulatedVelmarDriverProxy::runFirstLockstepStep(std::uint32_t value, tStatus& status) {
    checkIndex(value, status);
}
void SimulatedVelmarDriverProxy::runSecondLockstepStep(std::uint32_t value, tStatus& status) {
    checkIndex(value, status);
}
void SimulatedVelmarDriverProxy::runThirdLockstepStep(std::uint32_t value, tStatus& status) {
    checkIndex(value, status);
}
void SimulatedVelmarDriverProxy::adjustLockstepDelay(std::uint32_t value, std::uint32_t, std::uint32_t,
                                                     tStatus& status) {
    checkIndex(value, status);
}
void SimulatedVelmarDriverProxy::writeWaveformGenerationSettings(std::uint32_t instance,
                                                                 const GenerationSettingsBlock&,
                                                                 tStatus& status) {
    // The settings do not reach readWaveformMemoryGeometry, whose answer depends on the product
    // code and the instance alone.
    checkIndex(instance, status);
}
void SimulatedVelmarDriverProxy::configureWaveformEngine(std::uint32_t value, tStatus& status, std::uint8_t) {
    // Leaves the command flag alone, so an engine that was initiated before still reads as not
    // done.
    checkIndex(value, status);
}
void SimulatedVelmarDriverProxy::isWaveformEngineOutOfData(std::uint32_t value, bool&, tStatus& status) {
    // Unlike in isWaveformEngineDone, the bool keeps the value that the caller gave it, so it must
    // be initialised before the call.
    checkIndex(value, status);
}
void SimulatedVelmarDriverProxy::startWaveformTransfer(std::uint32_t instance, const TransferRequestBlock&,
                                                       tStatus& status) {
    checkIndex(instance, status);
}
void SimulatedVelmarDriverProxy::sendReservedWaveformCommand(std::uint32_t value, tStatus& status) {
    checkIndex(value, status);
}
void SimulatedVelmarDriverProxy::resetWaveformStreamPosition(std::uint32_t value, tStatus& status) {
    checkIndex(value, status);
}
void SimulatedVelmarDriverProxy::writeFrequencyList(std::uint32_t value, std::uint64_t, std::uint32_t,
                                                    std::uint32_t, tStatus& status) {
    // A list is accepted while the engine's flag is set, and the flag stays as it is.
    checkIndex(value, status);
}
void SimulatedVelmarDriverProxy::writeInstanceSettingsRecord(std::uint32_t value, const Method47Settings&,
                                                             tStatus& status) {
    // Does not touch the channel's front end; only writeAnalogFrontEnd and writeChannelRecord do.
    checkIndex(value, status);
}

// --- What is written is kept and read back ------------------------------------------------------------

bool SimulatedVelmarDriverProxy::isUserDataAreaCorrupt(tStatus&) {
    return false;
}
std::uint32_t SimulatedVelmarDriverProxy::getUserDataSize(tStatus&) {
    // Follows the last accepted write, and is 0 before the first one and after a format.
    return memory_.userDataSize();
}
std::uint32_t SimulatedVelmarDriverProxy::readUserData(void* buffer, std::uint32_t size, tStatus& status) {
    // With 10 bytes stored, a size of 16 copies and returns 10, and a size of 4 returns 4. A
    // refused buffer returns 0 just as an empty area does, so the status has to tell them apart.
    return checkBuffer(buffer, size, status) ? memory_.readUserData(buffer, size) : 0;
}
void SimulatedVelmarDriverProxy::writeUserData(const void* data, std::uint32_t size, tStatus& status) {
    if (!checkBuffer(data, size, status))
        return;
    // The buffer has passed its check by now, so false can only mean that the size is over the
    // area's limit. The earlier contents remain in that case.
    if (!memory_.writeUserData(data, size))
        mergeCode(status, nQXAPAL000::kErrorNoSpace, qxerr::SourceLocation::current());
}
void SimulatedVelmarDriverProxy::formatNonvolatileMemory(tStatus&) {
    // Empties the user data alone; the EEPROM, the calibration dates and the password stay.
    memory_.formatNonvolatileMemory();
}
std::uint32_t SimulatedVelmarDriverProxy::readRegister(std::uint32_t address, tStatus&) {
    // Any address is accepted. One that was never written reads 0 without an error, so the caller
    // cannot tell it from a written 0.
    return memory_.readRegister(address);
}
void SimulatedVelmarDriverProxy::writeRegister(std::uint32_t address, std::uint32_t value, tStatus&) {
    memory_.writeRegister(address, value);
}
void SimulatedVelmarDriverProxy::readEeprom(std::uint32_t address, void* buffer, std::uint32_t size,
                                            tStatus& status) {
    // The order matters: the memory copies through the pointer without testing it, so checkBuffer
    // must pass first. The short circuit also keeps one call from merging two codes.
    if (checkBuffer(buffer, size, status) && !memory_.readEeprom(address, buffer, size))
        mergeCode(status, nQXAPAL000::kErrorInvalidParameter, qxerr::SourceLocation::current());
}
void SimulatedVelmarDriverProxy::writeEeprom(std::uint32_t address, const void* data, std::uint32_t size,
                                             tStatus& status) {
    // The range test still applies when the size is 0, although the buffer may then be null.
    if (checkBuffer(data, size, status) && !memory_.writeEeprom(address, data, size))
        mergeCode(status, nQXAPAL000::kErrorInvalidParameter, qxerr::SourceLocation::current());
}
void SimulatedVelmarDriverProxy::readAnalogFrontEnd(std::uint32_t channel, AnalogFrontEndRecord& settings,
                                                    tStatus& status) {
    // The guard is needed because frontEnd() uses at(), which throws for a missing channel. In
    // that case `settings` keeps the caller's values instead of being zeroed.
    if (checkIndex(channel, status))
        settings = memory_.frontEnd(channel);
}
void SimulatedVelmarDriverProxy::writeAnalogFrontEnd(std::uint32_t channel,
                                                     const AnalogFrontEndRecord& settings, tStatus& status) {
    // Shares its storage with writeChannelRecord, so whichever of the two was called last decides
    // what readAnalogFrontEnd returns.
    if (checkIndex(channel, status))
        memory_.frontEnd(channel) = settings;
}
// The channel record carries the channel's front end.
void SimulatedVelmarDriverProxy::writeChannelRecord(std::uint32_t value, const Method42Settings& settings,
                                                    tStatus& status) {
    // The rest of the record is dropped.
    if (checkIndex(value, status))
        memory_.frontEnd(value) = settings.frontEnd;
}
void SimulatedVelmarDriverProxy::readVoltageReferenceDac(std::uint16_t& value, tStatus&) {
    // One value serves the whole board, so there is no index to check. It reads 0 until the first
    // write.
    value = memory_.voltageReferenceDac;
}
void SimulatedVelmarDriverProxy::writeVoltageReferenceDac(std::uint16_t value, tStatus&) {
    memory_.voltageReferenceDac = value;
}
void SimulatedVelmarDriverProxy::readReferenceClockRecord(Method21Settings& settings, tStatus&) {
    settings = memory_.referenceClock;
}
void SimulatedVelmarDriverProxy::writeReferenceClockRecord(const Method21Settings& settings, tStatus&) {
    // The record is replaced whole. To change one field, read the record first, or
    // phaseFrequencyDac loses its start value 0x8000.
    memory_.referenceClock = settings;
}

void SimulatedVelmarDriverProxy::readCalibrationInfo(CalibrationInfo& info, tStatus&) {
    // The writers here change only secondTime and thirdTime, so the other fields keep their
    // initial values.
    info = memory_.calibrationInfo;
}
void SimulatedVelmarDriverProxy::writeExternalCalibrationVerificationTime(const AbsoluteTime& time,
                                                                          const char* password,
                                                                          tStatus& status) {
    // The member pointer names the field to write, so this date and the due date below share their
    // checks and their errors.
    writeCalibrationTime(&CalibrationInfo::secondTime, time, password, status);
}
void SimulatedVelmarDriverProxy::writeExternalCalibrationDueDate(const AbsoluteTime& time,
                                                                 const char* password, tStatus& status) {
    writeCalibrationTime(&CalibrationInfo::thirdTime, time, password, status);
}
void SimulatedVelmarDriverProxy::changeCalibrationPassword(const char* currentPassword,
                                                           const char* newPassword, tStatus& status) {
    // Tested before the current password, so a null new text gives invalid-parameter even if the
    // current one is wrong as well.
    if (newPassword == nullptr)
        return mergeCode(status, nQXAPAL000::kErrorInvalidParameter, qxerr::SourceLocation::current());
    // The hash changes only after the current password has matched, so the old one still works
    // after a refusal. Once it has changed, the two date writers above need the new one.
    if (checkPassword(currentPassword, status))
        memory_.calibrationPasswordHash = driverValues::passwordHash(newPassword);
}

// --- Nothing to do; no index check, out-parameters untouched -----------------------------------------

void SimulatedVelmarDriverProxy::runSelfTest(tStatus&) {}
// The data and the time are dropped: getSelfCalibrationDataSize stays 0 and the dates in
// readCalibrationInfo do not move.
void SimulatedVelmarDriverProxy::writeSelfCalibrationData(const void*, std::uint32_t, const AbsoluteTime&,
                                                          double, tStatus&) {}
void SimulatedVelmarDriverProxy::writeExternalCalibrationData(const void*, std::uint32_t, const char*,
                                                              tStatus&) {}
void SimulatedVelmarDriverProxy::writeBoardSettings(const Method15Settings&, tStatus&) {}
void SimulatedVelmarDriverProxy::applyWrittenSettings(tStatus&) {}
void SimulatedVelmarDriverProxy::selectCalibrationAdcPath(std::uint32_t, tStatus&) {}
void SimulatedVelmarDriverProxy::prepareReferenceClockWrite(tStatus&) {}
void SimulatedVelmarDriverProxy::markSettingsUnverified(tStatus&) {}
void SimulatedVelmarDriverProxy::openCalibrationSession(tStatus&) {}
void SimulatedVelmarDriverProxy::closeCalibrationSession(tStatus&) {}
// This number does not go through checkIndex, so one beyond the channel count merges no error and
// the call is missing from the log. The same holds for setFrequencyListTriggerMode and
// announceGenerationChannel below.
void SimulatedVelmarDriverProxy::writeTriggerSyncRecord(std::uint32_t,
                                                        const qxvelmarkbdtypes::TriggerSyncSettings&,
                                                        tStatus&) {}
void SimulatedVelmarDriverProxy::setFrequencyListTriggerMode(std::uint32_t, std::uint32_t, tStatus&) {}
// The limits stay as the caller set them, so they must be initialised before the call. A write
// through the next method does not change what is read here.
void SimulatedVelmarDriverProxy::readTemperatureSensorLimits(std::uint32_t, Method53Settings&, tStatus&) {}
void SimulatedVelmarDriverProxy::writeTemperatureSensorLimits(std::uint32_t, const Method53Settings&,
                                                              tStatus&) {}
// Harmless without a reservation, because the reserve calls keep no record that a release would
// have to undo.
void SimulatedVelmarDriverProxy::releaseFpgaDownload(tStatus&) {}
void SimulatedVelmarDriverProxy::releaseWaveformWrite(tStatus&) {}
void SimulatedVelmarDriverProxy::announceGenerationChannel(std::uint32_t, tStatus&) {}
void SimulatedVelmarDriverProxy::finishSettingsUpdate(tStatus&) {}

}  // namespace qxVelmarQXFgenPlugin
