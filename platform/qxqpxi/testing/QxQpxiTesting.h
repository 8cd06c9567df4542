#pragma once

// Test control of the PXI query library stand-in (libqxqpxi.so.1). Only tests include this header.
//
// The system is a list of devices, each at a PCI address in a chassis and slot; the chassis and slots
// are those the devices name, and every chassis has one trigger bridge. A device answers attribute 4096
// with its chassis number, 8200 with its slot number and 12288-12290 with its bus, device and function;
// a chassis answers 4096, a slot 4096 and 8200. All functions are thread-safe; tests call `reset` first.

#include <cstdint>
#include <string>

#include "platform/qxqpxi/qxqpxi.h"

namespace qxqpxi::testing {

// Forgets devices, handles, containers, faults and call counts; counting is turned off.
QXQPXI_EXPORT void reset();
QXQPXI_EXPORT void addDevice(const qxqpxi_PCIAddress& address, std::uint32_t chassis, std::uint32_t slot);

// The next `times` calls of `function` (without its prefix) that take a status answer `code` and do
// nothing else; a negative `times` arms the fault until reset.
QXQPXI_EXPORT void failCall(const std::string& function, std::int32_t code, int times = 1);

// Calls are counted only while counting is on.
QXQPXI_EXPORT void enableCallCounts(bool enabled);
QXQPXI_EXPORT int callCount(const std::string& function);
// Item handles and containers not yet closed or destroyed.
QXQPXI_EXPORT std::size_t openHandleCount();
QXQPXI_EXPORT std::size_t openContainerCount();

// Resets the stand-in and turns counting on when it begins; resets it when it ends.
class ScopedPxiSystem {
public:
    ScopedPxiSystem() {
        reset();
        enableCallCounts(true);
    }
    ~ScopedPxiSystem() { reset(); }
    ScopedPxiSystem(const ScopedPxiSystem&) = delete;
    ScopedPxiSystem& operator=(const ScopedPxiSystem&) = delete;
};

}  // namespace qxqpxi::testing
