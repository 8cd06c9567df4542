/*
 * Checks the properties that describe a new simulated PXI board and writes the board's
 * configuration entry as JSON. Each property passes through the same stages: presence, type, then
 * value, and its tag is added to the accepted set once it has passed. The first failure throws an
 * error from the catalogue, with the offending value, name or type attached as detail. The JSON
 * object is filled only after the last check, so a refused request leaves it as it was.
 */
#include "config-plugin/qxjsonconfig_sae/deviceInterface/pxi/PXICreateNewSimulatedItem.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "config-plugin/qxjsonconfig/AliasCheck.h"
#include "config-plugin/qxjsonconfig/Keys.h"
#include "config-plugin/qxjsonlh/Json.h"
#include "foundation/caseFolding/CaseFolding.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"

namespace qxjsonconfig_sae {
namespace {

namespace keys = qxjsonconfig::keys;
namespace catalogue = qxerr::catalogue;

// A tag added here also needs a row in kProperties, because ruleOf relies on finding one.
enum Tag : std::uint32_t {
    kSimulated = 0x1009000,
    kVendorName = 0x1004000,
    kModelName = 0x1006000,
    kChassisName = 0x100A000,
    kSlotNumber = 0x100B000,
    kUserAlias = 0x101F000,
};

constexpr char kVendor[] = "halvard";
constexpr unsigned int kDeviceId = 0xC4C4;
// Slot 1 and anything below it, negative numbers included, is refused; no upper bound is checked
// here.
constexpr std::int32_t kLowestSlot = 2;

// The detail of a refusal: the value given.
auto givenValue(const std::string& value) {
    // Captures the string by reference, so the string must outlive the throw that runs the
    // builder. The integer overload captures a copy and can take a literal such as 0.
    return [&value](qxerr::ElaborationBuilder& builder) {
        builder.addUsageString("kUsageTypeInvalidValue", value);
    };
}
auto givenValue(std::int32_t value) {
    return [value](qxerr::ElaborationBuilder& builder) {
        builder.addUsageInt32("kUsageTypeInvalidValue", value);
    };
}

// The properties a new board is described by, named as a refusal names them, with the type each takes.
struct PropertyRule {
    Tag tag;
    const char* name;
    zySysPropertyType type;
};
constexpr PropertyRule kProperties[] = {
    {kSimulated, "simulated (0x1009000)", kZySysBool},
    {kVendorName, "vendor name (0x1004000)", kZySysString},
    {kModelName, "model name (0x1006000)", kZySysString},
    {kChassisName, "chassis name (0x100A000)", kZySysString},
    {kSlotNumber, "slot number (0x100B000)", kZySysInt32},
    {kUserAlias, "user alias (0x101F000)", kZySysString},
};

struct TypeName {
    zySysPropertyType type;
    const char* name;
};
// Names used only in the text of a type refusal; the check itself compares the numeric types.
constexpr TypeName kTypeNames[] = {
    {kZySysBool, "boolean"},        {kZySysInt32, "int32"}, {kZySysUInt32, "uint32"},
    {kZySysDouble, "double"},       {kZySysGuid, "GUID"},   {kZySysString, "string"},
    {kZySysTimestamp, "timestamp"},
};

std::string typeName(std::int32_t type) {
    for (const TypeName& entry : kTypeNames)
        if (entry.type == type)
            return entry.name;
    // A type without a name in the table is shown as its decimal number, so the refusal still says
    // what was given.
    return std::to_string(type);
}

const PropertyRule& ruleOf(Tag tag) {
    // The result is dereferenced without a test against the end, which holds as long as each Tag
    // has its row in kProperties.
    return *std::find_if(std::begin(kProperties), std::end(kProperties),
                         [tag](const PropertyRule& property) { return property.tag == tag; });
}

// Raised before a present property is read, so that a value of another type is refused with a sentence
// naming the property and both types, as its absence is.
void requireType(const sysapicpp::PropertyBagHandle& bag, Tag tag) {
    const PropertyRule& rule = ruleOf(tag);
    std::int32_t given = 0;
    // Returns without refusing when the type cannot be read; the getter that follows then deals
    // with the property.
    if (bag.bag()->getPropertyType(tag, &given) != S_OK || given == rule.type)
        return;
    QXERR_THROW_ENTRY(catalogue::kErrorNewBoardPropertyWrongType, [&](qxerr::ElaborationBuilder& builder) {
        builder.addUsageString("kUsageTypePropertyName", rule.name)
            .addUsageString("kUsageTypeExpectedType", typeName(rule.type).c_str())
            .addUsageString("kUsageTypeGivenType", typeName(given).c_str());
    });
}

// Presence is tested before type, so a missing property is reported as missing and not as one of
// the wrong type.
void requireProperty(const sysapicpp::PropertyBagHandle& bag, Tag tag) {
    if (!bag.hasProperty(tag)) {
        QXERR_THROW_ENTRY(catalogue::kErrorNewBoardPropertyMissing, [&](qxerr::ElaborationBuilder& builder) {
            builder.addUsageString("kUsageTypeUnspecifiedProperty", ruleOf(tag).name);
        });
    }
    requireType(bag, tag);
}

// The chassis number of "PXI<n>" (letter case ignored, n from 1 without leading zeros); nothing for any
// other name. A number beyond the signed 32-bit range is a failed conversion, not a refused name: the
// service sees E_FAIL, with a sentence naming the name given.
std::optional<std::int32_t> chassisNumberOf(const std::string& name) {
    // Setting bit 5 makes 'P', 'X' and 'I' small and makes nothing else one of "pxi".
    constexpr std::string_view kPrefix = "pxi";
    // The length test comes first, so the three-character comparison cannot run past the name, and
    // "PXI" without a number is refused as well. For the case folding, 'P' is 0x50 and becomes
    // 0x70, which is 'p'.
    if (name.size() <= kPrefix.size() || !std::equal(kPrefix.begin(), kPrefix.end(), name.begin(),
                                                     [](char p, char c) { return (c | 0x20) == p; }))
        return std::nullopt;
    const char* digits = name.data() + kPrefix.size();
    const char* end = name.data() + name.size();
    // The first test refuses "PXI0" and "PXI01"; the second refuses "PXI2a" and also "PXI-1",
    // whose sign from_chars would otherwise accept.
    if (*digits == '0' || !std::all_of(digits, end, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::int32_t number = 0;
    const auto [last, error] = std::from_chars(digits, end, number);
    // With only digits left, the conversion can fail only by overflow: "PXI2147483647" gives a
    // number and "PXI2147483648" throws.
    if (error != std::errc() || last != end)
        QXERR_THROW_ENTRY(catalogue::kErrorNewBoardChassisNumberTooLarge, givenValue(name));
    return number;
}

}  // namespace

// The order of the blocks decides which error a request with several faults reports. After a
// refusal the accepted set still holds the tags that passed before it.
void PXICreateNewSimulatedItem::createNewItem(const sysapicpp::PropertyBagHandle& bag,
                                              qxjsonconfig::ConfigurationData& data,
                                              std::set<std::uint32_t>& accepted, cJSON* persisted) {
    requireProperty(bag, kSimulated);
    // The property must be present and also true; false is reported as the value 0.
    if (!bag.getBool(kSimulated))
        QXERR_THROW_ENTRY(catalogue::kErrorCannotAddNonSimulatedDevice, givenValue(0));
    accepted.insert(kSimulated);

    requireProperty(bag, kVendorName);
    const std::string vendor = bag.getString(kVendorName);
    // The vendor is compared without regard to letter case, and a refusal shows the spelling that
    // was given.
    if (qxsstutf8::compareIgnoringCase(vendor, kVendor) != 0)
        QXERR_THROW_ENTRY(catalogue::kErrorNewBoardVendorUnknown, givenValue(vendor));
    accepted.insert(kVendorName);

    requireProperty(bag, kModelName);
    // The mapper itself refuses an unknown model name, so no test of the product code follows.
    const std::uint32_t productCode = models_.getModelNumber(bag.getString(kModelName).c_str());
    accepted.insert(kModelName);

    requireProperty(bag, kChassisName);
    const std::string chassisName = bag.getString(kChassisName);
    const std::optional<std::int32_t> chassis = chassisNumberOf(chassisName);
    // Past this test the optional holds a number, which the alias and the chassis entry below rely
    // on when they dereference it.
    if (!chassis)
        QXERR_THROW_ENTRY(catalogue::kErrorNewBoardChassisInvalid, givenValue(chassisName));
    accepted.insert(kChassisName);

    requireProperty(bag, kSlotNumber);
    const std::int32_t slot = bag.getInt32(kSlotNumber);
    if (slot < kLowestSlot)
        QXERR_THROW_ENTRY(catalogue::kErrorNewBoardSlotInvalid, givenValue(slot));
    accepted.insert(kSlotNumber);

    std::string alias;
    // The alias is the one optional property. A given alias must have the right type and be valid
    // before it is accepted.
    if (bag.hasProperty(kUserAlias)) {
        requireType(bag, kUserAlias);
        alias = bag.getString(kUserAlias);
        qxjsonconfig::requireValidAlias(alias);
        accepted.insert(kUserAlias);
    } else {
        // Built from the chassis and slot checked above, together with the existing configuration
        // data. The alias tag is not added to the accepted set here, since the bag did not contain
        // it.
        alias = qxjsonconfig::makePXIAlias(*chassis, slot, data);
    }

    qxjsonlh::setObjectItem(persisted, keys::alias, alias);
    qxjsonlh::setObjectItem(persisted, keys::simulated, true);
    qxjsonlh::setObjectItem(persisted, keys::serial_number, std::string());
    qxjsonlh::setObjectItem(persisted, keys::device_id, kDeviceId);
    // The device id is the same for any board created here; the product code stored as the
    // subsystem id is what tells the models apart.
    qxjsonlh::setObjectItem(persisted, keys::subsystem_id, static_cast<unsigned int>(productCode));
    qxjsonlh::setObjectItem(persisted, keys::pxi_chassis_number, static_cast<int>(*chassis));
    qxjsonlh::setObjectItem(persisted, keys::pxi_slot_number, static_cast<int>(slot));
}

}  // namespace qxjsonconfig_sae
