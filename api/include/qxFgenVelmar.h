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

#ifdef __cplusplus
}
#endif

#endif
