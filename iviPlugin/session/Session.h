#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/qxhtl/OwningProcess.h"
#include "foundation/qxtime/AbsoluteTime.h"
#include "impexp/importexport/SessionInformation.h"
#include "iviPlugin/session/CallsInFlight.h"
#include "iviPlugin/session/IviAttributeTable.h"
#include "iviPlugin/session/RepeatedCapabilityInfoContainer.h"
#include "iviPlugin/session/SessionChannelInfo.h"
#include "miivi/attributes/InherentAttributes.h"
#include "miivi/errors/ErrorAccessorInterface.h"
#include "miivi/session/Session.h"
#include "qxslid/DriverSetupParser.h"
#include "qxslid/channelStrings/ChannelStringContext.h"
#include "qxslid/channelStrings/RepCapInfo.h"
#include "session/remote/RemoteSessionManager.h"

namespace qxVelmarQXFgenPlugin {

class QXFgenSession;
class FgenImporterExporter;

// What every plug-in session is opened with.
struct SessionArguments {
    std::string resourceName;
    std::string optionString;
    std::unique_ptr<miivi::IviWrapperInterface> wrapper;  // of the session's handle; the session owns it
    std::vector<std::uint32_t> channels;                  // the session's channels, in order
    std::uint32_t productId = 0;
    std::int32_t language = 0;
    bool openedFromGraphicalEnvironment = false;
    miivi::ErrorAccessorInterface* errorAccessor = nullptr;  // process-wide, not owned
    bool modularInstruments = false;
};

// Where the system configuration says a real board is.
struct BoardLocation {
    std::string devicePath;
    std::string routingText;
    std::string vantorResourceName;
};

// The IVI-facing session of one handle: owns the driver session and what ties the IVI engine to it (the
// channel and repeated-capability tables, the inherent attributes). Hardware sessions work on a board found through the
// system configuration; simulated ones (IVI Simulate, or a board the configuration holds as simulated)
// on simulated hardware.
//
// No lock of its own: every operation runs under the IVI session lock of its handle (exported calls and
// engine callbacks), which serialises them. Construction fails whole: members built so far are destroyed.
// The destructor neither disposes the IVI session nor touches the session table.
class Session : public miivi::Session {
public:
    // A hardware session; brings the board up.
    Session(SessionArguments arguments, const BoardLocation& board, qxslid::DriverSetupParser& driverSetup);
    // A simulated session; configuredSimulation: the system configuration holds the board as simulated.
    Session(SessionArguments arguments, bool configuredSimulation);
    ~Session() override;

    // Throws 0xBFFA9178 after a reset whose new driver session could not be made.
    QXFgenSession& driverSession() const;
    // Runs on every exported call after the lookup.
    void remoteSessionHook() { remoteSessions_.revokeControl(); }
    // The calls from outside now running on the session.
    CallsInFlight& callsInFlight() { return callsInFlight_; }
    // False in a child made by fork: the session, its board and its record are its parent's.
    bool isOfThisProcess() const { return openedBy_.isThisProcess(); }

    bool isSimulated() const { return simulated_; }
    const SessionChannelInfo& channelInfo() const { return channelInfo_; }
    const RepeatedCapabilityInfoContainer& repeatedCapabilities() const { return repeatedCapabilities_; }
    std::uint32_t productId() const { return productId_; }
    const std::string& resourceName() const { return resourceName_; }

    AbsoluteTime getSelfCalTimestamp();
    // A new driver session (the old one is released first), then every cached IVI value invalidated.
    void reset();
    void resetWithDefaults();
    void resetDevice();
    std::int32_t getError(std::int32_t language, std::int32_t* errorCode, std::int32_t bufferSize,
                          char* description);
    void clearError();
    bool isDone();
    // Makes the channels the string names the session's channels, then has the expert start over. Later
    // attribute-configuration imports and exports describe the new channels.
    void configureChannels(const char* channels);
    // Resets the attribute on every name the list expands to (blank: all names of its table), in order.
    void resetAttribute(const char* channels, ViAttr attributeId);
    void revisionQuery(char driverRevision[256], char firmwareRevision[256]);

    // One engine write of an attribute on one channel name ("" for an attribute of the whole session), as
    // the application's own call; the engine's write callback sets the attribute object.
    void setAttributeViInt32(const char* channelName, ViAttr id, ViInt32 value);
    void setAttributeViReal64(const char* channelName, ViAttr id, ViReal64 value);
    void setAttributeViString(const char* channelName, ViAttr id, const char* value);
    void setAttributeViBoolean(const char* channelName, ViAttr id, ViBoolean value);
    void setAttributeViSession(const char* channelName, ViAttr id, ViSession value);

    // The attribute object's value read past the engine: its getter policies run, no engine callback
    // and no pre-read refresh. No attribute of that identifier, channel and type: the registry's error.
    ViInt32 readAttributeViInt32(ViAttr id, const char* channelName);
    ViInt64 readAttributeViInt64(ViAttr id, const char* channelName);
    ViReal64 readAttributeViReal64(ViAttr id, const char* channelName);
    std::uint32_t readAttributeViUInt32(ViAttr id, const char* channelName);
    ViBoolean readAttributeViBoolean(ViAttr id, const char* channelName);
    std::string readAttributeString(ViAttr id, const char* channelName);

    // A text attribute on one channel name, read as retrievalMode says (0 through the engine, 1 directly).
    std::string getChannelAttributeViStringWithOptions(const char* channelName, ViAttr id,
                                                       ViInt32 retrievalMode);
    // A text attribute on every name of a channel list, copied by the IVI buffer convention; every name must
    // give the same text (0xBFFA0010 otherwise). Answers 0 when it fit, else the size the text needs. A
    // negative bufferSize is refused (0xBFFA000F) before anything is read.
    ViStatus getAttributeViStringWithOptions(const char* channelList, ViAttr id, ViInt32 retrievalMode,
                                             ViInt32 bufferSize, char* value);
    // An attribute configuration is exported only while every channel generates in output mode 0 or 1
    // (0xBFFA2003 otherwise).
    void checkExportAllowed();
    // Nothing for a simulated session, else the driver session's self-calibration.
    void selfCal();

    // Attribute configuration. An import changes nothing before its input and document passed their
    // checks; then the driver session's attributes go back to their defaults, every IVI value is invalidated
    // and the waveform memory is cleared before the document is applied. An export is refused as
    // checkExportAllowed says; the buffer export answers the size needed for size 0, else 0.
    void importAttributeConfigurationBuffer(std::int32_t size, const char* configuration);
    void importAttributeConfigurationFile(const char* fileName);
    std::int32_t exportAttributeConfigurationBuffer(std::int32_t size, char* configuration);
    void exportAttributeConfigurationFile(const char* fileName);

private:
    // publishResourceName: the I/O resource descriptor and the remote-session server are set up.
    Session(SessionArguments&& arguments, const BoardLocation& board, std::string bitfilePath, bool simulated,
            bool publishResourceName);
    std::shared_ptr<QXFgenSession> makeDriverSession();
    void setIoResourceDescriptor();
    void setInherentAttributes();
    std::string firmwareRevision();
    impexp::SessionInformation describeSession() const;
    // Makes the description name the session's current channels. Enough after a channel change: the
    // import/export reads the description in place, and its attribute set follows the engine's channel
    // table, which keeps the channels of the open.
    void refreshSessionDescription();
    // Built with each driver session, which it refers to; rebuilt on first use after a reset. Describes the
    // session's channels as they are at the call.
    FgenImporterExporter& importerExporter();
    void prepareForImport();

    SessionChannelInfo channelInfo_;
    qxslid::ChannelStringContext channelContext_;
    std::string resourceName_;
    std::string optionString_;
    BoardLocation board_;
    std::uint32_t productId_;
    std::string bitfilePath_;
    qxslid::RepCapInfo scriptTriggers_;
    qxslid::RepCapInfo markerEvents_;
    qxslid::RepCapInfo powerEnable_;
    bool simulated_;
    std::shared_ptr<QXFgenSession> driverSession_;
    miivi::InherentAttributes inherent_;
    RepeatedCapabilityInfoContainer repeatedCapabilities_;
    IviAttributeTable attributeTable_;
    miivi::ErrorAccessorInterface* errorAccessor_;
    nQXMIRemote100::RemoteSessionManager remoteSessions_;
    impexp::SessionInformation sessionInformation_;
    std::unique_ptr<FgenImporterExporter> importerExporter_;
    CallsInFlight callsInFlight_;
    qxhtl::OwningProcess openedBy_;
};

}  // namespace qxVelmarQXFgenPlugin
