#pragma once

#include <cstdint>

#include "platform/ivi/IviTypes.h"

// The engine's read and write callbacks of the driver's public attributes, one pair per IVI type: the
// engine keeps no values of these attributes and calls here for every get and set. Each call runs the
// session frame (lock, session lookup, failure report) and gets or sets the attribute object of the same
// identifier and channel name in the driver session's attribute registry. No exception leaves a callback;
// a failure is the status returned to the engine, its text stored as the engine's error information.
namespace qxVelmarQXFgenPlugin {

ViStatus readCallbackViBoolean(ViSession vi, ViSession io, ViConstString channelName, ViAttr id,
                               ViBoolean* value);
// A value other than VI_FALSE and VI_TRUE is refused (0xBFFA0010), naming the attribute.
ViStatus writeCallbackViBoolean(ViSession vi, ViSession io, ViConstString channelName, ViAttr id,
                                ViBoolean value);
ViStatus readCallbackViInt32(ViSession vi, ViSession io, ViConstString channelName, ViAttr id,
                             ViInt32* value);
ViStatus writeCallbackViInt32(ViSession vi, ViSession io, ViConstString channelName, ViAttr id,
                              ViInt32 value);
ViStatus readCallbackViInt64(ViSession vi, ViSession io, ViConstString channelName, ViAttr id,
                             ViInt64* value);
ViStatus writeCallbackViInt64(ViSession vi, ViSession io, ViConstString channelName, ViAttr id,
                              ViInt64 value);
ViStatus readCallbackViReal64(ViSession vi, ViSession io, ViConstString channelName, ViAttr id,
                              ViReal64* value);
// A NaN or an infinity is refused (0xBFFA0010), naming the attribute.
ViStatus writeCallbackViReal64(ViSession vi, ViSession io, ViConstString channelName, ViAttr id,
                               ViReal64 value);
// The text goes to the engine with Ivi_SetValInStringCallback; the engine's cached text is not used.
ViStatus readCallbackViString(ViSession vi, ViSession io, ViConstString channelName, ViAttr id,
                              ViConstString cacheValue);
// A null text is refused (0xBFFA0000) without reaching the attribute.
ViStatus writeCallbackViString(ViSession vi, ViSession io, ViConstString channelName, ViAttr id,
                               ViConstString value);

// Gives the attribute the driver's own default, as a fresh session has it; the engine's registered default
// is not used.
ViStatus resetCallback(ViSession vi, ViSession io, ViConstString channelName, ViAttr id);

// Whether an attribute ignores the channel name (the callbacks then pass none): no attribute does.
bool isChannelIndependentAttribute(std::uint32_t id);

}  // namespace qxVelmarQXFgenPlugin
