#pragma once

#include "foundation/qxerr/Status.h"
#include "foundation/qxxlator/Xlator.h"

namespace qxxlator {

using CreateXlatorFn = Xlator* (*)(const char* name, const char* settings, qxerr::Status& status);

// A translator built into the library. Static registration objects link themselves into one
// process-wide list at load and unlink themselves at unload; the list is built before any thread of
// the library runs and only read afterwards, so it takes no lock.
struct Registration {
    Registration(const char* name, const char* settings, CreateXlatorFn create);
    ~Registration();
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;

    // The first registration of that name, or null.
    static const Registration* find(const char* name);

    Registration* previous = nullptr;
    Registration* next = nullptr;
    const char* name;
    const char* settings;
    CreateXlatorFn create;
};

}  // namespace qxxlator
