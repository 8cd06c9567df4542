/*
 * Checks which calls a DownloadFifo makes on the fifo beneath it, using a recording fake that logs
 * them as text and can be told to fail. Starting applies only the configuration that differs from
 * what was last applied, between a stop and a start, and does nothing when nothing differs. Writes
 * pass through with their timeout once it is at least one millisecond. Tests clear the log between
 * steps, so each expectation covers the latest step alone.
 */
#include "qxwgen/download/DownloadFifo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/frameworks/support/ErrorDetail.h"
#include "tests/qxwgen/support/RecordingFifo.h"

namespace qxwgen {
namespace {

using Calls = std::vector<std::string>;

class DownloadFifoTest : public ::testing::Test {
protected:
    testing::RecordingFifo fifo;
    // Declared after fifo because it is constructed from it.
    DownloadFifo download{fifo};
};

TEST_F(DownloadFifoTest, FirstStartConfiguresTheDepthAndLaterStartsDoNothing) {
    download.applyAndStart();
    EXPECT_EQ(fifo.calls, (Calls{"stop", "configure 40960", "start"}));
    EXPECT_EQ(download.actualDepth(), 40960u);
    fifo.calls.clear();
    // Setting a configuration equal to the applied one leaves nothing to do, so not even a stop is
    // issued.
    download.setConfiguration(DownloadFifoConfiguration{});
    download.applyAndStart();
    EXPECT_TRUE(fifo.calls.empty());
}

TEST_F(DownloadFifoTest, OnlyTheChangedPartOfTheConfigurationIsApplied) {
    download.applyAndStart();
    fifo.calls.clear();
    // Only the second value differs, so property 4 is set to 7 and the depth is not configured
    // again.
    download.setConfiguration({40960, 7, 32768});
    download.applyAndStart();
    EXPECT_EQ(fifo.calls, (Calls{"stop", "setPropertyU64 4=7", "start"}));

    fifo.calls.clear();
    // Now only the depth differs; the 7 already applied is not sent a second time.
    download.setConfiguration({8192, 7, 32768});
    download.applyAndStart();
    EXPECT_EQ(fifo.calls, (Calls{"stop", "configure 8192", "start"}));
}

TEST_F(DownloadFifoTest, FailedStartIsThrownAndRetriedByTheNextStart) {
    fifo.failures["configure"] = -61002;
    qxerr::Status caught;
    qxtest::expectThrows([&] { download.applyAndStart(); }, caught);
    EXPECT_EQ(caught.code, -61002);
    EXPECT_FALSE(download.isStarted());
    fifo.failures.clear();
    fifo.calls.clear();
    // The failed attempt did not count as applied, so the whole sequence runs again, configure
    // included.
    download.applyAndStart();
    EXPECT_EQ(fifo.calls, (Calls{"stop", "configure 40960", "start"}));
}

TEST_F(DownloadFifoTest, WaitsWithLessThanOneMillisecondLeftAreRefusedBeforeTheFifo) {
    const unsigned char byte = 0;
    unsigned char* region = nullptr;
    std::uint64_t acquired = 0;
    std::uint64_t freeElements = 0;
    for (std::int32_t timeout : {0, -1}) {
        qxerr::Status caught;
        qxtest::expectThrows([&] { download.write(&byte, 1, timeout, freeElements); }, caught);
        EXPECT_EQ(caught.code, static_cast<std::int32_t>(0xBFFA8295));
        EXPECT_EQ(qxtest::errorConstantOf(caught), "qxwgen_errors::kErrorWriteWaveformTimeout");
        EXPECT_EQ(qxtest::orderedDataOf(caught), "");
        EXPECT_THROW(download.acquireForWriting(region, 1, timeout, acquired, freeElements),
                     qxerr::Exception);
    }
    EXPECT_TRUE(fifo.calls.empty());

    // One millisecond is the smallest timeout let through, and it reaches the fifo unchanged.
    download.write(&byte, 1, 1, freeElements);
    EXPECT_EQ(fifo.calls, (Calls{"write 1"}));
    EXPECT_EQ(fifo.timeouts, (std::vector<std::uint32_t>{1}));
}

TEST_F(DownloadFifoTest, FreeSpaceIsAZeroElementWrite) {
    fifo.freeSpace = 1234;
    // A zero timeout is accepted here, unlike in write.
    EXPECT_EQ(download.queryFreeSpace(0), 1234u);
    EXPECT_EQ(fifo.calls, (Calls{"write 0"}));
}

}  // namespace
}  // namespace qxwgen
