#pragma once

#include "miivi/iviwrapper/IviWrapperInterface.h"
#include "qxslid/DeviceInformationRetrieverInterface.h"
#include "qxslid/sessionInformationManager/SessionInformationManager.h"

// Questions about boards and sessions that the driver API answers. Each throws qxerr::Exception, a null
// output 0xBFFA0058 naming it.
namespace qxVelmarQXFgenPlugin {

// Whether a live session of any process holds the board of the resource name (multibyte locale text);
// isCalibrationSession is always VI_FALSE.
void isSessionInitialized(const qxslid::DeviceInformationRetrieverInterface& retriever,
                          qxslid::SessionInformationManagerInterface& manager, const char* resourceName,
                          ViBoolean* isInitialized, ViBoolean* isCalibrationSession);
void attributeWasSetByUser(miivi::IviWrapperInterface& wrapper, const char* channelName, ViAttr attributeId,
                           ViBoolean* wasSetByUser);
// VI_FALSE for an attribute the session does not have on the channel; VI_TRUE when the engine accepts it,
// also with a warning (which is recorded).
void isAttributeValid(miivi::IviWrapperInterface& wrapper, const char* channelName, ViAttr attributeId,
                      ViBoolean* isValid);
// The user name of the channel at the one-based index: copied with its terminator when bufferSize holds
// it (answer 0); otherwise the buffer is left alone and the size it needs is the answer. A null name is
// refused only with a nonzero bufferSize; a negative bufferSize is 0xBFFA000F, an index without a channel
// 0xBFFA0010.
ViInt32 getChannelName(miivi::IviWrapperInterface& wrapper, ViInt32 index, ViInt32 bufferSize, char* name);

}  // namespace qxVelmarQXFgenPlugin
