// The waveforms of an attribute-configuration document re-created in a session on a simulated two-channel
// board, through the document's waveform entity as an import runs it: checked whole, then created once the
// import has cleared the waveform memory.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "impexp/importexport/AttributeValueRetargeterMap.h"
#include "qxFgenImportExport/ArbWaveformJSONParser.h"
#include "session/VelmarQXFgenSession.h"
#include "tests/foundation/qxxlator/TempDirectory.h"
#include "tests/impexp/ImportTestSupport.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// The bytes of `count` doubles of one value.
std::string doubles(std::size_t count, double value) {
    std::string bytes(count * sizeof(double), '\0');
    for (std::size_t i = 0; i < count; ++i)
        std::memcpy(bytes.data() + i * sizeof(double), &value, sizeof(double));
    return bytes;
}

class WaveformImportTest : public ::testing::Test {
protected:
    boost::shared_ptr<rapidjson::Document> documentOf(std::int32_t handle) const {
        return impexptest::parsedDocument(impexptest::documentText(
            R"("arbitraryWaveforms": [])", R"("arbitraryWaveforms": [{"handle": )" + std::to_string(handle) +
                                               R"(, "channel": "0,1", "fileName": ")" + file +
                                               R"(", "byteOrder": 0, "fileType": 2}])"));
    }
    void check(const boost::shared_ptr<rapidjson::Document>& document) {
        parser.check(document, channelMap, retargeters, names.begin(), names.end(), names.begin());
    }
    void parse(const boost::shared_ptr<rapidjson::Document>& document) {
        parser.parse(document, channelMap, retargeters, names.begin(), names.end(), names.begin());
    }
    std::uint32_t lengthOf(std::uint32_t handle) {
        return session->getHardware()
            ->wfmEngine()
            .getWaveformTable()
            .findWaveformEntryByHandle(handle)
            ->second->getMetaData()
            .length;
    }

    ChanCapInfo table{std::vector<std::int32_t>{0, 1}};
    qxslid::ChannelStringContext context{table};
    ChannelConfigurationLock lock;
    std::shared_ptr<VelmarQXFgenSession> session = makeSimulatedVelmarQXFgenSession(context, lock, 0x78DA);
    const qxxlator::test::TempDirectory directory;
    const std::string file = directory / "samples.f64";
    impexp::ChannelMap channelMap;
    impexp::AttributeValueRetargeterMap retargeters;
    const impexp::DeviceNames names;
    qxFgenImportExport::ArbWaveformJSONParser parser{*session};
};

TEST_F(WaveformImportTest, AFileWaveformHasOneLengthThroughTheApiAndTheImport) {
    directory.write("samples.f64", doubles(128, 0.125));
    std::uint32_t handle = 0;
    session->createWaveformFromFileF64("", file.c_str(), 0, handle);
    EXPECT_EQ(lengthOf(handle), 64u);

    session->clearArbMemory("");
    parse(documentOf(3));
    EXPECT_EQ(lengthOf(3), 64u);
}

// A file changed between the check and the creation changes nothing: the samples are read once.
TEST_F(WaveformImportTest, TheSamplesCreatedAreThoseTheCheckRead) {
    directory.write("samples.f64", doubles(128, 0.125));
    const auto document = documentOf(2);
    check(document);
    directory.write("samples.f64", doubles(6, 1.5));
    session->clearArbMemory("");
    parse(document);
    EXPECT_EQ(lengthOf(2), 64u);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
