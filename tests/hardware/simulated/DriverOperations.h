/*
 * Lists driver proxy operations as data, so that a test can run one check over all of them in a
 * loop. Each entry pairs a method number with a callable that takes a proxy, a number and a status
 * and fills in harmless values for the remaining arguments. The entries are split by what the
 * number means: in the first list it selects a channel or generation instance and is range
 * checked, in the second it is something else and is accepted as it is. The entries of a list run
 * one after another on the same proxy, so they see the state that earlier ones left.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "hardware/driverProxy/KernelMethodList.h"
#include "hardware/driverProxy/VelmarDriverProxyInterface.h"

namespace qxVelmarQXFgenPlugin::testing {

// The status is both input and output: a caller may pass one that already holds a code, and reads
// the outcome from the same object afterwards.
struct IndexedOperation {
    // Serves as the label of a failing entry, printed in hexadecimal by the proxy test; the call
    // itself does not use it.
    int method;
    std::function<void(VelmarDriverProxyInterface&, std::uint32_t, nQXAPALS100::tStatus&)> call;
};

// Every operation whose first u32 argument names a channel or generation instance.
inline std::vector<IndexedOperation> indexedOperations() {
    using P = VelmarDriverProxyInterface&;
    using S = nQXAPALS100::tStatus&;
    // A check inside an entry must hold for an accepted index, for a refused one and for a status
    // that already holds an error, because the proxy test calls each entry in all three ways. That
    // is why readGenerationState and readWaveformStreamFreeWords can expect 0 here, while answers
    // that depend on state are not checked. The NCO buffer entry passes a null pointer with length
    // 0, so there is nothing to copy.
    return {
        {kernelMethods::writeAnalogFrontEnd,
         [](P p, std::uint32_t i, S s) { p.writeAnalogFrontEnd(i, {}, s); }},
        {kernelMethods::readAnalogFrontEnd,
         [](P p, std::uint32_t i, S s) {
             // Only receives the answer. What the record holds after a good or a refused read is
             // checked by the proxy's own tests; here just the status counts.
             AnalogFrontEndRecord r;
             p.readAnalogFrontEnd(i, r, s);
         }},
        {kernelMethods::writeFixedDacValue, [](P p, std::uint32_t i, S s) { p.writeFixedDacValue(i, 1, s); }},
        {kernelMethods::selectDataPath, [](P p, std::uint32_t i, S s) { p.selectDataPath(i, {}, s); }},
        {kernelMethods::writeOscillatorBlock,
         [](P p, std::uint32_t i, S s) { p.writeOscillatorBlock(i, {}, s); }},
        {kernelMethods::writeNcoBuffer,
         [](P p, std::uint32_t i, S s) { p.writeNcoBuffer(i, nullptr, 0, s); }},
        {kernelMethods::startNco, [](P p, std::uint32_t i, S s) { p.startNco(i, s); }},
        {kernelMethods::stopNco, [](P p, std::uint32_t i, S s) { p.stopNco(i, s); }},
        {kernelMethods::sendSoftwareTrigger,
         [](P p, std::uint32_t i, S s) { p.sendSoftwareTrigger(i, 0, s); }},
        {kernelMethods::writeDigitalCorrection,
         [](P p, std::uint32_t i, S s) { p.writeDigitalCorrection(i, {}, s); }},
        {kernelMethods::writeValueAndFlag, [](P p, std::uint32_t i, S s) { p.writeValueAndFlag(i, 1, s); }},
        {kernelMethods::prepareGenerationInstance,
         [](P p, std::uint32_t i, S s) { p.prepareGenerationInstance(i, s); }},
        {kernelMethods::unprepareGenerationInstance,
         [](P p, std::uint32_t i, S s) { p.unprepareGenerationInstance(i, s); }},
        {kernelMethods::endEngineReset, [](P p, std::uint32_t i, S s) { p.endEngineReset(i, s); }},
        {kernelMethods::startGenerationInstance,
         [](P p, std::uint32_t i, S s) { p.startGenerationInstance(i, s); }},
        {kernelMethods::stopGenerationInstance,
         [](P p, std::uint32_t i, S s) { p.stopGenerationInstance(i, s); }},
        {kernelMethods::configureLockstepDivisor,
         [](P p, std::uint32_t i, S s) { p.configureLockstepDivisor(i, 0, 0, s); }},
        {kernelMethods::runFirstLockstepStep,
         [](P p, std::uint32_t i, S s) { p.runFirstLockstepStep(i, s); }},
        {kernelMethods::runSecondLockstepStep,
         [](P p, std::uint32_t i, S s) { p.runSecondLockstepStep(i, s); }},
        {kernelMethods::runThirdLockstepStep,
         [](P p, std::uint32_t i, S s) { p.runThirdLockstepStep(i, s); }},
        {kernelMethods::adjustLockstepDelay,
         [](P p, std::uint32_t i, S s) { p.adjustLockstepDelay(i, 0, 0, s); }},
        {kernelMethods::writeWaveformGenerationSettings,
         [](P p, std::uint32_t i, S s) { p.writeWaveformGenerationSettings(i, {}, s); }},
        {kernelMethods::configureWaveformEngine,
         [](P p, std::uint32_t i, S s) { p.configureWaveformEngine(i, s, 0); }},
        {kernelMethods::isWaveformEngineOutOfData,
         [](P p, std::uint32_t i, S s) {
             // The answer is dropped, since only the index check matters to this list.
             bool f = false;
             p.isWaveformEngineOutOfData(i, f, s);
         }},
        {kernelMethods::startWaveformTransfer,
         [](P p, std::uint32_t i, S s) { p.startWaveformTransfer(i, {}, s); }},
        {kernelMethods::sendReservedWaveformCommand,
         [](P p, std::uint32_t i, S s) { p.sendReservedWaveformCommand(i, s); }},
        {kernelMethods::resetWaveformStreamPosition,
         [](P p, std::uint32_t i, S s) { p.resetWaveformStreamPosition(i, s); }},
        {kernelMethods::writeChannelRecord,
         [](P p, std::uint32_t i, S s) { p.writeChannelRecord(i, {}, s); }},
        {kernelMethods::writeFrequencyList,
         [](P p, std::uint32_t i, S s) { p.writeFrequencyList(i, 0, 0, 0, s); }},
        {kernelMethods::writeInstanceSettingsRecord,
         [](P p, std::uint32_t i, S s) { p.writeInstanceSettingsRecord(i, {}, s); }},
        {kernelMethods::readGenerationState,
         [](P p, std::uint32_t i, S s) { EXPECT_EQ(p.readGenerationState(i, s), 0u); }},
        {kernelMethods::readWaveformStreamFreeWords,
         [](P p, std::uint32_t i, S s) { EXPECT_EQ(p.readWaveformStreamFreeWords(i, s), 0u); }},
        {kernelMethods::startFrequencyList, [](P p, std::uint32_t i, S s) { p.startFrequencyList(i, s); }},
        {kernelMethods::stopFrequencyList, [](P p, std::uint32_t i, S s) { p.stopFrequencyList(i, s); }},
        {kernelMethods::isFrequencyListStopped,
         [](P p, std::uint32_t i, S s) { p.isFrequencyListStopped(i, s); }},
        {kernelMethods::initiateWaveformEngine,
         [](P p, std::uint32_t i, S s) { p.initiateWaveformEngine(i, s); }},
        {kernelMethods::abortWaveformEngine, [](P p, std::uint32_t i, S s) { p.abortWaveformEngine(i, s); }},
        {kernelMethods::resetWaveformEngine, [](P p, std::uint32_t i, S s) { p.resetWaveformEngine(i, s); }},
        {kernelMethods::isWaveformEngineDone,
         [](P p, std::uint32_t i, S s) {
             // Dropped on purpose: the answer depends on whether initiateWaveformEngine,
             // abortWaveformEngine or resetWaveformEngine ran last for this index, so a fixed
             // expectation would tie the entry to its place in the list.
             bool f = false;
             p.isWaveformEngineDone(i, f, s);
         }},
        {kernelMethods::isWaveformTransferDone,
         [](P p, std::uint32_t i, S s) {
             // Starts false and is ignored afterwards; the proxy test that checks fixed answers
             // looks at this flag itself.
             bool f = false;
             p.isWaveformTransferDone(i, f, s);
         }},
        {kernelMethods::readLockstepClockCounts,
         [](P p, std::uint32_t i, S s) {
             // Three separate outputs are needed because the operation returns two word pairs and
             // a 64-bit count by reference. The 0 after the index is a plain argument and not a
             // second index under test.
             Method51Words a, b;
             std::uint64_t c = 0;
             p.readLockstepClockCounts(i, 0, a, b, c, s);
         }},
        {kernelMethods::readConnectorDelay,
         [](P p, std::uint32_t i, S s) {
             // A receiver only; the test of partly filled records checks that a good read resets
             // both of its members.
             Method5DRecord r;
             p.readConnectorDelay(i, r, s);
         }},
        {kernelMethods::readWaveformMemoryGeometry,
         [](P p, std::uint32_t i, S s) {
             // A receiver only; its content depends on the product code, which an entry does not
             // know.
             HWTraitsRecord t;
             // The last argument comes after the status, as it does in configureWaveformEngine; in
             // the other entries of this list the status is last.
             p.readWaveformMemoryGeometry(i, t, s, 0);
         }},
    };
}

// Operations with a u32 argument that is no channel index: they check nothing.
inline std::vector<IndexedOperation> unindexedOperations() {
    using P = VelmarDriverProxyInterface&;
    using S = nQXAPALS100::tStatus&;
    // The order matters for the register pair: the write leaves 1 at address i, so a read placed
    // after it on the same proxy would no longer find 0. The two EEPROM entries ignore the number
    // and move zero bytes at address 0, so a large number such as 0xFFFF never becomes an EEPROM
    // address. The temperature and power entries expect the same reading whatever number is
    // passed.
    return {
        {kernelMethods::readTemperature,
         [](P p, std::uint32_t i, S s) { EXPECT_EQ(p.readTemperature(i, s), 33.0); }},
        {kernelMethods::readPowerReading,
         [](P p, std::uint32_t i, S s) { EXPECT_EQ(p.readPowerReading(i, s), 15.0); }},
        {kernelMethods::readRegister, [](P p, std::uint32_t i, S s) { EXPECT_EQ(p.readRegister(i, s), 0u); }},
        {kernelMethods::writeRegister, [](P p, std::uint32_t i, S s) { p.writeRegister(i, 1, s); }},
        {kernelMethods::readEeprom, [](P p, std::uint32_t, S s) { p.readEeprom(0, nullptr, 0, s); }},
        {kernelMethods::writeEeprom, [](P p, std::uint32_t, S s) { p.writeEeprom(0, nullptr, 0, s); }},
        {kernelMethods::selectCalibrationAdcPath,
         [](P p, std::uint32_t i, S s) { p.selectCalibrationAdcPath(i, s); }},
        {kernelMethods::writeTriggerSyncRecord,
         [](P p, std::uint32_t i, S s) { p.writeTriggerSyncRecord(i, {}, s); }},
        {kernelMethods::setFrequencyListTriggerMode,
         [](P p, std::uint32_t i, S s) { p.setFrequencyListTriggerMode(i, 0, s); }},
        {kernelMethods::readTemperatureSensor,
         [](P p, std::uint32_t i, S s) { EXPECT_EQ(p.readTemperatureSensor(i, s), 0u); }},
        {kernelMethods::readTemperatureSensorLimits,
         [](P p, std::uint32_t i, S s) {
             // Receives limits that the simulated proxy does not fill in, so there is no value to
             // check here.
             Method53Settings r;
             p.readTemperatureSensorLimits(i, r, s);
         }},
        {kernelMethods::writeTemperatureSensorLimits,
         [](P p, std::uint32_t i, S s) { p.writeTemperatureSensorLimits(i, {}, s); }},
        {kernelMethods::announceGenerationChannel,
         [](P p, std::uint32_t i, S s) { p.announceGenerationChannel(i, s); }},
    };
}

}  // namespace qxVelmarQXFgenPlugin::testing
