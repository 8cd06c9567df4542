/*
 * Checks how a session finds translators by name, keeps them until it ends and reports what goes
 * wrong. Lookups and descriptions answer null on failure and put the reason in the caller's
 * status, so the tests check pointer, code and detail together. Since a status that has already
 * failed stops further work, a test that goes on after a failure needs a new status.
 */
#include "foundation/qxxlator/Session.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/foundation/qxxlator/FakeTranslators.h"

namespace qxxlator {
namespace {

bool contains(const qxerr::Status& status, const char* text) {
    return std::strstr(status.detailText(), text) != nullptr;
}

TEST(TranslationSession, CreatesARegisteredTranslatorOnceAndDestroysItAtTheEnd) {
    // The counters run on across tests, so the checks compare with this snapshot instead of with
    // absolute numbers.
    const test::FakeCounters before = test::fakeCounters();
    {
        qxerr::Status status;
        SessionPtr session = createSession(status);
        ASSERT_TRUE(session);
        Xlator* first = session->findTranslator("fake_xlator", status);
        EXPECT_EQ(session->findTranslator("fake_xlator", status), first);
        EXPECT_NE(session->findTranslator("static_only", status), first);
        EXPECT_EQ(status.code, 0);
        // Three lookups with two different names make two translators: the repeated name gets the
        // one already created.
        EXPECT_EQ(test::fakeCounters().created, before.created + 2);
    }
    // The session has left its block by now and must have destroyed both.
    EXPECT_EQ(test::fakeCounters().destroyed, before.destroyed + 2);
}

TEST(TranslationSession, RemembersThatTheManagerLibraryIsMissing) {
    qxerr::Status status;
    SessionPtr session = createSession(status);
    EXPECT_EQ(session->findTranslator("unknown_xlator", status), nullptr);
    EXPECT_EQ(status.code, -52005);
    EXPECT_TRUE(contains(
        status,
        "\"qxdynlib_debug\":{\"debug\":\"failed to qxdynlib_load library\",\"path\":\"libqxxlator.so.1\"}"))
        << status.detailText();

    // A new status is needed, because the failed one would stop the lookup before it began. The
    // detail matches the first although the name differs, since it describes the library that
    // could not be loaded.
    qxerr::Status again;
    EXPECT_EQ(session->findTranslator("other_xlator", again), nullptr);
    EXPECT_EQ(again.code, -52005);
    EXPECT_STREQ(again.detailText(), status.detailText());

    qxerr::Status registered;
    EXPECT_NE(session->findTranslator("fake_xlator", registered), nullptr)
        << "registered translators still work";
}

TEST(TranslationSession, RefusesOperationsATranslatorDoesNotOffer) {
    qxerr::Status status;
    SessionPtr session = createSession(status);
    EXPECT_EQ(session->getStaticDesc(1, "dynamic_only", 0, reallocText, nullptr, status), nullptr);
    EXPECT_EQ(status.code, -52006);
    EXPECT_TRUE(contains(
        status, "\"debug\":\"xlator doesn't support getStaticDesc\",\"xlatorName\":\"dynamic_only\""));

    qxerr::Status dynamicStatus;
    EXPECT_EQ(session->getDynamicDesc(R"({"translator":"static_only"})", 0, "json1", reallocText, nullptr,
                                      dynamicStatus),
              nullptr);
    EXPECT_EQ(dynamicStatus.code, -52006);
    EXPECT_TRUE(contains(dynamicStatus, "xlator doesn't support getDynamicDesc"));
}

TEST(TranslationSession, ADynamicDescriptionNeedsATranslatorName) {
    // A translator member that is missing or not a string is refused in the same way, before any
    // lookup by name.
    for (const char* detail : {"{}", R"({"translator":""})", R"({"translator":5})"}) {
        qxerr::Status status;
        SessionPtr session = createSession(status);
        EXPECT_EQ(session->getDynamicDesc(detail, 0, "json1", reallocText, nullptr, status), nullptr);
        EXPECT_EQ(status.code, -52006) << detail;
        EXPECT_TRUE(contains(status, "could not find translator key in json"));
    }
}

TEST(TranslationSession, ReportsAFailedCreation) {
    qxerr::Status status;
    SessionPtr session = createSession(status);
    EXPECT_EQ(session->findTranslator("broken_create", status), nullptr);
    EXPECT_EQ(status.code, -52000);
}

TEST(TranslationSession, DoesNothingUnderAFailedStatus) {
    qxerr::Status status;
    qxerr::Status::setCode(status, -1);
    EXPECT_FALSE(createSession(status));
    // A working session needs a good status of its own; the lookup then gets the failed one and
    // must leave its -1 in place, so the first error is not overwritten.
    qxerr::Status clean;
    SessionPtr session = createSession(clean);
    EXPECT_EQ(session->findTranslator("fake_xlator", status), nullptr);
    EXPECT_EQ(status.code, -1);
}

}  // namespace
}  // namespace qxxlator
