// The plug-in session's attribute-configuration import and export and its self-calibration.
#include <type_traits>

#include "iviPlugin/session/FgenImporterExporter.h"
#include "iviPlugin/session/Session.h"
#include "session/QXFgenSession.h"

namespace qxVelmarQXFgenPlugin {

namespace sessionImportExport {

constexpr std::int32_t kFormatVersion = 1;
constexpr std::int32_t kOldestCompatibleFormatVersion = 1;

}  // namespace sessionImportExport

// Names come from the channels in use now, not from those the session was opened on, so the result
// goes stale when the session's channel table changes.
impexp::SessionInformation Session::describeSession() const {
    const std::vector<impexp::DeviceEntry> devices{{resourceName_, static_cast<std::int32_t>(productId_)}};
    return impexp::SessionInformation(resourceName_, channelInfo_.sessionChannelTable().allNames(),
                                      optionString_, devices, sessionImportExport::kFormatVersion,
                                      sessionImportExport::kOldestCompatibleFormatVersion);
}

// A description that cannot be made leaves the one in use whole: only a finished one is moved in.
static_assert(std::is_nothrow_move_assignable_v<impexp::SessionInformation>);

void Session::refreshSessionDescription() {
    // The channel names alone decide whether to rebuild; a difference in another field would not
    // be noticed here.
    if (sessionInformation_.channels != channelInfo_.sessionChannelTable().allNames())
        sessionInformation_ = describeSession();
}

FgenImporterExporter& Session::importerExporter() {
    // Runs on every call, not just the first, because the channel set may have changed since the
    // last import or export.
    refreshSessionDescription();
    if (!importerExporter_) {
        // The callback captures this, so the object must not outlive the session.
        importerExporter_ = std::make_unique<FgenImporterExporter>(
            sessionInformation_, *wrapper(), driverSession(), [this] { prepareForImport(); });
    }
    return *importerExporter_;
}

void Session::prepareForImport() {
    driverSession().resetAllAttributes();
    // Follows the reset so that values the engine cached before it are not taken for the current
    // ones.
    wrapper()->InvalidateAllAttributes(false);
}

void Session::importAttributeConfigurationBuffer(std::int32_t size, const char* configuration) {
    importerExporter().importConfigurationBuffer(size, configuration);
}

void Session::importAttributeConfigurationFile(const char* fileName) {
    importerExporter().importConfigurationFile(fileName);
}

std::int32_t Session::exportAttributeConfigurationBuffer(std::int32_t size, char* configuration) {
    // Comes first, so a refused export neither refreshes the description nor creates the
    // importer-exporter.
    checkExportAllowed();
    return importerExporter().exportConfigurationBuffer(size, configuration);
}

void Session::exportAttributeConfigurationFile(const char* fileName) {
    checkExportAllowed();
    importerExporter().exportConfigurationFile(fileName);
}

void Session::selfCal() {
    // A simulated session skips the calibration and returns as if it had succeeded.
    if (!simulated_)
        driverSession().selfCalibrate();
}

}  // namespace qxVelmarQXFgenPlugin
