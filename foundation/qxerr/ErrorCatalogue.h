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
    // The text a raise of the entry records as its "error_constant"; empty where the entry is never raised.
    const char* errorConstant;
    const char* description;
};

// The error-constant text of a site that passes on a code it was handed.
struct ForwardedConstant {
    const char* name;
    const char* errorConstant;
};

}  // namespace qxerr

// One constant per X and T row, named as in the table. The names keep apart from the macros of the IVI
// engine's header (ERR_ for IVI_ERROR_, WARN_ for IVI_WARN_, VISA_ for VI_), so that both can be included
// together.
namespace qxerr::catalogue {
#define X(name, value, constant, text) \
    inline constexpr CatalogueEntry name{static_cast<std::int32_t>(value), #name, constant, text};
#define T(name, row, constant) \
    inline constexpr CatalogueEntry name{row.code, #name, constant, row.description};
#define F(name, constant)
#include "foundation/qxerr/ErrorCatalogue.def"
#undef F
#undef T
#undef X
}  // namespace qxerr::catalogue

// One constant per F row.
namespace qxerr::forwarded {
#define X(name, value, constant, text)
#define T(name, row, constant)
#define F(name, constant) inline constexpr ForwardedConstant name{#name, constant};
#include "foundation/qxerr/ErrorCatalogue.def"
#undef F
#undef T
#undef X
}  // namespace qxerr::forwarded

namespace qxerr {

// Every code once, as its X row gives it.
#define X(name, value, constant, text) catalogue::name,
#define T(name, row, constant)
#define F(name, constant)
inline constexpr CatalogueEntry kErrorCatalogue[] = {
#include "foundation/qxerr/ErrorCatalogue.def"
};
#undef F
#undef T
#undef X

// The entries of the T rows.
#define X(name, value, constant, text)
#define T(name, row, constant) catalogue::name,
#define F(name, constant)
inline constexpr CatalogueEntry kFurtherErrorConstants[] = {
#include "foundation/qxerr/ErrorCatalogue.def"
};
#undef F
#undef T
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
#define QXERR_ENTRY_SITE(entry)                                                                  \
    ([]() -> const ::qxerr::ErrorSite& {                                                         \
        static_assert((entry).errorConstant[0] != '\0', "the entry has no error-constant text"); \
        return QXERR_CONSTANT_SITE((entry).errorConstant);                                       \
    }())
// The error site of this line for an F row (qxerr::forwarded::NAME), recording the row's text beside a code
// the site was handed.
#define QXERR_FORWARDED_SITE(forwarded) QXERR_CONSTANT_SITE((forwarded).errorConstant)
// QXERR_THROW_ENTRY(qxerr::catalogue::NAME [, elaborate]) throws the entry's code from this line;
// QXERR_RAISE_ENTRY(status, qxerr::catalogue::NAME) raises it into a status and answers the builder for
// context entries.
#define QXERR_THROW_ENTRY(entry, ...) \
    ::qxerr::throwError((entry).code, QXERR_ENTRY_SITE(entry) __VA_OPT__(, ) __VA_ARGS__)
#define QXERR_RAISE_ENTRY(status, entry) \
    ::qxerr::raiseWithContext((status), (entry).code, QXERR_ENTRY_SITE(entry))
// QXERR_THROW_FORWARDED(code, qxerr::forwarded::NAME [, elaborate]) throws a code this site was handed
// (another call's answer, a caller's choice) from this line; QXERR_RAISE_FORWARDED(status, code,
// qxerr::forwarded::NAME) raises it into a status and answers the builder for context entries.
#define QXERR_THROW_FORWARDED(code, forwarded, ...)      \
    ::qxerr::throwError(static_cast<std::int32_t>(code), \
                        QXERR_FORWARDED_SITE(forwarded) __VA_OPT__(, ) __VA_ARGS__)
#define QXERR_RAISE_FORWARDED(status, code, forwarded) \
    ::qxerr::raiseWithContext((status), static_cast<std::int32_t>(code), QXERR_FORWARDED_SITE(forwarded))
