/*
 * Declares the C interface and keeps its functions in one list, QXQPXI_ENTRY_POINTS, which is
 * expanded here into prototypes and elsewhere into the methods of PxiSystem and the wrappers that
 * call them. A caller opens a session, reaches items from it directly or through containers, and
 * walks a container by passing an iterator from ItemIterator_begin to ItemIterator_nextItem until
 * it equals ItemIterator_end. A change to the list needs the same change in the matching method.
 */
#pragma once

// The PXI query library (libqxqpxi.so.1) as the code that loads it by name expects it: sessions over the
// PXI chassis of a system, their slots, trigger bridges and devices, each reached through a 64-bit item
// handle (0 for none) that the caller closes. Every entry point that takes a status reports failure with
// a negative code in it; the status record is the family's shared binary contract. No function throws.

#include <stdint.h>

#define QXQPXI_LIBRARY_NAME "libqxqpxi.so.1"
// Keeps the symbols visible to a loader even when the library is built with hidden visibility as
// the default.
#define QXQPXI_EXPORT __attribute__((visibility("default")))

extern "C" {

// The typedef comes before the struct because the reallocate member already uses the name in its
// own parameter list.
typedef struct qxqpxi_Status qxqpxi_Status;
// Order and width of the fields are binary contract. On a 64-bit platform the two integers take
// the first 8 bytes and the two pointers the next 16, 24 in all.
struct qxqpxi_Status {
    // Start each call with 0 here: an error left from an earlier call is not overwritten, so it
    // would hide the new one.
    int32_t code;
    // PxiSystem writes only the code; this field and the two below stay as the caller set them.
    uint32_t capacity;
    bool (*reallocate)(qxqpxi_Status* status, int32_t newCapacity);
    char* detail;
};

// Names an item or a container, which are released differently: close for an item,
// destroyItemContainer for a container. Neither call releases the other sort.
typedef uint64_t qxqpxi_Handle;
// A plain index into a container's list, not a pointer, so there is nothing to release.
typedef uint64_t qxqpxi_Iterator;

// The device at PCI domain:bus:device.function.
typedef struct qxqpxi_PCIAddress {
    // Takes part in the match of openDeviceByAddr, though no attribute below reads it back.
    uint32_t domain;
    uint32_t bus;
    uint32_t device;
    uint32_t function;
} qxqpxi_PCIAddress;

// The invalid handle code also covers an iterator at the end of its container. Not found means
// that no chassis, slot or device matched, and invalid argument that an option, attribute or kind
// does not fit the item.
enum {
    qxqpxi_ErrorInvalidHandle = -89200,
    qxqpxi_ErrorNotFound = -89201,
    qxqpxi_ErrorInvalidArgument = -89202,
    qxqpxi_ErrorInternal = -89203,
};

// Attributes and kinds.
enum {
    // Three separate number ranges follow, for getU32Attribute, openContainingItem and
    // getItemContainer, so a value has meaning only together with the call it is passed to. This
    // attribute can be read from any item but a session.
    qxqpxi_AttributeChassisNumber = 0x1000,
    qxqpxi_AttributeSlotNumber = 0x2008,
    // This and the next two are answered for device items only.
    qxqpxi_AttributePCIBus = 0x3000,
    qxqpxi_AttributePCIDevice = 0x3001,
    qxqpxi_AttributePCIFunction = 0x3002,
    qxqpxi_ContainingChassis = 1,
    qxqpxi_ContainingSlot = 2,
    // 0 is a real kind here, not a missing one. Containers nest by item: a session lists chassis,
    // a chassis lists slots and trigger bridges, and a slot lists devices.
    qxqpxi_ContainerAllChassis = 0,
    qxqpxi_ContainerSlots = 4096,
    qxqpxi_ContainerTriggerBridges = 4097,
    qxqpxi_ContainerDevices = 8192,
};

}  // extern "C"

// Every entry point, in the library's table order:
//   X(name without "qxqpxi_", result, parameter list, argument list)
#define QXQPXI_ENTRY_POINTS(X)                                                                              \
    X(openPXISession, qxqpxi_Handle, (uint32_t option, qxqpxi_Status * status), (option, status))           \
    X(openChassisByNumber, qxqpxi_Handle, (qxqpxi_Handle session, uint32_t number, qxqpxi_Status * status), \
      (session, number, status))                                                                            \
    X(openSlotByNumber, qxqpxi_Handle, (qxqpxi_Handle chassis, uint32_t number, qxqpxi_Status * status),    \
      (chassis, number, status))                                                                            \
    X(openDeviceByAddr, qxqpxi_Handle,                                                                      \
      (qxqpxi_Handle session, const qxqpxi_PCIAddress* address, qxqpxi_Status* status),                     \
      (session, address, status))                                                                           \
    X(openContainingItem, qxqpxi_Handle, (qxqpxi_Handle item, uint32_t kind, qxqpxi_Status * status),       \
      (item, kind, status))                                                                                 \
    X(getU32Attribute, uint32_t, (qxqpxi_Handle item, uint32_t attribute, qxqpxi_Status * status),          \
      (item, attribute, status))                                                                            \
    X(getStringAttribute, const char*, (qxqpxi_Handle item, uint32_t attribute, qxqpxi_Status * status),    \
      (item, attribute, status))                                                                            \
    X(getItemContainer, qxqpxi_Handle, (qxqpxi_Handle item, uint32_t kind, qxqpxi_Status * status),         \
      (item, kind, status))                                                                                 \
    X(duplicateItemContainer, qxqpxi_Handle, (qxqpxi_Handle container, qxqpxi_Status * status),             \
      (container, status))                                                                                  \
    X(ItemIterator_begin, qxqpxi_Iterator, (qxqpxi_Handle container, qxqpxi_Status * status),               \
      (container, status))                                                                                  \
    X(ItemIterator_nextItem, qxqpxi_Handle,                                                                 \
      (qxqpxi_Handle container, qxqpxi_Iterator * iterator, qxqpxi_Status * status),                        \
      (container, iterator, status))                                                                        \
    X(ItemIterator_end, qxqpxi_Iterator, (qxqpxi_Handle container, qxqpxi_Status * status),                 \
      (container, status))                                                                                  \
    X(destroyItemContainer, void, (qxqpxi_Handle container), (container))                                   \
    X(duplicate, qxqpxi_Handle, (qxqpxi_Handle item, qxqpxi_Status * status), (item, status))               \
    X(close, void, (qxqpxi_Handle item), (item))                                                            \
    X(waitForSessionInvalidation, uint32_t,                                                                 \
      (qxqpxi_Handle session, uint32_t timeoutMilliseconds, qxqpxi_Status * status),                        \
      (session, timeoutMilliseconds, status))                                                               \
    X(cancelWaitForInvalidation, void, (qxqpxi_Handle session), (session))

extern "C" {
// The parameter list travels as one macro argument because its parentheses shield the commas. The
// argument list goes unused here; the wrappers need it to forward the call.
#define QXQPXI_DECLARE(name, Result, parameters, arguments) QXQPXI_EXPORT Result qxqpxi_##name parameters;
// C linkage leaves the names unmangled, so a loader can look up qxqpxi_close by exactly that text.
QXQPXI_ENTRY_POINTS(QXQPXI_DECLARE)
#undef QXQPXI_DECLARE
}
