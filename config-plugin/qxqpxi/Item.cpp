/*
 * Turns the library's handle-and-status calls into objects that close their handles and into
 * exceptions. Calls that report a status run through checkedCall, except in the Session
 * constructor, which takes the same steps by hand: call, store the handle, then raise. Lists come
 * from itemsOf, which walks a library container and wraps each handle as the requested type. Items
 * keep a plain pointer to the QPXILibrary, so it must outlive them and their copies.
 */
#include "config-plugin/qxqpxi/Item.h"

#include <cstddef>

#include "foundation/qxerr/Exception.h"

namespace qxqpxi {
namespace itemdetail {

// CallStatus hands its qxerr::Status to the library through a reinterpret_cast, so the two structs
// must agree in size and in where detail sits.
static_assert(sizeof(qxqpxi_Status) == sizeof(qxerr::Status));
static_assert(offsetof(qxqpxi_Status, detail) == offsetof(qxerr::Status, detail));

// A fresh status for one library call; `raise` throws its error (warnings pass).
class CallStatus {
public:
    operator qxqpxi_Status*() { return reinterpret_cast<qxqpxi_Status*>(&status_); }
    void raise() {
        if (status_.isError())
            qxerr::throwStatus(status_);
    }

private:
    qxerr::Status status_;
};

// Calls the library and raises its failure once the result (an item that owns any handle returned) is
// built.
template <typename Result, typename Call>
Result checkedCall(Call call) {
    CallStatus status;
    // The result exists before raise may throw, so an Item wrapping a handle that came back along
    // with an error still closes it during unwinding.
    Result result = call(status);
    status.raise();
    return result;
}

// The container is destroyed on every path.
class Container {
public:
    Container(QPXILibrary& library, qxqpxi_Handle container) : library_(library), container_(container) {}
    ~Container() { library_.destroyItemContainer(container_); }
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;
    qxqpxi_Handle handle() const { return container_; }

private:
    QPXILibrary& library_;
    qxqpxi_Handle container_;
};

}  // namespace itemdetail
using itemdetail::CallStatus;
using itemdetail::checkedCall;
using itemdetail::Container;

Item::Item(const Item& other) : library_(other.library_), handle_(0) {
    if (other.handle_ != 0)
        handle_ = checkedCall<qxqpxi_Handle>(
            [&](CallStatus& status) { return library_->duplicate(other.handle_, status); });
}

Item& Item::operator=(const Item& other) {
    if (this != &other) {
        // The duplicate is made first, so a failure leaves this item as it was; after the swaps,
        // copy closes the old handle. With no move assignment declared, assigning a temporary also
        // comes here and duplicates.
        Item copy(other);
        std::swap(library_, copy.library_);
        std::swap(handle_, copy.handle_);
    }
    return *this;
}

Item::~Item() {
    library_->close(handle_);
}

std::uint32_t Item::getU32Attribute(std::uint32_t attribute) const {
    return checkedCall<std::uint32_t>(
        [&](CallStatus& status) { return library_->getU32Attribute(handle_, attribute, status); });
}

const char* Item::getStringAttribute(std::uint32_t attribute) const {
    return checkedCall<const char*>(
        [&](CallStatus& status) { return library_->getStringAttribute(handle_, attribute, status); });
}

std::vector<Item> Item::getItems(std::uint32_t containerKind) const {
    return itemsOf<Item>(containerKind);
}

// The raw handle has no owner yet, so callers wrap it in an item at once.
qxqpxi_Handle Item::openContaining(std::uint32_t kind) const {
    return checkedCall<qxqpxi_Handle>(
        [&](CallStatus& status) { return library_->openContainingItem(handle_, kind, status); });
}

// Defined here rather than in the header, so only this file can instantiate it.
template <typename T>
std::vector<T> Item::itemsOf(std::uint32_t containerKind) const {
    QPXILibrary& lib = *library_;
    const Container container(lib, checkedCall<qxqpxi_Handle>([&](CallStatus& status) {
                                  return lib.getItemContainer(handle_, containerKind, status);
                              }));
    const auto at = [&](auto member) {
        return checkedCall<qxqpxi_Iterator>(
            [&](CallStatus& status) { return (lib.*member)(container.handle(), status); });
    };
    std::vector<T> items;
    // There is no increment: the loop relies on nextItem moving iterator through the pointer. The
    // end is asked for again before each pass, so three items take one begin, four end and three
    // nextItem calls.
    for (qxqpxi_Iterator iterator = at(&QPXILibrary::ItemIterator_begin);
         iterator != at(&QPXILibrary::ItemIterator_end);) {
        const T item = checkedCall<T>([&](CallStatus& status) {
            return T(lib, lib.ItemIterator_nextItem(container.handle(), &iterator, status));
        });
        // The const item is copied, so the vector keeps a duplicated handle and the original
        // closes at the end of the pass.
        items.push_back(item);
    }
    return items;
}

Item Device::getSlot() const {
    return Item(library(), openContaining(qxqpxi_ContainingSlot));
}

Chassis Device::getChassis() const {
    return Chassis(library(), openContaining(qxqpxi_ContainingChassis));
}

PCIAddress Device::getAddress() const {
    const std::uint32_t function = getU32Attribute(qxqpxi_AttributePCIFunction);
    const std::uint32_t device = getU32Attribute(qxqpxi_AttributePCIDevice);
    const std::uint32_t bus = getU32Attribute(qxqpxi_AttributePCIBus);
    return {0, bus, device, function};
}

Chassis TriggerBridge::getChassis() const {
    return Chassis(library(), openContaining(qxqpxi_ContainingChassis));
}

std::vector<Device> Slot::getDevices() const {
    return itemsOf<Device>(qxqpxi_ContainerDevices);
}

Chassis Slot::getChassis() const {
    return Chassis(library(), openContaining(qxqpxi_ContainingChassis));
}

std::vector<Slot> Chassis::getSlots() const {
    return itemsOf<Slot>(qxqpxi_ContainerSlots);
}

std::vector<TriggerBridge> Chassis::getTriggerBridges() const {
    return itemsOf<TriggerBridge>(qxqpxi_ContainerTriggerBridges);
}

Session::Session(QPXILibrary& library, std::uint32_t option) : Item(library, 0) {
    CallStatus status;
    // Adopting before raising matters: the Item base is complete by now, so a throw from here runs
    // its destructor, which closes the handle just stored.
    adopt(library.openPXISession(option, status));
    status.raise();
}

Device Session::openDevice(const PCIAddress& address) const {
    return checkedCall<Device>([&](CallStatus& status) {
        return Device(library(), library().openDeviceByAddr(handle(), &address, status));
    });
}

Chassis Session::openChassis(std::uint32_t number) const {
    return checkedCall<Chassis>([&](CallStatus& status) {
        return Chassis(library(), library().openChassisByNumber(handle(), number, status));
    });
}

std::vector<Chassis> Session::getAllChassis() const {
    return itemsOf<Chassis>(qxqpxi_ContainerAllChassis);
}

std::uint32_t Session::waitForInvalidation(std::uint32_t timeoutMilliseconds) const {
    return checkedCall<std::uint32_t>([&](CallStatus& status) {
        return library().waitForSessionInvalidation(handle(), timeoutMilliseconds, status);
    });
}

void Session::cancelWait() const {
    // This call takes no status, so no library failure is raised from here.
    library().cancelWaitForInvalidation(handle());
}

}  // namespace qxqpxi
