/*
 * Turns each entry of QXQPXI_ENTRY_POINTS into a C function that calls the method of the same name
 * on the one PxiSystem, and gives the test functions a direct route to that same object. Devices
 * and faults set up by a test are therefore what the C calls see.
 */
#include "platform/qxqpxi/PxiSystem.h"
#include "platform/qxqpxi/qxqpxi.h"
#include "platform/qxqpxi/testing/QxQpxiTesting.h"

// Nothing may leave a C function of the library: every entry point catches everything.

using qxqpxi::detail::PxiSystem;

extern "C" {

// The alias gives the result type a single name, since const char*() is not valid syntax.
// ResultType() is then 0 for handles and numbers, null for the string, and a legal return
// expression for void.
#define QXQPXI_DEFINE(name, Result, parameters, arguments) \
    Result qxqpxi_##name parameters {                      \
        using ResultType = Result;                         \
        try {                                              \
            return PxiSystem::instance().name arguments;   \
        } catch (...) {                                    \
            return ResultType();                           \
        }                                                  \
    }
QXQPXI_ENTRY_POINTS(QXQPXI_DEFINE)
#undef QXQPXI_DEFINE

}  // extern "C"

namespace qxqpxi::testing {

void reset() {
    PxiSystem::instance().reset();
}

void addDevice(const qxqpxi_PCIAddress& address, std::uint32_t chassis, std::uint32_t slot) {
    PxiSystem::instance().addDevice(address, chassis, slot);
}

void failCall(const std::string& function, std::int32_t code, int times) {
    PxiSystem::instance().failCall(function, code, times);
}

void enableCallCounts(bool enabled) {
    PxiSystem::instance().enableCallCounts(enabled);
}

int callCount(const std::string& function) {
    return PxiSystem::instance().callCount(function);
}

std::size_t openHandleCount() {
    return PxiSystem::instance().openHandleCount();
}

std::size_t openContainerCount() {
    return PxiSystem::instance().openContainerCount();
}

}  // namespace qxqpxi::testing
