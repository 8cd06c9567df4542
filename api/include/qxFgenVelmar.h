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

#ifdef __cplusplus
}
#endif

#endif
