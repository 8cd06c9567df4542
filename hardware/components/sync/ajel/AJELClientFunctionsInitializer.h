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
// with the loader's or the missing symbol's detail) is kept. A library that loaded whole stays loaded for
// the process, and later objects take its entry points without a call to the loader.
class AJELClientFunctionsInitializerImpl final : public AJELClientFunctionsInitializer {
public:
    explicit AJELClientFunctionsInitializerImpl(AJELEntryPoints& entryPoints);
    ~AJELClientFunctionsInitializerImpl() override = default;
    AJELClientFunctionsInitializerImpl(const AJELClientFunctionsInitializerImpl&) = delete;
    AJELClientFunctionsInitializerImpl& operator=(const AJELClientFunctionsInitializerImpl&) = delete;

    bool checkFunctionsLoaded(qxerr::Status& status) override;

private:
    qxerr::Status loadStatus_;
};

}  // namespace ajel_wrapper
