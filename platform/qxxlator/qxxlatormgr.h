#pragma once

// The translator manager library (libqxxlator.so.1) as the code that loads it by name expects it:
// sessions that create translators by name. Statuses and translator records are the binary contracts
// that every library of the family shares; a caller may declare them with its own types of the same
// layout. No function throws.

#include <stddef.h>
#include <stdint.h>

#define QXXLATORMGR_LIBRARY_NAME "libqxxlator.so.1"
#define QXXLATORMGR_EXPORT __attribute__((visibility("default")))

extern "C" {

// The caller's status: 0 success, positive a warning, negative an error. The detail text (one JSON
// object) sits in a buffer of `capacity` bytes holding the text, zeros after it and 'J' in its last byte;
// the buffer is resized only through the status's own `reallocate` (0 frees it).
typedef struct qxxlatormgr_Status qxxlatormgr_Status;
struct qxxlatormgr_Status {
    int32_t code;
    uint32_t capacity;
    bool (*reallocate)(qxxlatormgr_Status* status, int32_t newCapacity);
    char* detail;
};

// The caller's allocation callback for translator results: allocate(old, newSize, context, status)
// answers memory of newSize bytes (null on failure, reported into the status); size 0 frees.
typedef void* (*qxxlatormgr_AllocateText)(void* old, size_t newSize, void* context,
                                          qxxlatormgr_Status* status);

// A translator's operation record; a null operation is one the translator does not offer.
typedef struct qxxlatormgr_Xlator qxxlatormgr_Xlator;
struct qxxlatormgr_Xlator {
    uint64_t size;
    void (*destroy)(qxxlatormgr_Xlator* xlator);
    char* (*getStaticDesc)(qxxlatormgr_Xlator* xlator, int32_t code, uint32_t language,
                           qxxlatormgr_AllocateText allocate, void* context, qxxlatormgr_Status* status);
    char* (*getDynamicDesc)(qxxlatormgr_Xlator* xlator, const char* detailJson, uint32_t language,
                            const char* format, qxxlatormgr_AllocateText allocate, void* context,
                            qxxlatormgr_Status* status);
};

typedef void* qxxlatormgr_Session;

// A failure is a code below zero in `status` and a null result.
qxxlatormgr_Session qxxlatormgr_createSession(qxxlatormgr_Status* status);
void qxxlatormgr_destroySession(qxxlatormgr_Session session);
// A name the manager does not know is -52006.
qxxlatormgr_Xlator* qxxlatormgr_createXlator(qxxlatormgr_Session session, const char* name,
                                             qxxlatormgr_Status* status, void* reserved);
void qxxlatormgr_destroyXlator(qxxlatormgr_Session session, qxxlatormgr_Xlator* xlator);

}  // extern "C"
