#pragma once

#include <exception>
#include <string>
#include <vector>

#include "foundation/qxerr/ErrorSite.h"
#include "foundation/qxerr/Status.h"
#include "foundation/sysapicpp/CQXComPtr.h"
#include "platform/qxsysapi/qxsysapi.h"

namespace sysapicpp {

// A failed HRESULT of the system-configuration service or of this client. The status carries the HRESULT
// as its code and {"file", "line", "component"} of the raise site as its detail; the message is the
// service's error text (UTF-8), empty when it gave none.
class HResultException : public virtual std::exception {
public:
    HResultException(HRESULT result, const qxerr::ErrorSite& site, std::string message = {});
    HResultException(const HResultException& other);
    HResultException& operator=(const HResultException&) = delete;
    ~HResultException() override;

    const char* what() const noexcept override;
    virtual const char* detail() const noexcept;

    HRESULT hresult() const noexcept { return status_.code; }
    const qxerr::Status& status() const noexcept { return status_; }

private:
    qxerr::Status status_;
    std::string message_;
};

// A family member that always carries kResult.
template <HRESULT kResult>
class HResultExceptionOf : public HResultException {
public:
    static constexpr HRESULT kHResult = kResult;
    explicit HResultExceptionOf(const qxerr::ErrorSite& site) : HResultException(kResult, site) {}
};

// A general failure of the client.
class FailException final : public HResultExceptionOf<E_FAIL> {
    using HResultExceptionOf::HResultExceptionOf;
};
// A property-bag holder that receives no interface.
class UnexpectedException final : public HResultExceptionOf<E_UNEXPECTED> {
    using HResultExceptionOf::HResultExceptionOf;
};
// A list argument that must not be empty.
class InvalidArgException final : public HResultExceptionOf<E_INVALIDARG> {
    using HResultExceptionOf::HResultExceptionOf;
};

// A failed import: also holds the entries that the service reports as failed.
class ImportException final : public HResultException {
public:
    ImportException(HRESULT result, const qxerr::ErrorSite& site,
                    std::vector<CQXComPtr<IUnknown>> failedEntries);

    const std::vector<CQXComPtr<IUnknown>>& failedEntries() const noexcept { return failedEntries_; }

private:
    std::vector<CQXComPtr<IUnknown>> failedEntries_;
};

// Nothing for a result that is not negative; otherwise throws HResultException with the site and the
// message (null: none) converted to UTF-8.
void throwHResultException(HRESULT result, const qxerr::ErrorSite& site, const wchar_t* message = nullptr);

}  // namespace sysapicpp
