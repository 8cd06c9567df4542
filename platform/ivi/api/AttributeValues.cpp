// Exported attribute value functions: typed set, check and get, reset, invalidation, coercion records.
#include "platform/ivi/detail/AttributeEngine.h"
#include "platform/ivi/detail/EngineCall.h"
#include "platform/ivi/detail/InherentAttributes.h"
#include "platform/ivi/detail/Text.h"
#include "platform/ivi/ivi.h"

using namespace iviengine;

namespace {

// setAttribute or checkAttribute, which take the value the same way.
using ValueOperation = ViStatus (*)(Session&, ViConstString, ViAttr, ViInt32, ViInt32, const Value&);

// Shared body of the typed setters and checkers. The caller's value is packed into a Value and
// handed to operation on the session of vi. The type code sent along comes from T, so it tells
// which exported function was called, not which type the attribute has.
template <class T>
ViStatus passValue(const char* function, ValueOperation operation, ViSession vi, ViConstString channelName,
                   ViAttr id, ViInt32 optionFlags, T value) {
    // The CallInfo below keeps a pointer to v, so v must be a named local that outlives
    // runOnSession; the lambda uses the same object.
    const Value v = toValue(value);
    return runOnSession(CallInfo{function, vi, channelName, id, &v}, [&](Session& session) {
        return operation(session, channelName, id, optionFlags, typeCodeOf<T>(), v);
    });
}

// Runs body(read) for a get, where read(Value&) reads the attribute of the call: on the session of vi, or
// for handle 0 from the calling thread's error information.
template <class Body>
ViStatus onAttributeRead(const CallInfo& call, ViInt32 optionFlags, ViInt32 type, Body&& body) {
    // Handle 0 names no session, so the read goes to readThreadErrorAttribute. The channel name
    // and the option flags play no part on this path.
    if (call.vi == VI_NULL) {
        return runCall(call, [&] {
            return body(
                [&](Value& value) { return readThreadErrorAttribute(call.attributeId, type, value); });
        });
    }
    // The body stays the same for both sources: it sees only read(Value&), so its argument checks
    // and its output handling are written once.
    return runOnSession(call, [&](Session& session) {
        return body([&](Value& value) {
            return getAttribute(session, call.channelName, call.attributeId, optionFlags, type, value);
        });
    });
}

// Body of the getters whose result fits a single variable. The output is written last and only on
// success or a warning, so after an error the caller's variable keeps its old content.
template <class T>
ViStatus getTyped(const char* function, ViSession vi, ViConstString channelName, ViAttr id,
                  ViInt32 optionFlags, T* value) {
    return onAttributeRead(CallInfo{function, vi, channelName, id}, optionFlags, typeCodeOf<T>(),
                           [&](auto&& read) -> ViStatus {
                               // Tested before read runs, so a call with nowhere to put the result
                               // does not start a read. It sits inside the body so that the error
                               // returns through the same wrapper as other statuses.
                               if (value == nullptr)
                                   return IVI_ERROR_NULL_POINTER;
                               Value result;
                               const ViStatus status = read(result);
                               // Warnings are positive and still deliver the value: IVI_WARN_BASE
                               // + 0x0066 stores the result, while IVI_ERROR_BASE + 0x0010 is
                               // negative and leaves *value alone.
                               if (status >= 0)
                                   *value = fromValue<T>(result);
                               return status;
                           });
}

// Asks coerceAttributeValue what the given value becomes for this attribute and hands back the
// answer; setAttribute is not involved. As with getTyped, the output is written only when the
// status is not negative.
template <class T>
ViStatus coercedTyped(const char* function, ViSession vi, ViConstString channelName, ViAttr id, T value,
                      T* coercedValue) {
    return runOnSession(CallInfo{function, vi, channelName, id}, [&](Session& session) -> ViStatus {
        if (coercedValue == nullptr)
            return IVI_ERROR_NULL_POINTER;
        Value coerced;
        const ViStatus status =
            coerceAttributeValue(session, channelName, id, typeCodeOf<T>(), toValue(value), coerced);
        if (status >= 0)
            *coercedValue = fromValue<T>(coerced);
        return status;
    });
}

}  // namespace

extern "C" {

// T builds the exported name and ValueT is the parameter type. They differ only for strings, where
// ViString is a writable char pointer but an input has to accept constant text. The two functions
// of a pair differ only in the operation they pass.
#define IVI_DEFINE_SET_CHECK(T, ValueT)                                                                 \
    ViStatus Ivi_SetAttribute##T(ViSession vi, ViConstString channelName, ViAttr attributeId,           \
                                 ViInt32 optionFlags, ValueT value) {                                   \
        return passValue<ValueT>("Ivi_SetAttribute" #T, setAttribute, vi, channelName, attributeId,     \
                                 optionFlags, value);                                                   \
    }                                                                                                   \
    ViStatus Ivi_CheckAttribute##T(ViSession vi, ViConstString channelName, ViAttr attributeId,         \
                                   ViInt32 optionFlags, ValueT value) {                                 \
        return passValue<ValueT>("Ivi_CheckAttribute" #T, checkAttribute, vi, channelName, attributeId, \
                                 optionFlags, value);                                                   \
    }
IVI_DEFINE_SET_CHECK(ViInt32, ViInt32)
IVI_DEFINE_SET_CHECK(ViInt64, ViInt64)
IVI_DEFINE_SET_CHECK(ViReal64, ViReal64)
IVI_DEFINE_SET_CHECK(ViString, ViConstString)
IVI_DEFINE_SET_CHECK(ViBoolean, ViBoolean)
IVI_DEFINE_SET_CHECK(ViSession, ViSession)
IVI_DEFINE_SET_CHECK(ViAddr, ViAddr)
#undef IVI_DEFINE_SET_CHECK

#define IVI_DEFINE_GET(T)                                                                            \
    ViStatus Ivi_GetAttribute##T(ViSession vi, ViConstString channelName, ViAttr attributeId,        \
                                 ViInt32 optionFlags, T* value) {                                    \
        return getTyped<T>("Ivi_GetAttribute" #T, vi, channelName, attributeId, optionFlags, value); \
    }
IVI_DEFINE_GET(ViInt32)
IVI_DEFINE_GET(ViInt64)
IVI_DEFINE_GET(ViReal64)
IVI_DEFINE_GET(ViBoolean)
IVI_DEFINE_GET(ViSession)
IVI_DEFINE_GET(ViAddr)
#undef IVI_DEFINE_GET

ViStatus Ivi_GetAttributeViString(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                  ViInt32 optionFlags, ViInt32 bufferSize, ViChar value[]) {
    // Strings need their own getter because the result goes into a caller's buffer of a given
    // size. The type code is fixed to IVI_VAL_STRING, which std::get<std::string> below relies on:
    // it throws if the Value holds another alternative.
    return onAttributeRead(CallInfo{"Ivi_GetAttributeViString", vi, channelName, attributeId}, optionFlags,
                           IVI_VAL_STRING, [&](auto&& read) -> ViStatus {
                               // The buffer arguments are checked before the read, so unusable
                               // ones end the call without reading the attribute.
                               if (ViStatus status = checkBuffer(bufferSize, value); status < 0)
                                   return status;
                               Value result;
                               const ViStatus status = read(result);
                               if (status < 0)
                                   return status;
                               const ViStatus copied =
                                   copyToBuffer(std::get<std::string>(result), bufferSize, value);
                               // Two statuses compete here. Anything but VI_SUCCESS from the copy
                               // wins, since it tells the caller about the buffer; otherwise a
                               // warning from the read is passed on instead of being lost.
                               return copied != VI_SUCCESS ? copied : status;
                           });
}

ViStatus Ivi_ResetAttribute(ViSession vi, ViConstString channelName, ViAttr attributeId) {
    return runOnSession(CallInfo{"Ivi_ResetAttribute", vi, channelName, attributeId},
                        [&](Session& session) { return resetAttribute(session, channelName, attributeId); });
}

ViStatus Ivi_InvalidateAttribute(ViSession vi, ViConstString channelName, ViAttr attributeId) {
    return runOnSession(
        CallInfo{"Ivi_InvalidateAttribute", vi, channelName, attributeId},
        [&](Session& session) { return invalidateAttribute(session, channelName, attributeId); });
}

ViStatus Ivi_InvalidateAllAttributes(ViSession vi) {
    return runOnSession(CallInfo{"Ivi_InvalidateAllAttributes", vi}, [&](Session& session) {
        // This call gives back no status to pass on, so the lambda supplies VI_SUCCESS itself.
        invalidateAllAttributes(session);
        return VI_SUCCESS;
    });
}

ViStatus Ivi_AttributeIsCached(ViSession vi, ViConstString channelName, ViAttr attributeId,
                               ViBoolean* isCached) {
    return runOnSession(
        CallInfo{"Ivi_AttributeIsCached", vi, channelName, attributeId}, [&](Session& session) -> ViStatus {
            std::shared_ptr<Attribute> attribute;
            std::string instance;
            if (isCached == nullptr)
                return IVI_ERROR_NULL_POINTER;
            // The attribute must be found first, because resolveInstance needs it to turn the
            // channel name into the instance that selects the slot.
            if (ViStatus s = findAttribute(session, attributeId, attribute); s < 0)
                return s;
            if (ViStatus s = resolveInstance(session, *attribute, channelName, instance); s < 0)
                return s;
            // A valid slot alone is not enough: if usesCache says no for this attribute, the
            // answer is VI_FALSE even though the slot is valid. A value the engine itself holds
            // counts as cached without looking at the slot.
            const bool cached = engineHoldsValue(session, *attribute) ||
                                (usesCache(session, *attribute) && attribute->slot(instance).valid);
            *isCached = cached ? VI_TRUE : VI_FALSE;
            return VI_SUCCESS;
        });
}

ViStatus Ivi_GetCoercedValViInt32(ViSession vi, ViConstString channelName, ViAttr attributeId, ViInt32 value,
                                  ViInt32* coercedValue) {
    // T is deduced from both value and coercedValue, so the two must keep the same type.
    return coercedTyped("Ivi_GetCoercedValViInt32", vi, channelName, attributeId, value, coercedValue);
}

ViStatus Ivi_GetCoercedValViReal64(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                   ViReal64 value, ViReal64* coercedValue) {
    return coercedTyped("Ivi_GetCoercedValViReal64", vi, channelName, attributeId, value, coercedValue);
}

ViStatus Ivi_GetNextCoercionInfo(ViSession vi, IviCoercionInfo* coercionInfo) {
    return runOnSession(CallInfo{"Ivi_GetNextCoercionInfo", vi}, [&](Session& session) -> ViStatus {
        if (coercionInfo == nullptr)
            return IVI_ERROR_NULL_POINTER;
        *coercionInfo = IviCoercionInfo{};
        // An empty queue is no error. The structure was cleared just above, so the caller sees
        // attributeId 0 with VI_SUCCESS and can loop until that happens.
        if (session.coercions.empty())
            return VI_SUCCESS;
        const CoercionRecord& record = session.coercions.front();
        coercionInfo->attributeId = record.attributeId;
        coercionInfo->type = record.type;
        copyToFixedBuffer(record.channel, coercionInfo->channelName, sizeof coercionInfo->channelName);
        copyToFixedBuffer(record.desired, coercionInfo->desiredValue, sizeof coercionInfo->desiredValue);
        copyToFixedBuffer(record.coerced, coercionInfo->coercedValue, sizeof coercionInfo->coercedValue);
        // record refers to the front element, so it may be removed only after the last field has
        // been copied out.
        session.coercions.pop_front();
        return VI_SUCCESS;
    });
}

ViStatus Ivi_GetNextCoercionString(ViSession vi, ViInt32 bufferSize, ViChar coercionRecord[]) {
    return runOnSession(CallInfo{"Ivi_GetNextCoercionString", vi}, [&](Session& session) -> ViStatus {
        // The text is copied out of the queue, and an empty queue gives an empty text, so the
        // caller's buffer is filled the same way in both cases.
        const std::string text = session.coercions.empty() ? std::string{} : session.coercions.front().text;
        const ViStatus status = copyToBuffer(text, bufferSize, coercionRecord);
        // The record leaves the queue only once its text was copied with VI_SUCCESS. With any
        // other status it stays at the front, and the caller can ask again with another buffer
        // without losing it.
        if (status == VI_SUCCESS && !session.coercions.empty())
            session.coercions.pop_front();
        return status;
    });
}

ViStatus Ivi_SetValInStringCallback(ViSession vi, ViAttr attributeId, ViConstString value) {
    return runOnSession(
        CallInfo{"Ivi_SetValInStringCallback", vi, nullptr, attributeId}, [&](Session& session) -> ViStatus {
            std::shared_ptr<Attribute> attribute;
            // Only string attributes are accepted, since the other types hand their result back
            // through a pointer argument of the callback.
            if (ViStatus s = findTyped(session, attributeId, IVI_VAL_STRING, attribute); s < 0)
                return s;
            // A null value is handed over as an empty string, so a callback may pass null for "no
            // text".
            return handStringToEngine(session, attributeId, value ? value : "");
        });
}

}  // extern "C"
