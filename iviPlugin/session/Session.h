#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/qxtime/AbsoluteTime.h"
#include "miivi/attributes/InherentAttributes.h"
#include "miivi/errors/ErrorAccessorInterface.h"
#include "miivi/session/Session.h"
#include "qxslid/ChanCapInfo.h"
#include "qxslid/ChannelStringContext.h"
#include "qxslid/DriverSetupParser.h"
#include "session/ChannelConfigurationLock.h"

namespace qxVelmarQXFgenPlugin {

class QXFgenSession;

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
// session's channels, the inherent attributes). Hardware sessions work on a board found through the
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
    void remoteSessionHook() {}

    bool isSimulated() const { return simulated_; }
    std::uint32_t productId() const { return productId_; }
    const std::string& resourceName() const { return resourceName_; }

    void selfCal();
    AbsoluteTime getSelfCalTimestamp();
    // A new driver session (the old one is released first), then every cached IVI value invalidated.
    void reset();
    void resetWithDefaults();
    void resetDevice();
    std::int32_t getError(std::int32_t language, std::int32_t* errorCode, std::int32_t bufferSize,
                          char* description);
    void clearError();
    bool isDone();
    void revisionQuery(char driverRevision[256], char firmwareRevision[256]);
    [[noreturn]] void createWaveformFromFileHWS();

private:
    std::shared_ptr<QXFgenSession> makeDriverSession();
    void setIoResourceDescriptor();
    void setInherentAttributes();
    std::string firmwareRevision();

    ChanCapInfo sessionChannels_;
    ChannelConfigurationLock channelLock_;
    qxslid::ChannelStringContext channelContext_;
    std::string resourceName_;
    std::string optionString_;
    BoardLocation board_;
    std::uint32_t productId_;
    std::string bitfilePath_;
    bool simulated_;
    std::shared_ptr<QXFgenSession> driverSession_;
    miivi::InherentAttributes inherent_;
    miivi::ErrorAccessorInterface* errorAccessor_;
};

}  // namespace qxVelmarQXFgenPlugin
