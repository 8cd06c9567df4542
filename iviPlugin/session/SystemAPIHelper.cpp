/*
 * Finds the one system-configuration item that a resource name denotes and confirms that this
 * driver lists it under that name. The constructor searches through the process-wide framework,
 * takes the single match as its own property bag, then walks the item's expert list by tag number.
 * The walk yields the name listed by the driver's expert, which is compared with the name asked
 * for and dropped, and the resource name under the other expert, which is kept. A name that finds
 * nothing and an item listed under another name are refused with the same error.
 */
#include "iviPlugin/session/SystemAPIHelper.h"

#include <memory>
#include <mutex>

#include "foundation/caseFolding/CaseFolding.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxhtl/NameText.h"
#include "foundation/sysapicpp/HResultException.h"

namespace qxVelmarQXFgenPlugin {
namespace {

constexpr char kSearchTarget[] = "//localhost/qx-vantor,qxfgen6634";
constexpr std::uint32_t kSearchMode = 2;
constexpr char kDriverExpert[] = "qxfgen6634";
constexpr char kVantorExpert[] = "qx-vantor";

constexpr std::int32_t kErrorAmbiguousResourceName = qxerr::catalogue::kErrorAmbiguousResourceName.code;

// Tags of entry 0 of an item's expert list; entry k adds k.
constexpr std::uint32_t kTagExpertCount = 0x101C000;
// Entry 2 has its resource name at 0x101D002. The next tag block starts at 0x101E000, 4096 further
// on, so the highest entry read, 4094, ends at 0x101DFFE and stays inside its own block.
constexpr std::uint32_t kTagExpertResourceName = 0x101D000;
constexpr std::uint32_t kTagExpertValue = 0x102A000;
constexpr std::uint32_t kTagExpertName = 0x101E000;
constexpr std::uint32_t kTagListedName = 0x101F000;
constexpr std::uint32_t kTagExpertGuid = 0x1022000;
constexpr std::uint32_t kTagExpertValue2 = 0x1037000;
constexpr std::uint32_t kTagExpertFlag = 0x1054000;
// The service's indexed properties end before entry 4095; the client reports reading past them as its own
// failure.
constexpr std::uint32_t kMaxExpertEntries = 4095;
constexpr qxerr::ErrorSite kPastLastEntrySite{"PropertyBagHandle.h", 357, qx::identity::kComponentName,
                                              nullptr};

std::mutex gFrameworkMutex;
sysapicpp::DeviceFrameworkHandle* gFramework = nullptr;  // never destroyed

struct ExpertEntry {
    std::string resourceName;
    std::string expertName;
    std::string listedName;
};

// Every property of the entry is read, so that a service failure on any of them is reported.
ExpertEntry readExpertEntry(const sysapicpp::PropertyBagHandle& item, std::uint32_t k) {
    ExpertEntry entry;
    entry.resourceName = item.getString(kTagExpertResourceName + k);
    item.getUInt32(kTagExpertValue + k);
    entry.expertName = item.getString(kTagExpertName + k);
    entry.listedName = item.getString(kTagListedName + k);
    item.getGuid(kTagExpertGuid + k);
    item.getUInt32(kTagExpertValue2 + k);
    item.getBool(kTagExpertFlag + k);
    return entry;
}

[[noreturn]] void throwNotThisDriversBoard(const char* resourceName) {
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_RESOURCE_UNKNOWN, [&](qxerr::ElaborationBuilder& b) {
        b.addUsageString("kUsageTypeInvalidIdentifier", resourceName);
    });
}

sysapicpp::PropertyBagHandle findUniqueItem(const char* resourceName) {
    if (!resourceName)
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_NULL_POINTER);
    qxsstutf8::requireUtf8Name(resourceName, "resourceName");
    sysapicpp::DeviceFrameworkHandle& framework = SystemAPIHelper::getFramework();
    const sysapicpp::DeviceAccessor filter = framework.createPropertyBag();
    filter.setResourceName(resourceName);
    const std::vector<sysapicpp::DeviceAccessor> items =
        framework.findItems(kSearchTarget, kSearchMode, filter);
    if (items.empty())
        throwNotThisDriversBoard(resourceName);
    // Several matches are refused rather than the first one taken, since the caller could
    // otherwise get a different board than it meant.
    if (items.size() > 1) {
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorAmbiguousResourceName, [&](qxerr::ElaborationBuilder& b) {
            b.addUsageString("kUsageTypeRequestedDeviceName", resourceName);
        });
    }
    return items.front();
}

}  // namespace

sysapicpp::DeviceFrameworkHandle& SystemAPIHelper::getFramework() {
    std::lock_guard<std::mutex> lock(gFrameworkMutex);
    if (!gFramework) {
        // The local owner frees the object if instantiate throws, and the shared pointer is set
        // only after success. The mutex is held throughout, so threads arriving together get one
        // framework.
        auto created = std::make_unique<sysapicpp::DeviceFrameworkHandle>();
        created->instantiate();
        gFramework = created.release();
    }
    return *gFramework;
}

// The property bag is a virtual base, so it is initialised first: the search has finished, or
// thrown, before the accessor base is built from its result.
SystemAPIDeviceAccessor::SystemAPIDeviceAccessor(const char* resourceName)
    : sysapicpp::PropertyBagHandle(findUniqueItem(resourceName)),
      sysapicpp::DeviceAccessor(static_cast<const sysapicpp::PropertyBagHandle&>(*this)) {
    const std::uint32_t count = getUInt32(kTagExpertCount);
    std::string listedByDriver;
    for (std::uint32_t k = 0; k < count; ++k) {
        // The check precedes the read: a count of 4095 reads entries 0 to 4094 and ends normally,
        // while 4096 reads the same entries and then throws.
        if (k == kMaxExpertEntries)
            throw sysapicpp::FailException(kPastLastEntrySite);
        const ExpertEntry entry = readExpertEntry(*this, k);
        // When an expert appears in several entries, the last one read wins.
        if (entry.expertName == kDriverExpert)
            listedByDriver = entry.listedName;
        else if (entry.expertName == kVantorExpert)
            vantorResourceName_ = entry.resourceName;
    }
    // Without an entry of the driver's expert the listed name stays empty, so a nonempty resource
    // name is refused here too.
    if (qxsstutf8::compareIgnoringCase(listedByDriver.c_str(), resourceName) != 0)
        throwNotThisDriversBoard(resourceName);
}

}  // namespace qxVelmarQXFgenPlugin
