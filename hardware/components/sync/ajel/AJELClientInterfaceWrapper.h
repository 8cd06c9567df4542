#pragma once

#include <memory>

#include "foundation/qxerr/Status.h"
#include "hardware/components/sync/ajel/AJELClientFunctionsInitializer.h"

namespace ajel_wrapper {

// One operation per entry point of the synchronisation library, with the entry point's parameters.
class AJELClientInterfaceWrapper {
public:
    virtual ~AJELClientInterfaceWrapper() = default;
#define AJEL_WRAPPER_OPERATION(name, Result, parameters, arguments) virtual Result name parameters = 0;
    QXAJEL_ENTRY_POINTS(AJEL_WRAPPER_OPERATION)
#undef AJEL_WRAPPER_OPERATION
};

// Forwards each operation to the library's entry point. Nothing happens when the incoming status already
// holds an error; a library that did not load completely copies its load failure into the status instead.
// A result is 0 when nothing was called.
class AJELClientInterfaceWrapperImpl final : public AJELClientInterfaceWrapper {
public:
    AJELClientInterfaceWrapperImpl();

#define AJEL_WRAPPER_OVERRIDE(name, Result, parameters, arguments) Result name parameters override;
    QXAJEL_ENTRY_POINTS(AJEL_WRAPPER_OVERRIDE)
#undef AJEL_WRAPPER_OVERRIDE

private:
    bool ready(const void* entry, qxajel_Status* status);

    AJELEntryPoints entryPoints_;
    std::unique_ptr<AJELClientFunctionsInitializer> initializer_;
};

}  // namespace ajel_wrapper
