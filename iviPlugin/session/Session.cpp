/*
 * Opens, resets and closes the driver session behind one IVI handle and keeps the engine's
 * attributes in step with it. Both public constructors delegate to the private one, which builds
 * the tables, the driver session and the engine registrations in member order, then writes the
 * inherent attributes. Later calls reach the hardware through driverSession() and the engine
 * through wrapper(). A reset replaces only the driver session and the import/export that refers to
 * it; the channel information, tables and engine registrations stay. Work on the hardware is
 * therefore done through driverSession() at each call, not through a kept pointer.
 */
#include "iviPlugin/session/Session.h"

#include <cstdio>

#include "foundation/constants/ProductCodes.h"
#include "foundation/constants/RepeatedCapabilityNames.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxhtl/MultibyteToUtf8.h"
#include "hardware/BitfilePathLookup.h"
#include "iviPlugin/session/ChannelCapabilityInfoManager.h"
#include "iviPlugin/session/FailureReport.h"
#include "iviPlugin/session/FgenImporterExporter.h"
#include "miivi/attributes/AttributeAccess.h"
#include "miivi/revision/RevisionQuery.h"
#include "qxslid/channelStrings/ChannelStrings.h"
#include "session/VelmarQXFgenSession.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// Not marked as set by the user.
constexpr ViInt32 kDriverValue = 4;

constexpr char kManufacturer[] = "Halvard";
constexpr char kDriverDescription[] = "QX-FGEN Driver";
constexpr ViInt32 kClassSpecMajorVersion = 5;
constexpr ViInt32 kClassSpecMinorVersion = 2;
constexpr char kSupportedModels[] =
    "ZEDo-6614 (1CH), ZEDo-6614 (2CH), ZEDo-6624 (1CH), ZEDo-6624 (2CH), ZEDo-6634 (1CH), ZEDo-6634 (2CH)";
constexpr char kNoFirmwareRevision[] = "Not Available";
constexpr char kRemoteLibrary[] = "libqxFgen.so";
constexpr char kRemotePrefix[] = "qxFgen_";

// A table that cannot be built throws its status.
qxslid::RepCapInfo repCapTable(const char* names, const char* nameUsage) {
    qxerr::Status status;
    qxslid::RepCapInfo table(names, status, nameUsage);
    // Turning the status into an exception lets this run in the constructor's initialiser list,
    // where a failed table then ends the construction.
    if (status.isError())
        qxerr::throwStatus(status);
    return table;
}

}  // namespace

// Reading arguments.productId beside std::move(arguments) is sound because the private constructor
// takes an rvalue reference: the move is only a cast, and no field is emptied before that
// constructor's body of initialisers starts, after the bitfile path has been worked out.
Session::Session(SessionArguments arguments, const BoardLocation& board,
                 qxslid::DriverSetupParser& driverSetup)
    : Session(std::move(arguments), board, getBitfilePath(driverSetup, arguments.productId), false, true) {}

// Under the IVI Simulate setting the engine's own I/O resource descriptor stays.
Session::Session(SessionArguments arguments, bool configuredSimulation)
    : Session(std::move(arguments), BoardLocation{}, std::string(), true, configuredSimulation) {}

// Members are initialised in the order the class declares them, and several depend on it.
// makeDriverSession() reads simulated_, productId_, board_, bitfilePath_ and the channel members,
// so driverSession_ must be declared after them. The three capability tables must likewise precede
// repeatedCapabilities_, which keeps pointers to them; destruction in reverse order then removes
// the engine's tables while the pointed-to tables and the wrapper in the base class still exist.
Session::Session(SessionArguments&& arguments, const BoardLocation& board, std::string bitfilePath,
                 bool simulated, bool publishResourceName)
    : miivi::Session(std::move(arguments.wrapper), arguments.language,
                     arguments.openedFromGraphicalEnvironment),
      channelInfo_(arguments.channels),
      channelContext_(channelInfo_.sessionChannelTable()),
      resourceName_(std::move(arguments.resourceName)),
      optionString_(std::move(arguments.optionString)),
      board_(board),
      productId_(arguments.productId),
      bitfilePath_(std::move(bitfilePath)),
      scriptTriggers_(repCapTable(kScriptTriggerNameList, "kUsageTypeScriptTriggerName")),
      markerEvents_(repCapTable(kMarkerNameList, "kUsageTypeMarkerName")),
      powerEnable_(repCapTable(kPowerEnableTerminal, "kUsageTypeTerminalName")),
      simulated_(simulated),
      driverSession_(makeDriverSession()),
      inherent_(*wrapper()),
      repeatedCapabilities_(*wrapper(), channelInfo_.sessionChannelTable(), scriptTriggers_, markerEvents_,
                            powerEnable_),
      attributeTable_(*wrapper()),
      errorAccessor_(arguments.errorAccessor),
      remoteSessions_(static_cast<std::int32_t>(wrapper()->getSession()), resourceName_.c_str(),
                      kRemoteLibrary, kRemotePrefix),
      sessionInformation_(describeSession()) {
    // Called for its effect, not its result: the import/export is built during the open, so a
    // failure to build it fails the open.
    importerExporter();
    // A board configured as simulated has both simulated_ and publishResourceName true, so it gets
    // simulated hardware but still publishes its resource name. Only IVI Simulate leaves both
    // publishing steps out.
    if (publishResourceName)
        setIoResourceDescriptor();
    setInherentAttributes();
    if (publishResourceName)
        remoteSessions_.allocateServer(true, arguments.modularInstruments);
}

Session::~Session() {
    remoteSessions_.freeServer();
}

QXFgenSession& Session::driverSession() const {
    // The pointer is empty once reset() has released the old driver session and making the new one
    // has thrown.
    if (!driverSession_) {
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault, [](qxerr::ElaborationBuilder& b) {
            b.addComment("The session lost its driver session in a reset.");
        });
    }
    return *driverSession_;
}

std::shared_ptr<QXFgenSession> Session::makeDriverSession() {
    const auto productCode = static_cast<std::int32_t>(productId_);
    if (simulated_)
        return makeSimulatedVelmarQXFgenSession(channelContext_, channelInfo_.channelConfigurationLock(),
                                                productCode);
    return makeVelmarQXFgenSession(board_.devicePath, board_.routingText, board_.vantorResourceName,
                                   channelContext_, channelInfo_.channelConfigurationLock(), bitfilePath_,
                                   wrapper()->getSession(), productCode);
}

void Session::setIoResourceDescriptor() {
    std::string descriptor;
    // Only a negative result is an error; zero and positive results go on to the write.
    if (const std::int32_t err = qxsstutf8::utf8ToMbs(resourceName_.c_str(), false, descriptor); err < 0)
        QXERR_THROW_FORWARDED(err, qxerr::forwarded::err);
    miivi::setAttribute(*wrapper(), VI_NULL, IVI_ATTR_IO_RESOURCE_DESCRIPTOR, 0, descriptor);
}

void Session::setInherentAttributes() {
    miivi::setAttribute(inherent_.instrumentManufacturer, kManufacturer);
    miivi::setAttribute(inherent_.specificDriverVendor, kManufacturer);
    miivi::setAttribute(inherent_.specificDriverDescription, kDriverDescription);
    miivi::setAttribute(inherent_.specificDriverClassSpecMajorVersion, kClassSpecMajorVersion);
    miivi::setAttribute(inherent_.specificDriverClassSpecMinorVersion, kClassSpecMinorVersion);
    miivi::setAttribute(inherent_.supportedInstrumentModels, kSupportedModels);
    miivi::setAttribute(inherent_.instrumentModel, getModelNameFromProductId(productId_));
    miivi::setAttribute(inherent_.simulate, static_cast<ViBoolean>(simulated_ ? VI_TRUE : VI_FALSE));
    miivi::RevisionQuery::registerCallbacks(*wrapper());
    // Reads the hardware unless the engine is simulating, so the driver session must exist before
    // setInherentAttributes() runs.
    miivi::setAttribute(*wrapper(), VI_NULL, IVI_ATTR_INSTRUMENT_FIRMWARE_REVISION, kDriverValue,
                        firmwareRevision());
}

std::string Session::firmwareRevision() {
    // The engine is asked here rather than simulated_; setInherentAttributes() has written the
    // simulate attribute by the time it calls this.
    if (wrapper()->Simulating())
        return kNoFirmwareRevision;
    // Room for "0x", eight hexadecimal digits and the terminating null: 2 + 8 + 1 = 11. A value of
    // 0x1234 is padded to "0x00001234", so the text has the same length for every 32-bit value.
    char text[11];
    std::snprintf(text, sizeof text, "0x%08x",
                  static_cast<unsigned>(driverSession().getHardware()->readFirmwareInfo()));
    return text;
}

AbsoluteTime Session::getSelfCalTimestamp() {
    // Simulated hardware has no stored record to read; the current time is returned, so two calls
    // can give different answers.
    if (simulated_)
        return AbsoluteTime::nowUtc();
    return driverSession().getHardware()->readDriverMethod05Record();
}

void Session::reset() {
    // The import/export refers to the driver session; the board is never held by two driver sessions.
    importerExporter_.reset();
    driverSession_.reset();
    // If this throws, driverSession_ stays empty and the engine's values are not invalidated.
    // reset() does not go through driverSession(), so it can be called again to retry.
    driverSession_ = makeDriverSession();
    wrapper()->InvalidateAllAttributes(false);
}

void Session::resetWithDefaults() {
    // The defaults go on after the reset, so that they are applied with the new driver session in
    // place.
    reset();
    wrapper()->ApplyDefaultSetup(false);
}

void Session::resetDevice() {
    // The board is reset through the current driver session, which must still exist; only then
    // does reset() replace it.
    if (!simulated_)
        driverSession().getHardware()->resetDevice();
    reset();
}

std::int32_t Session::getError(std::int32_t language, std::int32_t* errorCode, std::int32_t bufferSize,
                               char* description) {
    return errorAccessor_->getError(language, *wrapper(), true, errorCode, bufferSize, description,
                                    kErrorReportFlags);
}

void Session::clearError() {
    wrapper()->ClearErrorInfo(false);
}

bool Session::isDone() {
    driverSession().getHardware()->runSelfTest();
    return driverSession().getHardware()->isDone();
}

void Session::configureChannels(const char* channels) {
    ChannelCapabilityInfoManager::checkChannelsToConfigure(channelInfo_, channels);
    // Dropped before the expert starts over, so no answer from before the channel change remains
    // even if updateExpert() throws.
    repeatedCapabilities_.invalidate();
    driverSession().updateExpert();
}

void Session::resetAttribute(const char* channels, ViAttr attributeId) {
    // The table may be null, for an attribute that is not repeated, and is handed on as it is.
    // Names are reset one by one: if the second of three throws, the first stays reset and the
    // third is not touched.
    for (const std::string& name :
         qxslid::getChannelNames(repeatedCapabilities_.findForAttribute(attributeId), channels))
        wrapper()->ResetAttribute(name.c_str(), attributeId, false);
}

void Session::revisionQuery(char driverRevision[256], char firmwareRevision[256]) {
    // An array parameter is only a pointer in C++, so the 256 in the signature is not enforced:
    // the caller must supply buffers of at least that size, which is what the engine is told here.
    wrapper()->GetAttributeViString(VI_NULL, IVI_ATTR_SPECIFIC_DRIVER_REVISION, 0, 256, driverRevision,
                                    false);
    wrapper()->GetAttributeViString(VI_NULL, IVI_ATTR_INSTRUMENT_FIRMWARE_REVISION, 0, 256, firmwareRevision,
                                    false);
}

}  // namespace qxVelmarQXFgenPlugin
