// Exported channel and repeated-capability table functions.
#include <algorithm>

#include "platform/ivi/detail/AttributeEngine.h"
#include "platform/ivi/detail/EngineCall.h"
#include "platform/ivi/ivi.h"

using namespace iviengine;

namespace {

// Recounts the instances of the channel table and stores the total in IVI_ATTR_CHANNEL_COUNT. The
// table functions below call this after each successful change, because the stored count is a copy
// and would otherwise go stale. With no channel table the count is 0.
void updateChannelCount(Session& session) {
    const RepCapTable* channels = session.repCaps.find(kChannelRepCap);
    session.storeInherent(IVI_ATTR_CHANNEL_COUNT,
                          Value{static_cast<ViInt32>(channels ? channels->instances.size() : 0)});
}

// Shared path of the lookup functions: enters the session, finds the named table and hands both to
// body. A missing table is reported before body runs, so that error wins over a null output
// pointer, which body checks itself.
template <class Fn>
ViStatus onTable(const char* function, ViSession vi, ViConstString repCapName, Fn&& body) {
    return runOnSession(CallInfo{function, vi, repCapName}, [&](Session& session) -> ViStatus {
        // A null name is looked up as an empty string, so find gets a valid string in either case.
        RepCapTable* table = session.repCaps.find(repCapName ? repCapName : "");
        return table ? body(session, *table) : IVI_ERROR_NO_CHANNEL_TABLE;
    });
}

// Looks name up in the table and hands back the string found there, not the caller's text. The
// result is a pointer into that string, not a copy, so it must not be used after the string is
// changed or destroyed. On failure *coerced is left untouched.
ViStatus coerceName(const RepCapTable& table, ViConstString name, ViConstString* coerced) {
    if (coerced == nullptr)
        return IVI_ERROR_NULL_POINTER;
    const std::string* known = table.find(name ? name : "");
    if (known == nullptr)
        return IVI_ERROR_UNKNOWN_CHANNEL_NAME;
    *coerced = known->c_str();
    return VI_SUCCESS;
}

ViStatus indexOfName(const RepCapTable& table, ViConstString name, ViInt32* index) {
    if (index == nullptr)
        return IVI_ERROR_NULL_POINTER;
    // Positions count from 1, which leaves 0 free to mean "not in the table". An index written to
    // the caller is therefore never 0.
    const ViInt32 position = table.indexOf(name ? name : "");
    if (position == 0)
        return IVI_ERROR_UNKNOWN_CHANNEL_NAME;
    *index = position;
    return VI_SUCCESS;
}

// A position after the last instance answers `pastLast`, without an error.
ViStatus nthName(const RepCapTable& table, ViInt32 index, ViConstString pastLast, ViConstString* name) {
    if (name == nullptr)
        return IVI_ERROR_NULL_POINTER;
    // This test must come before the cast and the subtraction below. Index 0 would pass the size
    // comparison and then wrap to a huge subscript, while a negative index would turn into a large
    // position and pass as one after the last instance.
    if (index < 1)
        return IVI_ERROR_INDEX_IS_ONE_BASED;
    // With three instances, index 3 reads instances[2], while index 4 gives pastLast and still
    // succeeds.
    const auto position = static_cast<std::size_t>(index);
    *name = position <= table.instances.size() ? table.instances[position - 1].c_str() : pastLast;
    return VI_SUCCESS;
}

// Replaces the list of instances an attribute is restricted to. Names are checked against the
// table of the attribute's own repeated capability. With channelsOnly set, that capability must
// also be the channel one.
ViStatus restrict(const char* function, ViSession vi, ViAttr id, ViConstString names, bool channelsOnly) {
    return runOnSession(CallInfo{function, vi, names, id}, [&](Session& session) -> ViStatus {
        std::shared_ptr<Attribute> attribute;
        if (ViStatus status = findAttribute(session, id, attribute); status < 0)
            return status;
        // An empty repCapName marks an attribute that does not belong to a repeated capability, so
        // it is refused even when channelsOnly is false. Both cases give the same status.
        if (attribute->repCapName.empty() || (channelsOnly && attribute->repCapName != kChannelRepCap)) {
            return IVI_ERROR_ATTR_MUST_BE_CHANNEL_BASED;
        }
        std::vector<std::string> requested;
        // Only negative statuses are errors here. A positive one, a warning, lets the call go on.
        if (ViStatus status = RepCapTables::parseNames(names ? names : "", requested); status < 0)
            return status;
        const RepCapTable* table = session.repCaps.find(attribute->repCapName);
        // The new list is gathered in a local vector so that a failure changes nothing. If the
        // second of two names is unknown, the function returns from the loop and the attribute
        // keeps its previous restriction.
        std::vector<std::string> allowed;
        for (const std::string& name : requested) {
            const std::string* known = table->find(name);
            if (known == nullptr)
                return IVI_ERROR_UNKNOWN_CHANNEL_NAME;
            // Stores the table's string rather than the requested one, so the restriction holds
            // names as the table spells them.
            allowed.push_back(*known);
        }
        // The earlier restriction is overwritten, not extended, so a caller must pass the full
        // list each time.
        attribute->restrictedTo = std::move(allowed);
        return VI_SUCCESS;
    });
}

// Resolves the name just as far as needed to learn whether it fits the attribute. The resolved
// instance is dropped and the status alone is the answer.
ViStatus validateFor(const char* function, ViSession vi, ViConstString name, ViAttr id) {
    return runOnSession(CallInfo{function, vi, name, id}, [&](Session& session) -> ViStatus {
        std::shared_ptr<Attribute> attribute;
        std::string instance;
        if (ViStatus status = findAttribute(session, id, attribute); status < 0)
            return status;
        // The name goes on unchanged, even when null, so resolveInstance decides what a null name
        // means.
        return resolveInstance(session, *attribute, name, instance);
    });
}

}  // namespace

extern "C" {

ViStatus Ivi_BuildChannelTable(ViSession vi, ViConstString defaultChannelList,
                               ViBoolean allowUnknownChannelNames, ViAddr) {
    return runOnSession(
        CallInfo{"Ivi_BuildChannelTable", vi, defaultChannelList}, [&](Session& session) -> ViStatus {
            const ViStatus status =
                session.repCaps.build(kChannelRepCap, defaultChannelList ? defaultChannelList : "",
                                      allowUnknownChannelNames != VI_FALSE);
            // A warning status also refreshes the count. After an error the stored count is left
            // alone.
            if (status >= 0)
                updateChannelCount(session);
            return status;
        });
}

ViStatus Ivi_AddToChannelTable(ViSession vi, ViConstString channelsToAdd) {
    return runOnSession(
        CallInfo{"Ivi_AddToChannelTable", vi, channelsToAdd}, [&](Session& session) -> ViStatus {
            const ViStatus status = session.repCaps.add(kChannelRepCap, channelsToAdd ? channelsToAdd : "");
            if (status >= 0)
                updateChannelCount(session);
            return status;
        });
}

ViStatus Ivi_BuildRepCapTable(ViSession vi, ViConstString repCapName, ViConstString repCapList) {
    return runOnSession(CallInfo{"Ivi_BuildRepCapTable", vi, repCapList}, [&](Session& session) -> ViStatus {
        // A null capability name is refused, whereas a null list is passed on as an empty one.
        if (repCapName == nullptr)
            return IVI_ERROR_NULL_POINTER;
        // The final false means unknown names are not allowed. Only Ivi_BuildChannelTable lets its
        // caller choose otherwise.
        const ViStatus status = session.repCaps.build(repCapName, repCapList ? repCapList : "", false);
        // The capability named here may be the channel one, so the count is refreshed whichever
        // table was built.
        if (status >= 0)
            updateChannelCount(session);
        return status;
    });
}

ViStatus Ivi_AddToRepCapTable(ViSession vi, ViConstString repCapName, ViConstString repCapList) {
    return runOnSession(CallInfo{"Ivi_AddToRepCapTable", vi, repCapList}, [&](Session& session) -> ViStatus {
        if (repCapName == nullptr)
            return IVI_ERROR_NULL_POINTER;
        const ViStatus status = session.repCaps.add(repCapName, repCapList ? repCapList : "");
        if (status >= 0)
            updateChannelCount(session);
        return status;
    });
}

ViStatus Ivi_RemoveRepCapTable(ViSession vi, ViConstString repCapName) {
    return runOnSession(CallInfo{"Ivi_RemoveRepCapTable", vi, repCapName}, [&](Session& session) -> ViStatus {
        if (repCapName == nullptr)
            return IVI_ERROR_NULL_POINTER;
        const ViStatus status = session.repCaps.remove(repCapName);
        // Once the channel table itself has been removed, the lookup in updateChannelCount finds
        // nothing and the count becomes 0.
        if (status >= 0)
            updateChannelCount(session);
        return status;
    });
}

ViStatus Ivi_RestrictAttrToChannels(ViSession vi, ViAttr attributeId, ViConstString channels) {
    return restrict("Ivi_RestrictAttrToChannels", vi, attributeId, channels, true);
}

ViStatus Ivi_RestrictAttrToInstances(ViSession vi, ViAttr attributeId, ViConstString instances) {
    return restrict("Ivi_RestrictAttrToInstances", vi, attributeId, instances, false);
}

// Runs the same check as Ivi_ValidateAttrForRepCapName. The two differ only in the function name
// recorded for the call.
ViStatus Ivi_ValidateAttrForChannel(ViSession vi, ViConstString channelName, ViAttr attributeId) {
    return validateFor("Ivi_ValidateAttrForChannel", vi, channelName, attributeId);
}

ViStatus Ivi_ValidateAttrForRepCapName(ViSession vi, ViConstString repCapIdentifier, ViAttr attributeId) {
    return validateFor("Ivi_ValidateAttrForRepCapName", vi, repCapIdentifier, attributeId);
}

ViStatus Ivi_CoerceChannelName(ViSession vi, ViConstString channelName, ViConstString* coercedChannelName) {
    return onTable("Ivi_CoerceChannelName", vi, kChannelRepCap.data(), [&](Session&, RepCapTable& table) {
        return coerceName(table, channelName, coercedChannelName);
    });
}

ViStatus Ivi_CoerceRepCapName(ViSession vi, ViConstString repCapName, ViConstString repCapIdentifier,
                              ViConstString* coercedRepCapIdentifier) {
    return onTable("Ivi_CoerceRepCapName", vi, repCapName, [&](Session&, RepCapTable& table) {
        return coerceName(table, repCapIdentifier, coercedRepCapIdentifier);
    });
}

ViStatus Ivi_GetChannelIndex(ViSession vi, ViConstString channelName, ViInt32* index) {
    return onTable("Ivi_GetChannelIndex", vi, kChannelRepCap.data(),
                   [&](Session&, RepCapTable& table) { return indexOfName(table, channelName, index); });
}

ViStatus Ivi_GetRepCapIndex(ViSession vi, ViConstString repCapName, ViConstString repCapIdentifier,
                            ViInt32* index) {
    return onTable("Ivi_GetRepCapIndex", vi, repCapName,
                   [&](Session&, RepCapTable& table) { return indexOfName(table, repCapIdentifier, index); });
}

// A position past the last channel yields a null pointer with VI_SUCCESS, so a caller can step up
// from 1 until it gets null.
ViStatus Ivi_GetNthChannelString(ViSession vi, ViInt32 index, ViConstString* channelName) {
    return onTable("Ivi_GetNthChannelString", vi, kChannelRepCap.data(),
                   [&](Session&, RepCapTable& table) { return nthName(table, index, nullptr, channelName); });
}

// Ends differently from Ivi_GetNthChannelString: past the last instance the result is an empty
// string, not null. With two instances, index 3 gives "".
ViStatus Ivi_GetNthRepCapName(ViSession vi, ViConstString repCapName, ViInt32 index,
                              ViConstString* repCapIdentifier) {
    return onTable("Ivi_GetNthRepCapName", vi, repCapName,
                   [&](Session&, RepCapTable& table) { return nthName(table, index, "", repCapIdentifier); });
}

ViStatus Ivi_GetUserChannelName(ViSession vi, ViConstString channelName, ViConstString* userChannelName) {
    return onTable("Ivi_GetUserChannelName", vi, kChannelRepCap.data(),
                   [&](Session&, RepCapTable& table) -> ViStatus {
                       if (userChannelName == nullptr)
                           return IVI_ERROR_NULL_POINTER;
                       // A null channel name is accepted and answered with a null result and
                       // success. Other names go through the same lookup as Ivi_CoerceChannelName.
                       if (channelName != nullptr)
                           return coerceName(table, channelName, userChannelName);
                       *userChannelName = nullptr;
                       return VI_SUCCESS;
                   });
}

ViStatus Ivi_GetAttributeRepCapName(ViSession vi, ViAttr attributeId, ViConstString* repCapName) {
    return runOnSession(
        CallInfo{"Ivi_GetAttributeRepCapName", vi, nullptr, attributeId}, [&](Session& session) -> ViStatus {
            std::shared_ptr<Attribute> attribute;
            // The attribute is looked up before the output pointer is checked, so a failed lookup
            // is reported even when repCapName is null.
            if (ViStatus status = findAttribute(session, attributeId, attribute); status < 0) {
                return status;
            }
            if (repCapName == nullptr)
                return IVI_ERROR_NULL_POINTER;
            // The name returned is taken from the table, so the pointer does not depend on the
            // local attribute reference, which ends with this call. An attribute without a
            // capability, or one whose table is absent, gives "".
            const RepCapTable* table = session.repCaps.find(attribute->repCapName);
            *repCapName = attribute->repCapName.empty() || !table ? "" : table->name.c_str();
            return VI_SUCCESS;
        });
}

}  // extern "C"
