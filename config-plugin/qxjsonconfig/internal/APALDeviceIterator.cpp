/*
 * Reads bus and device properties of the enumerated boards and turns platform statuses into
 * exceptions. The public getters pass a member-function pointer to shared helpers, which choose
 * between bus and device properties that way and check the status before handing out a value. The
 * token builder instead collects several bus properties under one status and checks it once at the
 * end. The getters and the token describe the enumeration's current position, which next() moves
 * on.
 */
#include "config-plugin/qxjsonconfig/internal/APALDeviceIterator.h"

#include <cstdio>

#include "foundation/qxapal/PlatformCodes.h"
#include "foundation/qxapal/ThrowingAPALStatus.h"

namespace qxjsonconfig::internal {
namespace {

using nQXAPALS100::tStatus;
using qx6634_sae::nQXAPAL000::tDeviceInterfaceIterator;
using PropertyRead = void (tDeviceInterfaceIterator::*)(const char*, void*, std::size_t, std::uint64_t*,
                                                        tStatus&) const;

// The size first (the probe's "buffer too small" is expected), then the content; its last byte dropped.
std::string readString(const tDeviceInterfaceIterator& enumeration, PropertyRead read, const char* name,
                       tStatus& status) {
    // The status may carry a failure from an earlier read, as it does in the token builder.
    // Nothing more is read then.
    if (status.isFatal())
        return {};
    // The size probe has a status of its own, so that the expected "buffer too small" does not
    // mark the caller's status as failed. Any other outcome is merged into it.
    tStatus probe;
    std::uint64_t count = 0;
    (enumeration.*read)(name, nullptr, 0, &count, probe);
    if (probe.code != qxVelmarQXFgenPlugin::nQXAPAL000::kErrorNoBuffers)
        tStatus::merge(status, probe);
    // Sized by the probe: a count of 6 reads 6 bytes and returns 5 characters.
    std::string value(static_cast<std::size_t>(count), '\0');
    (enumeration.*read)(name, value.data(), value.size(), nullptr, status);
    if (status.isFatal())
        return {};
    // pop_back on an empty string is undefined, and a property of size 0 leads here.
    if (!value.empty())
        value.pop_back();
    return value;
}

std::uint32_t readUInt32(const tDeviceInterfaceIterator& enumeration, PropertyRead read, const char* name,
                         tStatus& status) {
    std::uint32_t value = 0;
    (enumeration.*read)(name, &value, sizeof value, nullptr, status);
    return value;
}

void readStringOrThrow(const tDeviceInterfaceIterator& enumeration, PropertyRead read, const char* name,
                       std::string& value) {
    tStatus status;
    std::string read_ = readString(enumeration, read, name, status);
    tStatus::throwIfError(status);
    // The caller's string is touched only after the check, so a failed read leaves its old value
    // in place.
    value.swap(read_);
}

void readUInt32OrThrow(const tDeviceInterfaceIterator& enumeration, PropertyRead read, const char* name,
                       std::uint32_t& value) {
    tStatus status;
    const std::uint32_t read_ = readUInt32(enumeration, read, name, status);
    tStatus::throwIfError(status);
    // As with strings, the output keeps its old value when the read fails.
    value = read_;
}

}  // namespace

APALDeviceIterator::APALDeviceIterator(const char* interfaceName)
    : enumeration_(interfaceName, qxerr::ThrowingAPALStatus()) {}

void APALDeviceIterator::getBusPropertyString(const char* name, std::string& value) {
    readStringOrThrow(enumeration_, &tDeviceInterfaceIterator::getBusProperty, name, value);
}

void APALDeviceIterator::getBusPropertyUInt32(const char* name, std::uint32_t& value) {
    readUInt32OrThrow(enumeration_, &tDeviceInterfaceIterator::getBusProperty, name, value);
}

void APALDeviceIterator::getDevicePropertyString(const char* name, std::string& value) {
    readStringOrThrow(enumeration_, &tDeviceInterfaceIterator::getDeviceProperty, name, value);
}

void APALDeviceIterator::getDevicePropertyUInt32(const char* name, std::uint32_t& value) {
    readUInt32OrThrow(enumeration_, &tDeviceInterfaceIterator::getDeviceProperty, name, value);
}

std::string APALDeviceIterator::getInterfacePath() {
    tDeviceInterfaceIterator::tInterfacePath path{};
    tStatus status;
    enumeration_.getInterfacePath(path, status);
    tStatus::throwIfError(status);
    // The last counted byte is dropped, as for string properties. The test keeps a length of 0
    // from going below zero and gives an empty string.
    return std::string(path.text, path.length > 0 ? path.length - 1 : 0);
}

std::string APALDeviceIterator::getDriverName() {
    std::string name;
    tStatus status;
    enumeration_.getDeviceDirectoryName(name, status);
    tStatus::throwIfError(status);
    return name;
}

void APALDeviceIterator::next() {
    enumeration_.next();
}

bool APALDeviceIterator::atEnd() {
    return enumeration_.isEnd();
}

std::string APALPersistentTokenPCI::make(const tDeviceInterfaceIterator& enumeration) {
    // The rows are appended in this order, so moving a row or changing a format changes the token
    // of the boards. The two subsystem rows join without a separator: 0x1234 and 0xAB give
    // "&SUBSYS_123400AB".
    static constexpr struct {
        const char* format;
        const char* property;
    } parts[] = {{"PCI:VEN_%04X", "pciVendorID"},
                 {"&DEV_%04X", "pciDeviceID"},
                 {"&SUBSYS_%04X", "pciSubsystemVendorID"},
                 {"%04X", "pciSubsystemID"},
                 {"&REV_%02X/", "pciRevision"}};
    const PropertyRead bus = &tDeviceInterfaceIterator::getBusProperty;
    tStatus status;
    std::string token;
    for (const auto& part : parts) {
        // The widths in the formats are minimums. A full 32-bit value takes 8 digits, so the
        // longest row needs 16 characters and the null, which fits.
        char text[33];
        std::snprintf(text, sizeof text, part.format, readUInt32(enumeration, bus, part.property, status));
        token += text;
    }
    // The slot path comes last and tells apart boards whose IDs and revision are the same.
    token += readString(enumeration, bus, "pciSlotPath", status);
    // One check covers all the reads above. After a failure the partly built token is thrown away,
    // so a 0 formatted in place of an unread number never reaches the caller.
    tStatus::throwIfError(status);
    return token;
}

}  // namespace qxjsonconfig::internal
