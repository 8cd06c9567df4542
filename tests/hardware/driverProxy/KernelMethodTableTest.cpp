/*
 * Checks the block layout of the kernel methods from one table of rows, then the names in the
 * kernel method list. A row holds a command, block sizes, status offsets and a small function that
 * makes the call. One test runs the rows with a warning in the status and compares the recorded
 * request; the other runs them with an error and expects nothing to reach the device. Argument
 * values are not compared here, just the sizes, the status and the reply block as it arrives. The
 * names test uses the list macro and needs neither table nor device.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/hardware/driverProxy/DriverProxyFixture.h"

namespace qxVelmarQXFgenPlugin::testing {
namespace {

using S = nQXAPALS100::tStatus;
using Presets = std::vector<std::pair<std::size_t, std::uint8_t>>;

// The two routes a row can take: board rows call through the board's proxy, while the kernel-only,
// arm and routing rows call the generated proxy directly. Both end at the same recording device.
// The members refer to the fixture's objects, so a Targets must not outlive its test.
struct Targets {
    VelmarDriverProxyInterface& p;
    tInterfaceProxy_velmar& g;
};

// One kernel-driver method as the kernel sees it: command, block sizes and where the caller's status
// and the kernel's status stand.
struct MethodRow {
    // Shown in the trace when a row fails. Nothing compares it with the method the row calls, so
    // the two have to be kept in step by hand.
    const char* name;
    // Compared as a whole word. The low byte is the method number, and the byte above it tells the
    // groups apart: 01 for the board, 81 for arm, 80 for routing. Numbers repeat between groups:
    // 0x80200111 is isUserDataAreaCorrupt and 0x00208111 is armMethod11.
    std::uint32_t command;
    // Counts arguments, status and padding. A method with nothing to send but the status has 4
    // bytes. The status of armMethod05 ends at 12, yet its block has 16 bytes, so adding up the
    // fields is not enough.
    std::uint32_t inputSize;
    // The status usually stands behind the arguments, but readWaveformMemoryGeometry and
    // configureWaveformEngine take one more argument after it, so theirs is at 4 in a block of 12.
    std::uint32_t statusOffset;
    // A method without a result still gets a reply of 4 bytes, the kernel's status by itself. A
    // result comes first and the status after it: getUserDataSize has its value at 0, its status
    // at 4 and 8 bytes in total.
    std::uint32_t outputSize;
    // Tells the scripted answer where to put the kernel's error. If the method reads its status
    // from another place, the expected -77 does not reach the caller.
    std::uint32_t kernelStatusOffset;
    // Makes one call. The functions capture nothing and take their proxy from Targets, so both
    // tests can share the rows; results go to locals or are dropped.
    std::function<void(Targets&, S&)> call;
    // Offsets and values of the bytes already set in the reply block when the request arrives;
    // unlisted bytes must be zero. The entry {0, 0x00} of readReferenceClockRecord equals that
    // default, so the 0x80 at offset 1 is what differs there.
    Presets presets = {};
};

// A fixed-point value arrives preset in the default format: word length 1, integer word length 1.
Presets fixedPointPresets(std::size_t first, std::size_t count) {
    Presets presets;
    // A fixed-point value takes 16 bytes: 8 for the bits, then one byte each for sign, word length
    // and integer word length, which puts the two lengths at 9 and 10. For readBoardCapabilities,
    // first 72 and count 10 give 81 and 82, then 97 and 98, up to 225 and 226; the tenth value
    // ends at 232, where the kernel's status begins.
    for (std::size_t k = 0; k < count; ++k) {
        presets.emplace_back(first + 16 * k + 9, 1);
        presets.emplace_back(first + 16 * k + 10, 1);
    }
    return presets;
}

// This many seconds does not fit a signed 32-bit integer, whose limit is 2,147,483,647.
const AbsoluteTime kTime = AbsoluteTime::fromSeconds(3'000'000'000);
// Shared by the rows that move data. Their requests carry the buffer's address and size, not its
// contents: readUserData sends 16 bytes for these 64. The scripted answer writes to the reply
// block alone, so the buffer's contents play no part.
std::byte buffer[64];

const std::vector<MethodRow>& methodTable() {
    // Built on the first call and const, so neither test can change a row for the other. A new row
    // is picked up by both tests. Its sizes and offsets should be written as literals, because
    // values taken from the driver's own block types would follow a mistake there and hide it.
    static const std::vector<MethodRow> rows = {
        // The board's group, in the interface's slot order.
        {"readTemperature", 0x80200101, 8, 4, 12, 8, [](Targets& t, S& s) { t.p.readTemperature(1, s); }},
        {"readPowerReading", 0x80200102, 8, 4, 12, 8, [](Targets& t, S& s) { t.p.readPowerReading(1, s); }},
        {"runSelfTest", 0xC0200103, 4, 0, 4, 0, [](Targets& t, S& s) { t.p.runSelfTest(s); }},
        {"resetBoard", 0xC0200104, 4, 0, 4, 0, [](Targets& t, S& s) { t.p.resetBoard(s); }},
        {"readCalibrationInfo", 0x80200105, 4, 0, 40, 32,
         [](Targets& t, S& s) { CalibrationInfo info; t.p.readCalibrationInfo(info, s); }},
        {"writeExternalCalibrationVerificationTime", 0xC0200106, 16, 12, 4, 0, [](Targets& t, S& s) { t.p.writeExternalCalibrationVerificationTime(kTime, "pw", s); }},
        {"writeExternalCalibrationDueDate", 0xC0200107, 16, 12, 4, 0, [](Targets& t, S& s) { t.p.writeExternalCalibrationDueDate(kTime, "pw", s); }},
        {"changeCalibrationPassword", 0xC0200108, 12, 8, 4, 0,
         [](Targets& t, S& s) { t.p.changeCalibrationPassword("old", "new", s); }},
        {"isSelfCalibrationAreaCorrupt", 0x80200109, 4, 0, 8, 4, [](Targets& t, S& s) { t.p.isSelfCalibrationAreaCorrupt(s); }},
        {"getSelfCalibrationDataSize", 0x8020010A, 4, 0, 8, 4,
         [](Targets& t, S& s) { t.p.getSelfCalibrationDataSize(s); }},
        {"readSelfCalibrationData", 0x8020010B, 16, 12, 8, 4,
         [](Targets& t, S& s) { t.p.readSelfCalibrationData(buffer, sizeof buffer, s); }},
        {"writeSelfCalibrationData", 0xC020010C, 32, 28, 4, 0,
         [](Targets& t, S& s) { t.p.writeSelfCalibrationData(buffer, sizeof buffer, kTime, 20.0, s); }},
        {"isExternalCalibrationAreaCorrupt", 0x8020010D, 4, 0, 8, 4, [](Targets& t, S& s) { t.p.isExternalCalibrationAreaCorrupt(s); }},
        {"getExternalCalibrationDataSize", 0x8020010E, 4, 0, 8, 4,
         [](Targets& t, S& s) { t.p.getExternalCalibrationDataSize(s); }},
        {"readExternalCalibrationData", 0x8020010F, 16, 12, 8, 4,
         [](Targets& t, S& s) { t.p.readExternalCalibrationData(buffer, sizeof buffer, s); }},
        {"writeExternalCalibrationData", 0xC0200110, 24, 16, 4, 0,
         [](Targets& t, S& s) { t.p.writeExternalCalibrationData(buffer, sizeof buffer, "pw", s); }},
        {"isUserDataAreaCorrupt", 0x80200111, 4, 0, 8, 4, [](Targets& t, S& s) { t.p.isUserDataAreaCorrupt(s); }},
        {"getUserDataSize", 0x80200112, 4, 0, 8, 4, [](Targets& t, S& s) { t.p.getUserDataSize(s); }},
        {"readUserData", 0x80200113, 16, 12, 8, 4,
         [](Targets& t, S& s) { t.p.readUserData(buffer, sizeof buffer, s); }},
        {"writeUserData", 0xC0200114, 16, 12, 4, 0,
         [](Targets& t, S& s) { t.p.writeUserData(buffer, sizeof buffer, s); }},
        {"writeBoardSettings", 0xC0200115, 20, 16, 4, 0, [](Targets& t, S& s) { t.p.writeBoardSettings({}, s); }},
        {"applyWrittenSettings", 0x40200116, 4, 0, 4, 0, [](Targets& t, S& s) { t.p.applyWrittenSettings(s); }},
        {"readRegister", 0x80200117, 8, 4, 8, 4, [](Targets& t, S& s) { t.p.readRegister(1, s); }},
        {"writeRegister", 0x40200118, 12, 8, 4, 0, [](Targets& t, S& s) { t.p.writeRegister(1, 2, s); }},
        {"readEeprom", 0x80200119, 24, 20, 4, 0,
         [](Targets& t, S& s) { t.p.readEeprom(1, buffer, sizeof buffer, s); }},
        {"writeEeprom", 0x4020011A, 24, 20, 4, 0,
         [](Targets& t, S& s) { t.p.writeEeprom(1, buffer, sizeof buffer, s); }},
        {"writeAnalogFrontEnd", 0x4020011B, 32, 28, 4, 0, [](Targets& t, S& s) { t.p.writeAnalogFrontEnd(1, {}, s); }},
        {"readAnalogFrontEnd", 0x8020011C, 8, 4, 28, 24,
         [](Targets& t, S& s) { AnalogFrontEndRecord r; t.p.readAnalogFrontEnd(1, r, s); }, {{0, 1}}},
        {"selectCalibrationAdcPath", 0x4020011D, 8, 4, 4, 0, [](Targets& t, S& s) { t.p.selectCalibrationAdcPath(1, s); }},
        {"formatNonvolatileMemory", 0xC020011E, 4, 0, 4, 0, [](Targets& t, S& s) { t.p.formatNonvolatileMemory(s); }},
        {"writeVoltageReferenceDac", 0x4020011F, 8, 4, 4, 0, [](Targets& t, S& s) { t.p.writeVoltageReferenceDac(1, s); }},
        {"readVoltageReferenceDac", 0x80200120, 4, 0, 8, 4,
         [](Targets& t, S& s) { std::uint16_t v = 0; t.p.readVoltageReferenceDac(v, s); }},
        {"writeReferenceClockRecord", 0x40200121, 12, 8, 4, 0, [](Targets& t, S& s) { t.p.writeReferenceClockRecord({}, s); }},
        {"readReferenceClockRecord", 0x80200122, 4, 0, 12, 8,
         [](Targets& t, S& s) { Method21Settings r; t.p.readReferenceClockRecord(r, s); }, {{0, 0x00}, {1, 0x80}}},
        {"readCalibrationAdc", 0x80200123, 4, 0, 8, 4, [](Targets& t, S& s) { t.p.readCalibrationAdc(s); }},
        {"writeFixedDacValue", 0x40200124, 12, 8, 4, 0, [](Targets& t, S& s) { t.p.writeFixedDacValue(1, 2, s); }},
        {"selectDataPath", 0x40200125, 16, 12, 4, 0, [](Targets& t, S& s) { t.p.selectDataPath(1, {}, s); }},
        {"writeOscillatorBlock", 0x40200126, 80, 72, 4, 0, [](Targets& t, S& s) { t.p.writeOscillatorBlock(1, {}, s); }},
        {"writeNcoBuffer", 0x40200127, 24, 20, 4, 0,
         [](Targets& t, S& s) { const std::uint32_t words[2] = {}; t.p.writeNcoBuffer(1, words, 2, s); }},
        {"startNco", 0x40200128, 8, 4, 4, 0, [](Targets& t, S& s) { t.p.startNco(1, s); }},
        {"stopNco", 0x40200129, 8, 4, 4, 0, [](Targets& t, S& s) { t.p.stopNco(1, s); }},
        {"sendSoftwareTrigger", 0x4020012A, 12, 8, 4, 0, [](Targets& t, S& s) { t.p.sendSoftwareTrigger(1, 2, s); }},
        {"readGenerationState", 0x8020015E, 8, 4, 8, 4, [](Targets& t, S& s) { t.p.readGenerationState(1, s); }},
        {"writeDigitalCorrection", 0x4020012B, 16, 12, 4, 0, [](Targets& t, S& s) { t.p.writeDigitalCorrection(1, {}, s); }},
        {"writeValueAndFlag", 0x4020012C, 12, 8, 4, 0, [](Targets& t, S& s) { t.p.writeValueAndFlag(1, 1, s); }},
        {"readBoardCapabilities", 0x8020012D, 4, 0, 240, 232,
         [](Targets& t, S& s) { BoardCapabilities r; t.p.readBoardCapabilities(r, s); }, fixedPointPresets(72, 10)},
        {"prepareReferenceClockWrite", 0x4020012E, 4, 0, 4, 0, [](Targets& t, S& s) { t.p.prepareReferenceClockWrite(s); }},
        {"markSettingsUnverified", 0x4020014C, 4, 0, 4, 0, [](Targets& t, S& s) { t.p.markSettingsUnverified(s); }},
        {"readSelfCalibrationCounter", 0x8020012F, 4, 0, 8, 4, [](Targets& t, S& s) { t.p.readSelfCalibrationCounter(s); }},
        {"openCalibrationSession", 0x40200130, 4, 0, 4, 0, [](Targets& t, S& s) { t.p.openCalibrationSession(s); }},
        {"closeCalibrationSession", 0x40200131, 4, 0, 4, 0, [](Targets& t, S& s) { t.p.closeCalibrationSession(s); }},
        {"prepareGenerationInstance", 0x40200132, 8, 4, 4, 0,
         [](Targets& t, S& s) { t.p.prepareGenerationInstance(1, s); }},
        {"unprepareGenerationInstance", 0x40200133, 8, 4, 4, 0, [](Targets& t, S& s) { t.p.unprepareGenerationInstance(1, s); }},
        {"endEngineReset", 0x40200148, 8, 4, 4, 0, [](Targets& t, S& s) { t.p.endEngineReset(1, s); }},
        {"startGenerationInstance", 0x40200134, 8, 4, 4, 0,
         [](Targets& t, S& s) { t.p.startGenerationInstance(1, s); }},
        {"stopGenerationInstance", 0x40200135, 8, 4, 4, 0,
         [](Targets& t, S& s) { t.p.stopGenerationInstance(1, s); }},
        {"isFrequencyListStopped", 0x8020014B, 8, 4, 8, 4, [](Targets& t, S& s) { t.p.isFrequencyListStopped(1, s); }},
        {"writeTriggerSyncRecord", 0x4020015B, 20, 16, 4, 0, [](Targets& t, S& s) { t.p.writeTriggerSyncRecord(1, {}, s); }},
        {"configureLockstepDivisor", 0x4020014D, 16, 12, 4, 0, [](Targets& t, S& s) { t.p.configureLockstepDivisor(1, 2, 3, s); }},
        {"runFirstLockstepStep", 0x4020014E, 8, 4, 4, 0, [](Targets& t, S& s) { t.p.runFirstLockstepStep(1, s); }},
        {"runSecondLockstepStep", 0x4020014F, 8, 4, 4, 0, [](Targets& t, S& s) { t.p.runSecondLockstepStep(1, s); }},
        {"runThirdLockstepStep", 0x40200150, 8, 4, 4, 0, [](Targets& t, S& s) { t.p.runThirdLockstepStep(1, s); }},
        {"readLockstepClockCounts", 0xC0200151, 12, 8, 48, 40,
         [](Targets& t, S& s) {
             // The two readings take 16 bytes each and the count takes 8, so they stand at 0, 16
             // and 32 with the kernel's status at 40; the last 4 of the 48 bytes are padding.
             Method51Words a, b;
             std::uint64_t c = 0;
             t.p.readLockstepClockCounts(1, 2, a, b, c, s);
         }},
        {"adjustLockstepDelay", 0x4020015C, 16, 12, 4, 0, [](Targets& t, S& s) { t.p.adjustLockstepDelay(1, 2, 3, s); }},
        {"readWaveformMemoryGeometry", 0x80200136, 12, 4, 56, 48,
         [](Targets& t, S& s) { HWTraitsRecord r; t.p.readWaveformMemoryGeometry(1, r, s, 1); }},
        {"writeWaveformGenerationSettings", 0x40200137, 44, 40, 4, 0, [](Targets& t, S& s) { t.p.writeWaveformGenerationSettings(1, {}, s); }},
        {"configureWaveformEngine", 0x40200138, 12, 4, 4, 0, [](Targets& t, S& s) { t.p.configureWaveformEngine(1, s, 1); }},
        {"initiateWaveformEngine", 0x40200139, 8, 4, 4, 0, [](Targets& t, S& s) { t.p.initiateWaveformEngine(1, s); }},
        {"abortWaveformEngine", 0x4020013A, 8, 4, 4, 0, [](Targets& t, S& s) { t.p.abortWaveformEngine(1, s); }},
        {"resetWaveformEngine", 0x4020013B, 8, 4, 4, 0, [](Targets& t, S& s) { t.p.resetWaveformEngine(1, s); }},
        {"isWaveformEngineDone", 0x8020013C, 8, 4, 8, 4,
         [](Targets& t, S& s) { bool f = false; t.p.isWaveformEngineDone(1, f, s); }},
        {"isWaveformEngineOutOfData", 0x8020013D, 8, 4, 8, 4,
         [](Targets& t, S& s) { bool f = false; t.p.isWaveformEngineOutOfData(1, f, s); }},
        {"startWaveformTransfer", 0x4020013E, 64, 56, 4, 0, [](Targets& t, S& s) { t.p.startWaveformTransfer(1, {}, s); }},
        {"isWaveformTransferDone", 0x8020013F, 8, 4, 8, 4,
         [](Targets& t, S& s) { bool f = false; t.p.isWaveformTransferDone(1, f, s); }},
        {"sendReservedWaveformCommand", 0x40200160, 8, 4, 4, 0, [](Targets& t, S& s) { t.p.sendReservedWaveformCommand(1, s); }},
        {"resetWaveformStreamPosition", 0x40200140, 8, 4, 4, 0, [](Targets& t, S& s) { t.p.resetWaveformStreamPosition(1, s); }},
        {"readWaveformStreamFreeWords", 0x80200141, 8, 4, 16, 8, [](Targets& t, S& s) { t.p.readWaveformStreamFreeWords(1, s); }},
        {"writeChannelRecord", 0x40200142, 104, 96, 4, 0, [](Targets& t, S& s) { t.p.writeChannelRecord(1, {}, s); }},
        {"setFrequencyListTriggerMode", 0x40200143, 12, 8, 4, 0, [](Targets& t, S& s) { t.p.setFrequencyListTriggerMode(1, 2, s); }},
        {"writeFrequencyList", 0x40200144, 32, 24, 4, 0, [](Targets& t, S& s) { t.p.writeFrequencyList(1, 2, 3, 4, s); }},
        {"startFrequencyList", 0x40200145, 8, 4, 4, 0, [](Targets& t, S& s) { t.p.startFrequencyList(1, s); }},
        {"stopFrequencyList", 0x40200146, 8, 4, 4, 0, [](Targets& t, S& s) { t.p.stopFrequencyList(1, s); }},
        {"writeInstanceSettingsRecord", 0x40200147, 40, 32, 4, 0, [](Targets& t, S& s) { t.p.writeInstanceSettingsRecord(1, {}, s); }},
        {"readTemperatureSensor", 0x80200152, 8, 4, 8, 4, [](Targets& t, S& s) { t.p.readTemperatureSensor(1, s); }},
        {"readTemperatureSensorLimits", 0x80200153, 8, 4, 28, 24,
         [](Targets& t, S& s) { Method53Settings r; t.p.readTemperatureSensorLimits(1, r, s); }},
        {"writeTemperatureSensorLimits", 0x40200154, 32, 28, 4, 0, [](Targets& t, S& s) { t.p.writeTemperatureSensorLimits(1, {}, s); }},
        {"tryReserveFpgaDownload", 0x40200155, 4, 0, 8, 4, [](Targets& t, S& s) { t.p.tryReserveFpgaDownload(s); }},
        {"releaseFpgaDownload", 0x40200156, 4, 0, 4, 0, [](Targets& t, S& s) { t.p.releaseFpgaDownload(s); }},
        {"tryReserveWaveformWrite", 0x40200157, 4, 0, 8, 4,
         [](Targets& t, S& s) { t.p.tryReserveWaveformWrite(s); }},
        {"releaseWaveformWrite", 0x40200158, 4, 0, 4, 0, [](Targets& t, S& s) { t.p.releaseWaveformWrite(s); }},
        {"announceGenerationChannel", 0x40200159, 8, 4, 4, 0, [](Targets& t, S& s) { t.p.announceGenerationChannel(1, s); }},
        {"readFirmwareInfo", 0x8020015A, 4, 0, 24, 16,
         [](Targets& t, S& s) { FirmwareInfo r; t.p.readFirmwareInfo(r, s); }},
        {"readConnectorDelay", 0x8020015D, 8, 4, 32, 24,
         [](Targets& t, S& s) { Method5DRecord r; t.p.readConnectorDelay(1, r, s); }, fixedPointPresets(8, 1)},
        {"finishSettingsUpdate", 0x8020015F, 4, 0, 4, 0, [](Targets& t, S& s) { t.p.finishSettingsUpdate(s); }},
        // Issued by no operation, present in the generated proxy.
        {"kernelOnlyMethod49", 0x40200149, 4, 0, 4, 0, [](Targets& t, S& s) { t.g.kernelOnlyMethod49(s); }},
        {"kernelOnlyMethod4A", 0x4020014A, 4, 0, 4, 0, [](Targets& t, S& s) { t.g.kernelOnlyMethod4A(s); }},
        // The arm group.
        {"armMethod00", 0x00208100, 32, 28, 4, 0, [](Targets& t, S& s) { t.g.armMethod00(1, 2, 3, 4, 5, s); }},
        {"armMethod01", 0x00208101, 24, 20, 8, 4, [](Targets& t, S& s) { t.g.armMethod01(1, 2, 3, s); }},
        {"armMethod02", 0x00208102, 32, 24, 4, 0, [](Targets& t, S& s) { t.g.armMethod02(1, 2, 3, 4, s); }},
        {"armMethod03", 0x00208103, 24, 20, 4, 0, [](Targets& t, S& s) { t.g.armMethod03(1, 2, 3, s); }},
        {"armMethod04", 0x00208104, 4, 0, 16, 8, [](Targets& t, S& s) { t.g.armMethod04(s); }},
        {"armMethod05", 0x00208105, 16, 8, 4, 0, [](Targets& t, S& s) { t.g.armMethod05(1, s); }},
        {"armMethod08", 0x00208108, 24, 20, 4, 0, [](Targets& t, S& s) { t.g.armMethod08(1, 2, 3, s); }},
        {"armMethod09", 0x00208109, 32, 24, 4, 0, [](Targets& t, S& s) { t.g.armMethod09(1, 2, 3, 4, s); }},
        {"armMethod0A", 0x0020810A, 24, 20, 8, 4, [](Targets& t, S& s) { t.g.armMethod0A(1, 2, 3, s); }},
        {"armMethod0B", 0x0020810B, 48, 44, 4, 0, [](Targets& t, S& s) { t.g.armMethod0B(1, 2, 3, 4, 5, 6, s); }},
        {"armMethod0C", 0x0020810C, 40, 32, 16, 8, [](Targets& t, S& s) { t.g.armMethod0C(1, 2, 3, 4, s); }},
        {"armMethod0D", 0x0020810D, 48, 40, 4, 0, [](Targets& t, S& s) { t.g.armMethod0D(1, 2, 3, 4, 5, s); }},
        {"armMethod0E", 0x0020810E, 40, 32, 16, 8, [](Targets& t, S& s) { t.g.armMethod0E(1, 2, 3, 4, s); }},
        {"armMethod0F", 0x0020810F, 40, 36, 4, 0, [](Targets& t, S& s) { t.g.armMethod0F(1, 2, 3, 4, 5, s); }},
        {"armMethod10", 0x00208110, 40, 32, 4, 0, [](Targets& t, S& s) { t.g.armMethod10(1, 2, 3, 4, s); }},
        {"armMethod11", 0x00208111, 48, 40, 8, 4,
         [](Targets& t, S& s) { std::uint32_t d = 4; t.g.armMethod11(1, 2, 3, d, 5, 6, s); }},
        {"armMethod12", 0x00208112, 4, 0, 16, 8, [](Targets& t, S& s) { t.g.armMethod12(s); }},
        {"armMethod13", 0x00208113, 16, 8, 4, 0, [](Targets& t, S& s) { t.g.armMethod13(1, s); }},
        // The routing group.
        {"routingMethod00", 0x00208000, 4, 0, 8, 4,
         [](Targets& t, S& s) { std::uint32_t a = 0; t.g.routingMethod00(a, s); }},
        {"routingMethod01", 0x00208001, 56, 52, 12, 8,
         [](Targets& t, S& s) { std::uint32_t h = 8; t.g.routingMethod01(1, 2, 3, 4, 5, 6, 7, h, s); }},
        {"routingMethod02", 0x00208002, 8, 4, 4, 0, [](Targets& t, S& s) { t.g.routingMethod02(1, s); }},
        {"routingMethod03", 0x00208003, 24, 20, 8, 4,
         [](Targets& t, S& s) { std::uint32_t c = 3; t.g.routingMethod03(1, 2, c, s); }},
        {"routingMethod04", 0x00208004, 8, 4, 4, 0, [](Targets& t, S& s) { t.g.routingMethod04(1, s); }},
        {"routingMethod05", 0x00208005, 8, 4, 4, 0, [](Targets& t, S& s) { t.g.routingMethod05(1, s); }},
        {"routingMethod06", 0x00208006, 8, 4, 4, 0, [](Targets& t, S& s) { t.g.routingMethod06(1, s); }},
        {"routingMethod07", 0x00208007, 24, 20, 8, 4,
         [](Targets& t, S& s) { std::uint32_t c = 3; t.g.routingMethod07(1, 2, c, s); }},
        {"routingMethod08", 0x00208008, 16, 12, 4, 0, [](Targets& t, S& s) { t.g.routingMethod08(1, 2, s); }},
        {"routingMethod0A", 0x0020800A, 12, 8, 4, 0, [](Targets& t, S& s) { t.g.routingMethod0A(1, 2, s); }},
        {"routingMethod0B", 0x0020800B, 24, 16, 8, 4, [](Targets& t, S& s) { t.g.routingMethod0B(1, 2, 3, s); }},
    };
    return rows;
}

class KernelMethodTableTest : public DriverProxyFixture {};

// Every method issues one request with its command and block sizes; the caller's warning travels in the
// input block's status field; the output block arrives zero-filled but for its presets; the kernel's
// status is read from its own place in the output block and, being an error, replaces the warning.
TEST_F(KernelMethodTableTest, EveryMethodSendsItsCommandAndBlocks) {
    Targets targets{proxy, generated};
    for (const MethodRow& row : methodTable()) {
        SCOPED_TRACE(row.name);
        // Drops the previous row's request, so that the count of 1 and front() below refer to this
        // row.
        kernel.requests.clear();
        // The offset differs between rows, so the answer is installed anew each time. It changes
        // nothing else in the reply.
        answerWithKernelStatus(row.kernelStatusOffset, -77);
        // 7 is positive, a warning, and does not stop the call. The status must be new for each
        // row, because the call leaves -77 in it and the next method would then send nothing.
        S status = statusWithCode(7);

        row.call(targets, status);

        // An assertion rather than an expectation, since front() on an empty list is undefined. It
        // ends the whole test, so the rows after a failing one are not tried.
        ASSERT_EQ(kernel.requests.size(), 1u);
        const RecordedRequest& request = kernel.requests.front();
        EXPECT_EQ(request.command, row.command) << std::hex << request.command;
        ASSERT_EQ(request.input.size(), row.inputSize);
        EXPECT_EQ(valueAt<std::int32_t>(request.input, row.statusOffset), 7);
        // Starts as zeros, so padding and the status field are compared as well. For
        // readConnectorDelay this becomes 32 bytes with a 1 at offsets 17 and 18.
        std::vector<std::byte> expectedOutput(row.outputSize);
        // at() throws for a preset outside the block, so a bad offset in the table fails the test
        // instead of writing past the vector.
        for (const auto& [offset, value] : row.presets)
            expectedOutput.at(offset) = std::byte{value};
        EXPECT_EQ(request.outputOnArrival, expectedOutput);
        EXPECT_EQ(status.code, -77);
    }
}

// A status that already holds an error sends nothing, whichever method is called.
TEST_F(KernelMethodTableTest, NoMethodIssuesARequestOnAFailedStatus) {
    Targets targets{proxy, generated};
    for (const MethodRow& row : methodTable()) {
        SCOPED_TRACE(row.name);
        S status = statusWithCode(-52005);
        row.call(targets, status);
        EXPECT_EQ(status.code, -52005);
        // The code alone could not tell the caller's error from a new one that is also -52005; the
        // component shows that the first error is still in place.
        EXPECT_STREQ(status.component, "caller");
    }
    // One check after the loop covers the rows together. It also relies on the fixture opening its
    // two proxies without leaving a request behind.
    EXPECT_TRUE(kernel.requests.empty());
}

// The two names of each row of the method list.
struct RowNames {
    unsigned number;
    std::string_view interfaceName;
    std::string_view name;
};
// Keeps the first three columns of a row and drops the others through the variadic part. The #
// operator makes string literals, which last as long as the program, so the string_views stay
// valid. The trailing comma separates the array's elements.
#define QX_ROW_NAMES(number, interfaceName, name, ...) RowNames{number, #interfaceName, #name},
// The list takes three macros; passing the same one for each puts the rows into one array,
// whichever macro a row uses.
constexpr RowNames kRowNames[] = {QX_VELMAR_KERNEL_METHODS(QX_ROW_NAMES, QX_ROW_NAMES, QX_ROW_NAMES)};
#undef QX_ROW_NAMES

// Where the kernel's interface names a method only by its number, the row's interface name spells that
// number; the driver's name of every method is its own, says what it does and is given once.
TEST(KernelMethodNames, InterfaceNamesSpellTheirNumbersAndEveryNameIsGivenOnce) {
    // Two sets are needed, because a row may have the same name in both columns, which a single
    // set would report as a duplicate.
    std::set<std::string_view> names;
    std::set<std::string_view> interfaceNames;
    for (const RowNames& row : kRowNames) {
        SCOPED_TRACE(row.name);
        char numbered[32];
        // Two upper-case digits with a leading zero: 5 becomes driverMethod05 and 0x5D becomes
        // driverMethod5D.
        std::snprintf(numbered, sizeof numbered, "driverMethod%02X", row.number);
        // Accepts the driver's own name or the numbered form with this row's number, so a number
        // copied from a neighbouring row fails here. The next check then forces a numbered row to
        // have a different driver name.
        EXPECT_TRUE(row.interfaceName == row.name || row.interfaceName == numbered) << row.interfaceName;
        EXPECT_FALSE(row.name.starts_with("driverMethod"));
        EXPECT_TRUE(names.insert(row.name).second);
        EXPECT_TRUE(interfaceNames.insert(row.interfaceName).second);
    }
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::testing
