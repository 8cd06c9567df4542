#pragma once

#include <cstdint>

#include "selfcal/EngineBinding.h"

namespace qx6634selfcal {

// One run of an entry point of the procedure: its execution context (when private execution is on) and
// its data space, released in reverse order on destruction.
class EntryPointCall {
public:
    // A data space that cannot be reserved raises -52000 ("qxapalerr_memoryFull"). A context that cannot
    // be created is done without.
    EntryPointCall(const EngineBinding& engine, std::int32_t entryPoint, bool privateExecution);
    ~EntryPointCall();
    EntryPointCall(const EntryPointCall&) = delete;
    EntryPointCall& operator=(const EntryPointCall&) = delete;

    // Puts `text` (empty for null) into the slot as an engine text; when no memory is to be had the slot
    // stays as it was.
    void setText(std::int32_t slot, const char* text);
    void setUInt32(std::int32_t slot, std::uint32_t value);
    // An entry point that cannot run raises -52008 ("qxapalerr_osFault").
    void run();

    std::int32_t int32At(std::int32_t slot) const;
    // The length of the engine text in the slot, 0 when it holds none.
    std::int32_t textLengthAt(std::int32_t slot) const;
    // Copies the first `size` bytes (at most the text's length) of the slot's text.
    void copyTextAt(std::int32_t slot, void* buffer, std::int32_t size) const;

private:
    QxEngineSlot& slot(std::int32_t index) const { return dataSpace_->slots[index]; }
    QxEngineHandle handleAt(std::int32_t index) const {
        return *static_cast<QxEngineHandle*>(slot(index).data);
    }
    void releaseContext();

    const EngineBinding& engine_;
    std::int32_t entryPoint_;
    bool contextCreated_ = false;
    QxEngineDataSpace* dataSpace_ = nullptr;
};

}  // namespace qx6634selfcal
