/*
 * Runs raised statuses through the translator and compares the text a user would read, by language
 * and by the static, dynamic and debug parts asked for. Many tests fill a status through its
 * builder and hand it to a helper, which translates it with a fresh status of its own, so a failed
 * translation is told apart from the error being translated. Others use a session directly,
 * translate from several threads at once or translate across a fork. The last fixture writes
 * explanation files into a temporary folder and asks a translator made over them for static texts.
 */
#include "foundation/qxzylate/ZylatorTranslator.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <deque>
#include <string>
#include <thread>
#include <vector>

#include "foundation/identity/DeliverableIdentity.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodeMapping.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxerr/MessageLanguage.h"
#include "foundation/qxsysq/SharedStateFile.h"
#include "foundation/qxsysq/testing/InstallDirectoriesTesting.h"
#include "foundation/qxxlator/FormattedText.h"
#include "foundation/qxxlator/Session.h"
#include "foundation/qxxlator/Translate.h"
#include "platform/qxrelocations/testing/RelocationsTesting.h"
#include "tests/foundation/qxxlator/TempDirectory.h"
#include "tests/support/StatusCodes.h"

namespace qxzylate {
namespace {

using qxxlator::kFlagDebug;
using qxxlator::kFlagDynamic;
using qxxlator::kFlagStatic;

// A raised status whose elaboration the test fills.
struct RaisedStatus : qxerr::Status {
    // The base is constructed before this member, so the raise can write into it. The site is this
    // line, so objects of this type share one place of origin, whichever test makes them.
    qxerr::ElaborationBuilder builder = ::qxerr::raiseWithContext(
        *this, static_cast<std::int32_t>(qxtest::kErrorDeviceIsRunning), QXERR_SITE("kDeviceIsRunning"));
};

// The code is that of the translation, not of the translated status; 0 means that it succeeded.
struct Translation {
    std::string text;
    std::int32_t code;
};

Translation translate(const qxerr::Status& toTranslate, std::uint32_t language, std::uint32_t flags) {
    qxerr::Status status;
    qxhtl::BasicString output;
    qxxlator::translateStatusToBasicString(toTranslate, language, flags, output, status);
    return {output.c_str(), status.code};
}

// No folder relocated, so the translator finds no explanation files (in the build folder, the relocation
// stand-in would point it at the build's).
struct NoExplanationFiles {
    // Constructed before the body below, which then rebuilds the table with no folder set. Make
    // the object before a test's first translation and keep it to the end.
    qxrelocations::testing::ScopedRelocations relocations;
    NoExplanationFiles() { qxsysq::testing::rebuildRelocationTable(); }
    ~NoExplanationFiles() { qxsysq::testing::rebuildRelocationTable(); }
};

// Also requires the translation to succeed, so callers need to compare only the text.
std::string dynamicText(const qxerr::Status& toTranslate, std::uint32_t language = qxzyl::kEnglish) {
    const Translation translation = translate(toTranslate, language, kFlagDynamic);
    EXPECT_EQ(translation.code, 0) << translation.text;
    return translation.text;
}

TEST(Zylator, NamesTheAttributeAndChannelOfARefusedChange) {
    RaisedStatus refused;
    // 1250001 is 001312D1 in eight hexadecimal digits, the form of the attribute table's keys, and
    // that entry is named "Output Mode".
    refused.builder.addUsageUInt32("kUsageTypeAttributeIdentifier", 1250001)
        .addUsageString("kUsageTypeChannelName", "1");
    struct Case {
        std::int32_t language;
        const char* text;
    };
    // Labels follow the language where it has terms of its own, while the property name stays
    // English. Korean, Chinese and the index 9 get the English labels.
    const Case cases[] = {
        {qxzyl::kEnglish, "Property: Output Mode\nChannel Name: 1"},
        {qxzyl::kFrench, "Propriété: Output Mode\nNom de la voie: 1"},
        {qxzyl::kGerman, "Eigenschaft: Output Mode\nKanalname: 1"},
        {qxzyl::kJapanese, "プロパティ: Output Mode\nチャンネル名: 1"},
        {qxzyl::kKorean, "Property: Output Mode\nChannel Name: 1"},
        {qxzyl::kChineseSimplified, "Property: Output Mode\nChannel Name: 1"},
        {9, "Property: Output Mode\nChannel Name: 1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dynamicText(refused, static_cast<std::uint32_t>(c.language)), c.text) << c.language;
    // Environments with or without tables of their own read the English attribute table.
    for (std::uint32_t environment : {1u, 3u, 9u})
        EXPECT_EQ(dynamicText(refused, qxzyl::messageLanguage(qxzyl::kEnglish, environment)), cases[0].text)
            << environment;
}

TEST(Zylator, ShowsValuesByTheirNames) {
    RaisedStatus refused;
    // 102 has a name for attribute 1250001 and 7 has none, so 7 stays a number. Attribute 42 has
    // no entry, so its value stays 3 and its identifier is written as 0x0000002A. The repeated
    // keys show that entries are neither merged nor reordered.
    refused.builder.addUsageEnum("kUsageTypeInvalidValue", 102, 1250001)
        .addUsageEnum("kUsageTypeInvalidValue", 7, 1250001)
        .addUsageEnum("kUsageTypeRequestedValue", 3, 42)
        .addUsageInt32("kUsageTypeAffectedAttribute", 1150222)
        .addUsageInt32("kUsageTypeAttributeIdentifier", 42)
        .addUsageString("kUsageTypeNotInAnyTable", "x")
        .addComment("comments are not shown")
        .addUsageInt32Array("kUsageTypeValidValues", {1, 2, 3})
        .addUsageInt32Array("kUsageTypeValidChoices", {})
        .addUsageUInt64Array("kUsageTypeValidValues", {123456789012345})
        .addUsageDouble("kUsageTypeMaxValue", 2.5);
    // The comment leaves no line, a key without a term is shown as it is, an empty array still
    // gives its label, and a double is written with six decimals.
    EXPECT_EQ(dynamicText(refused),
              "Invalid Value: QXFGEN_VAL_OUTPUT_SCRIPT\n"
              "Invalid Value: 7\n"
              "Requested Value: 3\n"
              "Affected attribute: Analog Path\n"
              "Property: 0x0000002A\n"
              "kUsageTypeNotInAnyTable: x\n"
              "Valid Values: 1, 2, 3\n"
              "Valid Choices: \n"
              "Valid Values: 123456789012345\n"
              "Maximum Value: 2.500000");
}

TEST(Zylator, ShowsAnErrnoWithItsText) {
    RaisedStatus failed;
    // EACCES is 13 and has a system text. 99999 is no known error number, so it is shown without
    // parentheses.
    failed.builder.addUsageInt32("kSidlUsageTypeErrno", EACCES).addUsageInt32("kSidlUsageTypeErrno", 99999);
    EXPECT_EQ(dynamicText(failed), "Error Number: 13 (Permission denied)\nError Number: 99999");
}

TEST(Zylator, ExplainsASharedFileThatCannotBeOpenedInWords) {
    const qxxlator::test::TempDirectory folder;
    // This folder is never created, so opening a file in it fails with ENOENT, which is 2,
    // whatever rights the test runs with.
    const std::string missing = folder / "missing";
    qxsysq::SharedStateFileRequest request;
    // The term table turns this key into the sentence about the lock file. The path and the error
    // number are not given by the test: the failing call writes them to the status.
    request.usage = "kSidlInvalidFileHandle";
    qxerr::Status failed;
    EXPECT_EQ(qxsysq::openSharedStateFile(missing.c_str(), "lock", request, nullptr, failed), -1);
    const std::string path = missing + "/lock";
    EXPECT_EQ(dynamicText(failed), "The lock file shared between processes cannot be opened.\nFile Path: " +
                                       path + "\nError Number: 2 (No such file or directory)");
}

TEST(Zylator, ElaborationSentencesFallBackToEnglish) {
    RaisedStatus failed;
    // A header is replaced by its sentence and has no label or colon. Japanese has a sentence for
    // this key, French has none.
    failed.builder.addHeader("QXFGEN_elaboration_CannotOpenFile");
    EXPECT_EQ(dynamicText(failed, qxzyl::kEnglish), "Specified file cannot be opened.");
    EXPECT_EQ(dynamicText(failed, qxzyl::kFrench), "Specified file cannot be opened.");
    EXPECT_EQ(dynamicText(failed, qxzyl::kJapanese), "指定されたファイルを開けません。");
}

TEST(Zylator, AnElaborationWithoutEntriesStillTranslates) {
    RaisedStatus bare;
    EXPECT_EQ(dynamicText(bare), "");
}

TEST(Zylator, DebugItemsNameTheSiteAndTheRestOfTheDetail) {
    RaisedStatus failed;
    failed.builder.addUsageString("kUsageTypeChannelName", "0");
    const Translation translation = translate(failed, qxzyl::kEnglish, kFlagDebug);
    EXPECT_EQ(translation.code, 0);
    // Searching backwards from position 0 asks whether the text starts with this. The line number
    // is left out because it moves with edits to this file.
    EXPECT_EQ(
        translation.text.rfind(
            "Component: qx6634qxfgenplugin\nFile: tests/foundation/qxzylate/ZylatorTest.cpp\nLine: ", 0),
        0u)
        << translation.text;
    // Detail that gets no item of its own is kept as JSON at the end. The translator's name stays
    // there, while translator_info must be gone.
    const std::size_t rest = translation.text.find("\nrest_of_input_json: {");
    ASSERT_NE(rest, std::string::npos) << translation.text;
    EXPECT_NE(translation.text.find("\"translator\":\"zylator_qxFgen\"", rest), std::string::npos);
    EXPECT_EQ(translation.text.find("translator_info", rest), std::string::npos);
}

// An internal fault's text promises the detail that follows: what its raise wrote besides the usages, and
// where it was raised, also once its code is mapped as it leaves the driver. A refusal of what a user gave
// reads as it did, without the comments.
TEST(Zylator, AnInternalFaultShowsTheDetailItWasRaisedWith) {
    const std::string site =
        "Component: qx6634qxfgenplugin\nFile: tests/foundation/qxzylate/ZylatorTest.cpp\nLine: ";
    qxerr::Status fault;
    // The site records the line of the macro, so this constant has to stay directly above the
    // raise with nothing in between. The same holds for the second raise below.
    const int faultLine = __LINE__ + 1;
    QXERR_RAISE_ENTRY(fault, qxerr::catalogue::kErrorSoftwareFault)
        .addUsageString("kUsageTypeChannelName", "0")
        .addComment("the mode has no chain")
        .addText("a plain text");
    // With both parts asked for, the static text comes first, then an empty line, then the dynamic
    // text: usages, the comment and the plain text, and the site last.
    EXPECT_EQ(translate(fault, qxzyl::kEnglish, kFlagStatic | kFlagDynamic).text,
              "The driver met an internal fault; please report it with the detail that follows.\n\n"
              "Channel Name: 0\nthe mode has no chain\na plain text\n" +
                  site + std::to_string(faultLine));

    qxerr::Status platformFault;
    const int platformLine = __LINE__ + 1;
    QXERR_RAISE_ENTRY(platformFault, qxerr::catalogue::qxapalerr_softwareFault)
        .addComment("no lock functions");
    // Mapping changes the number and leaves the detail alone, so the translator has to recognise
    // an internal fault by its public number too.
    qxzyl::mapErrorCodeInPlace(platformFault.code);
    EXPECT_EQ(dynamicText(platformFault), "no lock functions\n" + site + std::to_string(platformLine));

    RaisedStatus refused;
    refused.builder.addUsageString("kUsageTypeChannelName", "0").addComment("a note for the developer");
    // The expected text is built from the static text itself, so this comparison does not depend
    // on the description's wording.
    EXPECT_EQ(translate(refused, qxzyl::kEnglish, kFlagStatic | kFlagDynamic).text,
              translate(refused, qxzyl::kEnglish, kFlagStatic).text + "\n\nChannel Name: 0");
}

TEST(Zylator, WithoutExplanationFilesTheStaticTextSaysSo) {
    const NoExplanationFiles noExplanationFiles;
    RaisedStatus failed;
    EXPECT_EQ(translate(failed, qxzyl::kEnglish, kFlagStatic).text, "Error description not found");
}

TEST(Zylator, AMalformedDetailFallsBackToTheStaticText) {
    const NoExplanationFiles noExplanationFiles;
    qxerr::Status broken;
    // Set by hand, without a raise, so that the detail can be text with an array that is never
    // closed. The dynamic part is then dropped without an error and the static part remains.
    broken.code = qxtest::kErrorDeviceIsRunning;
    qxerr::Status::setDetail(broken, R"({"translator":"zylator_qxFgen","translator_info":[})");
    const Translation translation = translate(broken, qxzyl::kEnglish, kFlagStatic | kFlagDynamic);
    EXPECT_EQ(translation.code, 0);
    EXPECT_EQ(translation.text, "Error description not found");
}

TEST(Zylator, AnswersOnlyTheJson1Format) {
    RaisedStatus failed;
    qxerr::Status status;
    qxxlator::SessionPtr session = qxxlator::createSession(status);
    // Goes to the session directly, since the helpers above take no format. A refused format gives
    // null and puts the reason into the status.
    EXPECT_EQ(
        session->getDynamicDesc(failed.detailText(), 0, "json2", qxxlator::reallocText, nullptr, status),
        nullptr);
    EXPECT_EQ(status.code, -52029);
    EXPECT_NE(
        std::strstr(status.detailText(), "\"qxxlatorlua_debug\":{\"debug\":\"failed to get dynamic desc\"}"),
        nullptr)
        << status.detailText();
}

TEST(Zylator, RegistersTheDefaultTranslator) {
    qxerr::Status status;
    qxxlator::SessionPtr session = qxxlator::createSession(status);
    qxxlator::Xlator* xlator = session->findTranslator("qxxlator_default", status);
    ASSERT_NE(xlator, nullptr);
    EXPECT_EQ(xlator->getDynamicDesc, nullptr);
    // Here a code without a description is a failure, null with -52006, whereas the driver's
    // translator answers such a code with a fixed sentence.
    EXPECT_EQ(session->getStaticDesc(-52999, "qxxlator_default", 0, qxxlator::reallocText, nullptr, status),
              nullptr);
    EXPECT_EQ(status.code, -52006);
    EXPECT_NE(std::strstr(status.detailText(), "\"qxxlator_debug\""), nullptr) << status.detailText();
}

// A refused change of an attribute on a channel: each of them has a text of its own.
struct RefusedChange : RaisedStatus {
    RefusedChange(std::uint32_t attribute, const std::string& channel) {
        builder.addUsageUInt32("kUsageTypeAttributeIdentifier", attribute)
            .addUsageString("kUsageTypeChannelName", channel.c_str());
    }
};

// Translators reused from one message to the next are handed between threads: each thread must still read
// the text of its own status, whichever state served it before.
TEST(Zylator, ThreadsTranslatingAtOnceEachReadTheTextOfTheirOwnStatus) {
    constexpr int kThreads = 8;
    constexpr int kMessages = 40;
    // A deque leaves its elements in place as it grows, so adding a refusal moves none of the
    // earlier ones.
    std::deque<RefusedChange> refusals;  // made in place: a status is not copied
    std::vector<std::string> expected;
    for (int i = 0; i < kThreads; ++i) {
        refusals.emplace_back(1250001, std::to_string(i));
        // The expected texts are made by one thread and checked against a literal before the
        // others start. A failed assertion therefore returns while there is no thread to join.
        expected.push_back(dynamicText(refusals.back()));
        ASSERT_EQ(expected.back(), "Property: Output Mode\nChannel Name: " + std::to_string(i));
    }
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    // The index is captured by value because the loop changes it while threads run. The rest is
    // captured by reference, which holds because the threads are joined before the function ends.
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            for (int message = 0; message < kMessages; ++message) {
                const Translation translation = translate(refusals[i], qxzyl::kEnglish, kFlagDynamic);
                if (translation.code != 0 || translation.text != expected[i])
                    ++wrong;
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

// At the fork, other threads hold translators of their own, set up and taken from those kept for reuse:
// the child, whose only thread is the forking one, makes and reuses its own, and reads the right text.
TEST(Zylator, AChildMadeByForkWhileOtherThreadsHoldTranslatorsTranslates) {
    constexpr int kHolders = 3;
    const RefusedChange refused(1250001, "1");
    const std::string expected = dynamicText(refused);
    std::atomic<int> holding{0};
    std::atomic<bool> forked{false};
    std::vector<std::thread> holders;
    for (int i = 0; i < kHolders; ++i)
        holders.emplace_back([&] {
            qxerr::Status status;
            // The session is local to the thread and lives until the wait below ends, so its
            // translator is still held at the fork.
            qxxlator::SessionPtr session = qxxlator::createSession(status);
            EXPECT_NE(session->findTranslator(qx::identity::kTranslatorName, status), nullptr)
                << status.detailText();
            // Counted after the lookup, so the main thread does not fork before all three have
            // asked for their translator.
            ++holding;
            while (!forked)
                std::this_thread::yield();
        });
    while (holding != kHolders)
        std::this_thread::yield();
    const pid_t child = ::fork();
    if (child == 0) {
        // The child makes no test assertion and reports through its exit code. The second round
        // can reuse what the first one left. Leaving by ::_exit skips the exit handlers and
        // buffered output inherited from the parent.
        bool right = true;
        for (int message = 0; message < 2; ++message) {
            const Translation translation = translate(refused, qxzyl::kEnglish, kFlagDynamic);
            right = right && translation.code == 0 && translation.text == expected;
        }
        ::_exit(right ? 0 : 1);
    }
    int childStatus = -1;
    // A failed fork gives -1 and must skip the wait, since waitpid with -1 would wait for
    // whichever child there is.
    const bool reaped = child > 0 && ::waitpid(child, &childStatus, 0) == child;
    // The holders are released and joined before an assertion can return: destroying a joinable
    // std::thread ends the program.
    forked = true;
    for (std::thread& holder : holders)
        holder.join();
    ASSERT_TRUE(reaped) << std::strerror(errno);
    EXPECT_TRUE(WIFEXITED(childStatus) && WEXITSTATUS(childStatus) == 0) << childStatus;
    EXPECT_EQ(dynamicText(refused), expected);
}

// The driver's translator over explanation directories of a test's own.
class ZylatorStaticDescription : public ::testing::Test {
protected:
    ZylatorStaticDescription() {
        // The codes are spread to give the search steps a case each: -52006 has French and English
        // texts and -52007 an English one, both in the driver's folder, while -52008 and 5 are in
        // the shared one.
        dir_.write("mierrors/qxFgen/French/f.txt",
                   qxxlator::test::explanationFile({{"-52006", "introuvable"}}));
        dir_.write("mierrors/qxFgen/English/e.err",
                   qxxlator::test::explanationFile({{"-52006", "not found"}, {"-52007", "timed out"}}));
        dir_.write("errors/Korean/k.txt", qxxlator::test::explanationFile({{"-52008", "Korean text"}}));
        dir_.write("errors/English/e.txt",
                   qxxlator::test::explanationFile({{"-52008", "operating system fault"}, {"5", "five"}}));
        // Division binds tighter than addition, so each path is joined first and then placed
        // between the pieces of JSON.
        const std::string settings =
            R"({"qxxlatorlua_xlator":"zylator","qxxlatorlua_settings":{"driverName":"qxFgen",)"
            R"("qxSharedErrorsDir":")" +
            dir_ / "errors" + R"(","MIErrorsDir":")" + dir_ / "mierrors" + "\"}}";
        xlator_ = createZylator("zylator_test", settings.c_str(), status_);
    }
    ~ZylatorStaticDescription() override {
        // The temporary folder is a member and goes after this body, so the translator is
        // destroyed while its files still exist.
        if (xlator_)
            xlator_->destroy(xlator_);
    }

    std::string staticDesc(std::int32_t code, std::int32_t language) {
        char* text = xlator_->getStaticDesc(xlator_, code, static_cast<std::uint32_t>(language),
                                            qxxlator::reallocText, nullptr, &status_);
        std::string result = text ? text : "(null)";
        qxxlator::reallocText(text, 0, nullptr, nullptr);
        return result;
    }

    qxxlator::test::TempDirectory dir_;
    qxerr::Status status_;
    qxxlator::Xlator* xlator_ = nullptr;
};

TEST_F(ZylatorStaticDescription, SearchesTheDriverThenTheSharedDirectories) {
    ASSERT_NE(xlator_, nullptr) << status_.detailText();
    // The files list -52006, but the request uses the public number, so the translator has to get
    // from one to the other.
    const std::int32_t publicNotFound = static_cast<std::int32_t>(0xBFFA9406);
    EXPECT_EQ(staticDesc(publicNotFound, qxzyl::kFrench), "introuvable");
    // There is no German folder, so the English text answers.
    EXPECT_EQ(staticDesc(publicNotFound, qxzyl::kGerman), "not found");
    EXPECT_EQ(staticDesc(-52007, qxzyl::kEnglish), "timed out");
    // The driver's folder lacks this code, so the shared one answers, and the asked language still
    // comes first: Korean has a text, Chinese falls back to English.
    EXPECT_EQ(staticDesc(-52008, qxzyl::kKorean), "Korean text");
    EXPECT_EQ(staticDesc(-52008, qxzyl::kChineseSimplified), "operating system fault");
    EXPECT_EQ(staticDesc(5, 9), "five");
    // No file holds this code. The fixed sentence counts as a normal answer, so the status shared
    // by these requests stays 0.
    EXPECT_EQ(staticDesc(-52009, qxzyl::kEnglish), "Error description not found");
    EXPECT_EQ(status_.code, 0);
}

}  // namespace
}  // namespace qxzylate
