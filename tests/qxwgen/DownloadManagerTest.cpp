/*
 * Drives a download manager against a recording board and a recording FIFO, then compares the
 * calls each one received and the bytes that reached the FIFO's sink. In a successful transfer the
 * board is told first, the FIFO takes leading zeros, data and trailing zeros, and the board is
 * polled until it reports completion. The same transfer can run in steps, with a fixed order:
 * begin, acquire and release in pairs, then finish, or abort to end it early. Injected failures,
 * short timeouts and odd FIFO sizes show what is sent, what is refused and whether a transfer
 * stays active.
 */
#include "qxwgen/download/DownloadManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <numeric>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "qxwgen/download/DataWrapperNoCopy.h"
#include "qxwgen/script/SequenceInstructionWords.h"
#include "tests/frameworks/support/ErrorDetail.h"
#include "tests/qxwgen/support/RecordingCommandControl.h"
#include "tests/qxwgen/support/RecordingFifo.h"

namespace qxwgen {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Calls = std::vector<std::string>;

// Output byte i of the waveform is i mod 251; conversion of the range holding failAtByte throws.
class ConvertingWrapper : public DataWrapperInterface {
public:
    explicit ConvertingWrapper(std::uint64_t bytes) : bytes_(bytes) {}
    // Samples are two bytes, so the element count is half the byte size.
    std::uint64_t elementCount() override { return bytes_ / 2; }
    bool needsConversion() override { return true; }
    // With needsConversion() true the manager has to go through convertRange(); a null pointer
    // here would make any direct read of the source fail visibly.
    const unsigned char* dataPointerAt(std::uint64_t) override { return nullptr; }
    void convertRange(std::uint64_t byteCount, std::uint64_t byteOffset,
                      unsigned char* destination) override {
        // The range is half open, so with 64-byte blocks a failAtByte of 70 spares bytes 0 to 63
        // and fails the block from 64 to 127. The check precedes the loop, so a failing block
        // leaves the destination unwritten.
        if (byteOffset <= failAtByte && failAtByte < byteOffset + byteCount)
            throw std::runtime_error("conversion");
        for (std::uint64_t i = 0; i < byteCount; ++i)
            destination[i] = static_cast<unsigned char>((byteOffset + i) % 251);
    }
    std::uint64_t byteSize() override { return bytes_; }

    // The default is the largest 64-bit value, which no end offset can exceed, so conversion does
    // not fail unless a test sets it.
    std::uint64_t failAtByte = ~0ull;

private:
    std::uint64_t bytes_;
};

// Gives the same bytes as ConvertingWrapper, so slices of it serve as expected output for both
// kinds of wrapper. As 251 is prime, the pattern does not repeat at power-of-two block sizes, and
// a block sent twice or from the wrong offset shows up as a mismatch.
Bytes pattern(std::size_t size) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(i % 251);
    return bytes;
}

// Builds the expected FIFO content of one transfer: the padding is zeros on both sides of the
// data.
Bytes concat(std::size_t leadingZeros, const Bytes& data, std::size_t trailingZeros) {
    Bytes bytes(leadingZeros, 0);
    bytes.insert(bytes.end(), data.begin(), data.end());
    bytes.insert(bytes.end(), trailingZeros, 0);
    return bytes;
}

class DownloadManagerTest : public ::testing::Test {
protected:
    // In bytes: memory words of 32, download words of 4. The expected pads and word counts below
    // follow from these unless a test calls useGeometry() itself.
    DownloadManagerTest() { useGeometry(256, 32); }

    void useGeometry(std::uint16_t memoryWordBits, std::uint32_t downloadWordBits) {
        // Value initialisation zeroes the traits that are not set here, so the manager sees no
        // indeterminate values.
        HWTraits traits{};
        traits.memoryWordBits = memoryWordBits;
        traits.downloadWordBits = downloadWordBits;
        traits.sampleBits = 16;
        manager.receiveTraits(traits);
    }

    // A waveform request for dataBytes at writePosition of the waveform at 1024, as the controller
    // makes it.
    TransferRequest waveformRequest(std::uint64_t dataBytes, std::uint64_t writePosition,
                                    std::uint64_t blockBytes = 32768) {
        TransferRequest request;
        request.blockBytes = blockBytes;
        // Starting from zero makes the request stand for a single chunk; the total grows across
        // calls when a caller passes the same variable again.
        std::uint64_t total = 0;
        manager.prepareWaveformTransfer(dataBytes, 1024, writePosition, total, request);
        // Counts the payload alone. The padding shows up in totalBytes, for example 100 data bytes
        // within a total of 128.
        request.dataBytes = dataBytes;
        return request;
    }

    // Starts the FIFO at the engine's configuration, or at `depth`, and begins a transfer in steps; the
    // FIFO's log starts after the start.
    void beginSteps(const TransferRequest& request, std::uint64_t availableBytes,
                    std::uint64_t depth = DownloadFifoConfiguration{}.fifoDepth) {
        // The configuration has to be set before startFifo(), which applies it.
        manager.setFifoConfiguration({depth, 0, DownloadFifoConfiguration{}.transferBlockBytes});
        manager.startFifo();
        // Starting logs its own stop, configure and start calls, which would otherwise precede the
        // transfer's calls in the comparisons.
        fifo.calls.clear();
        manager.beginTransfer(request, availableBytes, 1000);
    }

    // Checks both the numeric code and the named constant, so a timeout cannot be confused with
    // another failure that also throws.
    void expectTimeout(const TransferRequest& request, DataWrapperInterface& data, std::int32_t timeoutMs) {
        qxerr::Status caught;
        qxtest::expectThrows([&] { manager.transfer(request, data, timeoutMs); }, caught);
        EXPECT_EQ(caught.code, static_cast<std::int32_t>(0xBFFA8295));
        EXPECT_EQ(qxtest::errorConstantOf(caught), "qxwgen_errors::kErrorWriteWaveformTimeout");
    }

    testing::RecordingCommandControl board;
    testing::RecordingFifo fifo;
    // The manager is built from references to the board and the FIFO, so it is declared after
    // them: they are constructed before it and destroyed after it.
    DownloadManager manager{board, fifo};
};

TEST_F(DownloadManagerTest, WaveformRequestsArePaddedToWholeMemoryWords) {
    struct Case {
        std::uint64_t dataBytes, writePosition;
        std::uint64_t lead, tail, total, memoryAddress;
        std::uint32_t wordCount;
    };
    // First case: the data starts at 1024 + 40 = 1064, which rounds down to the memory word at
    // 1056 and leaves 8 leading bytes. 8 + 100 = 108 rounds up to 128, hence 20 trailing bytes,
    // and 128 / 4 gives 32 download words. In the last case 1070 rounds down to 1056, so 14 + 2 +
    // 16 fill one 32-byte word.
    const Case cases[] = {
        {100, 40, 8, 20, 128, 1056, 32},  // the worked example
        {64, 32, 0, 0, 64, 1056, 16},     // aligned: no zeros, dataBytes / download word
        {2, 46, 14, 16, 32, 1056, 8},     // one sample in the middle of a word: one whole word
    };
    for (const Case& c : cases) {
        const TransferRequest request = waveformRequest(c.dataBytes, c.writePosition);
        EXPECT_EQ(request.leadingPadBytes, c.lead);
        EXPECT_EQ(request.leadingZeroBytes, c.lead);
        EXPECT_EQ(request.trailingPadBytes, c.tail);
        EXPECT_EQ(request.trailingZeroBytes, c.tail);
        EXPECT_EQ(request.totalBytes, c.total);
        EXPECT_EQ(request.memoryAddress, c.memoryAddress);
        EXPECT_EQ(request.wordCount, c.wordCount);
        EXPECT_EQ(request.isWaveformData, 1);
        EXPECT_EQ(request.blockBytes, 32768u);
    }
}

TEST_F(DownloadManagerTest, TotalAccumulatesOverTheCallersChunks) {
    TransferRequest request;
    // The earlier 64 bytes are added to this chunk's padded 128. The word count follows the
    // accumulated total, 192 / 4 = 48, and not the chunk alone.
    std::uint64_t total = 64;
    manager.prepareWaveformTransfer(100, 1024, 40, total, request);
    EXPECT_EQ(total, 192u);
    EXPECT_EQ(request.totalBytes, 192u);
    EXPECT_EQ(request.wordCount, 48u);
}

TEST_F(DownloadManagerTest, InstructionRequestsCompleteTheLastDownloadWord) {
    struct Case {
        std::uint32_t downloadWordBits, count;
        std::uint64_t pad;
        std::uint32_t wordCount;
    };
    // An instruction takes 16 bytes and the padding completes a download word, not a memory word.
    // Five instructions are 80 bytes: with 256-bit words, 16 more give 96 / 32 = 3 words; with
    // 512-bit words, 48 more give 128 / 64 = 2.
    const Case cases[] = {
        {256, 5, 16, 3}, {256, 4, 0, 2},  {32, 5, 0, 20}, {128, 5, 0, 5},
        {512, 5, 48, 2}, {512, 6, 32, 2}, {512, 8, 0, 2},
    };
    for (const Case& c : cases) {
        useGeometry(256, c.downloadWordBits);
        TransferRequest request;
        request.blockBytes = 32768;
        // A stale offset is planted so that the check for zero below proves that preparing the
        // request resets it, while blockBytes has to survive.
        request.sourceOffset = 99;
        manager.prepareInstructionTransfer(c.count, request);
        EXPECT_EQ(request.trailingZeroBytes, c.pad) << c.downloadWordBits << "/" << c.count;
        EXPECT_EQ(request.wordCount, c.wordCount) << c.downloadWordBits << "/" << c.count;
        EXPECT_EQ(request.instructionCount, c.count);
        EXPECT_EQ(request.dataBytes, c.count * 16u);
        EXPECT_EQ(request.sourceOffset, 0u);
        EXPECT_EQ(request.isWaveformData, 0);
        // Instruction requests leave the waveform total at zero; their size is carried by
        // dataBytes, the trailing zeros and the word count.
        EXPECT_EQ(request.totalBytes, 0u);
        EXPECT_EQ(request.blockBytes, 32768u);
    }
}

TEST_F(DownloadManagerTest, WaveformTransferSendsPaddingAndDataFromTheCallersBuffer) {
    const Bytes data = pattern(200);
    DataWrapperNoCopy<std::uint8_t> wrapper(data.data(), data.size());
    TransferRequest request = waveformRequest(100, 40);
    // The offset counts bytes into the source buffer, so the payload is bytes 50 to 149 and is
    // independent of the write position in board memory.
    request.sourceOffset = 50;

    EXPECT_EQ(manager.transfer(request, wrapper, 1000), 0);

    EXPECT_EQ(fifo.sink, concat(8, Bytes(data.begin() + 50, data.begin() + 150), 20));
    EXPECT_EQ(fifo.calls, (Calls{"write 8", "write 100", "write 20"}));
    // One poll is enough here because the recording board reports completion at the first query.
    EXPECT_EQ(board.calls, (Calls{"startTransfer", "queryTransferDone"}));
    ASSERT_EQ(board.transfers.size(), 1u);
    // The board receives the request as it was prepared, padding fields included.
    EXPECT_EQ(board.transfers[0], request);
    EXPECT_FALSE(manager.isTransferActive());
}

TEST_F(DownloadManagerTest, WritesAreCappedAtTheBlockAndTheFreeSpaceInWholeSamples) {
    const Bytes data = pattern(256);
    DataWrapperNoCopy<std::uint8_t> wrapper(data.data(), data.size());
    const TransferRequest request = waveformRequest(256, 0, 100);
    fifo.freeSpace = 1000;
    // The answers are used up one per FIFO write: the opening query gets 1000, the first block
    // 1000, the second 51, the 50-byte write 0, and the two empty polls 0 and then 1000. That
    // leaves 256 - 250 = 6 bytes for the last write.
    fifo.freeSpaceAnswers = {1000, 1000, 51, 0, 0, 1000};

    manager.transfer(request, wrapper, 1000);

    // The free-space query, 100 (block), 100 (block), 50 (51 rounded down to samples), nothing twice.
    EXPECT_EQ(fifo.calls,
              (Calls{"write 0", "write 100", "write 100", "write 50", "write 0", "write 0", "write 6"}));
    EXPECT_EQ(fifo.sink, data);
}

TEST_F(DownloadManagerTest, ConvertingWrapperWritesStraightIntoFifoMemory) {
    ConvertingWrapper wrapper(512);
    // Writing at 1024 + 16 gives 16 leading zeros, and 16 + 96 = 112 rounds up to 128 for 16
    // trailing ones. The 64-byte block splits the 96 data bytes into regions of 64 and 32.
    TransferRequest request = waveformRequest(96, 16, 64);
    request.sourceOffset = 32;

    manager.transfer(request, wrapper, 1000);

    const Bytes full = pattern(512);
    EXPECT_EQ(fifo.sink, concat(16, Bytes(full.begin() + 32, full.begin() + 128), 16));
    EXPECT_EQ(fifo.calls,
              (Calls{"write 16", "acquire 64", "release 64", "acquire 32", "release 32", "write 16"}));
    // A region that was acquired but not released would stay counted here.
    EXPECT_EQ(fifo.acquiredCount, 0u);
}

TEST_F(DownloadManagerTest, FailedConversionReleasesWhatWasAcquired) {
    ConvertingWrapper wrapper(512);
    // Byte 70 lies in the second 64-byte block, so the first is converted and released normally
    // and the exception comes while the second is held.
    wrapper.failAtByte = 70;
    const TransferRequest request = waveformRequest(128, 0, 64);
    EXPECT_THROW(manager.transfer(request, wrapper, 1000), std::runtime_error);
    EXPECT_EQ(fifo.acquiredCount, 0u);
    EXPECT_EQ(fifo.calls.back(), "release 64");
}

// The caller fills each region itself here, as one pass over an interleaved buffer fills several FIFOs.
TEST_F(DownloadManagerTest, ATransferInStepsSendsWhatTheWholeTransferSendsAndWaitsForRoomInTheFifo) {
    const Bytes data = pattern(96);
    beginSteps(waveformRequest(96, 16, 64), 96);
    // Set after the begin, so that the leading zeros do not use up an answer. The 10 goes with the
    // first region, while the remaining step needs 32.
    fifo.freeSpaceAnswers = {10, 1000};
    for (std::uint64_t offset = 0; offset < 96; offset += 64) {
        // Two rounds: 64 bytes, then the 32 that remain of the 96.
        const std::uint64_t bytes = std::min<std::uint64_t>(64, 96 - offset);
        unsigned char* region = manager.acquireData(bytes);
        std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(offset), bytes, region);
        // Releasing commits the region to the FIFO, so it has to be filled before this call, and
        // the next acquisition is possible only after it.
        manager.releaseData();
    }
    manager.finishTransfer();

    EXPECT_EQ(fifo.sink, concat(16, data, 16));
    // The room reported with the first region is too small for the rest: the FIFO's acquisition waits for
    // it within the time left, where asking the FIFO for its room again and again would spin.
    EXPECT_EQ(fifo.calls,
              (Calls{"write 16", "acquire 64", "release 64", "acquire 32", "release 32", "write 16"}));
    ASSERT_EQ(fifo.acquireTimeouts.size(), 2u);
    EXPECT_GT(fifo.acquireTimeouts[1], 0u);
    EXPECT_LE(fifo.acquireTimeouts[1], 1000u);
    EXPECT_EQ(board.calls, (Calls{"startTransfer", "queryTransferDone"}));
    EXPECT_FALSE(manager.isTransferActive());
}

TEST_F(DownloadManagerTest, AStepTheTransferDoesNotExpectIsRefusedAndChangesNothing) {
    const auto expectRefused = [&](const char* what, auto&& step) {
        SCOPED_TRACE(what);
        // The log is copied before the step, because a refused step must not reach the FIFO at
        // all, not even with an empty write.
        const Calls before = fifo.calls;
        qxerr::Status caught;
        qxtest::expectThrows(step, caught);
        EXPECT_EQ(caught.code, static_cast<std::int32_t>(0xBFFA82A8));
        EXPECT_EQ(fifo.calls, before);
    };
    expectRefused("acquire before begin", [&] { manager.acquireData(16); });
    expectRefused("finish before begin", [&] { manager.finishTransfer(); });
    beginSteps(waveformRequest(96, 0, 64), 96);
    expectRefused("nothing", [&] { manager.acquireData(0); });
    expectRefused("more than a block", [&] { manager.acquireData(65); });
    expectRefused("finish with data left", [&] { manager.finishTransfer(); });
    // This region is kept open on purpose, so that the next request finds one still held.
    manager.acquireData(64);
    expectRefused("a second region", [&] { manager.acquireData(32); });
    manager.releaseData();
    // 64 is within the block size, but only 96 - 64 = 32 bytes of the transfer remain.
    expectRefused("more than is left", [&] { manager.acquireData(64); });
    manager.acquireData(32);
    manager.releaseData();
    manager.finishTransfer();
    // The refusals in between did not disturb the bookkeeping: the accepted regions of 64 and 32
    // still complete the transfer. Only the size is compared, as the regions were never filled.
    EXPECT_EQ(fifo.sink.size(), 96u);
    EXPECT_FALSE(manager.isTransferActive());
}

// A FIFO that grants less than was asked would leave the caller writing past the region it got.
TEST_F(DownloadManagerTest, AStepRegionShorterThanAskedIsGivenBackAndRefused) {
    beginSteps(waveformRequest(96, 0, 64), 96);
    // The FIFO grants half of what is asked, while the manager has promised its caller a region of
    // exactly the requested size.
    fifo.grantedAtMost = 32;
    qxerr::Status caught;
    qxtest::expectThrows([&] { manager.acquireData(64); }, caught);
    EXPECT_EQ(caught.code, static_cast<std::int32_t>(0xBFFA82A8));
    // Giving the region back commits its 32 bytes to the sink, so they have to be zeroed before
    // the release.
    EXPECT_EQ(fifo.calls, (Calls{"write 0", "acquire 64", "release 32"}));
    EXPECT_EQ(fifo.sink, Bytes(32, 0)) << "never what the FIFO's memory held";
    EXPECT_EQ(fifo.acquiredCount, 0u);
}

// Wherever a stepwise transfer stopped, ending it pays the board every byte it was told of and has not
// had, as zeros (memory held too), and waits for the board; one the board was never told of is forgotten.
TEST_F(DownloadManagerTest, AnEndedStepwiseTransferPaysTheBoardWhatItStillOwesInZeros) {
    const Bytes data = pattern(96);
    const TransferRequest request = waveformRequest(96, 16, 64);
    const auto begin = [&] { manager.beginTransfer(request, 96, 1000); };
    // Leaves the region held; a case that wants it sent calls releaseData() itself.
    const auto step = [&](std::uint64_t offset, std::uint64_t bytes) {
        unsigned char* region = manager.acquireData(bytes);
        std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(offset), bytes, region);
    };
    // Any failing status would do; the checks do not depend on its value.
    constexpr std::int32_t kFault = -52010;
    // Each case drives a transfer to one stopping point. dataWritten counts the data bytes
    // released to the FIFO before that, and told says whether the board accepted the start and
    // therefore expects the full total.
    const struct {
        const char* what;
        std::function<void()> reach;
        std::uint64_t dataWritten;
        bool told;
    } cases[] = {
        {"its leading zeros failed",
         [&] {
             fifo.failures["write"] = kFault;
             EXPECT_ANY_THROW(begin());
         },
         0, true},
        {"a region held, filled",
         [&] {
             // The 64 bytes are filled but not released, so they do not count as written and have
             // to arrive as zeros.
             begin();
             step(0, 64);
         },
         0, true},
        {"its trailing zeros failed",
         [&] {
             begin();
             step(0, 64);
             manager.releaseData();
             step(64, 32);
             manager.releaseData();
             // Set after both regions are through, so the failure hits the trailing zeros and
             // these 16 bytes are all that is still owed.
             fifo.failures["write"] = kFault;
             EXPECT_ANY_THROW(manager.finishTransfer());
         },
         96, true},
        {"its time ran out",
         [&] {
             manager.beginTransfer(request, 96, 100);
             // Sleeping past the 100 ms limit makes the next acquisition fail. The abort must
             // still deliver all the zeros although the transfer's own time is over.
             std::this_thread::sleep_for(std::chrono::milliseconds(120));
             EXPECT_ANY_THROW(step(0, 64));
         },
         0, true},
        {"the board refused it",
         [&] {
             // A refused start leaves the board expecting nothing, so the abort neither writes to
             // the FIFO nor polls.
             board.failures["startTransfer"] = kFault;
             EXPECT_ANY_THROW(begin());
         },
         0, false},
    };
    manager.startFifo();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one manager and one FIFO. Clearing the sink before the transfer starts
        // keeps its leading zeros in the comparison.
        fifo.sink.clear();
        c.reach();
        // The faults are lifted so that the abort meets a working board and FIFO, and the board's
        // log is emptied so that the start command is not counted among the abort's calls.
        fifo.failures.clear();
        board.failures.clear();
        board.calls.clear();
        manager.abortTransfer();

        Bytes owed(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(c.dataWritten));
        // Whatever was not written counts as zeros: with dataWritten 0 this gives 96 zeros, with
        // 96 the data unchanged.
        owed.resize(96, 0);
        EXPECT_EQ(fifo.sink, c.told ? concat(16, owed, 16) : Bytes{});
        EXPECT_EQ(board.calls, c.told ? Calls{"queryTransferDone"} : Calls{});
        EXPECT_EQ(fifo.acquiredCount, 0u);
        EXPECT_FALSE(manager.isTransferActive());
        // A second abort finds no active transfer and must not poll the board again.
        manager.abortTransfer();
        EXPECT_EQ(board.calls.size(), c.told ? 1u : 0u) << "nothing left to end";
    }
}

// A FIFO that comes up shallower than the block (the simulated board's holds 4096 bytes) would make a step
// of a whole block wait for room that can never exist.
TEST_F(DownloadManagerTest, AStepIsNoLargerThanTheFifoHoldsAndALargerOneIsRefusedWithoutWaiting) {
    struct Case {
        std::uint64_t depth;
        std::uint64_t step;
    } cases[] = {{40960, 64}, {64, 64}, {48, 48}, {47, 46}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        beginSteps(waveformRequest(96, 0, 64), 96, c.depth);
        EXPECT_EQ(manager.stepBytes(), c.step);
        // A FIFO this deep can take a whole block, so there is no oversized step to refuse.
        if (c.depth >= 64)
            continue;
        qxerr::Status caught;
        qxtest::expectThrows([&] { manager.acquireData(64); }, caught);
        EXPECT_EQ(caught.code, static_cast<std::int32_t>(0xBFFA82A8));
        // The error has to name the depth, so that a reader of the message can see why the step
        // was too large.
        EXPECT_NE(qxtest::orderedDataOf(caught).find(std::to_string(c.depth)), std::string::npos)
            << caught.detailText();
        EXPECT_EQ(fifo.calls, Calls{"write 0"}) << "the free-space query of the begin only";
        // The refusal leaves the transfer usable: a step of the reported size still goes through.
        manager.acquireData(c.step);
        manager.releaseData();
    }
}

TEST_F(DownloadManagerTest, InstructionTransferSendsTheWordsAndTheirPadding) {
    // Download words of 32 bytes make the three 16-byte instructions, 48 bytes in all, need 16
    // bytes of padding.
    useGeometry(256, 256);
    const std::vector<nSequenceInstruction::SequenceInstructionWords> words = {
        {1, 2, 3, 0x10000000}, {4, 5, 6, 0x30000000}, {7, 0, 0, 0x50000003}};
    DataWrapperNoCopy<nSequenceInstruction::SequenceInstructionWords> wrapper(words.data(), words.size());
    TransferRequest request;
    request.blockBytes = 32768;
    manager.prepareInstructionTransfer(3, request);

    manager.transfer(request, wrapper, 5000);

    const auto* raw = reinterpret_cast<const std::uint8_t*>(words.data());
    EXPECT_EQ(fifo.sink, concat(0, Bytes(raw, raw + 48), 16));
    // Without leading zeros the transfer opens with an empty write, which asks the FIFO for its
    // free space.
    EXPECT_EQ(fifo.calls, (Calls{"write 0", "write 48", "write 16"}));
}

TEST_F(DownloadManagerTest, RequestsBeyondTheWrappersDataAreRefusedBeforeTheBoardIsTold) {
    const std::int16_t samples[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    DataWrapperNoCopy<std::int16_t> eightSamples(samples, 8);
    ConvertingWrapper sixteenBytes(16);
    struct Case {
        DataWrapperInterface& data;
        std::uint64_t dataBytes, sourceOffset;
    };
    // Both wrappers hold 16 bytes. An end of 16 + 2 = 18 is past them, and so is 2 bytes from
    // offset 16. The largest 64-bit value plus 8 wraps to 7, which would look as if it fitted, so
    // comparing a plain sum against the size is not enough.
    const Case cases[] = {
        {eightSamples, 4096, 0},  // the caller's buffer holds 16 bytes
        {eightSamples, 16, 2},    {eightSamples, 2, 16},
        {eightSamples, 0, ~0ull}, {eightSamples, ~0ull, 8},  // the end would wrap around
        {sixteenBytes, 4096, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dataBytes) + " at " + std::to_string(c.sourceOffset));
        TransferRequest request = waveformRequest(c.dataBytes, 0);
        request.sourceOffset = c.sourceOffset;
        qxerr::Status caught;
        qxtest::expectThrows([&] { manager.transfer(request, c.data, 1000); }, caught);
        EXPECT_EQ(caught.code, static_cast<std::int32_t>(0xBFFA82A8));
        EXPECT_EQ(qxtest::errorConstantOf(caught), "qxwgen_errors::kErrorInternalSWError");
        // The detail names dataBytes as the offending parameter, which tells this refusal from
        // others with the same code.
        EXPECT_NE(std::string(caught.detailText()).find(R"("kUsageTypeParameterName","value":"dataBytes")"),
                  std::string::npos)
            << caught.detailText();
    }
    // Checked once after the loop, since the logs are never cleared in between and a call from any
    // case would still be there.
    EXPECT_TRUE(board.calls.empty());
    EXPECT_TRUE(fifo.calls.empty());
    EXPECT_FALSE(manager.isTransferActive());

    // The whole buffer, and nothing at its end, are within it.
    TransferRequest whole = waveformRequest(16, 0);
    EXPECT_EQ(manager.transfer(whole, eightSamples, 1000), 0);
    whole.dataBytes = 0;
    // An offset equal to the size is accepted because nothing is read there; the same offset with
    // 2 bytes is refused above.
    whole.sourceOffset = 16;
    EXPECT_EQ(manager.transfer(whole, eightSamples, 1000), 0);
}

TEST_F(DownloadManagerTest, BlockSizeZeroIsRefusedBeforeTheBoardIsTold) {
    const Bytes data = pattern(64);
    DataWrapperNoCopy<std::uint8_t> wrapper(data.data(), data.size());
    qxerr::Status caught;
    // Writes are capped at the block size, so with a block of zero the data could never advance.
    // The refusal has to come before the board starts waiting for bytes.
    qxtest::expectThrows([&] { manager.transfer(waveformRequest(64, 0, 0), wrapper, 1000); }, caught);
    EXPECT_EQ(caught.code, static_cast<std::int32_t>(0xBFFA82A8));
    EXPECT_NE(std::string(caught.detailText()).find(R"("kUsageTypeParameterName","value":"blockBytes")"),
              std::string::npos)
        << caught.detailText();
    EXPECT_TRUE(board.calls.empty());
    EXPECT_TRUE(fifo.calls.empty());
}

TEST_F(DownloadManagerTest, CompletionIsPolledUntilTheBoardReportsIt) {
    const Bytes data = pattern(64);
    DataWrapperNoCopy<std::uint8_t> wrapper(data.data(), data.size());
    board.pollsPerTransfer = 3;
    manager.transfer(waveformRequest(64, 0), wrapper, 1000);
    // Three polls report the transfer as unfinished and the fourth as done.
    EXPECT_EQ(board.count("queryTransferDone"), 4u);
    EXPECT_FALSE(manager.isTransferActive());
}

TEST_F(DownloadManagerTest, ZeroTimeoutFailsAtTheFirstWriteAfterTheBoardWasTold) {
    const Bytes data = pattern(64);
    DataWrapperNoCopy<std::uint8_t> wrapper(data.data(), data.size());
    expectTimeout(waveformRequest(64, 0), wrapper, 0);
    EXPECT_EQ(board.calls, (Calls{"startTransfer"}));
    // The free-space query still goes out; the expired time is noticed before any data follows it.
    EXPECT_EQ(fifo.calls, (Calls{"write 0"}));
    EXPECT_TRUE(fifo.sink.empty());
    // The board has been told of bytes it did not get, so the transfer has to stay marked as
    // active.
    EXPECT_TRUE(manager.isTransferActive());
}

TEST_F(DownloadManagerTest, BoardThatNeverCompletesTimesOutAndBlocksTheNextTransfer) {
    const Bytes data = pattern(64);
    DataWrapperNoCopy<std::uint8_t> wrapper(data.data(), data.size());
    // A negative count makes the recording board never report completion.
    board.pollsPerTransfer = -1;
    // Long enough for the data to reach the FIFO on a loaded machine; the wait for the board then runs out.
    expectTimeout(waveformRequest(64, 0), wrapper, 500);
    EXPECT_EQ(fifo.sink, data);
    EXPECT_TRUE(manager.isTransferActive());

    board.calls.clear();
    // A new transfer first waits for the one still active. That wait uses up the 2 ms, so the
    // board sees polls but no second start.
    expectTimeout(waveformRequest(64, 0), wrapper, 2);
    EXPECT_EQ(board.count("startTransfer"), 0u);
    EXPECT_GE(board.count("queryTransferDone"), 2u);
}

TEST_F(DownloadManagerTest, FailedCommandsAreThrownAtOnce) {
    const Bytes data = pattern(64);
    DataWrapperNoCopy<std::uint8_t> wrapper(data.data(), data.size());
    board.failures["startTransfer"] = -52008;
    qxerr::Status caught;
    qxtest::expectThrows([&] { manager.transfer(waveformRequest(64, 0), wrapper, 1000); }, caught);
    // The board's own status code reaches the caller unchanged, and a refused start leaves no
    // transfer active.
    EXPECT_EQ(caught.code, -52008);
    EXPECT_TRUE(fifo.calls.empty());
    EXPECT_FALSE(manager.isTransferActive());

    // Assigning a new map also drops the startTransfer failure, so this transfer gets as far as
    // the completion poll.
    board.failures = {{"queryTransferDone", -52005}};
    board.calls.clear();
    qxtest::expectThrows([&] { manager.transfer(waveformRequest(64, 0), wrapper, 1000); }, caught);
    // A failing poll is not retried, unlike one that merely reports the transfer as unfinished.
    EXPECT_EQ(board.calls, (Calls{"startTransfer", "queryTransferDone"}));
}

TEST_F(DownloadManagerTest, ParticipatesInStateChangesOnlyByRestartingTheFifoOnReset) {
    // These four state changes must leave the FIFO alone; the log is checked before reset() so
    // that its restart cannot hide a stray call.
    manager.configure(true);
    manager.commit();
    manager.initiate();
    manager.abort();
    EXPECT_TRUE(fifo.calls.empty());
    manager.reset();
    EXPECT_EQ(fifo.calls, (Calls{"restart"}));
    EXPECT_TRUE(board.calls.empty());
}

TEST_F(DownloadManagerTest, StartFifoAppliesTheConfigurationSetThroughTheManager) {
    // Distinct values show where each goes: 3 reaches the FIFO as a property and 1024 through
    // configure, both between the stop and the start.
    manager.setFifoConfiguration({1024, 3, 4096});
    manager.startFifo();
    EXPECT_EQ(fifo.calls, (Calls{"stop", "setPropertyU64 4=3", "configure 1024", "start"}));
}

}  // namespace
}  // namespace qxwgen
