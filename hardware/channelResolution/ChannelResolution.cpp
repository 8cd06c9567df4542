/*
 * Turns a channel string into channel numbers by building a channel table of the right size for
 * the parser; the device and simulated entry points differ in the proxy they create, then share
 * one path that reads the channel count and parses.
 */
#include "hardware/channelResolution/ChannelResolution.h"

#include <memory>

#include "hardware/VelmarHardwareDeviceInfo.h"
#include "hardware/driverProxy/VelmarDriverProxy.h"
#include "hardware/simulated/SimulatedVelmarDriverProxy.h"
#include "qxslid/channelStrings/ChanCapInfo.h"
#include "qxslid/channelStrings/ChannelStrings.h"
#include "qxslid/channelStrings/SupportedProductId.h"

namespace qxVelmarQXFgenPlugin {
namespace {

std::vector<std::uint32_t> resolveChannelsForBoard(std::shared_ptr<VelmarDriverProxyInterface> proxy,
                                                   const char* text) {
    const auto channelCount = static_cast<std::uint32_t>(readVelmarHardwareDeviceInfo(*proxy).channelCount);
    // The count is all that is needed from the board, so this reference is given up before
    // parsing, and a bad string is refused with it already gone.
    proxy.reset();
    return resolveChannelsForCount(channelCount, text);
}

}  // namespace

std::vector<std::uint32_t> resolveChannelsForCount(std::uint32_t channelCount, const char* text) {
    ChanCapInfo table(channelCount);
    qxslid::ChannelStringContext context(table);
    return qxslid::getChannelNumbers(context, text);
}

std::vector<std::uint32_t> resolveChannelsForDevice(const std::string& devicePath, const char* text) {
    return resolveChannelsForBoard(VelmarDriverProxy::create(devicePath), text);
}

std::vector<std::uint32_t> resolveChannelsForSimulatedDevice(const char* modelName, const char* text) {
    const std::uint32_t productId = supportedProductIdOfModel(modelName);
    return resolveChannelsForBoard(SimulatedVelmarDriverProxy::create(productId), text);
}

}  // namespace qxVelmarQXFgenPlugin
