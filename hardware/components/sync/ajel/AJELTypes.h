/*
 * Gives the library's C types local names and lets a status cross the boundary by reinterpreting
 * its address. The assertions compare sizes and offsets at compile time, so a layout that drifts
 * apart stops the build instead of corrupting calls.
 */
#pragma once

#include <cstddef>

#include "foundation/qxerr/Status.h"
#include "platform/qxajel/qxajel.h"

// The blocks and function tables that the synchronisation client hands to the synchronisation library,
// in the library's own layout.
namespace ajelch {

using AJELCallbackPair = qxajel_CallbackPair;
using AJELSessionCallbacks = qxajel_SessionCallbacks;
using AJELSessionCallbacksExtension = qxajel_SessionCallbacksExtension;
using AJELLockstepAttributeControllerFunctions = qxajel_AttributeControllerFunctions;
using AJELLockstepControllerFunctions = qxajel_ControllerFunctions;
using AJELLockstepDriverClientFunctions = qxajel_DriverClientFunctions;
using AJELLockstepAdjustmentFunctions = qxajel_AdjustmentFunctions;
using AJELLockFunctions = qxajel_LockFunctions;
using AJELExtensionCallback1Functions = qxajel_Extension1Functions;
using AJELExtensionCallback2Functions = qxajel_Extension2Functions;
using AJELMultiControllerFunctions = qxajel_MultiControllerFunctions;
using AJELTextCallback = qxajel_TextCallback;
using AJELListCallback = qxajel_ListCallback;

// The casts below rely on these five checks: both sides read and write the same record, so size
// and member positions must agree.
static_assert(sizeof(qxajel_Status) == sizeof(qxerr::Status));
static_assert(offsetof(qxajel_Status, code) == offsetof(qxerr::Status, code));
static_assert(offsetof(qxajel_Status, capacity) == offsetof(qxerr::Status, capacity));
static_assert(offsetof(qxajel_Status, reallocate) == offsetof(qxerr::Status, reallocate));
static_assert(offsetof(qxajel_Status, detail) == offsetof(qxerr::Status, detail));
// Two pointers of 8 bytes each, which restricts the build to 64-bit targets.
static_assert(sizeof(AJELCallbackPair) == 16);
static_assert(sizeof(AJELSessionCallbacks) == 5 * sizeof(AJELCallbackPair));
// The lock pair is fourth, at byte 3 * 16 = 48 of an 80-byte block.
static_assert(offsetof(AJELSessionCallbacks, lock) == 3 * sizeof(AJELCallbackPair));
static_assert(sizeof(AJELSessionCallbacksExtension) == 3 * sizeof(AJELCallbackPair));
// Counts table entries: 15 pointers of 8 bytes make 120 bytes. An entry added to or removed from
// the library's table fails here.
static_assert(sizeof(AJELLockstepAttributeControllerFunctions) == 15 * sizeof(void*));
static_assert(sizeof(AJELLockstepControllerFunctions) == 3 * sizeof(void*));
static_assert(sizeof(AJELLockstepDriverClientFunctions) == 5 * sizeof(void*));
static_assert(sizeof(AJELLockstepAdjustmentFunctions) == 4 * sizeof(void*));
static_assert(sizeof(AJELLockFunctions) == 2 * sizeof(void*));

// The library's status record is this system's Status: same layout, same reallocation contract.
inline qxerr::Status& driverStatus(qxajel_Status& status) {
    // No copy is made, so an error set through the result is at once visible in the library's
    // record.
    return reinterpret_cast<qxerr::Status&>(status);
}
// The pointer refers to the caller's own Status and is valid only as long as that object lives.
inline qxajel_Status* libraryStatus(qxerr::Status& status) {
    return reinterpret_cast<qxajel_Status*>(&status);
}

}  // namespace ajelch
