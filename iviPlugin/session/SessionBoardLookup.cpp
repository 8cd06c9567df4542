/*
 * Works out, before a session is opened, which channels and which product it will use.
 * resolveSessionChannels has two paths: a real board resolves the channel string against its
 * interface path, a simulated one against a model name. That name comes from getModelName, which
 * getProductId uses too, so the same resource name and driver setup lead both to the same model.
 * Nothing is kept between calls.
 */
#include "iviPlugin/session/SessionBoardLookup.h"

#include <bitset>

#include "foundation/constants/ProductCodes.h"
#include "foundation/qxerr/Exception.h"
#include "hardware/channelResolution/ChannelResolution.h"
#include "iviPlugin/session/SystemAPIHelper.h"
#include "qxslid/DriverSetup.h"
#include "qxslid/SystemAPIDeviceInformationRetriever.h"
#include "qxslid/channelStrings/SupportedProductId.h"

namespace qxVelmarQXFgenPlugin {

qxslid::DeviceInformation lookUpDevice(const std::string& resourceName) {
    qxerr::Status status;
    const qxslid::DeviceInformation device =
        qxslid::deviceInformationRetriever().getDeviceInformation(resourceName.c_str(), status);
    if (status.isError())
        qxerr::throwStatus(status);
    return device;
}

std::vector<std::uint32_t> getSessionChannels(const miivi::OptionStringInformationInterface& info,
                                              qxslid::DriverSetupParser& driverSetup) {
    // An absent tag becomes an empty string, which is resolved like any blank channel list.
    const std::string channels = readDriverSetupValue(driverSetup, "channels").value_or("");
    return resolveSessionChannels(info, driverSetup, channels.c_str());
}

std::vector<std::uint32_t> resolveSessionChannels(const miivi::OptionStringInformationInterface& info,
                                                  qxslid::DriverSetupParser& driverSetup,
                                                  const char* channelString) {
    // The order matters: with the simulate option set, the lookup is skipped, so this test does
    // not need the resource name to exist in the system configuration. A board found there but
    // marked as simulated takes the model path below.
    if (!info.simulate() && !lookUpDevice(info.resourceName()).isSimulated) {
        const SystemAPIDeviceAccessor device(info.resourceName().c_str());
        return resolveChannelsForDevice(device.getInterfacePath(), channelString);
    }
    const std::string model = getModelName(info.resourceName(), driverSetup);
    return resolveChannelsForSimulatedDevice(model.c_str(), channelString);
}

std::string getModelName(const std::string& resourceName, qxslid::DriverSetupParser& driverSetup) {
    // Tests whether the tag is present, not what it says, so a present tag wins over the resource
    // name.
    if (std::optional<std::string> model = readDriverSetupValue(driverSetup, "model"))
        return *model;
    if (!resourceName.empty())
        return getShortModelNameFromProductId(SystemAPIDeviceAccessor(resourceName.c_str()).getSubsystemId());
    return kDefaultModelName;
}

std::uint32_t getProductId(const std::string& resourceName, qxslid::DriverSetupParser& driverSetup) {
    return supportedProductIdOfModel(getModelName(resourceName, driverSetup).c_str());
}

std::uint64_t bitsetFromPositions(const std::vector<std::uint32_t>& channels) {
    std::bitset<32> mask;
    // Channels 0 and 2 give binary 101, which is 5. Order and duplicates make no difference, and
    // an empty list gives 0.
    for (const std::uint32_t channel : channels)
        mask.set(channel);
    return mask.to_ullong();
}

}  // namespace qxVelmarQXFgenPlugin
