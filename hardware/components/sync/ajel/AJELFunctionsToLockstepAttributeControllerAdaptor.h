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

    void hasAttribute(const char* channel, std::int32_t id, bool* exists, qxerr::Status* status) override;
    void setAttributeViBoolean(const char* channel, std::int32_t id, bool value,
                               qxerr::Status* status) override;
    void setAttributeViReal64(const char* channel, std::int32_t id, double value,
                              qxerr::Status* status) override;
    void setAttributeViInt32(const char* channel, std::int32_t id, std::int32_t value,
                             qxerr::Status* status) override;
    void setAttributeViUInt32(const char* channel, std::int32_t id, std::uint32_t value,
                              qxerr::Status* status) override;
    void setAttributeViUInt64(const char* channel, std::int32_t id, std::uint64_t value,
                              qxerr::Status* status) override;
    void setAttributeViString(const char* channel, std::int32_t id, const char* value,
                              qxerr::Status* status) override;
    void setAttributeViStringArray(const char* channel, std::int32_t id, const char* const* values,
                                   std::size_t count, qxerr::Status* status) override;
    void getAttributeViBoolean(const char* channel, std::int32_t id, bool* value,
                               qxerr::Status* status) override;
    void getAttributeViReal64(const char* channel, std::int32_t id, double* value,
                              qxerr::Status* status) override;
    void getAttributeViInt32(const char* channel, std::int32_t id, std::int32_t* value,
                             qxerr::Status* status) override;
    void getAttributeViUInt32(const char* channel, std::int32_t id, std::uint32_t* value,
                              qxerr::Status* status) override;
    void getAttributeViUInt64(const char* channel, std::int32_t id, std::uint64_t* value,
                              qxerr::Status* status) override;
    void getAttributeViString(const char* channel, std::int32_t id, void* context, AJELTextCallback callback,
                              qxerr::Status* status) override;
    void getAttributeViStringArray(const char* channel, std::int32_t id, void* context,
                                   AJELListCallback callback, qxerr::Status* status) override;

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
