/*
 * Implements the five entry points that runProcedure selects by number. Results go into slots of
 * the caller's data space, while statuses, report texts and the device opener come from the shared
 * engine state, read under its mutex. A report is answered only while its enabled flag is set,
 * which entry point 0 does.
 */
#include <fcntl.h>
#include <unistd.h>
#include <cerrno>

#include "platform/qxselfcalengine/EngineState.h"

namespace qxselfcalengine {
namespace {

constexpr std::int32_t kResourceNotFound = -52006;
constexpr std::int32_t kOsFault = -52008;

constexpr std::int32_t kNameSlot = 0;
constexpr std::int32_t kOutputSlot = 4;
constexpr std::int32_t kReportStatusSlot = 6;

// ENOENT gives kResourceNotFound; another failure, such as EACCES, gives kOsFault. The descriptor
// is closed at once because only the ability to open matters.
std::int32_t openAsFile(const char* path) {
    const int descriptor = ::open(path, O_RDWR | O_CLOEXEC);
    if (descriptor < 0)
        return errno == ENOENT ? kResourceNotFound : kOsFault;
    ::close(descriptor);
    return 0;
}

// An entry point without a configured status answers 0. Takes the mutex, so callers must not hold
// it.
std::int32_t configuredStatus(std::int32_t entryPoint) {
    std::lock_guard lock(engineState().mutex);
    const auto found = engineState().statuses.find(entryPoint);
    return found == engineState().statuses.end() ? 0 : found->second;
}

std::string resourceName(QxEngineDataSpace& dataSpace) {
    std::string name;
    readText(dataSpace, kNameSlot, name);
    return name;
}

std::string reportOf(const std::string& name) {
    std::lock_guard lock(engineState().mutex);
    const auto found = engineState().reports.find(name);
    return found != engineState().reports.end() && found->second.enabled ? found->second.text : std::string();
}

void enableReport(QxEngineDataSpace& dataSpace) {
    {
        // The inner scope releases the mutex before configuredStatus locks it again. operator[]
        // creates a missing entry, so a report can be enabled before its text is set.
        std::lock_guard lock(engineState().mutex);
        engineState().reports[resourceName(dataSpace)].enabled = true;
    }
    int32Cell(dataSpace, kOutputSlot) = configuredStatus(0);
}

void getReport(QxEngineDataSpace& dataSpace) {
    writeText(dataSpace, kOutputSlot, reportOf(resourceName(dataSpace)));
    int32Cell(dataSpace, kReportStatusSlot) = configuredStatus(1);
}

void getReportSize(QxEngineDataSpace& dataSpace) {
    int32Cell(dataSpace, kOutputSlot) = static_cast<std::int32_t>(reportOf(resourceName(dataSpace)).size());
    int32Cell(dataSpace, kReportStatusSlot) = configuredStatus(2);
}

void selfCalibrate(QxEngineDataSpace& dataSpace) {
    int32Cell(dataSpace, kOutputSlot) = configuredStatus(3);
}

void selfCalibrateDevice(QxEngineDataSpace& dataSpace) {
    QxEngineDeviceOpener opener = nullptr;
    {
        // The opener is copied out and called without the lock, so it may itself use functions
        // that lock the engine state.
        std::lock_guard lock(engineState().mutex);
        opener = engineState().opener;
    }
    const std::string path = resourceName(dataSpace);
    const std::int32_t opened = opener ? opener(path.c_str()) : openAsFile(path.c_str());
    int32Cell(dataSpace, kOutputSlot) = opened < 0 ? opened : configuredStatus(4);
}

using Procedure = void (*)(QxEngineDataSpace&);
// The index is the entry point number and must agree with the number each procedure gives
// configuredStatus.
constexpr Procedure kProcedures[kEntryPointCount] = {enableReport, getReport, getReportSize, selfCalibrate,
                                                     selfCalibrateDevice};

}  // namespace

bool isTextSlot(std::int32_t entryPoint, std::int32_t slot) {
    return slot == kNameSlot || (entryPoint == 1 && slot == kOutputSlot);
}

void runProcedure(std::int32_t entryPoint, QxEngineDataSpace& dataSpace) {
    // No range check here: entryPoint must lie from 0 to kEntryPointCount - 1.
    kProcedures[entryPoint](dataSpace);
}

}  // namespace qxselfcalengine
