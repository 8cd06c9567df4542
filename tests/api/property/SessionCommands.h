#pragma once

// The commands of the property test: each an exported call (or the few calls a user makes together), drawn
// with sound and wrong arguments. A command names what it uses by pick (the n-th waveform, sequence or list
// made, deleted ones included, or one nothing was made under), resolved on the session when it runs, so
// that a shrunk sequence still runs. show() writes the command as C.
#include <memory>

#include <rapidcheck.h>
#include <rapidcheck/state.h>

#include "tests/api/property/PropertySession.h"

namespace sessionProperty {

// The generator keeps no state: what a command may use is the session's.
struct Plan {};

class SessionCommand : public rc::state::Command<Plan, PropertySession> {
public:
    void run(const Plan&, PropertySession& session) const final {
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

}  // namespace sessionProperty
