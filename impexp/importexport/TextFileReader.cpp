#include "impexp/importexport/TextFileReader.h"

#include <sys/stat.h>

#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"

namespace impexp {
namespace {

[[noreturn]] void throwReadError(const std::string& path, const char* comment) {
    QXERR_THROW(qxerr::errorCode(0x0003), "ivierrors::ERR_READING_FILE", [&](qxerr::ElaborationBuilder& b) {
        b.addUsageString("kUsageTypeFilePath", path);
        if (comment)
            b.addComment(comment);
    });
}

// A directory opens for reading but has no length to read.
bool isRegularFile(std::FILE* file) {
    struct stat status {};
    return ::fstat(::fileno(file), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

TextFileReader::TextFileReader(const char* path) : file_(detail::openFile(path, "rb")) {
    path_ = path;
    if (!file_ || !isRegularFile(file_.get()))
        throwReadError(path_, nullptr);
}

std::string TextFileReader::read() {
    constexpr char kReadFailed[] = "Failed to read file";
    if (std::fseek(file_.get(), 0, SEEK_END) != 0)
        throwReadError(path_, kReadFailed);
    const long length = std::ftell(file_.get());
    if (length < 0)
        throwReadError(path_, kReadFailed);
    std::rewind(file_.get());
    std::string text(static_cast<std::size_t>(length), '\0');
    if (std::fread(text.data(), 1, text.size(), file_.get()) != text.size())
        throwReadError(path_, kReadFailed);
    return text;
}

}  // namespace impexp
