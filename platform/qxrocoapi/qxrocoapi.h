/*
 * Sets the binary interface of the routing library: a status record, opaque sessions and handles,
 * error codes and one macro table of functions. The table is expanded twice here, first into
 * exported prototypes and then into a count checked at compile time, so a new function starts as a
 * new row. A caller creates a session, passes it with two terminal names to calculateRoute, and
 * uses the returned identifier with the same session to reserve and program the route, then
 * unprogram, unreserve and destroy it. Functions that take a status have it as their last
 * parameter.
 */
#pragma once

// The routing library (libqxrocoapi.so.1) as the code that loads it by name expects it: library sessions
// that calculate, reserve, program and release routes between terminals named "/<device>/<terminal>".
// The status record is the binary contract that every library of the family shares; a caller may
// declare it with its own type of the same layout. No function throws.

#include <stddef.h>
#include <stdint.h>

// By the naming convention of Linux shared objects the trailing 1 is the interface number. The
// string has to match the name under which the library is installed, since loading by name finds
// nothing otherwise.
#define QXROCOAPI_LIBRARY_NAME "libqxrocoapi.so.1"
// Keeps a symbol in the dynamic symbol table even in a build with -fvisibility=hidden; without it
// a lookup by name at run time would fail. The C++ test controls use it as well.
#define QXROCOAPI_EXPORT __attribute__((visibility("default")))

extern "C" {

// The caller's status: 0 success, positive a warning, negative an error. The detail text (one JSON
// object) sits in a buffer of `capacity` bytes holding the text, zeros after it and 'J' in its last byte;
// the buffer is resized only through the status's own `reallocate`.
typedef struct qxrocoapi_Status qxrocoapi_Status;
// With 8-byte pointers the members sit at offsets 0, 4, 8 and 16, 24 bytes in all and without
// padding. Reordering, widening or adding a member breaks callers that were built with their own
// declaration. The typedef comes first because the type of `reallocate` already names the record.
struct qxrocoapi_Status {
    // Test for failure with `code < 0`: a comparison with 0 would also take a positive warning for
    // an error.
    int32_t code;
    // Counts the whole buffer, marker included. With a capacity of 16 the 'J' is at index 15,
    // which leaves 14 characters of text if one zero is to end it. At 0 there is no last byte, and
    // `capacity - 1` would wrap to 4294967295 because the type is unsigned.
    uint32_t capacity;
    // The record carries its own resize function so that the buffer stays with the allocator of
    // whoever made the status; calling realloc or free on `detail` from the library could mix two
    // heaps. The function gets the status and returns only a bool, so read `detail` and `capacity`
    // again afterwards. The new size is signed, unlike `capacity`, and cannot exceed 2147483647.
    bool (*reallocate)(qxrocoapi_Status* status, int32_t newCapacity);
    // A resize may move the buffer, so a copy of this pointer must not be kept across a call that
    // receives the status.
    char* detail;
};

// Sessions and handles are both plain void pointers, so the compiler accepts one in place of the
// other; the order of arguments has to be checked by eye.
typedef void* qxrocoapi_Session;
// Route attributes, terminal containers and terminal iterators.
typedef void* qxrocoapi_Handle;
// A number, not a pointer, and passed together with its session. The library's counter starts at
// 1, which leaves 0 free to mean "no route", as the call log of the tests uses it.
typedef uint32_t qxrocoapi_RouteId;
// A pointer-sized value that the library interprets and the caller passes through.
typedef uintptr_t qxrocoapi_Word;

// Failures this library reports.
enum {
    // The values run down from -89100 to -89105 and are all negative, so each is an error by the
    // sign of the status code. Callers compare against these numbers in binary form: add a new
    // failure below the last one and leave the existing values as they are.
    qxrocoapi_ErrorInvalidSession = -89100,
    qxrocoapi_ErrorInvalidTerminal = -89101,
    qxrocoapi_ErrorInvalidRoute = -89102,
    // Concerns the order of steps and not the identifier: programming needs a reserved route, so a
    // route that is only calculated is in the wrong state for it.
    qxrocoapi_ErrorRouteState = -89103,
    // One code serves attributes, containers and iterators, because they share the type
    // qxrocoapi_Handle.
    qxrocoapi_ErrorInvalidHandle = -89104,
    qxrocoapi_ErrorInternal = -89105,
};

}  // extern "C"

// Every entry point, in the library's table order:
//   X(name without "qxrocoapi_", result, parameter list, argument list, USED or UNUSED)
// UNUSED entries are called by nothing of the driver; their lists fix only the width of each value.
#define QXROCOAPI_ENTRY_POINTS(X)                                                                            \
    X(createSession, qxrocoapi_Session, (qxrocoapi_Status * status), (status), USED)                         \
    X(createRemoteSession, qxrocoapi_Word, (qxrocoapi_Word a, qxrocoapi_Word b), (a, b), UNUSED)             \
    X(createImmediateSession, qxrocoapi_Word, (qxrocoapi_Word a), (a), UNUSED)                               \
    X(destroySession, void, (qxrocoapi_Session session), (session), USED)                                    \
    X(calculateRoute, qxrocoapi_RouteId,                                                                     \
      (qxrocoapi_Session session, const char* source, const char* destination, qxrocoapi_Handle attributes,  \
       qxrocoapi_Status* status),                                                                            \
      (session, source, destination, attributes, status), USED)                                              \
    X(reserveRoute, void, (qxrocoapi_Session session, qxrocoapi_RouteId route, qxrocoapi_Status * status),   \
      (session, route, status), USED)                                                                        \
    X(programRoute, void, (qxrocoapi_Session session, qxrocoapi_RouteId route, qxrocoapi_Status * status),   \
      (session, route, status), USED)                                                                        \
    X(unprogramRoute, void, (qxrocoapi_Session session, qxrocoapi_RouteId route, qxrocoapi_Status * status), \
      (session, route, status), USED)                                                                        \
    X(unreserveRoute, void, (qxrocoapi_Session session, qxrocoapi_RouteId route, qxrocoapi_Status * status), \
      (session, route, status), USED)                                                                        \
    X(destroyRoute, void, (qxrocoapi_Session session, qxrocoapi_RouteId route, qxrocoapi_Status * status),   \
      (session, route, status), USED)                                                                        \
    X(destroyImmediateRoute, void,                                                                           \
      (qxrocoapi_Session session, qxrocoapi_Word a, qxrocoapi_Word b, qxrocoapi_Status * status),            \
      (session, a, b, status), USED)                                                                         \
    X(destroyAllImmediateRoutes, qxrocoapi_Word, (qxrocoapi_Word a, qxrocoapi_Word b), (a, b), UNUSED)       \
    X(destroyImmediateRoutesOnDevice, qxrocoapi_Word,                                                        \
      (qxrocoapi_Word a, qxrocoapi_Word b, qxrocoapi_Word c), (a, b, c), UNUSED)                             \
    X(destroyImmediateRoutesFromSource, qxrocoapi_Word,                                                      \
      (qxrocoapi_Word a, qxrocoapi_Word b, qxrocoapi_Word c), (a, b, c), UNUSED)                             \
    X(destroyImmediateRoutesToDest, qxrocoapi_Word, (qxrocoapi_Word a, qxrocoapi_Word b, qxrocoapi_Word c),  \
      (a, b, c), UNUSED)                                                                                     \
    X(showRoute, qxrocoapi_Word, (qxrocoapi_Word a, uint32_t b, qxrocoapi_Word c), (a, b, c), UNUSED)        \
    X(getRouteInfo, qxrocoapi_Word, (qxrocoapi_Word a, uint32_t b, qxrocoapi_Word c), (a, b, c), UNUSED)     \
    X(DeviceContainer_begin, qxrocoapi_Word, (qxrocoapi_Word a), (a), UNUSED)                                \
    X(DeviceIterator_next, qxrocoapi_Word, (qxrocoapi_Word a), (a), UNUSED)                                  \
    X(DeviceIterator_getTerminalContainer, qxrocoapi_Word, (qxrocoapi_Word a, qxrocoapi_Word b), (a, b),     \
      UNUSED)                                                                                                \
    X(DeviceIterator_getDeviceName, qxrocoapi_Word, (qxrocoapi_Word a, qxrocoapi_Word b), (a, b), UNUSED)    \
    X(DeviceIterator_isEnd, qxrocoapi_Word, (qxrocoapi_Word a, qxrocoapi_Word b), (a, b), UNUSED)            \
    X(DeviceContainer_destroy, qxrocoapi_Word, (qxrocoapi_Word a), (a), UNUSED)                              \
    X(getSystemChangeNumber, qxrocoapi_Word, (qxrocoapi_Word a, qxrocoapi_Word b), (a, b), UNUSED)           \
    X(hasTerminalInformationChanged, qxrocoapi_Word, (qxrocoapi_Word a, uint32_t b, qxrocoapi_Word c),       \
      (a, b, c), UNUSED)                                                                                     \
    X(getRoutableDevices, qxrocoapi_Word, (qxrocoapi_Word a, qxrocoapi_Word b), (a, b), UNUSED)              \
    X(getTerminalNamesAndAttributesForDevice, qxrocoapi_Handle,                                              \
      (qxrocoapi_Session session, const char* device, const char* const* attributeNames,                     \
       qxrocoapi_Status* status),                                                                            \
      (session, device, attributeNames, status), USED)                                                       \
    X(destroyStringArray, qxrocoapi_Word, (qxrocoapi_Word a), (a), UNUSED)                                   \
    X(destroyString, qxrocoapi_Word, (qxrocoapi_Word a), (a), UNUSED)                                        \
    X(resetTerminal, void,                                                                                   \
      (qxrocoapi_Session session, const char* terminal, const char* mode, qxrocoapi_Status* status),         \
      (session, terminal, mode, status), USED)                                                               \
    X(calculateResetTerminal, int32_t,                                                                       \
      (qxrocoapi_Session session, qxrocoapi_Word a, qxrocoapi_Word b, qxrocoapi_Status * status),            \
      (session, a, b, status), USED)                                                                         \
    X(validateTerminalURI, bool,                                                                             \
      (qxrocoapi_Session session, const char* terminal, qxrocoapi_Status* status),                           \
      (session, terminal, status), USED)                                                                     \
    X(areTerminalURIsEqual, bool,                                                                            \
      (qxrocoapi_Session session, const char* a, const char* b, qxrocoapi_Status* status),                   \
      (session, a, b, status), USED)                                                                         \
    X(TerminalContainer_begin, qxrocoapi_Handle, (qxrocoapi_Handle container), (container), USED)            \
    X(TerminalIterator_next, void, (qxrocoapi_Handle iterator), (iterator), USED)                            \
    X(TerminalIterator_isEnd, qxrocoapi_Word, (qxrocoapi_Handle iterator, qxrocoapi_Word a), (iterator, a),  \
      USED)                                                                                                  \
    X(TerminalContainer_destroy, void, (qxrocoapi_Handle container), (container), USED)                      \
    X(TerminalIterator_getStringAttribute, const char*,                                                      \
      (qxrocoapi_Handle iterator, qxrocoapi_Word a, qxrocoapi_Word b, qxrocoapi_Status * status),            \
      (iterator, a, b, status), USED)                                                                        \
    X(TerminalIterator_getBoolAttribute, int32_t,                                                            \
      (qxrocoapi_Handle iterator, qxrocoapi_Word a, qxrocoapi_Word b, qxrocoapi_Status * status),            \
      (iterator, a, b, status), USED)                                                                        \
    X(RouteAttributes_new, qxrocoapi_Handle, (qxrocoapi_Status * status), (status), USED)                    \
    X(RouteAttributes_destroy, void, (qxrocoapi_Handle attributes), (attributes), USED)                      \
    X(RouteAttributes_getConstraints, qxrocoapi_Word, (qxrocoapi_Word a), (a), UNUSED)                       \
    X(RouteAttributes_getSourceConstraints, qxrocoapi_Word, (qxrocoapi_Word a), (a), UNUSED)                 \
    X(RouteAttributes_getDestinationConstraints, qxrocoapi_Word, (qxrocoapi_Word a), (a), UNUSED)            \
    X(RouteAttributes_setLifetime, qxrocoapi_Word, (qxrocoapi_Word a, uint32_t b, qxrocoapi_Word c),         \
      (a, b, c), UNUSED)                                                                                     \
    X(RouteAttributes_setCalculationTargetState, void,                                                       \
      (qxrocoapi_Handle attributes, uint32_t state, qxrocoapi_Status * status), (attributes, state, status), \
      USED)                                                                                                  \
    X(RouteAttributes_setForceMultiDeviceRoute, qxrocoapi_Word,                                              \
      (qxrocoapi_Word a, uint8_t b, qxrocoapi_Word c), (a, b, c), UNUSED)                                    \
    X(RouteAttributes_setOwnerName, qxrocoapi_Word, (qxrocoapi_Word a, qxrocoapi_Word b, qxrocoapi_Word c),  \
      (a, b, c), UNUSED)                                                                                     \
    X(RouteConstraints_setBoolConstraint, qxrocoapi_Word,                                                    \
      (qxrocoapi_Word a, qxrocoapi_Word b, uint8_t c, qxrocoapi_Word d), (a, b, c, d), UNUSED)               \
    X(RouteConstraints_setStringConstraint, qxrocoapi_Word,                                                  \
      (qxrocoapi_Word a, qxrocoapi_Word b, qxrocoapi_Word c, qxrocoapi_Word d), (a, b, c, d), UNUSED)        \
    X(RouteAttributes_getOptionalModifiers, qxrocoapi_Word, (qxrocoapi_Word a), (a), UNUSED)                 \
    X(RouteAttributes_getRequiredModifiers, qxrocoapi_Word, (qxrocoapi_Word a), (a), UNUSED)                 \
    X(RouteAttributes_getDestinationRequiredModifiers, qxrocoapi_Word, (qxrocoapi_Word a), (a), UNUSED)      \
    X(RouteModifiers_setBoolModifier, qxrocoapi_Word,                                                        \
      (qxrocoapi_Word a, qxrocoapi_Word b, uint8_t c, qxrocoapi_Word d), (a, b, c, d), UNUSED)               \
    X(RouteModifiers_setStringModifier, qxrocoapi_Word,                                                      \
      (qxrocoapi_Word a, qxrocoapi_Word b, qxrocoapi_Word c, qxrocoapi_Word d), (a, b, c, d), UNUSED)        \
    X(initiateDeviceReset, void, (qxrocoapi_Session session, const char* device, qxrocoapi_Status* status),  \
      (session, device, status), USED)                                                                       \
    X(completeDeviceReset, void, (qxrocoapi_Session session, const char* device, qxrocoapi_Status* status),  \
      (session, device, status), USED)

extern "C" {
// The parameter list brings its own parentheses, so the row `X(createSession, ...)` becomes
// `qxrocoapi_Session qxrocoapi_createSession(qxrocoapi_Status * status);`. The argument list and
// the use mark are dropped here. The semicolon belongs to the macro because the rows of the table
// have no separator between them.
#define QXROCOAPI_DECLARE(name, Result, parameters, arguments, use) \
    QXROCOAPI_EXPORT Result qxrocoapi_##name parameters;
// C linkage leaves the names unmangled, so "qxrocoapi_createSession" is the exact string to look
// up. It also rules out overloads: a definition that sees this header and has other parameters
// than its row does not compile. A caller that casts a looked-up pointer gets no such check.
QXROCOAPI_ENTRY_POINTS(QXROCOAPI_DECLARE)
#undef QXROCOAPI_DECLARE
}

// Turns each row into `+1` whatever its contents; commas inside the parenthesised lists do not
// matter, as the macro takes any number of arguments. The leading 0 in the sum keeps the
// expression valid even for an empty table.
#define QXROCOAPI_COUNT_ONE(...) +1
inline constexpr int qxrocoapi_EntryPointCount = 0 QXROCOAPI_ENTRY_POINTS(QXROCOAPI_COUNT_ONE);
#undef QXROCOAPI_COUNT_ONE
// Stops the build when a row is lost or added by accident: one row fewer gives 56. It does not
// notice swapped rows or a changed signature, so those need care, and an intended new row needs
// this number raised.
static_assert(qxrocoapi_EntryPointCount == 57);
