/*
 * Drives a routing session against a simulated board and checks both sides: the JSON text handed
 * back to the caller and the requests that reach the driver. A session registers for demotions
 * when it is built; routes are then calculated, which gives them tickets, and reserved, programmed
 * and released by ticket. Text comes back in a buffer grown by the caller's reallocation function,
 * and much of the testing is about when that buffer is left alone. The capacity for terminal paths
 * is shared by the sessions of the process, so tests read it instead of assuming a value.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <thread>

#include "foundation/qxerr/Exception.h"
#include "hardware/driverProxy/RoutingRequestLayouts.h"
#include "qxarkra/ARKRoutingAdaptor.h"
#include "qxarkra/ARKTerminalIterator.h"
#include "tests/qxarkra/RoutingServiceHarness.h"
#include "tests/support/RaisedException.h"

namespace qxark {
namespace {

using qxarkra::testing::CallerText;
using qxarkra::testing::DemotionRecorder;
using qxarkra::testing::Reallocation;
using qxarkra::testing::SimulatedRoutingBoard;
using Methods = std::vector<std::uint8_t>;

// One seed that costs 5. Calculated routes below cost 6, one more than their seed, and carry over
// its inversion constraint.
constexpr char kSeedPfi0[] = R"([{"terminal":"pfi0","cost":5,"constraints":{"inversionNeeded":true}}])";

// The status of what `operation` throws; code 0 when it throws nothing.
template <class Operation>
std::pair<std::int32_t, std::string> failureOf(Operation operation) {
    const qxtest::Raised failure = qxtest::raisedBy(operation);
    return {failure.code, failure.detail};
}

class ARKRoutingAdaptorTest : public ::testing::Test {
protected:
    // The reallocation recorder is static, so without this the recorded sizes and a refusal would
    // carry over from one test to the next.
    void SetUp() override { Reallocation::reset(); }

    // Without a recorder the session gets a null callback. The recorder itself is the context
    // pointer, so it must outlive the session; tests declare it first.
    std::unique_ptr<ARKRoutingAdaptorSession> open(DemotionRecorder* recorder = nullptr) {
        return std::make_unique<ARKRoutingAdaptorSession>(board.path.c_str(), &Reallocation::reallocate,
                                                          recorder ? &DemotionRecorder::callback : nullptr,
                                                          recorder);
    }
    // Routing requests only, from the time of the call on.
    Methods requestsSince(std::size_t first) const {
        const Methods all = board.board->routing().callMethods();
        // The start is capped at the number of calls, which gives an empty list and not an
        // iterator past the end when there are fewer.
        return Methods(all.begin() + static_cast<std::ptrdiff_t>(std::min(first, all.size())), all.end());
    }

    // Sessions are locals of the test bodies, so they are destroyed before this board is.
    SimulatedRoutingBoard board;
};

TEST_F(ARKRoutingAdaptorTest, ASessionRegistersForDemotionsUntilItIsDestroyed) {
    auto session = open();
    EXPECT_EQ(&session->topography(), &velmarTriggerRouting());
    // Opening a session sends one request, 0x08, the registration. Later tests rely on this when
    // they expect no further request.
    EXPECT_EQ(board.routing().callMethods(), Methods{0x08});
    const auto registrations = board.routing().registrations();
    ASSERT_EQ(registrations.size(), 1u);
    EXPECT_EQ(registrations[0].eventMask, kDemotionEventMask);
    EXPECT_NE(registrations[0].portId, 0u);

    auto second = open();
    EXPECT_NE(second->sessionId(), session->sessionId());
    session.reset();
    second.reset();
    EXPECT_TRUE(board.routing().registrations().empty());
}

TEST_F(ARKRoutingAdaptorTest, ConstructionFailuresLeaveNothingBehind) {
    struct Case {
        const char* what;
        std::string path;
        std::function<void()> arrange;
        std::int32_t code;
        const char* detail;
    };
    // One byte over the limit of 256. A board is added under the first 256 bytes, so a path cut
    // short instead of refused would open it and show up in the last check.
    const std::string longPath = board.path + std::string(257 - board.path.size(), 'x');
    board.root->addBoard(longPath.substr(0, 256));
    // The cases run in order on one board. The third leaves an unknown topography name behind, so
    // the fourth must put the right one back before it takes the board away.
    const Case cases[] = {
        {"path over 256 bytes", longPath, [] {}, -52005, "qxapalerr_invalidParameter"},
        {"no such device", board.path + "-missing", [] {}, -52006, ""},
        {"unknown topography", board.path, [&] { board.routing().setTopographyName("otherRouting"); }, -50003,
         R"("qxark_debug":"Topography not found: otherRouting")"},
        {"registration refused", board.path,
         [&] {
             board.routing().setTopographyName("velmarTriggerRouting");
             board.root->removeBoard(board.path);
         },
         -52006, ""},
    };
    for (const Case& c : cases) {
        // Runs right before its own construction, not when the table is built, because each change
        // affects the cases that follow.
        c.arrange();
        const auto [code, detail] = failureOf(
            [&] { ARKRoutingAdaptorSession(c.path.c_str(), &Reallocation::reallocate, nullptr, nullptr); });
        EXPECT_EQ(code, c.code) << c.what;
        EXPECT_NE(detail.find(c.detail), std::string::npos) << c.what << ": " << detail;
    }
    EXPECT_TRUE(board.routing().registrations().empty());
    // The long path was refused before anything was opened: its 256-byte prefix names a board.
    EXPECT_TRUE(board.root->board(longPath.substr(0, 256))->routing().callMethods().empty());
}

TEST_F(ARKRoutingAdaptorTest, CalculatedRoutesAreWrittenWithTheirTerminalNames) {
    auto session = open();
    CallerText routes;
    // SYNB1 is another name for PXI_Trig1: the result names the terminal in its standard spelling,
    // not as the caller wrote it. The return value is the number of routes.
    const std::uint32_t result =
        session->calculateRoute(kSeedPfi0, R"(["PXI_Trig0","SYNB1"])",
                                R"({"required":{"calculateIgnoresReservations":true}})", routes.out());
    EXPECT_EQ(result, 2u);
    EXPECT_EQ(
        routes.str(),
        R"([{"ticket":1,"destination":"PXI_Trig0","cost":6,"indexOfStartingSeed":0,"constraints":{"inversionNeeded":true}},)"
        R"({"ticket":2,"destination":"PXI_Trig1","cost":6,"indexOfStartingSeed":0,"constraints":{"inversionNeeded":true}}])");
    // The whole text is written with a single call of the reallocation function.
    EXPECT_EQ(Reallocation::sizes(), std::vector<std::size_t>{256});

    const auto calls = board.routing().calls();
    ASSERT_EQ(calls.back().method, 0x01);
    const auto input = calls.back().inputAs<qxVelmarQXFgenPlugin::kernelBlocks::RoutingMethod01In>();
    EXPECT_EQ(input.a, session->sessionId());
    EXPECT_EQ(input.c, 1u);
    EXPECT_EQ(input.e, 2u);
    EXPECT_EQ(input.f, 1u);
    EXPECT_EQ(input.h, 4u);
}

TEST_F(ARKRoutingAdaptorTest, NothingToCalculateGivesAnEmptyListWithoutARequest) {
    auto session = open();
    // No seeds, no destinations, or a required modifier that is not known: each means that no
    // route can exist, which is a result and not an error.
    const struct {
        const char* seeds;
        const char* destinations;
        const char* modifiers;
    } cases[] = {
        {"[]", R"(["PFI0"])", "{}"},
        {kSeedPfi0, "[]", "{}"},
        {kSeedPfi0, R"(["PFI0"])", R"({"required":{"unknownModifier":true}})"},
    };
    for (const auto& c : cases) {
        CallerText routes("previous text");
        // Clears the sizes recorded for the previous case, so that each case is seen to ask for
        // exactly one block.
        Reallocation::reset();
        EXPECT_EQ(session->calculateRoute(c.seeds, c.destinations, c.modifiers, routes.out()), 0u);
        EXPECT_EQ(routes.str(), "[]");
        // Two brackets and the terminating zero.
        EXPECT_EQ(Reallocation::sizes(), std::vector<std::size_t>{3});
    }
    // The registration is still the sole request, so these answers were given without asking the
    // driver.
    EXPECT_EQ(board.routing().callMethods(), Methods{0x08});
}

TEST_F(ARKRoutingAdaptorTest, AFailedCalculationLeavesAnEmptyListAndARequestErrorLeavesTheText) {
    auto session = open();
    CallerText routes("previous text");
    // An unknown terminal goes out as id 0, which the driver refuses.
    const auto [code, detail] =
        failureOf([&] { session->calculateRoute(kSeedPfi0, R"(["NoSuchTerminal"])", "{}", routes.out()); });
    EXPECT_EQ(code, -52005);
    EXPECT_NE(detail.find(R"("component":"qx6634qxf")"), std::string::npos) << detail;
    EXPECT_EQ(routes.str(), "[]");

    CallerText untouched("previous text");
    // The seed lacks its members, so the request cannot be built; in that case the caller's text
    // is not touched.
    EXPECT_EQ(failureOf([&] { session->calculateRoute("[{}]", R"(["PFI1"])", "{}", untouched.out()); }).first,
              -52005);
    EXPECT_EQ(untouched.str(), "previous text");
}

TEST_F(ARKRoutingAdaptorTest, ReplyCountsAreClampedToTheCapacitySent) {
    auto session = open();
    CallerText routes;
    // The simulated driver claims 1000 results. Trusting that count would read past the reply, so
    // the session reads the 2 records it made room for.
    board.routing().overstateNextCount(1000);
    session->calculateRoute(kSeedPfi0, R"(["PFI1"])", "{}", routes.out());
    // Two result records per destination were sent; the driver filled one, the other stayed zero.
    EXPECT_EQ(
        routes.str(),
        R"([{"ticket":1,"destination":"PFI1","cost":6,"indexOfStartingSeed":0,"constraints":{"inversionNeeded":true}},)"
        R"({"ticket":0,"destination":"","cost":0,"indexOfStartingSeed":0,"constraints":{}}])");

    board.routing().setPathLength(3);
    // This is the second route calculated on the board, hence ticket 2 in the path request below.
    session->calculateRoute(kSeedPfi0, R"(["PFI0"])", "{}", routes.out());
    // Read here and not written as a number, because an earlier test in the same process may have
    // raised it.
    const std::uint32_t capacity = ARKRoutingAdaptorSession::terminalPathCapacity();
    CallerText path;
    board.routing().overstateNextCount(0xFFFFFFFF);
    session->getRouteTerminalPath(2, path.out());
    std::string expected = R"(["PFI0","","PFI0")";
    // The first three names are the path the driver filled in. The rest of the capacity came back
    // as zeros, which read as empty names, so the expected list has exactly as many names as the
    // capacity.
    for (std::uint32_t i = 3; i < capacity; ++i)
        expected += R"(,"")";
    EXPECT_EQ(path.str(), expected + "]");
}

TEST_F(ARKRoutingAdaptorTest, AReservationConflictWritesTheHoldersAndFails) {
    auto holder = open();
    auto session = open();
    CallerText routes;
    // Both sessions calculate a route to the same terminal, which is no conflict yet. Tickets are
    // numbered across the sessions of the board: the holder gets 1 and the other session 2.
    holder->calculateRoute(kSeedPfi0, R"(["PXI_Trig2"])", "{}", routes.out());
    session->calculateRoute(kSeedPfi0, R"(["PXI_Trig2"])", "{}", routes.out());
    CallerText conflicts("untouched");
    holder->reserveRoute(1, conflicts.out());
    // A reservation that succeeds writes nothing, so callers must look at the conflicts only after
    // a failure.
    EXPECT_EQ(conflicts.str(), "untouched");

    // The call fails and still delivers text: the list of holders is written before the exception
    // leaves, and it names the holder's session and ticket 1.
    const auto [code, detail] = failureOf([&] { session->reserveRoute(2, conflicts.out()); });
    EXPECT_EQ(code, -89137);
    EXPECT_EQ(conflicts.str(),
              R"([{"sessionId":)" + std::to_string(holder->sessionId()) + R"(,"ticket":1}])");

    // A driver that names more conflicts than the buffer holds is read no further than the buffer.
    board.routing().overstateNextCount(100);
    EXPECT_EQ(failureOf([&] { session->reserveRoute(2, conflicts.out()); }).first, -89137);
    std::string eight = "[";
    // The buffer holds 8 conflicts. The first is the real one and the other 7 were never filled,
    // so they read as zeros.
    for (int i = 0; i < 8; ++i)
        eight += std::string(i ? "," : "") +
                 (i ? R"({"sessionId":0,"ticket":0})"
                    : R"({"sessionId":)" + std::to_string(holder->sessionId()) + R"(,"ticket":1})");
    EXPECT_EQ(conflicts.str(), eight + "]");

    // Any other failure leaves the text alone.
    CallerText other("other");
    EXPECT_EQ(failureOf([&] { session->reserveRoute(99, other.out()); }).first, -52005);
    EXPECT_EQ(other.str(), "other");
}

TEST_F(ARKRoutingAdaptorTest, ALongPathCostsTwoRequestsAndRaisesTheSharedCapacity) {
    auto session = open();
    CallerText routes;
    const std::uint32_t before = ARKRoutingAdaptorSession::terminalPathCapacity();
    // The capacity never shrinks within a process. The test of the maximum leaves it there, and no
    // longer path would then fit, so this one has to be skipped if it runs later.
    if (before + 8 > ARKRoutingAdaptorSession::kMaxPathCapacity)
        GTEST_SKIP() << "the shared capacity is at its maximum in this process";
    // Eight more than the current capacity, so the first reply cannot hold the path.
    board.routing().setPathLength(before + 8);
    session->calculateRoute(kSeedPfi0, R"(["PFI1"])", "{}", routes.out());
    const std::size_t first = board.routing().callMethods().size();

    CallerText path;
    session->getRouteTerminalPath(1, path.out());
    // The first request learns the length and the second, with enough room, fetches the path.
    EXPECT_EQ(requestsSince(first), (Methods{0x07, 0x07}));
    EXPECT_EQ(ARKRoutingAdaptorSession::terminalPathCapacity(), before + 8);
    // Checks that the text ends with the last two names of the path: the searched piece is 10
    // characters long, so it must start 10 before the end. A reply that was cut off would not end
    // in PFI1.
    EXPECT_EQ(std::string(path.str()).rfind(R"("","PFI1"])"), path.str().size() - 10) << path.str();

    // The next session starts with the larger capacity.
    auto next = open();
    const std::size_t second = board.routing().callMethods().size();
    // A different session asks for a route it did not calculate; the ticket is enough. One request
    // does, because the capacity was raised for both.
    next->getRouteTerminalPath(1, path.out());
    EXPECT_EQ(requestsSince(second), Methods{0x07});
}

TEST_F(ARKRoutingAdaptorTest, APathCapacityStopsAtItsMaximum) {
    auto session = open();
    CallerText routes;
    // One terminal more than a session will ever make room for, so the call has to fail instead of
    // asking again without end.
    board.routing().setPathLength(ARKRoutingAdaptorSession::kMaxPathCapacity + 1);
    session->calculateRoute(kSeedPfi0, R"(["PFI1"])", "{}", routes.out());
    CallerText path("untouched");
    EXPECT_EQ(failureOf([&] { session->getRouteTerminalPath(1, path.out()); }).first, -52019);
    EXPECT_EQ(path.str(), "untouched");
    // The capacity has still been raised to its maximum by the failed call and stays there for the
    // rest of the process.
    EXPECT_EQ(ARKRoutingAdaptorSession::terminalPathCapacity(), ARKRoutingAdaptorSession::kMaxPathCapacity);
}

TEST_F(ARKRoutingAdaptorTest, RouteStateChangesGoToTheDriver) {
    auto session = open();
    CallerText routes;
    CallerText conflicts;
    session->calculateRoute(kSeedPfi0, R"(["PFI1"])", "{}", routes.out());
    const std::size_t first = board.routing().callMethods().size();
    session->reserveRoute(1, conflicts.out());
    session->programRoute(1);
    // Sends no request: six calls are made here and five methods are expected below. That is also
    // why it accepts the unknown ticket 77 further down.
    session->beginExceptionalRouteDestruction(1);
    session->unprogramRoute(1);
    session->unreserveRoute(1);
    session->destroyRoute(1);
    // In order: reserve, program, unprogram, unreserve and destroy. A route is taken down in the
    // reverse of the order in which it was set up.
    EXPECT_EQ(requestsSince(first), (Methods{0x03, 0x04, 0x06, 0x05, 0x02}));
    EXPECT_TRUE(board.routing().routes().empty());
    // The ticket died with the route, so the driver refuses it.
    EXPECT_EQ(failureOf([&] { session->programRoute(1); }).first, -52005);
    EXPECT_NO_THROW(session->beginExceptionalRouteDestruction(77));

    // A warning of the driver does not fail the call and is not passed on.
    session->calculateRoute(kSeedPfi0, R"(["PFI1"])", "{}", routes.out());
    // The sign decides: positive 52005 is a warning, whereas negative 52005 is the error seen in
    // the tests above.
    board.routing().failWithKernelStatus(0x04, 52005);
    EXPECT_NO_THROW(session->programRoute(2));
    // Here the request itself fails with an errno value, without a status from the driver, and
    // that too must reach the caller as an error.
    board.routing().failWithErrno(0x02, EIO);
    EXPECT_NE(failureOf([&] { session->destroyRoute(2); }).first, 0);
}

TEST_F(ARKRoutingAdaptorTest, ResetCalculationNamesTheSessionAndTheCurrentTerminal) {
    auto session = open();
    auto terminal = session->getAllTerminals();
    qxerr::Status status;
    // After this step the iterator stands on the terminal with id 2, the one the first reset is
    // expected to name.
    terminal->next(status);
    EXPECT_EQ(session->calculateResetTerminal(*terminal, "floating"), 1002u);
    // The kind of reset is matched exactly, so the capital letter makes it unknown. It is refused
    // before any request, which is why two resets are counted below and not three.
    EXPECT_EQ(failureOf([&] { session->calculateResetTerminal(*terminal, "Default"); }).first, -50003);
    terminal->resetTerminal("default", status);
    const auto resets = board.routing().resets();
    ASSERT_EQ(resets.size(), 2u);
    // Calculating a reset through the session sends 0x0B, while resetting through the iterator
    // sends 0x0A; the kind travels as a flag, 1 for floating and 0 for default.
    EXPECT_EQ(resets[0].method, 0x0B);
    EXPECT_EQ(resets[0].sessionId, session->sessionId());
    EXPECT_EQ(resets[0].terminalId, 2u);
    EXPECT_EQ(resets[0].floating, 1u);
    EXPECT_EQ(resets[1].method, 0x0A);
    EXPECT_EQ(resets[1].floating, 0u);

    while (!terminal->isEnd())
        terminal->next(status);
    // At its end the iterator has no current terminal, so the call is refused and the count of
    // resets does not move.
    EXPECT_EQ(failureOf([&] { session->calculateResetTerminal(*terminal, "default"); }).first, -50003);
    EXPECT_EQ(board.routing().resets().size(), 2u);
}

TEST_F(ARKRoutingAdaptorTest, HandledConstraintsAndARefusedBlock) {
    auto session = open();
    CallerText constraints;
    session->getHandledConstraints(constraints.out());
    EXPECT_EQ(constraints.str(), R"(["inversionNeeded"])");

    // The address is kept, not the text, to show that a refused block leaves the caller's pointer
    // as it was and does not replace or clear it.
    char* const before = constraints.text;
    Reallocation::refuse(true);
    const auto [code, detail] = failureOf([&] { session->getHandledConstraints(constraints.out()); });
    EXPECT_EQ(code, -52000);
    EXPECT_NE(detail.find("qxapalerr_memoryFull"), std::string::npos) << detail;
    CallerText routes;
    // Even an empty list needs a block of 3 bytes, so the call fails although there is nothing to
    // calculate. The two calls report the same code with different details.
    const auto refused = failureOf([&] { session->calculateRoute("[]", "[]", "{}", routes.out()); });
    EXPECT_EQ(refused.first, -52000);
    EXPECT_NE(refused.second.find("nQXAPALS100::tStatus::kMemoryFull"), std::string::npos) << refused.second;
    // Lifted again so that the last call fails because of its null output and not for lack of
    // memory.
    Reallocation::refuse(false);
    EXPECT_EQ(constraints.text, before);
    EXPECT_EQ(routes.text, nullptr);
    EXPECT_EQ(failureOf([&] { session->getHandledConstraints(nullptr); }).first, -52005);
}

TEST_F(ARKRoutingAdaptorTest, ADemotionCallsTheServiceOnTheNotificationThread) {
    DemotionRecorder recorder;
    auto session = open(&recorder);
    // Event 2 reaches the session's registration, as the count of 1 shows, but is not passed on to
    // the callback. Event 1 is, and arrives there as 101.
    EXPECT_EQ(board.routing().sendNotification(2), 1u);
    EXPECT_EQ(board.routing().sendNotification(1), 1u);
    // The callback runs on another thread, so the test has to wait for it before it looks at the
    // calls.
    const auto calls = recorder.waitFor(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].context, &recorder);
    EXPECT_EQ(calls[0].event, 101u);
    EXPECT_EQ(calls[0].statusCode, 0);
    // The status the service filled was its own for one call: the next call gets a fresh one.
    board.routing().sendNotification(1);
    EXPECT_EQ(recorder.waitFor(2).at(1).statusCode, 0);

    // Another session's notification thread does not call this session's function.
    auto quiet = open();
    // Two registrations now receive the event, but just one session has a callback, so the
    // recorder gains one call and not two.
    EXPECT_EQ(board.routing().sendNotification(1), 2u);
    recorder.waitFor(3);
    quiet.reset();
    session.reset();
    // Counted after both sessions are gone, so a stray call made up to that point would be
    // included.
    EXPECT_EQ(recorder.calls().size(), 3u);
}

TEST_F(ARKRoutingAdaptorTest, DestroyingASessionWhoseThreadWaitsReturns) {
    DemotionRecorder recorder;
    for (int i = 0; i < 3; ++i) {
        auto session = open(&recorder);
        // Gives the notification thread time to start waiting. The session is destroyed at the end
        // of each round, and a destructor that could not wake the thread would hang here.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(board.routing().registrations().empty());
    EXPECT_EQ(board.routing().sendNotification(1), 0u);
}

TEST_F(ARKRoutingAdaptorTest, SeveralThreadsMayUseOneSession) {
    auto session = open();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 20; ++i) {
                // Each call has a buffer of its own; the session is what the threads share.
                CallerText routes;
                EXPECT_EQ(session->calculateRoute(kSeedPfi0, R"(["PFI1"])", "{}", routes.out()), 1u);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // 4 threads with 20 calculations each make 80 routes, so none was lost. The board is read
    // after the join, when no thread is adding routes.
    EXPECT_EQ(board.routing().routes().size(), 80u);
}

}  // namespace
}  // namespace qxark
