#pragma once

// The commands of the property test: each an exported call (or the few calls a user makes together), drawn
// with sound and wrong arguments. A command names what it uses by pick (the n-th waveform, sequence or list
// made, deleted ones included, or one nothing was made under), resolved on the session when it runs, so
// that a shrunk sequence still runs. show() writes the command as C.
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <rapidcheck.h>
#include <rapidcheck/state.h>

#include "tests/api/property/PropertySession.h"

namespace sessionProperty {

// The generator keeps no state: what a command may use is the session's.
struct Plan {};

// How often each command, and each row and kind of value of its tables, came up in the sequences run.
class DrawTally {
public:
    static void drawn(const std::string& label) { ++counts()[label]; }
    static std::map<std::string, long>& counts();
    // A command's label: its class's name.
    static std::string commandLabel(const std::type_info& command);
};

class SessionCommand : public rc::state::Command<Plan, PropertySession> {
public:
    void run(const Plan&, PropertySession& session) const final {
        DrawTally::drawn(DrawTally::commandLabel(typeid(*this)));
        act(session);
        // A holder takes its event's terminal when the session is next verified, which every read does.
        if (session.expected.pendingValuesSound())
            session.expected.releaseHeldTerminals();
        session.checkReadBack();
    }

private:
    virtual void act(PropertySession& session) const = 0;
};

using CommandGen = rc::Gen<std::shared_ptr<const rc::state::Command<Plan, PropertySession>>>;

// A set of commands a sequence draws from, with what it draws as the tally labels it: its commands, and the
// rows and kinds of value they choose among.
struct CommandSet {
    const char* label;
    CommandGen (*commands)(const Plan&);
    std::vector<std::string> (*labels)();
    // How much longer than RapidCheck's size its sequences are drawn.
    double lengthScale = 1;
};

// Every command.
extern const CommandSet kAllCalls;
// The few a user of scripts calls, so that their interplay comes up often: named waveforms written,
// replaced and deleted under the scripts that fetch them.
extern const CommandSet kScripts;
// Sparse markers, marker routing and what plays, with round trips: what a document carries of them.
extern const CommandSet kMarkers;
// Frequency lists made, selected, played and deleted.
extern const CommandSet kFrequencyLists;
// The attribute calls and the start trigger beside what their rows name, so that a run draws every row and
// every kind of value of them many times over.
extern const CommandSet kAttributes;
// The sample clock's adjustment beside refused commits.
extern const CommandSet kDelayAdjustments;

}  // namespace sessionProperty

namespace sessionProperty {

// Commands built with the values given rather than drawn: the steps of a sequence kept from a fault it
// found, which replays it whatever the draws become. Each takes what its show() writes: a pick names the
// n-th waveform, sequence or list made (-1 one nothing was made under), a name its index in the names the
// commands draw (waveforms "wa", "wb"; scripts "s1", "s2"), a size the samples of each channel.
using Step = std::shared_ptr<const rc::state::Command<Plan, PropertySession>>;
namespace steps {

Step createWaveform(int perChannel, int level, bool fromFile = false);
Step writeNamedWaveform(int name, int perChannel, int level);
Step replaceNamedWaveform(int name, int perChannel, int level);
Step deleteNamedWaveform(int name);
Step clearArbWaveform(int pick);
Step clearArbMemory();
Step createArbSequence(std::vector<int> picks, std::vector<int> loops);
Step writeScript(int script, std::vector<int> names);
Step createFreqList();
Step clearFreqList(int pick);
Step configureSparseMarker(int marker, int pick, const char* destination);
Step disableAllSparseMarkers();
Step routeMarker(int marker, const char* terminal, bool byAttribute);
// IVIFGEN_ATTR_SPARSEMARKER_DESTINATION set on the marker event ("Marker0", "Marker1").
Step markerDestination(int event, const char* terminal);
// ConfigureOutputMode and the call that selects the pick in it (FUNC: a sine of 1 V at 1 kHz).
Step selectOutput(Mode mode, int pick);
Step selectFunction(ViInt32 waveform, double amplitude, double frequency);
Step playScript(int script);
Step freqListHandle(int pick);
Step triggerSource(ViInt32 source, bool byAttribute);
Step digitalEdgeStartTrigger(const char* terminal);
Step disableStartTrigger();
Step softwareEdgeStartTrigger();
// Enable... or Disable...DigitalFilter or AnalogFilter, on "0" or on every channel ("").
Step switchFilter(bool digital, bool enable, bool everyChannel);
Step streamingWaveform(int pick);
Step streamingWaveformName(int name);
// A Set or Check of channel 0's attribute, written as its text.
Step setAttribute(ViAttr id, const std::string& value);
Step checkAttribute(ViAttr id, const std::string& value);
Step resetAttribute(ViAttr id);
// The Check, Set and Commit of the attribute, then its value read before set back; value draws the value.
Step anyAttribute(ViAttr id, int value);
Step commit();
Step initiate();
Step abort();
Step reset();
Step roundTrip();

}  // namespace steps
}  // namespace sessionProperty
