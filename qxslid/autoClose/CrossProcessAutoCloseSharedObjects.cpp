#include "qxslid/autoClose/CrossProcessAutoCloseSharedObjects.h"

#include <cstdio>
#include <cstring>

#include "qxslid/SetupErrors.h"
#include "qxslid/sharedMemory/FixedSizeSharedMemory.h"

namespace qxslid {
namespace {

constexpr char kRegionObject[] = "CrossProcessAutoCloseThreadSharedMemory";
constexpr char kRequestObject[] = "CrossProcessAutoCloseThreadSemaphore";
constexpr char kAcknowledgeObject[] = "CrossProcessAutoCloseThreadReciprocalSemaphore";

std::unique_ptr<SemaphoreInterface> openSemaphore(const char* baseName, const SessionIdentity& identity,
                                                  const char* objectName, SharedObjectsAccess access,
                                                  qxerr::Status& status) {
    using qxVelmarQXFgenPlugin::nQXAPAL000::tSemaphore;
    std::string name;
    makeCrossProcessObjectName(baseName, identity, objectName, name, status);
    std::unique_ptr<SemaphoreInterface> semaphore;
    const auto mode =
        access == SharedObjectsAccess::createAnew ? tSemaphore::kCreateNew : tSemaphore::kOpenExisting;
    if (!status.isError())
        reportingMemoryFull(
            status, [&] { semaphore = std::make_unique<CrossProcessSemaphore>(name.c_str(), mode, status); });
    return semaphore;
}

}  // namespace

void makeCrossProcessObjectName(const char* baseName, const SessionIdentity& identity, const char* objectName,
                                std::string& name, qxerr::Status& status) {
    if (status.isError())
        return;
    char numbers[3 * 12 + 1];
    std::snprintf(
        numbers, sizeof numbers, "_%d_%d_%d", static_cast<std::int32_t>(identity.sessionHandle),
        static_cast<std::int32_t>(identity.registeringProcess.processID),
        static_cast<std::int32_t>(static_cast<std::uint32_t>(identity.registeringProcess.startTime)));
    reportingMemoryFull(status, [&] {
        name = baseName;
        name += objectName;
        name += numbers;
    });
}

std::uint32_t readSharedWord(SharedMemoryInterface& region, qxerr::Status& status) {
    if (status.isError() || !region.data() || region.size() < sizeof(std::uint32_t))
        return kStopped;
    std::uint32_t word;
    std::memcpy(&word, region.data(), sizeof word);
    return word;
}

void writeSharedWord(SharedMemoryInterface& region, std::uint32_t value, qxerr::Status& status) {
    if (!status.isError() && region.data() && region.size() >= sizeof value)
        std::memcpy(region.data(), &value, sizeof value);
}

void removeCrossProcessAutoCloseObjects(const char* baseName, const SessionIdentity& identity) {
    qxerr::Status status;
    std::string name;
    makeCrossProcessObjectName(baseName, identity, kRegionObject, name, status);
    if (!status.isError())
        FixedSizeSharedMemory::remove(name.c_str());
    for (const char* semaphore : {kRequestObject, kAcknowledgeObject}) {
        makeCrossProcessObjectName(baseName, identity, semaphore, name, status);
        if (!status.isError())
            CrossProcessSemaphore::remove(name.c_str());
    }
}

CrossProcessAutoCloseSharedObjects::CrossProcessAutoCloseSharedObjects(const char* baseName,
                                                                       std::uint64_t regionSize,
                                                                       const SessionIdentity& identity,
                                                                       SharedObjectsAccess access,
                                                                       qxerr::Status& status) {
    if (status.isError())
        return;
    std::string regionName;
    makeCrossProcessObjectName(baseName, identity, kRegionObject, regionName, status);
    if (status.isError())
        return;
    const bool owner = access == SharedObjectsAccess::createAnew;
    if (owner)
        removeCrossProcessAutoCloseObjects(baseName, identity);
    const ObjectCreation creation = owner ? ObjectCreation::createAnew : ObjectCreation::openExisting;
    reportingMemoryFull(status, [&] {
        region_ = std::make_unique<FixedSizeSharedMemory>(regionName.c_str(), regionSize, status, creation);
    });
    if (status.isError())
        return;
    request_ = openSemaphore(baseName, identity, kRequestObject, access, status);
    reciprocal_ = openSemaphore(baseName, identity, kAcknowledgeObject, access, status);
}

CrossProcessAutoCloseSharedObjects::~CrossProcessAutoCloseSharedObjects() {
    reciprocal_.reset();
    request_.reset();
    region_.reset();
}

std::unique_ptr<CrossProcessAutoCloseSharedObjectsInterface>
CrossProcessAutoCloseSharedObjectsFactory::create(const SessionIdentity& identity, SharedObjectsAccess access,
                                                  qxerr::Status& status) {
    std::unique_ptr<CrossProcessAutoCloseSharedObjectsInterface> objects;
    if (!status.isError())
        reportingMemoryFull(status, [&] {
            objects = std::make_unique<CrossProcessAutoCloseSharedObjects>(baseName_.c_str(), regionSize_,
                                                                           identity, access, status);
        });
    return objects;
}

}  // namespace qxslid
