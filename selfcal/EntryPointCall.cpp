/*
 * Carries one call into the engine: the constructor reserves a data space, the setters fill its
 * numbered slots, run executes the entry point and the getters read results from the same slots.
 * Results must be read before the object goes, since the destructor gives the data space back. A
 * text is kept behind a handle as a 4-byte length followed by its bytes, with no NUL.
 */
#include "selfcal/EntryPointCall.h"

#include <algorithm>

#include "foundation/qxapal/PlatformCodes.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"

namespace qx6634selfcal {
namespace {

using namespace qxVelmarQXFgenPlugin::nQXAPAL000;

constexpr std::int32_t kLengthSize = sizeof(std::int32_t);

}  // namespace

EntryPointCall::EntryPointCall(const EngineBinding& engine, std::int32_t entryPoint, bool privateExecution)
    : engine_(engine), entryPoint_(entryPoint) {
    // A context is tried only for private execution, and an answer of 0 means there is one to
    // release later.
    contextCreated_ = privateExecution && engine_.CreateEntryPointContext(entryPoint_) == 0;
    dataSpace_ = engine_.ReserveEntryPointDataSpace(entryPoint_);
    if (!dataSpace_) {
        // Needed here because no destructor runs after a throwing constructor.
        releaseContext();
        QXERR_THROW_ENTRY(qxerr::catalogue::qxapalerr_memoryFull);
    }
}

EntryPointCall::~EntryPointCall() {
    engine_.ReleaseEntryPointDataSpace(entryPoint_, dataSpace_);
    releaseContext();
}

void EntryPointCall::releaseContext() {
    if (contextCreated_)
        engine_.ReleaseEntryPointContext(entryPoint_);
    contextCreated_ = false;
}

void EntryPointCall::setText(std::int32_t index, const char* text) {
    slot(index).flags = 0;
    const std::int32_t length = engine_.HandleTextLength(text);
    // "Dev1" takes 8 bytes: 4 for the length and 4 for the text.
    const auto size = static_cast<std::uint32_t>(length) + kLengthSize;
    auto& handle = *static_cast<QxEngineHandle*>(slot(index).data);
    if (handle ? engine_.SetHandleSize(handle, size) != 0 : !(handle = engine_.NewClearedHandle(size)))
        return;
    // The block is reached through the handle only after resizing, because resizing may move it.
    engine_.MoveBlock(&length, *handle, kLengthSize);
    engine_.MoveBlock(text, static_cast<char*>(*handle) + kLengthSize, length);
}

void EntryPointCall::setUInt32(std::int32_t index, std::uint32_t value) {
    slot(index).flags = 0;
    *static_cast<std::uint32_t*>(slot(index).data) = value;
}

void EntryPointCall::run() {
    if (engine_.CallEntryPoint(entryPoint_, dataSpace_) != 0)
        QXERR_THROW_ENTRY(qxerr::catalogue::qxapalerr_osFault);
}

std::int32_t EntryPointCall::int32At(std::int32_t index) const {
    return *static_cast<const std::int32_t*>(slot(index).data);
}

std::int32_t EntryPointCall::textLengthAt(std::int32_t index) const {
    const QxEngineHandle handle = handleAt(index);
    std::int32_t length = 0;
    if (handle && *handle)
        engine_.MoveBlock(*handle, &length, kLengthSize);
    return length;
}

void EntryPointCall::copyTextAt(std::int32_t index, void* buffer, std::int32_t size) const {
    // A missing text has length 0 and a negative size is smaller still, so in both cases the
    // handle is not followed.
    const std::int32_t count = std::min(size, textLengthAt(index));
    if (count > 0)
        engine_.MoveBlock(static_cast<const char*>(*handleAt(index)) + kLengthSize, buffer, count);
}

}  // namespace qx6634selfcal
