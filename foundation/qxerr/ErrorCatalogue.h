#pragma once

#include <cstdint>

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
