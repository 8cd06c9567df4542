/*
 * Turns each board operation into at most one kernel request: the arguments go into an input
 * block, board() builds the command from the method's number, and sendKernelCommand,
 * queryKernelValue or callKernelMethod carries it out through *this. Helpers at the top serve the
 * methods whose blocks have the same shape; the others fill a block of their own. No state is kept
 * between calls, so sequences such as reserve and release are the caller's to order. Results
 * passed by reference change only after a successful callKernelMethod, while returned ones fall
 * back to 0 or false, so the status decides whether they mean anything.
 */
#include "hardware/driverProxy/tInterfaceProxy_velmar.h"

#include <cstdint>

#include "hardware/driverProxy/KernelCommands.h"
#include "hardware/driverProxy/KernelMethodCall.h"
#include "hardware/driverProxy/VelmarRequestLayouts.h"

namespace qxVelmarQXFgenPlugin {

using namespace kernelBlocks;
using kernelCommands::board;

namespace {

// Widens a pointer to the 64 bits of the blocks' address fields, going through uintptr_t so that a
// 32-bit pointer is extended with zeros. It takes const void* for buffers of both directions,
// because only the number travels: whether the driver reads or writes there depends on the method.
// A null pointer is not rejected and goes out as 0.
std::uint64_t addressOf(const void* buffer) {
    return reinterpret_cast<std::uintptr_t>(buffer);
}

}  // namespace

// --- Shapes shared by several methods -----------------------------------------------------------------

void tInterfaceProxy_velmar::sendStatusOnly(std::uint8_t method, tStatus& status, const Where& where) {
    // The location is handed on explicitly. Leaving it out would still compile, as the calls
    // further down show, but the location given by the caller of this helper would then be lost.
    sendKernelCommand(*this, board(method), StatusIn{}, status, where);
}

void tInterfaceProxy_velmar::sendValue(std::uint8_t method, std::uint32_t value, tStatus& status,
                                       const Where& where) {
    sendKernelCommand(*this, board(method), ValueIn{.value = value}, status, where);
}

void tInterfaceProxy_velmar::sendTwoValues(std::uint8_t method, std::uint32_t value, std::uint32_t value2,
                                           tStatus& status, const Where& where) {
    // Both values have the same type, so the compiler cannot notice an exchange; naming the
    // members keeps the assignment visible.
    sendKernelCommand(*this, board(method), TwoValuesIn{.value = value, .value2 = value2}, status, where);
}

void tInterfaceProxy_velmar::sendThreeValues(std::uint8_t method, std::uint32_t value, std::uint32_t value2,
                                             std::uint32_t value3, tStatus& status, const Where& where) {
    sendKernelCommand(*this, board(method), ThreeValuesIn{.value = value, .value2 = value2, .value3 = value3},
                      status, where);
}

void tInterfaceProxy_velmar::sendTimeAndPassword(std::uint8_t method, std::int64_t seconds,
                                                 std::uint32_t passwordHash, tStatus& status,
                                                 const Where& where) {
    // Takes seconds and a hash that are already converted; no range or password check happens at
    // this level.
    sendKernelCommand(*this, board(method),
                      TimeAndPasswordIn{.seconds = seconds, .passwordHash = passwordHash}, status, where);
}

// Fetches a quotient as two integers and leaves the division to the caller, so a denominator of 0
// is passed on as it is.
void tInterfaceProxy_velmar::readRatio(std::uint8_t method, std::uint32_t value, std::int32_t& numerator,
                                       std::int32_t& denominator, tStatus& status, const Where& where) {
    ValueIn input{.value = value};
    RatioOut output;
    // On failure both references keep their old values, so the caller never sees a new numerator
    // beside an old denominator.
    if (!callKernelMethod(*this, board(method), input, output, status, where))
        return;
    numerator = output.numerator;
    denominator = output.denominator;
}

std::uint32_t tInterfaceProxy_velmar::readU32(std::uint8_t method, tStatus& status, const Where& where) {
    // The fallback of 0 looks like a genuine 0 from the driver; callers have to look at the
    // status.
    return queryKernelValue<U32Out>(*this, board(method), StatusIn{}, status, where);
}

std::uint32_t tInterfaceProxy_velmar::readU32ForValue(std::uint8_t method, std::uint32_t value,
                                                      tStatus& status, const Where& where) {
    return queryKernelValue<U32Out>(*this, board(method), ValueIn{.value = value}, status, where);
}

bool tInterfaceProxy_velmar::readFlag(std::uint8_t method, tStatus& status, const Where& where) {
    StatusIn input;
    FlagOut output;
    // The && keeps the flag from being looked at when no answer came. False therefore means either
    // a zero flag or a failed call. Any other byte is true: an answer of 2 gives true just as 1
    // does.
    return callKernelMethod(*this, board(method), input, output, status, where) && output.flag != 0;
}

// Returns an empty optional when no answer came, which readFlag cannot express. The methods with a
// bool reference need the difference in order to leave the caller's variable alone.
std::optional<bool> tInterfaceProxy_velmar::readFlagForValue(std::uint8_t method, std::uint32_t value,
                                                             tStatus& status, const Where& where) {
    ValueIn input{.value = value};
    FlagOut output;
    if (!callKernelMethod(*this, board(method), input, output, status, where))
        return std::nullopt;
    return output.flag != 0;
}

std::uint32_t tInterfaceProxy_velmar::readIntoBuffer(std::uint8_t method, void* buffer, std::uint32_t size,
                                                     tStatus& status, const Where& where) {
    // The driver fills the buffer through the address in the block, while the returned number
    // comes from the answer block and is not worked out from size. The buffer must hold at least
    // size bytes.
    return queryKernelValue<U32Out>(*this, board(method),
                                    BufferIn{.address = addressOf(buffer), .size = size}, status, where);
}

// Serves both directions: 0x19 passes a buffer to be filled, 0x1A and 0x27 pass data to be taken.
// The const in the signature therefore does not promise that the memory stays unchanged. Unlike
// readIntoBuffer it returns no number.
void tInterfaceProxy_velmar::sendValueAndBuffer(std::uint8_t method, std::uint32_t value, const void* buffer,
                                                std::uint32_t size, tStatus& status, const Where& where) {
    sendKernelCommand(*this, board(method),
                      ValueAndBufferIn{.value = value, .address = addressOf(buffer), .size = size}, status,
                      where);
}

// --- Methods 0x01 to 0x60 -----------------------------------------------------------------------------

void tInterfaceProxy_velmar::readTemperature(std::uint32_t value, std::int32_t& numerator,
                                             std::int32_t& denominator, tStatus& status) {
    readRatio(0x01, value, numerator, denominator, status);
}

void tInterfaceProxy_velmar::readPowerReading(std::uint32_t value, std::int32_t& numerator,
                                              std::int32_t& denominator, tStatus& status) {
    readRatio(0x02, value, numerator, denominator, status);
}

void tInterfaceProxy_velmar::runSelfTest(tStatus& status) {
    // The request has no answer payload, so whatever the driver reports comes back in the status.
    sendStatusOnly(0x03, status);
}

void tInterfaceProxy_velmar::resetBoard(tStatus& status) {
    sendStatusOnly(0x04, status);
}

void tInterfaceProxy_velmar::readCalibrationInfo(Method05Record& record, tStatus& status) {
    StatusIn input;
    CalibrationInfoOut output;
    // The record is replaced as a whole or not at all; a failed call leaves the caller's earlier
    // contents in place.
    if (callKernelMethod(*this, board(0x05), input, output, status))
        record = output.record;
}

void tInterfaceProxy_velmar::writeExternalCalibrationVerificationTime(std::int64_t seconds,
                                                                      std::uint32_t passwordHash,
                                                                      tStatus& status) {
    // 0x06 and 0x07 send identical blocks, so the number alone decides which of the two dates is
    // written.
    sendTimeAndPassword(0x06, seconds, passwordHash, status);
}

void tInterfaceProxy_velmar::writeExternalCalibrationDueDate(std::int64_t seconds, std::uint32_t passwordHash,
                                                             tStatus& status) {
    sendTimeAndPassword(0x07, seconds, passwordHash, status);
}

void tInterfaceProxy_velmar::changeCalibrationPassword(std::uint32_t currentPasswordHash,
                                                       std::uint32_t newPasswordHash, tStatus& status) {
    // The current hash must come first and the new one second. Both are plain 32-bit numbers, so
    // an exchange would compile and send the request the wrong way round.
    sendTwoValues(0x08, currentPasswordHash, newPasswordHash, status);
}

bool tInterfaceProxy_velmar::isSelfCalibrationAreaCorrupt(tStatus& status) {
    // False is also what a failed call returns, so it may be read as an intact area only when the
    // status holds no error.
    return readFlag(0x09, status);
}

std::uint32_t tInterfaceProxy_velmar::getSelfCalibrationDataSize(tStatus& status) {
    return readU32(0x0A, status);
}

std::uint32_t tInterfaceProxy_velmar::readSelfCalibrationData(void* buffer, std::uint32_t size,
                                                              tStatus& status) {
    return readIntoBuffer(0x0B, buffer, size, status);
}

void tInterfaceProxy_velmar::writeSelfCalibrationData(const void* data, std::uint32_t size,
                                                      std::int64_t seconds, std::int32_t temperatureTenths,
                                                      tStatus& status) {
    // The time and the temperature arrive converted, the latter in tenths of a degree: 23.5
    // degrees is passed as 235. The block's zero member is left out on purpose of the initialiser
    // list and so goes out as 0.
    sendKernelCommand(*this, board(0x0C),
                      SelfCalibrationWriteIn{.address = addressOf(data),
                                             .size = size,
                                             .seconds = seconds,
                                             .temperatureTenths = temperatureTenths},
                      status);
}

bool tInterfaceProxy_velmar::isExternalCalibrationAreaCorrupt(tStatus& status) {
    // 0x0D to 0x10 follow the order of 0x09 to 0x0C: corruption check, size, read, write. As
    // there, false is no proof of an intact area without a look at the status.
    return readFlag(0x0D, status);
}

std::uint32_t tInterfaceProxy_velmar::getExternalCalibrationDataSize(tStatus& status) {
    return readU32(0x0E, status);
}

std::uint32_t tInterfaceProxy_velmar::readExternalCalibrationData(void* buffer, std::uint32_t size,
                                                                  tStatus& status) {
    return readIntoBuffer(0x0F, buffer, size, status);
}

void tInterfaceProxy_velmar::writeExternalCalibrationData(const void* data, std::uint32_t size,
                                                          std::uint32_t passwordHash, tStatus& status) {
    // In contrast to the self-calibration write, the block carries a password hash and neither
    // time nor temperature.
    sendKernelCommand(
        *this, board(0x10),
        ExternalCalibrationWriteIn{.address = addressOf(data), .size = size, .passwordHash = passwordHash},
        status);
}

bool tInterfaceProxy_velmar::isUserDataAreaCorrupt(tStatus& status) {
    return readFlag(0x11, status);
}

std::uint32_t tInterfaceProxy_velmar::getUserDataSize(tStatus& status) {
    return readU32(0x12, status);
}

std::uint32_t tInterfaceProxy_velmar::readUserData(void* buffer, std::uint32_t size, tStatus& status) {
    return readIntoBuffer(0x13, buffer, size, status);
}

void tInterfaceProxy_velmar::writeUserData(const void* data, std::uint32_t size, tStatus& status) {
    // The same block as for the read 0x13, with the same meaning of address and size; only the
    // number makes the driver take the data instead of filling the buffer.
    sendKernelCommand(*this, board(0x14), BufferIn{.address = addressOf(data), .size = size}, status);
}

void tInterfaceProxy_velmar::writeBoardSettings(const Method15Settings& settings, tStatus& status) {
    sendKernelCommand(*this, board(0x15), BoardSettingsIn{.settings = settings}, status);
}

void tInterfaceProxy_velmar::applyWrittenSettings(tStatus& status) {
    // The request carries no settings, so it can act only on what earlier requests gave the
    // driver; writeBoardSettings has to come before it.
    sendStatusOnly(0x16, status);
}

std::uint32_t tInterfaceProxy_velmar::readRegister(std::uint32_t value, tStatus& status) {
    // A register that holds 0 and a failed read both give 0; the status tells them apart.
    return readU32ForValue(0x17, value, status);
}

void tInterfaceProxy_velmar::writeRegister(std::uint32_t value, std::uint32_t value2, tStatus& status) {
    sendTwoValues(0x18, value, value2, status);
}

void tInterfaceProxy_velmar::readEeprom(std::uint32_t value, void* buffer, std::uint32_t size,
                                        tStatus& status) {
    // No count comes back here, unlike with the calibration and user data reads, so the caller
    // learns only through the status whether the buffer was filled.
    sendValueAndBuffer(0x19, value, buffer, size, status);
}

void tInterfaceProxy_velmar::writeEeprom(std::uint32_t value, const void* data, std::uint32_t size,
                                         tStatus& status) {
    sendValueAndBuffer(0x1A, value, data, size, status);
}

void tInterfaceProxy_velmar::writeAnalogFrontEnd(std::uint32_t channel, const AnalogFrontEndRecord& settings,
                                                 tStatus& status) {
    sendKernelCommand(*this, board(0x1B), AnalogFrontEndIn{.channel = channel, .settings = settings}, status);
}

void tInterfaceProxy_velmar::readAnalogFrontEnd(std::uint32_t channel, AnalogFrontEndRecord& settings,
                                                tStatus& status) {
    // The channel travels in the general one-value block; the write 0x1B has a block of its own
    // because the settings follow the channel there.
    ValueIn input{.value = channel};
    AnalogFrontEndOut output;
    if (callKernelMethod(*this, board(0x1C), input, output, status))
        settings = output.settings;
}

void tInterfaceProxy_velmar::selectCalibrationAdcPath(std::uint32_t value, tStatus& status) {
    sendValue(0x1D, value, status);
}

void tInterfaceProxy_velmar::formatNonvolatileMemory(tStatus& status) {
    sendStatusOnly(0x1E, status);
}

void tInterfaceProxy_velmar::writeVoltageReferenceDac(std::uint16_t value, tStatus& status) {
    sendKernelCommand(*this, board(0x1F), U16In{.value = value}, status);
}

void tInterfaceProxy_velmar::readVoltageReferenceDac(std::uint16_t& value, tStatus& status) {
    StatusIn input;
    U16Out output;
    // The result is a reference and not a return value, so on failure the caller keeps its former
    // code instead of getting a 0 that could pass for a real one.
    if (callKernelMethod(*this, board(0x20), input, output, status))
        value = output.value;
}

void tInterfaceProxy_velmar::writeReferenceClockRecord(const Method21Settings& settings, tStatus& status) {
    sendKernelCommand(*this, board(0x21), ReferenceClockIn{.settings = settings}, status);
}

void tInterfaceProxy_velmar::readReferenceClockRecord(Method21Settings& settings, tStatus& status) {
    StatusIn input;
    ReferenceClockOut output;
    // Copies the whole record, including the preset DAC code of ReferenceClockOut where the driver
    // did not overwrite it.
    if (callKernelMethod(*this, board(0x22), input, output, status))
        settings = output.settings;
}

std::uint32_t tInterfaceProxy_velmar::readCalibrationAdc(tStatus& status) {
    return readU32(0x23, status);
}

void tInterfaceProxy_velmar::writeFixedDacValue(std::uint32_t instance, std::uint16_t value,
                                                tStatus& status) {
    // The 16-bit value keeps its width in the block and is followed by two zero bytes, so it must
    // not be sent through the two-value shape, whose second member is 32 bits wide.
    sendKernelCommand(*this, board(0x24), InstanceAndU16In{.instance = instance, .value = value}, status);
}

void tInterfaceProxy_velmar::selectDataPath(std::uint32_t instance,
                                            const qxvelmarkbdtypes::FpgaPathSelectSettings& settings,
                                            tStatus& status) {
    sendKernelCommand(*this, board(0x25), PathSelectIn{.instance = instance, .settings = settings}, status);
}

void tInterfaceProxy_velmar::writeOscillatorBlock(std::uint32_t value, const Method26Settings& settings,
                                                  tStatus& status) {
    // The settings are copied into the block, so the caller's record is no longer needed once the
    // call returns.
    sendKernelCommand(*this, board(0x26), OscillatorIn{.value = value, .settings = settings}, status);
}

void tInterfaceProxy_velmar::writeNcoBuffer(std::uint32_t instance, const std::uint32_t* words,
                                            std::uint32_t count, tStatus& status) {
    // count goes into the block's size field unscaled: for 256 words the field holds 256, not the
    // byte length 1024.
    sendValueAndBuffer(0x27, instance, words, count, status);
}

void tInterfaceProxy_velmar::startNco(std::uint32_t value, tStatus& status) {
    sendValue(0x28, value, status);
}

void tInterfaceProxy_velmar::stopNco(std::uint32_t value, tStatus& status) {
    sendValue(0x29, value, status);
}

void tInterfaceProxy_velmar::sendSoftwareTrigger(std::uint32_t value, std::uint32_t value2, tStatus& status) {
    sendTwoValues(0x2A, value, value2, status);
}

void tInterfaceProxy_velmar::writeDigitalCorrection(
    std::uint32_t instance, const qxvelmarkbdtypes::DigitalCorrectionSettings& settings, tStatus& status) {
    sendKernelCommand(*this, board(0x2B), DigitalCorrectionIn{.instance = instance, .settings = settings},
                      status);
}

void tInterfaceProxy_velmar::writeValueAndFlag(std::uint32_t value, std::uint8_t flag, tStatus& status) {
    // The flag stands before the status here. configureWaveformEngine also sends a value and a
    // flag, but in the other order, so the two blocks must not be exchanged.
    sendKernelCommand(*this, board(0x2C), ValueAndFlagIn{.value = value, .flag = flag}, status);
}

void tInterfaceProxy_velmar::readBoardCapabilities(BoardCapabilities& capabilities, tStatus& status) {
    StatusIn input;
    BoardCapabilitiesOut output;
    // fromWire builds the program's own type from the driver's layout, and it runs only on a
    // filled answer, so an unanswered call does not turn defaults into capabilities.
    if (callKernelMethod(*this, board(0x2D), input, output, status))
        capabilities = fromWire(output.capabilities);
}

void tInterfaceProxy_velmar::prepareReferenceClockWrite(tStatus& status) {
    sendStatusOnly(0x2E, status);
}

std::uint32_t tInterfaceProxy_velmar::readSelfCalibrationCounter(tStatus& status) {
    return readU32(0x2F, status);
}

void tInterfaceProxy_velmar::openCalibrationSession(tStatus& status) {
    // Whether a session is open is not recorded here; pairing this with closeCalibrationSession is
    // up to the caller.
    sendStatusOnly(0x30, status);
}

void tInterfaceProxy_velmar::closeCalibrationSession(tStatus& status) {
    // As with every request, a status that already holds an error keeps this one from being sent.
    // To close a session after a failure, the caller needs a separate status without an error and
    // can merge the two afterwards.
    sendStatusOnly(0x31, status);
}

void tInterfaceProxy_velmar::prepareGenerationInstance(std::uint32_t instance, tStatus& status) {
    // Prepare, start, stop and unprepare (0x32, 0x34, 0x35, 0x33) send the same one-value block,
    // and nothing here checks their order or whether the instance was prepared.
    sendValue(0x32, instance, status);
}

void tInterfaceProxy_velmar::unprepareGenerationInstance(std::uint32_t instance, tStatus& status) {
    sendValue(0x33, instance, status);
}

void tInterfaceProxy_velmar::startGenerationInstance(std::uint32_t instance, tStatus& status) {
    sendValue(0x34, instance, status);
}

void tInterfaceProxy_velmar::stopGenerationInstance(std::uint32_t instance, tStatus& status) {
    sendValue(0x35, instance, status);
}

void tInterfaceProxy_velmar::readWaveformMemoryGeometry(std::uint32_t instance, HWTraitsRecord& traits,
                                                        tStatus& status, std::uint8_t refresh) {
    // The parameter order, with refresh after the status, mirrors the block, where the flag
    // follows the status. traits changes only if an answer came.
    ValueStatusFlagIn input{.value = instance, .flag = refresh};
    HWTraitsOut output;
    if (callKernelMethod(*this, board(0x36), input, output, status))
        traits = output.traits;
}

void tInterfaceProxy_velmar::writeWaveformGenerationSettings(std::uint32_t instance,
                                                             const GenerationSettingsBlock& settings,
                                                             tStatus& status) {
    sendKernelCommand(*this, board(0x37), GenerationSettingsIn{.instance = instance, .settings = settings},
                      status);
}

void tInterfaceProxy_velmar::configureWaveformEngine(std::uint32_t value, tStatus& status,
                                                     std::uint8_t flag) {
    // Uses the block in which the status comes before the flag, as 0x36 does and 0x2C does not.
    sendKernelCommand(*this, board(0x38), ValueStatusFlagIn{.value = value, .flag = flag}, status);
}

void tInterfaceProxy_velmar::initiateWaveformEngine(std::uint32_t value, tStatus& status) {
    sendValue(0x39, value, status);
}

void tInterfaceProxy_velmar::abortWaveformEngine(std::uint32_t value, tStatus& status) {
    sendValue(0x3A, value, status);
}

void tInterfaceProxy_velmar::resetWaveformEngine(std::uint32_t value, tStatus& status) {
    sendValue(0x3B, value, status);
}

void tInterfaceProxy_velmar::isWaveformEngineDone(std::uint32_t value, bool& flag, tStatus& status) {
    // An empty answer leaves the caller's flag as it was. A loop that waits for true must
    // therefore check the status too, or it would go on forever after a failure.
    if (const auto answer = readFlagForValue(0x3C, value, status))
        flag = *answer;
}

void tInterfaceProxy_velmar::isWaveformEngineOutOfData(std::uint32_t value, bool& flag, tStatus& status) {
    if (const auto answer = readFlagForValue(0x3D, value, status))
        flag = *answer;
}

void tInterfaceProxy_velmar::startWaveformTransfer(std::uint32_t instance,
                                                   const TransferRequestBlock& request, tStatus& status) {
    // Only hands the request to the driver; whether the transfer has finished is asked separately
    // with isWaveformTransferDone.
    sendKernelCommand(*this, board(0x3E), TransferRequestIn{.instance = instance, .request = request},
                      status);
}

void tInterfaceProxy_velmar::isWaveformTransferDone(std::uint32_t value, bool& flag, tStatus& status) {
    // Follows the same rule as the engine queries: without an answer the flag keeps its value.
    if (const auto answer = readFlagForValue(0x3F, value, status))
        flag = *answer;
}

void tInterfaceProxy_velmar::resetWaveformStreamPosition(std::uint32_t value, tStatus& status) {
    sendValue(0x40, value, status);
}

std::uint64_t tInterfaceProxy_velmar::readWaveformStreamFreeWords(std::uint32_t value, tStatus& status) {
    // The one board query here with a 64-bit answer, so a count above 4294967295 is not cut off. A
    // result of 0 can mean no free words or a failed call, so a caller that waits for space has to
    // check the status.
    return queryKernelValue<U64Out>(*this, board(0x41), ValueIn{.value = value}, status);
}

void tInterfaceProxy_velmar::writeChannelRecord(std::uint32_t value, const Method42Settings& settings,
                                                tStatus& status) {
    sendKernelCommand(*this, board(0x42), ChannelSettingsIn{.value = value, .settings = settings}, status);
}

void tInterfaceProxy_velmar::setFrequencyListTriggerMode(std::uint32_t value, std::uint32_t value2,
                                                         tStatus& status) {
    sendTwoValues(0x43, value, value2, status);
}

void tInterfaceProxy_velmar::writeFrequencyList(std::uint32_t value, std::uint64_t value2,
                                                std::uint32_t value3, std::uint32_t value4, tStatus& status) {
    // value2 is the only 64-bit argument. The zero word that aligns it is not named here, which
    // leaves it at its default.
    sendKernelCommand(*this, board(0x44),
                      Method44In{.value = value, .value2 = value2, .value3 = value3, .value4 = value4},
                      status);
}

void tInterfaceProxy_velmar::startFrequencyList(std::uint32_t value, tStatus& status) {
    sendValue(0x45, value, status);
}

void tInterfaceProxy_velmar::stopFrequencyList(std::uint32_t value, tStatus& status) {
    sendValue(0x46, value, status);
}

void tInterfaceProxy_velmar::writeInstanceSettingsRecord(std::uint32_t value,
                                                         const Method47Settings& settings, tStatus& status) {
    sendKernelCommand(*this, board(0x47), Method47In{.value = value, .settings = settings}, status);
}

void tInterfaceProxy_velmar::endEngineReset(std::uint32_t instance, tStatus& status) {
    // A request separate from resetWaveformEngine (0x3B); nothing here remembers that a reset was
    // begun, so the caller must send both.
    sendValue(0x48, instance, status);
}

void tInterfaceProxy_velmar::kernelOnlyMethod49(tStatus& status) {
    sendStatusOnly(0x49, status);
}

void tInterfaceProxy_velmar::kernelOnlyMethod4A(tStatus& status) {
    sendStatusOnly(0x4A, status);
}

bool tInterfaceProxy_velmar::isFrequencyListStopped(std::uint32_t value, tStatus& status) {
    // Returns the answer directly, so the third state of the optional is folded into false: a
    // failed call looks like a list that is still running. The status shows which it was.
    return readFlagForValue(0x4B, value, status).value_or(false);
}

void tInterfaceProxy_velmar::markSettingsUnverified(tStatus& status) {
    sendStatusOnly(0x4C, status);
}

void tInterfaceProxy_velmar::configureLockstepDivisor(std::uint32_t value, std::uint32_t value2,
                                                      std::uint32_t value3, tStatus& status) {
    // Shares its block with adjustLockstepDelay (0x5C). The three values are all 32 bits wide, so
    // their order is the only thing that gives each its place.
    sendThreeValues(0x4D, value, value2, value3, status);
}

void tInterfaceProxy_velmar::runFirstLockstepStep(std::uint32_t value, tStatus& status) {
    // The three steps are separate requests with consecutive numbers and the same block. No method
    // starts the next one, so the caller runs them in order and checks the status in between.
    sendValue(0x4E, value, status);
}

void tInterfaceProxy_velmar::runSecondLockstepStep(std::uint32_t value, tStatus& status) {
    sendValue(0x4F, value, status);
}

void tInterfaceProxy_velmar::runThirdLockstepStep(std::uint32_t value, tStatus& status) {
    sendValue(0x50, value, status);
}

void tInterfaceProxy_velmar::readLockstepClockCounts(std::uint32_t value, std::uint32_t value2,
                                                     Method51Words& first, Method51Words& second,
                                                     std::uint64_t& third, tStatus& status) {
    TwoValuesIn input{.value = value, .value2 = value2};
    Method51Out output;
    // All three results come from one answer and are assigned together, so they belong to the same
    // reading; after a failure none of them has changed.
    if (!callKernelMethod(*this, board(0x51), input, output, status))
        return;
    first = output.first;
    second = output.second;
    third = output.third;
}

std::uint32_t tInterfaceProxy_velmar::readTemperatureSensor(std::uint32_t value, tStatus& status) {
    // Returns the driver's number without any conversion. The ratio form used by readTemperature
    // does not apply here.
    return readU32ForValue(0x52, value, status);
}

void tInterfaceProxy_velmar::readTemperatureSensorLimits(std::uint32_t value, Method53Settings& settings,
                                                         tStatus& status) {
    ValueIn input{.value = value};
    Method53Out output;
    // The record type is the one that 0x54 sends, so a caller can read the limits, change one
    // field and write them back, provided the read succeeded.
    if (callKernelMethod(*this, board(0x53), input, output, status))
        settings = output.settings;
}

void tInterfaceProxy_velmar::writeTemperatureSensorLimits(std::uint32_t value,
                                                          const Method53Settings& settings, tStatus& status) {
    sendKernelCommand(*this, board(0x54), Method54In{.value = value, .settings = settings}, status);
}

bool tInterfaceProxy_velmar::tryReserveFpgaDownload(tStatus& status) {
    // Only true means that the reservation was granted; a refusal and a failed call both return
    // false. After true the caller owes a releaseFpgaDownload, since no destructor or other method
    // here does it.
    return readFlag(0x55, status);
}

void tInterfaceProxy_velmar::releaseFpgaDownload(tStatus& status) {
    // A status that already holds an error would suppress this request and leave the reservation
    // in place. After a failed download it therefore has to be called with a separate, error-free
    // status.
    sendStatusOnly(0x56, status);
}

bool tInterfaceProxy_velmar::tryReserveWaveformWrite(tStatus& status) {
    // Works like the download reservation but under its own numbers, 0x57 and 0x58, so each
    // reservation has to be released by its own method.
    return readFlag(0x57, status);
}

void tInterfaceProxy_velmar::releaseWaveformWrite(tStatus& status) {
    sendStatusOnly(0x58, status);
}

void tInterfaceProxy_velmar::announceGenerationChannel(std::uint32_t value, tStatus& status) {
    sendValue(0x59, value, status);
}

void tInterfaceProxy_velmar::readFirmwareInfo(FirmwareInfo& info, tStatus& status) {
    StatusIn input;
    FirmwareInfoOut output;
    // Copied unconverted, since the answer block holds FirmwareInfo itself and not a separate wire
    // form.
    if (callKernelMethod(*this, board(0x5A), input, output, status))
        info = output.info;
}

void tInterfaceProxy_velmar::writeTriggerSyncRecord(std::uint32_t index,
                                                    const qxvelmarkbdtypes::TriggerSyncSettings& settings,
                                                    tStatus& status) {
    // The index is sent as given, without a range check here.
    sendKernelCommand(*this, board(0x5B), TriggerSyncIn{.index = index, .settings = settings}, status);
}

void tInterfaceProxy_velmar::adjustLockstepDelay(std::uint32_t value, std::uint32_t value2,
                                                 std::uint32_t value3, tStatus& status) {
    sendThreeValues(0x5C, value, value2, value3, status);
}

void tInterfaceProxy_velmar::readConnectorDelay(std::uint32_t value, Method5DRecord& record,
                                                tStatus& status) {
    ValueIn input{.value = value};
    Method5DOut output;
    // As with the board capabilities, the wire record is converted only after an answer came;
    // otherwise the caller's record keeps its contents.
    if (callKernelMethod(*this, board(0x5D), input, output, status))
        record = fromWire(output.record);
}

std::uint32_t tInterfaceProxy_velmar::readGenerationState(std::uint32_t value, tStatus& status) {
    // Passes the driver's state number on as a plain integer. Because 0 is also the fallback, a
    // caller must check the status before it interprets a 0 as a state.
    return readU32ForValue(0x5E, value, status);
}

void tInterfaceProxy_velmar::finishSettingsUpdate(tStatus& status) {
    sendStatusOnly(0x5F, status);
}

void tInterfaceProxy_velmar::sendReservedWaveformCommand(std::uint32_t value, tStatus& status) {
    sendValue(0x60, value, status);
}

}  // namespace qxVelmarQXFgenPlugin
