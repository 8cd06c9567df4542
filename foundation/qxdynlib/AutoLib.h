#pragma once

#include "foundation/qxdynlib/DynamicLibrary.h"
#include "foundation/qxerr/Status.h"

namespace qxdynlib {

// The handle of a loaded shared library, null when nothing is loaded; closes a loaded one when it ends.
class AutoLib {
public:
    explicit AutoLib(void* handle = nullptr) noexcept : handle_(handle) {}
    ~AutoLib();
    AutoLib(const AutoLib&) = delete;
    AutoLib& operator=(const AutoLib&) = delete;

    void* handle() const noexcept { return handle_; }

private:
    void* handle_;
};

// A library loaded with `flags` together with its entry table, which `bindEntryPoints(handle, table,
// status, prefix, suffix)` of the table's namespace fills. Failures go into the caller's status; the
// table's entries stay null where nothing was found.
template <typename Table>
class AutoLibWithInterface : private AutoLib {
public:
    AutoLibWithInterface(const char* path, int flags, qxerr::Status& status, const char* prefix = "",
                         const char* suffix = "")
        : AutoLib(load(path, flags, status)) {
        bindEntryPoints(handle(), table_, status, prefix, suffix);
    }
    virtual ~AutoLibWithInterface() = default;

    Table& table() noexcept { return table_; }

private:
    Table table_;
};

}  // namespace qxdynlib
