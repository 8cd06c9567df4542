/*
 * Carries a Status inside C++ exceptions: errors are put into a local exception's status, which is
 * then thrown.
 */
#include "foundation/qxerr/Exception.h"

namespace qxerr {

// Starts from an empty status and merges the other's contents, which matters because throwing a
// local may copy it.
ExceptionBase::ExceptionBase(const ExceptionBase& other) {
    Status::mergeFrom(status_, other.status_);
}

ExceptionBase::~ExceptionBase() = default;

const char* ExceptionBase::what() const noexcept {
    return status_.detailText();
}

Exception::~Exception() = default;

const char* Exception::what() const noexcept {
    return ExceptionBase::what();
}

void throwStatus(Status& failed) {
    Exception local;
    Status::mergeFrom(local.status(), failed);
    throw local;
}

ElaborationBuilder raiseWithContext(Status& status, std::int32_t code, const ErrorSite& site) {
    if (!Status::setCodeWithConstant(status, code, site))
        return ElaborationBuilder{};
    return openTranslatorData(status);
}

void throwError(std::int32_t code, const ErrorSite& site) {
    Exception local;
    // The result is ignored, so the throw follows either way.
    Status::setCodeWithConstant(local.status(), code, site);
    throw local;
}

}  // namespace qxerr
