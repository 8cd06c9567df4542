/*
 * Session calls travel from the fixture's session through WriteBoard to WriteRecordingEngine,
 * which keeps what it was handed instead of generating anything. The tests judge a call by two
 * shared traces: the engine's writes, with their sample counts and time-outs, and the fixture's
 * log, where the board notes each reservation and release in order. An empty trace after a refusal
 * shows that the call stopped before that point. The fixture has to install the board before it
 * builds the session, and a test sets the engine's state, failure flag or table before it writes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "frameworks/midt/dependency/DependencyEnabled.h"
#include "hardware/components/engine/WaveformTable.h"
#include "tests/experts/RaisedCode.h"
#include "tests/frameworks/support/ErrorDetail.h"
#include "tests/session/SessionFixture.h"
#include "tests/support/StatusCodes.h"

// The write path of the driver session over an engine that records each write it is handed: channel rule,
// sample range, the write reservation and the chunks of a write while generating.
namespace qxVelmarQXFgenPlugin {
namespace {

using ::testing::ElementsAre;

// One call of writeWaveformData. samplesPerWrapper holds one count per data wrapper in list order,
// so a write of 20 samples on two channels shows as {10, 10}.
struct RecordedWrite {
    std::string name;
    std::vector<std::uint64_t> samplesPerWrapper;
    std::uint32_t timeoutMs;
};

class WriteRecordingEngine : public test::RecordingWfmEngine {
public:
    // The named writes of the tests need this entry. Its 64 does not bound them, since
    // checkWaveformWrite accepts every size.
    WriteRecordingEngine() { table.addWaveformEntry("wave", 64); }

    WaveformTableInterface& getWaveformTable() override { return table; }
    std::uint8_t getSampleWidthBits() override { return 16; }
    bool isStreamingWaveform(const std::string& name) override { return name == streamingName; }
    // Differs from the 10000 ms that an ordinary write gets, so the log tells which time-out a
    // reservation was made with.
    std::uint32_t getStreamingWriteTimeout() override { return 2500; }
    // Every write fits; the engine's own fit check is the engine's tests' concern.
    void checkWaveformWrite(const std::string&, const DataWrapperList&) override {}
    void writeWaveformData(const std::string& name, const DataWrapperList& data, bool,
                           std::uint32_t timeoutMs) override {
        RecordedWrite write{name, {}, timeoutMs};
        for (const auto& wrapper : data)
            write.samplesPerWrapper.push_back(wrapper->elementCount());
        // Stored before the failure is thrown, so a test can still see what a failed download was
        // handed.
        writes.push_back(write);
        if (failure)
            throw std::runtime_error("download failed");
    }

    WaveformTable table{std::make_shared<midt::DependencyEnabled>("Wfm table dependency node.")};
    std::string streamingName = "stream";
    std::vector<RecordedWrite> writes;
    bool failure = false;
};

// Replaces the reservation calls with log entries, so their order and time-out can be compared as
// text, and hands out the recording engine as the board's waveform engine.
class WriteBoard : public test::SessionBoard {
public:
    using SessionBoard::SessionBoard;
    WfmGenerationEngineInterface& getWfmGenerationEngine() override { return writeEngine; }
    void acquireWaveformWriteReservation(std::uint64_t timeoutMs) override {
        log.push_back("reserve " + std::to_string(timeoutMs));
    }
    void releaseWaveformWrite() override { log.push_back("release"); }

    WriteRecordingEngine writeEngine;
};

class WaveformWriteTest : public test::SessionFixture {
protected:
    explicit WaveformWriteTest(std::vector<std::int32_t> channels = {0, 1}) : SessionFixture(channels) {
        // The same object is kept under both types: board is what the base fixture works with,
        // writeBoard gives access to the recording engine. It has to be set before build(). The
        // channel list is copied because the board takes unsigned numbers and the fixture signed
        // ones.
        board = writeBoard =
            std::make_shared<WriteBoard>(std::vector<std::uint32_t>(channels.begin(), channels.end()), log);
        build();
    }

    WriteRecordingEngine& engine() { return writeBoard->writeEngine; }

    std::shared_ptr<WriteBoard> writeBoard;
    // Filled by raisedCode with the status of the refused call, whose detail the tests then read.
    // It is unrelated to the engine's flag of the same name.
    std::unique_ptr<qxerr::Status> failure;
};

TEST_F(WaveformWriteTest, OnlyAListOfEveryChannelOrAnEmptyOneIsAccepted) {
    const std::vector<std::int16_t> samples(4, 0);
    // On channels 0 and 1, the empty string, the list, the range and a null pointer all stand for
    // the whole board, and each call yields one engine write.
    for (const char* channels : {"", "0,1", "0-1", static_cast<const char*>(nullptr)})
        session->writeNamedWaveformI16(channels, 4, samples.data(), "wave");
    EXPECT_EQ(engine().writes.size(), 4u);

    EXPECT_EQ(
        test::raisedCode([&] { session->writeNamedWaveformI16("0", 4, samples.data(), "wave"); }, failure),
        qxtest::kIviInvalidParameter);
    EXPECT_EQ(
        qxtest::orderedDataOf(*failure),
        R"([{"type":"usage","usage":"kUsageTypeChannelName","value":"0","value_type":"string"},)"
        R"({"type":"empty"},{"type":"empty"},)"
        R"({"type":"elaboration","usage":"QXFGEN_elaboration_UseConfigChanStringOrEmptyStringForChanName"}])");
    // The same rule holds for calls other than writes: naming just one of the two channels is
    // refused with the same code.
    for (const auto& refused :
         std::vector<std::function<void()>>{[&] { session->clearArbMemory("1"); },
                                            [&] { session->writeScript("0", "script s\nend script"); },
                                            [&] {
                                                std::uint32_t handle = 0;
                                                session->allocateWaveform("1", 16, handle, {});
                                            },
                                            [&] { session->clearFreqList("0", -1); }}) {
        EXPECT_EQ(test::raisedCode(refused, failure), qxtest::kIviInvalidParameter);
    }
    // Still the four accepted writes: the refused one never reached the engine.
    EXPECT_EQ(engine().writes.size(), 4u);
}

TEST_F(WaveformWriteTest, DoubleSamplesBeyondFullScaleAreRefusedNamingTheFirst) {
    // The value at index 1 exceeds 1.0 by only 1e-9 and passes, so the first refused sample is 1.5
    // at index 2. The -2 after it is not reported.
    const std::vector<double> samples{0.5, 1.000000001, 1.5, -2};
    EXPECT_EQ(
        test::raisedCode([&] { session->writeNamedWaveformF64("", 4, samples.data(), "wave"); }, failure),
        qxtest::kIviInvalidValue);
    const std::string detail = qxtest::orderedDataOf(*failure);
    // The closing quote is left out of the expected text, so digits printed after 1.5 do not
    // matter.
    EXPECT_THAT(detail,
                ::testing::StartsWith(R"([{"type":"usage","usage":"kUsageTypeInvalidValue","value":"1.5)"));
    EXPECT_THAT(detail, ::testing::HasSubstr(R"("usage":"kUsageTypeMaxValue","value":"1.0)"));
    EXPECT_THAT(detail, ::testing::HasSubstr(R"("usage":"kUsageTypeMinValue","value":"-1.0)"));
    EXPECT_THAT(detail,
                ::testing::EndsWith(
                    R"({"type":"usage","usage":"kUsageTypeIndex","value":2,"value_type":"int32_t"}])"));
    EXPECT_TRUE(engine().writes.empty());
    // The excess of 1e-9 is accepted at both ends, although the reported limits are 1.0 and -1.0.
    const std::vector<double> atTheLimit{1.000000001, -1.000000001};
    session->writeNamedWaveformF64("", 2, atTheLimit.data(), "wave");
    EXPECT_EQ(engine().writes.size(), 1u);
}

TEST_F(WaveformWriteTest, NullSamplesWithACountOrANegativeCountAreRefusedBeforeTheBoardIsAsked) {
    EXPECT_EQ(test::raisedCode([&] { session->writeNamedWaveformF64("", 2, nullptr, "wave"); }, failure),
              qxtest::kIviNullPointer);
    EXPECT_EQ(
        qxtest::orderedDataOf(*failure),
        R"([{"type":"usage","usage":"kUsageTypeParameterName","value":"samples","value_type":"string"}])");
    // A valid pointer leaves the negative count as the only reason for refusal.
    const std::int16_t sample = 0;
    EXPECT_EQ(test::raisedCode([&] { session->writeNamedWaveformI16("", -2, &sample, "wave"); }, failure),
              qxtest::kIviInvalidValue);
    // No reservation was taken for either call, so there is none to give back.
    EXPECT_TRUE(log.empty());
}

TEST_F(WaveformWriteTest, AWriteWhileGeneratingOnSeveralChannelsGoesInChunksUnderOneDeadline) {
    engine().state = kEngineRunning;
    const std::uint64_t chunk = 8388608;
    // Two channels of 2 * 8388608 + 5 samples each, 33554442 in all. Each channel therefore fills
    // two chunks and leaves 5 samples for a third write.
    std::vector<std::int16_t> samples(2 * chunk * 2 + 10);
    session->writeNamedWaveformI16("", static_cast<std::int32_t>(samples.size()), samples.data(), "wave");
    ASSERT_EQ(engine().writes.size(), 3u);
    EXPECT_THAT(engine().writes[0].samplesPerWrapper, ElementsAre(chunk, chunk));
    EXPECT_THAT(engine().writes[1].samplesPerWrapper, ElementsAre(chunk, chunk));
    EXPECT_THAT(engine().writes[2].samplesPerWrapper, ElementsAre(5u, 5u));
    // The deadline covers the whole call, so each chunk gets the time still left: at most 10000 ms
    // at first, never more than the chunk before, and above zero at the last. Exact values would
    // depend on the speed of the machine.
    EXPECT_LE(engine().writes[0].timeoutMs, 10000u);
    EXPECT_LE(engine().writes[1].timeoutMs, engine().writes[0].timeoutMs);
    EXPECT_LE(engine().writes[2].timeoutMs, engine().writes[1].timeoutMs);
    EXPECT_GT(engine().writes[2].timeoutMs, 0u);
    // A running board takes the data without the write reservation.
    EXPECT_TRUE(log.empty());
}

TEST_F(WaveformWriteTest, AStoppedBoardTakesTheWholeWriteUnderTheReservation) {
    std::vector<std::int16_t> samples(20);
    session->writeNamedWaveformI16("", 20, samples.data(), "wave");
    ASSERT_EQ(engine().writes.size(), 1u);
    EXPECT_THAT(engine().writes[0].samplesPerWrapper, ElementsAre(10u, 10u));
    // With a single write nothing is deducted: the engine gets the same 10000 ms as the
    // reservation.
    EXPECT_EQ(engine().writes[0].timeoutMs, 10000u);
    EXPECT_THAT(log, ElementsAre("reserve 10000", "release"));
}

// With a single channel all samples of a write land in one wrapper.
class OneChannelWriteTest : public WaveformWriteTest {
protected:
    OneChannelWriteTest() : WaveformWriteTest({0}) {}
};

TEST_F(OneChannelWriteTest, TheReservationIsReleasedWhenTheDownloadFails) {
    engine().failure = true;
    // The engine is running, yet this one-channel write to the streaming waveform does take the
    // reservation, unlike the two-channel write to "wave" above.
    engine().state = kEngineRunning;
    engine().table.addWaveformEntry("stream", 64);
    std::vector<std::int16_t> samples(8);
    // The engine's exception reaches the caller with its type unchanged, and the log below shows
    // that the reservation was given back on the way out.
    EXPECT_THROW(session->writeNamedWaveformI16("", 8, samples.data(), "stream"), std::runtime_error);
    // The streaming waveform takes the engine's own time-out.
    EXPECT_THAT(log, ElementsAre("reserve 2500", "release"));
    ASSERT_EQ(engine().writes.size(), 1u);
    EXPECT_THAT(engine().writes[0].samplesPerWrapper, ElementsAre(8u));
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
