/*
 * Models a PXI system as a flat list of devices, in which a chassis or slot exists only because
 * some device names it. Open calls store a copy of an item under a new handle, and container calls
 * store a snapshot of a list of items. A typical call takes the lock, passes enter, which may
 * spend an armed fault, looks up its handle and only then does its work; failures go through
 * report and return 0 or null. Handles and containers live until the caller releases them or reset
 * clears everything.
 */
#include "platform/qxqpxi/PxiSystem.h"

#include <algorithm>
#include <set>

namespace qxqpxi::detail {
namespace {

std::string chassisName(std::uint32_t chassis) {
    return "PXI" + std::to_string(chassis);
}

std::string slotName(std::uint32_t chassis, std::uint32_t slot) {
    return chassisName(chassis) + "Slot" + std::to_string(slot);
}

}  // namespace

// Only the code: the caller's fresh status has no detail to keep in step.
void report(qxqpxi_Status* status, std::int32_t code) {
    // Keeps the first error. A code replaces 0, and an error replaces a warning: 5 gives way to
    // -89201, but -89200 stays when -89201 follows. A null status is ignored.
    if (status && (status->code == 0 || (status->code > 0 && code < 0)))
        status->code = code;
}

PxiSystem& PxiSystem::instance() {
    // Initialising a local static is thread-safe, so first calls that race still share one object.
    static PxiSystem& system = *new PxiSystem;
    return system;
}

// The caller must already hold mutex_, as for the other private helpers.
bool PxiSystem::enter(const char* function, qxqpxi_Status* status) {
    // Counted before the fault check, so calls made to fail are counted too.
    if (counting_)
        ++calls_[function];
    const auto fault = faults_.find(function);
    // Without a status there is nowhere to put the code, so the fault is not spent and the call
    // goes ahead. The void entry points pass null and so cannot be made to fail.
    if (!status || fault == faults_.end())
        return true;
    report(status, fault->second.code);
    // With 2 armed, the first call leaves 1 and the second reaches 0 and erases the fault, so the
    // third passes. A negative count is not decremented and stays armed until reset or a new
    // failCall.
    if (fault->second.remaining > 0 && --fault->second.remaining == 0)
        faults_.erase(fault);
    return false;
}

qxqpxi_Handle PxiSystem::open(Item item) {
    const qxqpxi_Handle handle = nextHandle_++;
    items_.emplace(handle, std::move(item));
    return handle;
}

// The pointer stays valid while open() adds items, because std::map does not move its elements,
// but not after the item is closed.
const PxiSystem::Item* PxiSystem::find(qxqpxi_Handle handle, qxqpxi_Status* status) {
    const auto found = items_.find(handle);
    if (found != items_.end())
        return &found->second;
    report(status, qxqpxi_ErrorInvalidHandle);
    return nullptr;
}

std::vector<std::uint32_t> PxiSystem::chassisNumbers() const {
    // The set drops duplicates and sorts: devices in chassis 2, 1 and 2 give {1, 2}.
    std::set<std::uint32_t> numbers;
    for (const Device& device : devices_)
        numbers.insert(device.chassis);
    return {numbers.begin(), numbers.end()};
}

// Lists what lies directly inside an item. A container kind that does not fit the item's kind,
// such as slots of a device, gives an empty list and no error.
std::vector<PxiSystem::Item> PxiSystem::contents(const Item& item, std::uint32_t kind) {
    std::vector<Item> result;
    if (item.kind == Kind::session && kind == qxqpxi_ContainerAllChassis) {
        for (std::uint32_t chassis : chassisNumbers())
            result.push_back({Kind::chassis, chassis, 0, {}, chassisName(chassis)});
    } else if (item.kind == Kind::chassis && kind == qxqpxi_ContainerSlots) {
        // Two devices in slot 3 must yield one slot item, so the numbers pass through a set, which
        // also puts them in ascending order.
        std::set<std::uint32_t> slots;
        for (const Device& device : devices_)
            if (device.chassis == item.chassis)
                slots.insert(device.slot);
        for (std::uint32_t slot : slots)
            result.push_back({Kind::slot, item.chassis, slot, {}, slotName(item.chassis, slot)});
    } else if (item.kind == Kind::chassis && kind == qxqpxi_ContainerTriggerBridges) {
        // Each chassis has exactly one bridge, made up here from the chassis number, for instance
        // PXI1Bridge; no entry in devices_ stands for it.
        result.push_back({Kind::triggerBridge, item.chassis, 0, {}, chassisName(item.chassis) + "Bridge"});
    } else if (item.kind == Kind::slot && kind == qxqpxi_ContainerDevices) {
        // Devices that share a slot stay separate items, in the order they were added. They all
        // carry the slot's name, so only the address tells them apart.
        for (const Device& device : devices_)
            if (device.chassis == item.chassis && device.slot == item.slot)
                result.push_back({Kind::device, item.chassis, item.slot, device.address,
                                  slotName(item.chassis, item.slot)});
    }
    return result;
}

qxqpxi_Handle PxiSystem::openPXISession(uint32_t option, qxqpxi_Status* status) {
    const std::lock_guard<std::mutex> guard(mutex_);
    if (!enter("openPXISession", status))
        return 0;
    if (option != 1) {
        report(status, qxqpxi_ErrorInvalidArgument);
        return 0;
    }
    // Opens even when there are no devices; the caller then finds an empty chassis container.
    return open({Kind::session, 0, 0, {}, "session"});
}

qxqpxi_Handle PxiSystem::openChassisByNumber(qxqpxi_Handle session, uint32_t number, qxqpxi_Status* status) {
    const std::lock_guard<std::mutex> guard(mutex_);
    // enter comes first, so an armed fault wins over a bad handle: the status gets the fault's
    // code and find is not reached.
    if (!enter("openChassisByNumber", status) || !find(session, status))
        return 0;
    const std::vector<std::uint32_t> numbers = chassisNumbers();
    if (std::find(numbers.begin(), numbers.end(), number) == numbers.end()) {
        report(status, qxqpxi_ErrorNotFound);
        return 0;
    }
    return open({Kind::chassis, number, 0, {}, chassisName(number)});
}

qxqpxi_Handle PxiSystem::openSlotByNumber(qxqpxi_Handle chassis, uint32_t number, qxqpxi_Status* status) {
    const std::lock_guard<std::mutex> guard(mutex_);
    if (!enter("openSlotByNumber", status))
        return 0;
    const Item* item = find(chassis, status);
    if (!item)
        return 0;
    for (const Item& slot : contents(*item, qxqpxi_ContainerSlots))
        if (slot.slot == number)
            return open(slot);
    // Also reached when the handle is not a chassis, since contents then lists no slots.
    report(status, qxqpxi_ErrorNotFound);
    return 0;
}

qxqpxi_Handle PxiSystem::openDeviceByAddr(qxqpxi_Handle session, const qxqpxi_PCIAddress* address,
                                          qxqpxi_Status* status) {
    const std::lock_guard<std::mutex> guard(mutex_);
    if (!enter("openDeviceByAddr", status) || !find(session, status))
        return 0;
    // All four parts of the address must match, and the first match in the order of adding wins. A
    // null address matches nothing and ends as not found.
    for (const Device& device : devices_)
        if (address && device.address.domain == address->domain && device.address.bus == address->bus &&
            device.address.device == address->device && device.address.function == address->function)
            return open({Kind::device, device.chassis, device.slot, device.address,
                         slotName(device.chassis, device.slot)});
    report(status, qxqpxi_ErrorNotFound);
    return 0;
}

qxqpxi_Handle PxiSystem::openContainingItem(qxqpxi_Handle handle, uint32_t kind, qxqpxi_Status* status) {
    const std::lock_guard<std::mutex> guard(mutex_);
    if (!enter("openContainingItem", status))
        return 0;
    const Item* item = find(handle, status);
    if (!item)
        return 0;
    const Item copy = *item;
    // Slots, devices and trigger bridges lie in a chassis, while only a device lies in a slot;
    // other pairs fall through to the invalid argument error. Each success is a new handle, so
    // asking twice means closing twice.
    if (kind == qxqpxi_ContainingChassis && copy.kind != Kind::session && copy.kind != Kind::chassis)
        return open({Kind::chassis, copy.chassis, 0, {}, chassisName(copy.chassis)});
    if (kind == qxqpxi_ContainingSlot && copy.kind == Kind::device)
        return open({Kind::slot, copy.chassis, copy.slot, {}, slotName(copy.chassis, copy.slot)});
    report(status, qxqpxi_ErrorInvalidArgument);
    return 0;
}

uint32_t PxiSystem::getU32Attribute(qxqpxi_Handle handle, uint32_t attribute, qxqpxi_Status* status) {
    const std::lock_guard<std::mutex> guard(mutex_);
    if (!enter("getU32Attribute", status))
        return 0;
    const Item* item = find(handle, status);
    if (!item)
        return 0;
    const bool located = item->kind != Kind::session;
    if (attribute == qxqpxi_AttributeChassisNumber && located)
        return item->chassis;
    // A chassis or bridge item holds slot 0 only as a filler, so it is refused here instead of
    // answering 0.
    if (attribute == qxqpxi_AttributeSlotNumber && (item->kind == Kind::slot || item->kind == Kind::device))
        return item->slot;
    if (item->kind == Kind::device && attribute == qxqpxi_AttributePCIBus)
        return item->address.bus;
    if (item->kind == Kind::device && attribute == qxqpxi_AttributePCIDevice)
        return item->address.device;
    if (item->kind == Kind::device && attribute == qxqpxi_AttributePCIFunction)
        return item->address.function;
    // 0 is also a real answer, for example for PCI function 0, so a caller must look at the status
    // to tell failure from a value.
    report(status, qxqpxi_ErrorInvalidArgument);
    return 0;
}

// The attribute number is not looked at: each one answers the item's name. The text belongs to the
// stored item, so the pointer is good only until that handle is closed or the system is reset;
// copy it before then.
const char* PxiSystem::getStringAttribute(qxqpxi_Handle handle, uint32_t, qxqpxi_Status* status) {
    const std::lock_guard<std::mutex> guard(mutex_);
    if (!enter("getStringAttribute", status))
        return nullptr;
    const Item* item = find(handle, status);
    return item ? item->name.c_str() : nullptr;
}

qxqpxi_Handle PxiSystem::getItemContainer(qxqpxi_Handle handle, uint32_t kind, qxqpxi_Status* status) {
    const std::lock_guard<std::mutex> guard(mutex_);
    if (!enter("getItemContainer", status))
        return 0;
    const Item* item = find(handle, status);
    if (!item)
        return 0;
    // Items and containers draw on the same counter, so no number names both. The list is fixed
    // now: devices added later do not appear in it.
    const qxqpxi_Handle container = nextHandle_++;
    containers_.emplace(container, contents(*item, kind));
    return container;
}

qxqpxi_Handle PxiSystem::duplicateItemContainer(qxqpxi_Handle container, qxqpxi_Status* status) {
    const std::lock_guard<std::mutex> guard(mutex_);
    if (!enter("duplicateItemContainer", status))
        return 0;
    const auto found = containers_.find(container);
    if (found == containers_.end()) {
        report(status, qxqpxi_ErrorInvalidHandle);
        return 0;
    }
    const qxqpxi_Handle copy = nextHandle_++;
    // The copy has its own list, so either container can be destroyed without touching the other.
    containers_.emplace(copy, found->second);
    return copy;
}

qxqpxi_Iterator PxiSystem::ItemIterator_begin(qxqpxi_Handle container, qxqpxi_Status* status) {
    const std::lock_guard<std::mutex> guard(mutex_);
    if (enter("ItemIterator_begin", status) && !containers_.count(container))
        report(status, qxqpxi_ErrorInvalidHandle);
    // An iterator is an index, so the start is 0 for any container. A bad handle shows only in the
    // status.
    return 0;
}

qxqpxi_Handle PxiSystem::ItemIterator_nextItem(qxqpxi_Handle container, qxqpxi_Iterator* iterator,
                                               qxqpxi_Status* status) {
    const std::lock_guard<std::mutex> guard(mutex_);
    if (!enter("ItemIterator_nextItem", status))
        return 0;
    const auto found = containers_.find(container);
    // An unknown container, a null iterator and an index at or past the end share one error. With
    // two items, indices 0 and 1 succeed and 2 fails.
    if (found == containers_.end() || !iterator || *iterator >= found->second.size()) {
        report(status, qxqpxi_ErrorInvalidHandle);
        return 0;
    }
    // The index moves on only when an item is given out. The item is copied under its own handle,
    // so it outlives the container and must be closed separately.
    return open(found->second[(*iterator)++]);
}

qxqpxi_Iterator PxiSystem::ItemIterator_end(qxqpxi_Handle container, qxqpxi_Status* status) {
    const std::lock_guard<std::mutex> guard(mutex_);
    if (!enter("ItemIterator_end", status))
        return 0;
    const auto found = containers_.find(container);
    if (found != containers_.end())
        return found->second.size();
    // The 0 returned equals what ItemIterator_begin returns, so a loop over a bad container runs
    // no rounds.
    report(status, qxqpxi_ErrorInvalidHandle);
    return 0;
}

void PxiSystem::destroyItemContainer(qxqpxi_Handle container) {
    const std::lock_guard<std::mutex> guard(mutex_);
    enter("destroyItemContainer", nullptr);
    // An unknown handle is ignored, and items already taken from the container stay open.
    containers_.erase(container);
}

qxqpxi_Handle PxiSystem::duplicate(qxqpxi_Handle handle, qxqpxi_Status* status) {
    const std::lock_guard<std::mutex> guard(mutex_);
    if (!enter("duplicate", status))
        return 0;
    const Item* item = find(handle, status);
    return item ? open(*item) : 0;
}

void PxiSystem::close(qxqpxi_Handle handle) {
    const std::lock_guard<std::mutex> guard(mutex_);
    enter("close", nullptr);
    // Closing an unknown handle does nothing. Closing a session or chassis leaves the items opened
    // through it usable, because each is a copy of its own.
    items_.erase(handle);
}

// Does not block: it checks the handle and returns 0 at once, without using the timeout.
uint32_t PxiSystem::waitForSessionInvalidation(qxqpxi_Handle session, uint32_t, qxqpxi_Status* status) {
    const std::lock_guard<std::mutex> guard(mutex_);
    if (enter("waitForSessionInvalidation", status))
        find(session, status);
    return 0;
}

void PxiSystem::cancelWaitForInvalidation(qxqpxi_Handle) {
    const std::lock_guard<std::mutex> guard(mutex_);
    enter("cancelWaitForInvalidation", nullptr);
}

void PxiSystem::reset() {
    const std::lock_guard<std::mutex> guard(mutex_);
    // nextHandle_ is left alone on purpose of uniqueness: a handle from before the reset is not
    // given out again and so is reported as invalid.
    devices_.clear();
    items_.clear();
    containers_.clear();
    faults_.clear();
    calls_.clear();
    counting_ = false;
}

void PxiSystem::addDevice(const qxqpxi_PCIAddress& address, std::uint32_t chassis, std::uint32_t slot) {
    const std::lock_guard<std::mutex> guard(mutex_);
    // Adding a device is what brings its chassis and slot into being. Addresses are not compared,
    // so adding one twice lists it twice.
    devices_.push_back({address, chassis, slot});
}

void PxiSystem::failCall(const std::string& function, std::int32_t code, int times) {
    const std::lock_guard<std::mutex> guard(mutex_);
    // Replaces a fault already armed for that name, count included. The name is the one passed to
    // enter, without the qxqpxi_ prefix.
    faults_[function] = {code, times};
}

void PxiSystem::enableCallCounts(bool enabled) {
    const std::lock_guard<std::mutex> guard(mutex_);
    // Switching off keeps the counts so far; reset is what clears them.
    counting_ = enabled;
}

int PxiSystem::callCount(const std::string& function) {
    const std::lock_guard<std::mutex> guard(mutex_);
    const auto found = calls_.find(function);
    return found == calls_.end() ? 0 : found->second;
}

std::size_t PxiSystem::openHandleCount() {
    const std::lock_guard<std::mutex> guard(mutex_);
    // Counts sessions along with the other items but not containers, so it is back at 0 once each
    // opened handle is closed.
    return items_.size();
}

std::size_t PxiSystem::openContainerCount() {
    const std::lock_guard<std::mutex> guard(mutex_);
    return containers_.size();
}

}  // namespace qxqpxi::detail
