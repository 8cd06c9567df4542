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
// Every command.
CommandGen sessionCommands(const Plan& plan);
// The few a user of scripts calls, so that their interplay comes up often: named waveforms written,
// replaced and deleted under the scripts that fetch them.
CommandGen scriptCommands(const Plan& plan);
// Sparse markers, marker routing and what plays, with round trips: what a document carries of them.
CommandGen markerCommands(const Plan& plan);
// Frequency lists made, selected, played and deleted.
CommandGen frequencyListCommands(const Plan& plan);

// What each set draws, as the tally labels it: its commands, and the rows and kinds of value they choose
// among.
std::vector<std::string> sessionCommandLabels();
std::vector<std::string> scriptCommandLabels();
std::vector<std::string> markerCommandLabels();
std::vector<std::string> frequencyListCommandLabels();

}  // namespace sessionProperty
