#include "config-plugin/qxjsonconfig_sae/deviceInterface/pxi/PXICreateNewSimulatedItem.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "config-plugin/qxjsonconfig/Keys.h"
#include "config-plugin/qxjsonlh/Json.h"
#include "foundation/caseFolding/CaseFolding.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/sysapicpp/HResultException.h"
#include "qxWfmScriptCompiler/qxcheckname/CheckName.h"

namespace qxjsonconfig_sae {
namespace {

namespace keys = qxjsonconfig::keys;

enum Tag : std::uint32_t {
    kSimulated = 0x1009000,
    kVendorName = 0x1004000,
    kModelName = 0x1006000,
    kChassisName = 0x100A000,
    kSlotNumber = 0x100B000,
    kUserAlias = 0x101F000,
};

// The line each refusal reports.
enum CheckLine : std::int32_t {
    kNotSimulatedLine = 34,
    kVendorLine = 94,
    kChassisLine = 122,
    kSlotLine = 140
};

constexpr char kVendor[] = "halvard";
constexpr unsigned int kDeviceId = 0xC4C4;
constexpr std::size_t kLongestAlias = 254;
constexpr std::int32_t kLowestSlot = 2;

void require(bool valid, CheckLine line) {
    if (!valid)
        throw sysapicpp::ValidationValueException(
            {"qxjsonconfig_sae/deviceInterface/pxi/PXICreateNewSimulatedItem", line,
             qx::identity::kComponentName, nullptr});
}

// The chassis number of "PXI<n>" (letter case ignored, n from 1 without leading zeros); nothing for any
// other name. A number beyond the signed 32-bit range is a failed conversion, not a refused name: it
// throws std::range_error, which the service's boundary reports as E_FAIL.
std::optional<std::int32_t> chassisNumberOf(const std::string& name) {
    // Setting bit 5 makes 'P', 'X' and 'I' small and makes nothing else one of "pxi".
    constexpr std::string_view kPrefix = "pxi";
    if (name.size() <= kPrefix.size() || !std::equal(kPrefix.begin(), kPrefix.end(), name.begin(),
                                                     [](char p, char c) { return (c | 0x20) == p; }))
        return std::nullopt;
    const char* digits = name.data() + kPrefix.size();
    const char* end = name.data() + name.size();
    if (*digits == '0' || !std::all_of(digits, end, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::int32_t number = 0;
    const auto [last, error] = std::from_chars(digits, end, number);
    if (error != std::errc() || last != end)
        throw std::range_error("The PXI chassis number " + std::string(digits, end) +
                               " does not fit a signed 32-bit number.");
    return number;
}

void checkAlias(const std::string& alias) {
    qxerr::Status status;
    qxcheckname::checkName(alias.c_str(), false, kLongestAlias, status);
    if (status.isError())
        qxerr::throwStatus(status);
}

}  // namespace

void PXICreateNewSimulatedItem::createNewItem(const sysapicpp::PropertyBagHandle& bag,
                                              qxjsonconfig::ConfigurationData& data,
                                              std::set<std::uint32_t>& accepted, cJSON* persisted) {
    require(bag.getBool(kSimulated), kNotSimulatedLine);
    accepted.insert(kSimulated);

    require(qxsstutf8::compareIgnoringCase(bag.getString(kVendorName), kVendor) == 0, kVendorLine);
    accepted.insert(kVendorName);

    const std::uint32_t productCode = models_.getModelNumber(bag.getString(kModelName).c_str());
    accepted.insert(kModelName);

    const std::optional<std::int32_t> chassis = chassisNumberOf(bag.getString(kChassisName));
    require(chassis.has_value(), kChassisLine);
    accepted.insert(kChassisName);

    const std::int32_t slot = bag.getInt32(kSlotNumber);
    require(slot >= kLowestSlot, kSlotLine);
    accepted.insert(kSlotNumber);

    std::string alias;
    if (bag.hasProperty(kUserAlias)) {
        alias = bag.getString(kUserAlias);
        checkAlias(alias);
        accepted.insert(kUserAlias);
    } else {
        alias = qxjsonconfig::makePXIAlias(*chassis, slot, data);
    }

    qxjsonlh::setObjectItem(persisted, keys::alias, alias);
    qxjsonlh::setObjectItem(persisted, keys::simulated, true);
    qxjsonlh::setObjectItem(persisted, keys::serial_number, std::string());
    qxjsonlh::setObjectItem(persisted, keys::device_id, kDeviceId);
    qxjsonlh::setObjectItem(persisted, keys::subsystem_id, static_cast<unsigned int>(productCode));
    qxjsonlh::setObjectItem(persisted, keys::pxi_chassis_number, static_cast<int>(*chassis));
    qxjsonlh::setObjectItem(persisted, keys::pxi_slot_number, static_cast<int>(slot));
}

}  // namespace qxjsonconfig_sae
