#pragma once

#include <vector>

#include "foundation/qxerr/Status.h"
#include "foundation/qxhtl/BasicString.h"

namespace qxsysq {

// The standard installation directories of the system under their fixed names, each with its
// distribution default and its value, which the relocation library may move.
//
// Threads: built once (at library load) before any other thread of the library runs, and only read
// afterwards, so any thread may look up.
class RelocationTable {
public:
    // Enters every directory with its default, then relocates each through `get_relocated_dir` of the
    // library `relocationLibrary` when that can be loaded; without it the defaults stand, unreported.
    explicit RelocationTable(const char* relocationLibrary);
    RelocationTable(const RelocationTable&) = delete;
    RelocationTable& operator=(const RelocationTable&) = delete;

    // What went wrong while the table was built; every lookup reports it again.
    const qxerr::Status& constructionStatus() const { return constructionStatus_; }

    // Merges the construction status into `status`, then assigns the directory `name` (exact bytes) to
    // `out`; an unknown name is -52008.
    void lookUp(const char* name, qxhtl::BasicString& out, qxerr::Status& status) const;

private:
    struct Entry {
        qxhtl::BasicString name;
        qxhtl::BasicString defaultValue;
        qxhtl::BasicString value;
    };
    using RelocateFunction = int (*)(const char*, char*, int);

    void enter(const char* name, const char* value, const char* defaultValue);
    void relocate(RelocateFunction relocateDirectory);
    Entry* find(const char* name);
    const Entry* find(const char* name) const;

    std::vector<Entry> entries_;
    qxerr::Status constructionStatus_;
};

}  // namespace qxsysq
