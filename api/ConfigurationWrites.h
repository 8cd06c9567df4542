#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "api/AttributeWriteChecks.h"
#include "foundation/qxerr/ParameterValidation.h"
#include "iviPlugin/session/AttributeWriteJournal.h"
#include "iviPlugin/session/ChannelNameExpansion.h"
#include "iviPlugin/session/Session.h"
#include "qxslid/channelStrings/ChannelStrings.h"
#include "session/QXFgenSession.h"

// The attribute writes of the configuration exports and of the other exports that write several attributes
// from their arguments: the channel string is expanded against the repeated-capability table of the
// attribute (blank: every name; an attribute of the whole session gets one write with the empty name), then
// each name is written through the IVI engine as a direct user call, so the engine's write callbacks do the
// checks. An export takes all its writes or none: the first refusal ends it, and what the writes before it
// changed is put back (AttributeWriteJournal) before the refusal is answered.
namespace qxVelmarQXFgenPlugin::configurationWrites {

inline constexpr ViInt32 kDirectUserCall = 1;

// One engine write on one name; Value: ViInt32, ViReal64, ViBoolean or a text (ViConstString), the engine
// setter of that type is used.
template <class Value>
void writeOne(miivi::IviWrapperInterface& engine, const char* channel, ViAttr attributeId, Value value) {
    if constexpr (std::is_same_v<Value, ViInt32>)
        engine.SetAttributeViInt32(channel, attributeId, kDirectUserCall, value, false);
    else if constexpr (std::is_same_v<Value, ViReal64>)
        engine.SetAttributeViReal64(channel, attributeId, kDirectUserCall, value, false);
    else if constexpr (std::is_same_v<Value, ViBoolean>)
        engine.SetAttributeViBoolean(channel, attributeId, kDirectUserCall, value, false);
    else
        engine.SetAttributeViString(channel, attributeId, kDirectUserCall, ViConstString{value}, false);
}

// Each write taken is recorded in the journal; a text is first checked as a terminal name.
template <class Value>
void write(Session& session, AttributeWriteJournal& journal, const char* channels, ViAttr attributeId,
           Value value) {
    constexpr bool kIsText = !std::is_same_v<Value, ViInt32> && !std::is_same_v<Value, ViReal64> &&
                             !std::is_same_v<Value, ViBoolean>;
    using Recorded = std::conditional_t<kIsText, ViConstString, Value>;
    miivi::IviWrapperInterface& engine = *session.wrapper();
    for (const std::string& name :
         qxslid::getChannelNames(session.repeatedCapabilities().findForAttribute(attributeId), channels)) {
        const char* channel = name.c_str();
        if constexpr (kIsText)
            session.driverSession().checkTerminalValue(static_cast<std::int32_t>(attributeId), channel,
                                                       value ? value : "");
        attributeWriteChecks::refuseWhatTheRunningBoardRefuses(session, channel, attributeId,
                                                               Recorded{value});
        journal.record<Recorded>(attributeId, channel,
                                 [&] { writeOne(engine, channel, attributeId, value); });
    }
}

// One attribute on every name the channel string expands to, all names or none.
template <class Value>
void write(Session& session, const char* channels, ViAttr attributeId, Value value) {
    AttributeWriteJournal::allOrNothing(session, [&](AttributeWriteJournal& journal) {
        write(session, journal, channels, attributeId, value);
    });
}

// How an export writes a value other than as its caller gives it: fixed, whatever the caller gives; or
// ranged by the writes before it in the same export (a reference clock's frequency, by the source written
// with it), so that once they are in place it is refused as a check of it is, and they are put back.
enum class WrittenAs { kFixed, kRangedByEarlierWrites };
template <WrittenAs kHow, class Value>
struct Written {
    Value value;
};
template <class Value>
using Fixed = Written<WrittenAs::kFixed, Value>;
template <class Value>
using RangedByEarlierWrites = Written<WrittenAs::kRangedByEarlierWrites, Value>;
template <class Value>
constexpr Fixed<Value> fixed(Value value) {
    return {value};
}
template <class Value>
constexpr RangedByEarlierWrites<Value> rangedByEarlierWrites(Value value) {
    return {value};
}

// A fixed value the session's board never takes is refused, as a Set of it is, on every name the write
// reaches: the export could never be committed on this board. A refusal that names another attribute is a
// tie, which the call takes and the commit refuses, as after the Set.
template <class Value>
void refuseWhatTheBoardNeverTakes(Session& session, const char* channels, ViAttr attributeId, Value value) {
    attributeWriteChecks::refuseWhatTheWriteAloneMeets(session, channels, attributeId, [&] {
        forEachChannelName(session, attributeId, channels, [&](const char* name) {
            session.driverSession().checkAttributeValue(static_cast<std::int32_t>(attributeId), name, value);
        });
    });
}

// The two passes of checkThenWrite over an export's steps: a step is a write, (channels, attribute id,
// value), or require(parameter, name) of a text the export cannot take as null.
struct CheckStep {
    Session& session;
    // Set when a value is checked only once the writes before it are made.
    bool& checkedAfterEarlierWrites;
    // The attribute on each name the writes reach.
    std::vector<AttributeIdentity>& written;
    void require(const char* parameter, const char* name) const {
        hedera::parameterValidation::throwIfNull(parameter, name);
    }
    template <class Value>
    void operator()(const char* channels, ViAttr attributeId, const Value& value) const {
        attributeWriteChecks::refuseWhatTheTableRefuses(session, channels, attributeId, value);
        forEachChannelName(session, attributeId, channels, [&](const char* name) {
            written.push_back({static_cast<std::uint32_t>(attributeId), name});
        });
    }
    template <class Value>
    void operator()(const char* channels, ViAttr attributeId, const Fixed<Value>& fixed) const {
        (*this)(channels, attributeId, fixed.value);
        refuseWhatTheBoardNeverTakes(session, channels, attributeId, fixed.value);
    }
    template <class Value>
    void operator()(const char* channels, ViAttr attributeId,
                    const RangedByEarlierWrites<Value>& ranged) const {
        (*this)(channels, attributeId, ranged.value);
        checkedAfterEarlierWrites = true;
    }
};

struct WriteStep {
    Session& session;
    AttributeWriteJournal& journal;
    void require(const char*, const char*) const {}
    template <class Value>
    void operator()(const char* channels, ViAttr attributeId, const Value& value) const {
        write(session, journal, channels, attributeId, value);
    }
    template <class Value>
    void operator()(const char* channels, ViAttr attributeId, const Fixed<Value>& fixed) const {
        write(session, journal, channels, attributeId, fixed.value);
    }
    template <class Value>
    void operator()(const char* channels, ViAttr attributeId,
                    const RangedByEarlierWrites<Value>& ranged) const {
        forEachChannelName(session, attributeId, channels, [&](const char* name) {
            session.driverSession().checkAttributeValue(static_cast<std::int32_t>(attributeId), name,
                                                        ranged.value);
        });
        write(session, journal, channels, attributeId, ranged.value);
    }
};

// Each value's own trial once every write of the call is made, as a Set of it among them would run it: a
// refusal naming only what the call wrote is the call's, even where the commit's trial of the whole session
// meets a tie first (a square's frequency past its gain path, beside an amplitude past the load's limit).
struct TrialStep {
    Session& session;
    const std::vector<AttributeIdentity>& written;
    void require(const char*, const char*) const {}
    template <class Value>
    void operator()(const char* channels, ViAttr attributeId, const Value& value) const {
        try {
            attributeWriteChecks::refuseWhatTheCommitRefuses(session, channels, attributeId, value);
        } catch (qxerr::Exception& refusal) {
            if (namesOnly(refusal.status(), written))
                throw;
        }
    }
    template <WrittenAs kHow, class Value>
    void operator()(const char* channels, ViAttr attributeId, const Written<kHow, Value>& given) const {
        (*this)(channels, attributeId, given.value);
    }
};

// The commit's trial of the pending values once a call's writes are made, while the board does not
// generate (a write to the running board is checked as it is applied): a refusal that names only what the
// writes gave is the call's own, raised now so that the writes are put back; one that names an attribute
// the call left as it was is a tie, which the call takes and the commit refuses.
inline void refuseWhatTheCommitRefusesOfTheWritesAlone(Session& session,
                                                       const std::vector<AttributeIdentity>& written) {
    try {
        session.driverSession().checkPendingSettings();
    } catch (qxerr::Exception& refusal) {
        if (namesOnly(refusal.status(), written))
            throw;
    }
}

// Whether the commit's trial of the pending values, as they stand, refuses them: a tie is pending.
inline bool refusesThePendingSettings(QXFgenSession& driver) {
    try {
        driver.checkCommit();
    } catch (qxerr::Exception&) {
        return true;
    }
    return false;
}

// What the commit after a write of the value would answer where a tie is pending, which the value's own
// trial does not meet: the commit's trial with the value written, then put back. The trial's refusal, or
// null where the value resolves the tie; none while no tie is pending, and while the board generates, where
// a write is applied at once and no commit follows. Changes nothing.
template <class Value>
std::optional<std::exception_ptr> commitAnswerBesideAPendingTie(Session& session, const char* channels,
                                                                ViAttr attributeId, Value value) {
    QXFgenSession& driver = session.driverSession();
    if (driver.isGenerating() || !refusesThePendingSettings(driver))
        return std::nullopt;
    std::exception_ptr refusal;
    AttributeWriteJournal::tryAndGiveBack(session, [&](AttributeWriteJournal& journal) {
        write(session, journal, channels, attributeId, value);
        try {
            driver.checkCommit();
        } catch (qxerr::Exception&) {
            refusal = std::current_exception();
        }
    });
    return refusal;
}

// The one check-then-write of every exported call that writes several attributes from its arguments: runs
// `writes` (a callable that passes each step to the step object it is given) twice: first every required
// text is looked at and every value run through the chain of checks a Set of it runs
// (attributeWriteChecks::refuseWhatTheTableRefuses), and every fixed value checked for what the board never
// takes, then each is written; so such a value, or an export the board cannot commit, is refused before the
// first write. A write refused after that (while generating, by the running board; a value ranged by the
// writes before it; the commit's trial of the values written together) has the earlier ones put back, and so
// has a refusal of afterWrites, which runs once they are made.
template <class Writes, class AfterWrites>
void checkThenWrite(Session& session, const Writes& writes, AfterWrites&& afterWrites,
                    AttributeWriteJournal::Keeping keeping) {
    bool checkedAfterEarlierWrites = false;
    std::vector<AttributeIdentity> written;
    writes(CheckStep{session, checkedAfterEarlierWrites, written});
    const bool trialAfterTheWrites = !session.driverSession().isGenerating();
    AttributeWriteJournal::allOrNothing(
        session,
        [&](AttributeWriteJournal& journal) {
            writes(WriteStep{session, journal});
            if (trialAfterTheWrites) {
                writes(TrialStep{session, written});
                refuseWhatTheCommitRefusesOfTheWritesAlone(session, written);
            }
            std::forward<AfterWrites>(afterWrites)();
        },
        checkedAfterEarlierWrites || trialAfterTheWrites ? AttributeWriteJournal::Keeping::kAlways : keeping);
}

template <class Writes>
void checkThenWrite(Session& session, const Writes& writes) {
    checkThenWrite(
        session, writes, [] {}, AttributeWriteJournal::Keeping::kWhileGenerating);
}

// checkThenWrite, then commit() with the writes kept whatever the state: a refused commit puts them back.
template <class Writes, class Commit>
void checkThenWriteAndCommit(Session& session, const Writes& writes, Commit&& commit) {
    checkThenWrite(session, writes, std::forward<Commit>(commit), AttributeWriteJournal::Keeping::kAlways);
}

}  // namespace qxVelmarQXFgenPlugin::configurationWrites
