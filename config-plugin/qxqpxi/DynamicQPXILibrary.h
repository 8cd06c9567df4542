#pragma once

#include "config-plugin/qxqpxi/QPXILibrary.h"
#include "foundation/qxerr/Status.h"

namespace qxqpxi {

// "libqxqpxi.so.1" loaded by name with immediate and global binding, and its 17 entry points. A missing
// library or entry point leaves the load status negative (-52005 with the loader's detail): callers then
// treat the library as absent. The addresses from the first missing entry point on stay null.
//
// Threads: no lock; whether the library's calls may overlap is the library's business.
class DynamicQPXILibrary final : public QPXILibrary {
public:
    explicit DynamicQPXILibrary(qxerr::Status& loadStatus);
    ~DynamicQPXILibrary() override;
    DynamicQPXILibrary(const DynamicQPXILibrary&) = delete;
    DynamicQPXILibrary& operator=(const DynamicQPXILibrary&) = delete;

    bool isLoaded() const { return library_ != nullptr; }

#define QXQPXI_DECLARE_CALL(name, Result, parameters, arguments) \
    Result name parameters override {                            \
        return name##_ arguments;                                \
    }
    QXQPXI_ENTRY_POINTS(QXQPXI_DECLARE_CALL)
#undef QXQPXI_DECLARE_CALL

    // Whether every entry point was found.
    bool isComplete() const;

private:
    qxerr::Status status_;
    void* library_ = nullptr;
#define QXQPXI_DECLARE_POINTER(name, Result, parameters, arguments) Result(*name##_) parameters = nullptr;
    QXQPXI_ENTRY_POINTS(QXQPXI_DECLARE_POINTER)
#undef QXQPXI_DECLARE_POINTER
};

}  // namespace qxqpxi
