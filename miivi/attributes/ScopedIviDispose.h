#pragma once

#include "miivi/iviwrapper/IviWrapperInterface.h"

namespace miivi {

// Disposes of a temporary or half-built engine session when the scope ends; a failing dispose is
// neither thrown nor recorded.
class ScopedIviDispose {
public:
    explicit ScopedIviDispose(IviWrapperInterface& wrapper) : wrapper_(wrapper) {}
    ~ScopedIviDispose() { wrapper_.Dispose(true); }
    ScopedIviDispose(const ScopedIviDispose&) = delete;
    ScopedIviDispose& operator=(const ScopedIviDispose&) = delete;

private:
    IviWrapperInterface& wrapper_;
};

}  // namespace miivi
