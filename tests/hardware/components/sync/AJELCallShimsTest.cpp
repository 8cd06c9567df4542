/*
 * Exercises the function tables through which callback objects are reached from plain function
 * pointers and an untyped context. Recording objects log each call as text, so a test passes an
 * object through a table entry and compares the log, the returned value and the status. The first
 * two tests loop over one shared list of attribute calls, and later ones take the other tables in
 * turn. The adaptor tests go the opposite way and turn a table and its context back into a C++
 * object. A status that already holds an error must keep an entry from calling its object.
 */
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "hardware/components/sync/ajel/AJELCallShims.h"
#include "hardware/components/sync/ajel/AJELFunctionsToLockstepAttributeControllerAdaptor.h"
#include "tests/frameworks/support/ErrorDetail.h"
#include "tests/hardware/components/sync/AJELFakes.h"

namespace ajelch {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Expected when an entry is given a null context.
constexpr std::int32_t kInvalidParameter = -52005;
// Expected when a function table, or the arrays of further controllers, are null.
constexpr std::int32_t kSoftwareFault = -52003;

using Entry = std::function<double(const AJELLockstepAttributeControllerFunctions&, void*, qxajel_Status*)>;

// Wraps one table call behind a common signature so that a single loop can run entries of
// different types. Setters and callback-based getters return nothing, so their lambdas use the
// comma operator to yield 0.0.
struct EntryCase {
    Entry call;
    // The complete line the recording controller must log: operation, channel, id and, for
    // setters, the value.
    const char* recorded;
    // Held as double for every value type. The largest one, 2 to the power 40, is still exact in a
    // double, so comparing with equality is sound.
    double result;
};

// Every entry of the attribute-controller table, with what the object sees and what the entry answers.
std::vector<EntryCase> attributeEntries() {
    // The lambda that uses this array captures it by value, because the returned entries outlive
    // this function. A reference capture would dangle; the copied pointers stay valid since they
    // point at string literals.
    const char* texts[] = {"a", "b"};
    return {
        {[](auto& t, void* c, qxajel_Status* s) { return t.hasAttribute(c, "0", 11, s); },
         "hasAttribute 0 11", 1},
        {[](auto& t, void* c, qxajel_Status* s) { return (t.setViBoolean(c, "0", 12, true, s), 0.0); },
         "setViBoolean 0 12 1", 0},
        {[](auto& t, void* c, qxajel_Status* s) { return (t.setViReal64(c, "", 13, 0.5, s), 0.0); },
         "setViReal64  13 0.500000", 0},
        {[](auto& t, void* c, qxajel_Status* s) { return (t.setViInt32(c, nullptr, 14, -2, s), 0.0); },
         "setViInt32 (null) 14 -2", 0},
        {[](auto& t, void* c, qxajel_Status* s) { return (t.setViUInt32(c, "1", 15, 7, s), 0.0); },
         "setViUInt32 1 15 7", 0},
        {[](auto& t, void* c, qxajel_Status* s) { return (t.setViUInt64(c, "1", 16, 1ull << 33, s), 0.0); },
         "setViUInt64 1 16 8589934592", 0},
        {[](auto& t, void* c, qxajel_Status* s) { return (t.setViString(c, "1", 17, "text", s), 0.0); },
         "setViString 1 17 text", 0},
        {[texts](auto& t, void* c, qxajel_Status* s) {
             // The recording shows the first element and the count, so two texts starting with "a"
             // become "a/2".
             return (t.setViStringArray(c, "1", 18, texts, 2, s), 0.0);
         },
         "setViStringArray 1 18 a/2", 0},
        {[](auto& t, void* c, qxajel_Status* s) { return t.getViBoolean(c, "1", 19, s); },
         "getViBoolean 1 19", 1},
        {[](auto& t, void* c, qxajel_Status* s) { return t.getViReal64(c, "1", 20, s); }, "getViReal64 1 20",
         2.5},
        {[](auto& t, void* c, qxajel_Status* s) { return t.getViInt32(c, "1", 21, s); }, "getViInt32 1 21",
         -3},
        {[](auto& t, void* c, qxajel_Status* s) { return t.getViUInt32(c, "1", 22, s); }, "getViUInt32 1 22",
         4},
        {[](auto& t, void* c, qxajel_Status* s) { return static_cast<double>(t.getViUInt64(c, "1", 23, s)); },
         "getViUInt64 1 23", static_cast<double>(1ull << 40)},
        {[](auto& t, void* c, qxajel_Status* s) {
             // The null callback and callback context are enough here, because the recording
             // controller never calls back with a text.
             return (t.getViString(c, "1", 24, nullptr, nullptr, s), 0.0);
         },
         "getViString 1 24", 0},
        {[](auto& t, void* c, qxajel_Status* s) {
             // As with the single string, the list callback is not used by the recording
             // controller and may be null.
             return (t.getViStringArray(c, "1", 25, nullptr, nullptr, s), 0.0);
         },
         "getViStringArray 1 25", 0},
    };
}

// Ids 11 to 25 and the operation names differ from entry to entry, so a table slot wired to the
// wrong operation gives a log line that does not match.
TEST(AJELCallShims, EachAttributeEntryCallsTheOperationOfItsPositionWithItsArguments) {
    for (const EntryCase& entry : attributeEntries()) {
        // A fresh log for each entry lets the check below demand exactly one call.
        test::CallLog log;
        test::RecordingAttributeController controller(log);
        qxerr::Status status;
        const double result =
            entry.call(lockstepAttributeControllerFunctions(), &controller, libraryStatus(status));
        EXPECT_THAT(log, ElementsAre(entry.recorded));
        EXPECT_EQ(result, entry.result) << entry.recorded;
        EXPECT_EQ(status.code, 0);
    }
}

// Covers three ways an entry must refuse: a status already in error, a null status pointer and a
// null context. In each case the answer is 0.0, even for entries that would otherwise give a value
// such as 2.5.
TEST(AJELCallShims, AnEntryCallsNothingAfterAnErrorAndReportsANullContext) {
    for (const EntryCase& entry : attributeEntries()) {
        test::CallLog log;
        test::RecordingAttributeController controller(log);
        qxerr::Status failed;
        qxerr::Status::setCode(failed, -1);
        EXPECT_EQ(entry.call(lockstepAttributeControllerFunctions(), &controller, libraryStatus(failed)),
                  0.0);
        // Without a status there is nowhere to report to, and the entry must still return 0.0
        // without touching the controller.
        EXPECT_EQ(entry.call(lockstepAttributeControllerFunctions(), &controller, nullptr), 0.0);
        EXPECT_THAT(log, IsEmpty()) << entry.recorded;
        // The earlier error has to survive: the refused entry must not overwrite it with a code of
        // its own.
        EXPECT_EQ(failed.code, -1);

        // A clean status is needed here, since the failed one would make the entry refuse before
        // the null context mattered.
        qxerr::Status status;
        EXPECT_EQ(entry.call(lockstepAttributeControllerFunctions(), nullptr, libraryStatus(status)), 0.0);
        EXPECT_EQ(status.code, kInvalidParameter) << entry.recorded;
        EXPECT_EQ(qxtest::errorConstantOf(status), "qxapalerr_invalidParameter");
    }
}

// Owns its log, unlike the attribute controller, which writes to a log supplied by the test.
struct RecordingDriverClient : LockstepDriverClient {
    void lockstepStep1(std::uint32_t v, qxerr::Status*) override {
        log.push_back("step1 " + std::to_string(v));
    }
    void lockstepStep2(std::uint32_t v, qxerr::Status*) override {
        log.push_back("step2 " + std::to_string(v));
    }
    void lockstepStep3(std::uint32_t v, qxerr::Status*) override {
        log.push_back("step3 " + std::to_string(v));
    }
    void lockstepStep4(std::uint32_t v, qxerr::Status*) override {
        log.push_back("step4 " + std::to_string(v));
    }
    double reportLockstepTime(qxajel_Word a, qxajel_Word b, qxajel_Word c, qxerr::Status*) override {
        // Logs the sum of the three words, so 1, 2 and 3 appear as "time 6".
        log.push_back("time " + std::to_string(a + b + c));
        // Any value other than zero would do: it tells a forwarded call from a refused one, which
        // answers 0.0.
        return 1.25;
    }
    test::CallLog log;
};

struct RecordingAdjustment : LockstepAdjustment {
    void adjustLockstepDelay(std::uint64_t u, std::uint32_t v, qxerr::Status*) override {
        log.push_back("delay " + std::to_string(u) + " " + std::to_string(v));
    }
    // Only the first argument is logged, with the six decimals of std::to_string: 0.25 becomes
    // "0.250000".
    void adjustSampleClockDelay(double d, double, qxerr::Status*) override {
        log.push_back("clock " + std::to_string(d));
    }
    void reservedAdjustment1(double, double, qxerr::Status*) override { log.push_back("reserved1"); }
    void reservedAdjustment2(qxerr::Status*) override { log.push_back("reserved2"); }
    test::CallLog log;
};

struct RecordingController : LockstepController {
    void initiate(qxerr::Status*) override { log.push_back("initiate"); }
    void commit(qxerr::Status*) override { log.push_back("commit"); }
    // Answers true so that the false of a refused call can be told apart.
    bool isDone(qxerr::Status*) override {
        log.push_back("isDone");
        return true;
    }
    test::CallLog log;
};

// One status is passed through all the calls. If an entry set an error, the following ones would
// refuse and their log lines would be absent.
TEST(AJELCallShims, TheControllerDriverClientAndAdjustmentTablesForwardInOrder) {
    qxerr::Status status;
    qxajel_Status* s = libraryStatus(status);
    RecordingDriverClient client;
    const AJELLockstepDriverClientFunctions& steps = lockstepDriverClientFunctions();
    steps.lockstepStep1(&client, 1, s);
    steps.lockstepStep2(&client, 2, s);
    steps.lockstepStep3(&client, 3, s);
    steps.lockstepStep4(&client, 4, s);
    EXPECT_EQ(steps.reportLockstepTime(&client, 1, 2, 3, s), 1.25);
    EXPECT_THAT(client.log, ElementsAre("step1 1", "step2 2", "step3 3", "step4 4", "time 6"));

    RecordingAdjustment adjustment;
    const AJELLockstepAdjustmentFunctions& adjust = lockstepAdjustmentFunctions();
    adjust.adjustLockstepDelay(&adjustment, 9, 5, s);
    adjust.adjustSampleClockDelay(&adjustment, 0.25, 7.0, s);
    adjust.reservedAdjustment1(&adjustment, 1.0, 2.0, s);
    adjust.reservedAdjustment2(&adjustment, s);
    EXPECT_THAT(adjustment.log, ElementsAre("delay 9 5", "clock 0.250000", "reserved1", "reserved2"));

    RecordingController controller;
    const AJELLockstepControllerFunctions& control = lockstepControllerFunctions();
    control.initiate(&controller, s);
    control.commit(&controller, s);
    EXPECT_TRUE(control.isDone(&controller, s));
    EXPECT_THAT(controller.log, ElementsAre("initiate", "commit", "isDone"));
    EXPECT_EQ(status.code, 0);

    // From here on the entries must refuse, although the same objects answered 1.25 and true
    // before.
    qxerr::Status::setCode(status, -1);
    EXPECT_EQ(steps.reportLockstepTime(&client, 0, 0, 0, s), 0.0);
    EXPECT_FALSE(control.isDone(&controller, s));
    // Still the four steps and one time report from above.
    EXPECT_EQ(client.log.size(), 5u);
}

// Makes a round trip: the adaptor calls the table, the table calls the recording object, and the
// answer comes back through the adaptor's output pointer.
TEST(AJELFunctionsToLockstepAttributeControllerAdaptor, CallsTheLibraryTableWithItsContext) {
    test::CallLog log;
    test::RecordingAttributeController target(log);
    qxerr::Status status;
    // The context comes before the table here. The status receives construction errors, such as
    // the one for a null table.
    AJELFunctionsToLockstepAttributeControllerAdaptor adaptor(
        &target, &lockstepAttributeControllerFunctions(), status);
    double real = 0.0;
    std::uint64_t wide = 0;
    bool exists = false;
    adaptor.hasAttribute("0", 1, &exists, &status);
    adaptor.getAttributeViReal64("0", 2, &real, &status);
    adaptor.getAttributeViUInt64("0", 3, &wide, &status);
    adaptor.setAttributeViString("0", 4, "x", &status);
    EXPECT_TRUE(exists);
    EXPECT_EQ(real, 2.5);
    // This value needs more than 32 bits, so a narrowing anywhere on the way would show.
    EXPECT_EQ(wide, 1ull << 40);
    EXPECT_THAT(log,
                ElementsAre("hasAttribute 0 1", "getViReal64 0 2", "getViUInt64 0 3", "setViString 0 4 x"));

    qxerr::Status::setCode(status, -1);
    // A marker that neither the controller (2.5) nor a refused entry (0.0) would produce, so
    // finding it unchanged proves that the output was not written.
    real = 9.0;
    adaptor.getAttributeViReal64("0", 2, &real, &status);
    EXPECT_EQ(real, 9.0);
    EXPECT_EQ(log.size(), 4u);
}

// The constructor reports the fault through its status and the object stays usable: later calls do
// nothing and leave their outputs alone.
TEST(AJELFunctionsToLockstepAttributeControllerAdaptor, ANullTableIsASoftwareFaultAndCallsNothing) {
    qxerr::Status status;
    AJELFunctionsToLockstepAttributeControllerAdaptor adaptor(nullptr, nullptr, status);
    EXPECT_EQ(status.code, kSoftwareFault);
    // A separate status is used because the first one already holds an error, which could by
    // itself suppress the call.
    qxerr::Status clean;
    double value = 3.0;
    adaptor.getAttributeViReal64("0", 1, &value, &clean);
    EXPECT_EQ(value, 3.0);
    EXPECT_EQ(clean.code, 0);
}

// Implements both extension interfaces in one object. The two overloads of invoke differ in their
// parameters, and the shared log shows which ran and in what order.
struct Extensions : ExtensionCallback1, ExtensionCallback2 {
    void invoke(qxerr::Status*) override { log.push_back("extension1"); }
    std::uint64_t invoke(qxajel_Word a, qxajel_Word b, qxajel_Word c, qxerr::Status*) override {
        log.push_back("extension2");
        // Gives each word its own decimal digit: 1, 2 and 3 make 123, so swapped arguments would
        // change the result.
        return a * 100 + b * 10 + c;
    }
    test::CallLog log;
};

TEST(AJELCallShims, TheExtensionEntriesCallTheirObjectsFirstOperation) {
    Extensions extensions;
    qxerr::Status status;
    // The cast selects the base part that the entry expects. The two bases lie at different
    // addresses within the object, so its plain address could not serve as an untyped context for
    // both.
    extensionCallback1Functions().invoke(static_cast<ExtensionCallback1*>(&extensions),
                                         libraryStatus(status));
    EXPECT_EQ(extensionCallback2Functions().invoke(static_cast<ExtensionCallback2*>(&extensions), 1, 2, 3,
                                                   libraryStatus(status)),
              123u);
    EXPECT_THAT(extensions.log, ElementsAre("extension1", "extension2"));
    // The status is still clean at this point, so the code checked next comes from the null
    // context.
    extensionCallback2Functions().invoke(nullptr, 1, 2, 3, libraryStatus(status));
    EXPECT_EQ(status.code, kInvalidParameter);
}

// Reads attribute 1 of the controller and of every further controller.
struct SummingMultiController : MultiControllerCallback {
    // The count covers only the further controllers and excludes the first one, so a count of 2
    // means three reads.
    std::int32_t invoke(LockstepAttributeController& controller, std::uint32_t count,
                        LockstepAttributeController* const* further, std::uint32_t, std::uint32_t,
                        std::uint64_t, std::uint32_t, std::uint64_t, qxerr::Status* status) override {
        std::int32_t sum = 0;
        std::int32_t value = 0;
        controller.getAttributeViInt32("", 1, &value, status);
        sum += value;
        for (std::uint32_t i = 0; i < count; ++i) {
            further[i]->getAttributeViInt32("", 1, &value, status);
            sum += value;
        }
        return sum;
    }
};

// Contexts and tables are parallel arrays, one pair for each further controller, and the callback
// sees them as C++ controllers.
TEST(AJELCallShims, TheMultiControllerEntryWrapsEveryControllerOfTheLibrary) {
    test::CallLog log;
    test::RecordingAttributeController a(log);
    test::RecordingAttributeController b(log);
    SummingMultiController callback;
    const AJELLockstepAttributeControllerFunctions* table = &lockstepAttributeControllerFunctions();
    // Listing the same object twice is allowed. Each of the three controllers answers -3, which
    // gives the sum -9 and three log lines.
    void* contexts[] = {&b, &b};
    const AJELLockstepAttributeControllerFunctions* tables[] = {table, table};
    qxerr::Status status;
    EXPECT_EQ(multiControllerFunctions().invoke(&callback, &a, table, 2, contexts, tables, 0, 0, 0, 0, 0,
                                                libraryStatus(status)),
              -9);
    EXPECT_EQ(log.size(), 3u);

    // A count of 1 promises one further controller, so null arrays are an error. The result is 0,
    // and the unchanged log size at the end shows that not even the first controller was read.
    qxerr::Status missingArrays;
    EXPECT_EQ(multiControllerFunctions().invoke(&callback, &a, table, 1, nullptr, nullptr, 0, 0, 0, 0, 0,
                                                libraryStatus(missingArrays)),
              0);
    EXPECT_EQ(missingArrays.code, kSoftwareFault);
    // With a count of 0 the null arrays are not at fault, so the reported code is that of the
    // missing callback object.
    qxerr::Status noContext;
    multiControllerFunctions().invoke(nullptr, &a, table, 0, nullptr, nullptr, 0, 0, 0, 0, 0,
                                      libraryStatus(noContext));
    EXPECT_EQ(noContext.code, kInvalidParameter);
    EXPECT_EQ(log.size(), 3u);
}

}  // namespace
}  // namespace ajelch
