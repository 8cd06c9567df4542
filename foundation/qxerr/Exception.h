#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include "foundation/qxerr/ElaborationBuilder.h"
#include "foundation/qxerr/ErrorSite.h"
#include "foundation/qxerr/Status.h"

namespace qxerr {

// Owns one status and describes itself by its detail text.
class ExceptionBase {
public:
    ExceptionBase() = default;
    // Copying (which throwing does) moves the detail buffer into the copy; the source keeps its code.
    ExceptionBase(const ExceptionBase& other);
    ExceptionBase& operator=(const ExceptionBase&) = delete;
    virtual ~ExceptionBase();
    virtual const char* what() const noexcept;

    Status& status() noexcept { return status_; }
    const Status& status() const noexcept { return status_; }
    std::int32_t code() const noexcept { return status_.code; }

private:
    mutable Status status_;
};

// The one exception type the libraries throw for their own errors.
class Exception : public virtual ExceptionBase, public virtual std::exception {
public:
    Exception() = default;
    Exception(const Exception& other) = default;
    ~Exception() override;
    const char* what() const noexcept override;
};

// Throws the error held by `failed` (its detail moves into the exception).
[[noreturn]] void throwStatus(Status& failed);

// Throws the error `status` holds, if any (warnings pass).
inline void throwIfError(Status& status) {
    if (status.isError())
        throwStatus(status);
}

// Raises `code` from `site` into `status`. When the code took effect, answers a builder on the
// translator data of this library's translator; otherwise a null builder that writes nothing.
ElaborationBuilder raiseWithContext(Status& status, std::int32_t code, const ErrorSite& site);

// An elaboration with no entry: the error's detail still names this library's translator.
inline constexpr auto kNoEntries = [](ElaborationBuilder&) {};

// Raises and throws; `elaborate(ElaborationBuilder&)` adds the context entries.
[[noreturn]] void throwError(std::int32_t code, const ErrorSite& site);
template <typename Elaborate>
[[noreturn]] void throwError(std::int32_t code, const ErrorSite& site, Elaborate&& elaborate) {
    Exception local;
    ElaborationBuilder builder = raiseWithContext(local.status(), code, site);
    std::forward<Elaborate>(elaborate)(builder);
    throw local;
}

}  // namespace qxerr
