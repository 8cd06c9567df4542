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

// The members that always carry one HRESULT, written once: class, HRESULT.
#define SYSAPICPP_HRESULT_EXCEPTIONS(X)                            \
    X(FailException, E_FAIL)                                       \
    X(UnexpectedException, E_UNEXPECTED)                           \
    X(InvalidArgException, E_INVALIDARG)                           \
    X(NotImplException, E_NOTIMPL)                                 \
    X(ValidationValueException, ZYSYS_E_VALIDATION_VALUE)          \
    X(InvCalCredentialsException, ZYSYS_E_INVALID_CAL_CREDENTIALS) \
    X(InvalidModeException, ZYSYS_E_INVALID_MODE)                  \
    X(FirmwareBadImageException, ZYSYS_E_FIRMWARE_BAD_IMAGE)       \
    X(RefreshPendingException, ZYSYS_E_REFRESH_PENDING)            \
    X(ItemNotExistException, ZYSYS_E_ITEM_NOT_FOUND)

#define SYSAPICPP_DECLARE_HRESULT_EXCEPTION(Name, result)  \
    class Name final : public HResultExceptionOf<result> { \
        using HResultExceptionOf::HResultExceptionOf;      \
    };
SYSAPICPP_HRESULT_EXCEPTIONS(SYSAPICPP_DECLARE_HRESULT_EXCEPTION)
#undef SYSAPICPP_DECLARE_HRESULT_EXCEPTION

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

// The HRESULT of the exception in flight, by its type: std::bad_alloc E_OUTOFMEMORY, a member of this
// family its HRESULT, another std::exception E_FAIL, a thrown integer its value, anything else E_FAIL.
// Call only inside a handler; never throws.
HRESULT classifyCurrentException() noexcept;

}  // namespace sysapicpp
