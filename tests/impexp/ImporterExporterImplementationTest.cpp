// The core between text, buffers, files and the parsers and writer, and the whole-file reader and writer.
#include "impexp/importexport/ImporterExporterImplementation.h"

#include <rapidjson/document.h>
#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "impexp/importexport/TextFileReader.h"
#include "impexp/importexport/TextFileWriter.h"
#include "tests/foundation/qxxlator/TempDirectory.h"
#include "tests/impexp/ImpexpTestSupport.h"
#include "tests/support/KillWhileWriting.h"
#include "tests/support/StatusCodes.h"

namespace impexptest {
namespace {

using ::testing::HasSubstr;

struct RecordingTextParser : impexp::JSONStringParserInterface {
    mutable std::vector<std::string> texts;
    boost::shared_ptr<rapidjson::Document> parse(const char* text) const override {
        texts.emplace_back(text);
        return boost::make_shared<rapidjson::Document>();
    }
};

struct RecordingDocumentParser : impexp::JSONDocumentParserInterface {
    int documents = 0;
    void parse(const boost::shared_ptr<rapidjson::Document>&, const impexp::EntityParsers&) override {
        ++documents;
    }
    void addAttributeValueRetargeter(
        ViAttr, boost::shared_ptr<impexp::AttributeValueRetargeterInterface<std::string>>) override {}
};

struct FixedDocument : impexp::ConfigurationBufferRendererInterface {
    std::string text = R"({"document": 1})";
    std::string render(const impexp::EntityRendererList&) override { return text; }
};

struct Core {
    RecordingTextParser textParser;
    RecordingDocumentParser documentParser;
    FixedDocument document;
    impexp::ImporterExporterImplementation core{textParser, documentParser, document};

    // The buffer size an export asks for: the text plus its terminating NUL. The fixed text has 15
    // characters, so this is 16.
    std::int32_t needed() const { return static_cast<std::int32_t>(document.text.size() + 1); }
};

// Cuts out what stands between the marker and the next quote. Without the marker it gives "", so a
// comparison with the expected name fails plainly instead of throwing.
std::string parameterNameOf(const qxerr::Exception& error) {
    const std::string detail = detailOf(error);
    const std::string marker = R"("usage":"kUsageTypeParameterName","value":")";
    const auto start = detail.find(marker);
    return start == std::string::npos
               ? ""
               : detail.substr(start + marker.size(),
                               detail.find('"', start + marker.size()) - start - marker.size());
}

TEST(ImporterExporterImplementation, ExportToBufferFollowsTheSizeGiven) {
    Core c;
    // Size 0 is a query: the null pointer is accepted and the needed size is returned. A completed
    // export returns 0 instead.
    EXPECT_EQ(c.core.exportToBuffer({}, 0, nullptr), c.needed());

    // With 19 bytes for a 16-byte result, the last three must keep their '#': the core writes no
    // padding past the NUL.
    std::string buffer(c.needed() + 3, '#');
    EXPECT_EQ(c.core.exportToBuffer({}, c.needed() + 3, buffer.data()), 0);
    EXPECT_EQ(buffer, c.document.text + std::string(1, '\0') + "###");

    // These 15 bytes would hold the text but not its NUL, the closest size that must still be
    // refused.
    std::string small(c.needed() - 1, '#');
    const auto tooSmall = thrownBy([&] { c.core.exportToBuffer({}, c.needed() - 1, small.data()); });
    EXPECT_EQ(tooSmall.code(), static_cast<ViStatus>(0xBFFA87B5));
    EXPECT_THAT(detailOf(tooSmall),
                HasSubstr(R"("usage":"kUsageTypeInvalidValue","value":)" + std::to_string(c.needed() - 1)));
    // The least size is quoted as a string in the detail, whereas the size given, matched above,
    // is a bare number.
    EXPECT_THAT(detailOf(tooSmall),
                HasSubstr(R"("usage":"kUsageTypeMinValue","value":")" + std::to_string(c.needed()) + "\""));
    // A refused export leaves the caller's buffer untouched, without even a truncated text.
    EXPECT_EQ(small, std::string(c.needed() - 1, '#'));

    // The first case has a null pointer as well, yet names sizeInBytes, so the size is checked
    // before the pointer.
    for (const auto& [size, name] : {std::pair{-1, "sizeInBytes"}, std::pair{c.needed(), "configuration"}}) {
        // `size` is copied by an init-capture because C++17 does not let a lambda capture a
        // structured binding directly.
        const auto refused = thrownBy([&, size = size] { c.core.exportToBuffer({}, size, nullptr); });
        EXPECT_EQ(refused.code(), qxtest::kIviInvalidValue);
        EXPECT_EQ(parameterNameOf(refused), name);
    }
}

TEST(ImporterExporterImplementation, ImportFromBufferRefusesBadArgumentsBeforeParsing) {
    Core c;
    const char text[] = "{}";
    // Each case has one bad argument beside a good one, so the reported name shows which check
    // refused it.
    for (const auto& [size, pointer, name] :
         {std::tuple{-5, text, "sizeInBytes"},
          std::tuple{10, static_cast<const char*>(nullptr), "configuration"}}) {
        const auto refused =
            thrownBy([&, size = size, pointer = pointer] { c.core.importFromBuffer({}, size, pointer); });
        EXPECT_EQ(refused.code(), qxtest::kIviInvalidValue);
        EXPECT_EQ(parameterNameOf(refused), name);
    }
    EXPECT_TRUE(c.textParser.texts.empty());
    EXPECT_EQ(c.documentParser.documents, 0);
}

TEST(ImporterExporterImplementation, ImportFromBufferTakesSizeBytesUpToTheFirstNul) {
    Core c;
    // The literal holds 8 characters of JSON, a NUL, 8 more characters and the final NUL, so
    // sizeof is 18. The imports below use 8, 9, 18, 4 and 0 bytes of it.
    const char text[] = "{\"a\": 1}\0trailing";
    c.core.importFromBuffer({}, 8, text);            // the text alone
    c.core.importFromBuffer({}, 9, text);            // with its NUL
    c.core.importFromBuffer({}, sizeof text, text);  // and what follows the NUL
    c.core.importFromBuffer({}, 4, text);            // cut
    // Size 0 is no query on import: an empty text goes to the parser, which has to decide about
    // it.
    c.core.importFromBuffer({}, 0, text);
    EXPECT_THAT(c.textParser.texts,
                ::testing::ElementsAre("{\"a\": 1}", "{\"a\": 1}", "{\"a\": 1}", "{\"a\"", ""));
    EXPECT_EQ(c.documentParser.documents, 5);
}

// The judge sees the document each export renders, and what it raises refuses the export, which then
// writes neither the buffer nor the file; a negative size is refused before the document is judged.
TEST(ImporterExporterImplementation, AnExportItsJudgeRefusesWritesNothing) {
    Core c;
    std::vector<std::string> judged;
    c.core.judgeExports([&](const std::string& document) {
        // Recorded before the throw, so that the list also counts refused exports.
        judged.push_back(document);
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE_ivierrors);
    });
    std::string buffer(c.needed(), '#');
    EXPECT_EQ(thrownBy([&] { c.core.exportToBuffer({}, c.needed(), buffer.data()); }).code(),
              qxtest::kIviInvalidValue);
    // The buffer was large enough, so it can have stayed unchanged only because the judge refused.
    EXPECT_EQ(buffer, std::string(c.needed(), '#'));
    const qxxlator::test::TempDirectory directory;
    const std::string path = directory / "configuration.json";
    impexp::TextFileWriter writer(path.c_str());
    EXPECT_EQ(thrownBy([&] { c.core.exportToFile({}, writer); }).code(), qxtest::kIviInvalidValue);
    struct stat written {};
    // stat must fail: neither constructing the writer nor the refused export may create the file.
    EXPECT_NE(::stat(path.c_str(), &written), 0);
    EXPECT_THAT(judged, ::testing::ElementsAre(c.document.text, c.document.text));
    EXPECT_EQ(parameterNameOf(thrownBy([&] { c.core.exportToBuffer({}, -1, nullptr); })), "sizeInBytes");
    // Still two entries: the call with size -1 was refused without reaching the judge.
    EXPECT_EQ(judged.size(), 2u);
}

// A size query answers the size of the document without its judge; the export into the buffer judges it once.
TEST(ImporterExporterImplementation, ASizeQueryIsNotJudged) {
    Core c;
    int judged = 0;
    c.core.judgeExports([&](const std::string&) { ++judged; });
    EXPECT_EQ(c.core.exportToBuffer({}, 0, nullptr), c.needed());
    EXPECT_EQ(judged, 0);
    std::string buffer(c.needed(), '#');
    EXPECT_EQ(c.core.exportToBuffer({}, c.needed(), buffer.data()), 0);
    EXPECT_EQ(judged, 1);
}

TEST(ImporterExporterImplementation, FilesCarryExactlyTheDocumentText) {
    Core c;
    const qxxlator::test::TempDirectory directory;
    const std::string path = directory / "configuration.json";
    impexp::TextFileWriter writer(path.c_str());
    c.core.exportToFile({}, writer);
    // Unlike a buffer, a file gets no terminating NUL: it holds the 15 characters and nothing
    // more.
    EXPECT_EQ(qxtest::fileContents(path), c.document.text);

    impexp::TextFileReader reader(path.c_str());
    c.core.importFromFile({}, reader);
    EXPECT_THAT(c.textParser.texts, ::testing::ElementsAre(c.document.text));

    const std::string empty = directory / "empty.json";
    // Writing zero bytes still creates the file, and reading it gives an empty text rather than an
    // error.
    impexp::TextFileWriter(empty.c_str()).write("", 0);
    EXPECT_EQ(impexp::TextFileReader(empty.c_str()).read(16), "");
}

TEST(ImporterExporterImplementation, DocumentsOverTheLimitAreRefusedBeforeParsing) {
    Core c;
    const qxxlator::test::TempDirectory directory;
    const std::string path = directory / "large.json";
    const std::string atLimit(impexp::ImporterExporterImplementation::kMaxDocumentBytes, ' ');
    const std::string overLimit = atLimit + " ";
    // The writer itself takes a text over the limit; it is the import that refuses it.
    impexp::TextFileWriter(path.c_str()).write(overLimit.data(), overLimit.size());

    // Buffer and file must refuse the same text with the same code and message.
    for (const auto& import : std::vector<std::function<void()>>{
             [&] {
                 c.core.importFromBuffer({}, static_cast<std::int32_t>(overLimit.size()), overLimit.c_str());
             },
             [&] {
                 impexp::TextFileReader reader(path.c_str());
                 c.core.importFromFile({}, reader);
             }}) {
        const auto refused = thrownBy(import);
        EXPECT_EQ(refused.code(), static_cast<ViStatus>(0xBFFA87B6));
        EXPECT_THAT(detailOf(refused), HasSubstr("8388608 bytes"));
    }
    EXPECT_TRUE(c.textParser.texts.empty());

    // The limit is inclusive: a text of exactly kMaxDocumentBytes reaches the parser, while one
    // more byte does not.
    c.core.importFromBuffer({}, static_cast<std::int32_t>(atLimit.size()), atLimit.c_str());
    EXPECT_EQ(c.textParser.texts.size(), 1u);
}

TEST(TextFiles, RefuseNamesTheyCannotOpen) {
    const qxxlator::test::TempDirectory directory;
    const std::string missing = directory / "missing.json";
    const std::string inMissingFolder = directory / "no/such/folder.json";
    const std::string folder = directory.path().string();
    const std::string pipe = directory / "pipe.json";
    // A plain blocking open of a FIFO for reading waits for a writer, and none comes here. The
    // reader has to refuse it promptly or the test would hang.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // The codes are kept unsigned because values such as 0xBFFA0003 do not fit a signed 32-bit
    // integer; the comparison casts them to ViStatus.
    for (const auto& [action, code, path] :
         std::vector<std::tuple<std::function<void()>, std::uint32_t, std::string>>{
             {[&] { impexp::TextFileReader reader(missing.c_str()); }, 0xBFFA0003, missing},
             {[&] { impexp::TextFileReader reader(folder.c_str()); }, 0xBFFA0003, folder},
             {[&] { impexp::TextFileReader reader(pipe.c_str()); }, 0xBFFA0003, pipe},
             {[&] { impexp::TextFileWriter(inMissingFolder.c_str()).write("{}", 2); }, 0xBFFA0004,
              inMissingFolder}}) {
        const auto refused = thrownBy(action);
        EXPECT_EQ(refused.code(), static_cast<ViStatus>(code)) << path;
        EXPECT_THAT(detailOf(refused), HasSubstr(R"("usage":"kUsageTypeFilePath","value":")" + path + "\""));
    }
    EXPECT_THAT(detailOf(thrownBy([&] { impexp::TextFileWriter(inMissingFolder.c_str()).write("{}", 2); })),
                HasSubstr(R"("internal_error":{"api":"errno","code":2,)"));  // ENOENT
    // A null name is refused as soon as either object is constructed, before any read or write,
    // and under a code different from that of a path that cannot be opened.
    for (const auto& open :
         std::vector<std::function<void()>>{[] { impexp::TextFileReader reader(nullptr); },
                                            [] { impexp::TextFileWriter writer(nullptr); }}) {
        const auto refused = thrownBy(open);
        EXPECT_EQ(refused.code(), static_cast<ViStatus>(0xBFFA0058));
        EXPECT_EQ(parameterNameOf(refused), "fileName");
    }
}

// An export over an existing document, killed at random moments, leaves the old document or the new one
// whole; the temporary file of a killed export is gone after the next one.
TEST(TextFiles, AKilledExportLeavesTheOldOrTheNewDocumentWhole) {
    const qxxlator::test::TempDirectory directory;
    const std::string path = directory / "configuration.json";
    // The two texts differ in both letter and length, so a cut file or a mixture of the two equals
    // neither.
    const std::string old(200000, 'o');
    const std::string replacement(300000, 'n');
    impexp::TextFileWriter writer(path.c_str());
    writer.write(old.data(), old.size());
    // Flipped after each write, so that successive writes replace the contents with the other
    // text.
    bool writeOld = false;
    qxtest::killWhileWriting(
        25, std::chrono::microseconds(3000),
        [&] {
            const std::string& next = writeOld ? old : replacement;
            writer.write(next.data(), next.size());
            writeOld = !writeOld;
        },
        [&] {
            const std::string now = qxtest::fileContents(path);
            EXPECT_TRUE(now == old || now == replacement) << now.size() << " bytes";
        });
    // This write runs undisturbed. Without it, a temporary file left by the last kill could still
    // be in the folder and the listing below would fail.
    writer.write(old.data(), old.size());
    EXPECT_EQ(qxtest::fileNamesIn(directory.path()), std::vector<std::string>{"configuration.json"});
}

}  // namespace
}  // namespace impexptest
