// Engine functions this stand-in does not provide: instrument I/O, class drivers, simulation drivers, the
// configuration store and class interchange checks. Each answers IVI_ERROR_FUNCTION_NOT_SUPPORTED.
#include "platform/ivi/detail/EngineCall.h"
#include "platform/ivi/ivi.h"

using iviengine::notSupported;

extern "C" {

// Parameters other than vi are unnamed because the body reads none of them. Pointers are not
// checked for null, and the variable behind the last one keeps its old value, so a caller has to
// test the status before using it.
ViStatus Ivi_ReadToFile(ViSession vi, ViConstString, ViInt32, ViInt32, ViInt32*) {
    return notSupported("Ivi_ReadToFile", vi);
}
ViStatus Ivi_WriteFromFile(ViSession vi, ViConstString, ViInt32, ViInt32, ViInt32*) {
    return notSupported("Ivi_WriteFromFile", vi);
}
ViStatus Ivi_viWrite(ViSession vi, const ViByte[], ViInt64, ViInt64*) {
    return notSupported("Ivi_viWrite", vi);
}
// The byte array is not filled and the count is not set to zero, so neither says how much was
// read.
ViStatus Ivi_viRead(ViSession vi, ViInt64, ViByte[], ViInt64*) {
    return notSupported("Ivi_viRead", vi);
}
ViStatus Ivi_PerformClassInterchangeCheck(ViSession vi) {
    return notSupported("Ivi_PerformClassInterchangeCheck", vi);
}
// There is no session to report, so notSupported gets the name alone. The ViSession output is not
// set to VI_NULL, and a caller must not use or close what it finds there.
ViStatus Ivi_ClassDriverNew(ViConstString, ViConstString, ViConstString, ViSession*) {
    return notSupported("Ivi_ClassDriverNew");
}
// The ViBoolean is not written, so it must not be taken for a "no".
ViStatus Ivi_ClassFunctionCapabilities(ViSession vi, ViConstString, ViBoolean*) {
    return notSupported("Ivi_ClassFunctionCapabilities", vi);
}
// No text is put in the ViChar array, not even a terminator; it can be read as a string only if
// the caller had already made it one.
ViStatus Ivi_GetClassDriverStatusDesc(ViSession vi, ViStatus, ViChar[], const IviStringValueTableEntry[]) {
    return notSupported("Ivi_GetClassDriverStatusDesc", vi);
}
ViStatus Ivi_SetSpecificDriverSession(ViSession vi, ViSession) {
    return notSupported("Ivi_SetSpecificDriverSession", vi);
}
ViStatus Ivi_LoadSimulationDriver(ViSession vi, ViConstString) {
    return notSupported("Ivi_LoadSimulationDriver", vi);
}
ViStatus Ivi_GetSimulationSession(ViSession vi, ViSession*) {
    return notSupported("Ivi_GetSimulationSession", vi);
}
ViStatus Ivi_CloseSimulationSession(ViSession vi) {
    return notSupported("Ivi_CloseSimulationSession", vi);
}
// The address is not cleared on this path. The status, not a comparison of the pointer with null,
// tells a caller that there is no function to call.
ViStatus Ivi_GetFunctionPtr(ViSession vi, ViConstString, ViAddr*) {
    return notSupported("Ivi_GetFunctionPtr", vi);
}
ViStatus Ivi_GetFunctionPtrByName(ViSession vi, ViConstString, ViAddr*) {
    return notSupported("Ivi_GetFunctionPtrByName", vi);
}
ViStatus Ivi_GetSimulationDriverFunctionPtr(ViSession vi, ViConstString, ViAddr*) {
    return notSupported("Ivi_GetSimulationDriverFunctionPtr", vi);
}
ViStatus Ivi_SimulationDriverNew(ViConstString, ViConstString, ViSession*) {
    return notSupported("Ivi_SimulationDriverNew");
}
ViStatus Ivi_ApplySimulationDriverDefaultSetup(ViSession vi) {
    return notSupported("Ivi_ApplySimulationDriverDefaultSetup", vi);
}
// The output address stays as the caller left it, so it must not be passed on as a handle.
ViStatus Ivi_GetConfigStoreHandle(ViAddr*) {
    return notSupported("Ivi_GetConfigStoreHandle");
}
ViStatus Ivi_AttachToConfigStoreHandle(ViAddr) {
    return notSupported("Ivi_AttachToConfigStoreHandle");
}
// Unlike Ivi_LockSession, this takes no lock and neither reads nor changes the caller's flag. A
// caller that ignores the status would go on without holding the session.
ViStatus Ivi_LockSession_Class(ViSession vi, ViBoolean*) {
    return notSupported("Ivi_LockSession_Class", vi);
}
ViStatus Ivi_UnlockSession_Class(ViSession vi, ViBoolean*) {
    return notSupported("Ivi_UnlockSession_Class", vi);
}
ViStatus Ivi_InterchangeCheckAttribute(ViSession vi, ViConstString, ViAttr) {
    return notSupported("Ivi_InterchangeCheckAttribute", vi);
}
ViStatus Ivi_PerformInterchangeCheck(ViSession vi) {
    return notSupported("Ivi_PerformInterchangeCheck", vi);
}
ViStatus Ivi_SetInterchangeCheckMethod(ViSession vi, ViAddr) {
    return notSupported("Ivi_SetInterchangeCheckMethod", vi);
}
// This and the four class checks after it report the failure under their own names, so that a
// caller can tell which check was asked for.
ViStatus IviDCPwr_InterchangeCheck(ViSession vi) {
    return notSupported("IviDCPwr_InterchangeCheck", vi);
}
ViStatus IviDmm_InterchangeCheck(ViSession vi) {
    return notSupported("IviDmm_InterchangeCheck", vi);
}
ViStatus IviFgen_InterchangeCheck(ViSession vi) {
    return notSupported("IviFgen_InterchangeCheck", vi);
}
ViStatus IviScope_InterchangeCheck(ViSession vi) {
    return notSupported("IviScope_InterchangeCheck", vi);
}
ViStatus IviSwtch_InterchangeCheck(ViSession vi) {
    return notSupported("IviSwtch_InterchangeCheck", vi);
}
// The session is left unchanged: no attribute is altered before the error is returned.
ViStatus IviDmm_DisableUnusedExtensions(ViSession vi) {
    return notSupported("IviDmm_DisableUnusedExtensions", vi);
}
ViStatus IviFgen_DisableUnusedExtensions(ViSession vi) {
    return notSupported("IviFgen_DisableUnusedExtensions", vi);
}
ViStatus IviScope_DisableUnusedExtensions(ViSession vi) {
    return notSupported("IviScope_DisableUnusedExtensions", vi);
}

}  // extern "C"
