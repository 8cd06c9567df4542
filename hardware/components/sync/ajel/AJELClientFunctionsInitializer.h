#pragma once

#include "foundation/qxerr/Status.h"
#include "platform/qxajel/qxajel.h"

namespace ajel_wrapper {

// The synchronisation library's entry points, null until found.
struct AJELEntryPoints {
#define AJEL_ENTRY_POINTER(name, Result, parameters, arguments) Result(*name) parameters = nullptr;
    QXAJEL_ENTRY_POINTS(AJEL_ENTRY_POINTER)
#undef AJEL_ENTRY_POINTER
};

class AJELClientFunctionsInitializer {
public:
    virtual ~AJELClientFunctionsInitializer() = default;
    // True when the library and every entry point were found; otherwise the load failure replaces what the
    // caller's status held.
    virtual bool checkFunctionsLoaded(qxerr::Status& status) = 0;
};

// Loads the library by name (immediate, global binding) and resolves the entry points in table order
// into the given table; after the first failure the remaining entries stay null and the failure (-52005
// with the loader's or the missing symbol's detail) is kept. The library is unloaded at destruction.
class AJELClientFunctionsInitializerImpl final : public AJELClientFunctionsInitializer {
public:
    explicit AJELClientFunctionsInitializerImpl(AJELEntryPoints& entryPoints);
    ~AJELClientFunctionsInitializerImpl() override;
    AJELClientFunctionsInitializerImpl(const AJELClientFunctionsInitializerImpl&) = delete;
    AJELClientFunctionsInitializerImpl& operator=(const AJELClientFunctionsInitializerImpl&) = delete;

    bool checkFunctionsLoaded(qxerr::Status& status) override;

private:
    // Before the handle: the load reports into it.
    qxerr::Status loadStatus_;
    void* library_;
};

}  // namespace ajel_wrapper
