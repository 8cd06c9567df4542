/*
 * Calls the waveform, sequence, frequency-list and marker operations of a simulated two-channel
 * session and checks raised codes, error details, engine tables and the session state. The fixture
 * builds a fresh session for each test, so table counts start at zero. In these tests a verify
 * brings the state to 2, a change to the stored data drops it back to 1, and a running session
 * stands at 8. That is why several tests verify just before a change: without it, the state would
 * be 1 already and the check would prove nothing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "foundation/constants/AttributeIds.h"
#include "frameworks/enums/OutputMode.h"
#include "session/VelmarQXFgenSession.h"
#include "session/WaveformSampleFile.h"
#include "tests/experts/RaisedCode.h"
#include "tests/frameworks/support/ErrorDetail.h"

// Waveform, file, sequence, frequency-list and sparse-marker operations of a session on a simulated board,
// read back from the engines' tables.
namespace qxVelmarQXFgenPlugin {
namespace {

using ::testing::ElementsAre;

// Serves two purposes: it is the handle left behind by a failed create, and passed to a clear call
// it means every entry.
constexpr std::uint32_t kNoWaveform = 0xFFFFFFFF;

// The status values are negative int32 numbers but are written as unsigned hex; 0xBFFA0010, for
// example, becomes -1074135024.
std::int32_t code(std::uint32_t value) {
    return static_cast<std::int32_t>(value);
}

// A file in the test's temporary folder, removed at the end.
class ScratchFile {
public:
    // The process id in the name keeps test processes running side by side from sharing a file.
    ScratchFile(const std::string& name, const std::vector<unsigned char>& bytes)
        : path_(std::filesystem::temp_directory_path() /
                ("qx-waveform-" + std::to_string(::getpid()) + "-" + name)) {
        // The stream is a temporary, so it is closed and flushed at the end of this statement and
        // the file is complete when the constructor returns.
        std::ofstream(path_, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    ~ScratchFile() { std::filesystem::remove(path_); }
    // The pointer belongs to path_ and is valid only while this object lives.
    const char* path() const { return path_.c_str(); }

private:
    std::filesystem::path path_;
};

// Keeps the host's byte order, which the tests pass to the session as byte order 0; order 1 marks
// big-endian data.
std::vector<unsigned char> bytesOf(const std::vector<double>& samples) {
    std::vector<unsigned char> bytes(samples.size() * sizeof(double));
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    return bytes;
}

class SimulatedWaveformOperationsTest : public ::testing::Test {
protected:
    SimulatedWaveformOperationsTest() { session = makeSimulatedVelmarQXFgenSession(context, lock, 0x78DA); }

    WfmGenerationEngineInterface& engine() { return session->getHardware()->wfmEngine(); }
    WaveformTableInterface& waveforms() { return engine().getWaveformTable(); }
    std::int32_t state() { return session->getStateAccessor()->getState(); }

    // The session takes the total over both channels, hence twice the length: 64 per channel means
    // 128 samples. The handle starts as kNoWaveform so that a caller can tell whether the session
    // assigned one.
    std::uint32_t createWaveform(std::size_t samplesPerChannel) {
        const std::vector<double> samples(2 * samplesPerChannel, 0.25);
        std::uint32_t handle = kNoWaveform;
        session->createWaveformF64("", static_cast<std::int32_t>(samples.size()), samples.data(), handle, {});
        return handle;
    }

    ChanCapInfo table{std::vector<std::int32_t>{0, 1}};
    qxslid::ChannelStringContext context{table};
    ChannelConfigurationLock lock;
    std::shared_ptr<VelmarQXFgenSession> session;
    std::unique_ptr<qxerr::Status> failure;
};

TEST_F(SimulatedWaveformOperationsTest, ACreatedWaveformKeepsItsRecordAndClearingAllReturnsToConfiguring) {
    const std::uint32_t handle = createWaveform(64);
    ASSERT_NE(handle, kNoWaveform);
    // A reference into the waveform table, not to be used once the waveform has been cleared.
    const auto& entry = waveforms().findWaveformEntryByHandle(handle)->second;
    EXPECT_EQ(entry->getMetaData().length, 64u);
    EXPECT_FALSE(entry->wasNamedByUser());
    // Samples handed over from memory leave the creation record at its defaults; a waveform
    // imported from a file keeps its path and format there.
    EXPECT_EQ(entry->getCreationRecord(), WaveformCreationRecord{});

    const std::vector<double> again(128, -0.5);
    // The create has filled all 64 samples per channel, so the position goes back to the start
    // before the same range is written again.
    session->setWaveformNextWritePosition("", handle, 0, 0);
    session->writeWaveform("0,1", 128, again.data(), handle);
    session->verify();
    EXPECT_EQ(state(), 2);
    session->clearArbWaveform("", kNoWaveform);
    EXPECT_EQ(waveforms().getWaveformCount(), 0u);
    EXPECT_EQ(state(), 1);
}

TEST_F(SimulatedWaveformOperationsTest, AFailedCreateLeavesNoWaveformAndNoHandle) {
    std::vector<double> samples(128, 0.5);
    // A single value beyond full scale, placed after 77 good ones, must be enough to undo the
    // whole create.
    samples[77] = 2.0;
    // Starts at 0 so that kNoWaveform afterwards proves the failing call wrote the handle.
    std::uint32_t handle = 0;
    EXPECT_EQ(
        test::raisedCode([&] { session->createWaveformF64("", 128, samples.data(), handle, {}); }, failure),
        code(0xBFFA0010));
    EXPECT_EQ(handle, kNoWaveform);
    EXPECT_EQ(waveforms().getWaveformCount(), 0u);

    // A named write creates its waveform on the fly, so its failure has to take the new entry away
    // too.
    EXPECT_EQ(
        test::raisedCode([&] { session->writeNamedWaveformF64("", 128, samples.data(), "named"); }, failure),
        code(0xBFFA0010));
    EXPECT_FALSE(waveforms().containsWaveform("named"));
}

TEST_F(SimulatedWaveformOperationsTest, ANamedWriteCreatesTheWaveformWithEachChannelsShare) {
    const std::vector<std::int16_t> samples(256, 100);
    session->writeNamedWaveformI16("", 256, samples.data(), "ramp");
    const auto& entry = waveforms().findWaveformEntry("ramp")->second;
    // The 256 samples are shared between two channels, which leaves 128 for each.
    EXPECT_EQ(entry->getMetaData().length, 128u);
    EXPECT_TRUE(entry->wasNamedByUser());
    session->setNamedWaveformNextWritePosition("", "ramp", 0, 0);
    // The name now exists, so this write goes into the present waveform instead of creating a
    // second one.
    session->writeNamedWaveformI16("", 256, samples.data(), "ramp");
    session->deleteNamedWaveform("", "ramp");
    EXPECT_FALSE(waveforms().containsWaveform("ramp"));
}

TEST_F(SimulatedWaveformOperationsTest, FilesOfTheWrongSizeOrByteOrderAreRefused) {
    // Twelve bytes are one and a half doubles, and three bytes one and a half 16-bit codes.
    const ScratchFile twelve("twelve", std::vector<unsigned char>(12));
    const ScratchFile three("three", std::vector<unsigned char>(3));
    std::uint32_t handle = 0;
    EXPECT_EQ(
        test::raisedCode([&] { session->createWaveformFromFileF64("", twelve.path(), 0, handle); }, failure),
        code(0xBFFA0001));
    EXPECT_EQ(qxtest::orderedDataOf(*failure),
              R"([{"type":"elaboration","usage":"QXFGEN_elaboration_FileNotMultOf8Bytes"}])");
    EXPECT_EQ(
        test::raisedCode([&] { session->createWaveformFromFileI16("", three.path(), 1, handle); }, failure),
        code(0xBFFA0001));
    EXPECT_EQ(qxtest::orderedDataOf(*failure),
              R"([{"type":"elaboration","usage":"QXFGEN_elaboration_FileNotMultOf2Bytes"}])");

    // The byte order is checked before the (missing) file is opened.
    EXPECT_EQ(test::raisedCode([&] { session->createWaveformFromFileF64("", "/no/such/file", 2, handle); },
                               failure),
              code(0xBFFA0010));
    // The elaboration tells the two refusals apart, as a bad byte order and a file that cannot be
    // opened raise the same code. Here the path is wrong as well, yet only the byte order is
    // reported.
    EXPECT_EQ(
        qxtest::orderedDataOf(*failure),
        R"([{"type":"usage","usage":"kUsageTypeSupportedValues","value":[1,0],"value_type":"uint64_t"},)"
        R"({"type":"empty"},{"type":"empty"},)"
        R"({"type":"elaboration","usage":"QXFGEN_elaboration_InvalidByteOrderVal"},)"
        R"({"type":"usage","usage":"kUsageTypeInvalidValue","value":2,"value_type":"int32_t"}])");
    EXPECT_EQ(test::raisedCode([&] { session->createWaveformFromFileF64("", "/no/such/file", 0, handle); },
                               failure),
              code(0xBFFA0010));
    EXPECT_THAT(qxtest::orderedDataOf(*failure), ::testing::HasSubstr("QXFGEN_elaboration_CannotOpenFile"));
    EXPECT_EQ(waveforms().getWaveformCount(), 0u);
}

TEST_F(SimulatedWaveformOperationsTest, ABigEndianFileIsReadInHostOrder) {
    // Read as big-endian doubles these bytes are 0.5 and -0.25. Scaled by 32768 they give the
    // codes 16384 and -8192 expected below.
    const ScratchFile file("big", {0x3F, 0xE0, 0, 0, 0, 0, 0, 0, 0xBF, 0xD0, 0, 0, 0, 0, 0, 0});
    const WaveformSampleFile samples(WaveformCreationRecord{"", file.path(), 1, 2});
    ASSERT_EQ(samples.sampleCount(), 2u);
    EXPECT_THAT(samples.readCodes(), ElementsAre(16384, -8192));
}

// The samples are read in pieces; the index of a refused sample counts from the start of the file.
TEST_F(SimulatedWaveformOperationsTest, ASampleOutOfRangeIsRefusedWithItsIndexInTheFile) {
    // NaN needs its own case because comparisons with it are false, so a check written as "below
    // the minimum or above the maximum" would let it pass.
    for (const double value : {1.5, std::numeric_limits<double>::quiet_NaN()}) {
        std::vector<double> samples(20000, 0.5);
        samples[9000] = value;
        const ScratchFile file("range", bytesOf(samples));
        const WaveformSampleFile doubles(WaveformCreationRecord{"", file.path(), 0, 2});
        EXPECT_EQ(test::raisedCode([&] { doubles.readCodes(); }, failure), code(0xBFFA0010));
        EXPECT_THAT(qxtest::orderedDataOf(*failure),
                    ::testing::HasSubstr(R"("usage":"kUsageTypeIndex","value":9000)"));
    }
}

TEST_F(SimulatedWaveformOperationsTest, AnImportReCreatesAWaveformUnderItsOldHandle) {
    const ScratchFile file("import", bytesOf(std::vector<double>(128, 0.125)));
    // Import takes two steps: checkWaveforms validates the records and returns an object whose
    // create call then makes the waveforms. The leading 2 is the handle to restore, and the table
    // must hold the entry under exactly that number although nothing was created before it.
    session->checkWaveforms({{2, "", file.path(), 0, 2, {}}})->create();
    EXPECT_EQ(waveforms().getWaveformCount(), 1u);
    const auto& entry = waveforms().findWaveformEntryByHandle(2)->second;
    EXPECT_EQ(entry->getCreationRecord(), (WaveformCreationRecord{"", file.path(), 0, 2}));

    // No create call follows in this case or the next, so both refusals come from the check alone:
    // first for the last format value, 3 instead of 2, then for the handle -1.
    EXPECT_EQ(test::raisedCode(
                  [&] {
                      session->checkWaveforms({{5, "", file.path(), 0, 3, {}}});
                  },
                  failure),
              code(0xBFFA9178));
    EXPECT_EQ(test::raisedCode(
                  [&] {
                      session->checkWaveforms({{-1, "", file.path(), 0, 2, {}}});
                  },
                  failure),
              code(0xBFFA0013));
}

TEST_F(SimulatedWaveformOperationsTest, SequencesAreCheckedStepByStepBeforeTheEngineSeesThem) {
    const std::uint32_t waveform = createWaveform(64);
    std::uint32_t handle = 0;
    // The length is passed apart from the arrays so that it can disagree with them. The steps all
    // play the same valid waveform, which leaves the loops, counts or markers as the reason for a
    // refusal.
    const auto create = [&](std::int32_t length, std::vector<std::uint32_t> loops, const std::int32_t* counts,
                            const std::int32_t* markers) {
        const std::vector<std::uint32_t> handles(loops.size(), waveform);
        return test::raisedCode(
            [&] {
                session->createArbSequence("", length, handles.data(), loops.data(), counts, markers, nullptr,
                                           handle);
            },
            failure);
    };
    const std::int32_t badCounts[] = {-1, 5};
    const std::int32_t goodCounts[] = {64, 64};
    const std::int32_t badMarkers[] = {-1, -2};
    EXPECT_EQ(create(0, {}, nullptr, nullptr), code(0xBFFA200A));
    // The arrays hold one step while the length claims 65536, so the length has to be refused
    // before any step is read.
    EXPECT_EQ(create(65536, {1}, nullptr, nullptr), code(0xBFFA200A));
    // One above the largest accepted loop count; 16777215 passes further down.
    EXPECT_EQ(create(1, {16777216}, nullptr, nullptr), code(0xBFFA200B));
    EXPECT_EQ(create(1, {0}, nullptr, nullptr), code(0xBFFA200B));
    // Both steps are wrong: step 0 has the count -1 and step 1 too many loops. The code is that of
    // the count, so step 0 is checked completely before step 1 is looked at.
    EXPECT_EQ(create(2, {1, 20000000}, badCounts, nullptr), code(0xBFFA400D));
    // A marker position of -1 means no marker and is accepted, so it is the -2 in the second step
    // that is refused.
    EXPECT_EQ(create(2, {1, 1}, goodCounts, badMarkers), code(0xBFFA400E));
    EXPECT_EQ(
        test::raisedCode(
            [&] { session->createArbSequence("", 1, nullptr, nullptr, nullptr, nullptr, nullptr, handle); },
            failure),
        code(0xBFFA0058));
    EXPECT_EQ(engine().getSequenceTable().getSequenceCount(), 0u);

    session->verify();
    const std::vector<std::uint32_t> handles{waveform, waveform};
    const std::vector<std::uint32_t> loops{16777215, 1};
    const std::int32_t markers[] = {-1, 8};
    // Filled with 99 so that a written result can be recognised. The absent marker must come back
    // as -1, while for position 8 the test asks only that some value was stored.
    std::int32_t coerced[] = {99, 99};
    session->createArbSequence("", 2, handles.data(), loops.data(), nullptr, markers, coerced, handle);
    EXPECT_EQ(engine().getSequenceTable().getSequenceCount(), 1u);
    EXPECT_EQ(coerced[0], -1);
    EXPECT_NE(coerced[1], 99);
    EXPECT_EQ(state(), 1);
    session->clearArbSequence("", kNoWaveform);
    EXPECT_EQ(engine().getSequenceTable().getSequenceCount(), 0u);
}

TEST_F(SimulatedWaveformOperationsTest, FrequencyListsNeedAStandardWaveformAndAtMost1024Steps) {
    // One element more than the limit, so that even the refused length of 1025 is backed by real
    // data.
    const std::vector<double> frequencies(1025, 1000.0);
    const std::vector<double> durations(1025, 1e-3);
    std::int32_t handle = 0;
    const auto create = [&](std::int32_t waveform, std::int32_t length, const double* f, const double* d) {
        return test::raisedCode([&] { session->createFreqList("", waveform, length, f, d, handle); },
                                failure);
    };
    // Waveform 7 and length 0 are both invalid, and the code is the one for the waveform, which is
    // therefore checked first.
    EXPECT_EQ(create(7, 0, frequencies.data(), durations.data()), code(0xBFFA2007));
    EXPECT_EQ(create(100, 4, frequencies.data(), durations.data()), code(0xBFFA2007));
    EXPECT_EQ(create(1, 1025, frequencies.data(), durations.data()), code(0xBFFA400B));
    EXPECT_EQ(qxtest::orderedDataOf(*failure),
              R"([{"type":"usage","usage":"kUsageTypeInvalidValue","value":1025,"value_type":"int32_t"},)"
              R"({"type":"usage","usage":"kUsageTypeMinValue","value":1,"value_type":"int32_t"},)"
              R"({"type":"usage","usage":"kUsageTypeMaxValue","value":1024,"value_type":"int32_t"}])");
    EXPECT_EQ(create(1, 0, frequencies.data(), durations.data()), code(0xBFFA400B));
    // With both arrays null the error names the frequencies, so they are checked before the
    // durations.
    EXPECT_EQ(create(1, 4, nullptr, nullptr), code(0xBFFA0058));
    EXPECT_THAT(qxtest::orderedDataOf(*failure), ::testing::HasSubstr(R"("value":"frequencies")"));
    EXPECT_EQ(create(1, 4, frequencies.data(), nullptr), code(0xBFFA0058));
    EXPECT_THAT(qxtest::orderedDataOf(*failure), ::testing::HasSubstr(R"("value":"durations")"));

    session->verify();
    EXPECT_EQ(create(102, 1024, frequencies.data(), durations.data()), 0);
    EXPECT_EQ(state(), 1);
    // Creating the list has dropped the state to 1, so a second verify is needed for the clear to
    // show its own effect.
    session->verify();
    // Handles of frequency lists are signed, so -1 plays the part that kNoWaveform has for
    // waveforms and sequences.
    session->clearFreqList("", -1);
    EXPECT_EQ(state(), 1);
}

TEST_F(SimulatedWaveformOperationsTest, AWaveformCarriesOneSparseMarkerWhoseNameIgnoresCase) {
    const std::uint32_t waveform = createWaveform(64);
    const std::int64_t indexes[] = {4, 8, 12};
    session->configureSparseMarker("M1", waveform, 2, indexes, "PFI0");
    // Differs from "M1" only in case, so it replaces that marker, now with three indexes and
    // another destination, instead of counting as a second marker on the waveform.
    session->configureSparseMarker("m1", waveform, 3, indexes, "PFI1");
    EXPECT_EQ(
        test::raisedCode([&] { session->configureSparseMarker("M2", waveform, 1, indexes, ""); }, failure),
        code(0xBFFA0017));
    EXPECT_EQ(
        test::raisedCode([&] { session->configureSparseMarker("", waveform, 1, indexes, ""); }, failure),
        code(0xBFFA0010));
    // The waveform already carries a marker, yet the null pointer is what gets reported, so that
    // check comes before the one-marker rule.
    EXPECT_EQ(
        test::raisedCode([&] { session->configureSparseMarker("M3", waveform, 1, nullptr, ""); }, failure),
        code(0xBFFA0058));

    // Disabling takes away the destination but keeps the marker: the three indexes can still be
    // read below and the destination is empty. The two buffer places beyond them keep their -1.
    session->disableAllSparseMarkers();
    std::int64_t buffer[5] = {-1, -1, -1, -1, -1};
    std::int64_t actual = 0;
    EXPECT_EQ(session->getSparseMarkerIndexes("M1", 5, buffer, actual), 3);
    EXPECT_EQ(actual, 3);
    EXPECT_THAT(buffer, ElementsAre(4, 8, 12, -1, -1));
    EXPECT_EQ(engine().getMarkerTable().findMarker("m1")->second->destination, "");
}

TEST_F(SimulatedWaveformOperationsTest, AMarkerNameIsHandedBackUnderTheBufferConvention) {
    const std::uint32_t waveform = createWaveform(64);
    const std::int64_t index = 0;
    session->configureSparseMarker("abc", waveform, 1, &index, "");
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    // "abc" needs four bytes with its terminator. A buffer of three gets the shortened, terminated
    // "ab" and the call returns the needed size, 4; a buffer of four gets the full name and 0 is
    // returned. Size 0 merely asks for the size and leaves the buffer alone.
    EXPECT_EQ(session->getSparseMarkerName(0, 3, buffer), 4);
    EXPECT_STREQ(buffer, "ab");
    EXPECT_EQ(session->getSparseMarkerName(0, 4, buffer), 0);
    EXPECT_STREQ(buffer, "abc");
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(session->getSparseMarkerName(0, 0, buffer), 4);
    EXPECT_EQ(buffer[0], 'x');
    // One marker exists, so index 0 is the last valid one.
    EXPECT_EQ(test::raisedCode([&] { session->getSparseMarkerName(1, 8, buffer); }, failure),
              code(0xBFFA0010));
    EXPECT_EQ(test::raisedCode([&] { session->getSparseMarkerName(0, 8, nullptr); }, failure),
              code(0xBFFA0058));
}

TEST_F(SimulatedWaveformOperationsTest, AUserWaveformReachesARunningBoardAtOnceAndAStoppedOneAtTheNextStart) {
    for (const char* channel : {"0", "1"})
        findPublicAPIAttribute<OutputMode>(session->attributeRegistry(), attributeId::kOutputMode, channel)
            .set(OutputMode::kOutputFunc);
    // A user waveform must have exactly the length the board reports; one sample less is refused
    // at the end of this test.
    const std::uint32_t size = session->getHardware()->getDeviceInfoRecord().ncoBufferSize;
    const std::vector<double> samples(size, 0.5);
    session->initiate();
    ASSERT_EQ(state(), 8);
    session->defineUserStandardWaveform("0", size, samples.data());
    // Defining the waveform while running neither stops the board nor sends the session back to
    // state 1, as the same kind of change does after the abort.
    EXPECT_EQ(state(), 8);
    EXPECT_EQ(test::raisedCode([&] { session->defineUserStandardWaveform("0", size, nullptr); }, failure),
              code(0xBFFA0058));

    session->abort();
    session->clearUserStandardWaveform("");
    EXPECT_EQ(state(), 1);
    EXPECT_NE(test::raisedCode([&] { session->defineUserStandardWaveform("1", size - 1, samples.data()); },
                               failure),
              0);
    EXPECT_EQ(state(), 1);
}

TEST_F(SimulatedWaveformOperationsTest, WithoutTheSelfCalibrationLibraryTheStateIsLeftAlone) {
    session->verify();
    // Verified beforehand, so the state is 2 and a failed calibration that touched it would be
    // noticed.
    EXPECT_EQ(test::raisedCode([&] { session->selfCalibrate(); }, failure), -52005);
    EXPECT_EQ(state(), 2);
    bool supported = false;
    std::int32_t months = 0;
    session->getSelfCalSupported(supported);
    session->getExtCalRecommendedInterval(months);
    // The answers about calibration support and interval do not depend on the library whose
    // absence made the call above fail.
    EXPECT_TRUE(supported);
    EXPECT_EQ(months, 24);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
