#pragma once

// The multi-device synchronisation library (libqxajel.so.1, found by name through its development link
// libqxajel.so) as the driver that loads it expects it: sessions register blocks of callback pairs
// {function table, context} under a key, and the library later calls the tables with the context as
// first and the caller's status as last argument. The status record is the binary contract that every
// library of the family shares; a caller may hold it as its own type of the same layout. No function
// throws.

#include <stddef.h>
#include <stdint.h>

#define QXAJEL_LIBRARY_NAME "libqxajel.so"
#define QXAJEL_EXPORT __attribute__((visibility("default")))

extern "C" {

// 0 success, positive a warning, negative an error. The detail text (one JSON object) sits in a buffer of
// `capacity` bytes holding the text, zeros after it and 'J' in its last byte; the buffer is resized only
// through the status's own `reallocate`.
typedef struct qxajel_Status qxajel_Status;
struct qxajel_Status {
    int32_t code;
    uint32_t capacity;
    bool (*reallocate)(qxajel_Status* status, int32_t newCapacity);
    char* detail;
};

// A pointer-sized value that the library passes through without the driver giving it a meaning.
typedef uintptr_t qxajel_Word;

typedef struct qxajel_CallbackPair {
    const void* functions;
    void* context;
} qxajel_CallbackPair;

// The first block of a registration; a pair whose object is absent is two null pointers.
typedef struct qxajel_SessionCallbacks {
    qxajel_CallbackPair attributeController;  // qxajel_AttributeControllerFunctions
    qxajel_CallbackPair controller;           // qxajel_ControllerFunctions
    qxajel_CallbackPair driverClient;         // qxajel_DriverClientFunctions
    qxajel_CallbackPair lock;                 // qxajel_LockFunctions; the context is the session handle
    qxajel_CallbackPair adjustment;           // qxajel_AdjustmentFunctions
} qxajel_SessionCallbacks;

// The second block: optional callbacks with one-entry tables.
typedef struct qxajel_SessionCallbacksExtension {
    qxajel_CallbackPair extension1;       // qxajel_Extension1Functions
    qxajel_CallbackPair extension2;       // qxajel_Extension2Functions
    qxajel_CallbackPair multiController;  // qxajel_MultiControllerFunctions
} qxajel_SessionCallbacksExtension;

typedef void (*qxajel_TextCallback)(void* context, const char* data, size_t length, qxajel_Status* status);
// values[i] is a zero-terminated text of lengths[i] bytes.
typedef void (*qxajel_ListCallback)(void* context, const char* const* values, size_t count,
                                    const size_t* lengths, qxajel_Status* status);

typedef struct qxajel_AttributeControllerFunctions {
    int32_t (*hasAttribute)(void* context, const char* channel, int32_t id, qxajel_Status* status);
    void (*setViBoolean)(void* context, const char* channel, int32_t id, bool value, qxajel_Status* status);
    void (*setViReal64)(void* context, const char* channel, int32_t id, double value, qxajel_Status* status);
    void (*setViInt32)(void* context, const char* channel, int32_t id, int32_t value, qxajel_Status* status);
    void (*setViUInt32)(void* context, const char* channel, int32_t id, uint32_t value,
                        qxajel_Status* status);
    void (*setViUInt64)(void* context, const char* channel, int32_t id, uint64_t value,
                        qxajel_Status* status);
    void (*setViString)(void* context, const char* channel, int32_t id, const char* value,
                        qxajel_Status* status);
    void (*setViStringArray)(void* context, const char* channel, int32_t id, const char* const* values,
                             size_t count, qxajel_Status* status);
    int32_t (*getViBoolean)(void* context, const char* channel, int32_t id, qxajel_Status* status);
    double (*getViReal64)(void* context, const char* channel, int32_t id, qxajel_Status* status);
    int32_t (*getViInt32)(void* context, const char* channel, int32_t id, qxajel_Status* status);
    uint32_t (*getViUInt32)(void* context, const char* channel, int32_t id, qxajel_Status* status);
    uint64_t (*getViUInt64)(void* context, const char* channel, int32_t id, qxajel_Status* status);
    void (*getViString)(void* context, const char* channel, int32_t id, void* callbackContext,
                        qxajel_TextCallback callback, qxajel_Status* status);
    void (*getViStringArray)(void* context, const char* channel, int32_t id, void* callbackContext,
                             qxajel_ListCallback callback, qxajel_Status* status);
} qxajel_AttributeControllerFunctions;

typedef struct qxajel_ControllerFunctions {
    void (*initiate)(void* context, qxajel_Status* status);
    void (*commit)(void* context, qxajel_Status* status);
    bool (*isDone)(void* context, qxajel_Status* status);
} qxajel_ControllerFunctions;

typedef struct qxajel_DriverClientFunctions {
    void (*lockstepStep1)(void* context, uint32_t value, qxajel_Status* status);
    void (*lockstepStep2)(void* context, uint32_t value, qxajel_Status* status);
    void (*lockstepStep3)(void* context, uint32_t value, qxajel_Status* status);
    void (*lockstepStep4)(void* context, uint32_t value, qxajel_Status* status);
    // Seconds from the session's start event to the Lockstep pulse, its committed delay included.
    double (*reportLockstepTime)(void* context, qxajel_Word a, qxajel_Word b, qxajel_Word c,
                                 qxajel_Status* status);
} qxajel_DriverClientFunctions;

typedef struct qxajel_AdjustmentFunctions {
    void (*adjustLockstepDelay)(void* context, uint64_t unused, uint32_t value, qxajel_Status* status);
    void (*adjustSampleClockDelay)(void* context, double delay, double unused, qxajel_Status* status);
    void (*reservedAdjustment1)(void* context, double a, double b, qxajel_Status* status);
    void (*reservedAdjustment2)(void* context, qxajel_Status* status);
} qxajel_AdjustmentFunctions;

// `locked` tells the library whether it must unlock afterwards.
typedef struct qxajel_LockFunctions {
    void (*lock)(void* session, bool* locked, qxajel_Status* status);
    void (*unlock)(void* session, qxajel_Status* status);
} qxajel_LockFunctions;

typedef struct qxajel_Extension1Functions {
    void (*invoke)(void* context, qxajel_Status* status);
} qxajel_Extension1Functions;

typedef struct qxajel_Extension2Functions {
    uint64_t (*invoke)(void* context, qxajel_Word a, qxajel_Word b, qxajel_Word c, qxajel_Status* status);
} qxajel_Extension2Functions;

typedef struct qxajel_MultiControllerFunctions {
    int32_t (*invoke)(void* context, void* controllerContext,
                      const qxajel_AttributeControllerFunctions* controllerTable, uint32_t count,
                      void* const* contexts, const qxajel_AttributeControllerFunctions* const* tables,
                      uint32_t a, uint32_t b, uint64_t c, uint32_t d, uint64_t e, qxajel_Status* status);
} qxajel_MultiControllerFunctions;

// Failures this library reports.
enum {
    qxajel_ErrorUnknownSession = -250101,
    qxajel_ErrorSessionExists = -250102,
    qxajel_ErrorInvalidArgument = -250103,
    qxajel_ErrorNotSupported = -250104,
    qxajel_ErrorInternal = -250105,
};

}  // extern "C"

// Every entry point, in the library's table order: X(name without "qxajel_", result, parameter list,
// argument list).
#define QXAJEL_ENTRY_POINTS(X)                                                                            \
    X(registerSession, void,                                                                              \
      (uint32_t key, uint32_t version, uint32_t minimumVersion, const qxajel_SessionCallbacks* callbacks, \
       const qxajel_SessionCallbacksExtension* extension, void* reserved, qxajel_Status* status),         \
      (key, version, minimumVersion, callbacks, extension, reserved, status))                             \
    X(registerSessionGetKey, uint32_t,                                                                    \
      (uint32_t version, uint32_t minimumVersion, const qxajel_SessionCallbacks* callbacks,               \
       const qxajel_SessionCallbacksExtension* extension, void* reserved, qxajel_Status* status),         \
      (version, minimumVersion, callbacks, extension, reserved, status))                                  \
    X(unregisterSession, void, (uint32_t key, qxajel_Status * status), (key, status))                     \
    X(getRefTimestamp, uint32_t, (uint32_t a, uint32_t b, void* c, void* d, qxajel_Status* status),       \
      (a, b, c, d, status))                                                                               \
    X(registerRemoteSession, void,                                                                        \
      (uint32_t a, uint32_t b, uint32_t c, uint32_t d, void* e, void* f, qxajel_Status* status),          \
      (a, b, c, d, e, f, status))                                                                         \
    X(unregisterRemoteSession, void, (uint32_t a, qxajel_Status * status), (a, status))                   \
    X(getServerSessionFromRemoteClientSession, void, (uint32_t a, void* b, qxajel_Status* status),        \
      (a, b, status))                                                                                     \
    X(getRemoteClientSessionFromServerSession, void, (uint32_t a, void* b, qxajel_Status* status),        \
      (a, b, status))

extern "C" {
#define QXAJEL_DECLARE(name, Result, parameters, arguments) QXAJEL_EXPORT Result qxajel_##name parameters;
QXAJEL_ENTRY_POINTS(QXAJEL_DECLARE)
#undef QXAJEL_DECLARE
}
