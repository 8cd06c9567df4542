/*
 * Builds the object graph of the expert: paths and file first, then the bus iterators, PXI library
 * and attribute chain, then the configuration over them, and last the device factories,
 * registries, providers and items that work on that configuration. Once it is built, wiring()
 * hands out the parts the expert core needs.
 */
#include "config-plugin/qx6634_sae/SystemAPIExpertObjects.h"

#include "foundation/qxsysq/InstallDirectories.h"

namespace qx6634_sae {
namespace {

constexpr char kInterfaceName[] = "fgen_velmar";
constexpr char kConfigurationFolder[] = "qx-6634";
constexpr char kConfigurationFile[] = "qxfgen6634.config";
constexpr char kAliasBaseName[] = "FGEN";
constexpr std::int32_t kExpertEntryNumber = 0x40002000;
constexpr qxjsonconfig_sae::WiringConstants kWiringConstants{0, 0, 1, 0};
constexpr char kDriverPluginFile[] = "libqx6634qxfgenplugin.so";

// With a shared state directory of /var/lib this gives /var/lib/qx-6634, and the configuration
// path adds /qxfgen6634.config to it.
std::string configurationDirectoryPath() {
    std::string directory;
    qxsysq::getSharedStateDir(directory);
    return directory + "/" + kConfigurationFolder;
}

}  // namespace

// Initializers run in the order of the member declarations, and several depend on it:
// libraryStatus_ has to exist before library_ reports into it, and the alias factory and attribute
// chain read it afterwards to choose between the library and null.
SystemAPIExpertObjects::SystemAPIExpertObjects()
    : configurationDirectory_(configurationDirectoryPath()),
      configurationPath_(configurationDirectory_ + "/" + kConfigurationFile),
      file_(configurationPath_, true),
      interfaceNames_{kInterfaceName},
      iterators_(interfaceNames_.front()),
      library_(libraryStatus_),
      aliases_(libraryStatus_.isError() ? nullptr : &library_, kAliasBaseName),
      attributes_(aliases_, libraryStatus_.isError() ? nullptr : &library_),
      configuration_(file_, iterators_, attributes_),
      newItems_(models_, aliases_),
      hardwareDevices_(configuration_),
      diagnosticDeviceFactory_(configuration_),
      diagnosticDevices_(diagnosticDeviceFactory_),
      firmwareDeviceFactory_(configuration_),
      firmwareDevices_(firmwareDeviceFactory_),
      providers_({configuration_, models_, hardwareDevices_, diagnosticDevices_, firmwareDevices_, file_,
                  iterators_, attributes_},
                 kExpertEntryNumber, SystemAPIExpertInfo::kName, kWiringConstants, kDriverPluginFile),
      items_(services(), diagnosticDevices_, firmwareDevices_, providers_) {}

// Also called by the constructor while it initializes items_, so the four members used here must
// stay declared before items_.
qxjsonconfig_sae::ConfigurationServices SystemAPIExpertObjects::services() {
    return {configuration_, file_, iterators_, attributes_};
}

qxjsonconfig_sae::ExpertWiring SystemAPIExpertObjects::wiring() {
    return {
        configurationDirectory_, kInterfaceName, SystemAPIExpertInfo::kName, services(), items_, newItems_};
}

}  // namespace qx6634_sae
