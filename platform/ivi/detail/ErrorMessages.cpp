/*
 * Translates status codes to English text by searching a constant table from top to bottom.
 * knownErrorMessage answers the table's text or null, and errorMessage builds on it, replacing
 * null with a sentence that contains the code in hexadecimal. Neither function keeps state or
 * touches a session, so they can be called from several threads without a lock.
 */
#include "platform/ivi/detail/ErrorMessages.h"

#include <cstdio>

namespace iviengine {
namespace {

// The text points to a string literal, which lives as long as the program; callers may keep the
// pointer and must not free it.
struct MessageRow {
    ViStatus status;
    const char* text;
};

// The first row with a matching code wins, so a second row for the same code would never be
// reached. Otherwise the order is free, and success, errors and warnings share the one table.
// Being constexpr, it needs no construction at startup and no destruction at exit, so messages can
// be looked up from static objects too. A new status code needs a row here to get its own text;
// without one it falls back to the hexadecimal sentence.
constexpr MessageRow kMessages[] = {
    {VI_SUCCESS, "Success."},
    {IVI_ERROR_CANNOT_RECOVER, "Unrecoverable failure."},
    {IVI_ERROR_INSTRUMENT_STATUS, "Instrument error detected; query the instrument's error queue."},
    {IVI_ERROR_CANNOT_OPEN_FILE, "Cannot open file."},
    {IVI_ERROR_READING_FILE, "Error reading file."},
    {IVI_ERROR_WRITING_FILE, "Error writing file."},
    {IVI_ERROR_INVALID_PATHNAME, "Invalid path name."},
    {IVI_ERROR_INVALID_ATTRIBUTE, "Attribute ID not recognized."},
    {IVI_ERROR_ATTR_NOT_WRITABLE, "Attribute is read-only."},
    {IVI_ERROR_ATTR_NOT_READABLE, "Attribute is write-only."},
    {IVI_ERROR_INVALID_PARAMETER, "Invalid parameter."},
    {IVI_ERROR_INVALID_VALUE, "Invalid value for parameter or property."},
    {IVI_ERROR_FUNCTION_NOT_SUPPORTED, "Function not supported by this IVI engine or for this attribute."},
    {IVI_ERROR_ATTRIBUTE_NOT_SUPPORTED, "Attribute or property not supported."},
    {IVI_ERROR_VALUE_NOT_SUPPORTED, "Value not supported."},
    {IVI_ERROR_TYPES_DO_NOT_MATCH, "The type of the function does not match the type of the attribute."},
    {IVI_ERROR_ITEM_ALREADY_EXISTS, "The item already exists."},
    {IVI_ERROR_ATTRIBUTE_VALUE_NOT_KNOWN,
     "The attribute's value is not known: it has no read callback and was "
     "never written."},
    {IVI_ERROR_NO_RANGE_TABLE, "The attribute has no range table."},
    {IVI_ERROR_INVALID_RANGE_TABLE, "Invalid range table."},
    {IVI_ERROR_NOT_INITIALIZED, "Instrument driver session not initialized."},
    {IVI_ERROR_NO_CHANNEL_TABLE, "The repeated capability has no table."},
    {IVI_ERROR_UNKNOWN_CHANNEL_NAME, "Unknown channel or repeated capability name."},
    {IVI_ERROR_ACCESS_DENIED, "The engine's own attributes cannot be deleted."},
    {IVI_ERROR_UNKNOWN_DEFAULT_SETUP_ATTR, "The default setup names an unknown attribute."},
    {IVI_ERROR_INVALID_DEFAULT_SETUP_VAL, "The default setup has an invalid value."},
    {IVI_ERROR_UNKNOWN_MEMORY_PTR, "The memory pointer was not made by the engine for this session."},
    {IVI_ERROR_EMPTY_CHANNEL_LIST, "The channel list is empty."},
    {IVI_ERROR_DUPLICATE_CHANNEL_STRING, "A channel name appears more than once."},
    {IVI_ERROR_CHANNEL_NAME_REQUIRED, "The attribute needs a channel name."},
    {IVI_ERROR_CHANNEL_NAME_NOT_ALLOWED,
     "The attribute is not channel-based; the channel name must be empty."},
    {IVI_ERROR_ATTR_NOT_VALID_FOR_CHANNEL, "The attribute is not valid for the channel."},
    {IVI_ERROR_ATTR_MUST_BE_CHANNEL_BASED, "The attribute must be channel-based."},
    {IVI_ERROR_MISSING_OPTION_NAME, "The option string has an item without a name."},
    {IVI_ERROR_MISSING_OPTION_VALUE, "The option string has an item without a value."},
    {IVI_ERROR_BAD_OPTION_NAME, "The option string has an unknown option name."},
    {IVI_ERROR_BAD_OPTION_VALUE, "The option string has an invalid option value."},
    {IVI_ERROR_INDEX_IS_ONE_BASED, "The index is one-based."},
    {IVI_ERROR_INDEX_IS_TOO_HIGH, "The index is too high."},
    {IVI_ERROR_ADDR_ATTRS_MUST_BE_HIDDEN, "ViAddr attributes must be hidden."},
    {IVI_ERROR_BAD_CHANNEL_NAME, "Badly formed channel name or list."},
    {IVI_ERROR_OUT_OF_MEMORY, "Out of memory."},
    {IVI_ERROR_OPERATION_PENDING, "Operation in progress."},
    {IVI_ERROR_NULL_POINTER, "Null pointer passed for parameter or property."},
    {IVI_ERROR_RESET_FAILED, "The reset failed."},
    {IVI_ERROR_RESOURCE_UNKNOWN, "Insufficient location information or resource not present in the system."},
    {IVI_ERROR_ALREADY_INITIALIZED, "The driver is already initialized."},
    {IVI_ERROR_CANNOT_CHANGE_SIMULATION_STATE, "Simulation cannot be switched off once it is on."},
    {IVI_ERROR_INVALID_SESSION_HANDLE, "The session handle is not valid."},
    {IVI_WARN_NSUP_ID_QUERY, "Identification query not supported."},
    {IVI_WARN_NSUP_RESET, "Reset not supported."},
    {IVI_WARN_NSUP_SELF_TEST, "Self test not supported."},
    {IVI_WARN_NSUP_ERROR_QUERY, "Error query not supported."},
    {IVI_WARN_NSUP_REV_QUERY, "Revision query not supported."},
    {VI_ERROR_PARAMETER1, "Parameter 1 out of range, or error trying to set it."},
    {VI_ERROR_PARAMETER2, "Parameter 2 out of range, or error trying to set it."},
    {VI_ERROR_PARAMETER3, "Parameter 3 out of range, or error trying to set it."},
    {VI_ERROR_PARAMETER4, "Parameter 4 out of range, or error trying to set it."},
    {VI_ERROR_PARAMETER5, "Parameter 5 out of range, or error trying to set it."},
    {VI_ERROR_PARAMETER6, "Parameter 6 out of range, or error trying to set it."},
    {VI_ERROR_PARAMETER7, "Parameter 7 out of range, or error trying to set it."},
    {VI_ERROR_PARAMETER8, "Parameter 8 out of range, or error trying to set it."},
    {VI_ERROR_TMO, "The session lock could not be had in the time given."},
    {VI_ERROR_SESN_NLOCKED, "The calling thread does not hold the session lock."},
    {VI_WARN_UNKNOWN_STATUS, "Unknown status code."},
};

}  // namespace

// The comparison is exact on the whole code, with no grouping by sign or range. A linear scan is
// enough for a table of this size.
const char* knownErrorMessage(ViStatus status) {
    for (const MessageRow& row : kMessages) {
        if (row.status == status)
            return row.text;
    }
    // Null rather than a general text lets a caller tell an unknown code apart and look for a
    // message elsewhere.
    return nullptr;
}

// Always answers a non-empty text, so callers need no null check of their own.
std::string errorMessage(ViStatus status) {
    // The test also keeps null away from the std::string constructor, which must not be given one.
    if (const char* text = knownErrorMessage(status))
        return text;
    // The longest result takes 32 bytes: 22 characters up to and including 0x, eight digits, the
    // full stop and the terminating zero.
    char text[64];
    // The cast to unsigned matches the %X format and shows a negative status as its bit pattern:
    // -1 would appear as 0xFFFFFFFF, and a small code such as 18 is padded to 0x00000012.
    std::snprintf(text, sizeof text, "Unknown status code 0x%08X.", static_cast<unsigned>(status));
    // The local array is copied into the returned string before it goes out of scope.
    return text;
}

}  // namespace iviengine
