// Translation sessions with the translator manager library present (its stand-in is linked in, so
// loading it by name finds the same library).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/qxxlator/RawText.h"
#include "foundation/qxxlator/Session.h"
#include "foundation/qxxlator/Translate.h"
#include "platform/qxxlator/testing/XlatorManagerTesting.h"

namespace qxxlator {
namespace {

namespace manager = qxxlatormgr::testing;

class XlatorManager : public ::testing::Test {
protected:
    // Registered translators, armed failures and counters are state shared by the whole process;
    // resetting on both sides keeps one test from affecting the next.
    XlatorManager() { manager::reset(); }
    ~XlatorManager() override { manager::reset(); }
};

TEST_F(XlatorManager, SuppliesTranslatorsTheLibraryDoesNotRegister) {
    manager::addTranslator("zylator_qxFGEN", "Fixed text.",
                           R"({"dynamic":[{"type":"usage","key":"Channel Name","value":"0"}],"debug":[]})");
    qxerr::Status failure;
    failure.code = -5;
    // The detail's "translator" entry selects which registered translator is asked for the text.
    qxerr::Status::setDetail(failure, R"({"translator":"zylator_qxFGEN"})");
    std::string text;
    translateStatusToText(failure, 0, 3, text);
    // The static text comes first, then a blank line, then the dynamic entry as "key: value".
    EXPECT_EQ(text, "Fixed text.\n\nChannel Name: 0");
    // The counters already balance here, so the session and its translator do not outlive the
    // call.
    const manager::Counters counters = manager::counters();
    EXPECT_EQ(counters.sessionsCreated, 1);
    EXPECT_EQ(counters.sessionsDestroyed, 1);
    EXPECT_EQ(counters.xlatorsCreated, 1) << "one translator per session, created on first use";
    EXPECT_EQ(counters.xlatorsDestroyed, 1) << "released through the manager";
}

TEST_F(XlatorManager, GivesTheStaticTextOfTheLanguageAsked) {
    manager::addLocalizedTranslator("zylator_qxFGEN", {"Failed.", "Échec."}, nullptr);
    qxerr::Status failure;
    failure.code = -5;
    qxerr::Status::setDetail(failure, R"({"translator":"zylator_qxFGEN"})");
    // Two texts are registered, for languages 0 and 1; language 4 has none and falls back to the
    // first.
    const struct {
        std::uint32_t language;
        const char* text;
    } cases[] = {{0, "Failed."}, {1, "Échec."}, {4, "Failed."}};
    for (const auto& entry : cases) {
        std::string text;
        translateStatusToText(failure, entry.language, 1, text);
        EXPECT_EQ(text, entry.text) << entry.language;
    }
}

TEST_F(XlatorManager, ReportsATranslatorItDoesNotKnow) {
    qxerr::Status status;
    SessionPtr session = createSession(status);
    EXPECT_EQ(session->findTranslator("nobody", status), nullptr);
    EXPECT_EQ(status.code, -52006);
    // A new status is needed because the first one already carries the error of the refused name.
    qxerr::Status again;
    // Registered after the session was created and after one refusal, and still found: the same
    // session asks the manager again for a name it has not resolved.
    manager::addTranslator("somebody", "text", nullptr);
    EXPECT_NE(session->findTranslator("somebody", again), nullptr)
        << "a refused translator is not a failed manager";
    // This translator was added without a dynamic description, so the result is null with the same
    // code as for an unknown name.
    EXPECT_EQ(
        session->getDynamicDesc(R"({"translator":"somebody"})", 0, "json1", reallocText, nullptr, again),
        nullptr);
    EXPECT_EQ(again.code, -52006);
}

TEST_F(XlatorManager, RemembersAFailedManagerSession) {
    // The failure is armed for a single session. If the second lookup tried to open another one,
    // it would succeed and find "somebody".
    manager::failNextSession(-52000);
    manager::addTranslator("somebody", "text", nullptr);
    qxerr::Status status;
    SessionPtr session = createSession(status);
    EXPECT_EQ(session->findTranslator("somebody", status), nullptr);
    EXPECT_EQ(status.code, -52000);
    // Starting from a clean status proves that the second -52000 comes from the session's memory
    // and not from the earlier call.
    qxerr::Status again;
    EXPECT_EQ(session->findTranslator("somebody", again), nullptr);
    EXPECT_EQ(again.code, -52000);
    // Zero confirms that no later attempt opened a manager session behind the remembered error.
    EXPECT_EQ(manager::counters().sessionsCreated, 0);
}

// The manager writes its detail through the caller's status contract, so the caller can extend it.
TEST_F(XlatorManager, NamesTheRefusedNameItsConstantAndPlaceInTheDetail) {
    qxerr::Status status;
    SessionPtr session = createSession(status);
    EXPECT_EQ(session->findTranslator("nobody", status), nullptr);
    // The prefix stops right before the line number, so edits that shift lines in the manager's
    // source do not break the test.
    EXPECT_THAT(status.detailText(),
                ::testing::StartsWith(R"({"error_constant":"qxxlatormgr::kResourceNotFound",)"
                                      R"("file":"platform/qxxlator/XlatorManager.cpp","line":)"));
    EXPECT_THAT(status.detailText(), ::testing::HasSubstr(R"("component":"qxxlator")"));
    // Room for 4096 can still be reserved after the manager has written its detail, which is what
    // lets the caller add to it.
    EXPECT_NE(qxerr::Status::reserveDetail(status, 4096), nullptr);
}

}  // namespace
}  // namespace qxxlator
