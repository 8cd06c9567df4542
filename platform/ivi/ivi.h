#ifndef QX_PLATFORM_IVI_IVI_H
#define QX_PLATFORM_IVI_IVI_H

/* The IVI engine (libivi.so) as instrument drivers call it: sessions, attributes with callbacks, channel
 * and repeated-capability tables, range tables, error information and the engine's utilities.
 *
 * Conventions every function keeps:
 * - The result is a status: 0 success, negative an error, positive a warning. A function that fails
 *   changes nothing. Functions named "pass-through" below return a value instead and report nothing.
 * - A session handle the engine does not know answers IVI_ERROR_INVALID_SESSION_HANDLE.
 * - Buffer functions follow the IVI convention: bufferSize 0 answers the size the text needs (terminator
 *   included) and writes nothing; a short buffer receives the text cut and terminated and the needed size
 *   is answered; a text that fits answers 0; a null buffer with a non-zero size answers
 *   IVI_ERROR_NULL_POINTER and a negative size IVI_ERROR_INVALID_PARAMETER.
 * - Index arguments are one-based, except range-table entry indexes, which start at 0.
 * - Functions this engine does not provide (instrument I/O, class drivers, simulation drivers, the
 *   configuration store, class interchange checks) answer IVI_ERROR_FUNCTION_NOT_SUPPORTED and do nothing.
 *
 * Threads: every function may be called from any thread. Each session has one lock, recursive for the
 * thread that holds it; the engine holds it for the whole of every call on the session, callbacks
 * included, and Ivi_LockSession lets a caller hold it across calls. Error information of handle 0 (and
 * of a handle the engine does not know) belongs to the calling thread; the typed gets read it on handle 0
 * through IVI_ATTR_PRIMARY_ERROR, IVI_ATTR_SECONDARY_ERROR and IVI_ATTR_ERROR_ELABORATION.
 *
 * Attributes. Each attribute has a type, flags, a registered default and optional callbacks; its value
 * exists once per session or, with IVI_VAL_MULTI_CHANNEL, once per instance of its repeated capability
 * ("Channel" for the channel table). The engine holds the value itself when the attribute has neither a
 * read nor a write callback, and while simulating when the attribute lacks
 * IVI_VAL_USE_CALLBACKS_FOR_SIMULATION; otherwise the value lives behind the callbacks and the engine only
 * caches it (never with IVI_VAL_NEVER_CACHE, always with IVI_VAL_ALWAYS_CACHE, otherwise while
 * IVI_ATTR_CACHE is on).
 * - Set: flag checks (not supported, not writable, not user writable under IVI_VAL_DIRECT_USER_CALL), the
 *   channel, the check callback (while IVI_ATTR_RANGE_CHECK is on), the coerce callback (a change is
 *   recorded while IVI_ATTR_RECORD_COERCIONS is on), the compare callback against a valid cache (an equal
 *   value skips the write and keeps the cache), the write callback; only a successful write stores the value, marks the
 *   attribute set by the user (unless IVI_VAL_DONT_MARK_AS_SET_BY_USER) and invalidates the attributes
 *   registered with Ivi_AddAttributeInvalidation. A refused check or coercion changes nothing; a failed
 *   write only invalidates the cache.
 * - Get: flag checks, the channel, then the cache when valid, else the read callback.
 *
 * Reset (Ivi_ResetAttribute) brings the registered default back:
 * - an attribute whose value the engine holds gets it back directly; for an option of the option string
 *   (Simulate, RangeCheck, ...) that is the value the session was made with;
 * - an attribute whose value lives behind the callbacks gets it written like a set that is not marked as
 *   set by the user (check, coerce and write callbacks), unless the driver installed a reset callback
 *   (IviResetCallback, with Ivi_SetAttrCallback and IVI_VAL_RESET_CALLBACK), which then resets the driver's
 *   own object to the driver's own default and authorship instead.
 * After a successful reset the attribute is no longer set by the user and its cache is invalid. */

#include "platform/ivi/IviTypes.h"

#define IVI_API __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Driver session creation and setup. */
/* Parses optionString ("Name=Value" items separated by commas; names RangeCheck, QueryInstrStatus, Cache,
 * Simulate, RecordCoercions, InterchangeCheck case-insensitive with values 1/0, True/False, VI_TRUE/VI_FALSE;
 * DriverSetup takes the rest of the string) into the inherent attributes of a new session. An option name or
 * value it refuses is named in the calling thread's error information (handle 0) under the refusal's code. */
IVI_API ViStatus Ivi_SpecificDriverNew(ViConstString specificPrefix, ViConstString optionString,
                                       ViSession* newVi);
/* Applies the default setup of the logical name the session was opened on; none: nothing to apply. */
IVI_API ViStatus Ivi_ApplyDefaultSetup(ViSession vi);
/* messageBuf holds IVI_MAX_MESSAGE_BUF_SIZE characters; additionalTable (may be null) is searched first. */
IVI_API ViStatus Ivi_GetSpecificDriverStatusDesc(ViSession vi, ViStatus statusCode, ViChar messageBuf[],
                                                 const IviStringValueTableEntry additionalTable[]);

/* ---- Status checking and the instrument-specific error queue. */
IVI_API ViBoolean Ivi_NeedToCheckStatus(ViSession vi); /* pass-through */
IVI_API ViStatus Ivi_SetNeedToCheckStatus(ViSession vi, ViBoolean needToCheckStatus);
IVI_API ViStatus Ivi_QueueInstrSpecificError(ViSession vi, ViInt32 errorCode, ViConstString errorMessage);
/* errorMessage holds IVI_MAX_MESSAGE_BUF_SIZE characters; an empty queue gives code 0 and "". */
IVI_API ViStatus Ivi_DequeueInstrSpecificError(ViSession vi, ViInt32* errorCode, ViChar errorMessage[]);
IVI_API ViStatus Ivi_ClearInstrSpecificErrorQueue(ViSession vi);
IVI_API ViStatus Ivi_InstrSpecificErrorQueueSize(ViSession vi, ViInt32* queueSize);

/* ---- Instrument I/O (not supported). */
IVI_API ViStatus Ivi_ReadToFile(ViSession vi, ViConstString filename, ViInt32 maxBytesToRead,
                                ViInt32 fileAction, ViInt32* totalBytesWritten);
IVI_API ViStatus Ivi_WriteFromFile(ViSession vi, ViConstString filename, ViInt32 maxBytesToWrite,
                                   ViInt32 byteOffset, ViInt32* totalBytesWritten);
IVI_API ViStatus Ivi_viWrite(ViSession vi, const ViByte buffer[], ViInt64 count, ViInt64* returnCount);
IVI_API ViStatus Ivi_viRead(ViSession vi, ViInt64 bufferSize, ViByte buffer[], ViInt64* returnCount);

/* ---- Class driver (not supported). */
IVI_API ViStatus Ivi_PerformClassInterchangeCheck(ViSession vi);
IVI_API ViStatus Ivi_ClassDriverNew(ViConstString logicalName, ViConstString classPrefix,
                                    ViConstString optionString, ViSession* newClassVi);
IVI_API ViStatus Ivi_ClassFunctionCapabilities(ViSession vi, ViConstString functionName,
                                               ViBoolean* supported);
IVI_API ViStatus Ivi_GetClassDriverStatusDesc(ViSession vi, ViStatus statusCode, ViChar messageBuf[],
                                              const IviStringValueTableEntry additionalTable[]);

/* ---- Specific-driver session and simulation driver. */
IVI_API ViSession Ivi_SpecificDriverSession(ViSession vi); /* pass-through: vi itself, VI_NULL if unknown */
IVI_API ViStatus Ivi_SetSpecificDriverSession(ViSession vi, ViSession specificVi);       /* not supported */
IVI_API ViStatus Ivi_LoadSimulationDriver(ViSession vi, ViConstString simulationPrefix); /* not supported */
IVI_API ViStatus Ivi_GetSimulationSession(ViSession vi, ViSession* simulationVi);        /* not supported */
IVI_API ViStatus Ivi_CloseSimulationSession(ViSession vi);                               /* not supported */
IVI_API ViStatus Ivi_GetFunctionPtr(ViSession vi, ViConstString functionName, ViAddr* functionPtr); /* n.s. */
IVI_API ViStatus Ivi_GetFunctionPtrByName(ViSession vi, ViConstString functionName,
                                          ViAddr* functionPtr); /* n.s. */
IVI_API ViStatus Ivi_GetSimulationDriverFunctionPtr(ViSession vi, ViConstString functionName,
                                                    ViAddr* functionPtr); /* not supported */
IVI_API ViStatus Ivi_SimulationDriverNew(ViConstString simulationPrefix, ViConstString optionString,
                                         ViSession* newVi);           /* not supported */
IVI_API ViStatus Ivi_ApplySimulationDriverDefaultSetup(ViSession vi); /* not supported */

/* ---- Session validity, disposal and locking. */
IVI_API ViStatus Ivi_ValidateSession(ViSession vi);
IVI_API ViBoolean Ivi_SessionIsAvailable(ViSession vi); /* pass-through */
/* Waits for other threads' locks, then ends the session; threads still waiting get
 * IVI_ERROR_INVALID_SESSION_HANDLE. The calling thread may hold the lock. */
IVI_API ViStatus Ivi_Dispose(ViSession vi);
/* Recursive per thread; blocks while another thread holds the lock. With callerHasLock, the lock is taken
 * only when *callerHasLock is VI_FALSE, which then becomes VI_TRUE (Ivi_UnlockSession the reverse). An
 * unlock by a thread that does not hold the lock answers VI_ERROR_SESN_NLOCKED. */
IVI_API ViStatus Ivi_LockSession(ViSession vi, ViBoolean* callerHasLock);
IVI_API ViStatus Ivi_UnlockSession(ViSession vi, ViBoolean* callerHasLock);
/* This engine's own addition, for a caller that must not wait past a deadline (a close at process exit):
 * Ivi_LockSession without callerHasLock that gives up after timeoutMilliseconds (>= 0) while another
 * thread holds the lock, answering VI_ERROR_TMO and holding nothing. */
IVI_API ViStatus Ivi_LockSessionWithin(ViSession vi, ViInt32 timeoutMilliseconds);

/* ---- Channel table: the repeated capability "Channel". Names hold ASCII letters, digits, '_' and '!' and
 * are looked up without regard to case; lists separate names with commas. Returned names belong to the
 * engine and stay valid while the session lives. */
IVI_API ViStatus Ivi_BuildChannelTable(ViSession vi, ViConstString defaultChannelList,
                                       ViBoolean allowUnknownChannelNames, ViAddr reserved);
IVI_API ViStatus Ivi_AddToChannelTable(ViSession vi, ViConstString channelsToAdd);
IVI_API ViStatus Ivi_RestrictAttrToChannels(ViSession vi, ViAttr attributeId, ViConstString channels);
/* An attribute of the whole session accepts only ""; a channel-based one a name of its table ("" when the
 * table has exactly one instance). */
IVI_API ViStatus Ivi_ValidateAttrForChannel(ViSession vi, ViConstString channelName, ViAttr attributeId);
IVI_API ViStatus Ivi_CoerceChannelName(ViSession vi, ViConstString channelName,
                                       ViConstString* coercedChannelName);
IVI_API ViStatus Ivi_GetChannelIndex(ViSession vi, ViConstString channelName, ViInt32* index);
/* A position after the last channel gives a null name and no error. */
IVI_API ViStatus Ivi_GetNthChannelString(ViSession vi, ViInt32 index, ViConstString* channelName);
/* This engine has no configuration store: a channel's user name is its own name; a null name gives null. */
IVI_API ViStatus Ivi_GetUserChannelName(ViSession vi, ViConstString channelName,
                                        ViConstString* userChannelName);

/* ---- Repeated-capability tables (the channel table is the one named "Channel"). */
IVI_API ViStatus Ivi_BuildRepCapTable(ViSession vi, ViConstString repCapName, ViConstString repCapList);
IVI_API ViStatus Ivi_AddToRepCapTable(ViSession vi, ViConstString repCapName, ViConstString repCapList);
/* Takes a table out of the session again (an open that fails after building its tables undoes them); the
 * names it returned stay valid while the session lives. Attributes of that repeated capability then answer
 * IVI_ERROR_NO_CHANNEL_TABLE until a table of that name is built again. */
IVI_API ViStatus Ivi_RemoveRepCapTable(ViSession vi, ViConstString repCapName);
IVI_API ViStatus Ivi_RestrictAttrToInstances(ViSession vi, ViAttr attributeId, ViConstString instances);
IVI_API ViStatus Ivi_ValidateAttrForRepCapName(ViSession vi, ViConstString repCapIdentifier,
                                               ViAttr attributeId);
IVI_API ViStatus Ivi_CoerceRepCapName(ViSession vi, ViConstString repCapName, ViConstString repCapIdentifier,
                                      ViConstString* coercedRepCapIdentifier);
IVI_API ViStatus Ivi_GetRepCapIndex(ViSession vi, ViConstString repCapName, ViConstString repCapIdentifier,
                                    ViInt32* index);
/* A position after the last instance gives an empty name and no error. */
IVI_API ViStatus Ivi_GetNthRepCapName(ViSession vi, ViConstString repCapName, ViInt32 index,
                                      ViConstString* repCapIdentifier);
/* "" for an attribute of the whole session. */
IVI_API ViStatus Ivi_GetAttributeRepCapName(ViSession vi, ViAttr attributeId, ViConstString* repCapName);

/* ---- Attribute validity. */
IVI_API ViStatus Ivi_ValidateAttribute(ViSession vi, ViAttr attributeId);
/* pass-through: VI_TRUE when the attribute exists and is supported. */
IVI_API ViBoolean Ivi_AttributeIsAvailable(ViSession vi, ViAttr attributeId);
IVI_API ViStatus Ivi_ResetAttribute(ViSession vi, ViConstString channelName, ViAttr attributeId);
IVI_API ViStatus Ivi_DeleteAttribute(ViSession vi, ViAttr attributeId);

/* ---- Attribute creation. A range table installs the default check and coerce callbacks; every ViReal64
 * attribute compares with Ivi_DefaultCompareCallbackViReal64 (comparePrecision significant digits, 0 for 14).
 * The repeated forms name an existing repeated capability and imply IVI_VAL_MULTI_CHANNEL. ViAddr
 * attributes must be hidden. An identifier in use answers IVI_ERROR_ITEM_ALREADY_EXISTS. */
IVI_API ViStatus Ivi_AddAttributeViInt32(ViSession vi, ViAttr attributeId, ViConstString attributeName,
                                         ViInt32 defaultValue, IviAttrFlags flags,
                                         IviReadCallbackViInt32 readCallback,
                                         IviWriteCallbackViInt32 writeCallback, IviRangeTablePtr rangeTable);
IVI_API ViStatus Ivi_AddAttributeViInt64(ViSession vi, ViAttr attributeId, ViConstString attributeName,
                                         ViInt64 defaultValue, IviAttrFlags flags,
                                         IviReadCallbackViInt64 readCallback,
                                         IviWriteCallbackViInt64 writeCallback, IviRangeTablePtr rangeTable);
IVI_API ViStatus Ivi_AddAttributeViReal64(ViSession vi, ViAttr attributeId, ViConstString attributeName,
                                          ViReal64 defaultValue, IviAttrFlags flags,
                                          IviReadCallbackViReal64 readCallback,
                                          IviWriteCallbackViReal64 writeCallback, IviRangeTablePtr rangeTable,
                                          ViInt32 comparePrecision);
IVI_API ViStatus Ivi_AddAttributeViString(ViSession vi, ViAttr attributeId, ViConstString attributeName,
                                          ViConstString defaultValue, IviAttrFlags flags,
                                          IviReadCallbackViString readCallback,
                                          IviWriteCallbackViString writeCallback);
IVI_API ViStatus Ivi_AddAttributeViBoolean(ViSession vi, ViAttr attributeId, ViConstString attributeName,
                                           ViBoolean defaultValue, IviAttrFlags flags,
                                           IviReadCallbackViBoolean readCallback,
                                           IviWriteCallbackViBoolean writeCallback);
IVI_API ViStatus Ivi_AddAttributeViSession(ViSession vi, ViAttr attributeId, ViConstString attributeName,
                                           ViSession defaultValue, IviAttrFlags flags,
                                           IviReadCallbackViSession readCallback,
                                           IviWriteCallbackViSession writeCallback);
IVI_API ViStatus Ivi_AddAttributeViAddr(ViSession vi, ViAttr attributeId, ViConstString attributeName,
                                        ViAddr defaultValue, IviAttrFlags flags,
                                        IviReadCallbackViAddr readCallback,
                                        IviWriteCallbackViAddr writeCallback);

/* ---- Repeated-capability attribute creation. */
IVI_API ViStatus Ivi_AddRepeatedAttributeViInt32(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                                 ViConstString attributeName, ViInt32 defaultValue,
                                                 IviAttrFlags flags, IviReadCallbackViInt32 readCallback,
                                                 IviWriteCallbackViInt32 writeCallback,
                                                 IviRangeTablePtr rangeTable);
IVI_API ViStatus Ivi_AddRepeatedAttributeViInt64(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                                 ViConstString attributeName, ViInt64 defaultValue,
                                                 IviAttrFlags flags, IviReadCallbackViInt64 readCallback,
                                                 IviWriteCallbackViInt64 writeCallback,
                                                 IviRangeTablePtr rangeTable);
IVI_API ViStatus Ivi_AddRepeatedAttributeViReal64(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                                  ViConstString attributeName, ViReal64 defaultValue,
                                                  IviAttrFlags flags, IviReadCallbackViReal64 readCallback,
                                                  IviWriteCallbackViReal64 writeCallback,
                                                  IviRangeTablePtr rangeTable, ViInt32 comparePrecision);
IVI_API ViStatus Ivi_AddRepeatedAttributeViString(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                                  ViConstString attributeName, ViConstString defaultValue,
                                                  IviAttrFlags flags, IviReadCallbackViString readCallback,
                                                  IviWriteCallbackViString writeCallback);
IVI_API ViStatus Ivi_AddRepeatedAttributeViBoolean(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                                   ViConstString attributeName, ViBoolean defaultValue,
                                                   IviAttrFlags flags, IviReadCallbackViBoolean readCallback,
                                                   IviWriteCallbackViBoolean writeCallback);
IVI_API ViStatus Ivi_AddRepeatedAttributeViSession(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                                   ViConstString attributeName, ViSession defaultValue,
                                                   IviAttrFlags flags, IviReadCallbackViSession readCallback,
                                                   IviWriteCallbackViSession writeCallback);
IVI_API ViStatus Ivi_AddRepeatedAttributeViAddr(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                                ViConstString attributeName, ViAddr defaultValue,
                                                IviAttrFlags flags, IviReadCallbackViAddr readCallback,
                                                IviWriteCallbackViAddr writeCallback);

/* ---- Attribute write, check and read (optionFlags: IVI_VAL_DIRECT_USER_CALL and friends). */
#define IVI_DECLARE_SET_CHECK(T, ValueT)                                                                \
    IVI_API ViStatus Ivi_SetAttribute##T(ViSession vi, ViConstString channelName, ViAttr attributeId,   \
                                         ViInt32 optionFlags, ValueT value);                            \
    IVI_API ViStatus Ivi_CheckAttribute##T(ViSession vi, ViConstString channelName, ViAttr attributeId, \
                                           ViInt32 optionFlags, ValueT value);
IVI_DECLARE_SET_CHECK(ViInt32, ViInt32)
IVI_DECLARE_SET_CHECK(ViInt64, ViInt64)
IVI_DECLARE_SET_CHECK(ViReal64, ViReal64)
IVI_DECLARE_SET_CHECK(ViString, ViConstString)
IVI_DECLARE_SET_CHECK(ViBoolean, ViBoolean)
IVI_DECLARE_SET_CHECK(ViSession, ViSession)
IVI_DECLARE_SET_CHECK(ViAddr, ViAddr)
#undef IVI_DECLARE_SET_CHECK
IVI_API ViStatus Ivi_GetAttributeViInt32(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                         ViInt32 optionFlags, ViInt32* value);
IVI_API ViStatus Ivi_GetAttributeViInt64(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                         ViInt32 optionFlags, ViInt64* value);
IVI_API ViStatus Ivi_GetAttributeViReal64(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                          ViInt32 optionFlags, ViReal64* value);
/* Buffer convention. */
IVI_API ViStatus Ivi_GetAttributeViString(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                          ViInt32 optionFlags, ViInt32 bufferSize, ViChar value[]);
IVI_API ViStatus Ivi_GetAttributeViBoolean(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                           ViInt32 optionFlags, ViBoolean* value);
IVI_API ViStatus Ivi_GetAttributeViSession(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                           ViInt32 optionFlags, ViSession* value);
IVI_API ViStatus Ivi_GetAttributeViAddr(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                        ViInt32 optionFlags, ViAddr* value);

/* ---- Invalidation and cache. */
IVI_API ViStatus Ivi_InvalidateAttribute(ViSession vi, ViConstString channelName, ViAttr attributeId);
IVI_API ViStatus Ivi_InvalidateAllAttributes(ViSession vi);
/* After a successful write of attributeId, the cache of attributeToInvalidate becomes invalid: on the same
 * instance name, or on every instance with invalidateAllInstances. */
IVI_API ViStatus Ivi_AddAttributeInvalidation(ViSession vi, ViAttr attributeId, ViAttr attributeToInvalidate,
                                              ViBoolean invalidateAllInstances);
IVI_API ViStatus Ivi_DeleteAttributeInvalidation(ViSession vi, ViAttr attributeId,
                                                 ViAttr attributeToInvalidate);
/* The list belongs to the caller until Ivi_DisposeInvalidationList. */
IVI_API ViStatus Ivi_GetInvalidationList(ViSession vi, ViAttr attributeId, ViAttr** invalidationList,
                                         ViInt32* listSize);
IVI_API ViStatus Ivi_DisposeInvalidationList(ViAttr* invalidationList); /* pass-through */
IVI_API ViStatus Ivi_AttributeIsCached(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                       ViBoolean* isCached);

/* ---- Coercion records (recorded while IVI_ATTR_RECORD_COERCIONS is on; oldest first). */
IVI_API ViStatus Ivi_GetCoercedValViInt32(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                          ViInt32 value, ViInt32* coercedValue);
IVI_API ViStatus Ivi_GetCoercedValViReal64(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                           ViReal64 value, ViReal64* coercedValue);
IVI_API ViStatus Ivi_GetNextCoercionInfo(ViSession vi, IviCoercionInfo* coercionInfo);
/* Buffer convention; an empty queue gives ""; a record leaves the queue only once it was delivered whole. */
IVI_API ViStatus Ivi_GetNextCoercionString(ViSession vi, ViInt32 bufferSize, ViChar coercionRecord[]);

/* ---- Range-table callback and the default callbacks (they use the attribute's range table; none:
 * every value passes unchanged). */
IVI_API ViStatus Ivi_SetAttrRangeTableCallback(ViSession vi, ViAttr attributeId,
                                               IviRangeTableCallback rangeTableCallback);
IVI_API ViStatus Ivi_DefaultCheckCallbackViInt32(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                                 ViInt32 value);
IVI_API ViStatus Ivi_DefaultCoerceCallbackViInt32(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                                  ViInt32 value, ViInt32* coercedValue);
IVI_API ViStatus Ivi_DefaultCheckCallbackViInt64(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                                 ViInt64 value);
IVI_API ViStatus Ivi_DefaultCoerceCallbackViInt64(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                                  ViInt64 value, ViInt64* coercedValue);
IVI_API ViStatus Ivi_DefaultCheckCallbackViReal64(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                                  ViReal64 value);
IVI_API ViStatus Ivi_DefaultCoerceCallbackViReal64(ViSession vi, ViConstString channelName,
                                                   ViAttr attributeId, ViReal64 value,
                                                   ViReal64* coercedValue);
IVI_API ViStatus Ivi_DefaultCompareCallbackViReal64(ViSession vi, ViConstString channelName,
                                                    ViAttr attributeId, ViReal64 coercedNewValue,
                                                    ViReal64 cacheValue, ViInt32* result);
IVI_API ViStatus Ivi_DefaultCoerceCallbackViBoolean(ViSession vi, ViConstString channelName,
                                                    ViAttr attributeId, ViBoolean value,
                                                    ViBoolean* coercedValue);

/* ---- Read, write, check, coerce and compare callbacks (null removes one). */
#define IVI_DECLARE_CALLBACK_SETTERS(T)                                                                     \
    IVI_API ViStatus Ivi_SetAttrReadCallback##T(ViSession vi, ViAttr attributeId, IviReadCallback##T cb);   \
    IVI_API ViStatus Ivi_SetAttrWriteCallback##T(ViSession vi, ViAttr attributeId, IviWriteCallback##T cb); \
    IVI_API ViStatus Ivi_SetAttrCheckCallback##T(ViSession vi, ViAttr attributeId, IviCheckCallback##T cb); \
    IVI_API ViStatus Ivi_SetAttrCoerceCallback##T(ViSession vi, ViAttr attributeId,                         \
                                                  IviCoerceCallback##T cb);                                 \
    IVI_API ViStatus Ivi_SetAttrCompareCallback##T(ViSession vi, ViAttr attributeId,                        \
                                                   IviCompareCallback##T cb);
IVI_DECLARE_CALLBACK_SETTERS(ViInt32)
IVI_DECLARE_CALLBACK_SETTERS(ViInt64)
IVI_DECLARE_CALLBACK_SETTERS(ViReal64)
IVI_DECLARE_CALLBACK_SETTERS(ViString)
IVI_DECLARE_CALLBACK_SETTERS(ViBoolean)
IVI_DECLARE_CALLBACK_SETTERS(ViSession)
IVI_DECLARE_CALLBACK_SETTERS(ViAddr)
#undef IVI_DECLARE_CALLBACK_SETTERS

/* ---- Session switches, all pass-through: the inherent attribute's value, VI_FALSE (VI_NULL) if unknown. */
IVI_API ViSession Ivi_IOSession(ViSession vi);
IVI_API ViBoolean Ivi_RangeChecking(ViSession vi);
IVI_API ViBoolean Ivi_QueryInstrStatus(ViSession vi);
IVI_API ViBoolean Ivi_Simulating(ViSession vi);
IVI_API ViBoolean Ivi_UseSpecificSimulation(ViSession vi);
IVI_API ViBoolean Ivi_Spying(ViSession vi);
IVI_API ViBoolean Ivi_InterchangeCheck(ViSession vi);

/* ---- Attribute information. Attributes are enumerated in the engine's order: the inherent attributes,
 * then the driver's in the order they were added. */
IVI_API ViStatus Ivi_SetAttrComparePrecision(ViSession vi, ViAttr attributeId, ViInt32 comparePrecision);
IVI_API ViStatus Ivi_GetAttrComparePrecision(ViSession vi, ViAttr attributeId, ViInt32* comparePrecision);
IVI_API ViStatus Ivi_GetNumAttributes(ViSession vi, ViInt32* numAttributes);
IVI_API ViStatus Ivi_GetNthAttribute(ViSession vi, ViInt32 index, ViAttr* attributeId);
IVI_API ViStatus Ivi_GetAttributeFlags(ViSession vi, ViAttr attributeId, IviAttrFlags* flags);
IVI_API ViStatus Ivi_SetAttributeFlags(ViSession vi, ViAttr attributeId, IviAttrFlags flags);
IVI_API ViStatus Ivi_GetAttributeType(ViSession vi, ViAttr attributeId, ViInt32* dataType);
IVI_API ViStatus Ivi_GetAttributeName(ViSession vi, ViAttr attributeId, ViInt32 bufferSize,
                                      ViChar attributeName[]); /* buffer convention */
IVI_API ViStatus Ivi_GetAttrMinMaxViInt32(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                          ViInt32* min, ViInt32* max, ViBoolean* hasMin, ViBoolean* hasMax);
IVI_API ViStatus Ivi_GetAttrMinMaxViInt64(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                          ViInt64* min, ViInt64* max, ViBoolean* hasMin, ViBoolean* hasMax);
IVI_API ViStatus Ivi_GetAttrMinMaxViReal64(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                           ViReal64* min, ViReal64* max, ViBoolean* hasMin,
                                           ViBoolean* hasMax);
/* pass-through: set by the user since the attribute was created or last reset / ever since creation;
 * VI_FALSE for anything invalid. */
IVI_API ViBoolean Ivi_AttributeWasSetByUser(ViSession vi, ViConstString channelName, ViAttr attributeId);
IVI_API ViBoolean Ivi_AttributeEverSetByUser(ViSession vi, ViConstString channelName, ViAttr attributeId);

/* ---- Error information. With overwrite VI_FALSE the new information is kept only over none or over a
 * warning replaced by an error. Ivi_GetErrorInfo returns and clears it; every output may be null;
 * errorElaboration holds IVI_MAX_ELABORATION_BUF_SIZE characters. */
IVI_API ViStatus Ivi_SetErrorInfo(ViSession vi, ViBoolean overwrite, ViStatus primaryError,
                                  ViStatus secondaryError, ViConstString errorElaboration);
IVI_API ViStatus Ivi_GetErrorInfo(ViSession vi, ViStatus* primaryError, ViStatus* secondaryError,
                                  ViChar errorElaboration[]);
IVI_API ViStatus Ivi_ClearErrorInfo(ViSession vi);
/* errorMessage holds IVI_MAX_MESSAGE_BUF_SIZE characters; an unknown code answers VI_WARN_UNKNOWN_STATUS. */
IVI_API ViStatus Ivi_GetErrorMessage(ViStatus statusCode, ViChar errorMessage[]);

/* ---- Range tables. Tables made by Ivi_RangeTableNew belong to the session and copy their command
 * strings; the lookups answer IVI_ERROR_INVALID_VALUE when no entry matches. Every output may be null. */
IVI_API ViStatus Ivi_GetAttrRangeTable(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                       IviRangeTablePtr* rangeTable);
IVI_API ViStatus Ivi_ValidateRangeTable(IviRangeTablePtr rangeTable);
IVI_API ViStatus Ivi_GetRangeTableNumEntries(IviRangeTablePtr rangeTable, ViInt32* numEntries);
#define IVI_DECLARE_RANGE_LOOKUPS(T)                                                                         \
    IVI_API ViStatus Ivi_Get##T##EntryFromValue(T value, IviRangeTablePtr rangeTable, T* discreteOrMinValue, \
                                                T* maxValue, T* coercedValue, ViInt32* tableIndex,           \
                                                ViString* cmdString, ViInt32* cmdValue);                     \
    IVI_API ViStatus Ivi_Get##T##EntryFromString(ViConstString cmdString, IviRangeTablePtr rangeTable,       \
                                                 T* discreteOrMinValue, T* maxValue, T* coercedValue,        \
                                                 ViInt32* tableIndex, ViInt32* cmdValue);                    \
    IVI_API ViStatus Ivi_Get##T##EntryFromIndex(ViInt32 index, IviRangeTablePtr rangeTable,                  \
                                                T* discreteOrMinValue, T* maxValue, T* coercedValue,         \
                                                ViString* cmdString, ViInt32* cmdValue);                     \
    IVI_API ViStatus Ivi_Get##T##EntryFromCmdValue(ViInt32 cmdValue, IviRangeTablePtr rangeTable,            \
                                                   T* discreteOrMinValue, T* maxValue, T* coercedValue,      \
                                                   ViInt32* tableIndex, ViString* cmdString);                \
    IVI_API ViStatus Ivi_Get##T##EntryFromCoercedVal(                                                        \
        T coercedValue, IviRangeTablePtr rangeTable, T* discreteOrMinValue, T* maxValue,                     \
        ViInt32* tableIndex, ViString* cmdString, ViInt32* cmdValue);
IVI_DECLARE_RANGE_LOOKUPS(ViInt32)
IVI_DECLARE_RANGE_LOOKUPS(ViInt64)
IVI_DECLARE_RANGE_LOOKUPS(ViReal64)
#undef IVI_DECLARE_RANGE_LOOKUPS
IVI_API ViStatus Ivi_GetStoredRangeTablePtr(ViSession vi, ViAttr attributeId, IviRangeTablePtr* rangeTable);
IVI_API ViStatus Ivi_SetStoredRangeTablePtr(ViSession vi, ViAttr attributeId, IviRangeTablePtr rangeTable);
IVI_API ViStatus Ivi_RangeTableNew(ViSession vi, ViInt32 numberOfEntries, ViInt32 typeOfTable,
                                   ViBoolean hasMin, ViBoolean hasMax, IviRangeTablePtr* rangeTable);
/* The engine owns the command strings of its tables; freeCmdStrings is accepted for compatibility. */
IVI_API ViStatus Ivi_RangeTableFree(ViSession vi, IviRangeTablePtr rangeTable, ViBoolean freeCmdStrings);
IVI_API ViStatus Ivi_SetRangeTableEntry(IviRangeTablePtr rangeTable, ViInt32 index,
                                        ViReal64 discreteOrMinValue, ViReal64 maxValue, ViReal64 coercedValue,
                                        ViConstString cmdString, ViInt32 cmdValue);
IVI_API ViStatus Ivi_SetRangeTableEntryViInt64(IviRangeTablePtr rangeTable, ViInt32 index,
                                               ViInt64 discreteOrMinValue, ViInt64 maxValue,
                                               ViInt64 coercedValue, ViConstString cmdString,
                                               ViInt32 cmdValue);
IVI_API ViStatus Ivi_SetRangeTableEnd(IviRangeTablePtr rangeTable, ViInt32 index);

/* ---- Configuration store (not supported) and logical names. */
IVI_API ViStatus Ivi_GetConfigStoreHandle(ViAddr* configStoreHandle);
IVI_API ViStatus Ivi_AttachToConfigStoreHandle(ViAddr configStoreHandle);
/* A logical name (looked up without regard to case) gives its resource descriptor and its configured
 * options overridden by the caller's, and *isLogicalName VI_TRUE (the flag may be null); any other name
 * is passed through. Both buffers hold IVI_MAX_RESOURCE_NAME_BUF_SIZE characters; a text that does not fit
 * answers IVI_ERROR_INVALID_PARAMETER. A session the same thread creates next with exactly that option
 * string belongs to the logical name (IVI_ATTR_LOGICAL_NAME, Ivi_ApplyDefaultSetup). */
IVI_API ViStatus Ivi_GetInfoFromResourceName(ViConstRsrc resourceName, ViConstString optionString,
                                             ViChar newResourceName[], ViChar newOptionString[],
                                             ViBoolean* isLogicalName);
/* Names whose driver prefix matches driverPrefix (all for null or ""), sorted. */
IVI_API ViStatus Ivi_GetLogicalNamesList(ViConstString driverPrefix, ViInt32* numberOfNames,
                                         ViAddr* namesList);
IVI_API ViStatus Ivi_GetNthLogicalName(ViAddr namesList, ViInt32 index, ViInt32 bufferSize,
                                       ViChar logicalName[]);   /* buffer convention */
IVI_API ViStatus Ivi_DisposeLogicalNamesList(ViAddr namesList); /* pass-through */

/* ---- Interchange warnings (recorded while IVI_ATTR_INTERCHANGE_CHECK is on; oldest first). */
IVI_API ViStatus Ivi_GetNextInterchangeCheckString(ViSession vi, ViInt32 bufferSize,
                                                   ViChar interchangeWarning[]); /* as coercion strings */
IVI_API ViStatus Ivi_ClearInterchangeWarnings(ViSession vi);
/* This engine keeps no record of class-attribute states, so there is nothing besides warnings to reset. */
IVI_API ViStatus Ivi_ResetInterchangeCheck(ViSession vi);
IVI_API ViStatus Ivi_LogInterchangeWarning(ViSession vi, ViConstString warning);

/* ---- Engine memory, freed at the latest by Ivi_Dispose. */
IVI_API ViStatus Ivi_Alloc(ViSession vi, ViInt32 memBlockSize, ViAddr* memBlockPtr);
IVI_API ViStatus Ivi_Free(ViSession vi, ViAddr memBlockPtr);
IVI_API ViStatus Ivi_FreeAll(ViSession vi);

/* ---- Utilities. */
/* Hands a string read or coerce callback's result to the engine; valid only inside such a callback of
 * attributeId, otherwise IVI_ERROR_INVALID_PARAMETER. */
IVI_API ViStatus Ivi_SetValInStringCallback(ViSession vi, ViAttr attributeId, ViConstString value);
IVI_API ViStatus Ivi_GetStringFromTable(const IviStringValueTableEntry table[], ViInt32 value,
                                        ViConstString* string);
IVI_API ViStatus Ivi_GetValueFromTable(const IviStringValueTableEntry table[], ViConstString string,
                                       ViInt32* value);
/* errorCode when value lies outside [min, max], else 0. */
IVI_API ViStatus Ivi_CheckNumericRange(ViReal64 value, ViReal64 min, ViReal64 max, ViStatus errorCode);
/* IVI_ERROR_INVALID_VALUE unless value is VI_TRUE or VI_FALSE. */
IVI_API ViStatus Ivi_CheckBooleanRange(ViBoolean value, ViAttr attributeId);
IVI_API ViStatus Ivi_CoerceBoolean(ViBoolean value, ViBoolean* coercedValue);
/* result -1, 0 or 1; equal within comparePrecision significant digits (0 for 14). */
IVI_API ViStatus Ivi_CompareWithPrecision(ViInt32 comparePrecision, ViReal64 a, ViReal64 b, ViInt32* result);
IVI_API ViStatus Ivi_GetViReal64Type(ViReal64 value, ViInt32* type);
/* pass-through: the engine's NaN, +Inf or -Inf for IVI_VAL_TYPE_NAN/PINF/NINF, else null. */
IVI_API const ViReal64* Ivi_GetPtrToSpecialViReal64Value(ViInt32 type);

/* ---- Class-driver session locking (not supported). */
IVI_API ViStatus Ivi_LockSession_Class(ViSession vi, ViBoolean* callerHasLock);
IVI_API ViStatus Ivi_UnlockSession_Class(ViSession vi, ViBoolean* callerHasLock);

/* ---- Generic callback access (callbackType IVI_VAL_*_CALLBACK; the callback of the attribute's type). */
IVI_API ViStatus Ivi_SetAttrCallback(ViSession vi, ViAttr attributeId, ViInt32 callbackType, ViAddr callback);
IVI_API ViStatus Ivi_GetAttrCallback(ViSession vi, ViAttr attributeId, ViInt32 callbackType,
                                     ViAddr* callback);

/* ---- Further engine services. */
/* Buffer convention; this engine has English texts only, so every language gives them. */
IVI_API ViStatus Ivi_GetErrorMessageLocalized(ViStatus statusCode, ViConstString language, ViInt32 bufferSize,
                                              ViChar errorMessage[]);
IVI_API ViStatus Ivi_GetSpyingFromLogicalName(ViConstString logicalName, ViBoolean* spying);
IVI_API ViStatus Ivi_LogInterchangeWarning2(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                            ViConstString warning);
/* VI_ERROR_PARAMETER1 to VI_ERROR_PARAMETER8 for positions 1 to 8, IVI_ERROR_INVALID_PARAMETER otherwise. */
IVI_API ViStatus Ivi_ParamPositionError(ViInt32 parameterPosition);
IVI_API ViStatus Ivi_InterchangeCheckAttribute(ViSession vi, ViConstString channelName,
                                               ViAttr attributeId);          /* n.s. */
IVI_API ViStatus Ivi_PerformInterchangeCheck(ViSession vi);                  /* not supported */
IVI_API ViStatus Ivi_SetInterchangeCheckMethod(ViSession vi, ViAddr method); /* not supported */

/* ---- Class interchange checks and extension switches (pass-through; not supported). */
IVI_API ViStatus IviDCPwr_InterchangeCheck(ViSession vi);
IVI_API ViStatus IviDmm_InterchangeCheck(ViSession vi);
IVI_API ViStatus IviFgen_InterchangeCheck(ViSession vi);
IVI_API ViStatus IviScope_InterchangeCheck(ViSession vi);
IVI_API ViStatus IviSwtch_InterchangeCheck(ViSession vi);
IVI_API ViStatus IviDmm_DisableUnusedExtensions(ViSession vi);
IVI_API ViStatus IviFgen_DisableUnusedExtensions(ViSession vi);
IVI_API ViStatus IviScope_DisableUnusedExtensions(ViSession vi);

#ifdef __cplusplus
}
#endif

#endif /* QX_PLATFORM_IVI_IVI_H */
