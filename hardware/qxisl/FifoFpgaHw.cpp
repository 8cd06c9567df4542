/*
 * Implements the FIFO interface on top of the FPGA interface library, with each operation
 * addressing one FIFO by the stored session and resource number. Operations wrap their library
 * call in a lambda and pass it to callLibrary, which runs it only while the status holds no error
 * and then records the answered code. Getters add getValue on top, which supplies the variable the
 * library writes to. A caller can therefore chain several operations on one status and check it
 * once at the end: after the first error the later library calls are skipped. The two unsupported
 * operations bypass this path and only record a code.
 */
#include "hardware/qxisl/FifoFpgaHw.h"

#include <cstddef>
#include <type_traits>

#include "foundation/identity/DeliverableIdentity.h"
#include "foundation/qxapal/PlatformCodes.h"
#include "foundation/qxerr/SourceLocation.h"
#include "platform/qxfpga/QxFpga.h"

namespace qxisl {
namespace {

using tStatus = nQXAPALS100::tStatus;

// The library's counts are size_t; the interface passes them through unchanged.
static_assert(std::is_same_v<std::size_t, std::uint64_t>);

// Records the code together with the component name and the file and line of the given location,
// so callers must pass the location of the operation and not of a helper.
void applyCode(tStatus& status, std::int64_t code, const qxerr::SourceLocation& where) {
    tStatus::setCode(status, code, qx::identity::kComponentName, where.file_name(),
                     static_cast<std::int64_t>(where.line()));
}

// One library call, skipped when the status already holds an error.
template <typename Call>
void callLibrary(tStatus& status, Call call,
                 const qxerr::SourceLocation& where = qxerr::SourceLocation::current()) {
    // This test is what makes chained calls stop at the first error; without it a later call would
    // still reach the hardware and its code would be applied over the earlier error.
    if (status.isFatal())
        return;
    // The lambda runs here, before the calling operation returns, so its by-reference captures are
    // still alive.
    applyCode(status, call(), where);
}

// A getter answers what the library wrote, 0 when it was not called or wrote nothing.
template <typename Value, typename Call>
Value getValue(tStatus& status, Call call,
               const qxerr::SourceLocation& where = qxerr::SourceLocation::current()) {
    // Value-initialised, so a skipped call answers 0, or a null pointer for pointer properties,
    // and not an indeterminate value.
    Value value{};
    // The location is handed on explicitly; the default argument would be evaluated here and every
    // getter's error would point to this line.
    callLibrary(
        status, [&] { return call(&value); }, where);
    return value;
}

}  // namespace

template <typename T>
void FifoFpgaHw<T>::read(T* data, std::uint64_t count, std::uint32_t timeout,
                         std::uint64_t& elementsRemaining, tStatus& status) {
    // If the status already holds an error, neither data nor elementsRemaining is written, so the
    // caller must not use them before checking the status. The count's address can go straight to
    // the library because size_t and uint64_t are asserted to be the same type.
    callLibrary(status, [&] {
        return QxFpgaDll_ReadFifoU8(session_, fifo_, data, count, timeout, &elementsRemaining);
    });
}

template <typename T>
void FifoFpgaHw<T>::write(const T* data, std::uint64_t count, std::uint32_t timeout,
                          std::uint64_t& emptyElementsRemaining, tStatus& status) {
    callLibrary(status, [&] {
        return QxFpgaDll_WriteFifoU8(session_, fifo_, data, count, timeout, &emptyElementsRemaining);
    });
}

template <typename T>
void FifoFpgaHw<T>::configure(std::uint64_t requestedDepth, std::uint64_t& actualDepth, tStatus& status) {
    // The library reports the depth through actualDepth; on a skipped call it keeps the value the
    // caller put there.
    callLibrary(status,
                [&] { return QxFpgaDll_ConfigureFifo2(session_, fifo_, requestedDepth, &actualDepth); });
}

template <typename T>
void FifoFpgaHw<T>::restart(tStatus& status) {
    // Stop and start are two separate calls so that the status is tested between them: when the
    // stop fails, the start is skipped and the stop's error is the one reported.
    callLibrary(status, [&] { return QxFpgaDll_StopFifo(session_, fifo_); });
    callLibrary(status, [&] { return QxFpgaDll_StartFifo(session_, fifo_); });
}

template <typename T>
void FifoFpgaHw<T>::start(tStatus& status) {
    callLibrary(status, [&] { return QxFpgaDll_StartFifo(session_, fifo_); });
}

template <typename T>
void FifoFpgaHw<T>::stop(tStatus& status) {
    callLibrary(status, [&] { return QxFpgaDll_StopFifo(session_, fifo_); });
}

template <typename T>
void FifoFpgaHw<T>::acquireReadElements(T*& elements, std::uint64_t requested, std::uint32_t timeout,
                                        std::uint64_t& acquired, std::uint64_t& elementsRemaining,
                                        tStatus& status) {
    // The library receives the address of the caller's pointer and sets it to the elements, so no
    // data is copied by this method. On a skipped call elements, acquired and elementsRemaining
    // all keep their old values.
    callLibrary(status, [&] {
        return QxFpgaDll_AcquireFifoReadElementsU8(session_, fifo_, &elements, requested, timeout, &acquired,
                                                   &elementsRemaining);
    });
}

template <typename T>
void FifoFpgaHw<T>::acquireWriteElements(T*& elements, std::uint64_t requested, std::uint32_t timeout,
                                         std::uint64_t& acquired, std::uint64_t& elementsRemaining,
                                         tStatus& status) {
    // Same exchange as for reading, but the caller fills the elements it is given; acquired, not
    // requested, tells how many it may use.
    callLibrary(status, [&] {
        return QxFpgaDll_AcquireFifoWriteElementsU8(session_, fifo_, &elements, requested, timeout, &acquired,
                                                    &elementsRemaining);
    });
}

template <typename T>
void FifoFpgaHw<T>::unsupportedOperation1(void*, std::uint64_t, std::uint32_t, std::uint64_t&, std::uint64_t&,
                                          tStatus& status) {
    // No library call is made and the two count references are left unwritten; the caller learns
    // of it only through the status.
    applyCode(status, qxVelmarQXFgenPlugin::nQXAPAL000::kErrorNotSupported, qxerr::SourceLocation::current());
}

template <typename T>
void FifoFpgaHw<T>::unsupportedOperation2(void*, std::uint64_t, std::uint32_t, std::uint64_t&, std::uint64_t&,
                                          tStatus& status) {
    applyCode(status, qxVelmarQXFgenPlugin::nQXAPAL000::kErrorNotSupported, qxerr::SourceLocation::current());
}

template <typename T>
void FifoFpgaHw<T>::releaseElements(std::uint64_t elements, tStatus& status) {
    // Takes a number of elements and not the pointer from the acquire call, so the caller has to
    // keep count of what it holds.
    callLibrary(status, [&] { return QxFpgaDll_ReleaseFifoElements(session_, fifo_, elements); });
}

template <typename T>
std::uint32_t FifoFpgaHw<T>::getPeerToPeerEndpoint(tStatus& status) {
    // An answer of 0 can also mean that the call was skipped or failed, so the status has to be
    // checked before the endpoint is used.
    return getValue<std::uint32_t>(status, [&](std::uint32_t* endpoint) {
        return QxFpgaDll_GetPeerToPeerFifoEndpoint(session_, fifo_, endpoint);
    });
}

template <typename T>
void FifoFpgaHw<T>::setPropertyI32(std::uint32_t property, std::int32_t value, tStatus& status) {
    // The property number is passed on unchecked, and each value type has its own library call;
    // the caller picks the setter that matches the property's type.
    callLibrary(status, [&] { return QxFpgaDll_SetFifoPropertyI32(session_, fifo_, property, value); });
}

template <typename T>
void FifoFpgaHw<T>::setPropertyU32(std::uint32_t property, std::uint32_t value, tStatus& status) {
    callLibrary(status, [&] { return QxFpgaDll_SetFifoPropertyU32(session_, fifo_, property, value); });
}

template <typename T>
void FifoFpgaHw<T>::setPropertyI64(std::uint32_t property, std::int64_t value, tStatus& status) {
    callLibrary(status, [&] { return QxFpgaDll_SetFifoPropertyI64(session_, fifo_, property, value); });
}

template <typename T>
void FifoFpgaHw<T>::setPropertyU64(std::uint32_t property, std::uint64_t value, tStatus& status) {
    callLibrary(status, [&] { return QxFpgaDll_SetFifoPropertyU64(session_, fifo_, property, value); });
}

template <typename T>
void FifoFpgaHw<T>::setPropertyPtr(std::uint32_t property, void* value, tStatus& status) {
    // Only the pointer itself is handed over; this method neither copies nor frees what it points
    // to.
    callLibrary(status, [&] { return QxFpgaDll_SetFifoPropertyPtr(session_, fifo_, property, value); });
}

template <typename T>
std::int32_t FifoFpgaHw<T>::getPropertyI32(std::uint32_t property, tStatus& status) {
    return getValue<std::int32_t>(status, [&](std::int32_t* value) {
        return QxFpgaDll_GetFifoPropertyI32(session_, fifo_, property, value);
    });
}

template <typename T>
std::uint32_t FifoFpgaHw<T>::getPropertyU32(std::uint32_t property, tStatus& status) {
    return getValue<std::uint32_t>(status, [&](std::uint32_t* value) {
        return QxFpgaDll_GetFifoPropertyU32(session_, fifo_, property, value);
    });
}

template <typename T>
std::int64_t FifoFpgaHw<T>::getPropertyI64(std::uint32_t property, tStatus& status) {
    return getValue<std::int64_t>(status, [&](std::int64_t* value) {
        return QxFpgaDll_GetFifoPropertyI64(session_, fifo_, property, value);
    });
}

template <typename T>
std::uint64_t FifoFpgaHw<T>::getPropertyU64(std::uint32_t property, tStatus& status) {
    return getValue<std::uint64_t>(status, [&](std::uint64_t* value) {
        return QxFpgaDll_GetFifoPropertyU64(session_, fifo_, property, value);
    });
}

template <typename T>
void* FifoFpgaHw<T>::getPropertyPtr(std::uint32_t property, tStatus& status) {
    // Value is void* here, so the library gets a void** to write the pointer through.
    return getValue<void*>(
        status, [&](void** value) { return QxFpgaDll_GetFifoPropertyPtr(session_, fifo_, property, value); });
}

template <typename T>
void FifoFpgaHw<T>::commitConfiguration(tStatus& status) {
    callLibrary(status, [&] { return QxFpgaDll_CommitFifoConfiguration(session_, fifo_); });
}

// The member definitions are visible only in this source file, so this line provides the code that
// other files link against. Another element type would need its own instantiation and also other
// library calls, since the data transfers above use the U8 functions.
template class FifoFpgaHw<unsigned char>;

}  // namespace qxisl
