/*
 * Lends out data spaces of seven slots, runs the procedure on them and manages the handles that
 * hold texts. A caller reserves a data space, fills its slots, passes it to CallEntryPoint and
 * releases it; the call is logged, if recording is on, before runProcedure works on the same
 * slots. Switches, log and live counts share one non-recursive mutex, so helpers that lock it must
 * be called without it. Exported functions catch every exception at the C boundary.
 */
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/qxselfcalengine/EngineState.h"

namespace qxselfcalengine {
namespace {

// One cell per slot, wide enough for any parameter the procedure passes.
union Cell {
    std::int32_t int32;
    std::uint32_t uint32;
    QxEngineHandle handle;
};

// `dataSpace` must stay the first member: callers get its address, and the release casts that
// address back to the whole object.
struct OwnedDataSpace {
    QxEngineDataSpace dataSpace{kSlotCount, nullptr};
    std::int32_t entryPoint = 0;
    QxEngineSlot slots[kSlotCount] = {};
    Cell cells[kSlotCount] = {};
};

// Counted per thread: a context created on one thread does not mark calls recorded on another.
thread_local std::int32_t contextDepth = 0;

constexpr std::int32_t kFailed = 1;

bool validEntryPoint(std::int32_t entryPoint) {
    return entryPoint >= 0 && entryPoint < kEntryPointCount;
}

void disposeHandle(QxEngineHandle handle) {
    if (!handle)
        return;
    std::free(*handle);
    delete handle;
    std::lock_guard lock(engineState().mutex);
    --engineState().liveHandles;
}

bool recording() {
    std::lock_guard lock(engineState().mutex);
    return engineState().recordCalls;
}

// The slots are read with the mutex free; it is taken again only to append. Running before the
// procedure, this logs the inputs and not the results.
void record(std::int32_t entryPoint, QxEngineDataSpace& dataSpace) {
    if (!recording())
        return;
    CallRecord call{entryPoint, contextDepth > 0, 0, false, {}};
    call.hasText = readText(dataSpace, 0, call.text);
    if (entryPoint == 0)
        call.options = *static_cast<std::uint32_t*>(dataSpace.slots[5].data);
    EngineState& state = engineState();
    std::lock_guard lock(state.mutex);
    state.log.push_back(std::move(call));
}

}  // namespace

EngineState& engineState() {
    static EngineState& instance = *new EngineState;
    return instance;
}

std::int32_t& int32Cell(QxEngineDataSpace& dataSpace, std::int32_t slot) {
    return *static_cast<std::int32_t*>(dataSpace.slots[slot].data);
}

QxEngineHandle& handleCell(QxEngineDataSpace& dataSpace, std::int32_t slot) {
    return *static_cast<QxEngineHandle*>(dataSpace.slots[slot].data);
}

bool readText(QxEngineDataSpace& dataSpace, std::int32_t slot, std::string& text) {
    const QxEngineHandle handle = handleCell(dataSpace, slot);
    if (!handle || !*handle)
        return false;
    // A text block is an int32 length followed by the characters, with no terminator: "abc" takes
    // 4 + 3 = 7 bytes.
    std::int32_t length = 0;
    std::memcpy(&length, *handle, sizeof length);
    text.assign(static_cast<const char*>(*handle) + sizeof length, static_cast<std::size_t>(length));
    return true;
}

bool writeText(QxEngineDataSpace& dataSpace, std::int32_t slot, const std::string& text) {
    const auto length = static_cast<std::int32_t>(text.size());
    const auto size = static_cast<std::uint32_t>(text.size() + sizeof length);
    QxEngineHandle& handle = handleCell(dataSpace, slot);
    // An existing handle is resized and keeps its value, so copies of it stay valid; only an empty
    // slot gets a new handle, stored through the reference.
    if (handle ? SetHandleSize(handle, size) != 0 : !(handle = NewClearedHandle(size)))
        return false;
    MoveBlock(&length, *handle, sizeof length);
    MoveBlock(text.data(), static_cast<char*>(*handle) + sizeof length, length);
    return true;
}

}  // namespace qxselfcalengine

using namespace qxselfcalengine;

extern "C" QXSELFCALENGINE_EXPORT std::int32_t CreateEntryPointContext(std::int32_t entryPoint) try {
    EngineState& state = engineState();
    std::lock_guard lock(state.mutex);
    if (!validEntryPoint(entryPoint) || state.failContextCreation)
        return kFailed;
    ++state.liveContexts;
    ++state.contextsCreated;
    ++contextDepth;
    return 0;
} catch (...) {
    return kFailed;
}

extern "C" QXSELFCALENGINE_EXPORT void ReleaseEntryPointContext(std::int32_t) try {
    EngineState& state = engineState();
    std::lock_guard lock(state.mutex);
    --state.liveContexts;
    --contextDepth;
} catch (...) {
}

extern "C" QXSELFCALENGINE_EXPORT QxEngineDataSpace* ReserveEntryPointDataSpace(std::int32_t entryPoint) try {
    EngineState& state = engineState();
    std::lock_guard lock(state.mutex);
    if (!validEntryPoint(entryPoint) || state.failReservation)
        return nullptr;
    auto* owned = new OwnedDataSpace;
    owned->entryPoint = entryPoint;
    // Each slot points into the same heap object, which therefore must not be copied or moved. The
    // cells start zeroed, so text slots begin with a null handle.
    for (std::int32_t slot = 0; slot < kSlotCount; ++slot)
        owned->slots[slot] = QxEngineSlot{&owned->cells[slot], 0xFFFFFFFFu};
    owned->dataSpace.slots = owned->slots;
    ++state.liveDataSpaces;
    return &owned->dataSpace;
} catch (...) {
    return nullptr;
}

extern "C" QXSELFCALENGINE_EXPORT void ReleaseEntryPointDataSpace(std::int32_t,
                                                                  QxEngineDataSpace* dataSpace) try {
    if (!dataSpace)
        return;
    auto* owned = reinterpret_cast<OwnedDataSpace*>(dataSpace);
    for (std::int32_t slot = 0; slot < kSlotCount; ++slot) {
        // Only text slots hold a handle; in the others the same union bytes are a number, which
        // must not be freed. disposeHandle locks the mutex, hence the lock below comes after the
        // loop.
        if (isTextSlot(owned->entryPoint, slot))
            disposeHandle(owned->cells[slot].handle);
    }
    delete owned;
    std::lock_guard lock(engineState().mutex);
    --engineState().liveDataSpaces;
} catch (...) {
}

extern "C" QXSELFCALENGINE_EXPORT std::int32_t CallEntryPoint(std::int32_t entryPoint,
                                                              QxEngineDataSpace* dataSpace) try {
    if (!validEntryPoint(entryPoint) || !dataSpace)
        return kFailed;
    {
        // The inner block drops the lock before record, which takes it itself.
        std::lock_guard lock(engineState().mutex);
        if (engineState().failRunning)
            return kFailed;
    }
    record(entryPoint, *dataSpace);
    runProcedure(entryPoint, *dataSpace);
    return 0;
} catch (...) {
    return kFailed;
}

extern "C" QXSELFCALENGINE_EXPORT QxEngineHandle NewClearedHandle(std::uint32_t size) try {
    // calloc may return null for 0 bytes, so at least 1 is requested and null means only a lack of
    // memory.
    void* block = std::calloc(size ? size : 1, 1);
    if (!block)
        return nullptr;
    auto* handle = new (std::nothrow) void*(block);
    if (!handle) {
        std::free(block);
        return nullptr;
    }
    std::lock_guard lock(engineState().mutex);
    ++engineState().liveHandles;
    return handle;
} catch (...) {
    return nullptr;
}

extern "C" QXSELFCALENGINE_EXPORT std::int32_t SetHandleSize(QxEngineHandle handle, std::uint32_t size) try {
    if (!handle)
        return kFailed;
    // On failure realloc leaves the old block in place and the handle still points to it. Bytes
    // gained by growing are not cleared, unlike those of NewClearedHandle.
    void* block = std::realloc(*handle, size ? size : 1);
    if (!block)
        return kFailed;
    *handle = block;
    return 0;
} catch (...) {
    return kFailed;
}

extern "C" QXSELFCALENGINE_EXPORT std::int32_t HandleTextLength(const char* text) try {
    return text ? static_cast<std::int32_t>(std::strlen(text)) : 0;
} catch (...) {
    return 0;
}

extern "C" QXSELFCALENGINE_EXPORT void MoveBlock(const void* source, void* destination,
                                                 std::int32_t size) try {
    // The source comes first, the reverse of memmove; overlapping ranges are allowed, and a size
    // of 0 or less copies nothing.
    if (source && destination && size > 0)
        std::memmove(destination, source, static_cast<std::size_t>(size));
} catch (...) {
}
