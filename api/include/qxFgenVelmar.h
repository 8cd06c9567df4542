#ifndef QX_FGEN_VELMAR_H
#define QX_FGEN_VELMAR_H

/* The IVI-C interface of the driver plug-in. Every function returns a ViStatus: 0 for success, negative
 * for an error, positive for a warning; the localized text of a failure is kept in the IVI error
 * information of the session (of no session for the open functions). No function throws. */

#include "platform/ivi/IviTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Opening, resetting and closing sessions. */

/* idQuery is not used. newVi is 0 after every failure. */
ViStatus qxFgenVelmar_init(ViRsrc resourceName, ViBoolean idQuery, ViBoolean resetDevice, ViSession* newVi);
/* The DriverSetup tag "Language" ("en", "fr", "de", "jp", "ko", "ch") chooses the messages' language; an
 * option string of 256 characters or more is refused. */
ViStatus qxFgenVelmar_InitWithOptions(ViRsrc resourceName, ViBoolean idQuery, ViBoolean resetDevice,
                                      ViConstString optionString, ViSession* newVi);
/* A null or empty channelName opens every channel of the board. */
ViStatus qxFgenVelmar_InitializeWithChannels(ViRsrc resourceName, ViConstString channelName,
                                             ViBoolean resetDevice, ViConstString optionString,
                                             ViSession* newVi);
/* Disposes the IVI session in every case. */
ViStatus qxFgenVelmar_close(ViSession vi);
ViStatus qxFgenVelmar_reset(ViSession vi);
ViStatus qxFgenVelmar_ResetWithDefaults(ViSession vi);
ViStatus qxFgenVelmar_ResetDevice(ViSession vi);

/* For the IVI class driver, which creates and disposes the IVI session itself. */
ViStatus qxFgenVelmar_IviInit(ViRsrc resourceName, ViBoolean idQuery, ViBoolean resetDevice, ViSession vi);
ViStatus qxFgenVelmar_IviClose(ViSession vi);

/* The function the cross-process auto-close calls to close a session of this process (qxFgenVelmar_close
 * until replaced). Install it before opening sessions. */
ViStatus qxFgenVelmar_SetCloseFunctionPointer(ViStatus (*closeFunction)(ViSession));

/* ---- Attribute access. A channel-based attribute is written, read or reset once per name its channel
 * string expands to (blank: every name of its table; the first failure stops, earlier names keep their
 * new values); an attribute of the whole session once, and its channel string is not looked at. Reads
 * insist that every name gives the same value (0xBFFA0010 otherwise). */
ViStatus qxFgenVelmar_SetAttributeViInt32(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                          ViInt32 value);
ViStatus qxFgenVelmar_SetAttributeViReal64(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                           ViReal64 value);
ViStatus qxFgenVelmar_SetAttributeViString(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                           ViConstString value);
/* Only VI_TRUE is true; any other value is written as VI_FALSE. */
ViStatus qxFgenVelmar_SetAttributeViBoolean(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                            ViBoolean value);
ViStatus qxFgenVelmar_SetAttributeViSession(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                            ViSession value);

/* The channel string goes to the IVI engine as given. */
ViStatus qxFgenVelmar_CheckAttributeViInt32(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                            ViInt32 value);
ViStatus qxFgenVelmar_CheckAttributeViReal64(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                             ViReal64 value);
ViStatus qxFgenVelmar_CheckAttributeViString(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                             ViConstString value);
ViStatus qxFgenVelmar_CheckAttributeViBoolean(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                              ViBoolean value);
ViStatus qxFgenVelmar_CheckAttributeViSession(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                              ViSession value);

ViStatus qxFgenVelmar_GetAttributeViInt32(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                          ViInt32* value);
ViStatus qxFgenVelmar_GetAttributeViInt64(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                          ViInt64* value);
ViStatus qxFgenVelmar_GetAttributeViReal64(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                           ViReal64* value);
ViStatus qxFgenVelmar_GetAttributeViBoolean(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                            ViBoolean* value);
ViStatus qxFgenVelmar_GetAttributeViSession(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                            ViSession* value);
/* IVI buffer convention: bufferSize 0 answers the size the text needs (length + 1); a smaller buffer gets
 * the cut, terminated text and the needed size is returned; 0 when it fit. A negative size is refused. */
ViStatus qxFgenVelmar_GetAttributeViString(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                           ViInt32 bufferSize, ViChar value[]);

/* retrievalMode 0 reads through the IVI engine, 1 the driver's attribute directly; 2 (default retrieval)
 * is not supported, other values are refused. */
ViStatus qxFgenVelmar_GetAttributeWithOptionsViInt32(ViSession vi, ViConstString channelName,
                                                     ViAttr attributeId, ViInt32 retrievalMode,
                                                     ViInt32* value);
ViStatus qxFgenVelmar_GetAttributeWithOptionsViReal64(ViSession vi, ViConstString channelName,
                                                      ViAttr attributeId, ViInt32 retrievalMode,
                                                      ViReal64* value);
ViStatus qxFgenVelmar_GetAttributeWithOptionsViBoolean(ViSession vi, ViConstString channelName,
                                                       ViAttr attributeId, ViInt32 retrievalMode,
                                                       ViBoolean* value);
ViStatus qxFgenVelmar_GetAttributeWithOptionsViSession(ViSession vi, ViConstString channelName,
                                                       ViAttr attributeId, ViInt32 retrievalMode,
                                                       ViSession* value);
ViStatus qxFgenVelmar_GetAttributeWithOptionsViString(ViSession vi, ViConstString channelName,
                                                      ViAttr attributeId, ViInt32 retrievalMode,
                                                      ViInt32 bufferSize, ViChar value[]);

/* Back to the default, on every name the channel string expands to. */
ViStatus qxFgenVelmar_ResetAttribute(ViSession vi, ViConstString channelName, ViAttr attributeId);
/* VI_FALSE also when the call fails; the failure is then in the error information (qxFgenVelmar_GetError). */
ViBoolean qxFgenVelmar_AttributeWasSetByUser(ViSession vi, ViConstString channelName, ViAttr attributeId);
/* *isValid is VI_FALSE for an attribute the session does not have on the channel. */
ViStatus qxFgenVelmar_IsAttributeValid(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                       ViBoolean* isValid);
/* Whether a session of any process holds the board of resourceName; *isCalibrationSession is VI_FALSE. */
ViStatus qxFgenVelmar_IsSessionInitialized(ViRsrc resourceName, ViBoolean* isInitialized,
                                           ViBoolean* isCalibrationSession);
/* The name of the channel at the one-based index. bufferSize 0, or a buffer too small for the whole name,
 * answers the size it needs (length + 1) and writes nothing; a name that fits answers 0. */
ViStatus qxFgenVelmar_GetChannelName(ViSession vi, ViInt32 index, ViInt32 bufferSize, ViChar name[]);

/* ---- Instrument configuration. Each function writes its attributes in a fixed order through the IVI
 * engine; a refused value ends the call and the attributes written before it keep their new values. A
 * channelName names channels of the session (blank: every channel); a triggerId names script triggers
 * "ScriptTrigger0" to "ScriptTrigger3" (blank: all four). */

#define QXFGEN_VAL_TRIGGER_NONE 101
#define QXFGEN_VAL_DIGITAL_EDGE 102
#define QXFGEN_VAL_DIGITAL_LEVEL 103
#define QXFGEN_VAL_SOFTWARE_EDGE 104

/* Signals of qxFgenVelmar_ExportSignal and qxFgenVelmar_SendSoftwareEdgeTrigger. */
#define QXFGEN_VAL_SCRIPT_TRIGGER 103
#define QXFGEN_VAL_READY_FOR_START_EVENT 105
#define QXFGEN_VAL_STARTED_EVENT 106
#define QXFGEN_VAL_DONE_EVENT 107
#define QXFGEN_VAL_MARKER_EVENT 1001
#define QXFGEN_VAL_START_TRIGGER 1004

ViStatus qxFgenVelmar_ConfigureOutputMode(ViSession vi, ViInt32 outputMode);
ViStatus qxFgenVelmar_ConfigureOperationMode(ViSession vi, ViConstString channelName, ViInt32 operationMode);
ViStatus qxFgenVelmar_ConfigureReferenceClock(ViSession vi, ViConstString source, ViReal64 frequency);
ViStatus qxFgenVelmar_ConfigureOutputImpedance(ViSession vi, ViConstString channelName, ViReal64 impedance);
ViStatus qxFgenVelmar_ConfigureOutputEnabled(ViSession vi, ViConstString channelName, ViBoolean enabled);
ViStatus qxFgenVelmar_ConfigureStandardWaveform(ViSession vi, ViConstString channelName, ViInt32 waveform,
                                                ViReal64 amplitude, ViReal64 dcOffset, ViReal64 frequency,
                                                ViReal64 startPhase);
ViStatus qxFgenVelmar_ConfigureFrequency(ViSession vi, ViConstString channelName, ViReal64 frequency);
ViStatus qxFgenVelmar_ConfigureAmplitude(ViSession vi, ViConstString channelName, ViReal64 amplitude);
ViStatus qxFgenVelmar_ConfigureSampleRate(ViSession vi, ViReal64 sampleRate);
ViStatus qxFgenVelmar_ConfigureClockMode(ViSession vi, ViInt32 clockMode);
ViStatus qxFgenVelmar_ConfigureSampleClockSource(ViSession vi, ViConstString source);
ViStatus qxFgenVelmar_EnableDigitalFilter(ViSession vi, ViConstString channelName);
ViStatus qxFgenVelmar_DisableDigitalFilter(ViSession vi, ViConstString channelName);
ViStatus qxFgenVelmar_EnableAnalogFilter(ViSession vi, ViConstString channelName);
ViStatus qxFgenVelmar_DisableAnalogFilter(ViSession vi, ViConstString channelName);
/* The trigger mode and source are settings of the whole session: channelName is not used. */
ViStatus qxFgenVelmar_ConfigureTriggerMode(ViSession vi, ViConstString channelName, ViInt32 triggerMode);
ViStatus qxFgenVelmar_ConfigureTriggerSource(ViSession vi, ViConstString channelName, ViInt32 triggerSource);
ViStatus qxFgenVelmar_ConfigureDigitalEdgeStartTrigger(ViSession vi, ViConstString source, ViInt32 edge);
ViStatus qxFgenVelmar_ConfigureSoftwareEdgeStartTrigger(ViSession vi);
ViStatus qxFgenVelmar_DisableStartTrigger(ViSession vi);
ViStatus qxFgenVelmar_ConfigureDigitalEdgeScriptTrigger(ViSession vi, ViConstString triggerId,
                                                        ViConstString source, ViInt32 edge);
ViStatus qxFgenVelmar_ConfigureDigitalLevelScriptTrigger(ViSession vi, ViConstString triggerId,
                                                         ViConstString source, ViInt32 activeLevel);
ViStatus qxFgenVelmar_ConfigureSoftwareEdgeScriptTrigger(ViSession vi, ViConstString triggerId);
ViStatus qxFgenVelmar_DisableScriptTrigger(ViSession vi, ViConstString triggerId);
ViStatus qxFgenVelmar_ConfigureRefClockSource(ViSession vi, ViInt32 source);
ViStatus qxFgenVelmar_ConfigureRefClockFrequency(ViSession vi, ViReal64 frequency);
ViStatus qxFgenVelmar_ConfigureUpdateClockSource(ViSession vi, ViInt32 source);
ViStatus qxFgenVelmar_ConfigureSampleClockInputSource(ViSession vi, ViInt32 source);
ViStatus qxFgenVelmar_ConfigureSampleClockOutputEnabled(ViSession vi, ViBoolean enabled);
/* channelName is not used. */
ViStatus qxFgenVelmar_ConfigureStartTrigger(ViSession vi, ViConstString channelName, ViConstString source,
                                            ViInt32 slope);
/* signalIdentifier names script triggers (103) or markers "Marker0" to "Marker3" (1001), blank for all
 * four; the other signals do not use it. */
ViStatus qxFgenVelmar_ExportSignal(ViSession vi, ViInt32 signal, ViConstString signalIdentifier,
                                   ViConstString outputTerminal);
ViStatus qxFgenVelmar_ConfigureChannels(ViSession vi, ViConstString channelName);
ViStatus qxFgenVelmar_DefineUserStandardWaveform(ViSession vi, ViConstString channelName,
                                                 ViInt32 waveformSize, ViReal64* waveformData);
ViStatus qxFgenVelmar_ClearUserStandardWaveform(ViSession vi, ViConstString channelName);
/* Only while generating. */
ViStatus qxFgenVelmar_SendSoftwareEdgeTrigger(ViSession vi, ViInt32 trigger, ViConstString triggerId);
ViStatus qxFgenVelmar_SendSoftwareTrigger(ViSession vi);

/* ---- Generation control and status. */

ViStatus qxFgenVelmar_Commit(ViSession vi);
ViStatus qxFgenVelmar_InitiateGeneration(ViSession vi);
ViStatus qxFgenVelmar_AbortGeneration(ViSession vi);
/* maxTime in milliseconds: -1 waits without a limit, 0 only looks. Holds the session for the whole wait. */
ViStatus qxFgenVelmar_WaitUntilDone(ViSession vi, ViInt32 maxTime);
ViStatus qxFgenVelmar_IsDone(ViSession vi, ViBoolean* done);
/* Resets the session, disables the outputs and the digital pattern on every channel and commits. */
ViStatus qxFgenVelmar_Disable(ViSession vi);

/* ---- Errors and utilities. */

/* The last error of vi (0: of no session) with its description; reading it with a bufferSize other than 0
 * clears it. bufferSize 0 returns the size the description needs and keeps the error. */
ViStatus qxFgenVelmar_GetError(ViSession vi, ViStatus* errorCode, ViInt32 bufferSize, ViChar* description);
/* The message of any status code; bufferSize 0 returns the size it needs. vi may be 0. */
ViStatus qxFgenVelmar_GetErrorMessage(ViSession vi, ViStatus errorCode, ViInt32 bufferSize,
                                      ViChar* errorMessage);
/* errorMessage holds 256 characters. */
ViStatus qxFgenVelmar_ErrorHandler(ViSession vi, ViStatus errorCode, ViChar* errorMessage);
ViStatus qxFgenVelmar_error_message(ViSession vi, ViStatus errorCode, ViChar* errorMessage);
/* The board keeps no error queue: a warning, code 0 and an empty message. */
ViStatus qxFgenVelmar_error_query(ViSession vi, ViInt32* errorCode, ViChar* errorMessage);
ViStatus qxFgenVelmar_ClearError(ViSession vi);
/* Both buffers hold 256 characters. */
ViStatus qxFgenVelmar_revision_query(ViSession vi, ViChar* driverRevision, ViChar* firmwareRevision);
ViStatus qxFgenVelmar_LockSession(ViSession vi, ViBoolean* callerHasLock);
ViStatus qxFgenVelmar_UnlockSession(ViSession vi, ViBoolean* callerHasLock);
ViStatus qxFgenVelmar_GetNextInterchangeWarning(ViSession vi, ViInt32 bufferSize, ViChar* interchangeWarning);
ViStatus qxFgenVelmar_ResetInterchangeCheck(ViSession vi);
ViStatus qxFgenVelmar_ClearInterchangeWarnings(ViSession vi);
ViStatus qxFgenVelmar_GetNextCoercionRecord(ViSession vi, ViInt32 bufferSize, ViChar* coercionRecord);
ViStatus qxFgenVelmar_InvalidateAllAttributes(ViSession vi);
/* The sessions that every process holds on the board of resourceName, as a JSON document of
 * *bufferSizeNeededInBytes bytes (terminator not counted, so the buffer needs one more); bufferSize 0 only
 * stores that size. */
ViStatus qxFgenVelmar_GetOpenSessionsInformation(ViRsrc resourceName, ViChar* infoJSON, ViUInt64 bufferSize,
                                                 ViUInt64* bufferSizeNeededInBytes);

/* For the graphical environment: its language, and a failure's description copied into the record
 * (bufferSize, description) appended to the arguments. */
ViStatus GQ_qxFgenVelmar_init(ViRsrc resourceName, ViBoolean idQuery, ViBoolean resetDevice, ViSession* newVi,
                              ViInt32 bufferSize, ViChar* description);
ViStatus GQ_qxFgenVelmar_InitWithOptions(ViRsrc resourceName, ViBoolean idQuery, ViBoolean resetDevice,
                                         ViConstString optionString, ViSession* newVi, ViInt32 bufferSize,
                                         ViChar* description);
ViStatus GQ_qxFgenVelmar_InitializeWithChannels(ViRsrc resourceName, ViConstString channelName,
                                                ViBoolean resetDevice, ViConstString optionString,
                                                ViSession* newVi, ViInt32 bufferSize, ViChar* description);
ViStatus GQ_qxFgenVelmar_close(ViSession vi, ViInt32 bufferSize, ViChar* description);
ViStatus GQ_qxFgenVelmar_GetError(ViSession vi, ViStatus* errorCode, ViInt32 bufferSize, ViChar* description);
ViStatus GQ_qxFgenVelmar_GetErrorMessage(ViSession vi, ViStatus errorCode, ViInt32 bufferSize,
                                         ViChar* errorMessage);

#ifdef __cplusplus
}
#endif

#endif
