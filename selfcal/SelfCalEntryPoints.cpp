/*
 * Exposes the self-calibration procedure as C functions, each a thin wrapper that picks an entry
 * point and the slots to read. runEntryPoint does the shared work: it checks the name, loads the
 * engine, fills the text slot, runs the entry point and lets the wrapper read the outputs before
 * the data space and engine are released. The only state kept here between calls is the
 * private-execution switch.
 */
#include <atomic>

#include "foundation/identity/Export.h"
#include "foundation/qxerr/Boundary.h"
#include "foundation/qxhtl/NameText.h"
#include "selfcal/EntryPointCall.h"
#include "selfcal/qx6634SelfCal.h"

namespace {

using qx6634selfcal::EngineBinding;
using qx6634selfcal::EntryPointCall;

// Atomic, because one thread may set it while others start calls; each call reads it once, when
// its call object is built.
std::atomic<std::int32_t> privateExecution{0};

// These values are the numbers handed to the engine, counted from 0 in this order, so a new entry
// must not shift them.
enum EntryPoint : std::int32_t {
    kEnableReport,
    kGetReport,
    kGetReportSize,
    kSelfCalibrate,
    kSelfCalibrateDevice
};
// Slot 4 holds the status for calls that return no data; for the report calls it holds the report
// or its length, and the status is in slot 6.
enum Slot : std::int32_t { kTextSlot = 0, kOutputSlot = 4, kOptionsSlot = 5, kReportStatusSlot = 6 };

// The name each entry point takes in its text slot.
const char* nameParameterOf(std::int32_t entryPoint) {
    return entryPoint == kSelfCalibrateDevice ? "devicePath" : "resourceName";
}

// Runs `entryPoint` with `text` in its text slot: `prepare(call)` adds further inputs, `read(call)` takes
// the outputs and answers the status. An engine failure answers its negative code and reads nothing, and a
// name that is not text never reaches the procedure.
template <typename Prepare, typename Read>
std::int32_t runEntryPoint(std::int32_t entryPoint, const char* text, Prepare&& prepare,
                           Read&& read) noexcept {
    std::int32_t result = 0;
    qxerr::Status status;
    // The function is noexcept, so an exception that got past this call would end the process.
    qxerr::callAtBoundary(status, [&] {
        qxsstutf8::requireUtf8Name(text, nameParameterOf(entryPoint));
        // Declared before the call object so that it is destroyed after it: that destructor still
        // calls engine functions.
        const EngineBinding engine;
        EntryPointCall call(engine, entryPoint, privateExecution.load() != 0);
        call.setText(kTextSlot, text);
        prepare(call);
        call.run();
        result = read(call);
    });
    // An error status wins over the result, which is still 0 when the failure came before read.
    return status.isError() ? status.code : result;
}

template <typename Read>
std::int32_t runEntryPoint(std::int32_t entryPoint, const char* text, Read&& read) noexcept {
    return runEntryPoint(
        entryPoint, text, [](EntryPointCall&) {}, std::forward<Read>(read));
}

std::int32_t statusSlot(const EntryPointCall& call) {
    return call.int32At(kOutputSlot);
}
std::int32_t reportStatusSlot(const EntryPointCall& call) {
    return call.int32At(kReportStatusSlot);
}

}  // namespace

extern "C" QX_EXPORT void SetExecuteProceduresInPrivateExecutionSystem(std::int32_t value) {
    privateExecution.store(value);
}

extern "C" QX_EXPORT std::int32_t qx6634SelfCal_EnableReport(const char* resourceName,
                                                             std::uint32_t options) {
    return runEntryPoint(
        kEnableReport, resourceName,
        [options](EntryPointCall& call) { call.setUInt32(kOptionsSlot, options); }, statusSlot);
}

extern "C" QX_EXPORT std::int32_t qx6634SelfCal_GetReport(const char* resourceName, void* reportBuffer,
                                                          std::int32_t bufferSize) {
    return runEntryPoint(kGetReport, resourceName, [=](const EntryPointCall& call) {
        // A null buffer skips only the copy; the status is still returned.
        if (reportBuffer)
            call.copyTextAt(kOutputSlot, reportBuffer, bufferSize);
        return reportStatusSlot(call);
    });
}

extern "C" QX_EXPORT std::int32_t qx6634SelfCal_GetReportSize(const char* resourceName,
                                                              std::int32_t* reportLength) {
    return runEntryPoint(kGetReportSize, resourceName, [=](const EntryPointCall& call) {
        if (reportLength)
            *reportLength = call.int32At(kOutputSlot);
        return reportStatusSlot(call);
    });
}

extern "C" QX_EXPORT std::int32_t qx6634SelfCal_SelfCalibrate(const char* resourceName) {
    return runEntryPoint(kSelfCalibrate, resourceName, statusSlot);
}

extern "C" QX_EXPORT std::int32_t qx6634SelfCal_SelfCalibrateWithDevicePath(const char* devicePath) {
    return runEntryPoint(kSelfCalibrateDevice, devicePath, statusSlot);
}
