/*
 * Looks up the description of an error code in marked-up text files. The search goes from a
 * language directory to its parent, through the files of each directory, and through the sections
 * of each file, and stops at the first text found or the first error. Between these levels an
 * empty output with a clean status means "not found here, go on", so callers must test both.
 */
#include "foundation/qxxlator/explanation/ExplanationFiles.h"

#include <strings.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/MessageLanguage.h"
#include "foundation/qxxlator/Failure.h"
#include "foundation/qxxlator/LineEnds.h"
#include "foundation/qxxlator/PlatformCodes.h"
#include "foundation/qxxlator/explanation/DirectoryReader.h"

namespace qxxlator {
namespace {

constexpr char kHeaderTag[] = "<?xml version=\"1.0\"";
constexpr char kDocumentTag[] = "<qxdocument>";
constexpr char kDocumentEndTag[] = "</qxdocument>";
// Ends with the opening quote, so the code begins right after the tag.
constexpr char kErrorTag[] = "<qxerror code=\"";
constexpr char kErrorEndTag[] = "</qxerror>";
constexpr char kCommentTag[] = "<qxcomment>";
constexpr char kCommentEndTag[] = "</qxcomment>";

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Reads a file line by line; a line longer than the buffer comes in pieces, each taken as a line.
class LineReader {
public:
    explicit LineReader(const char* path) : file_(std::fopen(path, "r")) {}
    bool isOpen() const { return file_ != nullptr; }
    // fgets keeps the line end, so collected lines need no separator. A line of 2000 characters
    // comes as a piece of 1023 and then the rest.
    bool readLine() { return std::fgets(line_, sizeof line_, file_.get()) != nullptr; }
    // Compares just the tag's length: whatever follows the tag is ignored, but a space before it
    // prevents a match.
    bool lineStartsWith(const char* tag) const { return ::strncasecmp(line_, tag, std::strlen(tag)) == 0; }
    const char* line() const { return line_; }

private:
    std::unique_ptr<std::FILE, CloseFile> file_;
    char line_[1024] = {};
};

// The code after the tag, read as "%i" reads it; answers the conversion count as sscanf would.
int parseCode(const char* text, std::int32_t& code) {
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    if (*text == '\0')
        return EOF;
    char* end = nullptr;
    // Base 0 lets the prefix choose: "0x10" is 16 and "010" is 8. Reading stops at the closing
    // quote.
    const long long value = std::strtoll(text, &end, 0);
    if (end == text)
        return 0;
    // Keeps the low 32 bits, so a code written as "0xFFFF34DA" becomes -52006, the same as its
    // decimal form.
    code = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    return 1;
}

void raiseBadFile(qxerr::Status& status, const char* text) {
    if (raise(status, qxerr::catalogue::qxapalerr_resourceNotFound.code,
              QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_resourceNotFound)))
        qxdynlib::DebugSection(status).openObject(kXlatorDebug).addString("debug", text).closeObject();
}

// Reads one code's section after its start tag; true when reading stops here (the code was the one
// asked for, or the section is broken).
bool readSection(LineReader& reader, std::int32_t code, qxhtl::BasicString& output, qxerr::Status& status) {
    std::int32_t sectionCode = 0;
    // Relies on the caller having matched kErrorTag on this line; otherwise the offset could pass
    // the end of the text.
    const int converted = parseCode(reader.line() + std::strlen(kErrorTag), sectionCode);
    if (converted != 1) {
        if (raise(status, qxerr::catalogue::qxapalerr_resourceNotFound.code,
                  QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_resourceNotFound)))
            qxdynlib::DebugSection(status)
                .openObject(kXlatorDebug)
                .addString("debug", "Could not successfully read the status data!")
                .addInt32("sscanf", converted)
                .closeObject();
        return true;
    }
    // Sections of other codes are also read up to their end tag, so their text is not searched for
    // tags, and a missing end tag is an error there too.
    const bool wanted = sectionCode == code;
    for (;;) {
        if (!reader.readLine()) {
            // Drops the lines gathered so far, so an unfinished section never yields half a
            // description.
            output.erase(0, output.length());
            raiseBadFile(status,
                         "Bad explanation file. Could not find the end of the status code definition !");
            return true;
        }
        if (reader.lineStartsWith(kErrorEndTag))
            break;
        if (wanted)
            output.append(reader.line(), status);
    }
    // The reader now stands after the end tag, ready for the caller to look for the next section.
    if (!wanted)
        return false;
    // Catches a failed append from the loop above, which reads on to the end tag regardless. A
    // wanted section without lines ends with empty output and no error, so a directory search goes
    // on to the next file.
    if (status.isError())
        output.erase(0, output.length());
    else
        trimTrailingLineEnds(output);
    return true;
}

void skipComment(LineReader& reader) {
    // Error tags inside a comment are passed over. Without an end tag this runs to the end of the
    // file and, unlike a section, raises nothing.
    while (reader.readLine() && !reader.lineStartsWith(kCommentEndTag)) {
    }
}

// Takes the errno value as an argument, so it is saved before raising the error can change it.
void raiseErrno(qxerr::Status& status, int error, const char* debugKey, const char* debugText,
                const char* path) {
    if (!raise(status, qxerr::catalogue::qxapalerr_resourceNotFound.code,
               QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_resourceNotFound)))
        return;
    qxdynlib::DebugSection(status)
        .addErrnoRecord(error)
        .openObject(kXlatorDebug)
        .addString(debugKey, debugText)
        .addString("path", path)
        .closeObject();
}

bool isExplanationFile(const DirectoryEntry& entry) {
    // The extension is matched with case, so "a.TXT" is skipped, as is a directory named "a.txt".
    return entry.isRegularFile &&
           (std::strcmp(entry.extension, "txt") == 0 || std::strcmp(entry.extension, "err") == 0);
}

}  // namespace

void readExplanationFile(const char* path, std::int32_t code, qxhtl::BasicString& output,
                         qxerr::Status& status) {
    // Cleared before the status check, so no old text remains even when the call does nothing
    // else.
    output.erase(0, output.length());
    if (status.isError())
        return;
    LineReader reader(path);
    if (!reader.isOpen()) {
        if (raise(status, qxerr::catalogue::qxapalerr_resourceNotFound.code,
                  QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_resourceNotFound)))
            qxdynlib::DebugSection(status)
                .openObject(kXlatorDebug)
                .addString("debug", "Could not open status explanations file")
                .addString("path", path)
                .closeObject();
        return;
    }
    // The order of the chain matters, as each readLine replaces the line before. A file without
    // this opening is no error: it counts as having no description, so unrelated text files may
    // share the directory.
    if (!(reader.readLine() && reader.lineStartsWith(kHeaderTag) && reader.readLine() &&
          reader.lineStartsWith(kDocumentTag)))
        return;
    while (reader.readLine() && !reader.lineStartsWith(kDocumentEndTag)) {
        if (reader.lineStartsWith(kErrorTag)) {
            if (readSection(reader, code, output, status))
                return;
        } else if (reader.lineStartsWith(kCommentTag)) {
            skipComment(reader);
        }
    }
}

void findErrorDescriptionFromDir(const char* directory, std::int32_t code, qxhtl::BasicString& output,
                                 qxerr::Status& status) {
    output.erase(0, output.length());
    if (status.isError())
        return;
    // The nothrow form gives null when memory runs out, which is reported through the status
    // instead of an exception.
    std::unique_ptr<DirectoryReader> reader(new (std::nothrow) DirectoryReader);
    std::unique_ptr<DirectoryEntry> entry(new (std::nothrow) DirectoryEntry);
    if (!reader || !entry) {
        if (raise(status, qxerr::catalogue::qxapalerr_memoryFull.code,
                  QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_memoryFull)))
            qxdynlib::DebugSection(status)
                .openObject(kXlatorDebug)
                .addString("qxxlator", "failed to allocate memory")
                .closeObject();
        return;
    }
    if (reader->open(directory) != 0) {
        raiseErrno(status, errno, "debug", "open dir failed", directory);
        return;
    }
    // open() has already fetched the first entry. The result of next() can be ignored because
    // hasNext() ends the loop.
    for (; reader->hasNext(); reader->next()) {
        // The file type is known only after this call, so an entry that cannot be read ends the
        // search whatever its name is.
        if (reader->readEntry(*entry) != 0) {
            raiseErrno(status, errno, "qxxlator", "get file info failed", directory);
            return;
        }
        if (!isExplanationFile(*entry))
            continue;
        readExplanationFile(entry->path, code, output, status);
        // When several files describe the code, the one listed first wins. A broken file met
        // before that stops the search with its error.
        if (status.isError() || !output.empty())
            return;
    }
}

void findErrorDescriptionFromErrorsDir(const char* errorsDirectory, std::int32_t code, std::int32_t language,
                                       qxhtl::BasicString& output, qxerr::Status& status) {
    output.erase(0, output.length());
    if (status.isError())
        return;
    // "/opt/errors" and "French" give "/opt/errors/French". The steps share one status, which is
    // checked once at the end.
    qxhtl::BasicString languageDirectory(errorsDirectory, status);
    languageDirectory.append("/", status);
    languageDirectory.append(qxzyl::languageName(language, status), status);
    if (status.isError())
        return;
    findErrorDescriptionFromDir(languageDirectory.c_str(), code, output, status);
    // The parent directory is tried only when the language directory was read without error and
    // had no text. If both have none, the output is empty and the status holds no error.
    if (!status.isError() && output.empty())
        findErrorDescriptionFromDir(errorsDirectory, code, output, status);
}

}  // namespace qxxlator
