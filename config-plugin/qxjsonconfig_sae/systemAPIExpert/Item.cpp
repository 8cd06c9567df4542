/*
 * Carries out the operations on one board, identified by its token. Properties go to the composite
 * provider, renaming goes through a configuration transaction, and resets, tests, calibration and
 * firmware work go to the board's devices. Before an optional device operation the item asks
 * whether the device supports it and throws if not, so the device is not called for something it
 * has declined. The item owns its provider but only points to the diagnostic and firmware devices,
 * which must outlive it.
 */
#include "config-plugin/qxjsonconfig_sae/systemAPIExpert/Item.h"

#include <new>

#include "config-plugin/qxjsonconfig/SimpleRenamer.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/ItemName.h"
#include "foundation/sysapicpp/CzyDynamicPropertyBag.h"
#include "foundation/sysapicpp/HResultException.h"

namespace qxjsonconfig_sae {
namespace {

// Callers pass __LINE__, which expands where it is written, so the site records the throwing line
// and not this one.
constexpr qxerr::ErrorSite itemSite(std::int32_t line) {
    return {"qxjsonconfig_sae/systemAPIExpert/Item", line, qx::identity::kComponentName, nullptr};
}
constexpr qxerr::ErrorSite kImageSizeSite{"sysapicpp/BinaryImageHandle", 41, qx::identity::kComponentName,
                                          nullptr};

}  // namespace

Item::Item(std::string token, const ConfigurationServices& services, DiagnosticDeviceInterface& diagnostics,
           FirmwareDeviceInterface& firmware, std::unique_ptr<CompositePropertyProvider> provider)
    : token_(std::move(token)),
      services_(services),
      diagnostics_(&diagnostics),
      firmware_(&firmware),
      provider_(std::move(provider)) {}

CQXComPtr<IzySysPropertyBag4> Item::getProperties() {
    CQXComPtr<IzySysPropertyBag4> bag;
    try {
        bag = CzyDynamicPropertyBag::create();
    } catch (const std::bad_alloc&) {
        // Throws a plain HRESULT rather than a qxerr::ExceptionBase, so translateCurrentException
        // lets it pass on to its caller.
        throw E_OUTOFMEMORY;
    }
    provider_->getProperties(sysapicpp::PropertyBagHandle(bag.get()));
    return bag;
}

std::string Item::getName() const {
    return itemNameFromToken(token_);
}

void Item::rename(const std::string& newAlias, std::int32_t flags, std::string& otherName) {
    ConfigurationTransaction transaction(services_);
    qxjsonconfig::SimpleRenamer renamer(transaction.data());
    // Only bit 0 of the flags counts: 1 and 3 both pass true, 2 passes false.
    const qxjsonconfig::DeviceEntry* displaced = renamer.rename(token_, newAlias, (flags & 1) != 0);
    // The displaced entry belongs to the transaction's data, so its name is copied out before the
    // commit.
    const std::string displacedName = displaced ? itemNameFromToken(displaced->getToken()) : std::string();
    transaction.commit(services_);
    // Set only after the commit, so a failed rename leaves the caller's text alone.
    otherName = displacedName;
    // Drops what the provider holds from before the rename, so that the new alias is read next
    // time.
    provider_->invalidate();
}

// Runs the provider's set path in check-only mode. The caller gets the accepted tags and the text;
// the change flag is dropped because nothing is written.
void Item::checkProperties(const sysapicpp::PropertyBagHandle& bag, const sysapicpp::TagList& tags,
                           sysapicpp::TagSet& accepted, std::string& text) {
    bool report = false;
    provider_->setProperties(bag, tags, true, accepted, report, &text);
}

// The counterpart of checkProperties: here the accepted tags are dropped and the caller learns
// only whether something changed, as 1 or 0.
void Item::setProperties(const sysapicpp::PropertyBagHandle& bag, const sysapicpp::TagList& tags,
                         std::int32_t& report, std::string& text) {
    PropertyTagSet accepted;
    bool changed = false;
    provider_->setProperties(bag, tags, false, accepted, changed, &text);
    report = changed ? 1 : 0;
}

// An unsupported mode 0 counts as not implemented, but an unsupported mode 1 is an invalid mode,
// just like mode 2 or above. The result is written only on success.
void Item::reset(std::uint32_t mode, std::int32_t& result, std::string& text) {
    if (mode == 0) {
        if (!diagnostics_->supportsResetMode0())
            throw sysapicpp::NotImplException(itemSite(__LINE__));
        diagnostics_->resetMode0(text);
    } else if (mode == 1 && diagnostics_->supportsResetMode1()) {
        diagnostics_->resetMode1(text);
    } else {
        throw sysapicpp::InvalidModeException(itemSite(__LINE__));
    }
    result = 0;
}

// Mode 0 is run without asking for support; modes 1 and 2 are refused as invalid when the device
// lacks them.
void Item::selfTest(std::uint32_t mode, std::string& text) {
    if (mode == 0)
        diagnostics_->selfTestMode0(text);
    else if (mode == 1 && diagnostics_->supportsSelfTestMode1())
        diagnostics_->selfTestMode1(text);
    else if (mode == 2 && diagnostics_->supportsSelfTestMode2())
        diagnostics_->selfTestMode2(text);
    else
        throw sysapicpp::InvalidModeException(itemSite(__LINE__));
}

void Item::selfCalibrate(std::string& text) {
    if (!diagnostics_->supportsSelfCalibration())
        throw sysapicpp::NotImplException(itemSite(__LINE__));
    diagnostics_->selfCalibrate(text);
}

// Requires general firmware support and, unless the pointer is null, the one further capability it
// names. The null test comes before the call through the pointer, and the error site is this line
// whichever operation asked.
void Item::requireFirmware(bool (FirmwareDeviceInterface::*supported)()) {
    if (!firmware_->supportsFirmwareUpdate() || (supported && !(firmware_->*supported)()))
        throw sysapicpp::NotImplException(itemSite(__LINE__));
}

std::string Item::updateFirmware(bool flag, std::uint32_t value) {
    requireFirmware(nullptr);
    return firmware_->updateFirmware(flag, value);
}

void Item::updateFirmwareFromImage(const std::string& text1, bool flag, const std::string& text2,
                                   CQXComPtr<IzySysFirmwareImage>& image, bool& result) {
    requireFirmware(&FirmwareDeviceInterface::supportsFirmwareImageUpdate);
    // Starts at zero so that an image which reports no size is refused as a bad image instead of
    // reaching the device.
    std::uint64_t size = 0;
    sysapicpp::throwHResultException(image->getSize(&size), kImageSizeSite);
    if (size == 0)
        throw sysapicpp::FirmwareBadImageException(itemSite(__LINE__));
    firmware_->updateFirmwareFromImage(text1, flag, text2, image, result);
}

void Item::updateFirmwareToVersion(const std::string& text1, bool flag, const std::string& version,
                                   std::int32_t& result) {
    requireFirmware(&FirmwareDeviceInterface::supportsFirmwareVersionUpdate);
    // The versions are compared as exact texts, so "1.2" and "1.2.0" count as different and lead
    // to an update. A result of 1 means the version was already there and nothing was done; 0 is
    // set before the update starts, so it does not prove success.
    const bool current = firmware_->getFirmwareVersion() == version;
    result = current ? 1 : 0;
    if (!current)
        firmware_->updateFirmwareToVersion(text1, flag, version);
}

void Item::firmwareRequest4(const std::string& text) {
    requireFirmware(&FirmwareDeviceInterface::supportsFirmwareRequest4);
    firmware_->firmwareRequest4(text);
}

void Item::firmwareRequest5(std::int32_t& value1, std::int32_t& value2, std::string& text) {
    // Needs only general firmware support, unlike firmwareRequest4, which has a capability of its
    // own.
    requireFirmware(nullptr);
    firmware_->firmwareRequest5(value1, value2, text);
}

}  // namespace qxjsonconfig_sae
