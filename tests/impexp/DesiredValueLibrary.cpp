// Stands in for the driver plug-in's exported attribute reads with retrieval modes.
#include "tests/impexp/DesiredValueLibrary.h"

#include "platform/ivi/ivi.h"

#define DESIRED_VALUES_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

ViStatus nextResult = VI_SUCCESS;

ViStatus finish(ViStatus engineStatus) {
    const ViStatus injected = nextResult;
    nextResult = VI_SUCCESS;
    if (engineStatus < 0 || injected == VI_SUCCESS)
        return engineStatus;
    return injected;
}

ViAttr source(ViAttr id, ViInt32 retrievalMode) {
    return retrievalMode == 1 ? id + desiredvalues::kDesiredValueOffset : id;
}

template <class T, ViStatus (*engineRead)(ViSession, ViConstString, ViAttr, ViInt32, T*)>
ViStatus read(ViSession vi, ViConstString channelName, ViAttr id, ViInt32 retrievalMode, T* value) {
    return finish(engineRead(vi, channelName, source(id, retrievalMode), 0, value));
}

}  // namespace

DESIRED_VALUES_EXPORT void impexpTest_SetNextResult(ViStatus status) {
    nextResult = status;
}

DESIRED_VALUES_EXPORT ViStatus impexpTest_GetAttributeWithOptionsViInt32(ViSession vi, ViConstString channelName,
                                                                         ViAttr id, ViInt32 mode, ViInt32* value) {
    return read<ViInt32, &Ivi_GetAttributeViInt32>(vi, channelName, id, mode, value);
}

DESIRED_VALUES_EXPORT ViStatus impexpTest_GetAttributeWithOptionsViReal64(ViSession vi, ViConstString channelName,
                                                                          ViAttr id, ViInt32 mode, ViReal64* value) {
    return read<ViReal64, &Ivi_GetAttributeViReal64>(vi, channelName, id, mode, value);
}

DESIRED_VALUES_EXPORT ViStatus impexpTest_GetAttributeWithOptionsViSession(ViSession vi, ViConstString channelName,
                                                                           ViAttr id, ViInt32 mode, ViSession* value) {
    return read<ViSession, &Ivi_GetAttributeViSession>(vi, channelName, id, mode, value);
}

DESIRED_VALUES_EXPORT ViStatus impexpTest_GetAttributeWithOptionsViBoolean(ViSession vi, ViConstString channelName,
                                                                           ViAttr id, ViInt32 mode, ViBoolean* value) {
    return read<ViBoolean, &Ivi_GetAttributeViBoolean>(vi, channelName, id, mode, value);
}

DESIRED_VALUES_EXPORT ViStatus impexpTest_GetAttributeWithOptionsViString(ViSession vi, ViConstString channelName,
                                                                          ViAttr id, ViInt32 mode, ViInt32 bufferSize,
                                                                          ViChar buffer[]) {
    return finish(Ivi_GetAttributeViString(vi, channelName, source(id, mode), 0, bufferSize, buffer));
}
