#pragma once

#include <cstdint>

#include "foundation/qxerr/ErrorSite.h"
#include "foundation/qxerr/Exception.h"

// Every code the driver returns, with its constant name, its error-constant text and its description, as
// the rows of ErrorCatalogue.def give them.
namespace qxerr {

struct CatalogueEntry {
    std::int32_t code;
    const char* name;
    // The text a raise of the code records as its "error_constant"; empty where raises name it otherwise.
    const char* errorConstant;
    const char* description;
};

}  // namespace qxerr

// One constant per code, named as in the table. The names keep apart from the macros of the IVI engine's
// header (ERR_ for IVI_ERROR_, WARN_ for IVI_WARN_, VISA_ for VI_), so that both can be included together.
namespace qxerr::catalogue {
#define X(name, value, constant, text) \
    inline constexpr CatalogueEntry name{static_cast<std::int32_t>(value), #name, constant, text};
#include "foundation/qxerr/ErrorCatalogue.def"
#undef X
}  // namespace qxerr::catalogue

namespace qxerr {

#define X(name, value, constant, text) catalogue::name,
inline constexpr CatalogueEntry kErrorCatalogue[] = {
#include "foundation/qxerr/ErrorCatalogue.def"
};
#undef X

// The entry of `code`, or null when the catalogue does not list it.
constexpr const CatalogueEntry* findCatalogueEntry(std::int32_t code) {
    for (const CatalogueEntry& entry : kErrorCatalogue) {
        if (entry.code == code)
            return &entry;
    }
    return nullptr;
}

}  // namespace qxerr

// The error site of this line for a catalogue entry, recording the entry's error-constant text; only for
// entries that have one.
#define QXERR_ENTRY_SITE(entry)                                                                      \
    ([]() -> const ::qxerr::ErrorSite& {                                                             \
        static_assert((entry).errorConstant[0] != '\0', "the entry has no error-constant text");     \
        static constexpr ::qxerr::ErrorSite site{__FILE__, __LINE__, ::qx::identity::kComponentName, \
                                                 (entry).errorConstant};                             \
        return site;                                                                                 \
    }())
// QXERR_THROW_ENTRY(qxerr::catalogue::NAME [, elaborate]) throws the entry's code from this line;
// QXERR_RAISE_ENTRY(status, qxerr::catalogue::NAME) raises it into a status and answers the builder for
// context entries.
#define QXERR_THROW_ENTRY(entry, ...) \
    ::qxerr::throwError((entry).code, QXERR_ENTRY_SITE(entry) __VA_OPT__(, ) __VA_ARGS__)
#define QXERR_RAISE_ENTRY(status, entry) \
    ::qxerr::raiseWithContext((status), (entry).code, QXERR_ENTRY_SITE(entry))
