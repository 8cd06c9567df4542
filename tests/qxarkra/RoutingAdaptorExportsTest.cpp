/*
 * Calls the exported adaptor functions against a simulated board, from opening a session to
 * destroying routes and iterators. The functions share a status protocol: an error already in the
 * status turns a call into a no-op, a warning lets it run, and an exception ends as a code with a
 * neutral result. Text results go into caller buffers sized through the reallocation function
 * given to createSession. The fixture opens a session before a test and closes it afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "qxarkra/routingAdaptorInterface/routingAdaptorExports.h"
#include "tests/qxarkra/RoutingServiceHarness.h"

namespace {

using qxarkra::testing::CallerText;
using qxarkra::testing::Reallocation;
using qxarkra::testing::SimulatedRoutingBoard;

#define QX_RA(name) qxroco_ra_qx6634qxfgenplugin_##name

// An iterator whose every operation throws something the adaptor never throws itself.
class ThrowingIterator : public qxroco::TerminalIteratorInterface {
public:
    // An int is not a std::exception, so a handler for that type alone would let it escape.
    void next(qxerr::Status&) override { throw 42; }
    bool isEnd() const override { throw std::runtime_error("isEnd"); }
    const char* getStringAttribute(const char*, qxerr::Status&) const override { throw 42; }
    bool getBoolAttribute(const char*, qxerr::Status&) const override { throw std::bad_alloc(); }
    std::uint32_t getU32Attribute(const char*, qxerr::Status&) const override { throw 42; }
    void resetTerminal(const char*, qxerr::Status&) override { throw 42; }
};

class RoutingAdaptorExportsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears the shared record first, so that sizes() holds just what this test asks for.
        Reallocation::reset();
        session = QX_RA(createSession)(board.path.c_str(), &Reallocation::reallocate, &status);
        ASSERT_NE(session, nullptr) << status.detailText();
    }
    // Runs before the members are destroyed, so the session closes while the board still exists.
    // It also runs after a failed SetUp, with a null session, which destroySession accepts.
    void TearDown() override { QX_RA(destroySession)(session); }

    SimulatedRoutingBoard board;
    qxerr::Status status;
    qxroco::RoutingAdaptorSessionInterface* session = nullptr;
};

TEST_F(RoutingAdaptorExportsTest, TheServiceWalksCalculatesAndReserves) {
    EXPECT_EQ(QX_RA(getAPIVersion)(), 3u);
    CallerText routes;
    EXPECT_EQ(QX_RA(calculateRoute)(session, "[]", "[]", "{}", routes.out(), &status), 0u);
    EXPECT_EQ(routes.str(), "[]");
    // The empty array needs two characters and a closing zero, hence one request for 3 bytes.
    // Later calls may add sizes, so the check stands here.
    EXPECT_EQ(Reallocation::sizes(), std::vector<std::size_t>{3});
    EXPECT_EQ(QX_RA(calculateRoute)(session, R"([{"terminal":"PFI0","cost":1,"constraints":{}}])",
                                    R"(["PFI1"])", "{}", routes.out(), &status),
              1u);
    CallerText conflicts;
    // From here on 1 is the route's ticket. Reserving comes before programming, and the teardown
    // undoes both in reverse before the route is destroyed.
    QX_RA(reserveRoute)(session, 1, conflicts.out(), &status);
    QX_RA(programRoute)(session, 1, &status);
    CallerText path;
    QX_RA(getRouteTerminalPath)(session, 1, path.out(), &status);
    EXPECT_EQ(path.str(), R"(["PFI0","PFI1"])");
    QX_RA(unprogramRoute)(session, 1);
    QX_RA(unreserveRoute)(session, 1);
    QX_RA(beginExceptionalRouteDestruction)(session, 1);
    QX_RA(destroyRoute)(session, 1);
    // The driver refuses the ticket now; the service hears nothing of it.
    QX_RA(destroyRoute)(session, 1);
    EXPECT_EQ(status.code, 0) << status.detailText();

    // The caller owns the iterator and hands it to TerminalIterator_destroy at the end.
    qxroco::TerminalIteratorInterface* terminal = QX_RA(getAllTerminals)(session, &status);
    ASSERT_NE(terminal, nullptr);
    EXPECT_STREQ(QX_RA(TerminalIterator_getStringAttribute)(terminal, "name", &status), "FLOAT");
    QX_RA(TerminalIterator_next)(terminal, &status);
    EXPECT_EQ(QX_RA(TerminalIterator_getU32Attribute)(terminal, "id", &status), 2u);
    EXPECT_FALSE(QX_RA(TerminalIterator_getBoolAttribute)(terminal, "isAlias", &status));
    EXPECT_EQ(QX_RA(TerminalIterator_calculateResetTerminal)(session, terminal, "default", &status), 2u);
    QX_RA(TerminalIterator_resetTerminal)(terminal, "floating", &status);
    EXPECT_FALSE(QX_RA(TerminalIterator_isEnd)(terminal));
    EXPECT_EQ(status.code, 0) << status.detailText();

    // Comes last because the error stays in status and would stop later calls that take it;
    // destroy takes none.
    EXPECT_EQ(QX_RA(TerminalIterator_getStringAttribute)(terminal, "Name", &status), nullptr);
    EXPECT_EQ(status.code, -50003);
    QX_RA(TerminalIterator_destroy)(terminal);
}

TEST_F(RoutingAdaptorExportsTest, AnErrorInTheStatusMakesEveryCallDoNothing) {
    qxerr::Status failed;
    qxerr::Status::setCode(failed, -1234);
    qxerr::Status::setDetail(failed, R"({"mine":1})");
    CallerText text("kept");
    // Made with the good status and before the count, so its own requests do not blur the
    // comparison below.
    qxroco::TerminalIteratorInterface* terminal = QX_RA(getAllTerminals)(session, &status);
    const std::size_t requests = board.routing().callMethods().size();

    EXPECT_EQ(QX_RA(createSession)(board.path.c_str(), &Reallocation::reallocate, &failed), nullptr);
    EXPECT_EQ(QX_RA(createSessionWithDemotionFunc)(board.path.c_str(), &Reallocation::reallocate, nullptr,
                                                   nullptr, &failed),
              nullptr);
    QX_RA(getHandledConstraints)(session, text.out(), &failed);
    EXPECT_EQ(QX_RA(calculateRoute)(session, "[]", "[]", "{}", text.out(), &failed), 0u);
    QX_RA(reserveRoute)(session, 1, text.out(), &failed);
    QX_RA(programRoute)(session, 1, &failed);
    QX_RA(getRouteTerminalPath)(session, 1, text.out(), &failed);
    EXPECT_EQ(QX_RA(getAllTerminals)(session, &failed), nullptr);
    QX_RA(TerminalIterator_next)(terminal, &failed);
    EXPECT_FALSE(QX_RA(TerminalIterator_getBoolAttribute)(terminal, "isOwned", &failed));
    EXPECT_EQ(QX_RA(TerminalIterator_getStringAttribute)(terminal, "name", &failed), nullptr);
    EXPECT_EQ(QX_RA(TerminalIterator_getU32Attribute)(terminal, "id", &failed), 0u);
    QX_RA(TerminalIterator_resetTerminal)(terminal, "default", &failed);
    EXPECT_EQ(QX_RA(TerminalIterator_calculateResetTerminal)(session, terminal, "default", &failed), 0u);

    EXPECT_EQ(failed.code, -1234);
    EXPECT_STREQ(failed.detailText(), R"({"mine":1})");
    EXPECT_EQ(text.str(), "kept");
    // An unchanged count shows that the calls stopped before they reached the driver, not that the
    // driver refused them.
    EXPECT_EQ(board.routing().callMethods().size(), requests);
    // Still FLOAT, so the next() made with the failed status did not move the iterator.
    EXPECT_STREQ(QX_RA(TerminalIterator_getStringAttribute)(terminal, "name", &status), "FLOAT");
    QX_RA(TerminalIterator_destroy)(terminal);

    // A warning does not stop a call.
    qxerr::Status warned;
    qxerr::Status::setCode(warned, 17);
    QX_RA(getHandledConstraints)(session, text.out(), &warned);
    EXPECT_EQ(text.str(), R"(["inversionNeeded"])");
    EXPECT_EQ(warned.code, 17);
}

TEST_F(RoutingAdaptorExportsTest, EveryFailureEndsInTheStatusWithANeutralResult) {
    ThrowingIterator throwing;
    // A separate status per call matters: with the first error still held, the second call would
    // return before reaching the iterator.
    qxerr::Status other;
    EXPECT_EQ(QX_RA(TerminalIterator_getStringAttribute)(&throwing, "name", &other), nullptr);
    // The literal does not fit a signed 32-bit integer, so the cast brings it to the negative
    // value that the code field holds.
    EXPECT_EQ(other.code, static_cast<std::int32_t>(0xBFFA0000));
    qxerr::Status memory;
    EXPECT_FALSE(QX_RA(TerminalIterator_getBoolAttribute)(&throwing, "isOwned", &memory));
    EXPECT_EQ(memory.code, -52000);
    EXPECT_NE(std::string(memory.detailText()).find("nQXAPALS100::tStatus::kMemoryFull"), std::string::npos);
    // isEnd has no status to report through, so a throw and a null iterator both answer true,
    // which also ends a loop waiting for the end.
    EXPECT_TRUE(QX_RA(TerminalIterator_isEnd)(&throwing));
    EXPECT_TRUE(QX_RA(TerminalIterator_isEnd)(nullptr));

    qxerr::Status nullHandle;
    EXPECT_EQ(QX_RA(getAllTerminals)(nullptr, &nullHandle), nullptr);
    EXPECT_EQ(nullHandle.code, -52005);
    // These take no status, so a null handle has to be ignored quietly; getting past the three
    // calls is the check.
    QX_RA(destroySession)(nullptr);
    QX_RA(TerminalIterator_destroy)(nullptr);
    QX_RA(destroyRoute)(nullptr, 1);

    qxerr::Status openFailure;
    EXPECT_EQ(
        QX_RA(createSession)((board.path + "-missing").c_str(), &Reallocation::reallocate, &openFailure),
        nullptr);
    EXPECT_EQ(openFailure.code, -52006);
    EXPECT_NE(std::string(openFailure.detailText()).find(R"("component":"qx6634qxf")"), std::string::npos)
        << openFailure.detailText();

    // A null status pointer still runs the call.
    CallerText constraints;
    QX_RA(getHandledConstraints)(session, constraints.out(), nullptr);
    EXPECT_EQ(constraints.str(), R"(["inversionNeeded"])");
}

}  // namespace

#undef QX_RA
