// Every engine function the driver plug-in imports: exported by name from libivi.so, declared by ivi.h,
// and answering as the driver expects (errors negative, warnings positive, "not supported" where the
// driver never calls).
#include <dlfcn.h>

#include <functional>
#include <set>
#include <string>

#include "tests/platform/ivi/EngineFixture.h"

namespace ivitest {
namespace {

// Pairs the name a function should be exported under with the address this test program was linked
// to, so that the dynamic lookup can be compared with the linked one.
struct ExportRow {
    const char* name;
    void* address;
};

// Builds the name and the address from one identifier, so the two cannot drift apart. A function
// that is not declared does not compile here, and one that is not defined does not link. The cast
// to void* is needed because dlsym returns that type.
#define IVI_EXPORT_ROW(function)                        \
    ExportRow {                                         \
#function, reinterpret_cast < void*>(&function) \
    }

// In the order of the driver's engine adapter.
const ExportRow kImported[] = {
    IVI_EXPORT_ROW(Ivi_SpecificDriverNew),
    IVI_EXPORT_ROW(Ivi_ApplyDefaultSetup),
    IVI_EXPORT_ROW(Ivi_GetSpecificDriverStatusDesc),
    IVI_EXPORT_ROW(Ivi_NeedToCheckStatus),
    IVI_EXPORT_ROW(Ivi_SetNeedToCheckStatus),
    IVI_EXPORT_ROW(Ivi_QueueInstrSpecificError),
    IVI_EXPORT_ROW(Ivi_DequeueInstrSpecificError),
    IVI_EXPORT_ROW(Ivi_ClearInstrSpecificErrorQueue),
    IVI_EXPORT_ROW(Ivi_InstrSpecificErrorQueueSize),
    IVI_EXPORT_ROW(Ivi_ReadToFile),
    IVI_EXPORT_ROW(Ivi_WriteFromFile),
    IVI_EXPORT_ROW(Ivi_viWrite),
    IVI_EXPORT_ROW(Ivi_viRead),
    IVI_EXPORT_ROW(Ivi_PerformClassInterchangeCheck),
    IVI_EXPORT_ROW(Ivi_ClassDriverNew),
    IVI_EXPORT_ROW(Ivi_ClassFunctionCapabilities),
    IVI_EXPORT_ROW(Ivi_GetClassDriverStatusDesc),
    IVI_EXPORT_ROW(Ivi_SpecificDriverSession),
    IVI_EXPORT_ROW(Ivi_SetSpecificDriverSession),
    IVI_EXPORT_ROW(Ivi_LoadSimulationDriver),
    IVI_EXPORT_ROW(Ivi_GetSimulationSession),
    IVI_EXPORT_ROW(Ivi_CloseSimulationSession),
    IVI_EXPORT_ROW(Ivi_GetFunctionPtr),
    IVI_EXPORT_ROW(Ivi_GetFunctionPtrByName),
    IVI_EXPORT_ROW(Ivi_GetSimulationDriverFunctionPtr),
    IVI_EXPORT_ROW(Ivi_SimulationDriverNew),
    IVI_EXPORT_ROW(Ivi_ApplySimulationDriverDefaultSetup),
    IVI_EXPORT_ROW(Ivi_ValidateSession),
    IVI_EXPORT_ROW(Ivi_SessionIsAvailable),
    IVI_EXPORT_ROW(Ivi_Dispose),
    IVI_EXPORT_ROW(Ivi_LockSession),
    IVI_EXPORT_ROW(Ivi_UnlockSession),
    IVI_EXPORT_ROW(Ivi_BuildChannelTable),
    IVI_EXPORT_ROW(Ivi_AddToChannelTable),
    IVI_EXPORT_ROW(Ivi_RestrictAttrToChannels),
    IVI_EXPORT_ROW(Ivi_ValidateAttrForChannel),
    IVI_EXPORT_ROW(Ivi_CoerceChannelName),
    IVI_EXPORT_ROW(Ivi_GetChannelIndex),
    IVI_EXPORT_ROW(Ivi_GetNthChannelString),
    IVI_EXPORT_ROW(Ivi_GetUserChannelName),
    IVI_EXPORT_ROW(Ivi_BuildRepCapTable),
    IVI_EXPORT_ROW(Ivi_AddToRepCapTable),
    IVI_EXPORT_ROW(Ivi_RemoveRepCapTable),
    IVI_EXPORT_ROW(Ivi_RestrictAttrToInstances),
    IVI_EXPORT_ROW(Ivi_ValidateAttrForRepCapName),
    IVI_EXPORT_ROW(Ivi_CoerceRepCapName),
    IVI_EXPORT_ROW(Ivi_GetRepCapIndex),
    IVI_EXPORT_ROW(Ivi_GetNthRepCapName),
    IVI_EXPORT_ROW(Ivi_GetAttributeRepCapName),
    IVI_EXPORT_ROW(Ivi_ValidateAttribute),
    IVI_EXPORT_ROW(Ivi_AttributeIsAvailable),
    IVI_EXPORT_ROW(Ivi_ResetAttribute),
    IVI_EXPORT_ROW(Ivi_DeleteAttribute),
    IVI_EXPORT_ROW(Ivi_AddAttributeViInt32),
    IVI_EXPORT_ROW(Ivi_AddAttributeViInt64),
    IVI_EXPORT_ROW(Ivi_AddAttributeViReal64),
    IVI_EXPORT_ROW(Ivi_AddAttributeViString),
    IVI_EXPORT_ROW(Ivi_AddAttributeViBoolean),
    IVI_EXPORT_ROW(Ivi_AddAttributeViSession),
    IVI_EXPORT_ROW(Ivi_AddAttributeViAddr),
    IVI_EXPORT_ROW(Ivi_AddRepeatedAttributeViInt32),
    IVI_EXPORT_ROW(Ivi_AddRepeatedAttributeViInt64),
    IVI_EXPORT_ROW(Ivi_AddRepeatedAttributeViReal64),
    IVI_EXPORT_ROW(Ivi_AddRepeatedAttributeViString),
    IVI_EXPORT_ROW(Ivi_AddRepeatedAttributeViBoolean),
    IVI_EXPORT_ROW(Ivi_AddRepeatedAttributeViSession),
    IVI_EXPORT_ROW(Ivi_AddRepeatedAttributeViAddr),
    IVI_EXPORT_ROW(Ivi_SetAttributeViInt32),
    IVI_EXPORT_ROW(Ivi_SetAttributeViInt64),
    IVI_EXPORT_ROW(Ivi_SetAttributeViReal64),
    IVI_EXPORT_ROW(Ivi_SetAttributeViString),
    IVI_EXPORT_ROW(Ivi_SetAttributeViBoolean),
    IVI_EXPORT_ROW(Ivi_SetAttributeViSession),
    IVI_EXPORT_ROW(Ivi_SetAttributeViAddr),
    IVI_EXPORT_ROW(Ivi_CheckAttributeViInt32),
    IVI_EXPORT_ROW(Ivi_CheckAttributeViInt64),
    IVI_EXPORT_ROW(Ivi_CheckAttributeViReal64),
    IVI_EXPORT_ROW(Ivi_CheckAttributeViString),
    IVI_EXPORT_ROW(Ivi_CheckAttributeViBoolean),
    IVI_EXPORT_ROW(Ivi_CheckAttributeViSession),
    IVI_EXPORT_ROW(Ivi_CheckAttributeViAddr),
    IVI_EXPORT_ROW(Ivi_GetAttributeViInt32),
    IVI_EXPORT_ROW(Ivi_GetAttributeViInt64),
    IVI_EXPORT_ROW(Ivi_GetAttributeViReal64),
    IVI_EXPORT_ROW(Ivi_GetAttributeViString),
    IVI_EXPORT_ROW(Ivi_GetAttributeViBoolean),
    IVI_EXPORT_ROW(Ivi_GetAttributeViSession),
    IVI_EXPORT_ROW(Ivi_GetAttributeViAddr),
    IVI_EXPORT_ROW(Ivi_InvalidateAttribute),
    IVI_EXPORT_ROW(Ivi_InvalidateAllAttributes),
    IVI_EXPORT_ROW(Ivi_AddAttributeInvalidation),
    IVI_EXPORT_ROW(Ivi_DeleteAttributeInvalidation),
    IVI_EXPORT_ROW(Ivi_GetInvalidationList),
    IVI_EXPORT_ROW(Ivi_DisposeInvalidationList),
    IVI_EXPORT_ROW(Ivi_AttributeIsCached),
    IVI_EXPORT_ROW(Ivi_GetCoercedValViInt32),
    IVI_EXPORT_ROW(Ivi_GetCoercedValViReal64),
    IVI_EXPORT_ROW(Ivi_GetNextCoercionInfo),
    IVI_EXPORT_ROW(Ivi_GetNextCoercionString),
    IVI_EXPORT_ROW(Ivi_SetAttrRangeTableCallback),
    IVI_EXPORT_ROW(Ivi_DefaultCheckCallbackViInt32),
    IVI_EXPORT_ROW(Ivi_DefaultCoerceCallbackViInt32),
    IVI_EXPORT_ROW(Ivi_DefaultCheckCallbackViInt64),
    IVI_EXPORT_ROW(Ivi_DefaultCoerceCallbackViInt64),
    IVI_EXPORT_ROW(Ivi_DefaultCheckCallbackViReal64),
    IVI_EXPORT_ROW(Ivi_DefaultCoerceCallbackViReal64),
    IVI_EXPORT_ROW(Ivi_DefaultCompareCallbackViReal64),
    IVI_EXPORT_ROW(Ivi_DefaultCoerceCallbackViBoolean),
    IVI_EXPORT_ROW(Ivi_SetAttrReadCallbackViInt32),
    IVI_EXPORT_ROW(Ivi_SetAttrReadCallbackViInt64),
    IVI_EXPORT_ROW(Ivi_SetAttrReadCallbackViReal64),
    IVI_EXPORT_ROW(Ivi_SetAttrReadCallbackViString),
    IVI_EXPORT_ROW(Ivi_SetAttrReadCallbackViBoolean),
    IVI_EXPORT_ROW(Ivi_SetAttrReadCallbackViSession),
    IVI_EXPORT_ROW(Ivi_SetAttrReadCallbackViAddr),
    IVI_EXPORT_ROW(Ivi_SetAttrWriteCallbackViInt32),
    IVI_EXPORT_ROW(Ivi_SetAttrWriteCallbackViInt64),
    IVI_EXPORT_ROW(Ivi_SetAttrWriteCallbackViReal64),
    IVI_EXPORT_ROW(Ivi_SetAttrWriteCallbackViString),
    IVI_EXPORT_ROW(Ivi_SetAttrWriteCallbackViBoolean),
    IVI_EXPORT_ROW(Ivi_SetAttrWriteCallbackViSession),
    IVI_EXPORT_ROW(Ivi_SetAttrWriteCallbackViAddr),
    IVI_EXPORT_ROW(Ivi_SetAttrCheckCallbackViInt32),
    IVI_EXPORT_ROW(Ivi_SetAttrCheckCallbackViInt64),
    IVI_EXPORT_ROW(Ivi_SetAttrCheckCallbackViReal64),
    IVI_EXPORT_ROW(Ivi_SetAttrCheckCallbackViString),
    IVI_EXPORT_ROW(Ivi_SetAttrCheckCallbackViBoolean),
    IVI_EXPORT_ROW(Ivi_SetAttrCheckCallbackViSession),
    IVI_EXPORT_ROW(Ivi_SetAttrCheckCallbackViAddr),
    IVI_EXPORT_ROW(Ivi_SetAttrCoerceCallbackViInt32),
    IVI_EXPORT_ROW(Ivi_SetAttrCoerceCallbackViInt64),
    IVI_EXPORT_ROW(Ivi_SetAttrCoerceCallbackViReal64),
    IVI_EXPORT_ROW(Ivi_SetAttrCoerceCallbackViString),
    IVI_EXPORT_ROW(Ivi_SetAttrCoerceCallbackViBoolean),
    IVI_EXPORT_ROW(Ivi_SetAttrCoerceCallbackViAddr),
    IVI_EXPORT_ROW(Ivi_SetAttrCoerceCallbackViSession),
    IVI_EXPORT_ROW(Ivi_SetAttrCompareCallbackViInt32),
    IVI_EXPORT_ROW(Ivi_SetAttrCompareCallbackViInt64),
    IVI_EXPORT_ROW(Ivi_SetAttrCompareCallbackViReal64),
    IVI_EXPORT_ROW(Ivi_SetAttrCompareCallbackViString),
    IVI_EXPORT_ROW(Ivi_SetAttrCompareCallbackViBoolean),
    IVI_EXPORT_ROW(Ivi_SetAttrCompareCallbackViSession),
    IVI_EXPORT_ROW(Ivi_SetAttrCompareCallbackViAddr),
    IVI_EXPORT_ROW(Ivi_IOSession),
    IVI_EXPORT_ROW(Ivi_RangeChecking),
    IVI_EXPORT_ROW(Ivi_QueryInstrStatus),
    IVI_EXPORT_ROW(Ivi_Simulating),
    IVI_EXPORT_ROW(Ivi_UseSpecificSimulation),
    IVI_EXPORT_ROW(Ivi_Spying),
    IVI_EXPORT_ROW(Ivi_InterchangeCheck),
    IVI_EXPORT_ROW(Ivi_SetAttrComparePrecision),
    IVI_EXPORT_ROW(Ivi_GetAttrComparePrecision),
    IVI_EXPORT_ROW(Ivi_GetNumAttributes),
    IVI_EXPORT_ROW(Ivi_GetNthAttribute),
    IVI_EXPORT_ROW(Ivi_GetAttributeFlags),
    IVI_EXPORT_ROW(Ivi_SetAttributeFlags),
    IVI_EXPORT_ROW(Ivi_GetAttributeType),
    IVI_EXPORT_ROW(Ivi_GetAttributeName),
    IVI_EXPORT_ROW(Ivi_GetAttrMinMaxViInt32),
    IVI_EXPORT_ROW(Ivi_GetAttrMinMaxViInt64),
    IVI_EXPORT_ROW(Ivi_GetAttrMinMaxViReal64),
    IVI_EXPORT_ROW(Ivi_AttributeWasSetByUser),
    IVI_EXPORT_ROW(Ivi_AttributeEverSetByUser),
    IVI_EXPORT_ROW(Ivi_SetErrorInfo),
    IVI_EXPORT_ROW(Ivi_GetErrorInfo),
    IVI_EXPORT_ROW(Ivi_ClearErrorInfo),
    IVI_EXPORT_ROW(Ivi_GetErrorMessage),
    IVI_EXPORT_ROW(Ivi_GetAttrRangeTable),
    IVI_EXPORT_ROW(Ivi_ValidateRangeTable),
    IVI_EXPORT_ROW(Ivi_GetRangeTableNumEntries),
    IVI_EXPORT_ROW(Ivi_GetViInt32EntryFromValue),
    IVI_EXPORT_ROW(Ivi_GetViInt32EntryFromString),
    IVI_EXPORT_ROW(Ivi_GetViInt32EntryFromIndex),
    IVI_EXPORT_ROW(Ivi_GetViInt32EntryFromCmdValue),
    IVI_EXPORT_ROW(Ivi_GetViInt32EntryFromCoercedVal),
    IVI_EXPORT_ROW(Ivi_GetViInt64EntryFromValue),
    IVI_EXPORT_ROW(Ivi_GetViInt64EntryFromString),
    IVI_EXPORT_ROW(Ivi_GetViInt64EntryFromIndex),
    IVI_EXPORT_ROW(Ivi_GetViInt64EntryFromCmdValue),
    IVI_EXPORT_ROW(Ivi_GetViInt64EntryFromCoercedVal),
    IVI_EXPORT_ROW(Ivi_GetViReal64EntryFromValue),
    IVI_EXPORT_ROW(Ivi_GetViReal64EntryFromString),
    IVI_EXPORT_ROW(Ivi_GetViReal64EntryFromIndex),
    IVI_EXPORT_ROW(Ivi_GetViReal64EntryFromCmdValue),
    IVI_EXPORT_ROW(Ivi_GetViReal64EntryFromCoercedVal),
    IVI_EXPORT_ROW(Ivi_GetStoredRangeTablePtr),
    IVI_EXPORT_ROW(Ivi_SetStoredRangeTablePtr),
    IVI_EXPORT_ROW(Ivi_RangeTableNew),
    IVI_EXPORT_ROW(Ivi_RangeTableFree),
    IVI_EXPORT_ROW(Ivi_SetRangeTableEntry),
    IVI_EXPORT_ROW(Ivi_SetRangeTableEntryViInt64),
    IVI_EXPORT_ROW(Ivi_SetRangeTableEnd),
    IVI_EXPORT_ROW(Ivi_GetConfigStoreHandle),
    IVI_EXPORT_ROW(Ivi_AttachToConfigStoreHandle),
    IVI_EXPORT_ROW(Ivi_GetInfoFromResourceName),
    IVI_EXPORT_ROW(Ivi_GetLogicalNamesList),
    IVI_EXPORT_ROW(Ivi_GetNthLogicalName),
    IVI_EXPORT_ROW(Ivi_DisposeLogicalNamesList),
    IVI_EXPORT_ROW(Ivi_GetNextInterchangeCheckString),
    IVI_EXPORT_ROW(Ivi_ClearInterchangeWarnings),
    IVI_EXPORT_ROW(Ivi_ResetInterchangeCheck),
    IVI_EXPORT_ROW(Ivi_LogInterchangeWarning),
    IVI_EXPORT_ROW(Ivi_Alloc),
    IVI_EXPORT_ROW(Ivi_Free),
    IVI_EXPORT_ROW(Ivi_FreeAll),
    IVI_EXPORT_ROW(Ivi_SetValInStringCallback),
    IVI_EXPORT_ROW(Ivi_GetStringFromTable),
    IVI_EXPORT_ROW(Ivi_GetValueFromTable),
    IVI_EXPORT_ROW(Ivi_CheckNumericRange),
    IVI_EXPORT_ROW(Ivi_CheckBooleanRange),
    IVI_EXPORT_ROW(Ivi_CoerceBoolean),
    IVI_EXPORT_ROW(Ivi_CompareWithPrecision),
    IVI_EXPORT_ROW(Ivi_GetViReal64Type),
    IVI_EXPORT_ROW(Ivi_GetPtrToSpecialViReal64Value),
    IVI_EXPORT_ROW(Ivi_LockSession_Class),
    IVI_EXPORT_ROW(Ivi_UnlockSession_Class),
    IVI_EXPORT_ROW(Ivi_SetAttrCallback),
    IVI_EXPORT_ROW(Ivi_GetAttrCallback),
    IVI_EXPORT_ROW(Ivi_GetErrorMessageLocalized),
    IVI_EXPORT_ROW(Ivi_GetSpyingFromLogicalName),
    IVI_EXPORT_ROW(Ivi_LogInterchangeWarning2),
    IVI_EXPORT_ROW(Ivi_ParamPositionError),
    IVI_EXPORT_ROW(Ivi_InterchangeCheckAttribute),
    IVI_EXPORT_ROW(Ivi_PerformInterchangeCheck),
    IVI_EXPORT_ROW(Ivi_SetInterchangeCheckMethod),
    IVI_EXPORT_ROW(IviDCPwr_InterchangeCheck),
    IVI_EXPORT_ROW(IviDmm_InterchangeCheck),
    IVI_EXPORT_ROW(IviFgen_InterchangeCheck),
    IVI_EXPORT_ROW(IviScope_InterchangeCheck),
    IVI_EXPORT_ROW(IviSwtch_InterchangeCheck),
    IVI_EXPORT_ROW(IviDmm_DisableUnusedExtensions),
    IVI_EXPORT_ROW(IviFgen_DisableUnusedExtensions),
    IVI_EXPORT_ROW(IviScope_DisableUnusedExtensions),
    // This engine's own, for the close at exit.
    IVI_EXPORT_ROW(Ivi_LockSessionWithin),
};
#undef IVI_EXPORT_ROW

// Looks up each table name in the loaded library and compares the result with the address the
// linker resolved. This catches a missing export, a name changed by C++ mangling, and a symbol
// that another module supplies in the library's place.
TEST(ExportTable, EveryImportedFunctionIsExportedByLibiviUnderItsName) {
    // RTLD_NOLOAD returns a handle only if the library is already in the process, so the test
    // examines the copy it is linked to and does not load another one from the search path. If the
    // library was linked statically or under a different name, the handle is null and the test
    // stops here.
    void* library = dlopen("libivi.so", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr) << dlerror();
    std::set<std::string> seen;
    for (const ExportRow& row : kImported) {
        // The insertion reports false for a name already seen, so a row listed twice fails with
        // its name.
        EXPECT_TRUE(seen.insert(row.name).second) << row.name;
        // dlsym returns null for a name that is not exported, which differs from the linked
        // address and fails as well.
        EXPECT_EQ(dlsym(library, row.name), row.address) << row.name;
    }
    // Adding or removing a row in kImported means changing this number too, so a row lost by
    // accident does not go unnoticed. The set counts distinct names, so a repeated row cannot make
    // up for a missing one.
    EXPECT_EQ(seen.size(), 234u);
    // Opening with RTLD_NOLOAD still raised the library's reference count; this gives that
    // reference back, and the library stays loaded for the test program itself.
    dlclose(library);
}

// ---- Functions the driver never calls: a clear refusal, never a silent success.

struct CallRow {
    // Used for the failure message alone. Nothing ties it to the function the lambda calls, so
    // keep the two in step when editing a row.
    const char* name;
    // std::function gives the rows one common type although some lambdas capture local variables
    // and others capture nothing.
    std::function<ViStatus(ViSession)> call;
};

// Calls each listed function with a live session, so the refusal comes from the function itself
// and not from a bad handle. Rows whose function takes no session ignore the argument. A function
// that gains a real implementation has to leave this table.
TEST(ExportTable, FunctionsOutsideThisEngineAnswerNotSupported) {
    // These variables give the calls real places to write to. The lambdas hold references to them,
    // so they must be declared before the rows and live as long as they do.
    ViInt32 count = 0;
    ViInt64 count64 = 0;
    ViByte bytes[4] = {};
    ViAddr address = nullptr;
    ViSession other = VI_NULL;
    ViBoolean flag = VI_FALSE;
    ViChar text[IVI_MAX_MESSAGE_BUF_SIZE] = {};
    const CallRow rows[] = {
        {"Ivi_ReadToFile", [&](ViSession vi) { return Ivi_ReadToFile(vi, "f", 1, 0, &count); }},
        {"Ivi_WriteFromFile", [&](ViSession vi) { return Ivi_WriteFromFile(vi, "f", 1, 0, &count); }},
        {"Ivi_viWrite", [&](ViSession vi) { return Ivi_viWrite(vi, bytes, 4, &count64); }},
        {"Ivi_viRead", [&](ViSession vi) { return Ivi_viRead(vi, 4, bytes, &count64); }},
        {"Ivi_PerformClassInterchangeCheck",
         [](ViSession vi) { return Ivi_PerformClassInterchangeCheck(vi); }},
        {"Ivi_ClassDriverNew", [&](ViSession) { return Ivi_ClassDriverNew("x", "IviFgen", "", &other); }},
        {"Ivi_ClassFunctionCapabilities",
         [&](ViSession vi) { return Ivi_ClassFunctionCapabilities(vi, "f", &flag); }},
        {"Ivi_GetClassDriverStatusDesc",
         [&](ViSession vi) { return Ivi_GetClassDriverStatusDesc(vi, 0, text, nullptr); }},
        {"Ivi_SetSpecificDriverSession", [](ViSession vi) { return Ivi_SetSpecificDriverSession(vi, vi); }},
        {"Ivi_LoadSimulationDriver", [](ViSession vi) { return Ivi_LoadSimulationDriver(vi, "sim"); }},
        {"Ivi_GetSimulationSession", [&](ViSession vi) { return Ivi_GetSimulationSession(vi, &other); }},
        {"Ivi_CloseSimulationSession", [](ViSession vi) { return Ivi_CloseSimulationSession(vi); }},
        {"Ivi_GetFunctionPtr", [&](ViSession vi) { return Ivi_GetFunctionPtr(vi, "f", &address); }},
        {"Ivi_GetFunctionPtrByName",
         [&](ViSession vi) { return Ivi_GetFunctionPtrByName(vi, "f", &address); }},
        {"Ivi_GetSimulationDriverFunctionPtr",
         [&](ViSession vi) { return Ivi_GetSimulationDriverFunctionPtr(vi, "f", &address); }},
        {"Ivi_SimulationDriverNew", [&](ViSession) { return Ivi_SimulationDriverNew("sim", "", &other); }},
        {"Ivi_ApplySimulationDriverDefaultSetup",
         [](ViSession vi) { return Ivi_ApplySimulationDriverDefaultSetup(vi); }},
        {"Ivi_GetConfigStoreHandle", [&](ViSession) { return Ivi_GetConfigStoreHandle(&address); }},
        {"Ivi_AttachToConfigStoreHandle", [](ViSession) { return Ivi_AttachToConfigStoreHandle(nullptr); }},
        {"Ivi_LockSession_Class", [](ViSession vi) { return Ivi_LockSession_Class(vi, nullptr); }},
        {"Ivi_UnlockSession_Class", [](ViSession vi) { return Ivi_UnlockSession_Class(vi, nullptr); }},
        {"Ivi_InterchangeCheckAttribute",
         [](ViSession vi) { return Ivi_InterchangeCheckAttribute(vi, "", IVI_ATTR_CACHE); }},
        {"Ivi_PerformInterchangeCheck", [](ViSession vi) { return Ivi_PerformInterchangeCheck(vi); }},
        {"Ivi_SetInterchangeCheckMethod",
         [](ViSession vi) { return Ivi_SetInterchangeCheckMethod(vi, nullptr); }},
        {"IviDCPwr_InterchangeCheck", [](ViSession vi) { return IviDCPwr_InterchangeCheck(vi); }},
        {"IviDmm_InterchangeCheck", [](ViSession vi) { return IviDmm_InterchangeCheck(vi); }},
        {"IviFgen_InterchangeCheck", [](ViSession vi) { return IviFgen_InterchangeCheck(vi); }},
        {"IviScope_InterchangeCheck", [](ViSession vi) { return IviScope_InterchangeCheck(vi); }},
        {"IviSwtch_InterchangeCheck", [](ViSession vi) { return IviSwtch_InterchangeCheck(vi); }},
        {"IviDmm_DisableUnusedExtensions", [](ViSession vi) { return IviDmm_DisableUnusedExtensions(vi); }},
        {"IviFgen_DisableUnusedExtensions", [](ViSession vi) { return IviFgen_DisableUnusedExtensions(vi); }},
        {"IviScope_DisableUnusedExtensions",
         [](ViSession vi) { return IviScope_DisableUnusedExtensions(vi); }},
    };
    EngineSession vi;
    // Taken after vi was opened, so the count includes it. The comparison after the loop shows
    // that no refused call, such as Ivi_ClassDriverNew or Ivi_SimulationDriverNew, left a session
    // behind.
    const std::size_t sessionsBefore = ivitesting::openSessionCount();
    for (const CallRow& row : rows) {
        EXPECT_EQ(row.call(vi), IVI_ERROR_FUNCTION_NOT_SUPPORTED) << row.name;
    }
    EXPECT_EQ(ivitesting::openSessionCount(), sessionsBefore);
    ViChar message[IVI_MAX_MESSAGE_BUF_SIZE];
    ASSERT_EQ(Ivi_GetErrorMessage(IVI_ERROR_FUNCTION_NOT_SUPPORTED, message), VI_SUCCESS);
    // Looks for the telling part of the message and not the whole text, so the wording around it
    // may change.
    EXPECT_NE(std::string(message).find("not supported by this IVI engine"), std::string::npos) << message;
}

// ---- Functions the driver calls, each with its main answers: success, warnings and errors.

// A session laid out as the plug-in lays its own out: channels "0,1", the repeated capability
// "MarkerEvents", a per-channel driver attribute, a repeated one and a session-wide string.
struct Bench {
    // The offsets 10 and 11 keep clear of kChannelAttr and kSessionAttr at 1 and 2; an identifier
    // in use would be refused at registration.
    static constexpr ViAttr kMarkerAttr = IVI_SPECIFIC_PUBLIC_ATTR_BASE + 10;
    static constexpr ViAttr kTextAttr = IVI_SPECIFIC_PUBLIC_ATTR_BASE + 11;

    // Runs after both members exist: the session is needed for the registrations and the model for
    // the seeded entry. Setup failures are reported as test failures but do not stop the
    // constructor, so a broken setup also shows up in the row that follows.
    Bench() {
        // Builds the channel table "0,1" and registers kChannelAttr with driverRead and
        // driverWrite behind it. Rows on that attribute therefore end up in the model below.
        addDriverAttribute(vi);
        EXPECT_EQ(Ivi_BuildRepCapTable(vi, "MarkerEvents", "Marker0,Marker1"), VI_SUCCESS);
        // Both callbacks are null, so the engine holds this value itself. This gives the rows a
        // counterpart to kChannelAttr, whose value lives behind callbacks. The table
        // "MarkerEvents" must exist first, because an unknown repeated capability is refused.
        EXPECT_EQ(Ivi_AddRepeatedAttributeViBoolean(vi, "MarkerEvents", kMarkerAttr, "MARKER", VI_FALSE, 0,
                                                    nullptr, nullptr),
                  VI_SUCCESS);
        // Never caching sends reads to readText, so the text set below is what they deliver. The
        // name "TEXT" has four characters, which is why the row asking for the name's size expects
        // 5.
        EXPECT_EQ(
            Ivi_AddAttributeViString(vi, kTextAttr, "TEXT", nullptr, IVI_VAL_NEVER_CACHE, readText, nullptr),
            VI_SUCCESS);
        // The value 7 differs from the registered default 0 and from the 0 that callers start
        // with, so a row that sees 7 knows that it came through driverRead. The default is 7 as
        // well, so a reset through driverReset would keep it.
        model.at("0", kChannelAttr) = {7, 7, false};
        // Five characters and a terminator: the row that asks for the string's size expects 6. The
        // variable is global, so it is set again for each Bench and does not depend on what an
        // earlier test left.
        textToRead = "hello";
    }

    // Members are destroyed in reverse order, so the model goes first and DriverModel::current is
    // already null when the session is disposed. The disposal must therefore not call back into
    // the driver functions.
    EngineSession vi;
    DriverModel model;
};

// One call with its exact expected answer. The function and situation texts serve the failure
// message; the call receives its own Bench and may change it freely. The expected value can be an
// error, a warning, a buffer size or a boolean, since they all fit in a ViStatus.
struct BehaviourRow {
    const char* function;
    const char* situation;
    std::function<ViStatus(Bench&)> call;
    ViStatus expected;
};

// Lets functions that answer with a boolean share the status table: VI_TRUE becomes 1 and VI_FALSE
// becomes 0, which equals VI_SUCCESS.
ViStatus asStatus(ViBoolean answer) {
    return answer;
}

// The lambdas return one status, so a row that also checks an output returns
// IVI_ERROR_CANNOT_RECOVER when the output is wrong; the mismatch then fails the row even if the
// call succeeded. The handle 12345 and the attribute 42 stand for things that do not exist and
// must stay unused. Positive expectations for size queries count the terminator, so an empty queue
// answers 1.
const BehaviourRow kBehaviour[] = {
    {"Ivi_SpecificDriverNew", "options parsed",
     [](Bench&) {
         ViSession vi = VI_NULL;
         // Covers a list with a blank after the comma and a value that itself contains a colon.
         const ViStatus status = Ivi_SpecificDriverNew("qxFgen", "Simulate=1, DriverSetup=model:6634", &vi);
         // The status is kept before the disposal, so the row reports the creation, and the extra
         // session does not outlive it.
         Ivi_Dispose(vi);
         return status;
     },
     VI_SUCCESS},
    {"Ivi_SpecificDriverNew", "unknown option",
     [](Bench&) {
         ViSession vi = VI_NULL;
         // The option is called Simulate, as the row above uses it. A near miss must be reported
         // and not skipped, or a caller would believe that simulation is on.
         return Ivi_SpecificDriverNew("qxFgen", "Simulation=1", &vi);
     },
     IVI_ERROR_BAD_OPTION_NAME},
    {"Ivi_ApplyDefaultSetup", "no logical name", [](Bench& b) { return Ivi_ApplyDefaultSetup(b.vi); },
     VI_SUCCESS},
    {"Ivi_ApplyDefaultSetup", "unknown handle", [](Bench&) { return Ivi_ApplyDefaultSetup(12345); },
     IVI_ERROR_INVALID_SESSION_HANDLE},
    {"Ivi_Dispose", "unknown handle", [](Bench&) { return Ivi_Dispose(12345); },
     IVI_ERROR_INVALID_SESSION_HANDLE},
    {"Ivi_LockSession", "locks",
     [](Bench& b) { return Ivi_LockSession(b.vi, nullptr) + Ivi_UnlockSession(b.vi, nullptr); }, VI_SUCCESS},
    {"Ivi_UnlockSession", "not held", [](Bench& b) { return Ivi_UnlockSession(b.vi, nullptr); },
     VI_ERROR_SESN_NLOCKED},
    {"Ivi_BuildChannelTable", "built twice",
     [](Bench& b) { return Ivi_BuildChannelTable(b.vi, "0", VI_FALSE, nullptr); },
     IVI_ERROR_ITEM_ALREADY_EXISTS},
    {"Ivi_BuildRepCapTable", "new table",
     [](Bench& b) { return Ivi_BuildRepCapTable(b.vi, "ScriptTriggers", "ScriptTrigger0, ScriptTrigger1"); },
     VI_SUCCESS},
    {"Ivi_RemoveRepCapTable", "then built anew",
     [](Bench& b) {
         // The table made by Ivi_BuildChannelTable is an ordinary repeated capability named
         // "channel". While it exists, a second build is refused as in the "built twice" row, so
         // the removal has to come first.
         const ViStatus removed = Ivi_RemoveRepCapTable(b.vi, "channel");
         // A failed removal is returned as it is, so it does not get hidden behind the error of
         // the build that would follow.
         return removed != VI_SUCCESS ? removed : Ivi_BuildChannelTable(b.vi, "0,1,2", VI_FALSE, nullptr);
     },
     VI_SUCCESS},
    {"Ivi_RemoveRepCapTable", "no such table",
     [](Bench& b) { return Ivi_RemoveRepCapTable(b.vi, "Markers"); }, IVI_ERROR_NO_CHANNEL_TABLE},
    {"Ivi_BuildRepCapTable", "name given twice",
     [](Bench& b) { return Ivi_BuildRepCapTable(b.vi, "PowerEnableTerminal", "AUX0,aux0"); },
     IVI_ERROR_DUPLICATE_CHANNEL_STRING},
    {"Ivi_ValidateAttrForChannel", "known channel",
     [](Bench& b) { return Ivi_ValidateAttrForChannel(b.vi, "1", kChannelAttr); }, VI_SUCCESS},
    {"Ivi_ValidateAttrForChannel", "unknown channel",
     [](Bench& b) { return Ivi_ValidateAttrForChannel(b.vi, "5", kChannelAttr); },
     IVI_ERROR_UNKNOWN_CHANNEL_NAME},
    {"Ivi_ValidateAttrForChannel", "unknown attribute",
     [](Bench& b) { return Ivi_ValidateAttrForChannel(b.vi, "0", 42); }, IVI_ERROR_INVALID_ATTRIBUTE},
    {"Ivi_ValidateAttrForRepCapName", "instance of its table",
     [](Bench& b) { return Ivi_ValidateAttrForRepCapName(b.vi, "Marker1", Bench::kMarkerAttr); }, VI_SUCCESS},
    {"Ivi_ValidateAttrForRepCapName", "channel of another table",
     [](Bench& b) { return Ivi_ValidateAttrForRepCapName(b.vi, "0", Bench::kMarkerAttr); },
     IVI_ERROR_UNKNOWN_CHANNEL_NAME},
    {"Ivi_GetNthChannelString", "index 0",
     [](Bench& b) {
         ViConstString name = nullptr;
         // Counting starts at 1, as in addDriverAttribute, which asks for channel 1 to find the
         // first one. Index 0 gets its own error and does not silently mean the first channel.
         return Ivi_GetNthChannelString(b.vi, 0, &name);
     },
     IVI_ERROR_INDEX_IS_ONE_BASED},
    {"Ivi_GetUserChannelName", "unknown channel",
     [](Bench& b) {
         ViConstString name = nullptr;
         // Bench has the channels "0" and "1", so "7" is not in the table.
         return Ivi_GetUserChannelName(b.vi, "7", &name);
     },
     IVI_ERROR_UNKNOWN_CHANNEL_NAME},
    {"Ivi_GetNthRepCapName", "after the last instance",
     [](Bench& b) {
         // Starts with a text that is not empty, so an output the engine left untouched cannot
         // pass for the empty name expected below.
         ViConstString name = "x";
         // "MarkerEvents" has two instances, so index 3 is past the end. The answer is success
         // with an empty name, which lets a caller loop until the name is empty;
         // Ivi_GetNthAttribute reports an error in the same position.
         const ViStatus status = Ivi_GetNthRepCapName(b.vi, "MarkerEvents", 3, &name);
         return name != nullptr && *name == '\0' ? status : IVI_ERROR_CANNOT_RECOVER;
     },
     VI_SUCCESS},
    {"Ivi_GetAttributeRepCapName", "unknown attribute",
     [](Bench& b) {
         ViConstString name = nullptr;
         // The attribute is looked up by its identifier, and the error names the attribute and not
         // the repeated capability.
         return Ivi_GetAttributeRepCapName(b.vi, 42, &name);
     },
     IVI_ERROR_INVALID_ATTRIBUTE},
    {"Ivi_AttributeIsAvailable", "registered",
     [](Bench& b) { return asStatus(Ivi_AttributeIsAvailable(b.vi, kChannelAttr)); }, VI_TRUE},
    {"Ivi_ResetAttribute", "value behind callbacks, no reset callback",
     [](Bench& b) { return Ivi_ResetAttribute(b.vi, "0", kChannelAttr); }, VI_SUCCESS},
    {"Ivi_ResetAttribute", "value held by the engine",
     [](Bench& b) { return Ivi_ResetAttribute(b.vi, "Marker0", Bench::kMarkerAttr); }, VI_SUCCESS},
    {"Ivi_DeleteAttribute", "driver attribute",
     [](Bench& b) { return Ivi_DeleteAttribute(b.vi, kChannelAttr); }, VI_SUCCESS},
    {"Ivi_DeleteAttribute", "inherent attribute",
     [](Bench& b) { return Ivi_DeleteAttribute(b.vi, IVI_ATTR_CACHE); }, IVI_ERROR_ACCESS_DENIED},
    {"Ivi_AddAttributeViInt32", "identifier in use",
     [](Bench& b) {
         // The name is new and the identifier is taken, so the clash is decided by the identifier.
         return Ivi_AddAttributeViInt32(b.vi, kChannelAttr, "AGAIN", 0, 0, nullptr, nullptr, nullptr);
     },
     IVI_ERROR_ITEM_ALREADY_EXISTS},
    {"Ivi_AddAttributeViInt64", "new",
     [](Bench& b) {
         // The identifiers from here to 1150905 must differ from the ones that Bench and the
         // engine register, or the row would get IVI_ERROR_ITEM_ALREADY_EXISTS. The null callbacks
         // are accepted, so the engine holds the value.
         return Ivi_AddAttributeViInt64(b.vi, 1150900, "I64", 0, 0xC0A0, nullptr, nullptr, nullptr);
     },
     VI_SUCCESS},
    {"Ivi_AddAttributeViReal64", "new",
     [](Bench& b) {
         // The last argument is the comparison precision, which registrations of integer
         // attributes do not have.
         return Ivi_AddAttributeViReal64(b.vi, 1150901, "R", 0, 0xC4A0, nullptr, nullptr, nullptr, 0);
     },
     VI_SUCCESS},
    {"Ivi_AddAttributeViBoolean", "new",
     [](Bench& b) { return Ivi_AddAttributeViBoolean(b.vi, 1150902, "B", 0, 0x0001, nullptr, nullptr); },
     VI_SUCCESS},
    {"Ivi_AddRepeatedAttributeViInt32", "unknown repeated capability",
     [](Bench& b) {
         // The repeated capability has to be built before attributes are added to it. The error is
         // the one used for a missing channel table, as in the row that removes "Markers".
         return Ivi_AddRepeatedAttributeViInt32(b.vi, "Nothing", 1150903, "I", 0, 0, nullptr, nullptr,
                                                nullptr);
     },
     IVI_ERROR_NO_CHANNEL_TABLE},
    {"Ivi_AddRepeatedAttributeViReal64", "new",
     [](Bench& b) {
         // Succeeds where the row above fails, because Bench has already built "MarkerEvents".
         return Ivi_AddRepeatedAttributeViReal64(b.vi, "MarkerEvents", 1150904, "R", 0, 0, nullptr, nullptr,
                                                 nullptr, 0);
     },
     VI_SUCCESS},
    {"Ivi_AddRepeatedAttributeViString", "new",
     [](Bench& b) {
         // A null default is accepted for a string attribute, as in the registration of kTextAttr.
         return Ivi_AddRepeatedAttributeViString(b.vi, "MarkerEvents", 1150905, "S", nullptr, 0, nullptr,
                                                 nullptr);
     },
     VI_SUCCESS},
    {"Ivi_SetAttributeViInt32", "write callback warns",
     [](Bench& b) {
         // The warning is positive, so driverWrite stores 3 and returns it. The engine must hand
         // the warning on to the caller and not flatten it to success.
         b.model.writeStatus = IVI_WARN_NSUP_RESET;
         return Ivi_SetAttributeViInt32(b.vi, "0", kChannelAttr, IVI_VAL_DIRECT_USER_CALL, 3);
     },
     IVI_WARN_NSUP_RESET},
    {"Ivi_SetAttributeViInt32", "write callback refuses",
     [](Bench& b) {
         // The code is negative, so driverWrite returns before it stores the 3. The caller must
         // get the driver's own code unchanged, not a general engine error.
         b.model.writeStatus = IVI_ERROR_BASE + 0x2001;
         return Ivi_SetAttributeViInt32(b.vi, "0", kChannelAttr, IVI_VAL_DIRECT_USER_CALL, 3);
     },
     IVI_ERROR_BASE + 0x2001},
    {"Ivi_SetAttributeViReal64", "type of another attribute",
     [](Bench& b) { return Ivi_SetAttributeViReal64(b.vi, "0", kChannelAttr, 1, 1.0); },
     IVI_ERROR_TYPES_DO_NOT_MATCH},
    {"Ivi_SetAttributeViString", "not user writable",
     [](Bench& b) {
         // The option flag marks the call as coming from the user, and the setup string is not
         // writable for the user. A check of the flag is what separates this row from writes that
         // the driver makes for itself.
         return Ivi_SetAttributeViString(b.vi, "", IVI_ATTR_DRIVER_SETUP, IVI_VAL_DIRECT_USER_CALL, "x");
     },
     IVI_ERROR_ATTR_NOT_WRITABLE},
    {"Ivi_SetAttributeViString", "identity written by the driver",
     [](Bench& b) {
         // Option value 0 stands for a call by the driver itself, which may fill in its identity.
         // The null channel name shows that a session-wide attribute accepts null as well as the
         // empty string used in other rows.
         return Ivi_SetAttributeViString(b.vi, nullptr, IVI_ATTR_INSTRUMENT_MANUFACTURER, 0, "Halvard");
     },
     VI_SUCCESS},
    {"Ivi_SetAttributeViBoolean", "channel name on a session-wide attribute",
     [](Bench& b) { return Ivi_SetAttributeViBoolean(b.vi, "0", IVI_ATTR_CACHE, 1, VI_FALSE); },
     IVI_ERROR_CHANNEL_NAME_NOT_ALLOWED},
    {"Ivi_SetAttributeViSession", "inherent I/O session",
     [](Bench& b) { return Ivi_SetAttributeViSession(b.vi, "", IVI_ATTR_IO_SESSION, 0, 5); }, VI_SUCCESS},
    {"Ivi_SetAttributeViAddr", "hidden callback attribute",
     [](Bench& b) { return Ivi_SetAttributeViAddr(b.vi, "", IVI_ATTR_OPC_CALLBACK, 0, nullptr); },
     VI_SUCCESS},
    {"Ivi_SetAttributeViInt64", "unknown attribute",
     [](Bench& b) { return Ivi_SetAttributeViInt64(b.vi, "", 42, 0, 1); }, IVI_ERROR_INVALID_ATTRIBUTE},
    {"Ivi_CheckAttributeViInt32", "blank channel on a two-channel attribute",
     [](Bench& b) { return Ivi_CheckAttributeViInt32(b.vi, "", kChannelAttr, 1, 1); },
     IVI_ERROR_CHANNEL_NAME_REQUIRED},
    {"Ivi_CheckAttributeViReal64", "type of another attribute",
     [](Bench& b) { return Ivi_CheckAttributeViReal64(b.vi, "0", kChannelAttr, 1, 1.0); },
     IVI_ERROR_TYPES_DO_NOT_MATCH},
    {"Ivi_CheckAttributeViString", "no check callback",
     [](Bench& b) { return Ivi_CheckAttributeViString(b.vi, "", Bench::kTextAttr, 1, "x"); }, VI_SUCCESS},
    {"Ivi_CheckAttributeViBoolean", "simulation switched off",
     [](Bench&) {
         // Bench is opened without simulation, so the row needs a session of its own that starts
         // with it on. The change from on to off is what the check refuses. The local session is
         // disposed after the return value has been computed.
         EngineSession simulated("Simulate=1");
         return Ivi_CheckAttributeViBoolean(simulated, "", IVI_ATTR_SIMULATE, 1, VI_FALSE);
     },
     IVI_ERROR_CANNOT_CHANGE_SIMULATION_STATE},
    {"Ivi_CheckAttributeViSession", "read-only engine attribute",
     [](Bench& b) { return Ivi_CheckAttributeViSession(b.vi, "", IVI_ATTR_IO_SESSION, 1, 1); },
     IVI_ERROR_ATTR_NOT_WRITABLE},
    {"Ivi_GetAttributeViInt32", "through the read callback",
     [](Bench& b) {
         // Starts at 0 while Bench seeds 7, so the comparison below fails if the engine answers
         // without asking driverRead or returns the registered default.
         ViInt32 value = 0;
         const ViStatus status = Ivi_GetAttributeViInt32(b.vi, "0", kChannelAttr, 1, &value);
         return value == 7 ? status : IVI_ERROR_CANNOT_RECOVER;
     },
     VI_SUCCESS},
    {"Ivi_GetAttributeViInt32", "read callback fails",
     [](Bench& b) {
         ViInt32 value = 0;
         // The expected constant is the same number under its name, so the row checks that the
         // failure of the read callback reaches the caller unchanged. The status is set on the
         // model before the call because driverRead looks at it on entry.
         b.model.readStatus = IVI_ERROR_BASE + 0x0012;
         return Ivi_GetAttributeViInt32(b.vi, "0", kChannelAttr, 1, &value);
     },
     IVI_ERROR_ATTRIBUTE_NOT_SUPPORTED},
    {"Ivi_GetAttributeViInt64", "null value pointer",
     [](Bench& b) { return Ivi_GetAttributeViInt64(b.vi, "", IVI_ATTR_CACHE, 1, nullptr); },
     IVI_ERROR_NULL_POINTER},
    {"Ivi_GetAttributeViReal64", "type of another attribute",
     [](Bench& b) {
         ViReal64 value = 0;
         // The attribute holds a ViInt32. The getter refuses the wrong type and does not convert
         // the integer to a real number.
         return Ivi_GetAttributeViReal64(b.vi, "0", kChannelAttr, 1, &value);
     },
     IVI_ERROR_TYPES_DO_NOT_MATCH},
    {"Ivi_GetAttributeViString", "size asked with buffer size 0",
     [](Bench& b) { return Ivi_GetAttributeViString(b.vi, "", Bench::kTextAttr, 1, 0, nullptr); }, 6},
    {"Ivi_GetAttributeViString", "null buffer with a size",
     [](Bench& b) { return Ivi_GetAttributeViString(b.vi, "", Bench::kTextAttr, 1, 4, nullptr); },
     IVI_ERROR_NULL_POINTER},
    {"Ivi_GetAttributeViBoolean", "engine default",
     [](Bench& b) {
         // Starts at the opposite of the expected answer, so VI_TRUE must have been written by the
         // engine. Bench passes no options, so this is the default: range checking is on.
         ViBoolean value = VI_FALSE;
         const ViStatus status = Ivi_GetAttributeViBoolean(b.vi, "", IVI_ATTR_RANGE_CHECK, 1, &value);
         return value == VI_TRUE ? status : IVI_ERROR_CANNOT_RECOVER;
     },
     VI_SUCCESS},
    {"Ivi_GetAttributeViSession", "inherent I/O session",
     [](Bench& b) {
         // Starts at 1, so VI_NULL shows that the engine wrote the output and that no I/O session
         // is set on a fresh session.
         ViSession value = 1;
         const ViStatus status = Ivi_GetAttributeViSession(b.vi, "", IVI_ATTR_IO_SESSION, 1, &value);
         return value == VI_NULL ? status : IVI_ERROR_CANNOT_RECOVER;
     },
     VI_SUCCESS},
    {"Ivi_GetAttributeViAddr", "hidden from the user",
     [](Bench& b) {
         ViAddr value = nullptr;
         // An earlier row sets the same attribute with option value 0 and succeeds. Here the
         // option marks a user call, and the attribute is hidden from the user, so reading is
         // refused.
         return Ivi_GetAttributeViAddr(b.vi, "", IVI_ATTR_OPC_CALLBACK, IVI_VAL_DIRECT_USER_CALL, &value);
     },
     IVI_ERROR_ATTR_NOT_READABLE},
    {"Ivi_InvalidateAllAttributes", "session", [](Bench& b) { return Ivi_InvalidateAllAttributes(b.vi); },
     VI_SUCCESS},
    {"Ivi_GetNextCoercionString", "empty queue, size asked",
     [](Bench& b) { return Ivi_GetNextCoercionString(b.vi, 0, nullptr); }, 1},
    {"Ivi_SetAttrReadCallbackViString", "revision attribute",
     [](Bench& b) {
         // Bench does not register this attribute; the engine brings it along. The row shows that
         // a driver may still put its own read callback behind it. The next row shows that the
         // callback's type must match the attribute's type.
         return Ivi_SetAttrReadCallbackViString(b.vi, IVI_ATTR_SPECIFIC_DRIVER_REVISION, readText);
     },
     VI_SUCCESS},
    {"Ivi_SetAttrReadCallbackViInt32", "attribute of another type",
     [](Bench& b) { return Ivi_SetAttrReadCallbackViInt32(b.vi, Bench::kTextAttr, driverRead); },
     IVI_ERROR_TYPES_DO_NOT_MATCH},
    {"Ivi_Simulating", "option string without Simulate",
     [](Bench& b) { return asStatus(Ivi_Simulating(b.vi)); }, VI_FALSE},
    {"Ivi_GetNumAttributes", "null output", [](Bench& b) { return Ivi_GetNumAttributes(b.vi, nullptr); },
     IVI_ERROR_NULL_POINTER},
    {"Ivi_GetNthAttribute", "past the end",
     [](Bench& b) {
         ViAttr id = 0;
         // The index lies far above the number of attributes that a Bench session holds. Adding
         // attributes to Bench does not disturb the row while the total stays below 1000.
         return Ivi_GetNthAttribute(b.vi, 1000, &id);
     },
     IVI_ERROR_INDEX_IS_TOO_HIGH},
    {"Ivi_GetAttributeFlags", "driver flags kept",
     [](Bench& b) {
         // Starts at 0, so the comparison also fails if the flags were not written. The engine
         // must return the word that addDriverAttribute registered, with no bits added or dropped.
         IviAttrFlags flags = 0;
         const ViStatus status = Ivi_GetAttributeFlags(b.vi, kChannelAttr, &flags);
         return flags == kDriverChannelFlags ? status : IVI_ERROR_CANNOT_RECOVER;
     },
     VI_SUCCESS},
    {"Ivi_SetAttributeFlags", "unknown attribute",
     [](Bench& b) { return Ivi_SetAttributeFlags(b.vi, 42, 0); }, IVI_ERROR_INVALID_ATTRIBUTE},
    {"Ivi_GetAttributeType", "string",
     [](Bench& b) {
         ViInt32 type = 0;
         // The type comes back through the output and the status tells only whether the attribute
         // was found, so both are folded into the one result below.
         const ViStatus status = Ivi_GetAttributeType(b.vi, Bench::kTextAttr, &type);
         return type == IVI_VAL_STRING ? status : IVI_ERROR_CANNOT_RECOVER;
     },
     VI_SUCCESS},
    {"Ivi_GetAttributeName", "size asked",
     [](Bench& b) { return Ivi_GetAttributeName(b.vi, Bench::kTextAttr, 0, nullptr); }, 5},
    {"Ivi_AttributeWasSetByUser", "never set",
     [](Bench& b) { return asStatus(Ivi_AttributeWasSetByUser(b.vi, "0", kChannelAttr)); }, VI_FALSE},
    {"Ivi_SetErrorInfo", "session", [](Bench& b) { return Ivi_SetErrorInfo(b.vi, VI_FALSE, -1, 0, "text"); },
     VI_SUCCESS},
    {"Ivi_GetErrorInfo", "nothing asked for",
     [](Bench& b) { return Ivi_GetErrorInfo(b.vi, nullptr, nullptr, nullptr); }, VI_SUCCESS},
    {"Ivi_ClearErrorInfo", "handle 0", [](Bench&) { return Ivi_ClearErrorInfo(VI_NULL); }, VI_SUCCESS},
    {"Ivi_GetErrorMessage", "code the engine does not know",
     [](Bench&) {
         ViChar message[IVI_MAX_MESSAGE_BUF_SIZE];
         // An unknown code yields a warning and not an error, since the buffer still receives a
         // text, as the test of the status texts shows. Callers that treat negative values as
         // failures can therefore print the message.
         return Ivi_GetErrorMessage(-12345, message);
     },
     VI_WARN_UNKNOWN_STATUS},
    {"Ivi_GetNextInterchangeCheckString", "empty queue, size asked",
     [](Bench& b) { return Ivi_GetNextInterchangeCheckString(b.vi, 0, nullptr); }, 1},
    {"Ivi_ClearInterchangeWarnings", "session", [](Bench& b) { return Ivi_ClearInterchangeWarnings(b.vi); },
     VI_SUCCESS},
    {"Ivi_ResetInterchangeCheck", "unknown handle", [](Bench&) { return Ivi_ResetInterchangeCheck(12345); },
     IVI_ERROR_INVALID_SESSION_HANDLE},
    {"Ivi_GetInfoFromResourceName", "null output buffer",
     [](Bench&) { return Ivi_GetInfoFromResourceName("PXI1Slot2", "", nullptr, nullptr, nullptr); },
     IVI_ERROR_NULL_POINTER},
    {"Ivi_SetValInStringCallback", "outside a read callback",
     [](Bench& b) { return Ivi_SetValInStringCallback(b.vi, Bench::kTextAttr, "x"); },
     IVI_ERROR_INVALID_PARAMETER},
    {"Ivi_ParamPositionError", "position 2", [](Bench&) { return Ivi_ParamPositionError(2); },
     VI_ERROR_PARAMETER2},
    {"Ivi_ParamPositionError", "position 9", [](Bench&) { return Ivi_ParamPositionError(9); },
     IVI_ERROR_INVALID_PARAMETER},
};

// Runs the table above row by row. A mismatch does not stop the loop, so one run reports the
// failing rows together, named by function and situation.
TEST(ExportTable, FunctionsTheDriverCallsAnswerAsItExpects) {
    for (const BehaviourRow& row : kBehaviour) {
        // Rows delete attributes, replace the channel table and change the model's statuses, so a
        // shared Bench would make the results depend on the row order. Declaring it inside the
        // loop also destroys one model before the next is made, which matters because
        // DriverModel::current can point to just one.
        Bench bench;
        EXPECT_EQ(row.call(bench), row.expected) << row.function << ": " << row.situation;
    }
}

}  // namespace
}  // namespace ivitest
