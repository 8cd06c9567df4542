#pragma once

#include <array>
#include <concepts>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "api/ValueNoModeTakes.h"
#include "api/include/qxFgenVelmar.h"
#include "attributes/iviFgen/conversion/SetConversionCheck.h"
#include "attributes/table/SettableValueCheck.h"
#include "attributes/table/TerminalNameCheck.h"
#include "experts/attributes/AttributeCatalogue.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxerr/ParameterValidation.h"
#include "frameworks/atat/attributes/AttributeElaboration.h"
#include "iviPlugin/session/AttributeCastCache.h"
#include "iviPlugin/session/ChannelNameExpansion.h"
#include "iviPlugin/session/IntegerAttribute.h"
#include "iviPlugin/session/Session.h"
#include "miivi/attributes/AttributeAccess.h"
#include "session/QXFgenSession.h"

// The one chain of checks every user write of an attribute runs before it changes anything: the Set, the
// Check and each write of a configuration or Adjust function. It refuses what the attribute's own table
// refuses whatever the other attributes hold (an access no user write has, a channel string naming nothing,
// a value outside its type or enumeration, a terminal its kind never names, a value the board of this model
// never takes or keeps at its default, a waveform the session does not hold), so that such a value is never
// taken and refused later by an unrelated call. The Set then runs the commit's trial of the value
// (refuseWhatTheCommitRefuses) and refuses what it refuses naming only what the Set writes; only a limit
// that ties the attribute to another waits for the commit, which the Check answers as well.
namespace qxVelmarQXFgenPlugin::attributeWriteChecks {

// The engine's option flags of an application's own call.
inline constexpr ViInt32 kDirectUserCall = 1;

// A null text is no value; the engine would take it for "". Nor are bytes that are not UTF-8, which no name
// or terminal is looked up with.
template <class Value>
void refuseWhatIsNoText(ViAttr, ViConstString, const Value&) {}
inline void refuseWhatIsNoText(ViAttr id, ViConstString channelName, ViConstString value) {
    hedera::parameterValidation::throwIfNull(value, "value");
    checkSettableValue(id, channelName, value);
}

// The refusal a user write of the attribute meets whatever the value and the channel: the code its kind's
// setter raises.
inline void refuseWhatNoUserWrites(ViAttr id, ViConstString channelName) {
    const AttributeRow* row = attributeCatalogue::findRow(id);
    if (row == nullptr)
        return;
    const auto attribute = [&] { return AttributeIdentity{id, channelName ? channelName : ""}; };
    switch (row->kind) {
        case AttributeKind::kReadOnly:
        case AttributeKind::kLiveReadOnly:
            throwForAttribute(qxerr::catalogue::ERR_ATTR_NOT_WRITABLE.code,
                              QXERR_FORWARDED_SITE(qxerr::forwarded::errorCode), attribute());
        case AttributeKind::kUnsupported:
            throwForAttribute(qxerr::catalogue::ERR_ATTRIBUTE_NOT_SUPPORTED.code,
                              QXERR_FORWARDED_SITE(qxerr::forwarded::errorCode), attribute());
        default:
            return;
    }
}

// A NaN, an infinity or a boolean other than VI_FALSE and VI_TRUE, an integer outside an enumerated
// attribute's values or one its conversion has no terminal for, a name a terminal attribute does not take;
// named with the channel string as given.
template <class Value>
void refuseWhatNoWriteTakes(ViAttr id, ViConstString channelName, const Value& value) {
    checkSettableValue(id, channelName, value);
}
inline void refuseWhatNoWriteTakes(ViAttr id, ViConstString channelName, ViInt32 value) {
    checkSettableValue(id, channelName, value);
    checkSetConversion(id, value);
}
inline void refuseWhatNoWriteTakes(ViAttr id, ViConstString channelName, ViConstString value) {
    checkTerminalName(id, channelName ? channelName : "", value);
}

// The refusals of the attribute's own builders on one name: a value that names what the session does not
// hold (a waveform by its handle or name), one the board of this model never takes, one other than the
// default an attribute is kept at.
template <class Value>
void refuseWhatItsBuildersNeverTake(Session&, const char*, ViAttr, const Value&) {}
template <class Value>
requires std::same_as<Value, ViInt32> || std::same_as<Value, ViReal64> || std::same_as<Value, ViBoolean>
void refuseWhatItsBuildersNeverTake(Session& session, const char* name, ViAttr id, const Value& value) {
    session.driverSession().checkNamedValue(static_cast<std::int32_t>(id), name, value);
}
inline void refuseWhatItsBuildersNeverTake(Session& session, const char* name, ViAttr id,
                                           ViConstString value) {
    session.driverSession().checkNamedText(static_cast<std::int32_t>(id), name, value);
}

// A value the Set converts into another attribute's (a clock source number into its name) meets that
// attribute's own checks; `checkNumber(target, name, number)` checks a converted number on each name.
template <class Value, class CheckNumber>
void refuseWhatTheConvertedValueMeets(Session&, ViConstString, ViAttr, const Value&, CheckNumber&&) {}
template <class CheckNumber>
void refuseWhatTheConvertedValueMeets(Session& session, ViConstString channelName, ViAttr id, ViInt32 value,
                                      CheckNumber&& checkNumber) {
    const std::optional<ConvertedValue> converted = convertedBySet(id, value);
    if (!converted)
        return;
    const auto target = static_cast<ViAttr>(converted->target);
    // The reference clock source's Set refuses a name the clock source never takes, by the value given.
    if (!converted->number && id == QXFGEN_ATTR_REF_CLOCK_SOURCE)
        return static_cast<void>(refClockSourceName(value));
    forEachChannelName(session, target, channelName, [&](const char* name) {
        if (converted->number)
            checkNumber(target, name, ViReal64{*converted->number});
        else
            checkTerminalName(target, name, converted->name);
    });
}

// A blank channel string stands for every name: a refusal of the value alone names none of them.
inline const char* channelAsGiven(ViConstString channelName) {
    const std::string_view channels = channelName ? channelName : "";
    return channels.find_first_not_of(' ') == std::string_view::npos ? "" : channelName;
}

// The chain itself: the attribute's access, then each name the channel string expands to through the IVI
// engine's own check (its type, channel and range tables), then the value as given, then each name's
// builders and output modes. Changes nothing.
template <class Value>
void refuseWhatTheTableRefuses(Session& session, ViConstString channelName, ViAttr id, const Value& value) {
    const char* given = channelAsGiven(channelName);
    refuseWhatIsNoText(id, given, value);
    refuseWhatNoUserWrites(id, given);
    forEachChannelName(session, id, channelName, [&](const char* name) {
        miivi::checkAttribute(*session.wrapper(), name, id, kDirectUserCall, value);
    });
    refuseWhatNoWriteTakes(id, given, value);
    forEachChannelName(session, id, channelName,
                       [&](const char* name) { refuseWhatItsBuildersNeverTake(session, name, id, value); });
    refuseWhatNoModeTakes(session, channelName, id, value);
    refuseWhatTheConvertedValueMeets(session, channelName, id, value,
                                     [&](ViAttr target, const char* name, ViReal64 number) {
                                         refuseWhatItsBuildersNeverTake(session, name, target, number);
                                     });
}

// Whether the user's write of the value gives the attribute on the name another desired value, compared as
// the write compares it (by the attribute's own value type), or makes it the user's.
template <class Value>
bool writeChangesTheAttribute(const atat::AttributeRegistry& registry, ViAttr id, const char* name,
                              const Value& value) {
    const bool usersAlready = registry.getAttribute(id, name).isSetByUser();
    if constexpr (std::same_as<Value, ViInt32>)
        return !usersAlready || findIntegerAttribute(registry, id, name).getDesired() != value;
    else if constexpr (std::same_as<Value, ViReal64>)
        return !usersAlready ||
               findPublicAPIAttributeCached<double>(registry, id, name).getDesired() != value;
    else if constexpr (std::same_as<Value, ViBoolean>)
        return !usersAlready || findPublicAPIAttributeCached<bool>(registry, id, name).getDesired() !=
                                    static_cast<bool>(value);
    else if constexpr (std::same_as<Value, ViConstString>)
        return !usersAlready ||
               findPublicAPIAttributeCached<std::string>(registry, id, name).getDesired() != value;
    else
        return true;
}

// What the write's own hooks refuse of a change in the session's state: while the board generates, a
// setting it cannot change on the fly (0xBFFA2001), whatever the value, the one it holds included, or one
// the on-the-fly path does not apply, on every name the write would reach. A write of what the user
// already gave a setting the board applies at once changes nothing and is taken.
template <class Value>
void refuseWhatTheRunningBoardRefuses(Session& session, ViConstString channelName, ViAttr id,
                                      const Value& value) {
    QXFgenSession& driver = session.driverSession();
    if (!driver.isGenerating())
        return;
    const atat::AttributeRegistry& registry = driver.attributeRegistry();
    forEachChannelName(session, id, channelName, [&](const char* name) {
        if (driver.isAttributeRegistered(static_cast<std::int32_t>(id), name))
            registry.getAttribute(id, name).checkUserChange(
                writeChangesTheAttribute(registry, id, name, value));
    });
}

// What the Set itself refuses on each name before it stores the value, whatever the board does: a marker
// position a sparse marker keeps out, a terminal the session could never route.
template <class Value>
void refuseWhatTheSetRefusesBeforeItWrites(Session&, ViConstString, ViAttr, const Value&) {}
inline void refuseWhatTheSetRefusesBeforeItWrites(Session& session, ViConstString channelName, ViAttr id,
                                                  ViInt32 value) {
    forEachChannelName(session, id, channelName, [&](const char* name) {
        session.driverSession().checkMarkerPosition(static_cast<std::int32_t>(id), name, value);
    });
}
inline void refuseWhatTheSetRefusesBeforeItWrites(Session& session, ViConstString channelName, ViAttr id,
                                                  ViConstString value) {
    forEachChannelName(session, id, channelName, [&](const char* name) {
        session.driverSession().checkTerminalValue(static_cast<std::int32_t>(id), name, value);
    });
}

// What the commit after the write would refuse besides, from the session's values as they stand: the
// limits the builders compute (those that tie the names the write reaches to one another among them), a
// text the next verify would not find, a terminal the session could never route, a marker position a
// sparse marker keeps out, on every name the write would reach.
template <class Value>
void refuseWhatTheCommitRefuses(Session&, ViConstString, ViAttr, const Value&) {}
inline void refuseWhatTheCommitRefuses(Session& session, ViConstString channelName, ViAttr id,
                                       ViConstString value) {
    forEachChannelName(session, id, channelName, [&](const char* name) {
        session.driverSession().checkAttributeText(static_cast<std::int32_t>(id), name, value);
        session.driverSession().checkTerminalValue(static_cast<std::int32_t>(id), name, value);
    });
}
// The names a write reaches, in order, held without allocating for as many as a repeated capability has.
class WrittenNames {
public:
    WrittenNames(Session& session, ViAttr id, ViConstString channelName) {
        forEachChannelName(session, id, channelName, [&](const char* name) {
            if (count_ < inline_.size())
                inline_[count_++] = name;
            else
                more_.emplace_back(name);
        });
    }
    std::span<const std::string> inlineNames() const { return {inline_.data(), count_}; }
    bool spills() const { return !more_.empty(); }
    template <class Visit>
    void forEach(Visit&& visit) const {
        for (const std::string& name : inlineNames())
            visit(name);
        for (const std::string& name : more_)
            visit(name);
    }
    std::vector<std::string> all() const {
        std::vector<std::string> names;
        forEach([&](const std::string& name) { names.push_back(name); });
        return names;
    }
    std::vector<AttributeIdentity> identities(ViAttr id) const {
        std::vector<AttributeIdentity> written;
        forEach([&](const std::string& name) { written.push_back({static_cast<std::uint32_t>(id), name}); });
        return written;
    }

private:
    std::array<std::string, 8> inline_;
    std::size_t count_ = 0;
    std::vector<std::string> more_;
};

template <class Value>
requires std::same_as<Value, ViInt32> || std::same_as<Value, ViReal64> || std::same_as<Value, ViBoolean>
void refuseWhatTheCommitRefuses(Session& session, ViConstString channelName, ViAttr id, const Value& value) {
    const WrittenNames names(session, id, channelName);
    // The commit checks the limits that tie the channels to one another before each channel's own.
    if (names.spills())
        session.driverSession().checkAttributeValueOnEach(static_cast<std::int32_t>(id), names.all(), value);
    else
        session.driverSession().checkAttributeValueOnEach(static_cast<std::int32_t>(id), names.inlineNames(),
                                                          value);
    names.forEach([&](const std::string& name) {
        session.driverSession().checkAttributeValue(static_cast<std::int32_t>(id), name.c_str(), value);
        if constexpr (std::same_as<Value, ViInt32>)
            session.driverSession().checkMarkerPosition(static_cast<std::int32_t>(id), name.c_str(), value);
    });
    if constexpr (std::same_as<Value, ViInt32>)
        refuseWhatTheConvertedValueMeets(
            session, channelName, id, value, [&](ViAttr target, const char* name, ViReal64 number) {
                session.driverSession().checkAttributeValue(static_cast<std::int32_t>(target), name, number);
            });
}

// Runs `trial`, a check of the value the write gives as the commit after it would check it. A refusal that
// names only what the write gives (the attribute on the names it reaches) comes whatever the attributes the
// write leaves hold, so it is raised now; one that names another attribute or a property is a tie, which
// the write takes and the commit refuses: it is answered (empty when the trial took the value).
template <class Trial>
std::exception_ptr refuseWhatTheWriteAloneMeets(Session& session, ViConstString channelName, ViAttr id,
                                                Trial&& trial) {
    try {
        std::forward<Trial>(trial)();
    } catch (qxerr::Exception& refusal) {
        if (namesOnly(refusal.status(), WrittenNames(session, id, channelName).identities(id)))
            throw;
        return std::current_exception();
    }
    return {};
}

// The commit's trial of a Set's value, before the Set stores it: the refusals that name only what it writes.
template <class Value>
void refuseWhatTheCommitRefusesOfTheValueAlone(Session& session, ViConstString channelName, ViAttr id,
                                               const Value& value) {
    refuseWhatTheWriteAloneMeets(session, channelName, id,
                                 [&] { refuseWhatTheCommitRefuses(session, channelName, id, value); });
}

}  // namespace qxVelmarQXFgenPlugin::attributeWriteChecks
