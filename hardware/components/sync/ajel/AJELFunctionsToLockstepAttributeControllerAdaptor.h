#pragma once

#include "hardware/components/sync/ajel/LockstepCallbackInterfaces.h"

namespace ajelch {

// An attribute-controller object over a table that the synchronisation library supplies: each operation
// calls the entry of the same position with the adaptor's context, and a getter stores the entry's result
// into its out-parameter. Does nothing when the incoming status already holds an error.
class AJELFunctionsToLockstepAttributeControllerAdaptor final : public LockstepAttributeController {
public:
    // A null table is reported as -52003; the adaptor then calls nothing.
    AJELFunctionsToLockstepAttributeControllerAdaptor(void* context,
                                                      const AJELLockstepAttributeControllerFunctions* table,
                                                      qxerr::Status& status);

    AJEL_ATTRIBUTE_CONTROLLER_OVERRIDES

private:
    // Calls entry(context, arguments..., status) unless the status holds an error or there is no table.
    template <typename Entry, typename... Arguments>
    auto call(Entry entry, qxerr::Status* status, Arguments... arguments)
        -> decltype(entry(nullptr, arguments..., nullptr));
    bool usable(const qxerr::Status* status) const;

    void* context_;
    const AJELLockstepAttributeControllerFunctions* table_;
};

}  // namespace ajelch
