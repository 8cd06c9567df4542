/*
 * Loads calibration blobs into a store and checks both outcomes: a good blob replaces its own
 * record and marks the derived data stale, a damaged one is refused. Good blobs are serialized
 * from a filled source store, and damaged ones are made by cutting them or overwriting bytes at
 * fixed offsets behind the 27-byte header. expectRefused compares both records before and after,
 * so a load that fails halfway may not leave partial data. Damage in the body raises the record's
 * own code, while a wrong signature surfaces as the boost archive exception.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/archive/archive_exception.hpp>

#include "foundation/qxerr/Exception.h"
#include "qxVelmarCalData/CalibrationBlobs.h"
#include "tests/calbs/HexBytes.h"
#include "tests/qxVelmarCalData/CalDataSamples.h"
#include "tests/support/RaisedException.h"

namespace qxvelmarcaldata {
namespace {

using ::testing::HasSubstr;

std::string selfBlobOf(const VelmarCalData& store) {
    std::string blob;
    store.serializeSelfCalDataToBlob(blob);
    return blob;
}

std::string externalBlobOf(const VelmarCalData& store) {
    std::string blob;
    store.serializeExternalCalDataToBlob(blob);
    return blob;
}

class CalibrationBlobsTest : public ::testing::Test {
protected:
    // store_ keeps its default records, so it differs from source_, and its flag is cleared
    // because new stores start stale.
    void SetUp() override {
        source_.selfCalData = testing::filledSelfCalData();
        source_.externalCalData = testing::filledExternalCalData();
        store_.derivedDataStale = false;
    }

    // Loading `blob` fails with `code` and the header "Invalid Calibration Data", and leaves the store
    // exactly as it was.
    void expectRefused(void (*deserialize)(std::span<const char>, VelmarCalData&), const std::string& blob,
                       std::uint32_t code) {
        // Both records are captured, since a refused load of one must not disturb the other
        // either.
        const std::string selfBefore = selfBlobOf(store_);
        const std::string externalBefore = externalBlobOf(store_);
        const qxtest::Raised refused = qxtest::raisedBy([&] { deserialize(blob, store_); });
        EXPECT_TRUE(refused.raised) << "nothing thrown";
        if (refused.raised) {
            EXPECT_EQ(static_cast<std::uint32_t>(refused.code), code);
            EXPECT_THAT(refused.detail, HasSubstr(R"({"type":"header","usage":"Invalid Calibration Data"})"));
            // Any code other than the self-calibration one is taken to mean the external record.
            EXPECT_THAT(refused.detail, HasSubstr(code == 0xBFFA9063u ? "qxzyl::kErrorSelfCalConstsInvalid"
                                                                      : "qxzyl::kErrorExtCalConstsInvalid"));
        }
        EXPECT_EQ(selfBlobOf(store_), selfBefore);
        EXPECT_EQ(externalBlobOf(store_), externalBefore);
        EXPECT_FALSE(store_.derivedDataStale);
    }

    VelmarCalData source_;
    VelmarCalData store_;
};

// Either record feeds the derived per-channel data (the external one its flatness data).
TEST_F(CalibrationBlobsTest, BlobsReplaceTheirRecordAndMarkDerivedDataStale) {
    const std::string external = externalBlobOf(source_);
    deserializeExternalCalDataFromBlob(std::vector<char>(external.begin(), external.end()), store_);
    EXPECT_EQ(externalBlobOf(store_), externalBlobOf(source_));
    EXPECT_TRUE(store_.derivedDataStale);
    // Cleared again so that the last check depends on the self-calibration load alone.
    store_.derivedDataStale = false;

    deserializeSelfCalDataFromBlob(selfBlobOf(source_), store_);
    EXPECT_EQ(selfBlobOf(store_), selfBlobOf(source_));
    EXPECT_TRUE(store_.derivedDataStale);
}

TEST_F(CalibrationBlobsTest, TruncatedBlobsAreRefusedWithTheirRecordsCode) {
    const std::string self = selfBlobOf(source_);
    const std::string external = externalBlobOf(source_);
    // The cuts leave one byte after the header, half of the blob, and all but the last byte.
    for (std::size_t cut : {std::size_t{28}, self.size() / 2, self.size() - 1}) {
        SCOPED_TRACE(cut);
        expectRefused(deserializeSelfCalDataFromBlob, self.substr(0, cut), 0xBFFA9063);
    }
    expectRefused(deserializeExternalCalDataFromBlob, external.substr(0, external.size() - 1), 0xBFFA9095);
}

TEST_F(CalibrationBlobsTest, ChannelCountBeyondTheDataIsRefused) {
    // residualGains of an empty record: preamble, then count 0 at byte 27 + 23; claim three channels.
    VelmarCalData empty;
    empty.selfCalData = testing::zeroedSelfCalData();
    std::string blob = selfBlobOf(empty);
    // Confirms that the two preamble bytes and the count are where the replacements below expect
    // them; if the layout shifts, the test stops here instead of damaging some other member.
    ASSERT_EQ(blob.substr(27 + 21, 3), std::string(3, '\0'));
    // The single 00 of the zero count becomes 01 03, a one-byte integer of value 3, with no
    // channel data added behind it.
    blob.replace(27 + 23, 1, calbs::testing::hexBytes("01 03"));
    expectRefused(deserializeSelfCalDataFromBlob, blob, 0xBFFA9063);
    // Replaces those two bytes with an eight-byte count of 0x7FFFFFFFFFFFFFFF, far more elements
    // than could ever be allocated.
    blob.replace(27 + 23, 2, calbs::testing::hexBytes("08 FF FF FF FF FF FF FF 7F"));
    expectRefused(deserializeSelfCalDataFromBlob, blob, 0xBFFA9063);
}

TEST_F(CalibrationBlobsTest, IntegerWiderThanItsMemberIsRefusedWithTheRecordsCode) {
    VelmarCalData empty;
    empty.selfCalData = testing::zeroedSelfCalData();
    std::string blob = selfBlobOf(empty);
    // gainDacValue (16 bits) written with four bytes.
    blob.replace(27 + 20, 1, calbs::testing::hexBytes("04 01 00 00 00"));
    // The value written is 1, which would fit into 16 bits, so it is the stated width of four
    // bytes that gets the blob refused.
    expectRefused(deserializeSelfCalDataFromBlob, blob, 0xBFFA9063);
}

TEST_F(CalibrationBlobsTest, WrongSignatureFailsWithTheArchivesOwnError) {
    std::string blob = externalBlobOf(source_);
    // Changes one byte inside the archive signature, leaving the body intact.
    blob[2] = 'S';
    try {
        deserializeExternalCalDataFromBlob(blob, store_);
        ADD_FAILURE() << "nothing thrown";
    } catch (const boost::archive::archive_exception& e) {
        EXPECT_EQ(e.code, boost::archive::archive_exception::invalid_signature);
    }
    // The store must still hold the default external record.
    EXPECT_EQ(externalBlobOf(store_), externalBlobOf(VelmarCalData{}));
}

}  // namespace
}  // namespace qxvelmarcaldata
