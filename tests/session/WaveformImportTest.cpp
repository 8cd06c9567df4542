// The waveforms of an attribute-configuration document re-created in a session on a simulated two-channel
// board, through the document's waveform entity as an import runs it: checked whole, then created once the
// import has cleared the waveform memory.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "impexp/importexport/AttributeValueRetargeterMap.h"
#include "qxFgenImportExport/ArbWaveformJSONParser.h"
#include "session/VelmarQXFgenSession.h"
#include "tests/impexp/ImportTestSupport.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// A file of doubles in the test's temporary folder, removed at the end.
class DoublesFile {
public:
    explicit DoublesFile(const std::string& name)
        : path_(std::filesystem::temp_directory_path() /
                ("qx-import-" + std::to_string(::getpid()) + "-" + name)) {}
    ~DoublesFile() { std::filesystem::remove(path_); }

    void write(std::size_t count, double value) const {
        const std::vector<double> samples(count, value);
        std::ofstream(path_, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(samples.data()),
                   static_cast<std::streamsize>(count * sizeof(double)));
    }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

class WaveformImportTest : public ::testing::Test {
protected:
    boost::shared_ptr<rapidjson::Document> documentOf(std::int32_t handle) const {
        return impexptest::parsedDocument(impexptest::documentText(
            R"("arbitraryWaveforms": [])", R"("arbitraryWaveforms": [{"handle": )" + std::to_string(handle) +
                                               R"(, "channel": "0,1", "fileName": ")" + file.path() +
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
    const DoublesFile file{"samples.f64"};
    impexp::ChannelMap channelMap;
    impexp::AttributeValueRetargeterMap retargeters;
    const impexp::DeviceNames names;
    qxFgenImportExport::ArbWaveformJSONParser parser{*session};
};

TEST_F(WaveformImportTest, AFileWaveformHasOneLengthThroughTheApiAndTheImport) {
    file.write(128, 0.125);
    std::uint32_t handle = 0;
    session->createWaveformFromFileF64("", file.path().c_str(), 0, handle);
    EXPECT_EQ(lengthOf(handle), 64u);

    session->clearArbMemory("");
    parse(documentOf(3));
    EXPECT_EQ(lengthOf(3), 64u);
}

// A file changed between the check and the creation changes nothing: the samples are read once.
TEST_F(WaveformImportTest, TheSamplesCreatedAreThoseTheCheckRead) {
    file.write(128, 0.125);
    const auto document = documentOf(2);
    check(document);
    file.write(6, 1.5);
    session->clearArbMemory("");
    parse(document);
    EXPECT_EQ(lengthOf(2), 64u);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
