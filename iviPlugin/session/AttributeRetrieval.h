#pragma once

#include "iviPlugin/session/Session.h"

// Attribute reads with a retrieval mode: 0 through the IVI engine (its read callback, as an application's
// own call), 1 from the driver's attribute object directly. Mode 2 (default retrieval) is refused with
// 0xBFFA0011, any other with 0xBFFA9126.
//
// The across-channels reads read every name the channel list expands to (as the writes expand it) into
// the output, and every name must give the same value, else 0xBFFA0010 with the disagreeing value already
// in the output; on success the output holds the last name's value. The streaming space available (QXFGEN_ATTR_STREAMING_SPACE_AVAILABLE_IN_WAVEFORM)
// is read on the first name only. A null output is refused with 0xBFFA0058 before anything is read.
namespace qxVelmarQXFgenPlugin {

inline constexpr ViInt32 kRetrieveThroughEngine = 0;
inline constexpr ViInt32 kRetrieveFromAttribute = 1;

void getChannelAttributeViInt32WithOptions(Session& session, const char* channelName, ViAttr id,
                                           ViInt32 retrievalMode, ViInt32* value);
void getChannelAttributeViInt64WithOptions(Session& session, const char* channelName, ViAttr id,
                                           ViInt32 retrievalMode, ViInt64* value);
void getChannelAttributeViReal64WithOptions(Session& session, const char* channelName, ViAttr id,
                                            ViInt32 retrievalMode, ViReal64* value);
void getChannelAttributeViSessionWithOptions(Session& session, const char* channelName, ViAttr id,
                                             ViInt32 retrievalMode, ViSession* value);
void getChannelAttributeViBooleanWithOptions(Session& session, const char* channelName, ViAttr id,
                                             ViInt32 retrievalMode, ViBoolean* value);

void getAttributeViInt32WithOptions(Session& session, const char* channelList, ViAttr id,
                                    ViInt32 retrievalMode, ViInt32* value);
void getAttributeViInt64WithOptions(Session& session, const char* channelList, ViAttr id,
                                    ViInt32 retrievalMode, ViInt64* value);
// Reals agree within a relative 1e-12.
void getAttributeViReal64WithOptions(Session& session, const char* channelList, ViAttr id,
                                     ViInt32 retrievalMode, ViReal64* value);
void getAttributeViSessionWithOptions(Session& session, const char* channelList, ViAttr id,
                                      ViInt32 retrievalMode, ViSession* value);
void getAttributeViBooleanWithOptions(Session& session, const char* channelList, ViAttr id,
                                      ViInt32 retrievalMode, ViBoolean* value);

}  // namespace qxVelmarQXFgenPlugin
