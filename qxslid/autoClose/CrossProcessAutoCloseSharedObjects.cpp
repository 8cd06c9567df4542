#include "qxslid/autoClose/CrossProcessAutoCloseSharedObjects.h"

#include <cstdio>
#include <cstring>

#include "qxslid/SetupErrors.h"
#include "qxslid/sharedMemory/FixedSizeSharedMemory.h"

namespace qxslid {
namespace {

std::unique_ptr<SemaphoreInterface> openSemaphore(const char* baseName, const SessionIdentity& identity,
                                                  const char* objectName, qxerr::Status& status) {
    std::string name;
    makeCrossProcessObjectName(baseName, identity, objectName, name, status);
    std::unique_ptr<SemaphoreInterface> semaphore;
    if (!status.isError())
        reportingMemoryFull(status, [&] {
            semaphore = std::make_unique<CrossProcessSemaphore>(
                name.c_str(), qxVelmarQXFgenPlugin::nQXAPAL000::tSemaphore::kOpenOrCreate, status);
        });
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
    if (status.isError() || !region.data())
        return kStopped;
    std::uint32_t word;
    std::memcpy(&word, region.data(), sizeof word);
    return word;
}

void writeSharedWord(SharedMemoryInterface& region, std::uint32_t value, qxerr::Status& status) {
    if (!status.isError() && region.data())
        std::memcpy(region.data(), &value, sizeof value);
}

CrossProcessAutoCloseSharedObjects::CrossProcessAutoCloseSharedObjects(const char* baseName,
                                                                       std::uint64_t regionSize,
                                                                       const SessionIdentity& identity,
                                                                       qxerr::Status& status) {
    if (status.isError())
        return;
    std::string regionName;
    makeCrossProcessObjectName(baseName, identity, "CrossProcessAutoCloseThreadSharedMemory", regionName,
                               status);
    if (status.isError())
        return;
    reportingMemoryFull(status, [&] {
        region_ = std::make_unique<FixedSizeSharedMemory>(regionName.c_str(), regionSize, status);
    });
    if (status.isError())
        return;
    request_ = openSemaphore(baseName, identity, "CrossProcessAutoCloseThreadSemaphore", status);
    reciprocal_ = openSemaphore(baseName, identity, "CrossProcessAutoCloseThreadReciprocalSemaphore", status);
}

CrossProcessAutoCloseSharedObjects::~CrossProcessAutoCloseSharedObjects() {
    reciprocal_.reset();
    request_.reset();
    region_.reset();
}

std::unique_ptr<CrossProcessAutoCloseSharedObjectsInterface>
CrossProcessAutoCloseSharedObjectsFactory::create(const SessionIdentity& identity, qxerr::Status& status) {
    std::unique_ptr<CrossProcessAutoCloseSharedObjectsInterface> objects;
    if (!status.isError())
        reportingMemoryFull(status, [&] {
            objects = std::make_unique<CrossProcessAutoCloseSharedObjects>(baseName_.c_str(), regionSize_,
                                                                           identity, status);
        });
    return objects;
}

}  // namespace qxslid
