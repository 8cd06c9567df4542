/*
 * Opens a board for calibration, prepares its reference clock and pairs the opening with a closing
 * call. Construction resolves the channel numbers first, builds the board object from them, opens
 * it, initialises it and finally takes a name from the shared counter. Until the constructor
 * finishes, a scope guard is responsible for closing the board; afterwards the destructor is.
 * Channel names given later are parsed against the table resolved at construction.
 */
#include "cal/VelmarCalSession.h"

#include <exception>
#include <vector>

#include "foundation/constants/ProductCodes.h"
#include "foundation/qxhtl/ScopeExitCleanupOperation.h"
#include "foundation/qxtrace/Sdbg.h"
#include "hardware/VelmarHardwareFactories.h"
#include "hardware/channelResolution/ChannelResolution.h"
#include "qxslid/channelStrings/ChannelStrings.h"

namespace qxVelmarQXFgenPlugin {

std::uint64_t calSessionNameCounter = 1;

namespace {

constexpr std::int32_t kDestructionTraceLevel = 0x4000;
// The reference clock the board runs on while it is calibrated.
constexpr std::uint32_t kCalibrationClockSource = 2;

const std::string& simulatedModelName() {
    // Never destroyed: a call still running while the process exits reads it.
    static const std::string& name =
        *new std::string(getShortModelNameFromProductId(kSimulatedCalibrationProductCode));
    return name;
}

// Runs in the constructor's initialiser list, before any board object exists, so a failure here
// leaves nothing to close. The simulated kind looks channels up by model name and ignores
// devicePath.
std::vector<std::int32_t> boardChannels(CalSessionKind kind, const std::string& devicePath) {
    const std::vector<std::uint32_t> numbers =
        kind == CalSessionKind::kSimulated
            ? resolveChannelsForSimulatedDevice(simulatedModelName().c_str(), "")
            : resolveChannelsForDevice(devicePath, "");
    return std::vector<std::int32_t>(numbers.begin(), numbers.end());
}

}  // namespace

VelmarCalSession::VelmarCalSession(CalSessionKind kind, const std::string& devicePath, const char* password)
    : kind_(kind),
      password_(password),
      channels_(boardChannels(kind, devicePath)),
      channelContext_(channels_) {
    makeHardware(kind, devicePath);
    hardware_->openCalibrationSession();
    // Created only after the open succeeded. If a later step throws, the destructor of this
    // unfinished object does not run, so this guard has to close the board.
    const auto closeBoard =
        makeScopeExitCleanupOperation(&VelmarHardware::closeCalibrationSession, hardware_);
    initializeAfterOpen();
    // The counter advances only after the name is stored, so a construction that fails earlier
    // uses up no number: the first session named is "1", the next "2".
    name_ = std::to_string(calSessionNameCounter);
    ++calSessionNameCounter;
    closeBoard->dismiss();
}

VelmarCalSession::~VelmarCalSession() {
    try {
        // An exception escaping a destructor would end the process, so a failed close is only
        // traced.
        hardware_->closeCalibrationSession();
    } catch (const std::exception& e) {
        qxsdbg::printLineAtLevel(kDestructionTraceLevel, {__FILE__, __LINE__, "\n"}, "e.what(): %s",
                                 e.what());
    }
}

std::uint32_t VelmarCalSession::channelIndex(const char* channelName) {
    return parseSingleChannel(channelContext_, channelName);
}

void VelmarCalSession::makeHardware(CalSessionKind kind, const std::string& devicePath) {
    const std::vector<std::int32_t>& indices = channels_.channelIndices();
    const std::vector<std::uint32_t> channels(indices.begin(), indices.end());
    // The factory receives the enumerator's number, so renumbering CalSessionKind would change
    // what is requested here.
    hardware_ = makeVelmarHardwareForCalibrationKind(static_cast<std::uint32_t>(kind), devicePath, channels);
}

void VelmarCalSession::initializeAfterOpen() {
    Method21Settings referenceClock{.phaseFrequencyDac = 0x8000};
    // Reading first lets the write change only the clock source; the other fields go back as the
    // read left them. The reset follows once the new record is written.
    hardware_->readReferenceClockRecord(referenceClock);
    referenceClock.refClockSource = kCalibrationClockSource;
    hardware_->writeReferenceClockRecord(referenceClock);
    hardware_->reset();
}

}  // namespace qxVelmarQXFgenPlugin
