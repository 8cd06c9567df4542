#pragma once

#include <cstdint>
#include <string>

#include "rocout/RoCoLibInterface.h"
#include "tests/support/RaisedException.h"

namespace rocout::test {

using qxtest::Raised;
using qxtest::raisedBy;

// How many of the routing library's entries the table holds bound.
inline int boundEntryCount(const qxrocoapi::dynlib::RoCoLibInterface& table) {
    int bound = 0;
#define QXROCOAPI_COUNT_BOUND(name, Result, parameters, arguments, use) bound += table.name##Available();
    QXROCOAPI_ENTRY_POINTS(QXROCOAPI_COUNT_BOUND)
#undef QXROCOAPI_COUNT_BOUND
    return bound;
}

}  // namespace rocout::test
