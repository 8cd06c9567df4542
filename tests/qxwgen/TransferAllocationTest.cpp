// A transfer allocates nothing: every heap allocation in this executable is counted while waveform
// and instruction transfers, padded and converted, run through the download manager.
#include <gtest/gtest.h>

#include <vector>

#include "qxwgen/download/DataWrapperNoCopy.h"
#include "qxwgen/download/DownloadManager.h"
#include "qxwgen/script/SequenceInstructionWords.h"
#include "tests/qxwgen/support/ImmediateCommandControl.h"
#include "tests/qxwgen/support/PreparedSinkFifo.h"
#include "tests/support/CountingNew.h"

namespace qxwgen {
namespace {

// Represents data that must be converted: it has no pointer to offer, and convertRange writes the
// bytes straight into the destination. Each byte is the low eight bits of its offset in the whole
// data.
class CountingConversion : public DataWrapperInterface {
public:
    std::uint64_t elementCount() override { return 1 << 16; }
    bool needsConversion() override { return true; }
    const unsigned char* dataPointerAt(std::uint64_t) override { return nullptr; }
    void convertRange(std::uint64_t byteCount, std::uint64_t byteOffset,
                      unsigned char* destination) override {
        for (std::uint64_t i = 0; i < byteCount; ++i)
            destination[i] = static_cast<unsigned char>(byteOffset + i);
    }
    std::uint64_t byteSize() override { return elementCount() * 2; }
};

TEST(TransferAllocationTest, TransfersAllocateNothing) {
    std::vector<std::int16_t> samples(1 << 16, 5);
    std::vector<nSequenceInstruction::SequenceInstructionWords> words(37);
    testing::ImmediateCommandControl board;
    // Room for 4 MiB, well above the 200672 bytes written below, because the sink does not grow.
    testing::PreparedSinkFifo fifo(4 << 20);
    DownloadManager manager(board, fifo);
    HWTraits traits{};
    traits.memoryWordBits = 256;
    traits.downloadWordBits = 256;
    traits.sampleBits = 16;
    manager.receiveTraits(traits);
    manager.startFifo();
    DataWrapperNoCopy<std::int16_t> unconverted(samples.data(), samples.size());
    DataWrapperNoCopy<nSequenceInstruction::SequenceInstructionWords> instructions(words.data(),
                                                                                   words.size());
    CountingConversion converted;

    // Read after the setup, whose vectors, sink and manager may allocate; only the transfers
    // count.
    const long before = qxtest::operatorNewCalls();
    // The casts give both list elements one type, which the braced list needs to be deduced.
    for (DataWrapperInterface* data :
         {static_cast<DataWrapperInterface*>(&unconverted), static_cast<DataWrapperInterface*>(&converted)}) {
        TransferRequest request;
        request.blockBytes = 32768;
        std::uint64_t total = 0;
        manager.prepareWaveformTransfer(100000, 4096, 6, total, request);
        request.dataBytes = 100000;
        request.sourceOffset = 2;
        manager.transfer(request, *data, 1000);
    }
    TransferRequest request;
    request.blockBytes = 32768;
    manager.prepareInstructionTransfer(37, request);
    manager.transfer(request, instructions, 1000);
    EXPECT_EQ(qxtest::operatorNewCalls() - before, 0);

    EXPECT_EQ(board.transfers, 3u);
    // Each transfer fills whole 32-byte memory words. A waveform takes 6 + 100000 + 26 = 100032
    // bytes, or 3126 words, and is sent twice. The 37 instructions take 592 bytes and need 16 more
    // to reach 608, or 19 words.
    EXPECT_EQ(fifo.written(), 2 * (100000u + 6 + 26) + 37 * 16 + 16);
}

}  // namespace
}  // namespace qxwgen
