/*
 * Runs the same lists of waveform lengths through two routes and demands the same answer from
 * both: the free function that checks a whole list against empty memory, and a controller that
 * allocates one waveform after another. Both routes are reduced to an Outcome, so a case states
 * one expected value for the two. Each allocation run builds its own controller and tables, so a
 * list starts with nothing allocated by the list before it.
 */
#include "hardware/components/controller/WaveformAllocationCheck.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/qxerr/Exception.h"
#include "hardware/components/controller/HWControl.h"
#include "hardware/simulated/SimulatedBoardTables.h"
#include "qxWfmScriptCompiler/script/ScriptTable.h"
#include "qxwgen/waveform/WaveformEntry.h"
#include "qxwgen/waveform/WaveformTable.h"
#include "tests/frameworks/support/ErrorDetail.h"
#include "tests/qxwgen/support/RecordingCommandControl.h"
#include "tests/qxwgen/support/RecordingFifo.h"
#include "tests/support/RaisedException.h"

namespace qxwgen {
namespace {

// Where a list of allocations stops: the code and the index of the first refused, or 0 and the count.
struct Outcome {
    std::int32_t code = 0;
    std::size_t index = 0;

    friend bool operator==(const Outcome&, const Outcome&) = default;
};

// A negative code prints as its 32-bit pattern, such as bffa82a4, because std::hex shows the bits
// of a signed integer. std::dec is needed before the index since the base setting stays with the
// stream.
std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
    return out << std::hex << outcome.code << std::dec << " at " << outcome.index;
}

// The simulated board's geometry (16-bit samples, 32-byte memory words, minimum waveform 4 samples), but
// 1024 bytes of memory and a quantum of 2 samples.
class WaveformAllocationCheckTest : public ::testing::Test {
protected:
    WaveformAllocationCheckTest() {
        board.boardTraits = qxVelmarQXFgenPlugin::simulatedBoard::generationTraits(0x78DA, 0);
        board.boardTraits.memorySize = 1024;
        board.boardTraits.alignmentQuantum = 2;
    }

    Outcome dryRun(const std::vector<std::uint32_t>& lengths) {
        Outcome outcome{0, lengths.size()};
        qxerr::Status caught;
        qxtest::readRaised(
            [&] { checkWaveformsFitEmptyMemory(lengths, board.boardTraits); },
            [&](qxerr::Exception& error) { return qxerr::Status::mergeFrom(caught, error.status()); });
        if (caught.code != 0) {
            const std::string data = qxtest::orderedDataOf(caught);
            // The index of the refused waveform is found only in the error's data text, so it is
            // read from just behind this key; std::stoul stops at the closing quote.
            const std::string index = R"("usage":"kUsageTypeIndex","value":")";
            outcome = {caught.code, std::stoul(data.substr(data.find(index) + index.size()))};
        }
        return outcome;
    }

    Outcome allocated(const std::vector<std::uint32_t>& lengths) {
        WaveformTable<WaveformEntry> waveforms;
        ScriptTable scripts;
        HWControl controller(board, fifo, compilerSettings, waveforms, scripts);
        // The names w0, w1 and so on differ, so a clash of names cannot be what is refused. The
        // loop ends at the first refusal, whose position becomes the index.
        for (std::size_t k = 0; k < lengths.size(); ++k) {
            qxerr::Status caught;
            qxtest::readRaised(
                [&] { controller.allocateWaveform("w" + std::to_string(k), lengths[k]); },
                [&](qxerr::Exception& error) { return qxerr::Status::mergeFrom(caught, error.status()); });
            if (caught.code != 0)
                return {caught.code, k};
        }
        return {0, lengths.size()};
    }

    testing::RecordingCommandControl board;
    testing::RecordingFifo fifo;
    qxwfmscriptcompiler::ScriptCompilerSettings compilerSettings;
};

// The check of a whole list refuses what the controller refuses when it allocates the list one by one in
// emptied memory, at the same waveform.
TEST_F(WaveformAllocationCheckTest, AListIsRefusedWhereTheControllerWouldRefuseIt) {
    // 1024 bytes hold 512 samples in 32 memory words of 16 samples. Lengths 4 and 496 round up to
    // 1 + 31 words and just fit; 18 and 496 need 2 + 31, and 256 and 258 need 16 + 17, one word
    // too many. A length of 0 has its own code, apart from that of 2, which is below the minimum
    // of 4, and 9 is no multiple of the quantum.
    const struct {
        std::vector<std::uint32_t> lengths;
        Outcome outcome;
    } cases[] = {
        {{4, 496}, {0, 2}},
        {{512}, {0, 1}},
        {{514}, {static_cast<std::int32_t>(0xBFFA82A4), 0}},
        {{256, 258}, {static_cast<std::int32_t>(0xBFFA82A4), 1}},
        {{18, 496}, {static_cast<std::int32_t>(0xBFFA82A4), 1}},
        {{8, 0}, {static_cast<std::int32_t>(0xBFFA8288), 1}},
        {{2}, {static_cast<std::int32_t>(0xBFFA8299), 0}},
        {{8, 9}, {static_cast<std::int32_t>(0xBFFA8283), 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.lengths));
        EXPECT_EQ(dryRun(c.lengths), c.outcome);
        EXPECT_EQ(allocated(c.lengths), c.outcome);
    }
}

}  // namespace
}  // namespace qxwgen
