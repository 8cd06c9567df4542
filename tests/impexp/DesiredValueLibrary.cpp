// Stands in for the driver plug-in's exported attribute reads with retrieval modes.
#include "tests/impexp/DesiredValueLibrary.h"

#include "platform/ivi/ivi.h"

// C linkage keeps the plain name and default visibility keeps it in the dynamic symbol table, so
// the functions can be looked up by name.
#define DESIRED_VALUES_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Shared by all reads of the library and good for one of them; VI_SUCCESS means nothing is
// injected.
ViStatus nextResult = VI_SUCCESS;

// Clears the injected status even when the engine's error wins, so it cannot leak into a later
// read.
ViStatus finish(ViStatus engineStatus) {
    const ViStatus injected = nextResult;
    nextResult = VI_SUCCESS;
    if (engineStatus < 0 || injected == VI_SUCCESS)
        return engineStatus;
    return injected;
}

// With mode 1, id 1150001 reads 1150001 + 65536 = 1215537.
ViAttr source(ViAttr id, ViInt32 retrievalMode) {
    return retrievalMode == 1 ? id + desiredvalues::kDesiredValueOffset : id;
}

}  // namespace

DESIRED_VALUES_EXPORT void impexpTest_SetNextResult(ViStatus status) {
    nextResult = status;
}

// The engine read is an argument of finish, so the value is already written when an injected
// status is returned.
#define DESIRED_VALUES_READ(Type)                                                           \
    DESIRED_VALUES_EXPORT ViStatus impexpTest_GetAttributeWithOptions##Type(                \
        ViSession vi, ViConstString channelName, ViAttr id, ViInt32 mode, Type* value) {    \
        return finish(Ivi_GetAttribute##Type(vi, channelName, source(id, mode), 0, value)); \
    }
DESIRED_VALUES_READ(ViInt32)
DESIRED_VALUES_READ(ViReal64)
DESIRED_VALUES_READ(ViSession)
DESIRED_VALUES_READ(ViBoolean)
#undef DESIRED_VALUES_READ

DESIRED_VALUES_EXPORT ViStatus impexpTest_GetAttributeWithOptionsViString(
    ViSession vi, ViConstString channelName, ViAttr id, ViInt32 mode, ViInt32 bufferSize, ViChar buffer[]) {
    return finish(Ivi_GetAttributeViString(vi, channelName, source(id, mode), 0, bufferSize, buffer));
}
