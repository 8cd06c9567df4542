#pragma once

#include <cstdint>
#include <vector>

#include "config-plugin/qxqpxi/QPXILibrary.h"

namespace qxqpxi {

using PCIAddress = qxqpxi_PCIAddress;

// Owns one item handle of the PXI query library (0 for none): destruction closes it, copying duplicates
// it (a handle of 0 copies without a call). Every call that fails raises qxerr::Exception with the
// library's status. One thread at a time per item.
class Item {
public:
    Item(QPXILibrary& library, qxqpxi_Handle handle) noexcept : library_(&library), handle_(handle) {}
    Item(const Item& other);
    Item(Item&& other) noexcept : library_(other.library_), handle_(other.handle_) { other.handle_ = 0; }
    Item& operator=(const Item& other);
    virtual ~Item();

    virtual std::uint32_t getU32Attribute(std::uint32_t attribute) const;
    virtual const char* getStringAttribute(std::uint32_t attribute) const;
    virtual std::vector<Item> getItems(std::uint32_t containerKind) const;

    qxqpxi_Handle handle() const noexcept { return handle_; }

protected:
    QPXILibrary& library() const noexcept { return *library_; }
    void adopt(qxqpxi_Handle handle) noexcept { handle_ = handle; }
    qxqpxi_Handle openContaining(std::uint32_t kind) const;
    // The items of a container, each wrapped as T.
    template <typename T>
    std::vector<T> itemsOf(std::uint32_t containerKind) const;

private:
    QPXILibrary* library_;
    qxqpxi_Handle handle_;
};

class Chassis;

class Device : public Item {
public:
    using Item::Item;
    Item getSlot() const;
    Chassis getChassis() const;
    // (0, bus, device, function).
    PCIAddress getAddress() const;
};

class TriggerBridge : public Item {
public:
    using Item::Item;
    Chassis getChassis() const;
};

class Slot : public Item {
public:
    using Item::Item;
    std::vector<Device> getDevices() const;
    Chassis getChassis() const;
};

class Chassis : public Item {
public:
    using Item::Item;
    std::vector<Slot> getSlots() const;
    std::vector<TriggerBridge> getTriggerBridges() const;
};

class Session : public Item {
public:
    // Opens a session with the given option (1 in every use).
    Session(QPXILibrary& library, std::uint32_t option);
    Device openDevice(const PCIAddress& address) const;
    Chassis openChassis(std::uint32_t number) const;
    std::vector<Chassis> getAllChassis() const;
    std::uint32_t waitForInvalidation(std::uint32_t timeoutMilliseconds) const;
    void cancelWait() const;
};

}  // namespace qxqpxi
