// Opening and closing calibration sessions, the resource lookup and the common call path.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "platform/qxsysapi/testing/QxSysApiTesting.h"
#include "tests/cal/CalTestSupport.h"
#include "tests/cal/NullPointerCases.h"
#include "tests/support/StatusCodes.h"

// C linkage is needed for the link to find these functions under their unmangled names. The tests
// take a nonzero result as success.
extern "C" int calHeaderCheckRecordsWithoutReallocation(std::uint64_t session);
// Both parameters have the same type, so swapped sessions would compile: the utility session goes
// first, the hardware session second.
extern "C" int calHeaderCheckLimits(std::uint64_t datesSession, std::uint64_t storeSession);

namespace qxVelmarQXFgenPlugin::caltest {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
namespace sysapi = qxsysapi::testing;

using CalSessionExportsTest = CalFixture;

TEST_F(CalSessionExportsTest, SessionsGetConsecutiveHandlesAndNamesAndCloseOnce) {
    const std::uint64_t first = open(CalSessionKind::kSimulated);
    const std::uint64_t second = open(CalSessionKind::kSimulated);
    EXPECT_EQ(second, first + 1);
    // A session's name is a decimal number that counts up together with the handle, which is why
    // it can be parsed and compared.
    EXPECT_EQ(std::stoull(sessionOf(second).getName()), std::stoull(sessionOf(first).getName()) + 1);
    EXPECT_EQ(sessionOf(second).channelIndex("1"), 1u);

    EXPECT_EQ(qxVelmarCal_CloseSession(first, nullptr), 0);
    Record record;
    // The first close took the handle out of the lookup, so the second is refused like a handle
    // that was never given.
    EXPECT_EQ(qxVelmarCal_CloseSession(first, record.get()), qxtest::kIviInvalidSessionHandle);
    EXPECT_THAT(record.detail(), HasSubstr("Session Handle: " + std::to_string(first)));
    EXPECT_EQ(open(CalSessionKind::kExternalCal), second + 1) << "a closed handle is not given again";
}

TEST_F(CalSessionExportsTest, AnUnknownHandleIsRefusedNamingIt) {
    // Handles count up by one from session to session, so 987654 is far beyond those a test run
    // opens.
    for (const std::uint64_t handle : {std::uint64_t{0}, std::uint64_t{987654}}) {
        Record record;
        // A valid output pointer, so that the handle is the one thing wrong with the call.
        std::uint32_t scratch = 0;
        EXPECT_EQ(qxVelmarCal_CalDataGetScratch(handle, 1, &scratch, record.get()),
                  qxtest::kIviInvalidSessionHandle);
        EXPECT_THAT(record.description(), HasSubstr(kInvalidSessionSentence));
        EXPECT_EQ(record.elaboration(), "Session Handle: " + std::to_string(handle));
    }
}

TEST_F(CalSessionExportsTest, TheCallersRecordKeepsAnEarlierErrorAndTheCallStillWorks) {
    const std::uint64_t handle = open(CalSessionKind::kSimulated);
    // The record comes in with a negative code, as left by a failed call earlier in the caller's
    // sequence.
    Record earlier(-7);
    // The return value is the code the record ends up with, not the outcome of this call: it is -7
    // although the write succeeds, as reading back 42 shows.
    EXPECT_EQ(qxVelmarCal_CalDataSetScratch(handle, 1, 42, earlier.get()), -7);
    std::uint32_t scratch = 0;
    EXPECT_EQ(qxVelmarCal_CalDataGetScratch(handle, 1, &scratch, nullptr), 0);
    EXPECT_EQ(scratch, 42u);

    // When the call itself fails, its own code is returned, while the record still keeps the first
    // error. A caller that looks at the record alone would not see this second failure.
    EXPECT_EQ(qxVelmarCal_CalDataGetScratch(handle, 9, &scratch, earlier.get()), qxtest::kIviInvalidValue);
    EXPECT_EQ(earlier.code(), -7);
    // A positive code is a warning and does not block the record: the error replaces it.
    Record warning(5);
    EXPECT_EQ(qxVelmarCal_CalDataGetScratch(handle, 9, &scratch, warning.get()), qxtest::kIviInvalidValue);
    EXPECT_EQ(warning.code(), qxtest::kIviInvalidValue);
    EXPECT_EQ(qxVelmarCal_CalDataGetScratch(handle, 9, &scratch, nullptr), qxtest::kIviInvalidValue);
}

// The caller reads a failure as the driver API tells it, and nothing of the driver's inside.
TEST_F(CalSessionExportsTest, TheDetailIsTheSentenceAndTheElaborationOfTheCode) {
    const std::uint64_t handle = open(CalSessionKind::kSimulated);
    Record mismatch;
    // The new password comes before the old one. Both are strings, so a swap would compile; here
    // "wrong" is the old password, the one the elaboration names.
    EXPECT_EQ(qxVelmarCal_ChangeExternalCalPassword(handle, "new", "wrong", mismatch.get()),
              qxerr::catalogue::kErrorCalibrationPasswordMismatch.code);
    Record null;
    EXPECT_EQ(qxVelmarCal_GetNumberOfChannels(handle, nullptr, null.get()), qxtest::kIviNullPointer);
    // The two failures arise differently, one from the password comparison and one from a pointer
    // check, and both must reach the caller in the same form.
    for (const Record* record : {&mismatch, &null}) {
        EXPECT_THAT(record->json(), ::testing::StartsWith(R"({"description":")"));
        for (const char* inside : {"error_constant", "file", "line", "translator", "0x3FFA0000L"})
            EXPECT_THAT(record->json(), Not(HasSubstr(inside)));
    }
    EXPECT_EQ(
        mismatch.description(),
        "The calibration password given does not match the board's, so the board took nothing the "
        "password protects; give the board's current password, or open the calibration session with it.");
    EXPECT_EQ(mismatch.elaboration(), "Parameter Name: oldPassword");
    EXPECT_EQ(null.description(),
              "A pointer parameter is null where the function needs a buffer or a value.");
    EXPECT_EQ(null.elaboration(), "Parameter Name: numberOfChannels");
}

// A record the caller made without a reallocation function is never resized: it gets the code, and a detail
// only in a buffer of its own.
TEST_F(CalSessionExportsTest, ARecordWithoutReallocationGetsTheCodeAndWhatItsBufferHolds) {
    const std::uint64_t handle = open(CalSessionKind::kSimulated);
    // No detail buffer, no size and no reallocation function: the code is the one thing the call
    // can deliver, and the detail pointer must stay null.
    qxVelmarCal_Status zeroed = {};
    EXPECT_EQ(qxVelmarCal_WriteCalAdcPathSelect(handle, 9, &zeroed), qxtest::kIviInvalidValue);
    EXPECT_EQ(zeroed.code, qxtest::kIviInvalidValue);
    EXPECT_EQ(zeroed.detail, nullptr);

    char buffer[24];
    // The size counts the whole array. The detail would start with {"description":" and a full
    // sentence, which 24 bytes cannot hold, so the buffer gets an empty JSON object that still
    // parses, instead of a document cut in the middle.
    qxVelmarCal_Status small = {0, sizeof buffer, nullptr, buffer};
    EXPECT_EQ(qxVelmarCal_WriteCalAdcPathSelect(handle, 9, &small), qxtest::kIviInvalidValue);
    EXPECT_EQ(small.code, qxtest::kIviInvalidValue);
    EXPECT_EQ(small.detail, buffer);
    EXPECT_STREQ(buffer, "{}");
    EXPECT_TRUE(calHeaderCheckRecordsWithoutReallocation(handle)) << "as the header says, in C";
}

// The elaboration a caller reads is cut once, where the driver API cuts it: at its end, marked.
TEST_F(CalSessionExportsTest, ALongElaborationIsCutOnceAtItsEnd) {
    // The byte 0xFF cannot occur in UTF-8, so the path is refused as text before a device is
    // looked for. It stands at the end, so the 1510-byte path is also long enough to force the
    // cut.
    const std::string path = "/qx-test/" + std::string(1500, 'p') + "\xFF";
    std::uint64_t handle = 0;
    Record refused;
    EXPECT_EQ(qxVelmarCal_OpenHardwareSession(path.c_str(), &handle, refused.get()), qxtest::kInvalidText);
    const std::string elaboration = refused.elaboration();
    EXPECT_EQ(elaboration.size(), 1023u);
    // The dots fill positions 1020 to 1022, the last three of 1023. As find returns the first
    // match, this also proves that no earlier layer cut the text and left its own mark.
    EXPECT_EQ(elaboration.find("..."), 1020u) << elaboration;
    EXPECT_THAT(elaboration,
                ::testing::StartsWith("Parameter Name: devicePath\nInvalid String: /qx-test/ppp"));
}

TEST_F(CalSessionExportsTest, TheLimitsTheHeaderGivesHoldForACProgram) {
    EXPECT_TRUE(calHeaderCheckLimits(open(CalSessionKind::kUtility), open(CalSessionKind::kHardware)));
}

TEST_F(CalSessionExportsTest, OpensCheckTheirPointersAndNeverReadANullDevicePath) {
    std::uint64_t handle = 0;
    // The handle pointer is valid in each of these calls, so the device path is the one pointer
    // that can be reported.
    expectNullPointersNamed({
        {"devicePath", [&](auto* s) { return qxVelmarCal_OpenHardwareSession(nullptr, &handle, s); }},
        {"devicePath", [&](auto* s) { return qxVelmarCal_OpenSelfCalSession(nullptr, &handle, s); }},
        {"devicePath",
         [&](auto* s) { return qxVelmarCal_OpenExternalCalSession(nullptr, kPassword, &handle, s); }},
        {"devicePath",
         [&](auto* s) { return qxVelmarCal_OpenUtilitySession(nullptr, kPassword, &handle, s); }},
    });

    // With both pointers null the password is named, so the pointers are checked in parameter
    // order and the first null one is reported.
    const struct {
        const char* password;
        std::uint64_t* session;
        const char* parameter;
    } cases[] = {
        {nullptr, &handle, "password"}, {kPassword, nullptr, "session"}, {nullptr, nullptr, "password"}};
    for (const auto& c : cases) {
        Record refused;
        EXPECT_EQ(qxVelmarCal_OpenExternalCalSession(kBoardPath, c.password, c.session, refused.get()),
                  qxtest::kIviNullPointer);
        EXPECT_THAT(refused.detail(), HasSubstr(std::string("Parameter Name: ") + c.parameter));
        EXPECT_EQ(qxVelmarCal_OpenUtilitySession(kBoardPath, c.password, c.session, nullptr),
                  qxtest::kIviNullPointer);
    }
    EXPECT_EQ(qxVelmarCal_OpenSimulatedSession(nullptr, nullptr), qxtest::kIviNullPointer);
    EXPECT_LT(tryOpen(CalSessionKind::kSelfCal, handle, "/qx-test/board/none"), 0) << "no such device";
}

TEST_F(CalSessionExportsTest, TheUnreservedProgrammingSessionIsNotSupported) {
    EXPECT_EQ(qxVelmarCal_OpenUnreservedProgrammingSession(), -52002);
}

TEST_F(CalSessionExportsTest, CloseWaitsForACallThatHoldsTheSession) {
    const std::uint64_t handle = open(CalSessionKind::kSimulated);
    // Stands for a call in progress: the session cannot finish closing while this reference is
    // held.
    CalSessionManager::Reference running = calSessionManager.findSession(handle);
    std::atomic<bool> closed{false};
    // The close needs a thread of its own. On the test's thread it would wait for the reference
    // that the same thread holds, and never return.
    std::thread closer([&] {
        EXPECT_EQ(qxVelmarCal_CloseSession(handle, nullptr), 0);
        closed = true;
    });
    // Waits until the closer has taken the handle out of the lookup. The reference each pass
    // obtains is a temporary that is gone at the end of the condition, so the loop itself does not
    // hold up the close.
    while (calSessionManager.findSession(handle))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Gives a close that does not wait the time to return and set the flag. Without the pause, a
    // false flag could merely mean that the closer had not run on yet.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(closed);
    EXPECT_EQ(qxVelmarCal_CalDataFlush(handle, nullptr), qxtest::kIviInvalidSessionHandle)
        << "no new call finds it";
    // Must come before the join, which would otherwise wait for a thread that is waiting for this
    // reference.
    running.reset();
    closer.join();
    EXPECT_TRUE(closed);
}

// Resets the simulated system before and after each test, so that boards set by one test are not
// found by the next. The lookup needs no session, so the calibration fixture is not used.
struct ResourceLookupTest : ::testing::Test {
    ResourceLookupTest() { sysapi::reset(); }
    ~ResourceLookupTest() override { sysapi::reset(); }

    // The sizes go in as capacities and come back as the sizes needed, so they are kept in members
    // for the tests to read. The buffers are filled with 'x' and the pid is zeroed first, which
    // makes an untouched output recognizable. Both arrays hold 64 characters, so a larger size
    // must not be passed.
    static std::int32_t lookUp(const char* name, Record& record, std::uint32_t pathSize = 64,
                               std::uint32_t serialSize = 64) {
        pathSize_ = pathSize;
        serialSize_ = serialSize;
        std::memset(path_, 'x', sizeof path_);
        std::memset(serial_, 'x', sizeof serial_);
        pid_ = 0;
        return qxVelmarCal_GetDevicePathFromResourceName(name, path_, &pathSize_, serial_, &serialSize_,
                                                         &pid_, record.get());
    }

    static inline char path_[64];
    static inline char serial_[64];
    static inline std::uint32_t pathSize_ = 0;
    static inline std::uint32_t serialSize_ = 0;
    static inline std::uint32_t pid_ = 0;
};

TEST_F(ResourceLookupTest, SizesOfZeroAskForTheSizesAndTheRepeatFillsTheBuffers) {
    sysapi::setBoards({sysapi::fixtureBoard(L"PXI1Slot2", 0x78DA, L"/dev/qx/fgen0", L"01A2B3C4")});
    Record earlier(-7);
    EXPECT_EQ(lookUp("PXI1Slot2", earlier, 0, 0), 0);
    EXPECT_EQ(earlier.code(), -7) << "the record is not touched";
    // The sizes include the terminator: 13 characters of path make 14, and 8 of serial number make
    // 9.
    EXPECT_EQ(pathSize_, 14u);
    EXPECT_EQ(serialSize_, 9u);
    EXPECT_EQ(pid_, 0u);

    Record record;
    // The path fits but the serial number is one byte short, and the call still returns 0. A
    // caller has to compare the returned sizes with its capacities to know whether the buffers
    // were filled.
    EXPECT_EQ(lookUp("PXI1Slot2", record, 14, 8), 0);
    EXPECT_EQ(serialSize_, 9u);
    EXPECT_EQ(path_[0], 'x') << "nothing written while a buffer is short";
    EXPECT_EQ(lookUp("PXI1Slot2", record, 14, 9), 0);
    EXPECT_STREQ(path_, "/dev/qx/fgen0");
    EXPECT_STREQ(serial_, "01A2B3C4");
    EXPECT_EQ(pid_, 0x78DAu);
    EXPECT_EQ(pathSize_, 14u);
}

TEST_F(ResourceLookupTest, TheNameMustDenoteExactlyOneBoard) {
    sysapi::setBoards({sysapi::fixtureBoard(L"Twice", 0x78DA, L"/dev/qx/fgen0", L"1"),
                       sysapi::fixtureBoard(L"Twice", 0x78DA, L"/dev/qx/fgen1", L"2")});
    // An unknown name and an ambiguous one have different codes. The casts turn the unsigned
    // literals into the negative numbers the function returns.
    const struct {
        const char* name;
        std::int32_t code;
    } cases[] = {{"Missing", static_cast<std::int32_t>(0xBFFA0060)},
                 {"Twice", static_cast<std::int32_t>(0xBFFA9175)},
                 {nullptr, qxtest::kIviNullPointer}};
    for (const auto& c : cases) {
        Record record;
        EXPECT_EQ(lookUp(c.name, record), c.code);
        EXPECT_EQ(path_[0], 'x');
        EXPECT_EQ(pid_, 0u);
    }
    Record record;
    // The name is ambiguous as well, so the null pointer code proves that the pointers are checked
    // before the name is looked up.
    EXPECT_EQ(qxVelmarCal_GetDevicePathFromResourceName("Twice", path_, &pathSize_, serial_, &serialSize_,
                                                        nullptr, record.get()),
              qxtest::kIviNullPointer);
    EXPECT_THAT(record.detail(), HasSubstr("Parameter Name: pid"));
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::caltest
