// Altered attribute-configuration documents imported into a simulated session of the loaded plug-in, on
// one and on two channels: each is either refused and leaves the session as it was (its gain, and a
// waveform made through the API that it still generates), or accepted and leaves a session that
// verifies, commits and exports.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "api/include/qxFgenVelmar.h"
#include "foundation/constants/AttributeIds.h"
#include "platform/ivi/ivi.h"
#include "tests/api/ConfigurationDocuments.h"
#include "tests/api/LoadedPlugin.h"
#include "tests/foundation/qxxlator/TempDirectory.h"
#include "tests/support/StatusCodes.h"

namespace alteredImportDocuments {

using qxtest::withoutTimeStampOf;

using qxVelmarQXFgenPlugin::attributeId::kArbGain;
using qxVelmarQXFgenPlugin::attributeId::kArbMarkerPosition;
using qxVelmarQXFgenPlugin::attributeId::kArbSampleRate;
using qxVelmarQXFgenPlugin::attributeId::kArbWaveformHandle;
using qxVelmarQXFgenPlugin::attributeId::kIviSparsemarkerWfmhandle;
using qxVelmarQXFgenPlugin::attributeId::kOutputMode;
using qxVelmarQXFgenPlugin::attributeId::kStreamingWaveformHandle;
using qxVelmarQXFgenPlugin::attributeId::kStreamingWaveformName;

// Interleaved across the channels: 1024 samples on one channel, 512 for each of two.
constexpr ViInt32 kInterleavedSamples = 2 * 512;
// Both gains are exact in binary, so the tests can compare them with EXPECT_EQ, and they differ,
// so that reading channel "0" tells whether an import took effect.
constexpr ViReal64 kDocumentGain = 0.25;
constexpr ViReal64 kSessionGain = 0.5;
// Samples per channel of the simulated board's waveform memory.
constexpr std::uint64_t kMemorySamples = 0x20000000 / 2;
// The handles an emptied memory allows: one per 64 samples.
constexpr std::uint64_t kHandlesOfEmptyMemory = kMemorySamples / 64;
// Expected where the samples do not divide evenly among the channels, as 5 or 3 samples on two
// channels.
constexpr ViStatus kInvalidWaveformData = static_cast<ViStatus>(0xBFFA2007);
// Expected for 3 samples per channel, be it a file of 3 on one channel or of 6 on two, and for a
// streaming waveform of 280 per channel, where 281 is accepted.
constexpr ViStatus kLengthTooSmall = static_cast<ViStatus>(0xBFFA8299);
// Expected from the commit, not the import: position 5000 lies past a waveform of 1024 or 512
// samples per channel.
constexpr ViStatus kMarkerBeyondWaveform = static_cast<ViStatus>(0xBFFA829C);
// Expected for one waveform 16 samples per channel longer than the memory, and for two of
// 150000000 each: either is below 268435456, their sum of 300000000 is not.
constexpr ViStatus kMemoryExceeded = static_cast<ViStatus>(0xBFFA82A4);
// Expected when an attribute chooses a handle or name that the document's own waveforms do not
// provide, even if the session holds a waveform under that handle before the import.
constexpr ViStatus kWaveformNotFound = static_cast<ViStatus>(0xBFFA829D);

// The bytes are copied as the host stores them, so the result is little-endian on a little-endian
// host.
std::string littleEndianDoubles(ViInt32 count, double value) {
    std::string bytes(static_cast<std::size_t>(count) * sizeof(double), '\0');
    for (ViInt32 i = 0; i < count; ++i)
        std::memcpy(bytes.data() + static_cast<std::size_t>(i) * sizeof(double), &value, sizeof(double));
    return bytes;
}

// The session, on the channels it is configured to, holds a waveform made through the API, selected on
// each channel, with a gain that differs from the document's; the document re-creates one waveform from a
// file under the same handle.
class AlteredImportDocuments : public qxtest::PluginSessionTest,
                               public ::testing::WithParamInterface<std::vector<std::string>> {
public:
    // The order matters: the document is exported while channel "0" still has the document's gain,
    // and only then does the session get its own. The export lists no waveform, since the one made
    // through the API has no file; the entry put in its place gives that handle a file to be
    // re-created from. If the empty list were not in the export, replace would throw and the test
    // would fail here.
    void SetUp() override {
        ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureChannels)(vi, channelList().c_str()), VI_SUCCESS);
        prepareSession();
        document = exportBuffer();
        const std::string noWaveforms = R"("arbitraryWaveforms": [])";
        document.replace(document.find(noWaveforms), noWaveforms.size(),
                         waveformEntry(std::to_string(apiWaveform), sampleFile, "1"));
        ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(vi, "0", kArbGain, kSessionGain), VI_SUCCESS);
    }

    // Back to the session the document was exported from; the gain of channel "0" is the document's.
    void prepareSession() {
        ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_reset)(vi), VI_SUCCESS);
        ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(vi, QXFGEN_VAL_OUTPUT_ARB), VI_SUCCESS);
        const std::vector<ViReal64> samples(kInterleavedSamples, 0.25);
        // The reset must lead to the same handle each time: the document keeps the number it was
        // built with in SetUp, while the alterations search it for the current apiWaveform.
        ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_CreateWaveformF64)(vi, "", kInterleavedSamples, samples.data(),
                                                            &apiWaveform),
                  VI_SUCCESS);
        for (const std::string& channel : GetParam())
            ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureArbWaveform)(vi, channel.c_str(), apiWaveform,
                                                                   kDocumentGain, 0),
                      VI_SUCCESS);
    }

    // Gives "0" for one channel and "0,1" for two, the form used both for configuring the session
    // and for a waveform's channel entry.
    std::string channelList() const {
        std::string list;
        for (const std::string& channel : GetParam())
            list += (list.empty() ? "" : ",") + channel;
        return list;
    }

    // SetUp writes this text into the document and the alterations later search for it or for
    // pieces of it, so spacing and field order have to stay as the search texts expect. The handle
    // and the file type are inserted as bare numbers, the other arguments in quotes.
    std::string waveformEntry(const std::string& handle, const std::string& file,
                              const std::string& fileType) const {
        return R"("arbitraryWaveforms": [
      {
         "handle": )" +
               handle + R"(,
         "channel": ")" +
               channelList() + R"(",
         "fileName": ")" +
               file + R"(",
         "byteOrder": 0,
         "fileType": )" +
               fileType + R"(
      }
   ])";
    }

    // The entity of one waveform of this test's channels per file, in the order given, each under its
    // handle (from 1 on when none are given).
    std::string waveformEntries(const std::vector<std::string>& files,
                                std::vector<ViInt32> handles = {}) const {
        // Two files without handles become handles 1 and 2. When handles are given there must be
        // at least one per file, as they are indexed without a check.
        std::string entries;
        for (std::size_t k = 0; k < files.size(); ++k) {
            const ViInt32 handle = handles.empty() ? static_cast<ViInt32>(k + 1) : handles[k];
            entries += (k == 0 ? "" : ", ") + std::string(R"({"handle": )") + std::to_string(handle) +
                       R"(, "channel": ")" + channelList() + R"(", "fileName": ")" + files[k] +
                       R"(", "byteOrder": 0, "fileType": 1})";
        }
        return R"("arbitraryWaveforms": [)" + entries + "]";
    }

    // A file of 16-bit samples, `perChannel` for each channel of the test, that holds no data on disk: a
    // check that reads it before it refuses it is slow and needs its size in memory.
    std::string sparseFile(const std::string& name, std::uint64_t perChannel) const {
        const std::string path = directory / name;
        // Creates the empty file first, because resize_file only works on an existing one. The
        // case beyond the memory then has 1073741888 bytes on two channels, still under the
        // 2147483647 a sample file may have, so it is the board's memory that refuses it and not
        // the file size limit.
        std::ofstream{path};
        std::filesystem::resize_file(path, perChannel * GetParam().size() * sizeof(std::int16_t));
        return path;
    }

    std::string exportBuffer() { return qxtest::exportDocument(vi); }
    ViStatus importBuffer(const std::string& text) { return qxtest::importDocument(vi, text); }
    // The description of the session's last error, read and cleared.
    std::string errorDescription() {
        ViStatus code = 0;
        // The call with size 0 only asks how many bytes the description needs; the second call
        // fetches it. Zero or a negative status yields an empty text.
        const ViStatus needed = QX_PLUGIN(qxFgenVelmar_GetError)(vi, &code, 0, VI_NULL);
        if (needed <= 0)
            return {};
        std::string description(static_cast<std::size_t>(needed), '\0');
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetError)(vi, &code, needed, description.data()), VI_SUCCESS);
        return description;
    }
    ViReal64 gain(const char* channel) {
        ViReal64 value = 0;
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViReal64)(vi, channel, kArbGain, &value), VI_SUCCESS);
        return value;
    }
    // Both steps are expectations rather than assertions, so the abort is still called when the
    // initiate fails and the session is not left generating for the next case.
    void expectGenerates() {
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_InitiateGeneration)(vi), VI_SUCCESS);
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_AbortGeneration)(vi), VI_SUCCESS);
    }

    // Has to be declared before sampleFile, whose initialiser writes into this directory: members
    // are initialised in the order of their declaration.
    const qxxlator::test::TempDirectory directory;
    // 2048 zero bytes, which are 1024 samples of 16 bits: the same length as the waveform made
    // through the API.
    const std::string sampleFile = directory.write("samples.bin", std::string(2 * kInterleavedSamples, '\0'));
    ViInt32 apiWaveform = -1;
    std::string document;
};

// One change to the exported document: `from` (a text of it) replaced by `to`.
struct Alteration {
    const char* what;
    // Both texts are computed from the running test, because the directory's path and the
    // waveform's handle are not known when the table is written.
    std::function<std::string(const AlteredImportDocuments&)> from;
    std::function<std::string(const AlteredImportDocuments&)> to;
    ViStatus refusal;                                             // VI_SUCCESS: the document is accepted
    std::optional<ViStatus> refusalOnTwoChannels = std::nullopt;  // when it differs
    const char* named = nullptr;                                  // a text the refusal's description holds
    ViStatus commitRefusal = VI_SUCCESS;  // of a document accepted with a tie, which the commit refuses
};

// An attribute entry as the export writes it, up to its value.
std::string attribute(ViAttr id, const char* name, const char* channel) {
    // The layout, line breaks and indentation included, has to equal the export's, since the
    // result is searched for in the document. It ends right before the value, so that a caller
    // appends the old value to find the entry and a new one to replace it.
    return R"("id": )" + std::to_string(id) + R"(,
         "name": ")" +
           name + R"(",
         "channel": ")" +
           channel + R"(",
         "value": )";
}

// Applies each row of the table to a fresh copy of the document, imports it and checks the outcome
// the row names. All rows share one session, so each must hand it on in the starting state: an
// accepted document is cleared away by preparing the session again, while a refused one must have
// changed nothing, which is what the checks prove.
TEST_P(AlteredImportDocuments, EachIsRefusedLeavingTheSessionOrAcceptedLeavingAWorkingOne) {
    const auto fileEntry = [](const AlteredImportDocuments& test) {
        return R"("fileName": ")" + test.sampleFile + '"';
    };
    // The content "/" is a marker for the directory itself; any other content is written to a file
    // of that name. The inner function captures by copy because it runs after the outer call, when
    // the references name and content may no longer be valid.
    const auto fileNamed = [](const std::string& name, const std::string& content) {
        return [=](const AlteredImportDocuments& test) {
            return R"("fileName": ")" +
                   (content == "/" ? test.directory.path().string() : test.directory.write(name, content)) +
                   '"';
        };
    };
    // Wraps a text that does not depend on the test in the form the table's columns take.
    const auto text = [](std::string fixed) { return [=](const AlteredImportDocuments&) { return fixed; }; };
    // The closing comma keeps handle 1 from matching the start of handle 10.
    const auto handleEntry = [](const AlteredImportDocuments& test) {
        return R"("handle": )" + std::to_string(test.apiWaveform) + ",";
    };
    // Replaces the whole waveform list, as the file name and the file type have to change
    // together: type 2 makes the import read the file as doubles.
    const auto f64Entry = [](double sample) {
        return [=](const AlteredImportDocuments& test) {
            return test.waveformEntry(
                std::to_string(test.apiWaveform),
                test.directory.write("samples.f64", littleEndianDoubles(kInterleavedSamples, sample)), "2");
        };
    };
    // The list exactly as SetUp inserted it. It serves as the text to search for and, in the rows
    // that leave the waveform alone, as its own replacement.
    const auto wholeWaveforms = [](const AlteredImportDocuments& test) {
        return test.waveformEntry(std::to_string(test.apiWaveform), test.sampleFile, "1");
    };
    // The number of files so far goes into the name, giving sparse0.bin and sparse1.bin, so that a
    // second file does not overwrite the first.
    const auto sparseWaveforms = [](std::vector<std::uint64_t> perChannel) {
        return [=](const AlteredImportDocuments& test) {
            std::vector<std::string> files;
            for (const std::uint64_t samples : perChannel)
                files.push_back(test.sparseFile("sparse" + std::to_string(files.size()) + ".bin", samples));
            return test.waveformEntries(files);
        };
    };
    const auto attributesStart = text(R"("attributes": [)");
    // The entry goes in front of the exported ones and ends in a comma, so the list must have at
    // least one entry after it to stay well formed.
    const auto sampleRate = [](const char* rate) {
        return [=](const AlteredImportDocuments&) {
            return R"("attributes": [{"id": )" + std::to_string(kArbSampleRate) +
                   R"(, "channel": "0", "value": )" + rate + "},";
        };
    };
    // Written with the value 0.25 because the export was taken while the channel had the
    // document's gain.
    const std::string gainEntry = attribute(kArbGain, "QXFGEN_ATTR_ARB_GAIN", "0") + "0.25";
    // The document whose waveform is `listed` and whose attributes start with attribute `id` (by default
    // the streaming waveform) set to `value` on the channels given (every channel of the test when none is).
    const auto choosing = [&](std::function<std::string(const AlteredImportDocuments&)> listed,
                              std::function<std::string(const AlteredImportDocuments&)> value,
                              ViAttr id = kStreamingWaveformHandle, std::vector<std::string> channels = {}) {
        // Returns a complete altered document, not a fragment, because two distant places change.
        // Its rows therefore search for the whole document and replace all of it.
        return [=](const AlteredImportDocuments& test) {
            std::string altered = test.document;
            const std::string waveforms = wholeWaveforms(test);
            altered.replace(altered.find(waveforms), waveforms.size(), listed(test));
            std::string entries = R"("attributes": [)";
            for (const std::string& channel : channels.empty() ? test.GetParam() : channels) {
                entries += R"({"id": )" + std::to_string(id) + R"(, "channel": ")" + channel +
                           R"(", "value": )" + value(test) + "},";
            }
            // The position of the first brace in entries is the length of the opening text before
            // it, 15 characters, which is just the stretch of the document to overwrite. The
            // exported attributes follow the new ones, joined by the last entry's comma.
            return altered.replace(altered.find(R"("attributes": [)"), entries.find('{'), entries);
        };
    };
    const auto wholeDocument = [](const AlteredImportDocuments& test) { return test.document; };
    const auto apiHandle = [](const AlteredImportDocuments& test) {
        return std::to_string(test.apiWaveform);
    };
    // Two bytes for each sample of each channel: 281 per channel on two channels make a file of
    // 1124 bytes. The waveform keeps the handle of the one made through the API.
    const auto waveformOf = [](std::uint64_t perChannel) {
        return [=](const AlteredImportDocuments& test) {
            return test.waveformEntry(
                std::to_string(test.apiWaveform),
                test.directory.write("streamed.bin",
                                     std::string(2 * perChannel * test.GetParam().size(), '\0')),
                "1");
        };
    };
    // Leaves the session's own handle out of the document, so a row can choose either a waveform
    // only the document has or one only the session had.
    const auto waveformUnder1000 = [](const AlteredImportDocuments& test) {
        return test.waveformEntry("1000", test.sampleFile, "1");
    };

    // Replaces what handleEntry finds, so it keeps the comma. The maximum follows from the memory:
    // 268435456 samples / 64 = 4194304 handles, of which 4194304 itself is refused and 4194303
    // accepted.
    const auto handleOf = [&](std::uint64_t handle) {
        return text(R"("handle": )" + std::to_string(handle) + ",");
    };
    // Two waveforms of the document under handle 1234, of these files in this order.
    const auto listedTwice = [](std::function<std::string(const AlteredImportDocuments&)> first,
                                std::function<std::string(const AlteredImportDocuments&)> second) {
        // Run with the good file last and with it first, to show that the refusal is for the
        // repeated handle and does not depend on which entry is read first.
        return [=](const AlteredImportDocuments& test) {
            return test.waveformEntries({first(test), second(test)}, {1234, 1234});
        };
    };
    // The document's only waveform under handle 1000, which the session lacks, generated on every channel
    // with its marker at `position`.
    const auto markerOnWaveform1000 = [&](const char* position) {
        // First lists waveform 1000 and puts the marker position in front of the attributes, then
        // moves every channel's selection from the session's handle to 1000. Without that second
        // step the selection would name a waveform the document no longer lists.
        return [=](const AlteredImportDocuments& test) {
            std::string altered = choosing(waveformUnder1000, text(position), kArbMarkerPosition)(test);
            for (const std::string& channel : test.GetParam()) {
                const std::string selected =
                    attribute(kArbWaveformHandle, "QXFGEN_ATTR_ARB_WAVEFORM_HANDLE", channel.c_str());
                // If a channel's selection is not in the document, find returns npos and the
                // replace below throws, so a changed export layout cannot go unnoticed.
                const std::size_t at = altered.find(selected + std::to_string(test.apiWaveform));
                altered.replace(at, selected.size() + std::to_string(test.apiWaveform).size(),
                                selected + "1000");
            }
            return altered;
        };
    };
    const auto samplesFile = [](const AlteredImportDocuments& test) { return test.sampleFile; };
    // Six bytes, a file that a single channel refuses as too short; listed beside the good file
    // under one handle, it would give another error if it were judged on its own first.
    const auto threeSamplesFile = [](const AlteredImportDocuments& test) {
        return test.directory.write("three.bin", std::string(6, '\0'));
    };

    // Each row gives its label, the text to find, its replacement and the expected status, then,
    // where needed, a different status for two channels, a text of the error description and the
    // commit's status. Lengths are where the two setups differ: 6 samples are accepted on one
    // channel but leave only 3 for each of two, and 5 cannot be shared by two at all.
    const Alteration alterations[] = {
        {"unaltered", text("\"formatVersion\""), text("\"formatVersion\""), VI_SUCCESS},
        {"missing file", fileEntry, text(R"("fileName": "/nonexistent/samples.bin")"),
         qxtest::kIviInvalidValue},
        {"empty file", fileEntry, fileNamed("empty.bin", ""), static_cast<ViStatus>(0xBFFA8288)},
        {"file of 3 bytes", fileEntry, fileNamed("short.bin", "abc"), qxtest::kIviInstrumentStatus},
        {"folder as file", fileEntry, fileNamed("", "/"), qxtest::kIviInvalidValue},
        {"handle -1", handleEntry, text(R"("handle": -1,)"), qxtest::kIviValueNotSupported},
        {"sample 1.5", wholeWaveforms, f64Entry(1.5), qxtest::kIviInvalidValue},
        {"sample 1.0", wholeWaveforms, f64Entry(1.0), VI_SUCCESS},
        {"sample NaN", wholeWaveforms, f64Entry(std::numeric_limits<double>::quiet_NaN()),
         qxtest::kIviInvalidValue},
        {"5 samples", fileEntry, fileNamed("five.bin", std::string(10, '\0')), VI_SUCCESS,
         kInvalidWaveformData},
        {"6 samples", fileEntry, fileNamed("six.bin", std::string(12, '\0')), VI_SUCCESS, kLengthTooSmall},
        {"3 samples", fileEntry, fileNamed("three.bin", std::string(6, '\0')), kLengthTooSmall,
         kInvalidWaveformData},
        {"a file longer than the memory", wholeWaveforms, sparseWaveforms({kMemorySamples + 16}),
         kMemoryExceeded},
        {"two files that fit alone but not together", wholeWaveforms, sparseWaveforms({150000000, 150000000}),
         kMemoryExceeded},
        {"streaming a waveform of the document", wholeDocument, choosing(wholeWaveforms, apiHandle),
         VI_SUCCESS},
        {"streaming on channel 0 alone", wholeDocument,
         choosing(wholeWaveforms, apiHandle, kStreamingWaveformHandle, {"0"}), VI_SUCCESS},
        {"streaming a waveform the session lacks", wholeDocument, choosing(waveformUnder1000, text("1000")),
         VI_SUCCESS},
        {"streaming a waveform of 281 samples", wholeDocument, choosing(waveformOf(281), apiHandle),
         VI_SUCCESS},
        {"streaming a waveform of 280 samples", wholeDocument, choosing(waveformOf(280), apiHandle),
         kLengthTooSmall},
        {"streaming a waveform the document does not list", wholeDocument,
         choosing(waveformUnder1000, apiHandle), kWaveformNotFound},
        {"streaming a waveform by a name", wholeDocument,
         choosing(wholeWaveforms, text(R"("wave")"), kStreamingWaveformName), kWaveformNotFound},
        {"a sparse marker on a waveform the session lacks", wholeDocument,
         choosing(waveformUnder1000, text("1000"), kIviSparsemarkerWfmhandle, {"Marker0"}), VI_SUCCESS},
        {"a sparse marker on a waveform the document does not list", wholeDocument,
         choosing(waveformUnder1000, apiHandle, kIviSparsemarkerWfmhandle, {"Marker0"}), kWaveformNotFound},
        {"handle 2e9", handleEntry, text(R"("handle": 2000000000,)"), qxtest::kIviValueNotSupported},
        {"handle of the emptied memory's maximum", handleEntry, handleOf(kHandlesOfEmptyMemory),
         qxtest::kIviValueNotSupported, std::nullopt, "4194304"},
        {"the highest handle of the emptied memory, past today's free memory's", handleEntry,
         handleOf(kHandlesOfEmptyMemory - 1), VI_SUCCESS},
        {"one handle listed twice, the good file last", wholeWaveforms,
         listedTwice(threeSamplesFile, samplesFile), qxtest::kIviInvalidValue, std::nullopt, "1234"},
        {"one handle listed twice, the good file first", wholeWaveforms,
         listedTwice(samplesFile, threeSamplesFile), qxtest::kIviInvalidValue, std::nullopt, "1234"},
        {"a marker position past the end of the waveform", wholeDocument,
         choosing(wholeWaveforms, text("5000"), kArbMarkerPosition), VI_SUCCESS, std::nullopt, nullptr,
         kMarkerBeyondWaveform},
        {"a marker position past the end of a waveform the session lacks", wholeDocument,
         markerOnWaveform1000("5000"), VI_SUCCESS, std::nullopt, nullptr, kMarkerBeyondWaveform},
        {"a negative marker position on a waveform the session lacks", wholeDocument,
         markerOnWaveform1000("-5"), qxtest::kIviInvalidValue},
        {"a marker position within the document's longer waveform", wholeDocument,
         choosing(waveformOf(6000), text("5000"), kArbMarkerPosition), VI_SUCCESS},
        {"a sparse marker on waveform 4321, which the document does not list", wholeDocument,
         choosing(waveformUnder1000, text("4321"), kIviSparsemarkerWfmhandle, {"Marker0"}), kWaveformNotFound,
         std::nullopt, "4321"},
        {"handle 1000", handleEntry, handleOf(1000), VI_SUCCESS},
        {"output mode 77", text(attribute(kOutputMode, "QXFGEN_ATTR_OUTPUT_MODE", "0") + "1"),
         text(attribute(kOutputMode, "QXFGEN_ATTR_OUTPUT_MODE", "0") + "77"), qxtest::kIviInvalidValue},
        {"sample rate 1e99", attributesStart, sampleRate("1e99"), qxtest::kIviInvalidValue},
        {"sample rate -5", attributesStart, sampleRate("-5"), qxtest::kIviInvalidValue},
        {"sample rate 1e6", attributesStart, sampleRate("1e6"), VI_SUCCESS},
        {"unknown channel", text(gainEntry), text(attribute(kArbGain, "QXFGEN_ATTR_ARB_GAIN", "7") + "0.25"),
         qxtest::kIviUnknownChannelName},
        {"value of another type", text(gainEntry),
         text(attribute(kArbGain, "QXFGEN_ATTR_ARB_GAIN", "0") + R"("0.25")"), qxtest::kIviInvalidValue},
        {"unknown id", text(gainEntry), text(attribute(1259999, "QXFGEN_ATTR_ARB_GAIN", "0") + "0.25"),
         static_cast<ViStatus>(0xBFFA000C)},
    };
    for (const Alteration& alteration : alterations) {
        SCOPED_TRACE(alteration.what);
        // Starts from the unaltered document each time, so alterations do not add up from row to
        // row.
        std::string altered = document;
        const std::string from = alteration.from(*this);
        // Guards against a row that no longer alters anything because the export's wording
        // changed; the missing text is printed.
        ASSERT_NE(altered.find(from), std::string::npos) << from;
        altered.replace(altered.find(from), from.size(), alteration.to(*this));
        // Taken per row and right before the import, as the state a refused document has to leave
        // behind.
        const std::string before = exportBuffer();
        // Clears an error left by an earlier row, so that the description read further down can
        // only come from this import.
        errorDescription();
        const ViStatus status = importBuffer(altered);

        // The second status applies only with two channels and only if the row sets one; otherwise
        // both setups expect the same.
        const ViStatus refusal = GetParam().size() == 2 && alteration.refusalOnTwoChannels
                                     ? *alteration.refusalOnTwoChannels
                                     : alteration.refusal;
        if (refusal == VI_SUCCESS) {
            EXPECT_EQ(status, VI_SUCCESS);
            // A read, as the commit, meets a tie the import left pending.
            if (alteration.commitRefusal == VI_SUCCESS) {
                // The session had 0.5 on this channel, so reading 0.25 shows that the document's
                // attributes were applied.
                EXPECT_EQ(gain("0"), kDocumentGain);
            }
            EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_Commit)(vi), alteration.commitRefusal);
            // Exported even after a refused commit. The file name in it shows that the waveform
            // came from the document's file, as one made through the API is not exported, and the
            // session must accept its own export.
            const std::string exported = exportBuffer();
            EXPECT_THAT(exported, ::testing::HasSubstr(R"("fileName")"));
            EXPECT_EQ(importBuffer(exported), VI_SUCCESS);
            // Removes what the accepted document left and sets the session's gain again as SetUp
            // does. These are needed by the rows that follow, hence the assertion.
            prepareSession();
            ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(vi, "0", kArbGain, kSessionGain),
                      VI_SUCCESS);
        } else {
            EXPECT_EQ(status, refusal);
            // Read directly after the import, before the calls below can report into the same
            // session.
            if (alteration.named != nullptr) {
                EXPECT_THAT(errorDescription(), ::testing::HasSubstr(alteration.named));
            }
            EXPECT_EQ(gain("0"), kSessionGain);
            // Each export has its own time stamp, so it is taken out of both before they are
            // compared.
            EXPECT_EQ(withoutTimeStampOf(exportBuffer()), withoutTimeStampOf(before));
            // The export does not list the waveform made through the API, so equal exports cannot
            // show that it survived; generating it does.
            expectGenerates();
        }
    }
}

// A session that took the highest handle an import accepts makes its next waveforms under handles the
// import accepts too, so that it imports its own export.
TEST_P(AlteredImportDocuments, AfterTheHighestHandleTheSessionImportsItsOwnExport) {
    const std::string handle = R"("handle": )" + std::to_string(apiWaveform) + ",";
    std::string highest = document;
    // Puts the waveform under handle 4194303, the last one an import accepts.
    highest.replace(highest.find(handle), handle.size(),
                    R"("handle": )" + std::to_string(kHandlesOfEmptyMemory - 1) + ",");
    ASSERT_EQ(importBuffer(highest), VI_SUCCESS) << errorDescription();
    // Simply counting on from 4194303 would give 4194304, which an import refuses, so the next
    // handles have to come from below. Two are made so that more than the first one after the
    // highest is checked.
    for (int made = 0; made < 2; ++made) {
        ViInt32 fromFile = -1;
        ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_CreateWaveformFromFileI16)(
                      vi, channelList().c_str(), sampleFile.c_str(), QXFGEN_VAL_LITTLE_ENDIAN, &fromFile),
                  VI_SUCCESS);
        EXPECT_LT(static_cast<std::uint64_t>(fromFile), kHandlesOfEmptyMemory);
    }
    const std::string exported = exportBuffer();
    EXPECT_EQ(importBuffer(exported), VI_SUCCESS) << errorDescription();
    // Importing and exporting again must give the same document, the new handles included.
    EXPECT_EQ(withoutTimeStampOf(exportBuffer()), withoutTimeStampOf(exported));
}

// The handles of an import are bounded by the memory it empties, not by what is free before it.
TEST_P(AlteredImportDocuments, AFullSessionImportsItsOwnExport) {
    ViInt32 fromFile = -1;
    // Made from a file because only such waveforms appear in the export. Selecting it on each
    // channel below makes the exported selections name a waveform the document can re-create.
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_CreateWaveformFromFileI16)(vi, channelList().c_str(), sampleFile.c_str(),
                                                                QXFGEN_VAL_LITTLE_ENDIAN, &fromFile),
              VI_SUCCESS);
    for (const std::string& channel : GetParam())
        ASSERT_EQ(
            QX_PLUGIN(qxFgenVelmar_ConfigureArbWaveform)(vi, channel.c_str(), fromFile, kDocumentGain, 0),
            VI_SUCCESS);
    ViInt32 handles = 0;
    ViInt32 quantum = 0;
    ViInt32 minimum = 0;
    ViInt32 largest = 0;
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_QueryArbWfmCapabilities)(vi, &handles, &quantum, &minimum, &largest),
              VI_SUCCESS);
    ViInt32 filling = -1;
    // Rounds the largest free length down to a whole number of quanta: with 1000 free and a
    // quantum of 64 it would be 15 * 64 = 960.
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_AllocateWaveform)(vi, "", largest / quantum * quantum, &filling),
              VI_SUCCESS);
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_QueryArbWfmCapabilities)(vi, &handles, &quantum, &minimum, &largest),
              VI_SUCCESS);
    // Confirms the precondition of this test. A limit on handles taken from the free memory would
    // now be 0 and refuse every handle in the document.
    ASSERT_EQ(handles, 0) << "the memory holds no further waveform";

    const std::string exported = exportBuffer();
    EXPECT_EQ(importBuffer(exported), VI_SUCCESS) << errorDescription();
    EXPECT_EQ(withoutTimeStampOf(exportBuffer()), withoutTimeStampOf(exported));
    // After the import the selected waveform is the one re-created from the file, so this shows
    // that its samples and selection are usable, not merely listed.
    expectGenerates();
}

// Runs every test above twice, with the parameter as the session's channel list. Two channels
// halve the samples each one gets from the same file.
INSTANTIATE_TEST_SUITE_P(OnOneAndTwoChannels, AlteredImportDocuments,
                         ::testing::Values(std::vector<std::string>{"0"},
                                           std::vector<std::string>{"0", "1"}));

}  // namespace alteredImportDocuments
