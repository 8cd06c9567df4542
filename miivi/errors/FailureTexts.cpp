#include "miivi/errors/FailureTexts.h"

#include <string_view>
#include <utility>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxhtl/NameText.h"

namespace miivi {
namespace {

constexpr std::uint32_t kDescriptionFlag = 1;
constexpr std::uint32_t kElaborationFlags = 0xA;
constexpr std::size_t kEngineElaborationLength = 1023;
constexpr char kCutMark[] = "...";
constexpr char kNoDescription[] = "Could not retrieve error description";
constexpr char kNoElaboration[] = "Could not retrieve error description.";

// The engine keeps 1023 characters of an elaboration. A longer one is cut here, once, to what fits with the
// mark that shows the cut, and never inside a character or a shown byte, so that every interface shows the
// same text.
void cutToEngineLength(qxhtl::BasicString& text) {
    const std::string_view whole(text.c_str(), text.length());
    const std::size_t kept =
        qxsstutf8::visiblePrefixLength(whole, kEngineElaborationLength - (sizeof kCutMark - 1));
    qxerr::Status status;
    qxhtl::BasicString cut;
    cut.assignRange(whole.data(), whole.data() + kept, status);
    cut.append(kCutMark, status);
    if (!status.isError())
        text = std::move(cut);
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
    if (text.length() > kEngineElaborationLength)
        cutToEngineLength(text);
    return text.c_str();
}

}  // namespace miivi
