/*
 * Exercises the qxfpga C interface through real calls and looks at the results from the other
 * side, through testing hooks that expose session state, FIFO sinks, injected faults and the call
 * log. The fixture holds a scoped library and registers one bitfile, and most tests begin by
 * opening a session on it. Bytes written or released to a FIFO can be read back from its sink,
 * while bytes for reading have to be supplied first. The call log stays empty until a test turns
 * it on.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/qxfpga/QxFpga.h"
#include "platform/qxfpga/testing/QxFpgaTesting.h"
#include "tests/support/CountingNew.h"

namespace {

namespace testing_ = qxfpga::testing;

class QxFpgaTest : public ::testing::Test {
protected:
    static constexpr char kBitfile[] = "/qx-test/bitfiles/board.gqbitx";

    // The body runs after the library member is constructed, although that member is declared
    // further down, so the bitfile is added to a library that is already set up.
    QxFpgaTest() { testing_::addBitfile(kBitfile); }

    QxFpga_Session openSession() {
        QxFpga_Session session = 0;
        // EXPECT and not ASSERT, because a fatal assertion returns void and would not compile in a
        // function that returns a session.
        EXPECT_EQ(QxFpgaDll_Open(kBitfile, nullptr, "RIO0", 0x80000000u, &session), QxFpga_Success);
        return session;
    }

    testing_::ScopedFpgaLibrary library;
};

TEST_F(QxFpgaTest, OpensOnlyBitfilesThatExist) {
    QxFpga_Session session = 0;
    EXPECT_EQ(QxFpgaDll_Open("/qx-test/no such file.gqbitx", nullptr, "RIO0", 0, &session),
              QxFpga_ErrorBitfileNotFound);
    // A failed open leaves the caller's handle at zero.
    EXPECT_EQ(session, 0u);

    // The process id in the name keeps test processes that run at the same time from sharing the
    // file.
    const auto onDisk =
        std::filesystem::temp_directory_path() / ("qxfpga-test-" + std::to_string(::getpid()) + ".gqbitx");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // open below looks for it.
    std::ofstream(onDisk) << "personality";
    EXPECT_EQ(QxFpgaDll_Open(onDisk.c_str(), nullptr, "RIO0", 0, &session), QxFpga_Success);
    EXPECT_TRUE(testing_::isOpen(session));
    std::filesystem::remove(onDisk);

    EXPECT_EQ(QxFpgaDll_Open(nullptr, nullptr, "RIO0", 0, &session), QxFpga_ErrorNullArgument);
    EXPECT_EQ(QxFpgaDll_Open(kBitfile, nullptr, "RIO0", 0, nullptr), QxFpga_ErrorNullArgument);
}

TEST_F(QxFpgaTest, OpenChecksAGivenSignature) {
    // As text, a signature is its four words with eight hex digits each, so 0xabcdef appears as
    // 00abcdef. The first string below agrees in two words and differs from the third on, which is
    // enough to be refused.
    testing_::setSignature({0x1, 0x2, 0xabcdef, 0xffffffff});
    QxFpga_Session session = 0;
    EXPECT_EQ(QxFpgaDll_Open(kBitfile, "00000001000000020000000000000000", "RIO0", 0, &session),
              QxFpga_ErrorSignatureMismatch);
    EXPECT_EQ(QxFpgaDll_Open(kBitfile, "000000010000000200abcdefffffffff", "RIO0", 0, &session),
              QxFpga_Success);

    std::uint32_t words[4] = {};
    // The count goes in as the room in words and comes back as the number written. Room for three
    // cannot hold the four words of a signature.
    std::size_t count = 3;
    EXPECT_EQ(QxFpgaDll_GetBitfileSignature(session, words, &count), QxFpga_ErrorBufferTooSmall);
    count = 4;
    ASSERT_EQ(QxFpgaDll_GetBitfileSignature(session, words, &count), QxFpga_Success);
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(words[2], 0xabcdefu);
}

TEST_F(QxFpgaTest, SessionHandlesAreNeverZeroNorCarryTheReservedBit) {
    // 0x2100 rounds are more than 0x2000, so a handle taken from a plain counter starting at one
    // would run into the reserved bit before the loop ends.
    for (int i = 0; i < 0x2100; ++i) {
        const QxFpga_Session session = openSession();
        ASSERT_NE(session, 0u);
        ASSERT_EQ(session & 0x2000u, 0u) << session;
        ASSERT_EQ(QxFpgaDll_Close(session, 1), QxFpga_Success);
    }
}

TEST_F(QxFpgaTest, DownloadAndCloseFollowTheSession) {
    const QxFpga_Session session = openSession();
    EXPECT_FALSE(testing_::isDownloaded(session));
    EXPECT_EQ(QxFpgaDll_Download(session), QxFpga_Success);
    EXPECT_TRUE(testing_::isDownloaded(session));
    EXPECT_EQ(QxFpgaDll_Close(session, 1), QxFpga_Success);
    EXPECT_EQ(testing_::openSessionCount(), 0u);
    // Once closed, the handle is refused by close, download and FIFO calls alike.
    EXPECT_EQ(QxFpgaDll_Close(session, 1), QxFpga_ErrorInvalidSession);
    EXPECT_EQ(QxFpgaDll_Download(session), QxFpga_ErrorInvalidSession);
    EXPECT_EQ(QxFpgaDll_StartFifo(session, 0), QxFpga_ErrorInvalidSession);
}

TEST_F(QxFpgaTest, FindsFifosAndRegistersByName) {
    testing_::addRegister("wfm gen.control", 0x40);
    testing_::addFifo("wfm gen.upload fifo", 7);
    const QxFpga_Session session = openSession();
    struct Case {
        const char* name;
        bool fifo;
        QxFpga_Status code;
        std::uint32_t number;
    };
    // The first two FIFOs are found without having been added by this test. FIFOs and registers
    // are looked up separately, so "wfm gen.control" is found as a register but not as a FIFO. A
    // failed lookup leaves the number at its initial 0.
    for (const Case& c : {Case{"wfm gen.download fifo 0", true, QxFpga_Success, 0},
                          Case{"wfm gen.download fifo 1", true, QxFpga_Success, 1},
                          Case{"wfm gen.upload fifo", true, QxFpga_Success, 7},
                          Case{"wfm gen.control", false, QxFpga_Success, 0x40},
                          Case{"wfm gen.control", true, QxFpga_ErrorResourceNotFound, 0},
                          Case{"wfm gen.download fifo 2", true, QxFpga_ErrorResourceNotFound, 0},
                          Case{"wfm gen.download fifo 0", false, QxFpga_ErrorResourceNotFound, 0}}) {
        std::uint32_t number = 0;
        const QxFpga_Status code =
            c.fifo ? QxFpgaDll_FindFifoPrivate(session, c.name, QxFpga_AnyResourceType, &number)
                   : QxFpgaDll_FindRegisterPrivate(session, c.name, QxFpga_AnyResourceType, &number);
        EXPECT_EQ(code, c.code) << c.name;
        EXPECT_EQ(number, c.number) << c.name;
    }
}

TEST_F(QxFpgaTest, WrittenBytesLandInTheFifosSink) {
    const QxFpga_Session session = openSession();
    std::size_t depth = 0;
    ASSERT_EQ(QxFpgaDll_ConfigureFifo2(session, 1, 40961, &depth), QxFpga_Success);
    // The requested depth is rounded up: 40961 is 8 * 5120 + 1 and comes back as 8 * 5121 = 40968.
    EXPECT_EQ(depth, 40968u);
    const std::vector<std::uint8_t> data = {1, 2, 3, 4, 5};
    std::size_t room = 0;
    ASSERT_EQ(QxFpgaDll_WriteFifoU8(session, 1, data.data(), data.size(), 100, &room), QxFpga_Success);
    // A write of no bytes may pass a null pointer. It serves to ask for the room, which is again
    // the full depth because the five bytes before it went straight to the sink.
    ASSERT_EQ(QxFpgaDll_WriteFifoU8(session, 1, nullptr, 0, 100, &room), QxFpga_Success);
    EXPECT_EQ(room, depth);
    EXPECT_EQ(testing_::writtenBytes(session, 1), data);
    EXPECT_TRUE(testing_::writtenBytes(session, 0).empty());
    // No start call was made: the write itself started the FIFO.
    EXPECT_TRUE(testing_::fifoState(session, 1)->started);
    EXPECT_EQ(QxFpgaDll_WriteFifoU8(session, 9, data.data(), 1, 100, &room), QxFpga_ErrorResourceNotFound);
}

TEST_F(QxFpgaTest, AcquiredElementsReachTheSinkWhenReleased) {
    const QxFpga_Session session = openSession();
    std::size_t depth = 0;
    ASSERT_EQ(QxFpgaDll_ConfigureFifo2(session, 0, 16, &depth), QxFpga_Success);
    std::uint8_t* elements = nullptr;
    std::size_t acquired = 0;
    std::size_t remaining = 0;
    // 20 elements are asked for but the depth is 16, so the call succeeds with 16 and none
    // remaining. Callers have to go by the acquired count, not by their request.
    ASSERT_EQ(QxFpgaDll_AcquireFifoWriteElementsU8(session, 0, &elements, 20, 10, &acquired, &remaining),
              QxFpga_Success);
    EXPECT_EQ(acquired, 16u);
    EXPECT_EQ(remaining, 0u);
    for (std::uint8_t i = 0; i < 16; ++i)
        elements[i] = static_cast<std::uint8_t>(0xA0 + i);
    // All 16 elements are still held, so even one more cannot be had and the call times out.
    EXPECT_EQ(QxFpgaDll_AcquireFifoWriteElementsU8(session, 0, &elements, 1, 10, &acquired, &remaining),
              QxFpga_ErrorFifoTimeout);
    // Releasing commits from the front, so the first four values reach the sink and 12 stay held.
    // Releasing 13 is then refused without changing anything, which is why releasing 12 still
    // works. The last value is 0xA0 + 15 = 0xAF.
    ASSERT_EQ(QxFpgaDll_ReleaseFifoElements(session, 0, 4), QxFpga_Success);
    EXPECT_EQ(testing_::writtenBytes(session, 0), (std::vector<std::uint8_t>{0xA0, 0xA1, 0xA2, 0xA3}));
    EXPECT_EQ(QxFpgaDll_ReleaseFifoElements(session, 0, 13), QxFpga_ErrorReleaseTooMany);
    ASSERT_EQ(QxFpgaDll_ReleaseFifoElements(session, 0, 12), QxFpga_Success);
    EXPECT_EQ(testing_::writtenBytes(session, 0).size(), 16u);
    EXPECT_EQ(testing_::writtenBytes(session, 0).back(), 0xAF);
}

TEST_F(QxFpgaTest, AFifoThatKeepsNoBytesStillCountsAndReadsThem) {
    const QxFpga_Session session = openSession();
    // The handle two above the only open one belongs to no session, so the request is refused.
    EXPECT_FALSE(testing_::keepWrittenBytes(session + 2, 0, false));
    ASSERT_TRUE(testing_::keepWrittenBytes(session, 0, false));
    const std::vector<std::uint8_t> data = {1, 2, 3};
    std::size_t room = 0;
    ASSERT_EQ(QxFpgaDll_WriteFifoU8(session, 0, data.data(), data.size(), 100, &room), QxFpga_Success);
    std::uint8_t* elements = nullptr;
    std::size_t acquired = 0;
    ASSERT_EQ(QxFpgaDll_AcquireFifoWriteElementsU8(session, 0, &elements, 8, 10, &acquired, &room),
              QxFpga_Success);
    std::fill_n(elements, acquired, std::uint8_t{10});
    ASSERT_EQ(QxFpgaDll_ReleaseFifoElements(session, 0, 8), QxFpga_Success);
    EXPECT_TRUE(testing_::writtenBytes(session, 0).empty());
    EXPECT_EQ(testing_::writtenByteCount(session, 0), 11u);
    // The count is 3 written plus 8 released, 11 in all, and the sum is 6 + 80 = 86. Both paths
    // into the sink feed the same totals.
    EXPECT_EQ(testing_::writtenByteSum(session, 0), 1u + 2u + 3u + 8u * 10u);
    EXPECT_EQ(testing_::writtenByteCount(session, 1), 0u);

    // Long enough for the wide steps of the sum and a rest after them.
    std::vector<std::uint8_t> many(1000);
    // The sum runs on over the FIFO's life, so the expected value starts from the 86 already
    // there.
    std::uint64_t expected = testing_::writtenByteSum(session, 0);
    for (std::size_t k = 0; k < many.size(); ++k) {
        // The cast wraps at 256 and gives varied bytes, many of them large: 200, 237, then 274 -
        // 256 = 18.
        many[k] = static_cast<std::uint8_t>(k * 37 + 200);
        expected += many[k];
    }
    ASSERT_EQ(QxFpgaDll_WriteFifoU8(session, 0, many.data(), many.size(), 100, &room), QxFpga_Success);
    EXPECT_EQ(testing_::writtenByteSum(session, 0), expected);
}

TEST_F(QxFpgaTest, ReadsTakeSuppliedBytes) {
    const QxFpga_Session session = openSession();
    testing_::supplyReadBytes(session, 0, {7, 8, 9});
    std::uint8_t data[4] = {};
    std::size_t remaining = 0;
    // A read is all or nothing: with three bytes supplied, asking for four times out and consumes
    // none, so the next read still starts at 7.
    EXPECT_EQ(QxFpgaDll_ReadFifoU8(session, 0, data, 4, 10, &remaining), QxFpga_ErrorFifoTimeout);
    EXPECT_EQ(remaining, 3u);
    ASSERT_EQ(QxFpgaDll_ReadFifoU8(session, 0, data, 2, 10, &remaining), QxFpga_Success);
    EXPECT_EQ(data[1], 8);
    EXPECT_EQ(remaining, 1u);

    std::uint8_t* elements = nullptr;
    std::size_t acquired = 0;
    // Unlike a plain read, acquiring settles for less: five are asked for and the single byte
    // left, 9, is handed out.
    ASSERT_EQ(QxFpgaDll_AcquireFifoReadElementsU8(session, 0, &elements, 5, 10, &acquired, &remaining),
              QxFpga_Success);
    EXPECT_EQ(acquired, 1u);
    EXPECT_EQ(elements[0], 9);
    EXPECT_EQ(QxFpgaDll_ReleaseFifoElements(session, 0, 1), QxFpga_Success);
}

TEST_F(QxFpgaTest, PropertiesKeepTheirTypedValues) {
    const QxFpga_Session session = openSession();
    ASSERT_EQ(QxFpgaDll_SetFifoPropertyU64(session, 0, 4, 0x123456789ull), QxFpga_Success);
    ASSERT_EQ(QxFpgaDll_SetFifoPropertyI32(session, 0, 5, -7), QxFpga_Success);
    int value = 0;
    ASSERT_EQ(QxFpgaDll_SetFifoPropertyPtr(session, 0, 6, &value), QxFpga_Success);
    std::uint64_t u64 = 0;
    std::int32_t i32 = 0;
    void* pointer = nullptr;
    EXPECT_EQ(QxFpgaDll_GetFifoPropertyU64(session, 0, 4, &u64), QxFpga_Success);
    EXPECT_EQ(QxFpgaDll_GetFifoPropertyI32(session, 0, 5, &i32), QxFpga_Success);
    EXPECT_EQ(QxFpgaDll_GetFifoPropertyPtr(session, 0, 6, &pointer), QxFpga_Success);
    EXPECT_EQ(u64, 0x123456789ull);
    EXPECT_EQ(i32, -7);
    EXPECT_EQ(pointer, &value);
    EXPECT_EQ(testing_::fifoState(session, 0)->properties.at(4), 0x123456789ull);
    // Starts at 99 to show that reading a property never set succeeds and really writes a zero.
    std::uint32_t unset = 99;
    EXPECT_EQ(QxFpgaDll_GetFifoPropertyU32(session, 0, 77, &unset), QxFpga_Success);
    EXPECT_EQ(unset, 0u);
}

TEST_F(QxFpgaTest, AnArmedFaultAnswersItsCodeAndDoesNothingElse) {
    const QxFpga_Session session = openSession();
    testing_::failCall("QxFpgaDll_StartFifo", -61999);
    EXPECT_EQ(QxFpgaDll_StartFifo(session, 0), -61999);
    // A FIFO has no state until a call touches it, so the missing value proves that the faulted
    // start did nothing. Without a count the fault is used up by one call, and the second start
    // works.
    EXPECT_FALSE(testing_::fifoState(session, 0).has_value());
    EXPECT_EQ(QxFpgaDll_StartFifo(session, 0), QxFpga_Success);
    EXPECT_TRUE(testing_::fifoState(session, 0)->started);

    testing_::failCall("QxFpgaDll_StopFifo", -61998, -1);
    EXPECT_EQ(QxFpgaDll_StopFifo(session, 0), -61998);
    EXPECT_EQ(QxFpgaDll_StopFifo(session, 0), -61998);
    // Both stops were answered by the lasting fault, so the FIFO is still running.
    EXPECT_TRUE(testing_::fifoState(session, 0)->started);
}

TEST_F(QxFpgaTest, LogsEveryCallWithItsSessionFifoAndCount) {
    testing_::recordCalls(true);
    const QxFpga_Session session = openSession();
    const std::uint8_t byte = 1;
    std::size_t room = 0;
    QxFpgaDll_WriteFifoU8(session, 1, &byte, 1, 0, &room);
    QxFpgaDll_Close(session, 1);
    // The last field depends on the call: the attribute word for the open, the number of elements
    // for the write and the second argument for the close. The open is logged with session 0, as
    // its handle does not exist when it is called.
    const std::vector<testing_::Call> expected = {{"QxFpgaDll_Open", 0, testing_::kNoFifo, 0x80000000u},
                                                  {"QxFpgaDll_WriteFifoU8", session, 1, 1},
                                                  {"QxFpgaDll_Close", session, testing_::kNoFifo, 1}};
    EXPECT_EQ(testing_::calls(), expected);
}

TEST_F(QxFpgaTest, LogsOnlyWhileATestHasTheLogOn) {
    const QxFpga_Session session = openSession();
    QxFpgaDll_StartFifo(session, 0);
    EXPECT_TRUE(testing_::calls().empty());
    testing_::recordCalls(true);
    QxFpgaDll_StopFifo(session, 0);
    testing_::recordCalls(false);
    QxFpgaDll_StartFifo(session, 0);
    EXPECT_EQ(testing_::callNames(), std::vector<std::string>{"QxFpgaDll_StopFifo"});

    testing_::recordCalls(true);
    // The session is opened before the reset, so the close is made only for its effect on the log
    // and its status is not checked.
    testing_::reset();
    QxFpgaDll_Close(session, 0);
    EXPECT_TRUE(testing_::calls().empty()) << "reset turns the log off";
}

TEST_F(QxFpgaTest, AWriteAllocatesNothingWhetherTheLogIsOnOrOff) {
    const QxFpga_Session session = openSession();
    // Kept bytes would make the sink grow with each write and allocate, which would hide what this
    // test measures.
    ASSERT_TRUE(testing_::keepWrittenBytes(session, 1, false));
    const std::vector<std::uint8_t> block(32768, 7);
    std::size_t room = 0;
    // One write ahead of the measurement, so that anything set up on first use stays out of the
    // count.
    ASSERT_EQ(QxFpgaDll_WriteFifoU8(session, 1, block.data(), block.size(), 0, &room), QxFpga_Success);
    for (bool logged : {false, true}) {
        testing_::recordCalls(logged);
        // Read after the log is switched, so that memory taken by turning it on is not charged to
        // the writes.
        const long before = qxtest::operatorNewCalls();
        for (int i = 0; i < 10; ++i)
            QxFpgaDll_WriteFifoU8(session, 1, block.data(), block.size(), 0, &room);
        EXPECT_EQ(qxtest::operatorNewCalls(), before) << (logged ? "logged" : "not logged");
    }
    // Only the second pass ran with the log on, hence 10 entries. The byte count covers every
    // write: 1 + 10 + 10 = 21 blocks.
    EXPECT_EQ(testing_::calls().size(), 10u);
    EXPECT_EQ(testing_::writtenByteCount(session, 1), 21u * block.size());
}

}  // namespace
