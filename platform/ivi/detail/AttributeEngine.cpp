/*
 * Carries out set, get, check, coerce, reset and invalidate requests on a session's attributes.
 * Typed calls go through locate, which checks type and access and turns the channel name into an
 * instance. A set then runs range check, coercion and write callback in that order and updates the
 * instance's slot last; a get answers from the slot or through the read callback. Negative
 * statuses end a call, while positive ones are warnings. The slots are shared by all these paths,
 * and their valid flag decides whether the instrument must be asked again.
 */
#include "platform/ivi/detail/AttributeEngine.h"

#include <algorithm>

#include "platform/ivi/detail/Callbacks.h"

namespace iviengine {
namespace {

// Keeps the first warning of a call; errors end the call where they occur.
void keepWarning(ViStatus& warning, ViStatus status) {
    // If the check callback returns 5 and the coerce callback 7, the set returns 5.
    if (warning == VI_SUCCESS && status > 0)
        warning = status;
}

bool simulatingWithoutCallbacks(Session& session, const Attribute& attribute) {
    // Only the read, write and reset callbacks are bypassed through this, by way of
    // engineHoldsValue; check and coerce callbacks still run in simulation.
    return session.option(IVI_ATTR_SIMULATE) && !attribute.has(IVI_VAL_USE_CALLBACKS_FOR_SIMULATION);
}

ViStatus checkWritable(const Attribute& attribute, ViInt32 optionFlags) {
    if (attribute.has(IVI_VAL_NOT_WRITABLE))
        return IVI_ERROR_ATTR_NOT_WRITABLE;
    // This flag blocks only calls marked as coming directly from the user, so a set made without
    // IVI_VAL_DIRECT_USER_CALL can still change the attribute.
    if ((optionFlags & IVI_VAL_DIRECT_USER_CALL) && attribute.has(IVI_VAL_NOT_USER_WRITABLE)) {
        return IVI_ERROR_ATTR_NOT_WRITABLE;
    }
    return VI_SUCCESS;
}

ViStatus checkReadable(const Attribute& attribute, ViInt32 optionFlags) {
    if (attribute.has(IVI_VAL_NOT_READABLE))
        return IVI_ERROR_ATTR_NOT_READABLE;
    // As for writing, reads made without IVI_VAL_DIRECT_USER_CALL pass this flag.
    if ((optionFlags & IVI_VAL_DIRECT_USER_CALL) && attribute.has(IVI_VAL_NOT_USER_READABLE)) {
        return IVI_ERROR_ATTR_NOT_READABLE;
    }
    return VI_SUCCESS;
}

// Rules of the engine's own attributes that hold whatever the range checking: simulation cannot be
// switched off once it is on.
ViStatus checkEngineRules(Session& session, const Attribute& attribute, const Value& value) {
    // The id is compared first because std::get throws when the value holds another type. Setting
    // the attribute to false while simulation is already off is allowed.
    if (attribute.id == IVI_ATTR_SIMULATE && session.option(IVI_ATTR_SIMULATE) &&
        std::get<ViBoolean>(value) == 0) {
        return IVI_ERROR_CANNOT_CHANGE_SIMULATION_STATE;
    }
    return VI_SUCCESS;
}

ViStatus runCheck(const CallbackContext& context, const Attribute& attribute, const Value& value) {
    // Without a check callback any value passes; the attribute's range table is not consulted
    // here.
    const ViAddr check = attribute.callback(IVI_VAL_CHECK_CALLBACK);
    return check ? typeOps(attribute.type).check(check, context, value) : VI_SUCCESS;
}

ViStatus runCoerce(const CallbackContext& context, const Attribute& attribute, const Value& value,
                   Value& coerced) {
    // Starts from the requested value, so an attribute without a coerce callback passes it on
    // unchanged.
    coerced = value;
    const ViAddr coerce = attribute.callback(IVI_VAL_COERCE_CALLBACK);
    return coerce ? typeOps(attribute.type).coerce(coerce, context, value, coerced) : VI_SUCCESS;
}

ViStatus sameAsCache(const CallbackContext& context, const Attribute& attribute, const Value& value,
                     const Value& cacheValue, bool& same) {
    const ViAddr compare = attribute.callback(IVI_VAL_COMPARE_CALLBACK);
    // Without a compare callback the attribute's own precision decides, so values that differ
    // slightly may count as the same.
    if (!compare) {
        same = sameValue(value, cacheValue, attribute.comparePrecision);
        return VI_SUCCESS;
    }
    // Zero means equal, as in a three-way comparison. Starting at 1 makes "different" the default,
    // which leads to a write rather than a skipped one.
    ViInt32 result = 1;
    const ViStatus status = typeOps(attribute.type).compare(compare, context, value, cacheValue, result);
    same = status >= 0 && result == 0;
    return status;
}

void recordCoercion(Session& session, const Attribute& attribute, const std::string& instance,
                    const Value& desired, const Value& coerced) {
    // Compares with precision 0 rather than the attribute's comparePrecision, so the attribute's
    // own tolerance does not decide what gets recorded.
    if (!session.option(IVI_ATTR_RECORD_COERCIONS) || sameValue(desired, coerced, 0))
        return;
    CoercionRecord record{attribute.id,         attribute.type,       instance,
                          formatValue(desired), formatValue(coerced), {}};
    // For attribute X on instance CH1, with values formatted as 3 and 5, the text is "Attribute X
    // on channel CH1 was coerced from 3 to 5." The channel part is dropped for a session-wide
    // attribute.
    record.text = "Attribute " + attribute.name + (instance.empty() ? "" : " on channel " + instance) +
                  " was coerced from " + record.desired + " to " + record.coerced + ".";
    session.coercions.push_back(std::move(record));
}

// The engine's own hooks around an instrument access: operation complete and instrument status.
ViStatus callSessionHook(Session& session, ViAttr hookAttribute) {
    // The hook is itself the value of an engine attribute, stored as a plain address and cast back
    // here. Both hooks share this signature, and an unset one counts as success.
    const auto hook =
        reinterpret_cast<IviCheckStatusCallback>(std::get<ViAddr>(session.inherentValue(hookAttribute)));
    return hook ? hook(session.handle, session.ioSession()) : VI_SUCCESS;
}

ViStatus afterInstrumentAccess(Session& session, const Attribute& attribute, ViInt32 optionFlags) {
    // The status query follows only direct user calls, so accesses made without that flag do not
    // each trigger one. Simulation skips it as well.
    if (!(optionFlags & IVI_VAL_DIRECT_USER_CALL) || attribute.has(IVI_VAL_DONT_CHECK_STATUS) ||
        !session.option(IVI_ATTR_QUERY_INSTRUMENT_STATUS) || session.option(IVI_ATTR_SIMULATE)) {
        return VI_SUCCESS;
    }
    // Raised before the hook runs and lowered only if the hook does not fail, so after an error
    // the session still shows a check as pending.
    session.needToCheckStatus = true;
    const ViStatus status = callSessionHook(session, IVI_ATTR_CHECK_STATUS_CALLBACK);
    if (status >= 0)
        session.needToCheckStatus = false;
    return status;
}

void invalidateInstances(Attribute& attribute, const std::string& instance, bool allInstances) {
    // Instances without a slot need no handling, since a slot is invalid when it is first made.
    for (auto& [name, slot] : attribute.slots) {
        if (allInstances || name == instance)
            slot.valid = false;
    }
}

void invalidateDependents(Session& session, const Attribute& attribute, const std::string& instance) {
    for (const Invalidation& invalidation : attribute.invalidations) {
        // A target that is not registered is skipped. Only direct targets are invalidated; their
        // own invalidation lists are not followed.
        if (auto target = session.attributes.find(invalidation.target)) {
            // A session-wide target keeps its value under "", which would never match a written
            // instance such as CH1, so all its slots are invalidated instead.
            invalidateInstances(*target, instance, invalidation.allInstances || target->repCapName.empty());
        }
    }
}

// Stores a value that reached the instrument (or the engine) in the instance's slot and records who set it.
void storeWritten(Session& session, Attribute& attribute, const std::string& instance, Slot& slot,
                  const Value& value, ViInt32 optionFlags, bool valid) {
    slot.value = value;
    slot.valid = valid;
    // Cache-only stores and the default written by a reset carry this flag. It leaves earlier
    // marks as they are rather than clearing them.
    if (!(optionFlags & IVI_VAL_DONT_MARK_AS_SET_BY_USER)) {
        slot.setByUser = true;
        slot.everSetByUser = true;
    }
    // Happens on each store, including cache-only ones and those where the write was skipped as
    // unchanged.
    invalidateDependents(session, attribute, instance);
}

// Writes through the write callback unless the cache (`slot`, the instance's) already holds an equal value;
// `unchanged` tells the caller that the instrument kept the cached value.
ViStatus writeThrough(Session& session, Attribute& attribute, const std::string& instance, Slot& slot,
                      const Value& value, ViInt32 optionFlags, ViStatus& warning, bool& unchanged) {
    unchanged = false;
    const CallbackContext context{session, instance, attribute.id};
    const ViAddr write = attribute.callback(IVI_VAL_WRITE_CALLBACK);
    // Nothing is sent in these cases; success lets setAttribute go on and keep the value in the
    // slot.
    if (!write || engineHoldsValue(session, attribute))
        return VI_SUCCESS;
    // A copy: the compare callback may change the attribute's cache.
    const Slot current = slot;
    // An invalid slot never suppresses a write, even if its old value equals the new one.
    if (usesCache(session, attribute) && current.valid) {
        bool same = false;
        const ViStatus status = sameAsCache(context, attribute, value, current.value, same);
        if (status < 0)
            return status;
        keepWarning(warning, status);
        unchanged = same;
        if (same)
            return VI_SUCCESS;
    }
    const ViStatus status = typeOps(attribute.type).write(write, context, value);
    if (status < 0) {
        // After a failed write the instrument's value is uncertain, so the cache is dropped and
        // the next set cannot be skipped on the strength of it.
        slot.valid = false;
        return status;
    }
    keepWarning(warning, status);
    // A simulating session can get this far when the attribute uses its callbacks in simulation,
    // hence the separate test. The wait comes before the status query below.
    if (attribute.has(IVI_VAL_WAIT_FOR_OPC_AFTER_WRITES) && !session.option(IVI_ATTR_SIMULATE)) {
        if (ViStatus opc = callSessionHook(session, IVI_ATTR_OPC_CALLBACK); opc < 0)
            return opc;
    }
    return afterInstrumentAccess(session, attribute, optionFlags);
}

ViStatus readThrough(Session& session, Attribute& attribute, const std::string& instance, ViInt32 optionFlags,
                     Value& value) {
    const Slot& slot = attribute.slot(instance);
    const ViAddr read = attribute.callback(IVI_VAL_READ_CALLBACK);
    // An engine-held value is used whatever the slot's valid flag says; a cached one only while
    // the flag is set.
    const bool fromEngine =
        engineHoldsValue(session, attribute) || (usesCache(session, attribute) && slot.valid);
    if (fromEngine || !read) {
        // With no read callback, a valid slot is the last source left, even when caching is off.
        // For example, a write-only attribute that was never set ends here with an error, although
        // its slot holds the default.
        if (!fromEngine && !slot.valid)
            return IVI_ERROR_ATTRIBUTE_VALUE_NOT_KNOWN;
        value = slot.value;
        return VI_SUCCESS;
    }
    if (attribute.has(IVI_VAL_WAIT_FOR_OPC_BEFORE_READS) && !session.option(IVI_ATTR_SIMULATE)) {
        if (ViStatus opc = callSessionHook(session, IVI_ATTR_OPC_CALLBACK); opc < 0)
            return opc;
    }
    // The callback works on a copy, so a failed read leaves the slot's value as it was.
    Value current = slot.value;
    const CallbackContext context{session, instance, attribute.id};
    const ViStatus status = typeOps(attribute.type).read(read, context, current);
    if (status < 0)
        return status;
    Slot& after = attribute.slot(instance);
    after.value = current;
    // Marked valid even for a never-cached attribute; usesCache keeps later reads from relying on
    // it when there is a read callback.
    after.valid = true;
    // The output is filled before the status query, so the caller's value is set even if that
    // query reports an error.
    value = std::move(current);
    const ViStatus checked = afterInstrumentAccess(session, attribute, optionFlags);
    // Any non-zero result of the status query outranks the read callback's own warning: a read
    // returning 3 and a query returning 7 give 7, while a query returning 0 gives 3.
    return checked != VI_SUCCESS ? checked : status;
}

}  // namespace

bool engineHoldsValue(Session& session, const Attribute& attribute) {
    // Both callbacks must be absent. An attribute with only a read callback still belongs to the
    // instrument.
    const bool noCallbacks =
        !attribute.callback(IVI_VAL_READ_CALLBACK) && !attribute.callback(IVI_VAL_WRITE_CALLBACK);
    return noCallbacks || simulatingWithoutCallbacks(session, attribute);
}

bool usesCache(Session& session, const Attribute& attribute) {
    // IVI_VAL_NEVER_CACHE wins over IVI_VAL_ALWAYS_CACHE, which in turn wins over the session's
    // cache option.
    if (attribute.has(IVI_VAL_NEVER_CACHE))
        return false;
    return attribute.has(IVI_VAL_ALWAYS_CACHE) || session.option(IVI_ATTR_CACHE);
}

ViStatus findAttribute(Session& session, ViAttr id, std::shared_ptr<Attribute>& attribute) {
    // The caller receives a share of ownership, so the attribute survives its removal from the
    // table during a callback. On failure the pointer is null.
    attribute = session.attributes.find(id);
    return attribute ? VI_SUCCESS : IVI_ERROR_INVALID_ATTRIBUTE;
}

ViStatus findTyped(Session& session, ViAttr id, ViInt32 type, std::shared_ptr<Attribute>& attribute) {
    if (ViStatus status = findAttribute(session, id, attribute); status < 0)
        return status;
    // The type is tested before support, so a mismatched call on an unsupported attribute reports
    // the type. Later code relies on this match when it picks the callback signature from the
    // attribute's type.
    if (attribute->type != type)
        return IVI_ERROR_TYPES_DO_NOT_MATCH;
    if (attribute->has(IVI_VAL_NOT_SUPPORTED))
        return IVI_ERROR_ATTRIBUTE_NOT_SUPPORTED;
    return VI_SUCCESS;
}

ViStatus resolveInstance(Session& session, const Attribute& attribute, ViConstString channelName,
                         std::string& instance) {
    // A null channel name is treated like an empty one.
    const std::string_view name = channelName ? channelName : "";
    instance.clear();
    // Session-wide attributes accept no channel name and use the instance "".
    if (attribute.repCapName.empty())
        return name.empty() ? VI_SUCCESS : IVI_ERROR_CHANNEL_NAME_NOT_ALLOWED;
    const RepCapTable* table = session.repCaps.find(attribute.repCapName);
    if (table == nullptr)
        return IVI_ERROR_NO_CHANNEL_TABLE;
    if (name.empty()) {
        // The name may be left out only if there is exactly one instance to mean; with none or
        // several it is required.
        if (table->instances.size() != 1)
            return IVI_ERROR_CHANNEL_NAME_REQUIRED;
        instance = table->instances.front();
    } else if (const std::string* known = table->find(name)) {
        // Takes the table's own string rather than the caller's, so that slots are filed under one
        // key.
        instance = *known;
    } else if (table->allowUnknownNames) {
        // An accepted unknown name is used exactly as given and becomes a slot key of its own.
        instance = name;
    } else {
        return IVI_ERROR_UNKNOWN_CHANNEL_NAME;
    }
    const auto& allowed = attribute.restrictedTo;
    // The resolved instance is tested, not the text the caller passed.
    if (!allowed.empty() && std::find(allowed.begin(), allowed.end(), instance) == allowed.end()) {
        return IVI_ERROR_ATTR_NOT_VALID_FOR_CHANNEL;
    }
    return VI_SUCCESS;
}

namespace {

using AccessCheck = ViStatus (*)(const Attribute&, ViInt32);

// The attribute and the coerced instance a typed call addresses, after the call's access check.
struct Target {
    std::shared_ptr<Attribute> attribute;
    std::string instance;
};

ViStatus locate(Session& session, ViConstString channelName, ViAttr id, ViInt32 type, AccessCheck access,
                ViInt32 optionFlags, Target& target) {
    if (ViStatus status = findTyped(session, id, type, target.attribute); status < 0)
        return status;
    // A null check means no access test, as used by cache-only sets and by coerceAttributeValue.
    // Access is judged before the channel name, so a forbidden call reports that first.
    if (access) {
        if (ViStatus status = access(*target.attribute, optionFlags); status < 0)
            return status;
    }
    return resolveInstance(session, *target.attribute, channelName, target.instance);
}

}  // namespace

ViStatus setAttribute(Session& session, ViConstString channelName, ViAttr id, ViInt32 optionFlags,
                      ViInt32 type, const Value& value) {
    const bool cacheOnly = (optionFlags & IVI_VAL_SET_CACHE_ONLY) != 0;
    Target target;
    // A cache-only set skips the access test, so a value can be stored for an attribute that is
    // not writable.
    if (ViStatus status =
            locate(session, channelName, id, type, cacheOnly ? nullptr : checkWritable, optionFlags, target);
        status < 0) {
        return status;
    }
    Attribute& attribute = *target.attribute;
    // Takes the value as given: no engine rules, range check, coercion or write callback. The slot
    // becomes valid and dependents are still invalidated.
    if (cacheOnly) {
        storeWritten(session, attribute, target.instance, attribute.slot(target.instance), value,
                     optionFlags | IVI_VAL_DONT_MARK_AS_SET_BY_USER, true);
        return VI_SUCCESS;
    }
    if (ViStatus status = checkEngineRules(session, attribute, value); status < 0)
        return status;
    const CallbackContext context{session, target.instance, id};
    ViStatus warning = VI_SUCCESS;
    // The check sees the requested value, before coercion; the coerced one is not checked again.
    if (session.option(IVI_ATTR_RANGE_CHECK)) {
        const ViStatus status = runCheck(context, attribute, value);
        if (status < 0)
            return status;
        keepWarning(warning, status);
    }
    Value coerced;
    const ViStatus coercion = runCoerce(context, attribute, value, coerced);
    if (coercion < 0)
        return coercion;
    keepWarning(warning, coercion);
    // Recorded before the write, so the entry remains even if the write then fails.
    recordCoercion(session, attribute, target.instance, value, coerced);
    // Slots are never erased, so the reference outlives the callbacks below.
    Slot& slot = attribute.slot(target.instance);
    bool unchanged = false;
    if (ViStatus status =
            writeThrough(session, attribute, target.instance, slot, coerced, optionFlags, warning, unchanged);
        status < 0) {
        return status;
    }
    // When only the instrument knows how it coerces, the written value may differ from the one in
    // effect. The slot is left invalid so that the next get reads it back, unless the engine
    // itself holds the value.
    const bool valid =
        engineHoldsValue(session, attribute) || !attribute.has(IVI_VAL_COERCEABLE_ONLY_BY_INSTR);
    // If the comparison found the values equal, the slot keeps what the instrument really has.
    // With 1.0 cached and 1.00001 judged equal to it, 1.0 stays.
    const Value& stored = unchanged ? slot.value : coerced;
    storeWritten(session, attribute, target.instance, slot, stored, optionFlags, valid);
    return warning;
}

ViStatus checkAttribute(Session& session, ViConstString channelName, ViAttr id, ViInt32 optionFlags,
                        ViInt32 type, const Value& value) {
    Target target;
    if (ViStatus status = locate(session, channelName, id, type, checkWritable, optionFlags, target);
        status < 0) {
        return status;
    }
    if (ViStatus status = checkEngineRules(session, *target.attribute, value); status < 0)
        return status;
    // Runs the check callback even when the session's range checking is off, and changes no slot.
    return runCheck(CallbackContext{session, target.instance, id}, *target.attribute, value);
}

ViStatus getAttribute(Session& session, ViConstString channelName, ViAttr id, ViInt32 optionFlags,
                      ViInt32 type, Value& value) {
    Target target;
    if (ViStatus status = locate(session, channelName, id, type, checkReadable, optionFlags, target);
        status < 0) {
        return status;
    }
    return readThrough(session, *target.attribute, target.instance, optionFlags, value);
}

ViStatus coerceAttributeValue(Session& session, ViConstString channelName, ViAttr id, ViInt32 type,
                              const Value& value, Value& coerced) {
    Target target;
    // With no access test this also works for attributes that cannot be written. The result is
    // only returned: nothing is stored or recorded as a coercion.
    if (ViStatus status = locate(session, channelName, id, type, nullptr, 0, target); status < 0)
        return status;
    return runCoerce(CallbackContext{session, target.instance, id}, *target.attribute, value, coerced);
}

ViStatus resetAttribute(Session& session, ViConstString channelName, ViAttr id) {
    std::shared_ptr<Attribute> attribute;
    std::string instance;
    if (ViStatus status = findAttribute(session, id, attribute); status < 0)
        return status;
    // Tested here because findAttribute, unlike findTyped, does not look at this flag.
    if (attribute->has(IVI_VAL_NOT_SUPPORTED))
        return IVI_ERROR_ATTRIBUTE_NOT_SUPPORTED;
    if (ViStatus status = resolveInstance(session, *attribute, channelName, instance); status < 0)
        return status;
    ViStatus status = VI_SUCCESS;
    if (engineHoldsValue(session, *attribute)) {
        // No instrument is involved, so the default goes straight into the slot without check or
        // coercion.
        attribute->slot(instance).value = attribute->defaultValue;
    } else if (const ViAddr reset = attribute->callback(IVI_VAL_RESET_CALLBACK)) {
        status = reinterpret_cast<IviResetCallback>(reset)(session.handle, session.ioSession(),
                                                           instance.c_str(), id);
    } else {
        // Takes the full set path, so the default is checked, coerced and written like any other
        // value. Without IVI_VAL_DIRECT_USER_CALL, an attribute closed only to users can still be
        // reset.
        status = setAttribute(session, instance.c_str(), id, IVI_VAL_DONT_MARK_AS_SET_BY_USER,
                              attribute->type, attribute->defaultValue);
    }
    if (status < 0)
        return status;
    Slot& slot = attribute->slot(instance);
    // Whichever branch ran, the next get asks the read callback if it can; an engine-held
    // attribute goes on answering with the default. everSetByUser is left alone, so it still tells
    // of earlier sets.
    slot.valid = false;
    slot.setByUser = false;
    return status;
}

ViStatus invalidateAttribute(Session& session, ViConstString channelName, ViAttr id) {
    std::shared_ptr<Attribute> attribute;
    std::string instance;
    if (ViStatus status = findAttribute(session, id, attribute); status < 0)
        return status;
    if (ViStatus status = resolveInstance(session, *attribute, channelName, instance); status < 0)
        return status;
    // The old value stays in the slot; only the trust in it is withdrawn.
    attribute->slot(instance).valid = false;
    return VI_SUCCESS;
}

void invalidateAllAttributes(Session& session) {
    for (const auto& attribute : session.attributes.all()) {
        // The instance name is ignored here because the last argument selects every slot.
        invalidateInstances(*attribute, "", true);
    }
}

ViStatus handStringToEngine(Session& session, ViAttr id, std::string_view value) {
    auto& frames = session.stringFrames;
    // Searches from the back, so if nested calls leave two frames for one attribute, the later one
    // gets the string.
    auto frame = std::find_if(frames.rbegin(), frames.rend(),
                              [id](const StringFrame& f) { return f.attributeId == id; });
    if (frame == frames.rend())
        return IVI_ERROR_INVALID_PARAMETER;
    // Copies the text, so the caller's buffer need not outlive this call.
    frame->value = std::string(value);
    return VI_SUCCESS;
}

ViStatus rangeTableOf(Session& session, const Attribute& attribute, const std::string& instance,
                      IviRangeTablePtr& table) {
    // The callback receives the fixed table as its starting value and may replace it. Without a
    // callback the result can be null with a success status, so callers must test the pointer.
    table = attribute.rangeTable;
    const ViAddr callback = attribute.callback(IVI_VAL_RANGE_TABLE_CALLBACK);
    if (!callback)
        return VI_SUCCESS;
    return reinterpret_cast<IviRangeTableCallback>(callback)(session.handle, instance.c_str(), attribute.id,
                                                             &table);
}

}  // namespace iviengine
