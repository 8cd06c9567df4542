/*
 * Gives a session the attributes that the engine itself defines. A table built once per process
 * describes them, and addInherentAttributes makes a fresh Attribute from each row for the session
 * it is given. The three error attributes have read callbacks that fetch the session's error
 * information at the time of the read; the other rows have none and start from their default
 * value. readThreadErrorAttribute serves the same three attributes from the calling thread's
 * record, without a session.
 */
#include "platform/ivi/detail/InherentAttributes.h"

#include "platform/ivi/detail/AttributeEngine.h"
#include "platform/ivi/detail/Callbacks.h"
#include "platform/ivi/detail/Session.h"

namespace iviengine {
namespace {

// The error attributes read the session's error information without clearing it.
ViStatus readPrimaryError(ViSession vi, ViSession, ViConstString, ViAttr, ViInt32* value) {
    // A callback receives just the handle, so the session has to be looked up again. The engine
    // calls it with the session lock held, which also covers this access to errorInfo.
    const SessionRef session(vi);
    if (!session)
        return IVI_ERROR_INVALID_SESSION_HANDLE;
    *value = session->errorInfo.primary;
    return VI_SUCCESS;
}

ViStatus readSecondaryError(ViSession vi, ViSession, ViConstString, ViAttr, ViInt32* value) {
    const SessionRef session(vi);
    if (!session)
        return IVI_ERROR_INVALID_SESSION_HANDLE;
    *value = session->errorInfo.secondary;
    return VI_SUCCESS;
}

// The last parameter is the cached text, which is not needed here.
ViStatus readErrorElaboration(ViSession vi, ViSession, ViConstString, ViAttr id, ViConstString) {
    const SessionRef session(vi);
    if (!session)
        return IVI_ERROR_INVALID_SESSION_HANDLE;
    // A string read has no output pointer. The text goes into the frame that the string version of
    // readTyped opened for this attribute id, and is picked up there after the callback returns.
    return handStringToEngine(*session, id, session->errorInfo.elaboration);
}

// No restricting flags: these are the options that a user may both read and write.
constexpr IviAttrFlags kUserOption = 0;
// Closed to the user but not to the driver, which fills in these values.
constexpr IviAttrFlags kDriverSets = IVI_VAL_NOT_USER_WRITABLE;
// Closed to writes in general, for values that the engine fixes itself.
constexpr IviAttrFlags kEngineSets = IVI_VAL_NOT_WRITABLE;
// The error information changes without any write to these attributes, so a cached value would go
// stale; it must also be read through the callbacks while simulating, or the defaults would hide
// real errors.
constexpr IviAttrFlags kErrorView =
    IVI_VAL_NOT_WRITABLE | IVI_VAL_NEVER_CACHE | IVI_VAL_USE_CALLBACKS_FOR_SIMULATION;

struct InherentRow {
    ViAttr id;
    const char* name;
    IviAttrFlags flags;
    // Also decides the attribute's type, because the type code is taken from the kind of value
    // held here.
    Value defaultValue;
    ViAddr readCallback;
};

// Built at run time because the rows hold strings and callback addresses made with
// reinterpret_cast, neither of which suits a constexpr table.
std::vector<InherentRow> inherentRows() {
    // These shared defaults spell out their Vi types on purpose. zero and noSession are both 0,
    // yet they give attributes of different types, so one cannot stand in for the other.
    const Value off{VI_FALSE};
    const Value on{VI_TRUE};
    const Value noText{std::string{}};
    const Value zero{ViInt32{0}};
    const Value noSession{ViSession{0}};
    const Value noAddress{ViAddr{nullptr}};
    // A new row needs an id, its name as text, flags, a default of the right type and a read
    // callback or null. The engine's version appears three times, as major 1, minor 0 and revision
    // 1.0, and these rows have to be changed together.
    return {
        {IVI_ATTR_RANGE_CHECK, "IVI_ATTR_RANGE_CHECK", kUserOption, on, nullptr},
        {IVI_ATTR_QUERY_INSTRUMENT_STATUS, "IVI_ATTR_QUERY_INSTRUMENT_STATUS", kUserOption, off, nullptr},
        {IVI_ATTR_CACHE, "IVI_ATTR_CACHE", kUserOption, on, nullptr},
        {IVI_ATTR_SIMULATE, "IVI_ATTR_SIMULATE", kUserOption, off, nullptr},
        {IVI_ATTR_RECORD_COERCIONS, "IVI_ATTR_RECORD_COERCIONS", kUserOption, off, nullptr},
        {IVI_ATTR_DRIVER_SETUP, "IVI_ATTR_DRIVER_SETUP", kDriverSets, noText, nullptr},
        {IVI_ATTR_INTERCHANGE_CHECK, "IVI_ATTR_INTERCHANGE_CHECK", kUserOption, off, nullptr},
        {IVI_ATTR_SPY, "IVI_ATTR_SPY", kUserOption, off, nullptr},
        {IVI_ATTR_USE_SPECIFIC_SIMULATION, "IVI_ATTR_USE_SPECIFIC_SIMULATION", kUserOption, off, nullptr},
        {IVI_ATTR_DEFER_UPDATE, "IVI_ATTR_DEFER_UPDATE", kUserOption, off, nullptr},
        {IVI_ATTR_RETURN_DEFERRED_VALUES, "IVI_ATTR_RETURN_DEFERRED_VALUES", kUserOption, off, nullptr},
        {IVI_ATTR_PRIMARY_ERROR, "IVI_ATTR_PRIMARY_ERROR", kErrorView, zero,
         callbackAddress(&readPrimaryError)},
        {IVI_ATTR_SECONDARY_ERROR, "IVI_ATTR_SECONDARY_ERROR", kErrorView, zero,
         callbackAddress(&readSecondaryError)},
        {IVI_ATTR_ERROR_ELABORATION, "IVI_ATTR_ERROR_ELABORATION", kErrorView, noText,
         callbackAddress(&readErrorElaboration)},
        {IVI_ATTR_CHANNEL_COUNT, "IVI_ATTR_CHANNEL_COUNT", kDriverSets, zero, nullptr},
        {IVI_ATTR_CLASS_DRIVER_PREFIX, "IVI_ATTR_CLASS_DRIVER_PREFIX", kDriverSets, noText, nullptr},
        {IVI_ATTR_SPECIFIC_DRIVER_PREFIX, "IVI_ATTR_SPECIFIC_DRIVER_PREFIX", kDriverSets, noText, nullptr},
        {IVI_ATTR_SPECIFIC_DRIVER_LOCATOR, "IVI_ATTR_SPECIFIC_DRIVER_LOCATOR", kDriverSets, noText, nullptr},
        {IVI_ATTR_IO_RESOURCE_DESCRIPTOR, "IVI_ATTR_IO_RESOURCE_DESCRIPTOR", kDriverSets, noText, nullptr},
        {IVI_ATTR_LOGICAL_NAME, "IVI_ATTR_LOGICAL_NAME", kDriverSets, noText, nullptr},
        {IVI_ATTR_VISA_RM_SESSION, "IVI_ATTR_VISA_RM_SESSION", kDriverSets, noSession, nullptr},
        {IVI_ATTR_IO_SESSION, "IVI_ATTR_IO_SESSION", kDriverSets, noSession, nullptr},
        {IVI_ATTR_IO_SESSION_TYPE, "IVI_ATTR_IO_SESSION_TYPE", kDriverSets, noText, nullptr},
        {IVI_ATTR_ENGINE_RESERVED_INT32, "IVI_ATTR_ENGINE_RESERVED_INT32", kEngineSets, zero, nullptr},
        {IVI_ATTR_SUPPORTED_INSTRUMENT_MODELS, "IVI_ATTR_SUPPORTED_INSTRUMENT_MODELS", kDriverSets, noText,
         nullptr},
        {IVI_ATTR_GROUP_CAPABILITIES, "IVI_ATTR_GROUP_CAPABILITIES", kDriverSets, noText, nullptr},
        {IVI_ATTR_FUNCTION_CAPABILITIES, "IVI_ATTR_FUNCTION_CAPABILITIES", kDriverSets, noText, nullptr},
        {IVI_ATTR_ENGINE_MAJOR_VERSION, "IVI_ATTR_ENGINE_MAJOR_VERSION", kEngineSets, Value{ViInt32{1}},
         nullptr},
        {IVI_ATTR_ENGINE_MINOR_VERSION, "IVI_ATTR_ENGINE_MINOR_VERSION", kEngineSets, zero, nullptr},
        {IVI_ATTR_SPECIFIC_DRIVER_MAJOR_VERSION, "IVI_ATTR_SPECIFIC_DRIVER_MAJOR_VERSION", kDriverSets, zero,
         nullptr},
        {IVI_ATTR_SPECIFIC_DRIVER_MINOR_VERSION, "IVI_ATTR_SPECIFIC_DRIVER_MINOR_VERSION", kDriverSets, zero,
         nullptr},
        {IVI_ATTR_CLASS_DRIVER_MAJOR_VERSION, "IVI_ATTR_CLASS_DRIVER_MAJOR_VERSION", kDriverSets, zero,
         nullptr},
        {IVI_ATTR_CLASS_DRIVER_MINOR_VERSION, "IVI_ATTR_CLASS_DRIVER_MINOR_VERSION", kDriverSets, zero,
         nullptr},
        {IVI_ATTR_INSTRUMENT_FIRMWARE_REVISION, "IVI_ATTR_INSTRUMENT_FIRMWARE_REVISION", kDriverSets, noText,
         nullptr},
        {IVI_ATTR_INSTRUMENT_MANUFACTURER, "IVI_ATTR_INSTRUMENT_MANUFACTURER", kDriverSets, noText, nullptr},
        {IVI_ATTR_INSTRUMENT_MODEL, "IVI_ATTR_INSTRUMENT_MODEL", kDriverSets, noText, nullptr},
        {IVI_ATTR_SPECIFIC_DRIVER_VENDOR, "IVI_ATTR_SPECIFIC_DRIVER_VENDOR", kDriverSets, noText, nullptr},
        {IVI_ATTR_SPECIFIC_DRIVER_DESCRIPTION, "IVI_ATTR_SPECIFIC_DRIVER_DESCRIPTION", kDriverSets, noText,
         nullptr},
        {IVI_ATTR_SPECIFIC_DRIVER_CLASS_SPEC_MAJOR_VERSION,
         "IVI_ATTR_SPECIFIC_DRIVER_CLASS_SPEC_MAJOR_VERSION", kDriverSets, zero, nullptr},
        {IVI_ATTR_SPECIFIC_DRIVER_CLASS_SPEC_MINOR_VERSION,
         "IVI_ATTR_SPECIFIC_DRIVER_CLASS_SPEC_MINOR_VERSION", kDriverSets, zero, nullptr},
        {IVI_ATTR_CLASS_DRIVER_VENDOR, "IVI_ATTR_CLASS_DRIVER_VENDOR", kDriverSets, noText, nullptr},
        {IVI_ATTR_CLASS_DRIVER_DESCRIPTION, "IVI_ATTR_CLASS_DRIVER_DESCRIPTION", kDriverSets, noText,
         nullptr},
        {IVI_ATTR_CLASS_DRIVER_CLASS_SPEC_MAJOR_VERSION, "IVI_ATTR_CLASS_DRIVER_CLASS_SPEC_MAJOR_VERSION",
         kDriverSets, zero, nullptr},
        {IVI_ATTR_CLASS_DRIVER_CLASS_SPEC_MINOR_VERSION, "IVI_ATTR_CLASS_DRIVER_CLASS_SPEC_MINOR_VERSION",
         kDriverSets, zero, nullptr},
        {IVI_ATTR_SPECIFIC_DRIVER_REVISION, "IVI_ATTR_SPECIFIC_DRIVER_REVISION", kDriverSets, noText,
         nullptr},
        {IVI_ATTR_CLASS_DRIVER_REVISION, "IVI_ATTR_CLASS_DRIVER_REVISION", kDriverSets, noText, nullptr},
        {IVI_ATTR_ENGINE_REVISION, "IVI_ATTR_ENGINE_REVISION", kEngineSets, Value{std::string{"1.0"}},
         nullptr},
        {IVI_ATTR_OPC_CALLBACK, "IVI_ATTR_OPC_CALLBACK", IVI_VAL_HIDDEN, noAddress, nullptr},
        {IVI_ATTR_CHECK_STATUS_CALLBACK, "IVI_ATTR_CHECK_STATUS_CALLBACK", IVI_VAL_HIDDEN, noAddress,
         nullptr},
        {IVI_ATTR_ENGINE_RESERVED_BOOLEAN_1, "IVI_ATTR_ENGINE_RESERVED_BOOLEAN_1", kEngineSets, off, nullptr},
        {IVI_ATTR_ENGINE_RESERVED_BOOLEAN_2, "IVI_ATTR_ENGINE_RESERVED_BOOLEAN_2", kEngineSets, off, nullptr},
        {IVI_ATTR_USER_INTERCHANGE_CHECK_CALLBACK, "IVI_ATTR_USER_INTERCHANGE_CHECK_CALLBACK", IVI_VAL_HIDDEN,
         noAddress, nullptr},
    };
}

}  // namespace

// The value is stored before the type is compared, so a caller may use it only when the answer is
// VI_SUCCESS. Asking for the elaboration as IVI_VAL_INT32, for example, leaves a string in value
// and answers IVI_ERROR_TYPES_DO_NOT_MATCH.
ViStatus readThreadErrorAttribute(ViAttr id, ViInt32 type, Value& value) {
    // The record belongs to the calling thread, so no lock is needed.
    const ErrorInfo& info = threadErrorInfo();
    // Two of the three attributes are ViInt32; the elaboration case changes this to string.
    ViInt32 expectedType = IVI_VAL_INT32;
    switch (id) {
        case IVI_ATTR_PRIMARY_ERROR:
            value = Value{info.primary};
            break;
        case IVI_ATTR_SECONDARY_ERROR:
            value = Value{info.secondary};
            break;
        case IVI_ATTR_ERROR_ELABORATION:
            expectedType = IVI_VAL_STRING;
            value = Value{info.elaboration};
            break;
        default:
            // Any other attribute needs a real session, so the handle is reported as the problem,
            // whatever type was asked for.
            return IVI_ERROR_INVALID_SESSION_HANDLE;
    }
    return type == expectedType ? VI_SUCCESS : IVI_ERROR_TYPES_DO_NOT_MATCH;
}

void addInherentAttributes(Session& session) {
    // Never destroyed: an open on another thread still adds them while the process exits.
    static const std::vector<InherentRow>& rows = *new std::vector<InherentRow>(inherentRows());
    for (const InherentRow& row : rows) {
        // Each session gets Attribute objects of its own, so a change made in one session does not
        // reach another or the shared rows.
        auto attribute = std::make_shared<Attribute>();
        attribute->id = row.id;
        attribute->name = row.name;
        // Derived rather than listed, so type and default value cannot disagree.
        attribute->type = typeCodeOf(row.defaultValue);
        attribute->flags = row.flags;
        attribute->defaultValue = row.defaultValue;
        // Null for all but the error attributes, which leaves the engine holding the value.
        attribute->callbacks[IVI_VAL_READ_CALLBACK] = row.readCallback;
        // Marks the attribute as the engine's own; addedAttributes, for one, leaves such
        // attributes out of its list.
        attribute->inherent = true;
        // The pointer is given away here, so all fields must be set before this line.
        session.attributes.add(std::move(attribute));
    }
}

}  // namespace iviengine
