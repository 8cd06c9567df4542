/*
 * Passes the generation library's board commands on to the kernel-driver proxy, addressed to one
 * channel by the low eight bits of its number. Errors travel in the caller's status, which is
 * handed through and not examined here. Commands 5 and 7 stop here and only set an error code in
 * that status.
 */
#include "hardware/components/engine/WaveformCommandControl.h"

#include "foundation/identity/DeliverableIdentity.h"
#include "foundation/qxerr/ErrorCodes.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// The caller passes its own `__LINE__`, since the macro used in here would give the same line for
// both refused commands.
void reportNotOffered(nQXAPALS100::tStatus& status, int line) {
    nQXAPALS100::tStatus::setCode(status, qxzyl::kErrorSoftwareFault, qx::identity::kComponentName, __FILE__,
                                  line);
}

}  // namespace

void WaveformCommandControl::readHWTraits(qxwgen::HWTraits& traits, tStatus& status, bool refresh) {
    driverProxy_->readWaveformMemoryGeometry(instance(), traits, status, refresh ? 1 : 0);
}

void WaveformCommandControl::writeSettings(const GenerationSettingsBlock& settings, tStatus& status) {
    driverProxy_->writeWaveformGenerationSettings(instance(), settings, status);
}

void WaveformCommandControl::reservedCommand5(std::uint32_t, tStatus& status) {
    reportNotOffered(status, __LINE__);
}

void WaveformCommandControl::configure(tStatus& status, bool flag) {
    driverProxy_->configureWaveformEngine(instance(), status, flag ? 1 : 0);
}

void WaveformCommandControl::reservedCommand7(tStatus& status) {
    reportNotOffered(status, __LINE__);
}

void WaveformCommandControl::initiate(tStatus& status) {
    driverProxy_->initiateWaveformEngine(instance(), status);
}

void WaveformCommandControl::reset(tStatus& status) {
    driverProxy_->resetWaveformEngine(instance(), status);
}

void WaveformCommandControl::abort(tStatus& status) {
    driverProxy_->abortWaveformEngine(instance(), status);
}

void WaveformCommandControl::queryDone(bool& done, tStatus& status) {
    driverProxy_->isWaveformEngineDone(instance(), done, status);
}

void WaveformCommandControl::queryUnderflow(bool& underflow, tStatus& status) {
    driverProxy_->isWaveformEngineOutOfData(instance(), underflow, status);
}

void WaveformCommandControl::startTransfer(const qxwgen::TransferRequest& request, tStatus& status) {
    // The proxy method takes the block form of a request, so the conversion happens here, on the
    // way to the driver.
    driverProxy_->startWaveformTransfer(instance(), qxwgen::toTransferRequestBlock(request), status);
}

void WaveformCommandControl::queryTransferDone(bool& done, tStatus& status) {
    driverProxy_->isWaveformTransferDone(instance(), done, status);
}

void WaveformCommandControl::reservedCommand15(tStatus& status) {
    // Unlike commands 5 and 7 this one does reach the proxy, so its outcome is what the driver
    // leaves in the status.
    driverProxy_->sendReservedWaveformCommand(instance(), status);
}

void WaveformCommandControl::resetStreamPosition(tStatus& status) {
    driverProxy_->resetWaveformStreamPosition(instance(), status);
}

std::uint64_t WaveformCommandControl::queryStreamFreeWords(tStatus& status) {
    // The count is the return value while an error shows only in `status`, so a caller has to look
    // at the status before using the number.
    return driverProxy_->readWaveformStreamFreeWords(instance(), status);
}

}  // namespace qxVelmarQXFgenPlugin
