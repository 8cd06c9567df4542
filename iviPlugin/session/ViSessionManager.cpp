#include "iviPlugin/session/ViSessionManager.h"

#include <chrono>
#include <cstring>
#include <thread>

#include "foundation/constants/ProductCodes.h"
#include "foundation/files/LockWait.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/ParameterValidation.h"
#include "foundation/qxhtl/OpenSessionsAtExit.h"
#include "hardware/VelmarHardwareDeviceInfo.h"
#include "hardware/driverProxy/VelmarDriverProxy.h"
#include "hardware/simulated/SimulatedVelmarDriverProxy.h"
#include "iviPlugin/session/CloseCallback.h"
#include "iviPlugin/session/FailureReport.h"
#include "iviPlugin/session/PluginSessionRegistry.h"
#include "iviPlugin/session/Session.h"
#include "iviPlugin/session/SessionBoardLookup.h"
#include "iviPlugin/session/SessionCallFrame.h"
#include "iviPlugin/session/SessionOpenGuards.h"
#include "iviPlugin/session/SystemAPIHelper.h"
#include "miivi/attributes/IviSessionLock.h"
#include "miivi/iviwrapper/IviWrapper.h"
#include "miivi/session/LanguageAccessor.h"
#include "qxslid/DriverSetup.h"
#include "qxslid/OptionInfoFromIVI.h"
#include "qxslid/OptionStringInformation.h"
#include "qxslid/channelStrings/SupportedProductId.h"
#include "qxslid/sessionInformationManager/SessionInformationResources.h"
#include "session/QXFgenSession.h"

namespace qxVelmarQXFgenPlugin {
namespace {

constexpr char kClassPrefix[] = "qxFgen";
constexpr std::int32_t kErrorResourceReserved = qxerr::catalogue::ERR_ALREADY_INITIALIZED.code;
// The engine takes option strings in a buffer of this size, terminator included.
constexpr std::size_t kOptionStringBufferSize = 256;

qxslid::SessionInformationManager& sessionInformationManager() {
    qxerr::Status status;
    qxslid::SessionInformationManager* manager =
        qxslid::getSessionInformationManager(qxslid::sessionInformationResources(), status);
    qxerr::throwIfError(status);
    return *manager;
}

// A longer option string would be cut where the engine gets it; it is refused whole instead.
void checkOptionStringLength(const char* optionString) {
    if (optionString && std::strlen(optionString) >= kOptionStringBufferSize) {
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [](qxerr::ElaborationBuilder& b) {
            b.addUsageString("kUsageTypeParameterName", "optionString");
        });
    }
}

void createIviSession(const char* resourceName, const char* optionString, IviSessionHolder& holder) {
    char options[kOptionStringBufferSize] = {};
    char newResourceName[kOptionStringBufferSize] = {};
    char newOptionString[kOptionStringBufferSize] = {};
    if (optionString)
        std::strncpy(options, optionString, sizeof options - 1);
    miivi::IviWrapper engine(VI_NULL);
    engine.GetInfoFromResourceName(resourceName, options, newResourceName, newOptionString, VI_NULL, false);
    ViSession handle = VI_NULL;
    engine.SpecificDriverNew(kClassPrefix, newOptionString, &handle, false);
    holder.hold(handle);
}

// The first word of the board's device information (its channel count), read through a kernel-driver
// proxy opened for this only.
std::uint64_t readDeviceWord(bool configuredSimulation, const std::string& resourceName,
                             qxslid::DriverSetupParser& driverSetup) {
    std::shared_ptr<VelmarDriverProxyInterface> proxy;
    if (configuredSimulation)
        proxy = std::make_shared<SimulatedVelmarDriverProxy>(getProductId(resourceName, driverSetup));
    else
        proxy = std::make_shared<VelmarDriverProxy>(
            SystemAPIDeviceAccessor(resourceName.c_str()).getInterfacePath());
    return readVelmarHardwareDeviceInfo(*proxy).channelCount;
}

qxslid::SessionDescription describeSession(const qxslid::DeviceInformation& device, ViSession vi,
                                           const qxslid::ProcessInfo& owner, std::uint64_t channelMask,
                                           std::uint64_t deviceWord, qxslid::DriverSetupParser& driverSetup) {
    qxslid::SessionDescription description;
    description.device = device.deviceId;
    description.identity.sessionHandle = vi;
    description.identity.ownerProcess = owner;
    description.identity.registeringProcess = owner;
    const DriverSetupNumber autoClose = readDriverSetupAutoCloseBehavior(driverSetup, "AutoCloseBehavior");
    description.autoCloseBehavior = autoClose.found ? autoClose.value : qxslid::kAutoCloseFromSameProcess;
    description.sessionKind = qxslid::kSessionOnChannels;
    description.channels = channelMask;
    description.deviceChannelCount = deviceWord;
    description.priority = readDriverSetupInt32(driverSetup, "Priority").value;
    const DriverSetupTokens tokens = readDriverSetupTokens(driverSetup);
    for (std::size_t slot = 0; slot < tokens.tokens.size(); ++slot)
        description.tokens[slot] = static_cast<std::int32_t>(tokens.tokens[slot]);
    return description;
}

// Refused before anything is built: a second session under a live handle would be lost at once.
void checkHandleIsFree(ViSession vi) {
    if (miivi::sessionRegistry().find(vi)) {
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_ALREADY_INITIALIZED, [&](qxerr::ElaborationBuilder& b) {
            b.addUsageUInt32("kUsageTypeSessionHandle", static_cast<std::uint32_t>(vi));
        });
    }
}

std::unique_ptr<miivi::IviWrapperInterface> wrapperFor(ViSession vi) {
    return std::make_unique<miivi::IviWrapper>(vi);
}

SessionArguments sessionArguments(ViSession vi, const std::vector<std::uint32_t>& channels,
                                  const miivi::OptionStringInformationInterface& info,
                                  std::uint32_t productId, const OpenContext& context,
                                  bool modularInstruments) {
    SessionArguments arguments;
    arguments.resourceName = info.resourceName();
    arguments.optionString = info.optionString();
    arguments.wrapper = wrapperFor(vi);
    arguments.channels = channels;
    arguments.productId = productId;
    arguments.language = context.language;
    arguments.openedFromGraphicalEnvironment = context.openedFromGraphicalEnvironment;
    arguments.errorAccessor = context.errorAccessor;
    arguments.modularInstruments = modularInstruments;
    return arguments;
}

// Whether the closer had the session to itself by the deadline, and closed it: its lock held and no call
// counted. A call still counted then (one that entered just as the bar came) ends a moment later, so the
// closer looks again, letting the lock go between looks, until the deadline; a call on the closer's own
// thread cannot end while it waits.
bool closedOnceIdle(ViSession vi, const CallsInFlight& calls, qxhtl::ExitDeadline deadline) {
    constexpr auto kLookInterval = std::chrono::milliseconds(1);
    if (CallInProgress::find(vi))
        return false;
    for (;;) {
        {
            const miivi::IviSessionLockBy lock(vi, deadline);
            if (!lock.held())
                return false;
            if (calls.barredAndIdle()) {
                qxerr::Status ignored;
                ViSessionManager::close(vi, ignored, deadline);
                return true;
            }
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(kLookInterval);
    }
}

void closeOpenSessionsAtExit() {
    qxhtl::closeOpenSessionsAtExit([] { return miivi::sessionRegistry().handles(); },
                                   ViSessionManager::closeUnlessBusy);
}

// Every lock the removal of the record waits for, the table's and those of the session's auto-close objects
// that a member of another process may hold, is given up at one deadline: the table's wait from now, or
// the caller's.
qxslid::LockDeadline oneDeadline(qxslid::LockDeadline tableBy) {
    return tableBy == qxslid::kNoDeadline ? qxfiles::lockDeadline() : tableBy;
}

}  // namespace

// New calls are barred while the closer waits, so that they do not keep the session's lock from it. The
// IVI engine keeps its tables to the end. The session's record goes too, unless the table's lock is held
// elsewhere past the deadline.
void ViSessionManager::closeUnlessBusy(ViSession vi, qxhtl::ExitDeadline deadline) {
    const std::shared_ptr<Session> session = getSession(vi);
    if (!session->isOfThisProcess())
        return;
    CallsInFlight& calls = session->callsInFlight();
    calls.bar();
    if (!closedOnceIdle(vi, calls, deadline))
        calls.lift();
}

void ViSessionManager::initWithOptions(const char* resourceName, const char* optionString,
                                       const char* channelName, const OpenContext& context, ViSession* vi) {
    hedera::parameterValidation::throwIfNull(vi, "newVi");
    *vi = VI_NULL;
    miivi::getLanguageAccessor().setDefaultLanguage(context.language);
    qxslid::SessionInformationManager& manager = sessionInformationManager();
    qxerr::Status lockStatus;
    qxslid::LockGuard lock(manager, lockStatus);
    qxerr::throwIfError(lockStatus);

    checkOptionStringLength(optionString);
    const miivi::IviWrapperFactory factory;
    const miivi::OptionStringInformation info(resourceName, optionString, factory, kClassPrefix);
    const std::unique_ptr<qxslid::DriverSetupParser> driverSetup = applyDriverSetup(info);
    const std::vector<std::uint32_t> channels = channelName
                                                    ? resolveSessionChannels(info, *driverSetup, channelName)
                                                    : getSessionChannels(info, *driverSetup);
    IviSessionHolder holder(factory);
    createIviSession(resourceName, optionString, holder);
    const std::unique_ptr<SessionInformationGuard> record = createSessionCore(
        lock, info.resourceName(), holder.handle(), manager, *driverSetup, bitsetFromPositions(channels));
    SessionCreationGuard creation(holder.handle());
    createPluginSession(holder.handle(), channels, info, *driverSetup, context);
    if (info.isLogicalName())
        miivi::IviWrapper(holder.handle()).ApplyDefaultSetup(false);

    creation.commit();
    if (record)
        dismissCleanupGuard(*record);
    *vi = holder.release();
}

void ViSessionManager::init(const char* resourceName, const OpenContext& context, ViSession* vi) {
    initWithOptions(resourceName, "", nullptr, context, vi);
}

void ViSessionManager::initWithOptionString(const char* resourceName, const char* optionString,
                                            const OpenContext& context, ViSession* vi) {
    initWithOptions(resourceName, optionString, nullptr, context, vi);
}

void ViSessionManager::initializeWithChannels(const char* resourceName, const char* channelName,
                                              const char* optionString, const OpenContext& context,
                                              ViSession* vi) {
    initWithOptions(resourceName, optionString, channelName ? channelName : "", context, vi);
}

void ViSessionManager::iviInit(const char* resourceName, const char* optionString, ViSession vi,
                               const OpenContext& context) {
    miivi::IviWrapper wrapper(vi);
    const OptionInfoFromIVI info(resourceName ? resourceName : "", optionString, wrapper);
    const std::unique_ptr<qxslid::DriverSetupParser> driverSetup = applyDriverSetup(info);
    const std::vector<std::uint32_t> channels = getSessionChannels(info, *driverSetup);
    qxslid::SessionInformationManager& manager = sessionInformationManager();
    qxerr::Status lockStatus;
    qxslid::LockGuard lock(manager, lockStatus);
    qxerr::throwIfError(lockStatus);
    // The record lives only while this runs: the coexistence check is made, no record stays.
    const std::unique_ptr<SessionInformationGuard> record = createSessionCore(
        lock, info.resourceName(), vi, manager, *driverSetup, bitsetFromPositions(channels));
    createPluginSession(vi, channels, info, *driverSetup, context);
}

std::unique_ptr<SessionInformationGuard> ViSessionManager::createSessionCore(
    qxslid::LockGuard& lock, const std::string& resourceName, ViSession vi,
    qxslid::SessionInformationManager& manager, qxslid::DriverSetupParser& driverSetup,
    std::uint64_t channelMask) {
    if (miivi::IviWrapper(vi).Simulating())
        return nullptr;
    const qxslid::DeviceInformation device = lookUpDevice(resourceName);
    const std::uint64_t deviceWord = readDeviceWord(device.isSimulated, resourceName, driverSetup);
    auto record = std::make_unique<SessionInformationGuard>(lock, vi, manager);
    qxerr::Status status;
    record->setOwner(qxslid::sessionInformationResources().processChecker().getCurrentProcessInfo(status));
    const qxslid::SessionDescription description =
        describeSession(device, vi, record->owner(), channelMask, deviceWord, driverSetup);
    manager.setCloseFunction(lock, closeThroughSlot, status);
    manager.reserve(lock, device.deviceId, record->owner(), kErrorResourceReserved,
                    qxslid::kSessionOnChannels, channelMask, description.priority,
                    qxslid::kRespectAutoCloseBehavior, status);
    manager.addSession(lock, description, resourceName.c_str(), nullptr, status);
    manager.writeBack(lock, status);
    qxerr::throwIfError(status);
    return record;
}

void ViSessionManager::createPluginSession(ViSession vi, const std::vector<std::uint32_t>& channels,
                                           const miivi::OptionStringInformationInterface& info,
                                           qxslid::DriverSetupParser& driverSetup,
                                           const OpenContext& context) {
    checkHandleIsFree(vi);
    const bool simulate = info.simulate();
    const bool configuredSimulation = !simulate && lookUpDevice(info.resourceName()).isSimulated;
    std::shared_ptr<Session> session;
    if (simulate || configuredSimulation) {
        const bool modularInstruments =
            configuredSimulation &&
            SystemAPIDeviceAccessor(info.resourceName().c_str()).getModularInstrumentsFlag();
        const std::uint32_t productId = getProductId(info.resourceName(), driverSetup);
        checkSupportedProductId(productId);
        session = std::make_shared<Session>(
            sessionArguments(vi, channels, info, productId, context, modularInstruments),
            configuredSimulation);
    } else {
        if (info.resourceName().empty())
            QXERR_THROW_ENTRY(qxerr::catalogue::ERR_RESOURCE_UNKNOWN);
        const SystemAPIDeviceAccessor device(info.resourceName().c_str());
        const BoardLocation board{device.getInterfacePath(), device.getRoutingString(),
                                  device.getVantorResourceName()};
        session = std::make_shared<Session>(sessionArguments(vi, channels, info, device.getSubsystemId(),
                                                             context, device.getModularInstrumentsFlag()),
                                            board, driverSetup);
    }
    registerSession(vi, session);
    closeOpenSessionsAtExit();
}

void ViSessionManager::closeSession(miivi::IviWrapperInterface& wrapper) {
    const std::shared_ptr<Session> session = takeSession(wrapper.getSession());
    session->driverSession().abort();
}

// The session's own lock is had before the table's: a call in flight on the session delays its close
// only, never another session's open or close for as long as it runs.
void ViSessionManager::close(ViSession vi, qxerr::Status& status, qxslid::LockDeadline tableBy) noexcept {
    // Before any lock: a lock of the session that a parent's thread held at the fork stays held in the child.
    if (sessionCall::atBoundary(status, [vi] {
            refuseInheritedSession(vi);
            return VI_SUCCESS;
        }) != VI_SUCCESS)
        return;
    miivi::IviWrapper wrapper(vi);
    std::int32_t language = 0;
    try {
        language = reportLanguage(vi);
        miivi::IviSessionLock sessionLock(wrapper);
        qxerr::Status recordStatus;
        qxerr::Status writeBackStatus;
        qxslid::SessionInformationManager* manager =
            qxslid::getSessionInformationManager(qxslid::sessionInformationResources(), recordStatus);
        std::optional<qxslid::LockGuard> lock;
        if (manager) {
            lock.emplace(*manager, recordStatus, oneDeadline(tableBy));
            manager->removeSessionForCurrentProcess(*lock, vi, recordStatus);
            manager->writeBack(*lock, writeBackStatus);
        }
        closeSession(wrapper);
        // A table held elsewhere, at the first lock or at a lock again after a linked session's close,
        // leaves the record to go as soon as the table can be had (at exit, to the table's cleanup of
        // ended processes); a record removed but not written back leaves the table damaged. The user
        // learns why.
        if (recordStatus.code == qxerr::catalogue::qxapalerr_timeout.code) {
            if (manager && tableBy == qxslid::kNoDeadline)
                manager->removeSessionLaterForCurrentProcess(vi, recordStatus);
            qxerr::throwIfError(recordStatus);
        }
        qxerr::throwIfError(writeBackStatus);
    } catch (...) {
        reportCurrentException(status, vi, language);
    }
    wrapper.Dispose(true);
}

}  // namespace qxVelmarQXFgenPlugin
