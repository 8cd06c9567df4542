/*
 * Turns a caught standard exception into a status, appending its text after the raise has written
 * the constant and the source location.
 */
#include "foundation/qxerr/StandardExceptionText.h"

#include "foundation/qxerr/json/JsonWriter.h"

namespace qxerr {

void raiseWithExceptionText(Status& status, std::int32_t code, const ErrorSite& site,
                            const std::exception& exception) {
    // An earlier code that stays must also keep its own detail, so nothing is appended.
    if (!Status::setCodeWithConstant(status, code, site))
        return;
    char* end = Status::reserveDetail(status, 2);
    json::addString(end, "std_exception_what", exception.what(), json::growStatusDetail, &status);
}

}  // namespace qxerr
