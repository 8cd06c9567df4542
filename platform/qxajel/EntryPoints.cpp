/*
 * Implements the C interface as thin wrappers over the single SyncLibrary instance. A call runs
 * its body inside guarded, asks enter whether it may go on, and then either hands its arguments to
 * the library or reports that remote sessions are unsupported. The caller's status travels through
 * all these steps: a negative code on entry stops the call, and failures on the way are reported
 * into it.
 */
#include "platform/qxajel/SyncLibrary.h"
#include "platform/qxajel/qxajel.h"

// Every entry point logs its call, does nothing when the caller's status already holds an error, spends
// an armed fault, and catches everything: nothing may leave a C function of the library.

using qxajel::detail::report;
using qxajel::detail::SyncLibrary;

namespace {

SyncLibrary& library() {
    return SyncLibrary::instance();
}

bool enter(const char* function, std::uint32_t key, qxajel_Status* status) {
    // Only a negative code counts as an error: 0 or a positive code goes on to the library, and so
    // does a null status.
    if (status && status->code < 0)
        return false;
    return library().enter(function, key, status);
}

// The return type follows the body, so one template serves both kinds of entry point: after an
// exception a uint32_t body yields 0 and a void body yields nothing. Because of noexcept, a throw
// from report itself would end the process rather than unwind into C code.
template <typename Body>
auto guarded(qxajel_Status* status, Body body) noexcept -> decltype(body()) {
    try {
        return body();
    } catch (...) {
        report(status, qxajel_ErrorInternal, "internal failure");
        return decltype(body())();
    }
}

// Null when the callbacks are missing (reported).
bool makeRegistration(std::uint32_t version, std::uint32_t minimumVersion,
                      const qxajel_SessionCallbacks* callbacks,
                      const qxajel_SessionCallbacksExtension* extension,
                      qxajel::testing::Registration& registration, qxajel_Status* status) {
    if (!callbacks) {
        report(status, qxajel_ErrorInvalidArgument, "no callbacks");
        return false;
    }
    registration.version = version;
    registration.minimumVersion = minimumVersion;
    registration.callbacks = *callbacks;
    // The extension is optional, so the flag is what tells a missing one from one whose members
    // are all empty.
    registration.extensionGiven = extension != nullptr;
    if (extension)
        registration.extension = *extension;
    return true;
}

void notSupported(const char* function, qxajel_Status* status) {
    guarded(status, [&] {
        // When enter refuses, nothing is reported here, so an error already in the status is not
        // overwritten.
        if (enter(function, 0, status))
            report(status, qxajel_ErrorNotSupported, "remote sessions are not supported");
    });
}

}  // namespace

extern "C" {

void qxajel_registerSession(uint32_t key, uint32_t version, uint32_t minimumVersion,
                            const qxajel_SessionCallbacks* callbacks,
                            const qxajel_SessionCallbacksExtension* extension, void*, qxajel_Status* status) {
    guarded(status, [&] {
        qxajel::testing::Registration registration;
        // The order matters: a refused call never looks at its arguments, and add runs only once
        // the registration is filled.
        if (enter("registerSession", key, status) &&
            makeRegistration(version, minimumVersion, callbacks, extension, registration, status))
            library().add(key, registration, status);
    });
}

uint32_t qxajel_registerSessionGetKey(uint32_t version, uint32_t minimumVersion,
                                      const qxajel_SessionCallbacks* callbacks,
                                      const qxajel_SessionCallbacksExtension* extension, void*,
                                      qxajel_Status* status) {
    // The return type is spelled out because the literal 0 is an int, which would clash with
    // uint32_t in deduction. A refused call, missing callbacks and an exception all give 0.
    return guarded(status, [&]() -> uint32_t {
        qxajel::testing::Registration registration;
        if (!enter("registerSessionGetKey", 0, status) ||
            !makeRegistration(version, minimumVersion, callbacks, extension, registration, status))
            return 0;
        return library().addWithNewKey(registration);
    });
}

void qxajel_unregisterSession(uint32_t key, qxajel_Status* status) {
    guarded(status, [&] {
        // If enter refuses, remove is not called.
        if (enter("unregisterSession", key, status))
            library().remove(key, status);
    });
}

// The library's reference time is not modelled: every timestamp is 0.
uint32_t qxajel_getRefTimestamp(uint32_t, uint32_t, void*, void*, qxajel_Status* status) {
    return guarded(status, [&]() -> uint32_t {
        // The result is ignored because the answer is 0 either way; the call is made for its
        // effects.
        enter("getRefTimestamp", 0, status);
        return 0;
    });
}

void qxajel_registerRemoteSession(uint32_t, uint32_t, uint32_t, uint32_t, void*, void*,
                                  qxajel_Status* status) {
    notSupported("registerRemoteSession", status);
}

void qxajel_unregisterRemoteSession(uint32_t, qxajel_Status* status) {
    notSupported("unregisterRemoteSession", status);
}

// The arguments are unnamed and unused, so the pointer is never written through.
void qxajel_getServerSessionFromRemoteClientSession(uint32_t, void*, qxajel_Status* status) {
    notSupported("getServerSessionFromRemoteClientSession", status);
}

void qxajel_getRemoteClientSessionFromServerSession(uint32_t, void*, qxajel_Status* status) {
    notSupported("getRemoteClientSessionFromServerSession", status);
}

}  // extern "C"
