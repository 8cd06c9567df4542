#ifndef QX_FGEN_VELMAR_H
#define QX_FGEN_VELMAR_H

/* The IVI-C interface of the driver plug-in. Every function returns a ViStatus: 0 for success, negative
 * for an error, positive for a warning; the localized text of a failure is kept in the IVI error
 * information of the session (of no session for the open functions), which qxFgenVelmar_GetError reads.
 * No function throws.
 *
 * Threads: any function may be called from any thread. A call on a session holds the session's lock for
 * its whole run, so the calls of several threads on one session run one after another: a call waits while
 * another thread's call runs (qxFgenVelmar_WaitUntilDone included). Calls on different sessions run side
 * by side. qxFgenVelmar_LockSession keeps the lock for the calling thread across several calls, until it
 * calls qxFgenVelmar_UnlockSession; its own calls go through meanwhile. The error information of a session
 * is shared by every thread that calls it; that of handle 0 is each thread's own. qxFgenVelmar_UnlockSession
 * by a thread that does not hold the lock is refused at once with 0xBFFF009C, described in that thread's
 * own error information (vi 0), also while another thread holds the lock.
 *
 * Processes: a child made by fork owns no session of its parent's and holds none of its parent's locks from
 * the moment of the fork, whatever it does next, so a parent killed with sessions open gives its boards up
 * at once while children of it live on. A call on a handle the child inherited, of a session or of a
 * calibration session, its close (qxFgenVelmar_close, GQ_qxFgenVelmar_close, qxVelmarCal_CloseSession)
 * included, is refused at once with 0xBFFA1190, whatever threads of the parent were doing at the fork: it
 * waits for no lock a thread of its parent held then. Its close and exit leave the parent's session open. Its own sessions are its own, their locks
 * too, also when other threads of the parent were inside calls at the fork, provided the parent had opened
 * a session before: its own open waits only as any open does, for the locks that processes share. What the
 * driver cannot answer for is the C library's loader, which every open calls on a system without the
 * synchronisation library and which a parent's thread inside an open at the fork may leave unusable in the
 * child, and the allocator of a build with the address or thread sanitizer, which has no fork handlers:
 * fork while no other thread is inside a call, or exec in the child before calling the driver, to rule them
 * out. Processes in pid namespaces of
 * their own, with a /proc of their own or not, are processes like any other, even when two of them show one
 * process number and start time. One copy of the driver per process uses the table of sessions that
 * processes share: a second copy, loaded from another path or into a link-map namespace of its own
 * (dlmopen), refuses every open with 0xBFFA0011. */

#include "platform/ivi/IviTypes.h"
#include "qxFgenVelmarAttributes.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Opening, resetting and closing sessions. A simulated board needs no system configuration: the
 * option string "Simulate=1" with the resource name "" opens a simulated 6634 of two channels, and
 * "Simulate=1,DriverSetup=Model:<model>" one of the model named, under any resource name. The models:
 * "6614 (1CH)", "6614 (2CH)", "6624 (1CH)", "6624 (2CH)", "6634 (1CH)" and "6634 (2CH)", letter case
 * ignored, and the engineering revisions "Velmar Rev A 160", "Velmar Rev A 325", "Velmar Rev B 160" and
 * "Velmar Rev B 325". Any other open looks its resource name up in the system configuration. A model not
 * in the list, and a resource name the system configuration does not hold ("PXI1Slot2" with "Simulate=1"
 * but no model among them), are refused with 0xBFFA0060, "The resource name does not name a supported
 * board of this system". DriverSetup items are separated by ';': "DriverSetup=Model:6634 (2CH);Channels:0".
 * Models without scripts or streaming: "6614 (1CH)", "6614 (2CH)". On these a Set or Check of
 * QXFGEN_VAL_OUTPUT_SCRIPT (qxFgenVelmar_ConfigureOutputMode included) is refused at once with 0xBFFA0010,
 * and one of a streaming waveform (QXFGEN_ATTR_STREAMING_WAVEFORM_NAME or _HANDLE) with 0xBFFA0012.
 */

/* idQuery is not used. newVi is 0 after every failure. Without an option string, only a board of the
 * system configuration opens. */
ViStatus qxFgenVelmar_init(ViRsrc resourceName, ViBoolean idQuery, ViBoolean resetDevice, ViSession* newVi);
/* The DriverSetup tag "Language" ("en", "fr", "de", "jp", "ko", "ch") chooses the messages' language; an
 * option string of 256 characters or more is refused, and so is a null one ("" gives no options); the same
 * holds for the option string of every open below. */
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
 * string expands to (blank: every name of its table; the first failure stops; a write the running board
 * refuses puts the names written before it back as they were, a reset keeps the earlier names reset); an
 * attribute of the whole session once, and its channel string is not looked at. Reads
 * insist that every name gives the same value (0xBFFA0010 otherwise).
 *
 * Where a value is checked: a Set, and every configuration or Adjust function that writes the attribute,
 * refuses at once and changes nothing what the attribute's own table refuses whatever the other attributes
 * hold: a read-only or unsupported attribute, a channel string naming no channel or instance, a NaN or an
 * infinity, a ViBoolean other than VI_FALSE and VI_TRUE, a value outside the enumeration, one no board takes
 * ("No board takes" in qxFgenVelmarAttributes.h) or no board of the session's model takes (a streaming
 * waveform on a board without streaming), another value than the default of an attribute the boards keep at
 * its default, a value outside every output mode's range or outside the model's constants, a terminal name
 * its kind of terminal never names, a waveform handle or name the session does not hold (a deleted
 * waveform's handle as one never made, 0xBFFA829D), a sequence or frequency-list handle other than -1 that
 * names none of the session (0xBFFA200C, 0xBFFA4009; a deleted one's too), a waveform too short to stream
 * (0xBFFA8299); any value the next commit would refuse naming only what the call writes (a sample rate, load
 * impedance, repeat count or time-out outside what the board takes, a marker position below -1, a standard
 * waveform's frequency past what its waveform takes when the call gives both); and, while
 * generating, a change it applies at once. Only a limit that ties the attribute to another (an offset within
 * the gain, a gain or an amplitude within what the load impedance takes, a trigger mode other than continuous
 * in function mode, a marker position within the waveform played, an output mode other than that of the
 * session's other channels, frequency-list mode with a handle that selects no list) waits for the settings'
 * next commit: by qxFgenVelmar_Commit, the functions that start generation, or the next read of an attribute
 * (not for the frequency list, which every read answers without); its refusal (0xBFFA0010, 0xBFFA829C for the
 * marker position, 0xBFFA2003 for the channels' output modes, 0xBFFA4009 for the frequency list) names both
 * attributes with their values. A Check runs the
 * same checks on the same names, changes nothing, and answers what the Set and that commit would, with their
 * code and text; a Check of either attribute of a tie answers as that commit would. While another attribute
 * holds a value the commit refuses (a tie pending), a Check of a value that does not resolve it answers that
 * refusal, naming the other attribute, as the commit after the Set (which takes the value) would; the Check
 * still changes nothing. A blank channel string
 * is checked on every name a Set writes; that of an attribute of the whole session is not looked at.
 *
 * While the board generates, a Set of a setting the board cannot change on the fly is refused with
 * 0xBFFA2001 and changes nothing (abort the generation first), whatever its value: the value it already
 * holds, and a setting written through another (QXFGEN_ATTR_TRIGGER_SOURCE, a clock source's code), too.
 * Taken while generating, and applied at once without stopping the board: QXFGEN_ATTR_ARB_GAIN,
 * QXFGEN_ATTR_ARB_OFFSET, QXFGEN_ATTR_FUNC_AMPLITUDE, QXFGEN_ATTR_FUNC_DC_OFFSET,
 * QXFGEN_ATTR_FUNC_FREQUENCY, QXFGEN_ATTR_FUNC_WAVEFORM,
 * QXFGEN_ATTR_FUNC_START_PHASE, QXFGEN_ATTR_FUNC_DUTY_CYCLE_HIGH, QXFGEN_ATTR_DIGITAL_GAIN,
 * QXFGEN_ATTR_OUTPUT_ENABLED, QXFGEN_ATTR_LOAD_IMPEDANCE, QXFGEN_ATTR_ANALOG_FILTER_ENABLED,
 * QXFGEN_ATTR_DIGITAL_FILTER_ENABLED. Refused while generating with 0xBFFA2001, among others:
 * QXFGEN_ATTR_ARB_WAVEFORM_HANDLE, QXFGEN_ATTR_ARB_SAMPLE_RATE, QXFGEN_ATTR_ARB_SEQUENCE_HANDLE,
 * QXFGEN_ATTR_SCRIPT_TO_GENERATE, QXFGEN_ATTR_FREQ_LIST_HANDLE, QXFGEN_ATTR_OUTPUT_MODE,
 * QXFGEN_ATTR_ARB_MARKER_POSITION, QXFGEN_ATTR_TRIGGER_MODE. The functions that write these settings
 * answer alike, and so does a Check of them while generating, code and text. */
ViStatus qxFgenVelmar_SetAttributeViInt32(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                          ViInt32 value);
/* A NaN or an infinity is refused (0xBFFA0010), naming the attribute, as the check refuses it. So is, by
 * this Set, its Check and every Configure call that writes it, in every output mode, a value outside every
 * output mode's range: below the least minimum or above the greatest maximum any mode (function waveform,
 * load, path) takes. For QXFGEN_ATTR_FUNC_FREQUENCY, below the least oscillator frequency of the board or
 * above its greatest (that of a sine); for QXFGEN_ATTR_FUNC_DUTY_CYCLE_HIGH, below 0 or above 100; for
 * QXFGEN_ATTR_FUNC_AMPLITUDE, 0 or less (its least only approaches 0 as the load shrinks) or above the
 * greatest peak-to-peak voltage, 24.0012 V; for QXFGEN_ATTR_ARB_GAIN, 0 or less or above half of it,
 * 12.0006; for QXFGEN_ATTR_ARB_OFFSET, below -12.0006 V or above 12.0006 V. The refusal has the text of the
 * commit where the mode in force tests the attribute, else names the bound passed. */
ViStatus qxFgenVelmar_SetAttributeViReal64(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                           ViReal64 value);
ViStatus qxFgenVelmar_SetAttributeViString(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                           ViConstString value);
/* A value other than VI_FALSE and VI_TRUE is refused (0xBFFA0010), naming the attribute, as the check
 * refuses it. */
ViStatus qxFgenVelmar_SetAttributeViBoolean(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                            ViBoolean value);
ViStatus qxFgenVelmar_SetAttributeViSession(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                            ViSession value);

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
 * engine, all of them or none: a refused value ends the call, and the attributes written before it are put
 * back as they were (on every channel) before the refusal is answered. A
 * channelName names channels of the session (blank: every channel); a triggerId names script triggers
 * "ScriptTrigger0" to "ScriptTrigger3" (blank: all four). The values these functions take are named in
 * qxFgenVelmarAttributes.h under the attribute each writes: output modes under QXFGEN_ATTR_OUTPUT_MODE,
 * trigger modes under QXFGEN_ATTR_TRIGGER_MODE, edges under QXFGEN_ATTR_DIGITAL_EDGE_START_TRIGGER_EDGE;
 * beside each attribute's identifier stand its default and the unit of its value. */

/* Signals of qxFgenVelmar_ExportSignal and qxFgenVelmar_SendSoftwareEdgeTrigger. */
#define QXFGEN_VAL_SCRIPT_TRIGGER 103
#define QXFGEN_VAL_READY_FOR_START_EVENT 105
#define QXFGEN_VAL_STARTED_EVENT 106
#define QXFGEN_VAL_DONE_EVENT 107
#define QXFGEN_VAL_MARKER_EVENT 1001
#define QXFGEN_VAL_START_TRIGGER 1004

ViStatus qxFgenVelmar_ConfigureOutputMode(ViSession vi, ViInt32 outputMode);
ViStatus qxFgenVelmar_ConfigureOperationMode(ViSession vi, ViConstString channelName, ViInt32 operationMode);
/* frequency in hertz. */
ViStatus qxFgenVelmar_ConfigureReferenceClock(ViSession vi, ViConstString source, ViReal64 frequency);
/* impedance in ohms. */
ViStatus qxFgenVelmar_ConfigureOutputImpedance(ViSession vi, ViConstString channelName, ViReal64 impedance);
ViStatus qxFgenVelmar_ConfigureOutputEnabled(ViSession vi, ViConstString channelName, ViBoolean enabled);
/* amplitude in volts peak-to-peak, dcOffset in volts, frequency in hertz, startPhase in degrees. The
 * greatest frequency (QXFGEN_ATTR_FUNC_FREQUENCY) of each waveform, in MHz, by the gain path it plays on:
 *
 *   model            sine, noise, user   square (low / high gain)   triangle, ramps (low / high gain)
 *   6614               20                  10 / 10                     1 /  1
 *   6624               40                  25 / 25                     5 /  5
 *   6634, Velmar       80                  50 / 30                    50 / 30
 *
 * A DC waveform makes no frequency: the commit takes any the Set took. The main analog path plays on the
 * low-gain path while the amplitude at the output is at most 5.5 V peak-to-peak (2.75 V across a matched
 * load; a load scales it as it scales the amplitude), on the high-gain path beyond; the fixed paths choose
 * it; outside function mode the path is chosen for the output's whole range, the high-gain one. A frequency
 * list plays a sine. A frequency past the greatest of the waveform pending, on the gain path the amplitude
 * pending chooses, is refused by a Set of the frequency and by this call, which gives both; a waveform or
 * an amplitude that leaves the frequency pending past its greatest is taken, and the commit refuses the
 * frequency (a tie). QXFGEN_VAL_WFM_USER plays the user standard waveform (below), of zeros until one is
 * defined: it needs no definition to commit or start. */
ViStatus qxFgenVelmar_ConfigureStandardWaveform(ViSession vi, ViConstString channelName, ViInt32 waveform,
                                                ViReal64 amplitude, ViReal64 dcOffset, ViReal64 frequency,
                                                ViReal64 startPhase);
/* frequency in hertz. */
ViStatus qxFgenVelmar_ConfigureFrequency(ViSession vi, ViConstString channelName, ViReal64 frequency);
/* amplitude in volts peak-to-peak. */
ViStatus qxFgenVelmar_ConfigureAmplitude(ViSession vi, ViConstString channelName, ViReal64 amplitude);
/* sampleRate in samples per second. */
ViStatus qxFgenVelmar_ConfigureSampleRate(ViSession vi, ViReal64 sampleRate);
ViStatus qxFgenVelmar_ConfigureClockMode(ViSession vi, ViInt32 clockMode);
ViStatus qxFgenVelmar_ConfigureSampleClockSource(ViSession vi, ViConstString source);
/* The digital filter (QXFGEN_ATTR_DIGITAL_FILTER_ENABLED, on in a new session) chooses the range of the
 * channel's QXFGEN_ATTR_ARB_SAMPLE_RATE, in samples per second:
 *
 *   model            filter on                filter off
 *   6614, 6624       5.602837e-6 to 200e6     1.568e6 to 200e6
 *   6634, Velmar     5.602837e-6 to 400e6     10 to 250e6
 *
 * A sample rate outside the range of the filter pending is refused by its Set; a filter set while the
 * sample rate pending lies outside its range is taken, and the commit refuses the sample rate (a tie). The
 * analog filter (QXFGEN_ATTR_ANALOG_FILTER_ENABLED) is the driver's choice for the waveform played, as the
 * main analog path is: off while the oscillator plays a sine (function mode with QXFGEN_VAL_WFM_SINE, and
 * frequency-list mode), on otherwise; a Set of either value, and these functions, are taken and leave that
 * choice, which a read answers. It bounds no other value. Both filters are taken while generating and
 * applied at once (above); the digital filter then only where the sample rate lies within its range. */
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
/* frequency in hertz. */
ViStatus qxFgenVelmar_ConfigureRefClockFrequency(ViSession vi, ViReal64 frequency);
ViStatus qxFgenVelmar_ConfigureUpdateClockSource(ViSession vi, ViInt32 source);
ViStatus qxFgenVelmar_ConfigureSampleClockInputSource(ViSession vi, ViInt32 source);
ViStatus qxFgenVelmar_ConfigureSampleClockOutputEnabled(ViSession vi, ViBoolean enabled);
/* channelName is not used. */
ViStatus qxFgenVelmar_ConfigureStartTrigger(ViSession vi, ViConstString channelName, ViConstString source,
                                            ViInt32 slope);
/* signalIdentifier names script triggers (103) or markers "Marker0" to "Marker3" (1001), blank for all
 * four; the other signals do not use it. A marker held by a sparse marker (below) takes no other terminal. A
 * signal not listed above is refused with 0xBFFA0010, naming it. */
ViStatus qxFgenVelmar_ExportSignal(ViSession vi, ViInt32 signal, ViConstString signalIdentifier,
                                   ViConstString outputTerminal);
ViStatus qxFgenVelmar_ConfigureChannels(ViSession vi, ViConstString channelName);
/* The waveform that QXFGEN_VAL_WFM_USER generates: one period of exactly
 * QXFGEN_VAL_USER_STANDARD_WAVEFORM_SIZE samples within -1.0 to 1.0, the same samples for every channel
 * channelName names (not interleaved). Another size is refused with 0xBFFA4098, naming the size that the
 * board takes; the clear function goes back to the first waveform, of zeros. */
#define QXFGEN_VAL_USER_STANDARD_WAVEFORM_SIZE 8192
ViStatus qxFgenVelmar_DefineUserStandardWaveform(ViSession vi, ViConstString channelName,
                                                 ViInt32 waveformSize, ViReal64* waveformData);
ViStatus qxFgenVelmar_ClearUserStandardWaveform(ViSession vi, ViConstString channelName);
/* Only while generating. */
ViStatus qxFgenVelmar_SendSoftwareEdgeTrigger(ViSession vi, ViInt32 trigger, ViConstString triggerId);
ViStatus qxFgenVelmar_SendSoftwareTrigger(ViSession vi);
/* Moves each channel's QXFGEN_ATTR_ABSOLUTE_DELAY by adjustment seconds, from minus to plus one sample period
 * (0xBFFA0010 outside), folded into half a period either way, and commits; a refused commit changes nothing.
 * The adjustment lives in that attribute alone: a reset of it returns the default, as an exported document
 * carries it. */
ViStatus qxFgenVelmar_AdjustSampleClockRelativeDelay(ViSession vi, ViReal64 adjustment);

/* ---- Generation control and status. */

ViStatus qxFgenVelmar_Commit(ViSession vi);
ViStatus qxFgenVelmar_InitiateGeneration(ViSession vi);
ViStatus qxFgenVelmar_AbortGeneration(ViSession vi);
/* maxTime in milliseconds: -1 waits without a limit, 0 only looks. Holds the session for the whole wait.
 * A simulated board never ends generation on its own: on a simulated session this returns at once, and
 * qxFgenVelmar_IsDone reports generation running until it is stopped. */
ViStatus qxFgenVelmar_WaitUntilDone(ViSession vi, ViInt32 maxTime);
ViStatus qxFgenVelmar_IsDone(ViSession vi, ViBoolean* done);
/* The board's generation state: 0, 100, 200, 600 or 1000 (board state index 0 to 4); 1000 when the board
 * could not be read. state may be null. */
ViStatus qxFgenVelmar_GetHardwareState(ViSession vi, ViInt32* state);
/* Resets the session, disables the outputs and the digital pattern on every channel and commits. */
ViStatus qxFgenVelmar_Disable(ViSession vi);

/* ---- Arbitrary waveforms. Waveform memory belongs to the session as a whole: a channelName must be empty
 * or name every channel of the session. Samples of doubles lie within -1.0 to 1.0. Handles are chosen by
 * the driver; a creation whose write fails leaves no waveform and returns the handle -1.
 *
 * Sizes on a session of several channels: a function that takes an array of samples takes every channel's,
 * interleaved (sample k of the session's i-th channel is wfmData[i + k * channelCount]), and its
 * waveformSize counts them all: a multiple of the channel count, 0xBFFA2007 otherwise. The sizes of the
 * allocation functions, the write positions and the lengths that errors report count the samples of one
 * channel. So on two channels qxFgenVelmar_CreateWaveformF64(vi, "", 64, ...) makes a waveform of 32
 * samples per channel, and a waveform allocated with 64 takes two writes of 64 to fill.
 *
 * Names: a waveform name is 1 to 511 ASCII letters and digits and begins with a letter (so that a script
 * can name it: the driver plays every waveform through one); letter case is ignored. Every named write or
 * allocation checks the name when it is given and allocates nothing under a name outside that rule: any
 * other character, a leading digit included, is refused with 0xBFFA9061 ("The name holds a character that
 * is not allowed"), naming the name and the character's position; a leading '_' with 0xBFFA905E, more
 * than 511 characters with 0xBFFA9172 and an empty name with 0xBFFA82A2. */

#define QXFGEN_VAL_ALL_WAVEFORMS (-1)
/* relativeTo of the write-position functions. */
#define QXFGEN_VAL_WAVEFORM_POSITION_START 0
#define QXFGEN_VAL_WAVEFORM_POSITION_CURRENT 1

ViStatus qxFgenVelmar_QueryArbWfmCapabilities(ViSession vi, ViInt32* maxNumWfms, ViInt32* wfmQuantum,
                                              ViInt32* minNumberOfSamples, ViInt32* maxNumberOfSamples);
ViStatus qxFgenVelmar_CreateWaveformF64(ViSession vi, ViConstString channelName, ViInt32 waveformSize,
                                        const ViReal64 wfmData[], ViInt32* wfmHandle);
ViStatus qxFgenVelmar_CreateWaveformI16(ViSession vi, ViConstString channelName, ViInt32 waveformSize,
                                        const ViInt16 wfmData[], ViInt32* wfmHandle);
ViStatus qxFgenVelmar_AllocateWaveform(ViSession vi, ViConstString channelName, ViInt32 waveformSize,
                                       ViInt32* waveformHandle);
ViStatus qxFgenVelmar_AllocateNamedWaveform(ViSession vi, ViConstString channelName, ViConstString wfmName,
                                            ViInt32 waveformSize);
ViStatus qxFgenVelmar_SetWaveformNextWritePosition(ViSession vi, ViConstString channelName, ViInt32 wfmHandle,
                                                   ViInt32 relativeTo, ViInt32 offset);
ViStatus qxFgenVelmar_SetNamedWaveformNextWritePosition(ViSession vi, ViConstString channelName,
                                                        ViConstString wfmName, ViInt32 relativeTo,
                                                        ViInt32 offset);
/* The writes continue at the waveform's write position. */
ViStatus qxFgenVelmar_WriteWaveform(ViSession vi, ViConstString channelName, ViInt32 wfmHandle,
                                    ViInt32 waveformSize, const ViReal64 wfmData[]);
ViStatus qxFgenVelmar_WriteBinary16Waveform(ViSession vi, ViConstString channelName, ViInt32 wfmHandle,
                                            ViInt32 waveformSize, const ViInt16 wfmData[]);
/* A waveform of that name is made first, of the data's size, when there is none. */
ViStatus qxFgenVelmar_WriteNamedWaveformF64(ViSession vi, ViConstString channelName, ViConstString wfmName,
                                            ViInt32 waveformSize, const ViReal64 wfmData[]);
ViStatus qxFgenVelmar_WriteNamedWaveformI16(ViSession vi, ViConstString channelName, ViConstString wfmName,
                                            ViInt32 waveformSize, const ViInt16 wfmData[]);
ViStatus qxFgenVelmar_DeleteNamedWaveform(ViSession vi, ViConstString channelName, ViConstString wfmName);
/* QXFGEN_VAL_ALL_WAVEFORMS clears the whole waveform memory, sequences included. A deletion, or clear, that
 * would take the streaming waveform (QXFGEN_ATTR_STREAMING_WAVEFORM_HANDLE or _NAME) is refused, naming it,
 * and changes nothing: set the handle to -1 and the name to "" first. A deleted or cleared waveform takes
 * its sparse marker with it at once, generating or not, and a marker event whose
 * IVIFGEN_ATTR_SPARSEMARKER_WFMHANDLE named it then names none (-1, count 0, destination ""), as in a
 * session that never had the waveform: its terminal, held by that marker, goes back to its default. */
ViStatus qxFgenVelmar_ClearArbWaveform(ViSession vi, ViInt32 wfmHandle);
/* Selects the waveform, then sets gain (volts at a sample of 1.0) and offset (volts), on every channel
 * channelName names. */
ViStatus qxFgenVelmar_ConfigureArbWaveform(ViSession vi, ViConstString channelName, ViInt32 wfmHandle,
                                           ViReal64 gain, ViReal64 offset);

/* A raw file of 16-bit samples or of doubles, in byte order 0 (little-endian) or 1 (big-endian). */
#define QXFGEN_VAL_LITTLE_ENDIAN 0
#define QXFGEN_VAL_BIG_ENDIAN 1
ViStatus qxFgenVelmar_CreateWaveformFromFileI16(ViSession vi, ViConstString channelName,
                                                ViConstString fileName, ViInt32 byteOrder,
                                                ViInt32* wfmHandle);
ViStatus qxFgenVelmar_CreateWaveformFromFileF64(ViSession vi, ViConstString channelName,
                                                ViConstString fileName, ViInt32 byteOrder,
                                                ViInt32* wfmHandle);
/* Not supported: returns 0xBFFA0011. */
ViStatus qxFgenVelmar_CreateWaveformFromFileHWS(ViSession vi, ViConstString channelName,
                                                ViConstString fileName, ViBoolean useRateFromWaveform,
                                                ViBoolean useGainAndOffsetFromWaveform, ViInt32* wfmHandle);

/* Waveforms of the graphical environment's waveform data type: waveformPtr points to a
 * qxFgenVelmar_WdtWaveform. The driver calls one operation of it, the describe operation at index
 * QXFGEN_WDT_DESCRIBE_SLOT of its table, with the object, the request QXFGEN_WDT_DESCRIBE_REQUEST and a
 * description record it has zeroed. The operation fills in three fields of the record and answers 0 (or a
 * positive value); a negative answer is refused with 0xBFFA0010 naming it. The samples are taken as the
 * qxFgenVelmar_WriteWaveform functions take theirs (every channel's, interleaved, counted all); null samples
 * are refused with 0xBFFA0058, a count of 0 or above 0x7FFFFFFF with 0xBFFA0010. useRateFromWaveform VI_TRUE
 * sets the sample rate to 1/dT once the write is checked (a dT that is not a positive finite number is
 * refused with 0xBFFA0010); VI_FALSE leaves the sample rate alone; any other value is refused with
 * 0xBFFA0010. A refused call changes neither the waveforms nor the sample rate. The record and the object's
 * first member are a binary contract, on 64-bit systems. */
typedef struct qxFgenVelmar_WdtDescription {
    ViByte reserved0[16];
    ViReal64 dT; /* the sample interval in seconds */
    ViByte reserved1[8];
    ViUInt32 sampleCount; /* the number of samples */
    ViByte reserved2[12];
    const ViReal64* samples; /* the samples, which stay the object's */
    ViByte reserved3[24];
} qxFgenVelmar_WdtDescription;

typedef struct qxFgenVelmar_WdtWaveform qxFgenVelmar_WdtWaveform;
typedef ViInt32 (*qxFgenVelmar_WdtDescribe)(qxFgenVelmar_WdtWaveform* waveform, ViInt32 request,
                                            qxFgenVelmar_WdtDescription* description);
#define QXFGEN_WDT_DESCRIBE_SLOT 18
#define QXFGEN_WDT_DESCRIBE_REQUEST 1
/* What follows the table is the object's own. */
struct qxFgenVelmar_WdtWaveform {
    const qxFgenVelmar_WdtDescribe* operations; /* at least QXFGEN_WDT_DESCRIBE_SLOT + 1 entries */
};

ViStatus qxFgenVelmar_CreateWaveformWDT(ViSession vi, ViConstString channelName, ViAddr waveformPtr,
                                        ViBoolean useRateFromWaveform, ViInt32* wfmHandle);
ViStatus qxFgenVelmar_WriteWDTWaveform(ViSession vi, ViConstString channelName, ViInt32 wfmHandle,
                                       ViAddr waveformPtr, ViBoolean useRateFromWaveform);
ViStatus qxFgenVelmar_WriteNamedWaveformWDT(ViSession vi, ViConstString channelName, ViConstString wfmName,
                                            ViAddr waveformPtr, ViBoolean useRateFromWaveform);

/* Earlier names. A 64-bit waveformSize above 0x7FFFFFFF returns 0xBFFA2005 at once, without touching the
 * session or its error information. The 32-bit samples are written through their low 16 bits. */
ViStatus qxFgenVelmar_CreateArbWaveform(ViSession vi, ViInt32 waveformSize, const ViReal64 wfmData[],
                                        ViInt32* wfmHandle);
ViStatus qxFgenVelmar_CreateBinary16ArbWaveform(ViSession vi, ViInt32 waveformSize, const ViInt16 wfmData[],
                                                ViInt32* wfmHandle);
ViStatus qxFgenVelmar_CreateChannelArbWaveform(ViSession vi, ViConstString channelName, ViInt64 waveformSize,
                                               const ViReal64 wfmData[], ViInt32* wfmHandle);
ViStatus qxFgenVelmar_CreateChannelArbWaveform16(ViSession vi, ViConstString channelName,
                                                 ViInt64 waveformSize, const ViInt16 wfmData[],
                                                 ViInt32* wfmHandle);
ViStatus qxFgenVelmar_CreateChannelArbWaveform32(ViSession vi, ViConstString channelName,
                                                 ViInt64 waveformSize, const ViInt32 data[],
                                                 ViInt32* wfmHandle);

/* ---- Sequences of waveforms, each step played its loop count of times; like waveforms they belong to the
 * session as a whole. */

#define QXFGEN_VAL_ALL_SEQUENCES (-1)

ViStatus qxFgenVelmar_QueryArbSeqCapabilities(ViSession vi, ViInt32* maxNumSeqs, ViInt32* minSeqLength,
                                              ViInt32* maxSeqLength, ViInt32* maxLoopCount);
ViStatus qxFgenVelmar_CreateArbSequence(ViSession vi, ViInt32 sequenceLength, const ViInt32 wfmHandle[],
                                        const ViInt32 wfmLoopCount[], ViInt32* seqHandle);
/* Each loop count is from 1 to maxLoopCount; a step plays its sample count of its waveform (0: all of it) and
 * marks a sample it plays or none (-1). sampleCounts, markerLocations and coercedMarkers (receiving the
 * marker locations the board uses) may be VI_NULL. The create refuses an element outside these limits,
 * naming its array, its index, its value and its limits. */
ViStatus qxFgenVelmar_CreateAdvancedArbSequence(ViSession vi, ViInt32 sequenceLength,
                                                const ViInt32 wfmHandles[], const ViInt32 loopCounts[],
                                                const ViInt32 sampleCounts[], const ViInt32 markerLocations[],
                                                ViInt32 coercedMarkers[], ViInt32* seqHandle);
/* Selects the sequence, then sets gain (volts at a sample of 1.0) and offset (volts), on every channel
 * channelName names. */
ViStatus qxFgenVelmar_ConfigureArbSequence(ViSession vi, ViConstString channelName, ViInt32 seqHandle,
                                           ViReal64 gain, ViReal64 offset);
/* QXFGEN_VAL_ALL_SEQUENCES deletes every sequence. */
ViStatus qxFgenVelmar_ClearArbSequence(ViSession vi, ViInt32 seqHandle);
/* Every waveform and every sequence; refused, as ClearArbWaveform is, while a streaming waveform is set. */
ViStatus qxFgenVelmar_ClearArbMemory(ViSession vi);

/* ---- Scripts. A script text may hold several scripts; each replaces a script of its name, and a text
 * refused for any of them stores none. Script names, and the waveform names a script holds, are ASCII
 * letters and digits beginning with a letter. QXFGEN_ATTR_SCRIPT_TO_GENERATE names the script that
 * QXFGEN_VAL_OUTPUT_SCRIPT plays.
 *
 * The language. Words are separated by spaces, tabs or line ends; letter case is ignored; "//" starts a
 * comment that runs to the end of its line. A script is
 *     script <name> <statements> end script
 * and its statements are:
 *     generate <waveform> [subset(<first sample>, <sample count>)] [<marker>(<position>, ...)]...
 *         plays a waveform written under that name, or part of it, and places markers at sample positions
 *         of what it plays;
 *     wait <sample count> [<marker>(<position>, ...)]...  or  wait until <trigger>
 *         holds the last sample for that many samples, or until the trigger arrives;
 *     repeat <count> ... end repeat,  repeat forever ... end repeat,  repeat until <trigger> ... end repeat
 *         repeats its statements; a repeat holds at most one more repeat, and a "repeat forever" that
 *         holds the whole script one more besides;
 *     clear <trigger> [<trigger>]...
 *         forgets triggers that arrived before; it may not be the last statement of a repeat.
 * A <marker> is Marker0 to Marker3 and a <trigger> ScriptTrigger0 to ScriptTrigger3; numbers are whole
 * and not negative. The words if, else, break, on and stream are kept by the language and begin no
 * statement. An example, for the waveforms "ramp" and "sine":
 *     script example
 *         repeat 3
 *             generate ramp marker0(0)
 *         end repeat
 *         wait until scripttrigger0
 *         repeat forever
 *             clear scripttrigger1
 *             generate sine subset(0, 64)
 *         end repeat
 *     end script
 * Every waveform a script names must be in memory when it is written, and a subset, a marker position and a
 * wait must lie within what the board plays. A text outside these rules is refused with the code of what is
 * wrong, naming its line and column. */
ViStatus qxFgenVelmar_WriteScript(ViSession vi, ViConstString channelName, ViConstString script);
ViStatus qxFgenVelmar_DeleteScript(ViSession vi, ViConstString channelName, ViConstString scriptName);

/* ---- Frequency lists: a standard waveform stepping through up to 1024 frequencies, each for its
 * duration (seconds). Lists belong to the session as a whole. */

#define QXFGEN_VAL_ALL_FLISTS (-1)

ViStatus qxFgenVelmar_QueryFreqListCapabilities(ViSession vi, ViInt32* maxNumFLists, ViInt32* minFListLength,
                                                ViInt32* maxFListLength, ViReal64* minFListDuration,
                                                ViReal64* maxFListDuration, ViReal64* fListDurationQuantum);
/* waveform: one of the QXFGEN_VAL_WFM_ shapes of QXFGEN_ATTR_FUNC_WAVEFORM; frequencies in hertz, durations
 * in seconds. */
ViStatus qxFgenVelmar_CreateFreqList(ViSession vi, ViInt32 waveform, ViInt32 frequencyListLength,
                                     const ViReal64 frequencies[], const ViReal64 durations[],
                                     ViInt32* frequencyListHandle);
/* Selects the list with amplitude (volts peak-to-peak), DC offset (volts) and start phase (degrees) on every
 * channel channelName names; the function waveform becomes the list's shape. Refused while generating, as
 * a Set of QXFGEN_ATTR_FREQ_LIST_HANDLE is, of any list, the one playing included (0xBFFA2001). */
ViStatus qxFgenVelmar_ConfigureFreqList(ViSession vi, ViConstString channelName, ViInt32 frequencyListHandle,
                                        ViReal64 amplitude, ViReal64 dcOffset, ViReal64 startPhase);
/* QXFGEN_VAL_ALL_FLISTS deletes every list. A list a channel selects may be deleted, as a selected waveform,
 * sequence or script may: every read then answers as before, and the channel plays as one without a list,
 * which a commit or start in frequency-list mode refuses (0xBFFA4009) until another list is selected. A
 * Set of QXFGEN_ATTR_FREQ_LIST_HANDLE, its Check and ConfigureFreqList refuse a handle other than -1 that
 * names no list of the session, a deleted one's too (0xBFFA4009). */
ViStatus qxFgenVelmar_ClearFreqList(ViSession vi, ViInt32 frequencyListHandle);

/* ---- Sparse markers: a named list of sample indexes of one waveform at which a marker event is sent to
 * a destination terminal. A waveform carries at most one; names are compared ignoring case. A name is any
 * text of one character or more in the caller's encoding (spaces and punctuation included) and stands for
 * one marker of the session: an empty name is refused with 0xBFFA0010, one the encoding cannot read is
 * refused, and a name the marker of another waveform holds, or another name for a waveform that carries a
 * marker, is refused with 0xBFFA0017. Indexes the board cannot play on the marker's own waveform are
 * refused by this function and SetSparseMarkerIndexes, which then change nothing, whichever waveform the
 * channels play: an index at or past the waveform's end with 0xBFFA829C, naming it; more indexes than one
 * per 4 samples (the board's marker spacing) with 0xBFFA82AC; an index that does not rise by 4 samples at
 * least over the one before it with 0xBFFA82AB. Markers change only while the board is not generating
 * (0xBFFA2001), as scripts and sequences do. */
/* Configuring a marker also selects wfmHandle for every marker event. A channel plays, in
 * arbitrary-waveform mode, the waveform QXFGEN_ATTR_ARB_WAVEFORM_HANDLE selects; with -1 (none selected) it
 * plays the only waveform created by handle (CreateWaveform..., CreateWaveformFromFile..., or made by an
 * import; named waveforms do not count), and none while there is no such waveform or several (a start is
 * then refused with 0xBFFA4016). While a channel sets no QXFGEN_ATTR_ARB_MARKER_POSITION, the terminal of
 * its marker event (QXFGEN_ATTR_MARKER_EVENT_OUTPUT_TERMINAL of "Marker0" for channel 0, "Marker1" for
 * channel 1) is held by the sparse marker of the waveform it plays; while it plays none, by the only sparse
 * marker that the waveforms created by handle carry, so that a waveform made or deleted beside a marked one
 * leaves where its marker goes. A held terminal reads the marker's destination ("" once disabled), and a
 * write or check of another terminal there, ExportSignal's included, is refused with 0xBFFA0010 naming that
 * sparse marker, whose destination changes through this function or IVIFGEN_ATTR_SPARSEMARKER_DESTINATION.
 * QXFGEN_ATTR_ARB_MARKER_POSITION places a marker of the waveform's own, which is no sparse marker (none is
 * listed for it), and never changes one: a position other than -1 on a channel whose marker event a sparse
 * marker holds is refused with 0xBFFA0010 naming that marker, by the Set and the Check, and by the commit
 * when the marker came after it. */
ViStatus qxFgenVelmar_ConfigureSparseMarker(ViSession vi, ViConstString name, ViInt32 wfmHandle,
                                            ViInt64 numIndexes, const ViInt64 indexes[],
                                            ViConstString destination);
/* index counts from 1. IVI buffer convention: bufferSize 0 returns the size the name needs, a smaller
 * buffer gets the cut, terminated name and the needed size is returned; 0 when it fit. */
ViStatus qxFgenVelmar_GetSparseMarkerName(ViSession vi, ViInt32 index, ViInt32 bufferSize, ViChar name[]);
/* Copies at most bufferSize indexes; indexesActualSize receives how many the marker has. */
ViStatus qxFgenVelmar_GetSparseMarkerIndexes(ViSession vi, ViConstString name, ViInt64 bufferSize,
                                             ViInt64 indexes[], ViInt64* indexesActualSize);
ViStatus qxFgenVelmar_SetSparseMarkerIndexes(ViSession vi, ViConstString name, ViInt64 numIndexes,
                                             const ViInt64 indexes[]);
ViStatus qxFgenVelmar_DisableAllSparseMarkers(ViSession vi);
/* ---- Calibration information and attribute configuration. */

/* Nothing on a simulated session. */
ViStatus qxFgenVelmar_SelfCal(ViSession vi);
ViStatus qxFgenVelmar_GetSelfCalSupported(ViSession vi, ViBoolean* selfCalSupported);
/* Local date and time of the last self-calibration (now, on a simulated session) and of the last
 * external calibration; a calibration the board keeps no date for (an external calibration of a simulated
 * board) is refused with 0xBFFA9180. */
ViStatus qxFgenVelmar_GetSelfCalLastDateAndTime(ViSession vi, ViInt32* year, ViInt32* month, ViInt32* day,
                                                ViInt32* hour, ViInt32* minute);
ViStatus qxFgenVelmar_GetExtCalLastDateAndTime(ViSession vi, ViInt32* year, ViInt32* month, ViInt32* day,
                                               ViInt32* hour, ViInt32* minute);
ViStatus qxFgenVelmar_GetSelfCalLastTemp(ViSession vi, ViReal64* temp);
ViStatus qxFgenVelmar_GetExtCalRecommendedInterval(ViSession vi, ViInt32* months);
ViStatus qxFgenVelmar_ReadCurrentTemperature(ViSession vi, ViReal64* temperature);
/* The old password first, then the new one: the calibration interface's
 * qxVelmarCal_ChangeExternalCalPassword takes them the other way round. */
ViStatus qxFgenVelmar_ChangeExtCalPassword(ViSession vi, ViConstString oldPassword,
                                           ViConstString newPassword);
/* The board keeps at most qxFgenVelmar_GetCalUserDefinedInfoMaxSize characters; a longer info is stored
 * cut and the warning 0x3FFA9003 returned. info of GetCalUserDefinedInfo holds that many characters in the
 * locale's encoding and a terminator. */
ViStatus qxFgenVelmar_SetCalUserDefinedInfo(ViSession vi, ViConstString info);
ViStatus qxFgenVelmar_GetCalUserDefinedInfo(ViSession vi, ViChar* info);
ViStatus qxFgenVelmar_GetCalUserDefinedInfoMaxSize(ViSession vi, ViInt32* infoSize);
/* The session's attribute values and file waveforms as a JSON document. sizeInBytes 0 returns the size the
 * document needs (terminator included) without judging it; a smaller buffer is refused and left untouched.
 * The export into a buffer or a file is judged by its own import first, and refused with what that import
 * refuses (a document larger than the import reads, too). A channel that chose no waveform
 * (QXFGEN_ATTR_ARB_WAVEFORM_HANDLE -1) while waveforms written from memory are made is exported, in every
 * output mode, naming the lowest of them, and a marker event that a file waveform's sparse marker held then
 * with the marker's destination: the imported channel plays none, as it did, its marker position is judged
 * against no other waveform, and in arbitrary-waveform mode its start is refused naming the missing
 * waveform's handle. The export carries
 * only the waveforms made from files (CreateWaveformFromFile...), each with the sparse marker it carries
 * (its "sparseMarker": name, indexes, destination), which an import makes again: a waveform written from
 * memory is not in it, so importing a document whose streaming waveform or sparse marker names one is refused with
 * 0xBFFA829D, naming its handle.
 * An import checks its input and the document whole before anything changes: every entry (waveform files
 * read, their samples, each handle listed once and below the maxNumWfms an emptied memory allows), and then
 * the document's attributes, set and verified against its waveforms as they will stand once made (the
 * streaming waveform, the sparse markers, the driver's own script). As after a Set, a value tied to a
 * waveform (a marker position past the waveform played, or over the sparse marker that holds its marker
 * event) is taken and left to the commit, which refuses it naming both; an export while such a tie is pending
 * writes the values as set. A refusal at any of these puts every attribute back and leaves the waveforms as they
 * were; only then are the waveforms replaced. A document streams by QXFGEN_ATTR_STREAMING_WAVEFORM_HANDLE; a streaming name is refused with
 * 0xBFFA829D, since re-created waveforms get new names. A document larger than 8 MiB (8388608 bytes) is
 * refused with 0xBFFA87B6 before it is parsed.
 * An export to a file replaces the file as a whole: a crash leaves the old document or the new one. */
ViStatus qxFgenVelmar_ImportAttributeConfigurationBuffer(ViSession vi, ViInt32 sizeInBytes,
                                                         ViConstString configuration);
ViStatus qxFgenVelmar_ExportAttributeConfigurationBuffer(ViSession vi, ViInt32 sizeInBytes,
                                                         ViChar* configuration);
ViStatus qxFgenVelmar_ImportAttributeConfigurationFile(ViSession vi, ViConstString fileName);
ViStatus qxFgenVelmar_ExportAttributeConfigurationFile(ViSession vi, ViConstString fileName);

/* ---- Errors and utilities. */

/* The first error of vi since its error information was last read or cleared (the IVI engine keeps the
 * first, not the last), with its description; reading it with a bufferSize other than 0 clears it.
 * bufferSize 0 returns the size the description needs and keeps the error. vi 0 reads the error
 * information of no session, the calling thread's own: there go the failures of the open functions and of
 * calls on a handle that is closed or was never opened (0xBFFA1190, which GetError on that handle returns
 * too). */
ViStatus qxFgenVelmar_GetError(ViSession vi, ViStatus* errorCode, ViInt32 bufferSize, ViChar* description);
/* The message of any status code; bufferSize 0 returns the size it needs. vi may be 0, or a handle that is
 * closed or was never opened: the message is then in the language of the process's latest open. */
ViStatus qxFgenVelmar_GetErrorMessage(ViSession vi, ViStatus errorCode, ViInt32 bufferSize,
                                      ViChar* errorMessage);
/* errorMessage holds 256 characters. */
ViStatus qxFgenVelmar_ErrorHandler(ViSession vi, ViStatus errorCode, ViChar* errorMessage);
ViStatus qxFgenVelmar_error_message(ViSession vi, ViStatus errorCode, ViChar* errorMessage);
/* The board keeps no error queue: a warning, code 0 and an empty message. */
ViStatus qxFgenVelmar_error_query(ViSession vi, ViInt32* errorCode, ViChar* errorMessage);
ViStatus qxFgenVelmar_ClearError(ViSession vi);
/* Resets the session, then runs the board's self test: testResult 0 and "Self test passed", or testResult 1,
 * the board's error text in testMessage (256 characters) and 0xBFFA0059. */
ViStatus qxFgenVelmar_self_test(ViSession vi, ViInt16* testResult, ViChar* testMessage);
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

/* For the graphical environment: its language, and the call's own failure described in the record
 * (bufferSize, description) appended to the arguments; an earlier error of the thread that was not read
 * stays for qxFgenVelmar_GetError. */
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
