// The board's reservations, device reset, generation-instance control and nonvolatile data.
#include <string>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxhtl/ScopeExitCleanupOperation.h"
#include "hardware/FpgaDownloadReservation.h"
#include "hardware/HardwareErrors.h"
#include "hardware/QxFpgaSessionFactory.h"
#include "hardware/VelmarHardware.h"
#include "hardware/calDataLoad/HardwareCalDataLoading.h"
#include "qxVelmarCalData/VelmarCalData.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using Proxy = VelmarDriverProxyInterface;

// Raises the same error as a getter for a missing engine, so callers cannot tell a missing
// permission from a missing feature by the code alone.
[[noreturn]] void refuseWithoutAccess() {
    QXERR_THROW_ENTRY(qxerr::catalogue::qxapalerr_notSupported_tStatus);
}

}  // namespace

// Retries the driver's reservation attempt until the timeout, given in milliseconds, and then
// raises an error with this message. Nothing here gives the reservation back, so a successful call
// must be paired with releaseWaveformWrite.
void VelmarHardware::acquireWaveformWriteReservation(std::uint64_t timeoutMs) {
    waitForReservation(*driverProxy_, &Proxy::tryReserveWaveformWrite, timeoutMs,
                       "Failed to reserve wgen write in due time.");
}

void VelmarHardware::releaseWaveformWrite() {
    call(&Proxy::releaseWaveformWrite);
}

// Both guards act on every way out, including an error, and in reverse order: the routing reset is
// completed first, then the download reservation is released.
void VelmarHardware::resetDevice() {
    // Taken before its guard exists, so a failed attempt does not release a reservation that was
    // never obtained.
    reserveFpgaDownload(driverProxy_);
    const auto releaseReservation =
        makeScopeExitCleanupOperation(&releaseFpgaDownloadReservation, driverProxy_);
    // Declared outside the branch so that it lasts until the end of the method; inside, it would
    // complete the routing reset before the board is reset.
    std::shared_ptr<ScopeExitCleanupOperationInterface> completeRoutingReset;
    if (routingResources_) {
        routingResources_->initiateDeviceReset();
        // Created only after the reset was initiated, so a failed initiation is not followed by a
        // completion.
        completeRoutingReset =
            makeScopeExitCleanupOperation(&RoCoResources::completeDeviceReset, routingResources_);
    }
    call(&Proxy::resetBoard);
    // The image is loaded after the board reset and still under the download reservation.
    downloadFpgaImage(fpgaSession_);
}

void VelmarHardware::callUndoingPreparation(std::uint32_t instance, InstanceMethod method,
                                            bool undoAfterwards) {
    // Holds its own reference to the proxy. The undo status is dropped so that a failure while
    // cleaning up does not replace the error that led here.
    const auto undo = makeScopeExitCleanupOperation([proxy = driverProxy_, instance] {
        nQXAPALS100::tStatus ignored;
        proxy->unprepareGenerationInstance(instance, ignored);
    });
    call(method, instance);
    // Reached only if the method succeeded. A start dismisses the guard and leaves the instance
    // prepared; a stop lets it run, which undoes the earlier preparation.
    if (!undoAfterwards)
        undo->dismiss();
}

// Preparation stands outside the guard: if it fails, nothing is undone. If the start fails after
// it, the instance is unprepared before the error reaches the caller.
void VelmarHardware::startWithMethod28(std::uint32_t instance) {
    call(&Proxy::prepareGenerationInstance, instance);
    callUndoingPreparation(instance, &Proxy::startNco, false);
}

// The instance is unprepared whether or not the stop succeeds, so a failed stop does not leave it
// prepared.
void VelmarHardware::stopWithMethod29(std::uint32_t instance) {
    callUndoingPreparation(instance, &Proxy::stopNco, true);
}

void VelmarHardware::startGenerationInstance(std::uint32_t instance) {
    call(&Proxy::prepareGenerationInstance, instance);
    callUndoingPreparation(instance, &Proxy::startGenerationInstance, false);
}

void VelmarHardware::stopGenerationInstance(std::uint32_t instance) {
    callUndoingPreparation(instance, &Proxy::stopGenerationInstance, true);
}

// Loads into the shared store in place; without a store, getCalibrationStore raises an error
// before the hardware is read.
void VelmarHardware::reloadSelfCalibrationData() {
    qxvelmarcaldata::loadSelfCalDataFromHardware(*driverProxy_, getCalibrationStore());
}

// The password guards the external record only, but a flush it fails writes neither: the board takes the
// current password as the new one as a check alone.
void VelmarHardware::flushCalibrationData(const char* password) {
    if (allows(allowExternalCalibrationWrite))
        changeCalibrationPassword(password, password);
    // Each part depends on its own access flag, so with neither flag the flush does nothing and
    // reports no error. With both, self-calibration is written first, and an error there leaves
    // the external record unwritten.
    if (allows(allowSelfCalibrationWrite)) {
        std::string blob;
        getCalibrationStore().serializeSelfCalDataToBlob(blob);
        // The time and board temperature are taken at the flush and stored with the data, so they
        // describe the moment of writing, not of the calibration itself.
        const AbsoluteTime now = AbsoluteTime::nowUtc();
        const double temperature = readBoardTemperature();
        writeSelfCalibrationData(blob.data(), static_cast<std::uint32_t>(blob.size()), now, temperature);
    }
    if (allows(allowExternalCalibrationWrite)) {
        std::string blob;
        getCalibrationStore().serializeExternalCalDataToBlob(blob);
        writeExternalCalibrationData(blob.data(), static_cast<std::uint32_t>(blob.size()), password);
    }
}

void VelmarHardware::writeSelfCalibrationData(const void* data, std::uint32_t size, const AbsoluteTime& time,
                                              double temperature) {
    // A direct call without permission raises an error, whereas flushCalibrationData checks the
    // flag first and skips the write.
    if (!allows(allowSelfCalibrationWrite))
        refuseWithoutAccess();
    call(&Proxy::writeSelfCalibrationData, data, size, time, temperature);
}

void VelmarHardware::writeExternalCalibrationData(const void* data, std::uint32_t size,
                                                  const char* password) {
    if (!allows(allowExternalCalibrationWrite))
        refuseWithoutAccess();
    call(&Proxy::writeExternalCalibrationData, data, size, password);
}

// Unlike the calibration writes, a missing permission is passed over silently, so a normal return
// does not prove that the memory was formatted.
void VelmarHardware::formatNonvolatileMemory() {
    if (allows(allowNonvolatileFormat))
        call(&Proxy::formatNonvolatileMemory);
}

void VelmarHardware::writeExternalCalibrationVerificationTime(const AbsoluteTime& time,
                                                              const char* password) {
    call(&Proxy::writeExternalCalibrationVerificationTime, time, password);
}

void VelmarHardware::writeExternalCalibrationDueDate(const AbsoluteTime& time, const char* password) {
    call(&Proxy::writeExternalCalibrationDueDate, time, password);
}

// This method and the next two each read the whole record from the driver and hand on one field.
// Since a failed read raises an error first, the output keeps its old value in that case.
void VelmarHardware::readCalibrationInfo(AbsoluteTime& out) {
    CalibrationInfo info;
    call(&Proxy::readCalibrationInfo, info);
    out = info.secondTime;
}

void VelmarHardware::readDriverMethod05Value(double& out) {
    CalibrationInfo info;
    call(&Proxy::readCalibrationInfo, info);
    out = info.temperature;
}

AbsoluteTime VelmarHardware::readDriverMethod05Record() {
    CalibrationInfo info;
    call(&Proxy::readCalibrationInfo, info);
    return info.firstTime;
}

void VelmarHardware::changeCalibrationPassword(const char* currentPassword, const char* newPassword) {
    call(&Proxy::changeCalibrationPassword, currentPassword, newPassword);
}

bool VelmarHardware::isSelfCalibrationAreaCorrupt() {
    return call(&Proxy::isSelfCalibrationAreaCorrupt);
}
bool VelmarHardware::isExternalCalibrationAreaCorrupt() {
    return call(&Proxy::isExternalCalibrationAreaCorrupt);
}
bool VelmarHardware::isUserDataAreaCorrupt() {
    return call(&Proxy::isUserDataAreaCorrupt);
}
std::uint32_t VelmarHardware::getSelfCalibrationDataSize() {
    return call(&Proxy::getSelfCalibrationDataSize);
}
std::uint32_t VelmarHardware::getExternalCalibrationDataSize() {
    return call(&Proxy::getExternalCalibrationDataSize);
}
std::uint32_t VelmarHardware::getUserDataSize() {
    return call(&Proxy::getUserDataSize);
}

// The buffer must have room for the given size; getSelfCalibrationDataSize tells how much the area
// holds. The external and user data reads below follow the same pattern.
std::uint32_t VelmarHardware::readSelfCalibrationData(void* buffer, std::uint32_t size) {
    return call(&Proxy::readSelfCalibrationData, buffer, size);
}
std::uint32_t VelmarHardware::readExternalCalibrationData(void* buffer, std::uint32_t size) {
    return call(&Proxy::readExternalCalibrationData, buffer, size);
}
std::uint32_t VelmarHardware::readUserData(void* buffer, std::uint32_t size) {
    return call(&Proxy::readUserData, buffer, size);
}
void VelmarHardware::writeUserData(const void* data, std::uint32_t size) {
    call(&Proxy::writeUserData, data, size);
}

// Changes only the store in memory; writing the defaults to the board takes a separate flush.
void VelmarHardware::setDefaultCalibrationMap() {
    qxvelmarcaldata::VelmarCalData& store = getCalibrationStore();
    std::vector<std::uint16_t> indexes;
    // Gives the channels consecutive indexes from zero: a count of 2 yields 0 and 1.
    for (std::uint64_t channel = 0; channel < deviceInfo_.channelCount; ++channel)
        indexes.push_back(static_cast<std::uint16_t>(channel));
    // Built completely before the store is touched, so an error while creating the defaults leaves
    // the existing data as it was.
    const qxvelmarcaldata::VelmarCalData defaults = qxvelmarcaldata::createDefaultCalData(indexes);
    store.manufacturingCalData = defaults.manufacturingCalData;
    store.externalCalData = defaults.externalCalData;
    store.selfCalData = defaults.selfCalData;
    // Values derived from the replaced records no longer match them, so the store has to be marked
    // whenever these records change.
    store.derivedDataStale = true;
}

}  // namespace qxVelmarQXFgenPlugin
