// The calibration-store exports on sessions of the simulated kernel device.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "hardware/driverProxy/KernelMethodList.h"
#include "tests/cal/CalTestSupport.h"
#include "tests/foundation/qxxlator/TempDirectory.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin::caltest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Drives the calibration-store exports through sessions opened by the fixture, then checks each
// outcome in up to three places: the returned code, the optional status record and the state
// behind the call. Setters are checked against the in-memory store that storeOf returns, while
// flushes and user info are checked at the board, through its recorded kernel methods or its
// nonvolatile bytes. Attenuation and flatness setters are refused until a reserve call has been
// made, so their tests try them before and after it. Where a test looks again after a refusal, the
// earlier data is still there.
constexpr std::int32_t kUserInfoTruncated = 0x3FFA9003;
// Shared by the attenuation and flatness tests. It tells a refusal for a missing reservation from
// the other refusals that return the same kIviInvalidValue code.
const char kNotReserved[] = "The specified channel has not been reserved";

using CalDataExportsTest = CalFixture;

TEST_F(CalDataExportsTest, RecordHeadersAreChosenByProcedureAndOtherProceduresAreRefusedWithTheirRange) {
    const std::uint64_t handle = open(CalSessionKind::kExternalCal);
    // Each procedure gets its own value, 101, 102 or 103, so a write that landed in another
    // procedure's record would show up below.
    for (const std::int32_t procedure : {1, 2, 3})
        EXPECT_EQ(qxVelmarCal_CalDataSetScratch(handle, procedure, 100 + procedure, nullptr), 0);
    const qxvelmarcaldata::VelmarCalData& store = storeOf(handle);
    EXPECT_EQ(store.selfCalData.header.scratch, 101u);
    EXPECT_EQ(store.externalCalData.header.scratch, 102u);
    // The manufacturing record holds its scratch and revision directly, without the nested header
    // of the other two, so procedure 3 needs its own path in the exports.
    EXPECT_EQ(store.manufacturingCalData.scratch, 103u);
    std::uint32_t signature = 0, version = 0, oldest = 0;
    EXPECT_EQ(qxVelmarCal_CalDataGetRevision(handle, 3, &signature, &version, &oldest, nullptr), 0);
    EXPECT_EQ(version, store.manufacturingCalData.revisionInfo.version);

    // 0 and 4 lie just outside the accepted range of 1 to 3, and -1 would become a huge number if
    // the procedure were compared as unsigned.
    for (const std::int32_t procedure : {0, 4, -1}) {
        Record record;
        // 7 is a marker: the refused getter must leave the caller's output alone, so it has to be
        // 7 again at the end of the pass.
        std::uint32_t scratch = 7;
        EXPECT_EQ(qxVelmarCal_CalDataGetScratch(handle, procedure, &scratch, record.get()),
                  qxtest::kIviInvalidValue);
        EXPECT_THAT(record.detail(), HasSubstr("Parameter Name: procedure"));
        EXPECT_THAT(record.detail(), HasSubstr("Maximum Value: 3"));
        EXPECT_EQ(scratch, 7u);
    }
    // Only the middle of the three outputs is null, so the record has to name that very argument
    // and not just report that some pointer was null.
    Record record;
    EXPECT_EQ(qxVelmarCal_CalDataGetRevision(handle, 1, &signature, nullptr, &oldest, record.get()),
              qxtest::kIviNullPointer);
    EXPECT_THAT(record.detail(), HasSubstr("Parameter Name: version"));
}

TEST_F(CalDataExportsTest, ScalarValuesAndAdjustmentsRoundTrip) {
    const std::uint64_t handle = open(CalSessionKind::kExternalCal);
    std::int64_t date = 0;
    // Starts at a value other than the expected 0, so the check below proves that the getter wrote
    // it.
    float temperature = 1.0f;
    EXPECT_EQ(qxVelmarCal_CalDataGetAdjustmentInfo(handle, 1, &date, &temperature, nullptr), 0);
    // Dates count seconds from 1904. The 66 years up to 1970 hold 17 leap days, which makes 24107
    // days, and 24107 * 86400 = 2082844800.
    EXPECT_EQ(date, 2082844800) << "an empty store's adjustments date from 1970";
    EXPECT_EQ(temperature, 0.0f);
    // 3900000000 does not fit a signed 32-bit integer, so a narrowed date would not survive the
    // round trip. 24.5 is exact in binary, which allows the plain equality check on the float.
    EXPECT_EQ(qxVelmarCal_CalDataSetAdjustmentInfo(handle, 2, 3900000000, 24.5f, nullptr), 0);
    EXPECT_EQ(qxVelmarCal_CalDataGetAdjustmentInfo(handle, 2, &date, &temperature, nullptr), 0);
    EXPECT_EQ(date, 3900000000);
    EXPECT_EQ(temperature, 24.5f);
    // Setting the adjustment also marks it valid in the store, and type 2 is the one kept with the
    // external flatness data.
    EXPECT_TRUE(
        storeOf(handle).externalCalData.flatnessCorrectionCalData.flatnessCorrectionAdjustmentInfo.valid);
    Record refused;
    // Type 3 is one past the type 2 just used. The date and temperature are ordinary here, so the
    // type alone causes the refusal.
    EXPECT_EQ(qxVelmarCal_CalDataSetAdjustmentInfo(handle, 3, 1, 1.0f, refused.get()),
              qxtest::kIviInvalidValue);
    EXPECT_THAT(refused.detail(), HasSubstr("Parameter Name: adjustmentType"));

    EXPECT_EQ(qxVelmarCal_CalDataSetCalAdcCoefficients(handle, 1.5f, -0.25f, nullptr), 0);
    EXPECT_EQ(qxVelmarCal_CalDataSetCalAdcReferenceVoltages(handle, 5.0f, -5.0f, nullptr), 0);
    // 0x8123 is 33059, above the signed 16-bit maximum of 32767, so a signed 16-bit step on the
    // way would change it.
    EXPECT_EQ(qxVelmarCal_CalDataSetFreqDacValue(handle, 0x8123, nullptr), 0);
    EXPECT_EQ(qxVelmarCal_CalDataSetGainDacValue(handle, 0x7001, nullptr), 0);
    float gain = 0, offset = 0, high = 0, low = 0;
    EXPECT_EQ(qxVelmarCal_CalDataGetCalAdcCoefficients(handle, &gain, &offset, nullptr), 0);
    EXPECT_EQ(qxVelmarCal_CalDataGetCalAdcReferenceVoltages(handle, &high, &low, nullptr), 0);
    // All four values differ, so outputs that were swapped within a pair or between the two
    // getters would fail the comparison.
    EXPECT_EQ(std::vector<float>({gain, offset, high, low}), std::vector<float>({1.5f, -0.25f, 5.0f, -5.0f}));
    // The two DAC values go to different records: the frequency one to the external calibration,
    // the gain one to the self-calibration.
    EXPECT_EQ(storeOf(handle).externalCalData.freqCalData.freqDACValue, 0x8123);
    EXPECT_EQ(storeOf(handle).selfCalData.dcCalInfo.gainDacValue, 0x7001);
}

TEST_F(CalDataExportsTest, PerChannelValuesNeedTheirReservation) {
    const std::uint64_t handle = open(CalSessionKind::kExternalCal);
    // The elements after the third are zero. The calls below pass overlapping parts of this one
    // array with different lengths, which lets the stored vectors be told apart.
    const float values[16] = {1.0f, 2.0f, 3.0f};
    const auto setAttenuation = [&](const char* channel, Record& record) {
        return qxVelmarCal_CalDataSetChannelAttenuation(handle, channel, 1.0f, 2.0f, 3.0f, values, 3,
                                                        values + 1, 3, values, 4, values, 16, record.get());
    };
    Record refused;
    EXPECT_EQ(setAttenuation("0", refused), qxtest::kIviInvalidValue);
    EXPECT_THAT(refused.detail(), HasSubstr(kNotReserved));
    // The detail also quotes the channel that was asked for, here channel 0.
    EXPECT_THAT(refused.detail(), HasSubstr("Value: 0"));

    // One reserve call covers both channels, which the loop below then fills one after the other.
    EXPECT_EQ(qxVelmarCal_CalDataReserveAttenuationMeasurements(handle, nullptr), 0);
    for (const char* channel : {"0", "1"}) {
        Record record;
        EXPECT_EQ(setAttenuation(channel, record), 0) << channel;
    }
    // The setter was given values + 1 with length 3, that is elements 1 to 3 of the array: 2, 3
    // and the zero after them. The index 1 is the channel number.
    EXPECT_EQ(storeOf(handle).selfCalData.dcCalInfo.residualGains[1].lowGainCoarseAttenuationDB,
              std::vector<float>({2.0f, 3.0f, 0.0f}));
    // A channel that does not exist gets another code than one that exists but is not reserved.
    // The cast is needed because the literal is an unsigned value above the int32 maximum.
    Record unknown;
    EXPECT_EQ(setAttenuation("2", unknown), static_cast<std::int32_t>(0xBFFA0020));

    // Reserving is not idempotent: it drops the measurements already set, so a caller has to
    // reserve once, before filling the channels.
    EXPECT_EQ(qxVelmarCal_CalDataReserveAttenuationMeasurements(handle, nullptr), 0);
    EXPECT_TRUE(storeOf(handle).selfCalData.dcCalInfo.residualGains[1].lowGainCoarseAttenuationDB.empty())
        << "reserving again resets the channels";
}

TEST_F(CalDataExportsTest, OffsetDataTakesANullCoarseArrayOnlyWhenItIsEmpty) {
    const std::uint64_t handle = open(CalSessionKind::kExternalCal);
    ASSERT_EQ(qxVelmarCal_CalDataReserveOffsetMeasurements(handle, nullptr), 0);
    const float fine[16] = {0.5f, 0.25f};
    // Offset kind 2 selects the high gain mid code voltages read below. A null coarse array is
    // accepted here because its length is 0.
    EXPECT_EQ(qxVelmarCal_CalDataSetOffsetData(handle, "1", 2, fine, 16, fine, 4, nullptr, 0, nullptr), 0);
    // This reference is read again at the end of the test, after the refused calls. Another
    // reserve call in between would reset the channels, so none may be added.
    const qxvelmarcaldata::OffsetMeasurements& stored =
        storeOf(handle).selfCalData.dcCalInfo.channelOffsetMeasurements[1].highGainMidCodeVoltages;
    EXPECT_EQ(stored.fineAttenuationMeasurements, std::vector<float>(fine, fine + 16));
    EXPECT_TRUE(stored.coarseAttenuationMeasurements.empty());

    // The length of the fine and mid arrays is 0 in each of these calls, yet a null pointer for
    // either is refused. The coarse array differs: null is refused only in the last row, where its
    // length is 1.
    const struct {
        const float* fine;
        const float* mid;
        const float* coarse;
        std::uint32_t coarseLength;
        const char* parameter;
    } nulls[] = {{nullptr, fine, fine, 0, "fineAttenuationMeasurements"},
                 {fine, nullptr, fine, 0, "midAttenuationMeasurements"},
                 {fine, fine, nullptr, 1, "coarseAttenuationMeasurements"}};
    for (const auto& c : nulls) {
        Record record;
        EXPECT_EQ(qxVelmarCal_CalDataSetOffsetData(handle, "0", 0, c.fine, 0, c.mid, 0, c.coarse,
                                                   c.coarseLength, record.get()),
                  qxtest::kIviNullPointer);
        EXPECT_THAT(record.detail(), HasSubstr(std::string("Parameter Name: ") + c.parameter));
    }
    // Every array is valid here, so the kind alone causes the refusal. The call targets channel 1,
    // whose stored data must still have its 16 fine values afterwards.
    Record badKind;
    EXPECT_EQ(qxVelmarCal_CalDataSetOffsetData(handle, "1", 3, fine, 16, fine, 4, fine, 1, badKind.get()),
              qxtest::kIviInvalidValue);
    EXPECT_THAT(badKind.detail(), HasSubstr("Parameter Name: offsetKind"));
    EXPECT_EQ(stored.fineAttenuationMeasurements.size(), 16u);
}

TEST_F(CalDataExportsTest, FlatnessRowsMustBeWholeRowsOfTheCoefficientCount) {
    const std::uint64_t handle = open(CalSessionKind::kExternalCal);
    const double v[7] = {1, 2, 3, 4, 5, 6, 7};
    // n is the number of coefficients in a row, and fineLength the total number of values in the
    // flat fine array, which the export cuts into rows of n.
    const auto set = [&](std::uint32_t n, std::uint32_t fineLength, Record& record) {
        return qxVelmarCal_CalDataSetFlatnessCorrectionCoefficients(handle, "0", v, n, v, v, fineLength, v, 0,
                                                                    v, n, record.get());
    };
    Record unreserved;
    EXPECT_EQ(set(3, 6, unreserved), qxtest::kIviInvalidValue);
    EXPECT_THAT(unreserved.detail(), HasSubstr(kNotReserved));
    ASSERT_EQ(qxVelmarCal_CalDataReserveFlatnessMeasurements(handle, nullptr), 0);

    // 6 values with 3 coefficients each make two rows, {1, 2, 3} and {4, 5, 6}. The coarse array
    // is passed with length n and so makes a single row.
    Record record;
    EXPECT_EQ(set(3, 6, record), 0);
    const qxvelmarcaldata::FlatnessCorrectionCoefficients& stored =
        storeOf(handle).externalCalData.flatnessCorrectionCalData.channelFlatnessCorrectionCoefficients[0];
    EXPECT_THAT(stored.fineAttenCorrectionCoefficientOffsets,
                ElementsAre(std::vector<double>{1, 2, 3}, std::vector<double>{4, 5, 6}));
    EXPECT_EQ(stored.coarseAttenCorrectionCoefficientOffsets.size(), 1u);
    EXPECT_EQ(stored.numPolynomialCoefficients, 3u);

    // 7 values leave one over after two rows of 3, and a count of 0 cannot divide 6 values into
    // rows at all, so it has to be caught before any division.
    const struct {
        std::uint32_t n;
        std::uint32_t fineLength;
    } refused[] = {{3, 7}, {0, 6}};
    for (const auto& c : refused) {
        Record bad;
        EXPECT_EQ(set(c.n, c.fineLength, bad), qxtest::kIviInvalidValue);
        EXPECT_THAT(bad.detail(), HasSubstr("Invalid number of polynomial coefficients"));
        // The value reported is the coefficient count, not the array length, even in the first
        // case where the length is what does not fit.
        EXPECT_THAT(bad.detail(), HasSubstr("Value: " + std::to_string(c.n)));
        EXPECT_EQ(stored.fineAttenCorrectionCoefficientOffsets.size(), 2u) << "nothing changed";
    }

    // The frequencies are deliberately out of order. The store returns them ascending, and each
    // correction has to move with its frequency, as 0.3 does with 3e6.
    const double frequencies[3] = {3e6, 1e6, 2e6};
    const double corrections[3] = {0.3, 0.1, 0.2};
    EXPECT_EQ(qxVelmarCal_CalDataSetFlatnessCorrectionFactorMeasurements(handle, "0", frequencies,
                                                                         corrections, 3, nullptr),
              0);
    EXPECT_THAT(stored.universalCorrectionFactor,
                ElementsAre(std::pair(1e6, 0.1), std::pair(2e6, 0.2), std::pair(3e6, 0.3)));
}

TEST_F(CalDataExportsTest, FilesAreWrittenOnlyForAKnownContent) {
    const std::uint64_t handle = open(CalSessionKind::kSimulated);
    const qxxlator::test::TempDirectory folder;
    // 0 and 5 are refused and 4 is accepted further down. The path differs per pass so that one
    // pass cannot hide a file left by the other.
    for (const std::int32_t content : {0, 5}) {
        const std::string path = (folder.path() / ("refused" + std::to_string(content))).string();
        Record record;
        EXPECT_EQ(qxVelmarCal_CalDataSerializeToBinaryFile(handle, content, path.c_str(), record.get()),
                  qxtest::kIviInvalidValue);
        EXPECT_THAT(record.detail(), HasSubstr("Parameter Name: content"));
        EXPECT_THAT(record.detail(), HasSubstr("Requested Value: " + std::to_string(content)));
        // The content has to be checked before the file is opened, or a refused call would leave
        // an empty file behind.
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    const std::string whole = (folder.path() / "whole.bin").string();
    const std::string xml = (folder.path() / "store.xml").string();
    EXPECT_EQ(qxVelmarCal_CalDataSerializeToBinaryFile(handle, 4, whole.c_str(), nullptr), 0);
    EXPECT_EQ(qxVelmarCal_CalDataSerializeToXmlFile(handle, xml.c_str(), nullptr), 0);
    EXPECT_GT(std::filesystem::file_size(whole), 0u);
    EXPECT_GT(std::filesystem::file_size(xml), 0u);
    EXPECT_EQ(qxVelmarCal_CalDataSerializeToXmlFile(handle, nullptr, nullptr), qxtest::kIviNullPointer);
}

TEST_F(CalDataExportsTest, AFlushWritesWhatTheSessionKindMayWrite) {
    // Hardware and simulated sessions still return 0 from the flush; they just write nothing.
    // Where both records are written, the self-calibration one comes first, and the vector
    // comparison holds the code to that order.
    const struct {
        CalSessionKind kind;
        std::vector<int> writes;
    } cases[] = {
        {CalSessionKind::kHardware, {}},
        {CalSessionKind::kSimulated, {}},
        {CalSessionKind::kSelfCal, {kernelMethods::writeSelfCalibrationData}},
        {CalSessionKind::kExternalCal,
         {kernelMethods::writeSelfCalibrationData, kernelMethods::writeExternalCalibrationData}},
        {CalSessionKind::kUtility,
         {kernelMethods::writeSelfCalibrationData, kernelMethods::writeExternalCalibrationData}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const std::uint64_t handle = open(c.kind);
        // Drops the methods recorded while the session was opened, so that the next call returns
        // only those of the flush.
        takeMethods();
        EXPECT_EQ(qxVelmarCal_CalDataFlush(handle, nullptr), 0);
        std::vector<int> writes;
        // Other kernel methods are ignored, so a flush may read from the board freely. User data
        // writes are collected although no case expects one, which makes such a write a failure.
        for (const int method : takeMethods()) {
            if (method == kernelMethods::writeSelfCalibrationData ||
                method == kernelMethods::writeExternalCalibrationData ||
                method == kernelMethods::writeUserData)
                writes.push_back(method);
        }
        EXPECT_EQ(writes, c.writes);
    }
}

// The password guards the external record; a flush it fails writes the self-calibration record neither.
TEST_F(CalDataExportsTest, AFlushRefusedForItsPasswordLeavesTheBoardsRecordsAsTheyWere) {
    // Returns copies of both calibration areas and the calibration information, so a result taken
    // earlier does not follow later changes on the board.
    const auto boardRecords = [&] {
        return device->inspect([](const SimulatedBoardState& s) {
            return std::make_tuple(s.area(NonvolatileArea::kSelfCalibration).bytes,
                                   s.area(NonvolatileArea::kExternalCalibration).bytes,
                                   s.calibrationInformation);
        });
    };
    for (const CalSessionKind kind : {CalSessionKind::kExternalCal, CalSessionKind::kUtility}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // The wrong password does not stop the session from opening or the store from being
        // edited; it comes to light at the flush.
        const std::uint64_t handle = open(kind, "not-it");
        // Both records are changed first, so that even a partial flush would alter the board's
        // bytes. Writing back unchanged data could go unnoticed.
        ASSERT_EQ(qxVelmarCal_CalDataSetScratch(handle, 1, 0x5E1F, nullptr), 0);
        ASSERT_EQ(qxVelmarCal_CalDataSetScratch(handle, 2, 0xE87, nullptr), 0);
        const auto before = boardRecords();
        EXPECT_EQ(qxVelmarCal_CalDataFlush(handle, nullptr),
                  qxerr::catalogue::kErrorCalibrationPasswordMismatch.code);
        EXPECT_EQ(boardRecords(), before);
    }
}

TEST_F(CalDataExportsTest, TheDefaultMapReplacesAnEmptyStore) {
    const std::uint64_t handle = open(CalSessionKind::kUtility);
    EXPECT_TRUE(storeOf(handle).selfCalData.dcCalInfo.residualGains.empty());
    EXPECT_EQ(qxVelmarCal_CalDataSetDefaultCalMap(handle, nullptr), 0);
    // The default map brings entries for two channels with it, without any reserve call.
    EXPECT_EQ(storeOf(handle).selfCalData.dcCalInfo.residualGains.size(), 2u);
    EXPECT_EQ(storeOf(handle).selfCalData.dcCalInfo.channelOffsetMeasurements.size(), 2u);
}

TEST_F(CalDataExportsTest, UserInfoIsCutTo255CharactersWithAWarningOnlyInTheResult) {
    const std::uint64_t handle = open(CalSessionKind::kHardware);
    // User info is checked at the board straight after the setter, as it is written without a
    // flush. The count covers the characters alone, with no terminator.
    const auto storedBytes = [&] {
        return device->inspect(
            [](const SimulatedBoardState& s) { return s.area(NonvolatileArea::kUserData).bytes.size(); });
    };
    Record record;
    EXPECT_EQ(qxVelmarCal_CalDataSetUserInfo(handle, std::string(255, 'a').c_str(), record.get()), 0);
    EXPECT_EQ(storedBytes(), 255u);
    // The record already carries an error from an earlier call. The truncation warning must appear
    // in the result only and leave that -7 in place.
    Record earlier(-7);
    // The 256th character is dropped and the rest is stored, so the call has taken effect although
    // its result is not 0. The code is positive, unlike the error codes.
    EXPECT_EQ(qxVelmarCal_CalDataSetUserInfo(handle, std::string(256, 'b').c_str(), earlier.get()),
              kUserInfoTruncated);
    EXPECT_EQ(earlier.code(), -7);
    EXPECT_EQ(storedBytes(), 255u);

    char buffer[300];
    // The fill shows whether a call that only reports the needed size has touched the buffer.
    std::fill(std::begin(buffer), std::end(buffer), 'x');
    // The result is the buffer size needed: 255 characters and the terminator. A buffer of 255 is
    // one too small, and a size of 0 asks for the same number.
    EXPECT_EQ(qxVelmarCal_CalDataGetUserInfo(handle, buffer, 255, nullptr), 256);
    EXPECT_EQ(qxVelmarCal_CalDataGetUserInfo(handle, buffer, 0, nullptr), 256);
    EXPECT_EQ(buffer[0], 'x');
    EXPECT_EQ(qxVelmarCal_CalDataGetUserInfo(handle, buffer, 256, nullptr), 0);
    EXPECT_EQ(std::string(buffer), std::string(255, 'b'));
    // A size query needs a real pointer too: null is refused even with a size of 0.
    EXPECT_EQ(qxVelmarCal_CalDataGetUserInfo(handle, nullptr, 0, nullptr), qxtest::kIviNullPointer);

    EXPECT_EQ(qxVelmarCal_CalDataSetUserInfo(handle, "", nullptr), 0);
    EXPECT_EQ(qxVelmarCal_CalDataGetUserInfo(handle, buffer, 1, nullptr), 0);
    EXPECT_STREQ(buffer, "");
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::caltest
