// Exported attribute registration and information: add, delete, flags, names, callbacks, enumeration,
// invalidation lists.
#include <map>
#include <mutex>
#include <new>

#include "platform/ivi/detail/AttributeEngine.h"
#include "platform/ivi/detail/Callbacks.h"
#include "platform/ivi/detail/EngineCall.h"
#include "platform/ivi/detail/ProcessLifetime.h"
#include "platform/ivi/detail/Text.h"
#include "platform/ivi/ivi.h"

using namespace iviengine;

namespace {

// Gathers the arguments of the registration functions so that they all share addAttribute. The
// callers fill it by position: readCallback and writeCallback have the same type, so swapping
// these two fields would compile and exchange the callbacks. The pointers are borrowed from the
// caller for the length of the call.
struct NewAttribute {
    ViConstString repCapName;  // null for Ivi_AddAttribute*
    ViAttr id;
    ViConstString name;
    Value defaultValue;
    IviAttrFlags flags;
    ViAddr readCallback;
    ViAddr writeCallback;
    // This and the precision have defaults because only some types take them: integers add a range
    // table, ViReal64 adds both, the rest neither.
    IviRangeTablePtr rangeTable = nullptr;
    ViInt32 comparePrecision = 0;
};

// The engine's default callbacks a range table brings, per type.
struct DefaultCallbackRow {
    // Must be the type whose signature both callbacks have. The addresses are stored untyped, so
    // the compiler cannot catch a wrong pairing.
    ViInt32 type;
    ViAddr check;
    ViAddr coerce;
};

// Types without a row, such as strings and booleans, get no default check or coerce callback, even
// with a range table.
const DefaultCallbackRow kDefaultCallbacks[] = {
    {IVI_VAL_INT32, callbackAddress(&Ivi_DefaultCheckCallbackViInt32),
     callbackAddress(&Ivi_DefaultCoerceCallbackViInt32)},
    {IVI_VAL_INT64, callbackAddress(&Ivi_DefaultCheckCallbackViInt64),
     callbackAddress(&Ivi_DefaultCoerceCallbackViInt64)},
    {IVI_VAL_REAL64, callbackAddress(&Ivi_DefaultCheckCallbackViReal64),
     callbackAddress(&Ivi_DefaultCoerceCallbackViReal64)},
};

// Reads the type and the range table of the attribute, so both must be filled in before the call.
// It overwrites the slots it sets, and callers can replace the defaults later through setCallback.
void installDefaultCallbacks(Attribute& attribute) {
    for (const DefaultCallbackRow& row : kDefaultCallbacks) {
        // The table given at registration decides. An attribute added with a null table gets no
        // default check or coerce callback, and setting a range table callback later does not
        // install them either.
        if (row.type == attribute.type && attribute.rangeTable) {
            attribute.callbacks[IVI_VAL_CHECK_CALLBACK] = row.check;
            attribute.callbacks[IVI_VAL_COERCE_CALLBACK] = row.coerce;
        }
    }
    // Comparison of ViReal64 values does not depend on a range table, so this default is installed
    // with or without one.
    if (attribute.type == IVI_VAL_REAL64) {
        attribute.callbacks[IVI_VAL_COMPARE_CALLBACK] = callbackAddress(&Ivi_DefaultCompareCallbackViReal64);
    }
}

// Common path of all registration functions: check the arguments, build the attribute, then hand
// it to the session. The session's attribute list is touched only by the last statement, so an
// early error return leaves it unchanged and the half-built attribute is freed by its shared
// pointer.
ViStatus addAttribute(const char* function, ViSession vi, const NewAttribute& spec) {
    return runOnSession(CallInfo{function, vi, spec.repCapName, spec.id}, [&](Session& session) -> ViStatus {
        if (spec.name == nullptr)
            return IVI_ERROR_NULL_POINTER;
        // Null and empty mean different things: null marks a plain Ivi_AddAttribute* call, while
        // an empty name comes from a repeated-capability call that gave no usable name and is
        // refused.
        if (spec.repCapName != nullptr && *spec.repCapName == '\0')
            return IVI_ERROR_INVALID_PARAMETER;
        auto attribute = std::make_shared<Attribute>();
        attribute->id = spec.id;
        attribute->name = spec.name;
        // There is no separate type argument. The alternative held by the default value decides,
        // so a ViInt64 default makes a ViInt64 attribute.
        attribute->type = typeCodeOf(spec.defaultValue);
        // A named repeated capability implies IVI_VAL_MULTI_CHANNEL even if the caller left it
        // out: flags of 32 (IVI_VAL_NEVER_CACHE) with a name become 32 | 1024 = 1056.
        attribute->flags = spec.flags | (spec.repCapName ? IVI_VAL_MULTI_CHANNEL : 0);
        attribute->defaultValue = spec.defaultValue;
        attribute->callbacks[IVI_VAL_READ_CALLBACK] = spec.readCallback;
        attribute->callbacks[IVI_VAL_WRITE_CALLBACK] = spec.writeCallback;
        attribute->rangeTable = spec.rangeTable;
        attribute->comparePrecision = spec.comparePrecision;
        // Also true for a plain Ivi_AddAttribute* call whose flags contain IVI_VAL_MULTI_CHANNEL.
        // With no name given, such an attribute belongs to the table named kChannelRepCap.
        if (attribute->has(IVI_VAL_MULTI_CHANNEL)) {
            attribute->repCapName = spec.repCapName ? spec.repCapName : std::string(kChannelRepCap);
            const RepCapTable* table = session.repCaps.find(attribute->repCapName);
            // The table has to be in the session before attributes that refer to it are added;
            // otherwise registration fails here.
            if (table == nullptr)
                return IVI_ERROR_NO_CHANNEL_TABLE;
            // The name as the table records it replaces the caller's, so the attribute and its
            // table carry the same one.
            attribute->repCapName = table->name;
        }
        // Both hidden bits are required, 8 + 16 = 24. With only IVI_VAL_NOT_USER_READABLE set the
        // mask gives 8, which is not 24, and the attribute is refused.
        if (attribute->type == IVI_VAL_ADDR && (spec.flags & IVI_VAL_HIDDEN) != IVI_VAL_HIDDEN) {
            return IVI_ERROR_ADDR_ATTRS_MUST_BE_HIDDEN;
        }
        // Comes after type and range table are set, because the choice of defaults depends on
        // them.
        installDefaultCallbacks(*attribute);
        // Gives up the pointer to the session's list; the status of add is the result of the whole
        // registration.
        return session.attributes.add(std::move(attribute));
    });
}

// Looks up the attribute on the session and runs body with both. If the lookup fails its status is
// returned and body does not run, so the bodies can rely on an existing attribute.
template <class Fn>
ViStatus onAttribute(const char* function, ViSession vi, ViAttr id, Fn&& body) {
    return runOnSession(CallInfo{function, vi, nullptr, id}, [&](Session& session) -> ViStatus {
        // This pointer shares ownership for the length of the body. Ivi_DeleteAttribute depends on
        // it: the attribute it was given stays alive while it is being removed from the session.
        std::shared_ptr<Attribute> attribute;
        if (ViStatus status = findAttribute(session, id, attribute); status < 0)
            return status;
        return body(session, *attribute);
    });
}

// Switches off the type comparison in setCallback. The value type codes are all positive, so -1
// cannot be mistaken for one.
constexpr ViInt32 kAnyType = -1;

// Every callback setter ends here. The new address replaces whatever the slot held, including a
// default installed at registration, and null is stored like any other value.
ViStatus setCallback(const char* function, ViSession vi, ViAttr id, ViInt32 kind, ViInt32 type,
                     ViAddr callback) {
    return onAttribute(function, vi, id, [&](Session&, Attribute& attribute) -> ViStatus {
        // kind is used as an array index and Ivi_SetAttrCallback passes the caller's number
        // through unchanged. The negative case is tested separately because the cast to
        // std::size_t would turn -1 into a huge index.
        if (kind < 0 || kind >= static_cast<ViInt32>(kCallbackKinds))
            return IVI_ERROR_INVALID_PARAMETER;
        // Signatures differ between value types, but the slot holds a plain address. This
        // comparison is what keeps a ViInt32 callback off a ViReal64 attribute.
        if (type != kAnyType && attribute.type != type)
            return IVI_ERROR_TYPES_DO_NOT_MATCH;
        attribute.callbacks[static_cast<std::size_t>(kind)] = callback;
        return VI_SUCCESS;
    });
}

// The result is a ViBoolean, so there is no room for a status: an unknown attribute or a channel
// name that does not resolve answers VI_FALSE, just like a value the user did not set.
template <class Fn>
ViBoolean userStateOf(const char* function, ViSession vi, ViConstString channelName, ViAttr id, Fn&& read) {
    return runPassThrough(
        CallInfo{function, vi, channelName, id}, VI_FALSE, [&](Session& session) -> ViBoolean {
            std::shared_ptr<Attribute> attribute;
            std::string instance;
            if (findAttribute(session, id, attribute) < 0)
                return VI_FALSE;
            if (resolveInstance(session, *attribute, channelName, instance) < 0)
                return VI_FALSE;
            // Searched with find so that a question does not add a slot. An instance without one
            // has no user state to report, which gives VI_FALSE.
            auto slot = attribute->slots.find(instance);
            return slot != attribute->slots.end() && read(slot->second) ? VI_TRUE : VI_FALSE;
        });
}

// Invalidation lists handed to callers, until they dispose of them.
struct InvalidationLists {
    // The lists belong to the process and not to a session, so they need a lock of their own.
    std::mutex mutex;
    // The key is the address the caller received and the value owns the same array. Erasing an
    // entry therefore frees the memory, and an unknown address is recognized without being
    // dereferenced.
    std::map<ViAttr*, std::unique_ptr<ViAttr[]>> lists;
};

// A single instance serves all sessions, because Ivi_DisposeInvalidationList receives only the
// pointer and no session handle.
InvalidationLists& invalidationLists() {
    return processLifetime<InvalidationLists>();
}

}  // namespace

extern "C" {

// Defines the plain and the repeated-capability variant for one type. The repeated one turns a
// null repCapName into an empty string: passed on as null it would look like a plain attribute,
// while the empty name makes addAttribute answer IVI_ERROR_INVALID_PARAMETER.
#define IVI_DEFINE_ADD_PLAIN(T, ValueT)                                                                     \
    ViStatus Ivi_AddAttribute##T(ViSession vi, ViAttr attributeId, ViConstString attributeName,             \
                                 ValueT defaultValue, IviAttrFlags flags, IviReadCallback##T readCallback,  \
                                 IviWriteCallback##T writeCallback) {                                       \
        return addAttribute("Ivi_AddAttribute" #T, vi,                                                      \
                            NewAttribute{nullptr, attributeId, attributeName, toValue(defaultValue), flags, \
                                         callbackAddress(readCallback), callbackAddress(writeCallback)});   \
    }                                                                                                       \
    ViStatus Ivi_AddRepeatedAttribute##T(ViSession vi, ViConstString repCapName, ViAttr attributeId,        \
                                         ViConstString attributeName, ValueT defaultValue,                  \
                                         IviAttrFlags flags, IviReadCallback##T readCallback,               \
                                         IviWriteCallback##T writeCallback) {                               \
        return addAttribute(                                                                                \
            "Ivi_AddRepeatedAttribute" #T, vi,                                                              \
            NewAttribute{repCapName ? repCapName : "", attributeId, attributeName, toValue(defaultValue),   \
                         flags, callbackAddress(readCallback), callbackAddress(writeCallback)});            \
    }
// These types take no range table, so NewAttribute keeps its defaults: a null table and precision
// 0.
IVI_DEFINE_ADD_PLAIN(ViString, ViConstString)
IVI_DEFINE_ADD_PLAIN(ViBoolean, ViBoolean)
IVI_DEFINE_ADD_PLAIN(ViSession, ViSession)
IVI_DEFINE_ADD_PLAIN(ViAddr, ViAddr)
#undef IVI_DEFINE_ADD_PLAIN

#define IVI_DEFINE_ADD_INTEGER(T)                                                                            \
    ViStatus Ivi_AddAttribute##T(ViSession vi, ViAttr attributeId, ViConstString attributeName,              \
                                 T defaultValue, IviAttrFlags flags, IviReadCallback##T readCallback,        \
                                 IviWriteCallback##T writeCallback, IviRangeTablePtr rangeTable) {           \
        return addAttribute(                                                                                 \
            "Ivi_AddAttribute" #T, vi,                                                                       \
            NewAttribute{nullptr, attributeId, attributeName, toValue(defaultValue), flags,                  \
                         callbackAddress(readCallback), callbackAddress(writeCallback), rangeTable});        \
    }                                                                                                        \
    ViStatus Ivi_AddRepeatedAttribute##T(ViSession vi, ViConstString repCapName, ViAttr attributeId,         \
                                         ViConstString attributeName, T defaultValue, IviAttrFlags flags,    \
                                         IviReadCallback##T readCallback, IviWriteCallback##T writeCallback, \
                                         IviRangeTablePtr rangeTable) {                                      \
        return addAttribute(                                                                                 \
            "Ivi_AddRepeatedAttribute" #T, vi,                                                               \
            NewAttribute{repCapName ? repCapName : "", attributeId, attributeName, toValue(defaultValue),    \
                         flags, callbackAddress(readCallback), callbackAddress(writeCallback), rangeTable}); \
    }
IVI_DEFINE_ADD_INTEGER(ViInt32)
IVI_DEFINE_ADD_INTEGER(ViInt64)
#undef IVI_DEFINE_ADD_INTEGER

ViStatus Ivi_AddAttributeViReal64(ViSession vi, ViAttr attributeId, ViConstString attributeName,
                                  ViReal64 defaultValue, IviAttrFlags flags,
                                  IviReadCallbackViReal64 readCallback,
                                  IviWriteCallbackViReal64 writeCallback, IviRangeTablePtr rangeTable,
                                  ViInt32 comparePrecision) {
    // ViReal64 is the only type with a comparePrecision argument, so its two registration
    // functions are written out instead of coming from a macro.
    return addAttribute("Ivi_AddAttributeViReal64", vi,
                        NewAttribute{nullptr, attributeId, attributeName, Value{defaultValue}, flags,
                                     callbackAddress(readCallback), callbackAddress(writeCallback),
                                     rangeTable, comparePrecision});
}

ViStatus Ivi_AddRepeatedAttributeViReal64(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                          ViConstString attributeName, ViReal64 defaultValue,
                                          IviAttrFlags flags, IviReadCallbackViReal64 readCallback,
                                          IviWriteCallbackViReal64 writeCallback, IviRangeTablePtr rangeTable,
                                          ViInt32 comparePrecision) {
    // A null repCapName becomes an empty name here too, so that it is refused and not registered
    // as an attribute of the whole session.
    return addAttribute("Ivi_AddRepeatedAttributeViReal64", vi,
                        NewAttribute{repCapName ? repCapName : "", attributeId, attributeName,
                                     Value{defaultValue}, flags, callbackAddress(readCallback),
                                     callbackAddress(writeCallback), rangeTable, comparePrecision});
}

ViStatus Ivi_DeleteAttribute(ViSession vi, ViAttr attributeId) {
    return onAttribute("Ivi_DeleteAttribute", vi, attributeId, [&](Session& session, Attribute& attribute) {
        // Inherent attributes cannot be deleted; the test comes before the removal so that a
        // refused call changes nothing.
        if (attribute.inherent)
            return IVI_ERROR_ACCESS_DENIED;
        session.attributes.remove(attributeId);
        return VI_SUCCESS;
    });
}

// The body does nothing because the lookup in onAttribute is the whole check: its error is the
// answer for an unknown attribute.
ViStatus Ivi_ValidateAttribute(ViSession vi, ViAttr attributeId) {
    return onAttribute("Ivi_ValidateAttribute", vi, attributeId,
                       [](Session&, Attribute&) { return VI_SUCCESS; });
}

ViBoolean Ivi_AttributeIsAvailable(ViSession vi, ViAttr attributeId) {
    return runPassThrough(CallInfo{"Ivi_AttributeIsAvailable", vi, nullptr, attributeId}, VI_FALSE,
                          [&](Session& session) -> ViBoolean {
                              // Uses the session's list directly, since no status is needed. An
                              // unknown attribute and one flagged IVI_VAL_NOT_SUPPORTED both
                              // answer VI_FALSE, and the pointer is tested before the flag is
                              // read.
                              auto attribute = session.attributes.find(attributeId);
                              return attribute && !attribute->has(IVI_VAL_NOT_SUPPORTED) ? VI_TRUE : VI_FALSE;
                          });
}

ViBoolean Ivi_AttributeWasSetByUser(ViSession vi, ViConstString channelName, ViAttr attributeId) {
    return userStateOf("Ivi_AttributeWasSetByUser", vi, channelName, attributeId,
                       [](const Slot& slot) { return slot.setByUser; });
}

ViBoolean Ivi_AttributeEverSetByUser(ViSession vi, ViConstString channelName, ViAttr attributeId) {
    return userStateOf("Ivi_AttributeEverSetByUser", vi, channelName, attributeId,
                       [](const Slot& slot) { return slot.everSetByUser; });
}

ViStatus Ivi_GetNumAttributes(ViSession vi, ViInt32* numAttributes) {
    return runOnSession(CallInfo{"Ivi_GetNumAttributes", vi}, [&](Session& session) {
        return storeOutput(numAttributes, static_cast<ViInt32>(session.attributes.size()));
    });
}

ViStatus Ivi_GetNthAttribute(ViSession vi, ViInt32 index, ViAttr* attributeId) {
    return runOnSession(CallInfo{"Ivi_GetNthAttribute", vi}, [&](Session& session) -> ViStatus {
        // Callers count from 1. Zero and negative numbers are refused first, so the cast to
        // std::size_t in the next test cannot wrap.
        if (index < 1)
            return IVI_ERROR_INDEX_IS_ONE_BASED;
        if (static_cast<std::size_t>(index) > session.attributes.size())
            return IVI_ERROR_INDEX_IS_TOO_HIGH;
        // With 40 attributes, index 1 reads position 0 and index 40 reads position 39, while 41
        // has already been refused as too high.
        return storeOutput(attributeId, session.attributes.at(static_cast<std::size_t>(index) - 1)->id);
    });
}

ViStatus Ivi_GetAttributeFlags(ViSession vi, ViAttr attributeId, IviAttrFlags* flags) {
    return onAttribute("Ivi_GetAttributeFlags", vi, attributeId,
                       [&](Session&, Attribute& attribute) { return storeOutput(flags, attribute.flags); });
}

ViStatus Ivi_SetAttributeFlags(ViSession vi, ViAttr attributeId, IviAttrFlags flags) {
    return onAttribute("Ivi_SetAttributeFlags", vi, attributeId,
                       [&](Session&, Attribute& attribute) -> ViStatus {
                           // XOR leaves the bits that differ. Changing 1024 to 1056 differs only
                           // in 32 and passes; changing 1024 to 0 differs in IVI_VAL_MULTI_CHANNEL
                           // and is refused, because the attribute is tied to its capability table
                           // only at registration.
                           if (((flags ^ attribute.flags) & IVI_VAL_MULTI_CHANNEL) != 0)
                               return IVI_ERROR_INVALID_VALUE;
                           // The new flags replace the old set and are not merged into it. To
                           // change one flag, a caller reads the current set with
                           // Ivi_GetAttributeFlags and passes it back modified.
                           attribute.flags = flags;
                           return VI_SUCCESS;
                       });
}

ViStatus Ivi_GetAttributeType(ViSession vi, ViAttr attributeId, ViInt32* dataType) {
    return onAttribute("Ivi_GetAttributeType", vi, attributeId,
                       [&](Session&, Attribute& attribute) { return storeOutput(dataType, attribute.type); });
}

ViStatus Ivi_GetAttributeName(ViSession vi, ViAttr attributeId, ViInt32 bufferSize, ViChar attributeName[]) {
    return onAttribute("Ivi_GetAttributeName", vi, attributeId, [&](Session&, Attribute& attribute) {
        return copyToBuffer(attribute.name, bufferSize, attributeName);
    });
}

ViStatus Ivi_SetAttrComparePrecision(ViSession vi, ViAttr attributeId, ViInt32 comparePrecision) {
    return onAttribute("Ivi_SetAttrComparePrecision", vi, attributeId,
                       [&](Session&, Attribute& attribute) -> ViStatus {
                           // The type is tested before the value, so a negative precision for a
                           // ViInt32 attribute reports the type error.
                           if (attribute.type != IVI_VAL_REAL64)
                               return IVI_ERROR_TYPES_DO_NOT_MATCH;
                           // Zero is accepted; it is also what an attribute has when registration
                           // gives no precision.
                           if (comparePrecision < 0)
                               return IVI_ERROR_INVALID_VALUE;
                           attribute.comparePrecision = comparePrecision;
                           return VI_SUCCESS;
                       });
}

ViStatus Ivi_GetAttrComparePrecision(ViSession vi, ViAttr attributeId, ViInt32* comparePrecision) {
    return onAttribute("Ivi_GetAttrComparePrecision", vi, attributeId,
                       [&](Session&, Attribute& attribute) -> ViStatus {
                           if (attribute.type != IVI_VAL_REAL64)
                               return IVI_ERROR_TYPES_DO_NOT_MATCH;
                           return storeOutput(comparePrecision, attribute.comparePrecision);
                       });
}

// Defines the five typed setters for one value type. T fixes the signature the compiler checks and
// Code is the type the attribute must have at run time.
#define IVI_DEFINE_CALLBACK_SETTERS(T, Code)                                                                 \
    ViStatus Ivi_SetAttrReadCallback##T(ViSession vi, ViAttr attributeId, IviReadCallback##T cb) {           \
        return setCallback("Ivi_SetAttrReadCallback" #T, vi, attributeId, IVI_VAL_READ_CALLBACK, Code,       \
                           callbackAddress(cb));                                                             \
    }                                                                                                        \
    ViStatus Ivi_SetAttrWriteCallback##T(ViSession vi, ViAttr attributeId, IviWriteCallback##T cb) {         \
        return setCallback("Ivi_SetAttrWriteCallback" #T, vi, attributeId, IVI_VAL_WRITE_CALLBACK, Code,     \
                           callbackAddress(cb));                                                             \
    }                                                                                                        \
    ViStatus Ivi_SetAttrCheckCallback##T(ViSession vi, ViAttr attributeId, IviCheckCallback##T cb) {         \
        return setCallback("Ivi_SetAttrCheckCallback" #T, vi, attributeId, IVI_VAL_CHECK_CALLBACK, Code,     \
                           callbackAddress(cb));                                                             \
    }                                                                                                        \
    ViStatus Ivi_SetAttrCoerceCallback##T(ViSession vi, ViAttr attributeId, IviCoerceCallback##T cb) {       \
        return setCallback("Ivi_SetAttrCoerceCallback" #T, vi, attributeId, IVI_VAL_COERCE_CALLBACK, Code,   \
                           callbackAddress(cb));                                                             \
    }                                                                                                        \
    ViStatus Ivi_SetAttrCompareCallback##T(ViSession vi, ViAttr attributeId, IviCompareCallback##T cb) {     \
        return setCallback("Ivi_SetAttrCompareCallback" #T, vi, attributeId, IVI_VAL_COMPARE_CALLBACK, Code, \
                           callbackAddress(cb));                                                             \
    }
// Each line must pair a type with its own code. A wrong pair would compile, yet refuse the
// matching attributes and let callbacks with the wrong signature through.
IVI_DEFINE_CALLBACK_SETTERS(ViInt32, IVI_VAL_INT32)
IVI_DEFINE_CALLBACK_SETTERS(ViInt64, IVI_VAL_INT64)
IVI_DEFINE_CALLBACK_SETTERS(ViReal64, IVI_VAL_REAL64)
IVI_DEFINE_CALLBACK_SETTERS(ViString, IVI_VAL_STRING)
IVI_DEFINE_CALLBACK_SETTERS(ViBoolean, IVI_VAL_BOOLEAN)
IVI_DEFINE_CALLBACK_SETTERS(ViSession, IVI_VAL_SESSION)
IVI_DEFINE_CALLBACK_SETTERS(ViAddr, IVI_VAL_ADDR)
#undef IVI_DEFINE_CALLBACK_SETTERS

ViStatus Ivi_SetAttrRangeTableCallback(ViSession vi, ViAttr attributeId,
                                       IviRangeTableCallback rangeTableCallback) {
    // A range table callback has the same signature for all value types, so the attribute's type
    // does not matter here.
    return setCallback("Ivi_SetAttrRangeTableCallback", vi, attributeId, IVI_VAL_RANGE_TABLE_CALLBACK,
                       kAnyType, callbackAddress(rangeTableCallback));
}

ViStatus Ivi_SetAttrCallback(ViSession vi, ViAttr attributeId, ViInt32 callbackType, ViAddr callback) {
    // No type is checked on this route because the callback arrives as a plain address: the caller
    // must pass a function whose signature fits both the kind and the attribute's type.
    // IVI_VAL_RESET_CALLBACK, which has no typed setter among these functions, is set this way.
    return setCallback("Ivi_SetAttrCallback", vi, attributeId, callbackType, kAnyType, callback);
}

ViStatus Ivi_GetAttrCallback(ViSession vi, ViAttr attributeId, ViInt32 callbackType, ViAddr* callback) {
    return onAttribute("Ivi_GetAttrCallback", vi, attributeId,
                       [&](Session&, Attribute& attribute) -> ViStatus {
                           // The same bounds as in setCallback, needed because the number comes
                           // straight from the caller and selects an array element.
                           if (callbackType < 0 || callbackType >= static_cast<ViInt32>(kCallbackKinds)) {
                               return IVI_ERROR_INVALID_PARAMETER;
                           }
                           return storeOutput(callback, attribute.callback(callbackType));
                       });
}

ViStatus Ivi_AddAttributeInvalidation(ViSession vi, ViAttr attributeId, ViAttr attributeToInvalidate,
                                      ViBoolean invalidateAllInstances) {
    return onAttribute(
        "Ivi_AddAttributeInvalidation", vi, attributeId, [&](Session& session, Attribute& attribute) {
            // The target must already be registered, so an attribute has to be added before others
            // can name it in their invalidation lists.
            if (!session.attributes.find(attributeToInvalidate))
                return IVI_ERROR_INVALID_ATTRIBUTE;
            // Dropping an earlier entry first keeps at most one per target, and the latest
            // invalidateAllInstances wins. Adding A again to the list A, B gives B, A, with the
            // new setting on A.
            std::erase_if(attribute.invalidations,
                          [&](const Invalidation& i) { return i.target == attributeToInvalidate; });
            attribute.invalidations.push_back(
                Invalidation{attributeToInvalidate, invalidateAllInstances != VI_FALSE});
            return VI_SUCCESS;
        });
}

ViStatus Ivi_DeleteAttributeInvalidation(ViSession vi, ViAttr attributeId, ViAttr attributeToInvalidate) {
    return onAttribute(
        "Ivi_DeleteAttributeInvalidation", vi, attributeId, [&](Session&, Attribute& attribute) {
            // erase_if returns how many entries went. Zero means the target was not in the list,
            // which is reported as an invalid attribute.
            const auto removed = std::erase_if(attribute.invalidations, [&](const Invalidation& i) {
                return i.target == attributeToInvalidate;
            });
            return removed ? VI_SUCCESS : IVI_ERROR_INVALID_ATTRIBUTE;
        });
}

ViStatus Ivi_GetInvalidationList(ViSession vi, ViAttr attributeId, ViAttr** invalidationList,
                                 ViInt32* listSize) {
    return onAttribute("Ivi_GetInvalidationList", vi, attributeId,
                       [&](Session&, Attribute& attribute) -> ViStatus {
                           // Both outputs are tested before anything is allocated or written, so a
                           // failed call leaves neither of them half set.
                           if (invalidationList == nullptr || listSize == nullptr)
                               return IVI_ERROR_NULL_POINTER;
                           const std::size_t count = attribute.invalidations.size();
                           // make_unique clears the array, so the extra element is a 0 after the
                           // last target: two targets give an array of three with listSize 2. It
                           // also means an empty list still yields a real pointer that can be
                           // disposed of.
                           auto list = std::make_unique<ViAttr[]>(count + 1);
                           for (std::size_t i = 0; i < count; ++i)
                               list[i] = attribute.invalidations[i].target;
                           *invalidationList = list.get();
                           *listSize = static_cast<ViInt32>(count);
                           InvalidationLists& lists = invalidationLists();
                           // The session's own handling does not cover this map, which calls for
                           // other sessions use as well.
                           std::lock_guard guard(lists.mutex);
                           // Ownership passes to the map while the caller keeps the bare address.
                           // std::move is only a cast, so list.get() still yields the pointer
                           // whichever argument is evaluated first.
                           lists.lists.emplace(list.get(), std::move(list));
                           return VI_SUCCESS;
                       });
}

// Runs without a session, so it does not pass through runOnSession. The function-level try turns
// exceptions into status codes itself, because none may leave a function that C code calls.
ViStatus Ivi_DisposeInvalidationList(ViAttr* invalidationList) try {
    recordCall(CallInfo{"Ivi_DisposeInvalidationList"});
    InvalidationLists& lists = invalidationLists();
    std::lock_guard guard(lists.mutex);
    // Erasing the entry frees the array. A null pointer, a pointer from elsewhere or a repeated
    // disposal finds no entry, and the call answers with an error without touching that memory.
    return lists.lists.erase(invalidationList) == 1 ? VI_SUCCESS : IVI_ERROR_UNKNOWN_MEMORY_PTR;
} catch (const std::bad_alloc&) {
    return IVI_ERROR_OUT_OF_MEMORY;
} catch (...) {
    return IVI_ERROR_CANNOT_RECOVER;
}

}  // extern "C"
