/*
 * Opens a file on construction and reads it from the start on each call, up to one byte past the
 * caller's limit. Failures to open, seek or read end in the same error, which carries the path.
 */
#include "impexp/importexport/TextFileReader.h"

#include <algorithm>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"

namespace impexp {
namespace {

[[noreturn]] void throwReadError(const std::string& path, const char* comment) {
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_READING_FILE, [&](qxerr::ElaborationBuilder& b) {
        b.addUsageString("kUsageTypeFilePath", path);
        if (comment)
            b.addComment(comment);
    });
}

}  // namespace

TextFileReader::TextFileReader(const char* path) : file_(detail::openForReading(path)) {
    // Assigned only after openForReading has refused a null path, since a std::string must not be
    // built from null.
    path_ = path;
    if (!file_)
        throwReadError(path_, nullptr);
}

std::string TextFileReader::read(std::size_t maxBytes) {
    constexpr char kReadFailed[] = "Failed to read file";
    if (std::fseek(file_.get(), 0, SEEK_END) != 0)
        throwReadError(path_, kReadFailed);
    const long length = std::ftell(file_.get());
    if (length < 0)
        throwReadError(path_, kReadFailed);
    std::rewind(file_.get());
    // A 10-byte file with a limit of 4 yields 5 bytes, which tells the caller it is too long; an
    // empty file yields empty text.
    const std::size_t wanted = std::min(static_cast<std::size_t>(length), maxBytes + 1);
    std::string text(wanted, '\0');
    if (std::fread(text.data(), 1, text.size(), file_.get()) != text.size())
        throwReadError(path_, kReadFailed);
    return text;
}

}  // namespace impexp
