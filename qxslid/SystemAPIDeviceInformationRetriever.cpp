/*
 * Turns a resource name into the identifier, product, simulation flag and serial number of a
 * device. findDevice starts the framework if needed, looks the resource up and replaces lookup
 * failures with one configured error code that carries the original as a comment.
 * getDeviceInformation then reads the properties one after another from the resource found. The
 * status links these steps: once it holds an error, the remaining reads are skipped and their
 * fields get zero or false.
 */
#include "qxslid/SystemAPIDeviceInformationRetriever.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxhtl/NameText.h"
#include "foundation/sysapicpp/TextConversion.h"
#include "qxslid/COMString.h"
#include "qxslid/PropertyTags.h"
#include "qxslid/SetupErrors.h"
#include "qxslid/SysAPIFrameworkMgr.h"

namespace qxslid {
namespace {

// Never destroyed: a lookup still running while the process exits uses it.
const SystemAPIDeviceInformationRetriever& gRetriever =
    *new SystemAPIDeviceInformationRetriever("qxfgen6634", qxerr::catalogue::ERR_RESOURCE_UNKNOWN.code);

// Gives an empty string for null text or an earlier error. Exceptions of the conversion end here
// and become status errors, with exhausted memory kept apart from other failures.
std::wstring toWide(const char* text, qxerr::Status& status) {
    std::wstring wide;
    if (status.isError() || !text)
        return wide;
    try {
        wide = sysapicpp::toWideString(std::string(text)).c_str();
    } catch (const std::bad_alloc&) {
        raiseMemoryFull(status);
    } catch (...) {
        raiseSoftwareFault(status);
    }
    return wide;
}

// A property read: its value, or its code recorded and the value left alone.
template <class T>
bool readProperty(HRESULT (IzySysPropertyBag::*get)(std::uint32_t, T*), IzySysPropertyBag& resource,
                  std::uint32_t tag, T& value, qxerr::Status& status) {
    if (status.isError())
        return false;
    // Any result other than S_OK counts as a failure, including success codes such as S_FALSE.
    const HRESULT result = (resource.*get)(tag, &value);
    if (result != S_OK)
        raiseServiceFailure(status, result);
    return result == S_OK;
}

bool isZero(const GUID& guid) {
    return guid == GUID{};
}

// Builds an identifier from three location numbers for a resource without a usable GUID. It
// applies to location kind 1 only; another kind raises a software fault.
DeviceIdentifier fromLocation(IzySysPropertyBag& resource, qxerr::Status& status) {
    std::uint32_t kind = 0;
    if (!readProperty(&IzySysPropertyBag::getUInt32, resource, propertyTags::kLocationKind, kind, status))
        return {};
    if (kind != 1) {
        raiseSoftwareFault(status);
        return {};
    }
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::uint32_t z = 0;
    if (!readProperty(&IzySysPropertyBag::getUInt32, resource, propertyTags::kLocationX, x, status) ||
        !readProperty(&IzySysPropertyBag::getUInt32, resource, propertyTags::kLocationY, y, status) ||
        !readProperty(&IzySysPropertyBag::getUInt32, resource, propertyTags::kLocationZ, z, status))
        return {};
    DeviceIdentifier id;
    // The low half of y goes to data2 and the high half to data3: y = 0x00020001 gives 1 and 2.
    id.data1 = x;
    id.data2 = static_cast<std::uint16_t>(y & 0xFFFF);
    id.data3 = static_cast<std::uint16_t>(y >> 16);
    // Stores z with its lowest byte first in data4[2] to data4[5], independent of the machine's
    // byte order: z = 0x04030201 gives 1, 2, 3, 4. The other bytes of data4 are not set here.
    for (int byte = 0; byte < 4; ++byte)
        id.data4[2 + byte] = static_cast<std::uint8_t>(z >> (8 * byte));
    return id;
}

DeviceIdentifier readDeviceId(IzySysPropertyBag& resource, qxerr::Status& status) {
    if (status.isError())
        return {};
    GUID guid{};
    // A failed GUID read is not reported, because the location is the second source; only a
    // failure there reaches the status.
    if (resource.getGuid(propertyTags::kDeviceGuid, &guid) != S_OK || isZero(guid))
        return fromLocation(resource, status);
    DeviceIdentifier id;
    id.data1 = guid.Data1;
    id.data2 = guid.Data2;
    id.data3 = guid.Data3;
    std::copy(std::begin(guid.Data4), std::end(guid.Data4), id.data4);
    return id;
}

std::uint32_t readProductId(IzySysPropertyBag& resource, qxerr::Status& status) {
    if (status.isError())
        return 0;
    std::uint32_t product = 0;
    HRESULT result = resource.getUInt32(propertyTags::kProductId, &product);
    // The family product is asked for only when the product property does not exist. Another
    // failure is reported as it is, so a read error is not hidden behind a different number.
    if (result == ZYSYS_E_PROPERTY_NOT_FOUND)
        result = resource.getUInt32(propertyTags::kFamilyProductId, &product);
    if (result != S_OK) {
        raiseServiceFailure(status, result);
        return 0;
    }
    return product;
}

bool readIsSimulated(IzySysPropertyBag& resource, qxerr::Status& status) {
    // getBool delivers its flag as a 32-bit integer, hence the comparison with 1 instead of a
    // bool.
    std::int32_t simulated = 0;
    return readProperty(&IzySysPropertyBag::getBool, resource, propertyTags::kSimulated, simulated, status) &&
           simulated == 1;
}

}  // namespace

void hexValueOfWideText(const COMString& text, std::uint32_t* value, qxerr::Status& status) {
    if (status.isError())
        return;
    std::string narrow;
    text.toNarrow(narrow, status);
    if (status.isError())
        return;
    unsigned int parsed = 0;
    // The text is read as hexadecimal even without a prefix: "1A2B" gives 6699. When no number can
    // be read, *value keeps what it held.
    if (std::sscanf(narrow.c_str(), "%x", &parsed) != 1) {
        addElaboration(raiseSoftwareFault(status), status, "Integer not found in string!");
        return;
    }
    *value = parsed;
}

namespace {

std::uint32_t readSerialNumber(IzySysPropertyBag& resource, qxerr::Status& status) {
    if (status.isError())
        return 0;
    COMString serial;
    if (const HRESULT result = resource.getString(propertyTags::kSerialNumber, serial.out());
        result != S_OK) {
        raiseServiceFailure(status, result);
        return 0;
    }
    std::uint32_t number = 0;
    // An empty serial text is accepted as number 0, whereas text without a hexadecimal number
    // raises.
    if (serial.length() != 0)
        hexValueOfWideText(serial, &number, status);
    return number;
}

}  // namespace

CQXComPtr<IzySysPropertyBag> SystemAPIDeviceInformationRetriever::findDevice(const char* resourceName,
                                                                             qxerr::Status& status) const {
    if (!qxsstutf8::checkUtf8Name(resourceName, "resourceName", status))
        return {};
    // Must come before the search, which raises a software fault if no framework was ever started.
    // For later calls it does nothing.
    SysAPIFrameworkMgr::startInitialization(toWide(expertName_, status), status);
    const std::wstring name = toWide(resourceName, status);
    CQXComPtr<IzySysPropertyBag> resource;
    SysAPIFrameworkMgr::findResource(name.c_str(), resource, status);
    // A search without hits leaves the status free of errors, so the pointer has to be tested as
    // well.
    if (resource.get() && status.code != ZYSYS_E_ITEM_NOT_FOUND)
        return resource;
    char original[49];
    // Saves the code before it is cleared below. The longest text takes 28 bytes with its
    // terminator: 16 for the words, 11 for a number such as -2147483648. A search without hits
    // typically gives 0 here.
    std::snprintf(original, sizeof original, "Original error: %d", status.code);
    // The status must be emptied first, because a raise does nothing while an error is present and
    // the configured code would be lost.
    status.code = 0;
    qxerr::Status::setDetail(status, nullptr);
    qxerr::ElaborationBuilder refusal =
        QXERR_RAISE_FORWARDED(status, errorCodeIfAliasNotFound, qxerr::forwarded::errorCodeIfAliasNotFound);
    // The name is added only if there is one, so that a null pointer is not passed on as text.
    if (resourceName)
        refusal.addUsageString("kUsageTypeRequestedDeviceName", resourceName);
    refusal.addComment(original);
    return {};
}

DeviceInformation SystemAPIDeviceInformationRetriever::getDeviceInformation(const char* resourceName,
                                                                            qxerr::Status& status) const {
    DeviceInformation info;
    if (status.isError())
        return info;
    const CQXComPtr<IzySysPropertyBag> resource = findDevice(resourceName, status);
    // Guards the dereferences below: findDevice returns an empty pointer when it refuses the name.
    if (status.isError())
        return info;
    // The order decides which failure is reported when several properties cannot be read: the
    // first one, starting with the identifier.
    info.deviceId = readDeviceId(*resource.get(), status);
    info.productId = readProductId(*resource.get(), status);
    info.isSimulated = readIsSimulated(*resource.get(), status);
    info.serialNumber = readSerialNumber(*resource.get(), status);
    return info;
}

const SystemAPIDeviceInformationRetriever& deviceInformationRetriever() {
    return gRetriever;
}

}  // namespace qxslid
