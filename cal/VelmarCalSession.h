#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/qxhtl/OwningProcess.h"
#include "frameworks/atat/session/Session.h"
#include "hardware/VelmarHardware.h"
#include "qxslid/channelStrings/ChanCapInfo.h"
#include "qxslid/channelStrings/ChannelStringContext.h"

namespace qxVelmarQXFgenPlugin {

// What a calibration session may do to its board; the value is the open's kind number.
enum class CalSessionKind : std::uint32_t {
    kHardware = 0,
    kSimulated = 1,
    kSelfCal = 2,
    kExternalCal = 3,
    kUtility = 4,
};

// A calibration session: its own board object, opened on a device path outside the IVI session
// machinery (a simulated two-channel board for kSimulated), the board's channel table, the password given
// at open and a name from a process-wide counter. It keeps neither the device path nor a resource name.
//
// Reference counted (atat::Session). Built by an open under the session table's mutex; each calibration
// call holds the session's lock for its body, so one call at a time works on the board and its store.
class VelmarCalSession : public atat::Session {
public:
    // Opens the board, prepares it and names the session; throws, leaving nothing behind, when a step
    // fails (after the board's 0x30 the board's 0x31 is issued first). devicePath is not used by
    // kSimulated.
    VelmarCalSession(CalSessionKind kind, const std::string& devicePath, const char* password);
    // Issues the board's 0x31; never throws.
    ~VelmarCalSession() override;

    std::string getName() const override { return name_; }
    virtual std::shared_ptr<VelmarHardware> getHardware() const { return hardware_; }
    virtual const char* getPassword() const { return password_.c_str(); }
    CalSessionKind kind() const { return kind_; }
    // False in a child made by fork: the session and its board are its parent's.
    bool isOfThisProcess() const { return openedBy_.isThisProcess(); }

    // The number of the one channel that `channelName` names ("0", "1", ...); a text naming several
    // channels, or none, is 0xBFFA0054 with the text, a text the parser refuses the parser's error.
    std::uint32_t channelIndex(const char* channelName);

private:
    void makeHardware(CalSessionKind kind, const std::string& devicePath);
    void initializeAfterOpen();

    std::string name_;
    CalSessionKind kind_;
    std::string password_;
    ChanCapInfo channels_;
    qxslid::ChannelStringContext channelContext_;
    std::shared_ptr<VelmarHardware> hardware_;
    qxhtl::OwningProcess openedBy_;
};

// The name the next session receives (its decimal text); advanced by each construction that gets as far
// as naming. Read and changed only under the session table's mutex.
extern std::uint64_t calSessionNameCounter;

}  // namespace qxVelmarQXFgenPlugin
