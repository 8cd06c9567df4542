#include "miivi/errors/ExceptionReporting.h"

#include "foundation/qxerr/CurrentException.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"

namespace miivi {
namespace {

namespace Errors {
constexpr std::int32_t outOfMemoryError = ivierrors::ERR_OUT_OF_MEMORY;
constexpr std::int32_t internalSoftwareError = ivierrors::ERR_GENERIC;
}  // namespace Errors

constexpr std::uint64_t kMaxElaborationLength = 1022;
constexpr std::uint64_t kCutMarkPosition = 1020;
constexpr char kCutMark[] = "...";
constexpr char kNoDescription[] = "Could not retrieve error description.";

// The engine keeps 1023 characters of an elaboration; a longer text shows that it was cut.
void markCut(qxhtl::BasicString& text) {
    const char* whole = text.c_str();
    qxerr::Status status;
    qxhtl::BasicString marked;
    marked.assignRange(whole, whole + kCutMarkPosition, status);
    marked.append(kCutMark, status);
    marked.append(whole + kCutMarkPosition + 3, whole + text.length(), status);
    if (!status.isError())
        text = std::move(marked);
}

}  // namespace

void statusFromCurrentException(qxerr::Status& status) {
    qxerr::statusFromCurrentException(status, Errors::outOfMemoryError, Errors::internalSoftwareError);
}

void reportExceptionToIvi(qxerr::Status& status, IviWrapperInterface& wrapper, ZylWrapper& translator,
                          std::int32_t language, std::uint32_t flags) {
    statusFromCurrentException(status);
    reportStatusToIvi(status, wrapper, translator, language, flags);
}

void reportStatusToIvi(qxerr::Status& status, IviWrapperInterface& wrapper, ZylWrapper& translator,
                       std::int32_t language, std::uint32_t flags) {
    translator.mapErrorCode(&status.code);
    qxhtl::BasicString text;
    qxerr::Status outcome;
    translator.translate(status, static_cast<std::uint32_t>(language), flags | 0xA, text, outcome);
    if (!outcome.isError() && text.length() > kMaxElaborationLength)
        markCut(text);
    const char* elaboration = outcome.isError() ? kNoDescription : text.c_str();
    wrapper.SetErrorInfo(VI_FALSE, status.code, VI_SUCCESS, elaboration, true);
}

}  // namespace miivi
