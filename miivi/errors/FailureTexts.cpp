#include "miivi/errors/FailureTexts.h"

#include <utility>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"

namespace miivi {
namespace {

constexpr std::uint32_t kDescriptionFlag = 1;
constexpr std::uint32_t kElaborationFlags = 0xA;
constexpr std::uint64_t kMaxElaborationLength = 1022;
constexpr std::uint64_t kCutMarkPosition = 1020;
constexpr char kCutMark[] = "...";
constexpr char kNoDescription[] = "Could not retrieve error description";
constexpr char kNoElaboration[] = "Could not retrieve error description.";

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

const char* describeCode(ZylWrapper& translator, std::int32_t language, std::int32_t code,
                         std::uint32_t flags, qxhtl::BasicString& text) {
    qxerr::Status status;
    if (code != 0)
        QXERR_RAISE_FORWARDED(status, code, qxerr::forwarded::errorCode);
    qxerr::Status outcome;
    translator.translate(status, static_cast<std::uint32_t>(language), flags | kDescriptionFlag, text,
                         outcome);
    return outcome.isError() ? kNoDescription : text.c_str();
}

const char* elaborate(ZylWrapper& translator, const qxerr::Status& status, std::int32_t language,
                      std::uint32_t flags, qxhtl::BasicString& text) {
    qxerr::Status outcome;
    translator.translate(status, static_cast<std::uint32_t>(language), flags | kElaborationFlags, text,
                         outcome);
    if (outcome.isError())
        return kNoElaboration;
    if (text.length() > kMaxElaborationLength)
        markCut(text);
    return text.c_str();
}

}  // namespace miivi
