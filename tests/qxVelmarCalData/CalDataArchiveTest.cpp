/*
 * Pins the byte layout of the calibration archives and checks that records survive a round trip.
 * Records are saved to a string, the 27-byte header is split off, and the rest is compared as
 * spaced hex, where each byte takes three characters. In the expected bytes an integer is a length
 * byte followed by that many little-endian bytes, and zero is a lone 00. A type's preamble of two
 * zero bytes appears just once per archive, so the position of a byte depends on which objects
 * were written before it.
 */
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "qxVelmarCalData/CalDataArchive.h"
#include "qxVelmarCalData/VelmarCalData.h"
#include "tests/calbs/HexBytes.h"
#include "tests/qxVelmarCalData/CalDataSamples.h"

namespace qxvelmarcaldata {
namespace {

using calbs::testing::archiveHeader;
using calbs::testing::hexBytes;
using calbs::testing::toHex;
using testing::filledExternalCalData;
using testing::filledSelfCalData;
using testing::zeroedExternalCalData;
using testing::zeroedSelfCalData;

// Saving appends to its target, so this starts from an empty string to get the archive alone.
template <class Record>
std::string bytesOf(const Record& record) {
    std::string bytes;
    saveToArchiveBytes(record, bytes);
    return bytes;
}

// The bytes after the 27-byte header.
template <class Record>
std::string bodyOf(const Record& record) {
    const std::string bytes = bytesOf(record);
    EXPECT_EQ(bytes.substr(0, 27), archiveHeader());
    return toHex(bytes.substr(27));
}

// Reads any of the record types, always passing CalConstants::selfCal, for the external record and
// the whole store too.
template <class Record>
Record reloaded(const std::string& bytes) {
    Record record;
    loadFromArchiveBytes(bytes, record, CalConstants::selfCal);
    return record;
}

// The totals are the 27 header bytes plus 33 or 91 zero bytes. A default that stops being zero, or
// a member added to a record, changes them.
TEST(CalDataArchiveTest, AllZeroRecordsGiveBlobsOf60And118Bytes) {
    const std::string self = bytesOf(zeroedSelfCalData());
    EXPECT_EQ(self, archiveHeader() + std::string(33, '\0'));
    EXPECT_EQ(self.size(), 60u);
    const std::string external = bytesOf(zeroedExternalCalData());
    EXPECT_EQ(external, archiveHeader() + std::string(91, '\0'));
    EXPECT_EQ(external.size(), 118u);
}

TEST(CalDataArchiveTest, SelfCalibrationBlobOfAnEmptyRecord) {
    SelfCalData record;
    record.header.revisionInfo = RevisionInfo{1, 1, 1};
    record.dcCalInfo.gainDacValue = 0x8000;
    // Each 1 is written as 01 01 and 0x8000 as 02 00 80. Compared with the 60 bytes of the
    // all-zero record, the three ones add a byte each and the DAC value adds two, which gives 65.
    EXPECT_EQ(
        bodyOf(record),
        "00 00 00 00 00 00 01 01 01 01 01 01 00 00 00 00 00 00 00 00 00 00 00 02 00 80 00 00 00 00 00 00 "
        "00 00 00 00 00 00");
    EXPECT_EQ(bytesOf(record).size(), 65u);
}

TEST(CalDataArchiveTest, PreamblesStandWhereTheFirstObjectOfTheirTypeIsWritten) {
    SelfCalData record = zeroedSelfCalData();
    record.dcCalInfo.channelOffsetMeasurements.resize(2);
    // One OffsetMeasurements: three empty tables and a reserved field, no preambles (count and item version
    // each).
    const std::string empty = "00 00 00 00 00 00 00 00";
    // Three OffsetMeasurements of eight bytes each, then two bytes for the channel's own reserved
    // field. Both channels use the same text because the preambles stand once, ahead of the first.
    const std::string channel = empty + " " + empty + " " + empty + " 00 00";
    EXPECT_EQ(bodyOf(record),
              "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
              // no ChannelAttenuation preamble: the vector is empty
              "00 00 00 00 "
              // vector of ChannelOffsetMeasurements: preamble, count 2, item version
              "00 00 01 02 00 "
              // first channel: its preamble, then the first OffsetMeasurements' preamble
              "00 00 00 00 " +
                  channel + " " + channel +
                  // DCCalInfo's and SelfCalData's reserved fields
                  " 00 00 00 00");
}

TEST(CalDataArchiveTest, ReservedEntriesCarryTheEntryPreambleOnlyOnce) {
    ExternalCalData record = zeroedExternalCalData();
    record.header.revisionInfo.reservedField.reservedFieldMap = {{5, 7}};
    record.header.reservedField.reservedFieldMap = {{6, 8}};
    const std::string body = bodyOf(record);
    // Compares the first 31 bytes: three characters for each, less the space after the last. The
    // entry {5, 7} reads 01 05 01 07, and the later entry {6, 8} follows its item version
    // directly.
    EXPECT_EQ(
        body.substr(0, 3 * 31 - 1),
        "00 00 00 00 00 00 00 00 00 "  // preambles: ExternalCalData, header, revision; three integers
        "00 00 00 00 01 01 00 00 00 01 05 01 07 "  // ReservedField, map, count 1, version, entry preamble
        "00 00 "                                   // miscInfo, scratch
        "01 01 00 01 06 01 08");                   // the header's map: no entry preamble
}

TEST(CalDataArchiveTest, TimestampsWriteSecondsFirstAndValidIsOneOne) {
    ExternalCalData record = zeroedExternalCalData();
    record.adcCalData.calAdcAdjustmentInfo.date.timeMsb = 2082844800;
    record.adcCalData.calAdcAdjustmentInfo.valid = true;
    const std::string body = bodyOf(record);
    // After the header record (9 + 6 + 2 + 2 bytes) come the preambles of ADCCalData, AdjustmentInfo and
    // the timestamp, then the timestamp, the raw temperature and valid.
    EXPECT_EQ(body.substr(3 * 19, 3 * 17 - 1), "00 00 00 00 00 00 04 80 B0 25 7C 00 00 00 00 00 01");
    // The value byte of valid, which takes two bytes when true: length 01 at byte 35 and value 01
    // at byte 36.
    EXPECT_EQ(body.substr(3 * 36, 2), "01");
}

TEST(CalDataArchiveTest, FlatnessChannelFramesItsTablesAndPairs) {
    ExternalCalData record = zeroedExternalCalData();
    FlatnessCorrectionCoefficients channel;
    channel.numPolynomialCoefficients = 1;
    channel.lowGainCorrectionCoefficients = {1.0};
    // One table with a single empty row, so the row's own count and item version get written while
    // the other two offset tables stay empty.
    channel.fineAttenCorrectionCoefficientOffsets = {{}};
    channel.universalCorrectionFactor = {{0.0, 0.0}};
    record.flatnessCorrectionCalData.channelFlatnessCorrectionCoefficients = {channel};
    // The coefficient 1.0 is stored as eight raw bytes ending in F0 3F, after its count 01 01 and
    // item version 00; the 00 00 behind it is the empty offset vector.
    const std::string expectedTail =
        "00 00 01 01 00 "                          // vector of channels: preamble, count 1, item version
        "00 00 01 01 "                             // the channel's preamble, numPolynomialCoefficients
        "01 01 00 00 00 00 00 00 00 F0 3F 00 00 "  // the two coefficient vectors, no preambles
        "00 00 01 01 00 00 00 00 00 00 00 "        // the three offset tables: one preamble, one empty row
        "00 00 01 01 00 00 00 " +
        toHex(std::string(16, '\0')) +  // the pairs: preambles of vector and pair
        " 00 00 00 00 00 00";           // reserved fields of the channel, the flatness record and the record
    const std::string body = bodyOf(record);
    // Only the end of the body is compared, since the flatness record is the last part of the
    // external record and everything before it is left zeroed.
    EXPECT_EQ(body.substr(body.size() - expectedTail.size()), expectedTail);
}

// Equal bytes after a second save cover all the members the archive holds. The single values
// checked besides guard against a member that is lost in the same way on both passes.
TEST(CalDataArchiveTest, RecordsReadBackAndWriteTheSameBytesAgain) {
    const std::string self = bytesOf(filledSelfCalData());
    const auto selfAgain = reloaded<SelfCalData>(self);
    EXPECT_EQ(bytesOf(selfAgain), self);
    // The sample sets 6.0 plus the channel index, so channel 1 holds 7.0 and a mix-up of the
    // channels would show.
    EXPECT_EQ(selfAgain.dcCalInfo.residualGains.at(1).voltageRangeSineMode, 7.0f);
    EXPECT_EQ(selfAgain.header.scratch, 0xDEADBEEFu);

    const std::string external = bytesOf(filledExternalCalData());
    const auto externalAgain = reloaded<ExternalCalData>(external);
    EXPECT_EQ(bytesOf(externalAgain), external);
    EXPECT_EQ(externalAgain.header.miscInfo, filledExternalCalData().header.miscInfo);
    EXPECT_EQ(externalAgain.adcCalData.calAdcAdjustmentInfo.date.timeLsb, 0x8000000000000000u);
    EXPECT_EQ(externalAgain.flatnessCorrectionCalData.channelFlatnessCorrectionCoefficients.at(0)
                  .universalCorrectionFactor.at(1),
              (std::pair<double, double>{2e6, 0.2}));

    const VelmarCalData store(ManufacturingCalData(defaultModuleInfo()), filledExternalCalData(),
                              filledSelfCalData());
    const std::string whole = bytesOf(store);
    EXPECT_EQ(bytesOf(reloaded<VelmarCalData>(whole)), whole);
}

// If the record of preambles already written outlived an archive, the second save would leave them
// out and come out shorter.
TEST(CalDataArchiveTest, EveryArchiveStartsItsPreamblesAfresh) {
    const VelmarCalData store;
    EXPECT_EQ(bytesOf(store), bytesOf(store));
}

TEST(CalDataArchiveTest, SavingAppendsToTheBytesAlreadyThere) {
    std::string bytes = "prefix";
    saveToArchiveBytes(zeroedSelfCalData(), bytes);
    EXPECT_EQ(bytes, "prefix" + archiveHeader() + std::string(33, '\0'));
}

TEST(CalDataArchiveTest, NewRecordsCarryTheirDefaultStamps) {
    const VelmarCalData store;
    // The manufacturing record carries signature 42 and the two calibration records 43.
    EXPECT_EQ(store.manufacturingCalData.revisionInfo.signature, 42u);
    EXPECT_EQ(store.externalCalData.header.revisionInfo.signature, 43u);
    EXPECT_EQ(store.selfCalData.header.revisionInfo.signature, 43u);
    EXPECT_EQ(store.manufacturingCalData.moduleInfo.serialNumber, 0x1234u);
    EXPECT_EQ(store.manufacturingCalData.moduleInfo.modelName, "qxVelmar");
    EXPECT_EQ(store.manufacturingCalData.moduleInfo.moduleAssemblyDate.timeMsb, 2082844800u);
    EXPECT_EQ(store.externalCalData.freqCalData.freqAdjustmentInfo.date.timeMsb, 2082844800u);
    // 2082844800 is the number of seconds from 1904 to 1970, so the default date is the start of
    // 1970 counted from 1904.
    EXPECT_EQ(store.externalCalData.freqCalData.freqAdjustmentInfo.date.toAbsoluteTime(),
              AbsoluteTime::fromSeconds(AbsoluteTime::kSecondsFrom1904To1970));
    EXPECT_TRUE(store.derivedDataStale);
    const VelmarCalData copy(store.manufacturingCalData, store.externalCalData, store.selfCalData);
    // Building a store from finished records does not count as having derived data, so it starts
    // stale as well.
    EXPECT_TRUE(copy.derivedDataStale);
    EXPECT_EQ(bytesOf(copy), bytesOf(store));
}

}  // namespace
}  // namespace qxvelmarcaldata
