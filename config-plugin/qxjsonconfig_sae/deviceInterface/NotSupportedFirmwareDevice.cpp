/*
 * Answers the version queries from two fields set at construction and turns down the firmware
 * requests. The capability queries return false, and a request made regardless passes its own line
 * constant to refuse, which throws and never returns.
 */
#include "config-plugin/qxjsonconfig_sae/deviceInterface/NotSupportedFirmwareDevice.h"

#include "foundation/sysapicpp/HResultException.h"

namespace qxjsonconfig_sae {
namespace {

// The lines the service's error reports name for each refused request.
enum RequestLine : std::int32_t {
    // These are fixed numbers, not taken from __LINE__, so moving code in this file does not alter
    // what an error report names.
    kUpdateFirmwareLine = 48,
    kUpdateFirmwareFromImageLine = 72,
    kUpdateFirmwareToVersionLine = 92,
    kFirmwareRequest4Line = 105,
    kFirmwareRequest5Line = 119,
};

// The noreturn attribute lets updateFirmware, which has a string result, end without a return
// statement.
[[noreturn]] void refuse(RequestLine line) {
    throw sysapicpp::NotImplException({"qxjsonconfig_sae/deviceInterface/NotSupportedFirmwareDevice", line,
                                       qx::identity::kComponentName, nullptr});
}

}  // namespace

bool NotSupportedFirmwareDevice::hasFirmwareVersion() {
    return hasVersion_;
}

// Empty for a default-constructed device, for which hasFirmwareVersion returns false.
std::string NotSupportedFirmwareDevice::getFirmwareVersion() {
    return version_;
}

bool NotSupportedFirmwareDevice::supportsFirmwareUpdate() {
    return false;
}

std::string NotSupportedFirmwareDevice::getFirmwareUpdateText() {
    return {};
}

std::string NotSupportedFirmwareDevice::updateFirmware(bool, std::uint32_t) {
    refuse(kUpdateFirmwareLine);
}

bool NotSupportedFirmwareDevice::supportsFirmwareImageUpdate() {
    return false;
}

void NotSupportedFirmwareDevice::updateFirmwareFromImage(const std::string&, bool, const std::string&,
                                                         CQXComPtr<IzySysFirmwareImage>&, bool&) {
    // Throws before image or result is touched, so the caller's variables keep their values.
    refuse(kUpdateFirmwareFromImageLine);
}

bool NotSupportedFirmwareDevice::supportsFirmwareVersionUpdate() {
    return false;
}

void NotSupportedFirmwareDevice::updateFirmwareToVersion(const std::string&, bool, const std::string&) {
    refuse(kUpdateFirmwareToVersionLine);
}

bool NotSupportedFirmwareDevice::supportsFirmwareRequest4() {
    return false;
}

void NotSupportedFirmwareDevice::firmwareRequest4(const std::string&) {
    refuse(kFirmwareRequest4Line);
}

void NotSupportedFirmwareDevice::firmwareRequest5(std::int32_t&, std::int32_t&, std::string&) {
    refuse(kFirmwareRequest5Line);
}

}  // namespace qxjsonconfig_sae
