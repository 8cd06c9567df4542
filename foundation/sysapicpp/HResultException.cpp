/*
 * Translates between HRESULTs and C++ exceptions in both directions. throwHResultException raises
 * a failed result with its site and message, and classifyCurrentException turns whatever was
 * thrown back into an HRESULT.
 */
#include "foundation/sysapicpp/HResultException.h"

#include <cstdint>
#include <new>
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
    // The sign bit marks failure, so S_FALSE (1) passes as success just like S_OK.
    if (result >= 0)
        return;
    throw HResultException(result, site, toUtf8(message));
}

HRESULT classifyCurrentException() noexcept {
    try {
        // Rethrows the exception in flight so that the handlers can sort it by type; with none in
        // flight this would call std::terminate.
        throw;
    } catch (const std::bad_alloc&) {
        // Handlers are tried in order, so this one and the next must precede std::exception, their
        // common base, or both would end as E_FAIL.
        return E_OUTOFMEMORY;
    } catch (const HResultException& error) {
        return error.hresult();
    } catch (const std::exception&) {
        return E_FAIL;
    } catch (std::int32_t result) {
        return result;
    } catch (std::uint32_t result) {
        // A handler does not convert integers, so unsigned values need their own. The cast keeps
        // the bits: 0x80004005 becomes E_FAIL.
        return static_cast<HRESULT>(result);
    } catch (...) {
        return E_FAIL;
    }
}

}  // namespace sysapicpp
