#include "impexp/importexport/TextFileWriter.h"

#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"

namespace impexp {
namespace {

[[noreturn]] void throwWriteError(const std::string& path) {
    QXERR_THROW(qxerr::errorCode(0x0004), "ivierrors::ERR_WRITING_FILE",
                [&](qxerr::ElaborationBuilder& b) { b.addUsageString("kUsageTypeFilePath", path); });
}

}  // namespace

TextFileWriter::TextFileWriter(const char* path) : file_(detail::openFile(path, "wb")) {
    path_ = path;
    if (!file_)
        throwWriteError(path_);
}

void TextFileWriter::write(const char* bytes, std::size_t count) {
    if (std::fwrite(bytes, 1, count, file_.get()) != count || std::fflush(file_.get()) != 0)
        throwWriteError(path_);
}

}  // namespace impexp
