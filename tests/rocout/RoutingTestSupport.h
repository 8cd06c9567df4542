#pragma once

#include <cstdint>
#include <string>

#include "foundation/qxerr/Exception.h"
#include "rocout/RoCoLibInterface.h"

namespace rocout::test {

struct Raised {
    bool raised = false;
    std::int32_t code = 0;
    std::string detail;
};

// What `call` raised as qxerr::Exception; nothing raised is `raised == false`.
template <typename Call>
Raised raisedBy(Call&& call) {
    try {
        call();
    } catch (const qxerr::Exception& e) {
        return Raised{true, e.code(), e.status().detailText()};
    }
    return Raised{};
}

// How many of the routing library's entries the table holds bound.
inline int boundEntryCount(const qxrocoapi::dynlib::RoCoLibInterface& table) {
    int bound = 0;
#define QXROCOAPI_COUNT_BOUND(name, Result, parameters, arguments, use) bound += table.name##Available();
    QXROCOAPI_ENTRY_POINTS(QXROCOAPI_COUNT_BOUND)
#undef QXROCOAPI_COUNT_BOUND
    return bound;
}

}  // namespace rocout::test
