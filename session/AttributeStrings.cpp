/*
 * Joins an array of texts into one comma-separated text, and splits such a text into an array for
 * a callback. A comma inside a text is not escaped, so that text comes back as two pieces.
 */
#include "session/AttributeStrings.h"

#include <algorithm>
#include <vector>

#include "foundation/qxerr/ErrorCatalogue.h"

namespace qxVelmarQXFgenPlugin {
namespace {

std::vector<std::string> splitAtCommas(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // "a,,b" gives "a" from 0, nothing from 2 and "b" from 3; the end of the text, 4, stands in
    // for the last comma, so start becomes 5 and the loop ends.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        if (comma > start)
            pieces.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    if (pieces.empty())
        pieces.emplace_back();
    return pieces;
}

[[noreturn]] void throwNullParameter() {
    QXERR_THROW_ENTRY(qxerr::catalogue::VISA_ERROR_NULL_PARAMETER, [](qxerr::ElaborationBuilder&) {});
}

}  // namespace

std::string joinAttributeStrings(const char* const* values, std::size_t count) {
    if (!values)
        throwNullParameter();
    std::string joined;
    for (std::size_t i = 0; i < count; ++i) {
        // A null text inside the array is refused like a null array rather than read.
        if (!values[i])
            throwNullParameter();
        if (i > 0)
            joined += ',';
        joined += values[i];
    }
    return joined;
}

void deliverStringList(const std::string& text, void* context, ajelch::AJELListCallback callback) {
    const std::vector<std::string> pieces = splitAtCommas(text);
    // These pointers lead into pieces, so they are good only until this function returns; a
    // callback that needs the texts longer must copy them.
    std::vector<const char*> texts;
    std::vector<std::size_t> lengths;
    for (const std::string& piece : pieces) {
        texts.push_back(piece.c_str());
        lengths.push_back(piece.size());
    }
    qxerr::Status fresh;
    callback(context, texts.data(), texts.size(), lengths.data(), ajelch::libraryStatus(fresh));
    if (fresh.isError())
        qxerr::throwStatus(fresh);
}

}  // namespace qxVelmarQXFgenPlugin
