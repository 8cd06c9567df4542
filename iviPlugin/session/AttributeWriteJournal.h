#pragma once

#include <cstddef>
#include <functional>
#include <utility>

#include "foundation/qxhtl/UndoRecord.h"
#include "iviPlugin/session/Session.h"

namespace qxVelmarQXFgenPlugin {

// What the attribute writes of one exported call replaced while the session generates, so that a call
// refused half-way can put back what its earlier writes changed: while generating, each write reaches the
// running board at once, and a refusal undoes only the write it refuses. While the session does not
// generate nothing is kept: a write then only stores a value, which nothing refuses before the next commit.
//
// The value replaced is read as the attribute's desired value, without its getter's hooks, so that keeping
// it neither verifies nor changes the session. It is put back through the engine as the application's own
// write would be, so that the board and every view of the attribute follow it back; an attribute that
// held its default and that the application had not set is reset instead, so that it reads again as not
// set by the user (an exported configuration leaves it out, as before). Putting back in reverse order
// passes through the states the earlier writes passed through, each of which the session took.
//
// A call that checks a value against what its own earlier writes set keeps them whatever the state
// (Keeping::kAlways), so that a refusal of that check leaves nothing stored.
//
// The values are put back through an UndoRecord: a put-back the running board refuses in turn does not
// hide the refusal that ended the writes, which the caller gets with that failure added to its text, so
// that it learns that the board may keep a write of the refused call.
//
// Thread: the caller of an exported function, under the IVI session lock.
class AttributeWriteJournal {
public:
    enum class Keeping { kWhileGenerating, kAlways };

    // Runs `write`, one engine write of type Value (ViInt32, ViReal64, ViBoolean or ViConstString) of the
    // attribute on the channel name ("" for an attribute of the whole session), keeping first how to put
    // back what it replaces: a failure to keep it leaves the write unmade. The put-back runs only once the
    // write was taken; a refused write changed nothing.
    template <class Value, class Write>
    void record(ViAttr id, const char* channelName, Write&& write) {
        std::function<void()> putBack = putBackOf<Value>(id, channelName);
        if (!putBack)
            return std::forward<Write>(write)();
        undo_.record([this, putBack = std::move(putBack), index = kept_++] {
            if (index < taken_)
                putBack();
        });
        std::forward<Write>(write)();
        taken_ = kept_;
    }

    // Runs writes(journal); when they throw, puts back what they changed, newest first, and lets the
    // refusal through.
    template <class Writes>
    static void allOrNothing(Session& session, Writes&& writes, Keeping keeping = Keeping::kWhileGenerating) {
        AttributeWriteJournal journal(session, keeping);
        journal.undo_.keepOrGiveBack([&] { std::forward<Writes>(writes)(journal); });
    }

    // Runs writes(journal) as a trial: what they changed is put back whether they return or throw.
    template <class Writes>
    static void tryAndGiveBack(Session& session, Writes&& writes) {
        AttributeWriteJournal journal(session, Keeping::kAlways);
        journal.undo_.tryAndGiveBack([&] { std::forward<Writes>(writes)(journal); });
    }

private:
    AttributeWriteJournal(Session& session, Keeping keeping) : session_(session), keeping_(keeping) {}

    // Empty while the session does not generate, unless kept always.
    template <class Value>
    std::function<void()> putBackOf(ViAttr id, const char* channelName);

    Session& session_;
    Keeping keeping_;
    UndoRecord undo_;
    // Put-backs kept, and how many of their writes were taken: the writes run one after another and the
    // first refused ends them.
    std::size_t kept_ = 0;
    std::size_t taken_ = 0;
};

}  // namespace qxVelmarQXFgenPlugin
