#include "foundation/sysapicpp/HResultException.h"

#include <utility>

#include "foundation/sysapicpp/TextConversion.h"

namespace sysapicpp {

HResultException::HResultException(HRESULT result, const qxerr::ErrorSite& site, std::string message)
    : message_(std::move(message)) {
    qxerr::Status::setCodeAt(status_, result, site);
}

HResultException::HResultException(const HResultException& other)
    : std::exception(other), message_(other.message_) {
    qxerr::Status::assign(status_, other.status_);
    // The code survives a detail that could not be copied.
    status_.code = other.status_.code;
}

HResultException::~HResultException() = default;

const char* HResultException::what() const noexcept {
    return message_.c_str();
}

const char* HResultException::detail() const noexcept {
    return status_.detailText();
}

ImportException::ImportException(HRESULT result, const qxerr::ErrorSite& site,
                                 std::vector<CQXComPtr<IUnknown>> failedEntries)
    : HResultException(result, site), failedEntries_(std::move(failedEntries)) {}

void throwHResultException(HRESULT result, const qxerr::ErrorSite& site, const wchar_t* message) {
    if (result >= 0)
        return;
    throw HResultException(result, site, toUtf8(message));
}

}  // namespace sysapicpp
