/*
 * Drives detail::loadBlobFromHardware against an in-memory driver proxy, once for the
 * self-calibration blob and once for the external one. The fixture puts a serialized filled record
 * in the proxy and keeps a default store as the target, so a successful load shows up as a change
 * of bytes. The proxy logs its calls, which lets the tests check that the size is asked for first
 * and that a refused size never leads to a read. Failing loads go through loadError, which also
 * checks that the store stayed as it was.
 */
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/qxerr/Exception.h"
#include "hardware/calDataLoad/BlobLoader.h"
#include "tests/qxVelmarCalData/CalDataSamples.h"
#include "tests/support/RaisedException.h"

namespace qxvelmarcaldata {
namespace {

using nQXAPALS100::tStatus;
using ::testing::HasSubstr;

// The blob operations of the kernel-driver proxy over one stored blob, with a log of the calls.
class FakeBlobProxy {
public:
    // Both pairs of operations serve the same blob and differ only in the text they log, so the
    // log shows whether the loader used the pair that belongs to its blob kind.
    std::uint32_t getSelfCalibrationDataSize(tStatus& status) { return size("size 0x0A", status); }
    std::uint32_t readSelfCalibrationData(void* buffer, std::uint32_t size, tStatus& status) {
        return read("read 0x0B", buffer, size, status);
    }
    std::uint32_t getExternalCalibrationDataSize(tStatus& status) { return size("size 0x0E", status); }
    std::uint32_t readExternalCalibrationData(void* buffer, std::uint32_t size, tStatus& status) {
        return read("read 0x0F", buffer, size, status);
    }

    std::string blob;
    // Lets a test announce a size without holding that many bytes.
    std::optional<std::uint32_t> reportedSize;  // instead of the blob's
    // Shortens only the read, not the reported size. Must not exceed the blob's size, because the
    // subtraction in read() is unsigned.
    std::uint32_t bytesWithheld = 0;
    std::int64_t sizeError = 0;
    std::int64_t readError = 0;
    std::vector<std::string> calls;

private:
    std::uint32_t size(const char* call, tStatus& status) {
        calls.push_back(call);
        tStatus::setCode(status, sizeError, "fake", "fake.cpp", 1);
        return reportedSize.value_or(static_cast<std::uint32_t>(blob.size()));
    }
    std::uint32_t read(const char* call, void* buffer, std::uint32_t size, tStatus& status) {
        calls.push_back(std::string(call) + " " + std::to_string(size));
        tStatus::setCode(status, readError, "fake", "fake.cpp", 2);
        // The smaller of the requested and the available bytes is copied, so the buffer is never
        // overrun; with one byte withheld, a request for the whole blob of n bytes returns n - 1.
        const auto count =
            std::min<std::uint32_t>(size, static_cast<std::uint32_t>(blob.size()) - bytesWithheld);
        std::memcpy(buffer, blob.data(), count);
        return count;
    }
};

struct BlobKind {
    const char* name;
    const detail::BlobReadOperations<FakeBlobProxy>& operations;
    std::uint32_t code;
    // Serializes just the record this blob kind carries.
    void (VelmarCalData::*serializeToBlob)(std::string& blob) const;
    const char* sizeCall;
    const char* readCall;
};

const BlobKind kBlobKinds[] = {
    {"SelfCalibration", detail::kSelfCalibrationBlob<FakeBlobProxy>, 0xBFFA9063,
     &VelmarCalData::serializeSelfCalDataToBlob, "size 0x0A", "read 0x0B"},
    {"ExternalCalibration", detail::kExternalCalibrationBlob<FakeBlobProxy>, 0xBFFA9095,
     &VelmarCalData::serializeExternalCalDataToBlob, "size 0x0E", "read 0x0F"},
};

class BlobLoaderTest : public ::testing::TestWithParam<BlobKind> {
protected:
    // Covers only the record of the current parameter, so comparisons made with it say nothing
    // about the other record.
    static std::string blobOf(const VelmarCalData& store) {
        std::string blob;
        (store.*GetParam().serializeToBlob)(blob);
        return blob;
    }

    void SetUp() override {
        VelmarCalData source;
        source.selfCalData = testing::filledSelfCalData();
        source.externalCalData = testing::filledExternalCalData();
        proxy_.blob = blobOf(source);
        // A new store starts out stale, so the flag is cleared here to make a later true the work
        // of the load.
        store_.derivedDataStale = false;
        untouched_ = blobOf(store_);
    }

    // Runs a load and returns its error code, 0 standing for no failure. After a failure the
    // record must still match the bytes taken in SetUp and the stale flag must still be clear.
    std::int32_t loadError() {
        const std::int32_t code = qxtest::raisedCode(
            [this] { detail::loadBlobFromHardware(proxy_, GetParam().operations, store_); });
        if (code != 0) {
            EXPECT_EQ(blobOf(store_), untouched_);
            EXPECT_FALSE(store_.derivedDataStale);
        }
        return code;
    }

    FakeBlobProxy proxy_;
    VelmarCalData store_;
    std::string untouched_;
};

TEST_P(BlobLoaderTest, ReadsTheReportedSizeAndReplacesTheRecord) {
    detail::loadBlobFromHardware(proxy_, GetParam().operations, store_);
    EXPECT_EQ(blobOf(store_), proxy_.blob);
    EXPECT_EQ(proxy_.calls,
              (std::vector<std::string>{GetParam().sizeCall,
                                        GetParam().readCall + (" " + std::to_string(proxy_.blob.size()))}));
    EXPECT_TRUE(store_.derivedDataStale);
}

TEST_P(BlobLoaderTest, SizesOutsideTheNonvolatileAreaFailBeforeAnyRead) {
    // The cases are zero, one byte past the limit (65537) and the largest 32-bit value.
    for (std::uint32_t size : {0u, qxVelmarQXFgenPlugin::kNonvolatileAreaBytes + 1, 0xFFFFFFFFu}) {
        SCOPED_TRACE(size);
        proxy_.reportedSize = size;
        // The log grows across loads, so each size starts with an empty one.
        proxy_.calls.clear();
        EXPECT_EQ(static_cast<std::uint32_t>(loadError()), GetParam().code);
        EXPECT_EQ(proxy_.calls, std::vector<std::string>{GetParam().sizeCall});
    }
}

TEST_P(BlobLoaderTest, OversizedBlobNamesItsSizeAndTheAreas) {
    // 0x10001 is 65537, one more than the 65536 bytes the area holds; both numbers must appear in
    // the error detail.
    proxy_.reportedSize = 0x10001;
    const qxtest::Raised refused =
        qxtest::raisedBy([this] { detail::loadBlobFromHardware(proxy_, GetParam().operations, store_); });
    ASSERT_TRUE(refused.raised) << "nothing thrown";
    EXPECT_THAT(refused.detail, HasSubstr(R"("usage":"kUsageTypeRequestedValue","value":65537)"));
    EXPECT_THAT(refused.detail, HasSubstr(R"("usage":"kUsageTypeMaxValue","value":65536)"));
}

TEST_P(BlobLoaderTest, ABlobFillingTheWholeAreaIsRead) {
    // Pads the blob with zero bytes to exactly 65536, the largest size still accepted.
    proxy_.blob.resize(qxVelmarQXFgenPlugin::kNonvolatileAreaBytes);
    try {
        detail::loadBlobFromHardware(proxy_, GetParam().operations, store_);
    } catch (const std::exception&) {  // the padded archive may not parse; the read is what counts
    }
    // Fatal on a mismatch, because the next line indexes the second call.
    ASSERT_EQ(proxy_.calls.size(), 2u);
    EXPECT_EQ(proxy_.calls[1], GetParam().readCall + std::string(" 65536"));
}

TEST_P(BlobLoaderTest, ShortReadFailsWithoutParsing) {
    // The size call still reports the full blob, so the read comes back one byte short of what was
    // asked.
    proxy_.bytesWithheld = 1;
    EXPECT_EQ(static_cast<std::uint32_t>(loadError()), GetParam().code);
}

TEST_P(BlobLoaderTest, DriverFailuresAreRaisedAsTheDriversStatus) {
    proxy_.sizeError = -52010;
    EXPECT_EQ(loadError(), -52010);
    EXPECT_EQ(proxy_.calls.size(), 1u);
    // The size error has to go first, or the second load would stop before it reaches the read.
    proxy_.sizeError = 0;
    proxy_.readError = -52011;
    EXPECT_EQ(loadError(), -52011);
}

INSTANTIATE_TEST_SUITE_P(BothBlobs, BlobLoaderTest, ::testing::ValuesIn(kBlobKinds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qxvelmarcaldata
