/*
 * Drives a generator session through its state machine and serves the attribute and trigger calls
 * around it. A commit compares the board's self-calibration counter with the stored value and,
 * when they differ, steps back and reloads before it goes on. Initiation makes the same comparison
 * after the engines are prepared and repeats the whole round until the two agree. The board, the
 * state machine and the stored counter come from accessors of the derived session, so these steps
 * need that session to be fully built.
 */
#include "session/QXFgenSession.h"

#include "foundation/FixedPoint/CompareDoubles.h"
#include "foundation/constants/AttributeIds.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxhtl/ScopeExitCleanupOperation.h"
#include "frameworks/amiss/sessionState/SessionState.h"
#include "qxslid/channelStrings/ChannelStrings.h"
#include "session/SessionErrors.h"
#include "session/TriggerIndex.h"

namespace qxVelmarQXFgenPlugin {

using namespace sessionErrors;

// The client is made last, when the registry and the channel context are ready. The derived
// session does not exist yet, so the client's constructor may keep the reference but must not call
// the pure virtual accessors through it.
QXFgenSession::QXFgenSession(qxslid::ChannelStringContext& channelContext, std::uint32_t iviSession)
    : registry_(IVI_ERROR_ATTRIBUTE_NOT_SUPPORTED, IVI_ERROR_INVALID_ATTRIBUTE_TYPE,
                qxzyl::kErrorSoftwareFault),
      channelContext_(&channelContext),
      lockstepClient_(std::make_unique<AutoLockstepClient>(*this, iviSession)) {}

// Members go in reverse order, so the client is destroyed while the registry it can reach is still
// there; the derived session is already gone by then.
QXFgenSession::~QXFgenSession() = default;

void QXFgenSession::verify() {
    getStateTransition()->verify();
}

void QXFgenSession::invalidateVerification() {
    getStateTransition()->unverify();
}

// The order matters. A step back that is refused throws before anything is reloaded, and the
// counter is stored only after the reload has succeeded. Until then the stored value stays
// different, so the next commit finds the change again.
void QXFgenSession::adoptCalibrationChange(VelmarHardwareInterface& board, std::uint32_t value) {
    getStateTransition()->unverify();
    board.reloadSelfCalibrationData();
    setCommittedHardwareValue(value);
}

void QXFgenSession::commit() {
    const std::shared_ptr<VelmarHardwareInterface> board = getHardware();
    const std::uint32_t value = board->readSelfCalibrationCounter();
    if (value != getCommittedHardwareValue())
        adoptCalibrationChange(*board, value);
    commitKeepingMarkers(*board);
}

// A verify that passed wrote the sparse markers; a commit refused after it puts them back and leaves the
// session to verify again, so that the next commit writes them from the attributes once more.
void QXFgenSession::commitKeepingMarkers(VelmarHardwareInterface& board) {
    // Without a waveform engine there are no markers to keep, so a refusal goes straight to the
    // caller.
    if (!board.hasWfmEngine())
        return getStateTransition()->commit();
    try {
        board.wfmEngine().keepMarkersOnRefusal([this] { getStateTransition()->commit(); });
    } catch (...) {
        if (getStateAccessor()->getState() == amiss::kVerified)
            getStateTransition()->unverify();
        throw;
    }
}

void QXFgenSession::invalidateCommit() {
    getStateTransition()->uncommit();
}

// One round of initiation. With 5 stored and 6 read after the preparation, the preparation is
// undone, 6 is stored and the answer is false; the next round commits again, reads 6 and starts
// generation.
bool QXFgenSession::tryInitiate(VelmarHardwareInterface& board) {
    commitKeepingMarkers(board);
    board.prepareEngines();
    // Armed only once prepareEngines has returned. From here an exception from the counter read or
    // from the initiate step undoes the preparation on the way out.
    const std::shared_ptr<ScopeExitCleanupOperationInterface> unprepare =
        makeScopeExitCleanupOperation(&HardwareInterface::invokeEnginesMethod33, &board);
    const std::uint32_t value = board.readSelfCalibrationCounter();
    if (value == getCommittedHardwareValue()) {
        getStateTransition()->initiate();
        unprepare->dismiss();
        return true;
    }
    // Dismissed before the explicit call, so that the preparation is undone once and not a second
    // time when the guard leaves scope.
    unprepare->dismiss();
    board.invokeEnginesMethod33();
    adoptCalibrationChange(board, value);
    return false;
}

void QXFgenSession::initiate() {
    const std::shared_ptr<VelmarHardwareInterface> board = getHardware();
    while (!tryInitiate(*board)) {
    }
}

void QXFgenSession::abort() {
    getStateTransition()->abort();
    getHardware()->invokeEnginesMethod33();
}

bool QXFgenSession::isGenerating() {
    return getStateAccessor()->getState() == amiss::kGenerating;
}

bool QXFgenSession::isHardwareDone() {
    return getHardware()->isDone();
}

void QXFgenSession::sendSoftwareEdgeTrigger(std::int32_t trigger, const char* identifier) {
    const std::uint32_t index = triggerIndexFromName(trigger, identifier);
    if (!isGenerating())
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorCannotPerformOpWhenTaskNotRunning);
    getHardware()->sendSoftwareTrigger(index);
}

bool QXFgenSession::isAttributeRegistered(const std::int32_t& id, const char* channelName) {
    return registry_.isRegistered(static_cast<std::uint32_t>(id), channelName);
}

bool QXFgenSession::hasAttribute(std::int32_t id, const char* channelName) {
    return isAttributeRegistered(id, channelName);
}

void QXFgenSession::resetAttribute(const std::int32_t& id, const char* channelName) {
    registry_.getAttribute(static_cast<std::uint32_t>(id), channelName).reset();
}

void QXFgenSession::resetAllAttributes() {
    invalidateVerification();
    for (iattr::AttributeBaseInterface* attribute : registry_.attributes())
        attribute->reset();
}

void QXFgenSession::defineUserStandardWaveform(const char*, std::uint32_t, const double*) {
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_FUNCTION_NOT_SUPPORTED_IVI);
}

void QXFgenSession::clearUserStandardWaveform(const char*) {
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_FUNCTION_NOT_SUPPORTED_IVI);
}

void QXFgenSession::readCurrentTemperature(double& temperature) {
    temperature = getHardware()->readBoardTemperature();
}

std::vector<unsigned int> QXFgenSession::getChannelNumbers(const char* channels) {
    return qxslid::getChannelNumbers(*channelContext_, channels ? channels : "");
}

void QXFgenSession::refreshComputedAttribute(std::uint32_t id, const char* channelName) {
    if (id == attributeId::kLockstepIoConnectorDelay)
        setComputedAttribute(id, channelName, computeWithExpert());
}

void QXFgenSession::setComputedAttribute(std::uint32_t id, const char* channelName, double value) {
    findPublicAPIAttribute<double>(registry_, id, channelName).set(value);
}

double QXFgenSession::getLockstepPeriod() {
    refreshComputedAttribute(attributeId::kLockstepFineAdjustmentPeriod, "");
    const double period =
        findPublicAPIAttribute<double>(registry_, attributeId::kLockstepFineAdjustmentPeriod, "").get();
    // The tolerance makes a period very close to zero count as zero. Callers use the period as a
    // modulus and as a range bound, where zero would be meaningless.
    if (compareWithTolerance(period, 0.0) == 0) {
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault, [](qxerr::ElaborationBuilder& b) {
            b.addComment("Required attributes are incorrect.");
        });
    }
    return period;
}

}  // namespace qxVelmarQXFgenPlugin
