#pragma once

// The run-time engine functions that the self-calibration library binds by name. No function throws.
//
// Every entry point of the procedure has a data space of parameter slots; a slot points to its cell
// (an int32, a uint32 or an engine text handle) and carries a flags word. An engine text is a handle
// whose block holds an int32 length followed by that many bytes, without a NUL.

#include <cstdint>

#define QXSELFCALENGINE_EXPORT __attribute__((visibility("default")))

extern "C" {

typedef void** QxEngineHandle;

struct QxEngineSlot {
    void* data;
    std::uint32_t flags;
};

struct QxEngineDataSpace {
    std::int32_t slotCount;
    QxEngineSlot* slots;
};

// 0 when the context exists.
std::int32_t CreateEntryPointContext(std::int32_t entryPoint);
void ReleaseEntryPointContext(std::int32_t entryPoint);
// Null when the data space cannot be reserved.
QxEngineDataSpace* ReserveEntryPointDataSpace(std::int32_t entryPoint);
// Also disposes of the texts its slots hold.
void ReleaseEntryPointDataSpace(std::int32_t entryPoint, QxEngineDataSpace* dataSpace);
// 0 when the entry point ran (its status is in its slots); not 0 when it could not run.
std::int32_t CallEntryPoint(std::int32_t entryPoint, QxEngineDataSpace* dataSpace);

// A handle to `size` zeroed bytes; null when there is no memory.
QxEngineHandle NewClearedHandle(std::uint32_t size);
// 0 when the handle's block now has `size` bytes.
std::int32_t SetHandleSize(QxEngineHandle handle, std::uint32_t size);
// The length of a NUL-terminated text, 0 for null.
std::int32_t HandleTextLength(const char* text);
void MoveBlock(const void* source, void* destination, std::int32_t size);
}
