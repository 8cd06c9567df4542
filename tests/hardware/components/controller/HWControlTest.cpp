/*
 * Drives a waveform generation controller against a recording board and FIFO, and checks memory
 * allocation, write positions, transfers, scripts and error codes. The first fixture builds its
 * controller on first use, so traits and injected failures have to be set before that. Later tests
 * write to two channels in lock step through stepwise writes, with a FIFO that fails at a chosen
 * call and a board that counts the bytes it is owed. Sizes passed to the controller count samples,
 * while addresses, write positions and transfer sizes count bytes, at two bytes a sample.
 */
#include "hardware/components/controller/HWControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "hardware/simulated/SimulatedBoardTables.h"
#include "qxWfmScriptCompiler/script/ScriptTable.h"
#include "qxwgen/download/DataWrapperNoCopy.h"
#include "qxwgen/waveform/WaveformEntry.h"
#include "qxwgen/waveform/WaveformTable.h"
#include "tests/frameworks/support/ErrorDetail.h"
#include "tests/qxwgen/support/RecordingCommandControl.h"
#include "tests/qxwgen/support/RecordingFifo.h"

namespace qxwgen {
namespace {

// The error constants have their top bit set, so as signed 32-bit codes they are negative:
// 0xBFFA82A2 becomes -1074101598.
constexpr std::int32_t code(std::uint32_t value) {
    return static_cast<std::int32_t>(value);
}

constexpr std::uint32_t kLargeMemoryProduct = 0x78DA;
// The script plays a waveform named wave, which the tests allocate before they write this text.
const char kScript[] = "script s1\n  generate wave\nend script";

// A controller on the simulated board's geometry: 16-bit samples, 32-byte memory words, 4-byte download
// words, minimum waveform 4 samples, quantum 1.
class HWControlTest : public ::testing::Test {
protected:
    HWControlTest() {
        board.boardTraits = qxVelmarQXFgenPlugin::simulatedBoard::generationTraits(kLargeMemoryProduct, 0);
    }

    // The controller reads the board's traits while it is constructed. Building it here and not in
    // the fixture's constructor lets a test change the traits first, and lets a failing
    // construction be caught inside failureOf. Later calls return the same object.
    HWControl& controller() {
        if (!controller_)
            controller_ = std::make_unique<HWControl>(board, fifo, compilerSettings, waveforms, scripts);
        return *controller_;
    }

    struct Failure {
        std::int32_t code;
        std::string constant;
        std::string data;
    };

    // Runs the body, which is expected to throw, and splits the caught status into the numeric
    // code, the name of its constant and its data as text, so that each can be checked separately.
    static Failure failureOf(const std::function<void()>& body) {
        qxerr::Status caught;
        qxtest::expectThrows(body, caught);
        return {caught.code, qxtest::errorConstantOf(caught), qxtest::orderedDataOf(caught)};
    }

    void write(const std::string& name, const std::vector<std::int16_t>& samples, bool allocate = false,
               std::int32_t timeoutMs = 1000) {
        // The wrapper is given a pointer into the caller's vector, which has to outlive the write.
        // A braced list at the call site does, since it lives until the whole call expression
        // ends.
        DataWrapperNoCopy<std::int16_t> data(samples.data(), samples.size());
        controller().writeWaveform(name, data, timeoutMs, allocate);
    }

    // Loads a script that plays `waveform`, so that generation can start.
    void startGenerating(const std::string& streaming) {
        // The order matters: the streaming settings are received first, then the script is
        // written, loaded and committed by configureGeneration, and generation is started last.
        // Starting with no script loaded is refused, as a later test shows.
        GenerationSettings settings;
        settings.streamingWaveformName.assign(streaming.c_str());
        settings.streamingEnabled = 1;
        controller().receiveSettings(settings);
        controller().writeScript(kScript, ScriptOrigin::kUser);
        std::uint32_t finiteLength = 0;
        controller().loadScript("s1", ScriptOrigin::kUser, finiteLength);
        controller().configureGeneration(false);
        controller().initiateGeneration();
    }

    testing::RecordingCommandControl board;
    testing::RecordingFifo fifo;
    qxwfmscriptcompiler::ScriptCompilerSettings compilerSettings;
    WaveformTable<WaveformEntry> waveforms;
    ScriptTable scripts;
    // Declared last so that it is destroyed first, while the board, FIFO, tables and settings it
    // was constructed with still exist.
    std::unique_ptr<HWControl> controller_;
};

TEST_F(HWControlTest, AllocationChecksRunInOrderAndChangeNothing) {
    controller().allocateWaveform("taken", 8);
    struct Case {
        std::string name;
        std::uint32_t samples;
        std::uint32_t code;
    };
    // Rows that break more than one rule show which check runs first: TAKEN with 0 samples is
    // reported as a duplicate, not as an empty length. It also shows that names match whatever
    // their case. For a new name, 0 samples and 3 samples give different codes, the second because
    // the minimum is 4.
    for (const Case& c : std::vector<Case>{{"", 0, 0xBFFA82A2},
                                           {"two words", 8, 0xBFFA9061},
                                           {"TAKEN", 0, 0xBFFA82A3},
                                           {"new", 0, 0xBFFA8288},
                                           {"new", 3, 0xBFFA8299}}) {
        SCOPED_TRACE(c.name + " " + std::to_string(c.samples));
        EXPECT_EQ(failureOf([&] { controller().allocateWaveform(c.name, c.samples); }).code, code(c.code));
    }
    // The one waveform left is the one allocated at the start, so the refused attempts added no
    // entry.
    EXPECT_EQ(waveforms.size(), 1u);
    const Failure tooShort = failureOf([&] { controller().allocateWaveform("new", 3); });
    EXPECT_EQ(tooShort.constant, "qxwgen_errors::kErrorRequestedWaveformLengthIsTooSmall");
    EXPECT_NE(tooShort.data.find("\"kUsageTypeMinWaveformLength\",\"value\":4"), std::string::npos);
}

TEST_F(HWControlTest, AllocationTakesWholeMemoryWords) {
    board.boardTraits.memorySize = 1024;
    // 100 samples take 200 bytes, which round up to seven 32-byte words, or 224 bytes. Of 1024
    // bytes 800 remain, enough for 400 samples, and the next waveform starts at address 224.
    controller().allocateWaveform("first", 100);
    EXPECT_EQ(controller().getLargestFreeBlockSamples(), (1024u - 224u) / 2);
    controller().allocateWaveform("second", 4);
    EXPECT_EQ(waveforms.findWaveform("second").address, 224u);
}

TEST_F(HWControlTest, AllocationNeedsRoomForTheRoundedSize) {
    // 208 bytes hold the 200 bytes of 100 samples, but not the 224 of their whole memory words.
    board.boardTraits.memorySize = 208;
    const Failure failed = failureOf([&] { controller().allocateWaveform("wave", 100); });
    EXPECT_EQ(failed.code, code(0xBFFA82A4));
    // Both lengths count samples, as the sizes a user gives do: 192 bytes hold 96.
    EXPECT_NE(failed.data.find("\"kUsageTypeWaveformLength\",\"value\":100"), std::string::npos);
    EXPECT_NE(failed.data.find("\"kUsageTypeLargestAvailMemoryBlock\",\"value\":\"96\""), std::string::npos);
    EXPECT_FALSE(waveforms.containsWaveform("wave"));
}

TEST_F(HWControlTest, WritePositionStaysInsideTheWaveform) {
    controller().allocateWaveform("wave", 100);
    // With 0 as the second argument the offset counts from the start of the waveform. An offset
    // equal to the length is accepted: sample 100 is byte 200, just past the last sample.
    controller().setWritePosition("wave", 0, 100);
    EXPECT_EQ(waveforms.findWaveform("wave").writePosition, 200u);
    controller().setWritePosition("wave", 0, 0);
    // With 1 the offset counts from the current position, which was just set to 0, so -1 would
    // land before the start. The value 2 is refused as an invalid parameter, with a code of its
    // own.
    EXPECT_EQ(failureOf([&] { controller().setWritePosition("wave", 1, -1); }).code, code(0xBFFA8281));

    const Failure badBase = failureOf([&] { controller().setWritePosition("wave", 2, 0); });
    EXPECT_EQ(badBase.code, -52005);
    EXPECT_EQ(badBase.constant, "nQXAPALS100_tStatus_kInvalidParameter");
    EXPECT_NE(badBase.data.find("\"value\":\"Write Position\""), std::string::npos);
    EXPECT_EQ(failureOf([&] { controller().setWritePosition("other", 0, 0); }).code, code(0xBFFA829D));
}

// An offset whose byte count does not fit 32 bits would wrap around into the waveform.
TEST_F(HWControlTest, FarOffsetsAreRefusedNotWrapped) {
    controller().allocateWaveform("wave", 100);
    controller().setWritePosition("wave", 0, 50);
    // With 32-bit arithmetic the largest offset, doubled to bytes, would wrap to -2 and give byte
    // 98, and the smallest would wrap to 0 and leave byte 100. Both lie inside the 200-byte
    // waveform, so a range check after the wrap would accept them.
    for (const std::int32_t offset :
         {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()}) {
        const Failure failed = failureOf([&] { controller().setWritePosition("wave", 1, offset); });
        EXPECT_EQ(failed.code, code(0xBFFA8281));
        // The error reports the position asked for in samples, here 2147483697 or -2147483598. The
        // offset is widened to 64 bits before 50 is added, or the sum for the largest value would
        // overflow in the test itself.
        EXPECT_NE(failed.data.find("\"Write Position\",\"value\":\"" +
                                   std::to_string(std::int64_t{offset} + 50) + "\""),
                  std::string::npos);
    }
    // The position is still the 100 bytes of sample 50, so a refused move changes nothing.
    EXPECT_EQ(waveforms.findWaveform("wave").writePosition, 100u);
}

TEST_F(HWControlTest, WriteFillsUpToTheEndInOneTransfer) {
    controller().allocateWaveform("wave", 8);
    write("wave", {1, 2, 3});
    // The first write ended at byte 6, inside a 32-byte memory word. The second transfer therefore
    // has 6 leading zero bytes ahead of its 10 data bytes, and ends at byte 16, the exact end of
    // the waveform.
    write("wave", {4, 5, 6, 7, 8});
    EXPECT_EQ(waveforms.findWaveform("wave").writePosition, 16u);
    ASSERT_EQ(board.transfers.size(), 2u);
    EXPECT_EQ(board.transfers[1].dataBytes, 10u);
    EXPECT_EQ(board.transfers[1].leadingZeroBytes, 6u);

    // From sample 4 there is room for 4 more samples, so 5 are too many. While nothing is
    // generating the write is refused as a whole: no part is sent and the position stays at byte
    // 8.
    controller().setWritePosition("wave", 0, 4);
    const Failure failed = failureOf([&] { write("wave", {1, 2, 3, 4, 5}); });
    EXPECT_EQ(failed.code, code(0xBFFA828F));
    EXPECT_EQ(board.transfers.size(), 2u);
    EXPECT_EQ(waveforms.findWaveform("wave").writePosition, 8u);
}

TEST_F(HWControlTest, EmptyWriteIsRefused) {
    controller().allocateWaveform("wave", 8);
    // An empty write gives the same code as an allocation of 0 samples.
    EXPECT_EQ(failureOf([&] { write("wave", {}); }).code, code(0xBFFA8288));
}

TEST_F(HWControlTest, TimedOutAllocatingWriteLeavesNoWaveform) {
    board.boardTraits.memorySize = 1024;
    // With this setting the transfer is not reported done within the 1 ms timeout passed below.
    board.pollsPerTransfer = -1;
    // The write allocates the waveform itself, so when it times out it also has to undo the
    // allocation. Afterwards the name is unknown and all 1024 bytes, or 512 samples, are free
    // again.
    const Failure failed = failureOf([&] { write("new", std::vector<std::int16_t>(16, 1), true, 1); });
    EXPECT_EQ(failed.code, code(0xBFFA8295));
    EXPECT_FALSE(waveforms.containsWaveform("new"));
    EXPECT_EQ(controller().getLargestFreeBlockSamples(), 512u);
}

TEST_F(HWControlTest, StreamingWriteWrapsAroundWhileGenerating) {
    controller().allocateWaveform("wave", 16);
    // Sample 12 of 16 leaves 4 samples, or 8 bytes, before the end.
    controller().setWritePosition("wave", 0, 12);
    startGenerating("wave");
    // Loading the script has already made a transfer, so the ones made by the write are counted
    // from here.
    const std::size_t before = board.transfers.size();
    // Six samples are 12 bytes: 8 fill the waveform up to its end and 4 go to its start. The
    // second transfer therefore reads from byte 8 of the source and leaves the write position at
    // byte 4.
    write("wave", {1, 2, 3, 4, 5, 6});
    ASSERT_EQ(board.transfers.size(), before + 2);
    EXPECT_EQ(board.transfers[before].dataBytes, 8u);
    EXPECT_EQ(board.transfers[before + 1].dataBytes, 4u);
    EXPECT_EQ(board.transfers[before + 1].sourceOffset, 8u);
    EXPECT_EQ(board.transfers[before + 1].memoryAddress, waveforms.findWaveform("wave").address);
    EXPECT_EQ(waveforms.findWaveform("wave").writePosition, 4u);
}

TEST_F(HWControlTest, AbortWhileStreamingRewindsTheStreamingWaveform) {
    controller().allocateWaveform("wave", 16);
    startGenerating("wave");
    write("wave", {1, 2});
    // The write left the position at byte 4. Aborting during generation sets it back to 0 and
    // resets the board's stream position once.
    controller().abortGeneration();
    EXPECT_EQ(waveforms.findWaveform("wave").writePosition, 0u);
    EXPECT_EQ(board.count("resetStreamPosition"), 1u);

    // Committed but not generating: nothing to rewind.
    write("wave", {1, 2});
    controller().configureGeneration(false);
    controller().abortGeneration();
    // The write starts at the rewound position 0, so two samples give byte 4, and this abort
    // leaves it there.
    EXPECT_EQ(waveforms.findWaveform("wave").writePosition, 4u);
    EXPECT_EQ(board.count("resetStreamPosition"), 1u);
}

TEST_F(HWControlTest, LoadingTheLoadedScriptSendsNothing) {
    controller().allocateWaveform("wave", 16);
    controller().writeScript(kScript, ScriptOrigin::kUser);
    std::uint32_t finiteLength = 0;
    controller().loadScript("s1", ScriptOrigin::kUser, finiteLength);
    // The script is found in spite of the different case and counts as already loaded, so the
    // board gets no second transfer. The loaded name still changes to the spelling used last.
    controller().loadScript("S1", ScriptOrigin::kUser, finiteLength);
    ASSERT_EQ(board.transfers.size(), 1u);
    // Five instructions take 20 download words, four for each, and at 4 bytes a word the FIFO
    // receives 80 bytes.
    EXPECT_EQ(board.transfers[0].instructionCount, 5u);
    EXPECT_EQ(board.transfers[0].wordCount, 20u);
    EXPECT_EQ(fifo.sink.size(), 80u);
    EXPECT_EQ(scripts.getLoadedScriptName(), "S1");

    // Writing the script again replaces its entry, which must be sent again.
    controller().writeScript(kScript, ScriptOrigin::kUser);
    controller().loadScript("s1", ScriptOrigin::kUser, finiteLength);
    EXPECT_EQ(board.transfers.size(), 2u);
    // The driver's script of the same name is another script, sent when it is loaded.
    controller().writeScript(kScript, ScriptOrigin::kDriver);
    controller().loadScript("s1", ScriptOrigin::kDriver, finiteLength);
    EXPECT_EQ(board.transfers.size(), 3u);

    // After this load the finite length is 0. Configuring still succeeds, and the refusal comes
    // when generation is initiated.
    controller().loadScript("", ScriptOrigin::kUser, finiteLength);
    EXPECT_EQ(finiteLength, 0u);
    controller().configureGeneration(false);
    EXPECT_EQ(failureOf([&] { controller().initiateGeneration(); }).code, code(0xBFFA8292));
}

TEST_F(HWControlTest, ScriptsBeyondTheInstructionMemoryAreRefused) {
    // Five is exactly the instruction count of kScript, as checked in the loading test, so that
    // script just fits.
    board.boardTraits.maximumInstructionCount = 5;
    controller().allocateWaveform("wave", 16);
    controller().writeScript(kScript, ScriptOrigin::kUser);
    EXPECT_TRUE(scripts.containsScript("s1"));

    // The first script has the same shape as kScript and would fit by itself, while the second
    // generates twice and does not. Since the fitting one comes first, every script has to be
    // checked before any is stored.
    const std::string twoScripts =
        "script ok\n generate wave\nend script\n"
        "script long\n generate wave\n generate wave\nend script";
    EXPECT_EQ(failureOf([&] { controller().writeScript(twoScripts, ScriptOrigin::kUser); }).code,
              code(0xBFFA8296));
    EXPECT_FALSE(scripts.containsScript("ok")) << "a refused text stores none of its scripts";
    EXPECT_FALSE(scripts.containsScript("long"));
}

TEST_F(HWControlTest, DeletingAllWaveformsDropsScriptsAndFreesAllMemory) {
    board.boardTraits.memorySize = 1024;
    controller().allocateWaveform("wave", 16);
    controller().allocateWaveform("other", 16);
    controller().writeScript(kScript, ScriptOrigin::kUser);
    // The script plays wave and not other, so this waveform can be removed alone. Deleting all
    // waveforms then also removes the script, and 1024 bytes again give 512 free samples.
    controller().deleteWaveform("other");
    EXPECT_FALSE(waveforms.containsWaveform("other"));
    controller().deleteAllWaveforms();
    EXPECT_EQ(scripts.getScriptCount(), 0u);
    EXPECT_EQ(waveforms.size(), 0u);
    EXPECT_EQ(controller().getLargestFreeBlockSamples(), 512u);
}

// The board's stream counts only for the waveform it streams while generating; any other waveform, and every
// one while stopped, has the samples after its write position.
TEST_F(HWControlTest, StreamingSpaceCountsWholeMemoryWords) {
    controller().allocateWaveform("wave", 20);
    controller().allocateWaveform("other", 20);
    for (const char* unknown : {"", "nosuch"})
        EXPECT_EQ(failureOf([&] { controller().getStreamingSpaceAvailable(unknown); }).code,
                  code(0xBFFA829D));
    // Nothing has been written and nothing is generating, so the whole length of 20 samples is
    // available.
    EXPECT_EQ(controller().getStreamingSpaceAvailable("wave"), 20u);
    startGenerating("wave");
    board.streamFreeWords = 3;
    // 40 bytes are not whole 32-byte words: the partial word does not count.
    EXPECT_EQ(controller().getStreamingSpaceAvailable("wave"), 2u * 32 / 2);
    EXPECT_EQ(controller().getStreamingSpaceAvailable("other"), 20u);
    controller().abortGeneration();
    // The abort has put the position at 0, so three written samples leave 17 of 20.
    write("wave", {1, 2, 3});
    EXPECT_EQ(controller().getStreamingSpaceAvailable("wave"), 17u);
}

TEST_F(HWControlTest, UnderflowIsReportedBeforeDone) {
    // Done alone gives true. Once the underflow is set as well, the same call raises, so a
    // generation that ended by running out of data is not taken for a normal end.
    board.generationDone = true;
    EXPECT_TRUE(controller().checkGenerationDone());
    board.dataUnderflow = true;
    EXPECT_EQ(failureOf([&] { controller().checkGenerationDone(); }).code, code(0xBFFA8293));
}

TEST_F(HWControlTest, FailedTraitsReadLeavesNoController) {
    // The error leaves the constructor inside make_unique, so controller_ stays null.
    board.failures["readHWTraits"] = -52008;
    EXPECT_EQ(failureOf([&] { controller(); }).code, -52008);
}

// Sizes derived from them would divide by zero.
TEST_F(HWControlTest, TraitsWithoutSampleSizeAreRefused) {
    board.boardTraits.sampleBits = 0;
    EXPECT_EQ(failureOf([&] { controller(); }).code, code(0xBFFA82A8));
}

constexpr std::int32_t kFifoFault = -52010;

// A FIFO whose acquisition number `failingAcquisition` and whose write number `failingWrite` (each counted
// from 1) fail, once, with kFifoFault.
class FailingOnceFifo final : public testing::RecordingFifo {
public:
    void write(const unsigned char* data, std::uint64_t count, std::uint32_t timeout,
               std::uint64_t& emptyElementsRemaining, tStatus& status) override {
        // The counter is raised before the comparison, so the first call is number 1. A chosen
        // number matches once and later calls pass. The failing call returns before the base class
        // is reached, so none of its bytes get into the sink.
        if (++writes_ == failingWrite) {
            tStatus::setCode(status, kFifoFault, "test", __FILE__, __LINE__);
            return;
        }
        RecordingFifo::write(data, count, timeout, emptyElementsRemaining, status);
    }
    void acquireWriteElements(unsigned char*& elements, std::uint64_t requested, std::uint32_t timeout,
                              std::uint64_t& acquired, std::uint64_t& remaining, tStatus& status) override {
        // A failed acquisition leaves the pointer and both counts as the caller set them, and the
        // base class does not count it as acquired.
        if (++acquisitions_ == failingAcquisition) {
            tStatus::setCode(status, kFifoFault, "test", __FILE__, __LINE__);
            return;
        }
        RecordingFifo::acquireWriteElements(elements, requested, timeout, acquired, remaining, status);
    }

    // Counting starts at 1, so the default 0 matches no call and leaves the FIFO working.
    std::uint64_t failingAcquisition = 0;
    std::uint64_t failingWrite = 0;

private:
    std::uint64_t acquisitions_ = 0;
    std::uint64_t writes_ = 0;
};

// A board that takes a transfer's bytes from its FIFO and reports the transfer done only once every byte
// it was told of has arrived.
class ByteCountingBoard final : public testing::RecordingCommandControl {
public:
    explicit ByteCountingBoard(const testing::RecordingFifo& fifo) : fifo_(fifo) {
        boardTraits = qxVelmarQXFgenPlugin::simulatedBoard::generationTraits(kLargeMemoryProduct, 0);
    }
    // The base class runs first, since it may set an injected failure in the status. A transfer
    // refused in that way was not announced to the board, so no bytes are owed for it.
    void startTransfer(const TransferRequest& request, tStatus& status) override {
        RecordingCommandControl::startTransfer(request, status);
        if (status.code >= 0)
            owedUpTo_ = fifo_.sink.size() + request.totalBytes;
    }
    void queryTransferDone(bool& done, tStatus& status) override {
        RecordingCommandControl::queryTransferDone(done, status);
        // The answer of the base class is replaced, so a controller that sent too few bytes would
        // wait until its timeout.
        done = !owesBytes();
    }
    bool owesBytes() const { return fifo_.sink.size() < owedUpTo_; }

private:
    const testing::RecordingFifo& fifo_;
    std::uint64_t owedUpTo_ = 0;
};

// One channel's controller, its waveform of 512 samples written from sample 4 on: a transfer of 8 leading
// zeros, the data and 24 trailing zeros to whole memory words. Steps take at most 128 bytes.
struct SteppedChannel {
    SteppedChannel() {
        controller.setDownloadFifoConfiguration({40960, 0, 128});
        controller.allocateWaveform("wave", 512);
        controller.setWritePosition("wave", 0, 4);
    }

    // The order of the members matters: the board holds a reference to the FIFO, and the
    // controller is constructed from all the members above it. These references also mean that a
    // channel must stay where it was built, so the tests pass arrays of channels by reference.
    FailingOnceFifo fifo;
    ByteCountingBoard board{fifo};
    qxwfmscriptcompiler::ScriptCompilerSettings compilerSettings;
    WaveformTable<WaveformEntry> waveforms;
    ScriptTable scripts;
    HWControl controller{board, fifo, compilerSettings, waveforms, scripts};
};

using Bytes = std::vector<std::uint8_t>;
// Sample 4 is byte 8. For the 256 samples used below, 8 + 512 + 24 is 544 bytes, which is 17 words
// of 32. The trailing count of 24 fits sample counts that are multiples of 16.
constexpr std::uint64_t kLeadingZeros = 8;
constexpr std::uint64_t kTrailingZeros = 24;

std::uint8_t dataByte(std::size_t channel, std::uint64_t offset, std::uint8_t seed) {
    // The result runs from 1 to 251 and is never 0, so data cannot be confused with zero padding.
    // Channel 1 starts at 8 where channel 0 starts at 1, which would reveal swapped channels, and
    // the seed tells one round from the next. The period of 251 does not divide the 128-byte step,
    // so repeated or exchanged steps would show as well.
    return static_cast<std::uint8_t>((offset + 7 * channel + seed) % 251 + 1);
}

// What a channel's FIFO carries for one write of `samples` whose first `filledBytes` bytes were written.
Bytes transferBytes(std::size_t channel, std::uint64_t samples, std::uint64_t filledBytes,
                    std::uint8_t seed) {
    // Everything starts as zero and just the filled part is overwritten, so the unwritten rest of
    // the data is expected as zeros and the length is that of a full transfer.
    Bytes bytes(kLeadingZeros + 2 * samples + kTrailingZeros, 0);
    for (std::uint64_t k = 0; k < filledBytes; ++k)
        bytes[kLeadingZeros + k] = dataByte(channel, k, seed);
    return bytes;
}

// Writes `samples` to every channel's waveform in lock step, as the board's engine does: each step
// acquires every channel's FIFO memory before any is filled.
void writeInLockStep(std::array<SteppedChannel, 2>& channels, std::uint64_t samples, std::uint8_t seed) {
    // The vector owns the writes. If any call below throws, unwinding destroys the ones begun so
    // far, and that is what ends their transfers.
    std::vector<std::unique_ptr<StepwiseWriteInterface>> writes;
    for (SteppedChannel& channel : channels)
        writes.push_back(channel.controller.beginWaveformWrite("wave", samples, 100));
    std::vector<unsigned char*> regions(writes.size());
    // The first write stands for all: each has the same sample count and step limit, so they run
    // out together. For 512 bytes at 128 a step there are four rounds.
    for (std::uint64_t offset = 0; writes.front()->bytesLeft() > 0;) {
        const std::uint64_t bytes = std::min(writes.front()->stepBytes(), writes.front()->bytesLeft());
        // No region is filled until each channel has one. If channel 1 fails here, channel 0 is
        // left holding memory without data, which is the hard case for the clean-up.
        for (std::size_t c = 0; c < writes.size(); ++c)
            regions[c] = writes[c]->acquire(bytes);
        for (std::size_t c = 0; c < writes.size(); ++c)
            for (std::uint64_t k = 0; k < bytes; ++k)
                regions[c][k] = dataByte(c, offset + k, seed);
        for (const auto& write : writes)
            write->release();
        offset += bytes;
    }
    // Reached when all steps have been released. The write positions are advanced here, so an
    // exception earlier leaves them where they were.
    for (const auto& write : writes)
        write->finish();
}

// A write that fails on channel 1 part-way, while channel 0 holds FIFO memory it has not filled, or as
// channel 1's transfer is announced or begins: dropping the writes ends every transfer the boards were told of (what
// was not written reaches them as zeros), so no board waits for more, and the next write goes through.
// The write positions move only with a write that finishes.
TEST(SteppedWaveformWriteTest, AChannelFailingPartWayEndsEveryChannelsTransferAndTheNextWriteWorks) {
    constexpr std::uint64_t kSamples = 256;
    const struct {
        const char* what;
        std::function<void(SteppedChannel&)> failSecondChannel;
        std::int32_t code;
        // The data bytes each channel had received when the failure came. The second acquisition
        // fails after one full step, which gives 128. The other two cases fail while the writes
        // are being begun, which gives 0.
        std::uint64_t filledBytes;
        // Tells whether channel 1's board had accepted the transfer. Channel 0 is begun first, so
        // its board has been told in each of the cases.
        bool secondChannelTold;
    } cases[] = {
        {"its second acquisition", [](SteppedChannel& c) { c.fifo.failingAcquisition = 2; }, kFifoFault, 128,
         true},
        {"the start of its transfer", [](SteppedChannel& c) { c.board.failures["startTransfer"] = -52008; },
         -52008, 0, false},
        {"its leading zeros, once the board was told", [](SteppedChannel& c) { c.fifo.failingWrite = 1; },
         kFifoFault, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::array<SteppedChannel, 2> channels;
        c.failSecondChannel(channels[1]);
        qxerr::Status caught;
        qxtest::expectThrows([&] { writeInLockStep(channels, kSamples, 0); }, caught);
        EXPECT_EQ(caught.code, c.code);
        for (std::size_t channel = 0; channel < channels.size(); ++channel) {
            SCOPED_TRACE(channel);
            const bool told = channel == 0 || c.secondChannelTold;
            // A board that was told gets the full 544 bytes, with zeros for what was not written.
            // One that was not told must get nothing, as stray bytes would be taken for the start
            // of the next transfer.
            EXPECT_EQ(channels[channel].fifo.sink,
                      told ? transferBytes(channel, kSamples, c.filledBytes, 0) : Bytes{});
            EXPECT_FALSE(channels[channel].board.owesBytes());
            // The memory channel 0 had acquired but not filled must have been given back, or a
            // later acquisition could run short.
            EXPECT_EQ(channels[channel].fifo.acquiredCount, 0u);
            // Still the 8 bytes set when the channel was built, even where a step of data had
            // already gone out.
            EXPECT_EQ(channels[channel].waveforms.findWaveform("wave").writePosition, 8u);
        }

        // The FIFO failures are over after one call, but an entry in the board's failures has to
        // be removed by hand.
        channels[1].board.failures.clear();
        for (SteppedChannel& channel : channels)
            channel.fifo.sink.clear();
        // The sinks are empty and the seed is new, so the comparison sees this write alone and
        // cannot match data left from the first.
        EXPECT_NO_THROW(writeInLockStep(channels, kSamples, 1));
        for (std::size_t channel = 0; channel < channels.size(); ++channel) {
            EXPECT_EQ(channels[channel].fifo.sink, transferBytes(channel, kSamples, 2 * kSamples, 1))
                << channel;
            // The position moves from byte 8 by 512 data bytes to 520, and the padding is not
            // counted. It is the same on both channels, including the one that failed before.
            EXPECT_EQ(channels[channel].waveforms.findWaveform("wave").writePosition, 8u + 2 * kSamples);
        }
    }
}

}  // namespace
}  // namespace qxwgen
