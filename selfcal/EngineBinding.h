#pragma once

#include "platform/qxselfcalengine/qxselfcalengine.h"

// The engine functions the entry points call, written once.
#define QX_SELFCAL_ENGINE_FUNCTIONS(X) \
    X(CreateEntryPointContext)         \
    X(ReleaseEntryPointContext)        \
    X(ReserveEntryPointDataSpace)      \
    X(ReleaseEntryPointDataSpace)      \
    X(CallEntryPoint)                  \
    X(NewClearedHandle)                \
    X(SetHandleSize)                   \
    X(HandleTextLength)                \
    X(MoveBlock)

namespace qx6634selfcal {

// The run-time engine, loaded by its file name for the life of one call.
inline constexpr char kEngineFileName[] = "libqxselfcalengine.so";

// Loads the engine and resolves every function; a missing engine or function raises -52005
// ("qxapalerr_invalidParameter") with the loader's text. Unloads on destruction.
class EngineBinding {
public:
    EngineBinding();
    ~EngineBinding();
    EngineBinding(const EngineBinding&) = delete;
    EngineBinding& operator=(const EngineBinding&) = delete;

#define QX_SELFCAL_ENGINE_MEMBER(name) decltype(&::name) name = nullptr;
    QX_SELFCAL_ENGINE_FUNCTIONS(QX_SELFCAL_ENGINE_MEMBER)
#undef QX_SELFCAL_ENGINE_MEMBER

private:
    void* library_ = nullptr;
};

}  // namespace qx6634selfcal
