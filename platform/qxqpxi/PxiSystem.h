#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/qxqpxi/qxqpxi.h"

namespace qxqpxi::detail {

// The state behind the entry points: one process-wide system of devices, items and containers. Every
// method takes the one mutex.
class PxiSystem {
public:
    // Made at first use and never destroyed: a thread still inside a call outlives exit().
    static PxiSystem& instance();

#define QXQPXI_DECLARE_METHOD(name, Result, parameters, arguments) Result name parameters;
    QXQPXI_ENTRY_POINTS(QXQPXI_DECLARE_METHOD)
#undef QXQPXI_DECLARE_METHOD

    void reset();
    void addDevice(const qxqpxi_PCIAddress& address, std::uint32_t chassis, std::uint32_t slot);
    void failCall(const std::string& function, std::int32_t code, int times);
    void enableCallCounts(bool enabled);
    int callCount(const std::string& function);
    std::size_t openHandleCount();
    std::size_t openContainerCount();

private:
    enum class Kind { session, chassis, slot, device, triggerBridge };
    struct Item {
        Kind kind;
        std::uint32_t chassis = 0;
        std::uint32_t slot = 0;
        qxqpxi_PCIAddress address{};
        std::string name;
    };
    struct Device {
        qxqpxi_PCIAddress address;
        std::uint32_t chassis;
        std::uint32_t slot;
    };
    struct Fault {
        std::int32_t code;
        int remaining;
    };

    // Counts the call and spends an armed fault; false when the call must fail.
    bool enter(const char* function, qxqpxi_Status* status);
    qxqpxi_Handle open(Item item);
    const Item* find(qxqpxi_Handle handle, qxqpxi_Status* status);
    std::vector<Item> contents(const Item& item, std::uint32_t kind);
    std::vector<std::uint32_t> chassisNumbers() const;

    std::mutex mutex_;
    std::vector<Device> devices_;
    std::map<qxqpxi_Handle, Item> items_;
    std::map<qxqpxi_Handle, std::vector<Item>> containers_;
    std::map<std::string, Fault> faults_;
    std::map<std::string, int> calls_;
    qxqpxi_Handle nextHandle_ = 1;
    bool counting_ = false;
};

void report(qxqpxi_Status* status, std::int32_t code);

}  // namespace qxqpxi::detail
