// Attribute-configuration imports through the loaded plug-in, on one and on two channels: an import
// refused for any reason leaves every attribute of the public header reading as before, on a session never
// read and on a used one; and a session whose waveforms, sequences, scripts or lists are gone again
// imports its own export.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "api/include/qxFgenVelmar.h"
#include "platform/ivi/ivi.h"
#include "tests/api/AttributeValues.h"
#include "tests/api/ConfigurationDocuments.h"
#include "tests/api/HeaderAttributes.h"
#include "tests/api/LoadedPlugin.h"
#include "tests/api/ModelSession.h"
#include "tests/foundation/qxxlator/TempDirectory.h"
#include "tests/support/StatusCodes.h"

namespace importRefusalsAndRoundTrips {

using qxtest::exportDocument;
using qxtest::importDocument;
using qxtest::withoutTimeStampOf;

// Every readable attribute of the header on each name of its scope ("NAME@Marker1"), as read.
using Readings = std::map<std::string, qxtest::Reading>;

std::vector<std::string> scopeNames(ViSession vi, const qxtest::HeaderAttribute& line) {
    if (line.scope == "per session")
        return {""};
    if (line.scope == "per channel") {
        ViInt32 channels = 0;
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViInt32)(vi, "", IVI_ATTR_CHANNEL_COUNT, &channels),
                  VI_SUCCESS);
        std::vector<std::string> names;
        for (ViInt32 channel = 0; channel < channels; ++channel)
            names.push_back(std::to_string(channel));
        return names;
    }
    // The name after the last instance is empty.
    std::vector<std::string> names;
    ViConstString name = nullptr;
    for (ViInt32 index = 1;
         Ivi_GetNthRepCapName(vi, qxtest::repeatedCapabilityOf(line).c_str(), index, &name) == VI_SUCCESS &&
         name != nullptr && *name != '\0';
         ++index)
        names.push_back(name);
    EXPECT_FALSE(names.empty()) << line.scope;
    Ivi_ClearErrorInfo(vi);
    return names;
}

Readings readEveryAttribute(ViSession vi) {
    Readings readings;
    for (const qxtest::HeaderAttribute& line : qxtest::headerAttributes()) {
        if (line.access == "not supported")
            continue;
        for (const std::string& name : scopeNames(vi, line))
            readings[line.name + "@" + name] = qxtest::readAttribute(vi, name.c_str(), line.id, line.type);
    }
    Ivi_ClearErrorInfo(vi);
    return readings;
}

// The readings that differ, one line each, or "" when none does.
std::string differences(const Readings& before, const Readings& after) {
    std::string found;
    for (const auto& [key, reading] : before) {
        const auto now = after.find(key);
        if (now == after.end() || !(now->second == reading)) {
            found +=
                key + ": " + reading.value + " (" + std::to_string(reading.status) + ") became " +
                (now == after.end() ? std::string("nothing")
                                    : now->second.value + " (" + std::to_string(now->second.status) + ")") +
                "\n";
        }
    }
    return found;
}

constexpr ViInt32 kSamplesPerChannel = 512;
constexpr ViStatus kDamagedDocument = static_cast<ViStatus>(0xBFFA87B6);
constexpr ViStatus kNewerFormat = static_cast<ViStatus>(0xBFFA87B3);
constexpr ViStatus kAgainstTheSchema = static_cast<ViStatus>(0xBFFA87B7);

// The session commits, then generates a waveform made after it.
void expectCommitsAndGenerates(qxtest::ModelSession& session) {
    ViStatus code = 0;
    EXPECT_EQ(qxtest::commit(session.vi), VI_SUCCESS) << qxtest::errorText(session.vi, code);
    session.play(session.create(kSamplesPerChannel));
    EXPECT_EQ(qxtest::initiate(session.vi), VI_SUCCESS) << qxtest::errorText(session.vi, code);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_AbortGeneration)(session.vi), VI_SUCCESS);
}

// The waveform every document lists, made from a file of zeros under the handle of the waveform its
// session generated.
struct DocumentSource {
    std::string document;
    ViInt32 waveform = -1;
    std::string channels;
};

class ImportRefusalsAndRoundTrips : public ::testing::TestWithParam<const char*> {
public:
    // An entry of one attribute, placed last among the document's attributes, so that it counts.
    static std::string withAttribute(std::string document, ViAttr id, const std::string& channel,
                                     const std::string& value) {
        const std::size_t attributes = document.find(R"("attributes": [)");
        const std::size_t end = document.find(']', attributes);
        const bool none = document.find('{', attributes) > end;
        return document.insert(end, (none ? R"({"id": )" : R"(, {"id": )") + std::to_string(id) +
                                        R"(, "channel": ")" + channel + R"(", "value": )" + value + "}");
    }
    // The entry of the document's one waveform, made from `file`, of type 1 (16-bit) or 2 (doubles), with
    // the members of the sparse marker it carries, if any.
    std::string waveformEntry(const std::string& file, const std::string& fileType, ViInt32 handle,
                              const std::string& sparseMarker = "") const {
        return R"("arbitraryWaveforms": [{"handle": )" + std::to_string(handle) + R"(, "channel": ")" +
               source.channels + R"(", "fileName": ")" + file + R"(", "byteOrder": 0, "fileType": )" +
               fileType + (sparseMarker.empty() ? "" : R"(, "sparseMarker": {)" + sparseMarker + "}") + "}]";
    }
    std::string withWaveforms(std::string document, const std::string& entry) const {
        const std::regex listed(R"("arbitraryWaveforms": \[[^\]]*\])");
        return std::regex_replace(document, listed, entry);
    }
    std::string zerosFile() const {
        return directory.write("zeros.bin",
                               std::string(sizeof(std::int16_t) * kSamplesPerChannel * channelCount(), '\0'));
    }
    std::string doublesFile(double sample) const {
        std::string bytes(sizeof(double) * kSamplesPerChannel * channelCount(), '\0');
        for (std::size_t at = 0; at < bytes.size(); at += sizeof(double))
            std::memcpy(bytes.data() + at, &sample, sizeof(double));
        return directory.write("doubles.f64", bytes);
    }
    // A file of zeros, 16-bit, of `perChannel` samples on every channel.
    std::string zerosFileOf(ViInt32 perChannel) const {
        return directory.write("zeros" + std::to_string(perChannel) + ".bin",
                               std::string(sizeof(std::int16_t) * perChannel * channelCount(), '\0'));
    }
    std::size_t channelCount() const {
        return std::string(GetParam()).find("2CH") == std::string::npos ? 1 : 2;
    }

    // A session generating a waveform on every channel at a gain of its own, exported, the waveform then
    // listed from a file.
    void SetUp() override {
        qxtest::ModelSession session(GetParam());
        ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(session.vi, QXFGEN_VAL_OUTPUT_ARB), VI_SUCCESS);
        source.waveform = session.create(kSamplesPerChannel);
        ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureArbWaveform)(session.vi, "", source.waveform, 0.25, 0.0),
                  VI_SUCCESS);
        source.channels = channelCount() == 1 ? "0" : "0,1";
        source.document =
            withWaveforms(exportDocument(session.vi), waveformEntry(zerosFile(), "1", source.waveform));
    }

    const qxxlator::test::TempDirectory directory;
    DocumentSource source;
};

// A refused import, made on a session: its code.
struct Refusal {
    const char* what;
    std::function<ViStatus(ViSession, const ImportRefusalsAndRoundTrips&)> import;
    ViStatus code;
};

std::vector<Refusal> refusals() {
    using Test = ImportRefusalsAndRoundTrips;
    const auto buffer = [](std::function<std::string(const Test&)> document) {
        return [=](ViSession vi, const Test& test) { return importDocument(vi, document(test)); };
    };
    const auto attribute = [&](ViAttr id, const char* channel, const char* value) {
        return buffer(
            [=](const Test& test) { return Test::withAttribute(test.source.document, id, channel, value); });
    };
    const auto waveform = [&](std::function<std::string(const Test&)> entry) {
        return buffer(
            [=](const Test& test) { return test.withWaveforms(test.source.document, entry(test)); });
    };
    return {
        {"a file that is not there",
         [](ViSession vi, const Test&) {
             return QX_PLUGIN(qxFgenVelmar_ImportAttributeConfigurationFile)(vi,
                                                                             "/nonexistent/document.json");
         },
         static_cast<ViStatus>(0xBFFA0003)},
        {"a text that is no document", buffer([](const Test&) { return std::string("{not json"); }),
         kDamagedDocument},
        {"a document of another format", buffer([](const Test& test) {
             return std::regex_replace(
                 test.source.document,
                 std::regex(R"re("(formatVersion|oldestCompatibleFormatVersion)": [0-9]+)re"), R"("$1": 99)");
         }),
         kNewerFormat},
        {"a terminal name the board lacks",
         attribute(QXFGEN_ATTR_MARKER_EVENT_OUTPUT_TERMINAL, "Marker0", R"("NoSuchTerminal")"),
         qxtest::kIviInvalidValue},
        {"output mode 77", attribute(QXFGEN_ATTR_OUTPUT_MODE, "0", "77"), qxtest::kIviInvalidValue},
        {"a waveform file that is not there", waveform([](const Test& test) {
             return test.waveformEntry("/nonexistent/samples.bin", "1", test.source.waveform);
         }),
         qxtest::kIviInvalidValue},
        {"a sample of 1.5", waveform([](const Test& test) {
             return test.waveformEntry(test.doublesFile(1.5), "2", test.source.waveform);
         }),
         qxtest::kIviInvalidValue},
        {"waveform handle -1",
         waveform([](const Test& test) { return test.waveformEntry(test.zerosFile(), "1", -1); }),
         qxtest::kIviValueNotSupported},
        {"a streaming handle the document lacks",
         attribute(QXFGEN_ATTR_STREAMING_WAVEFORM_HANDLE, "0", "1000"),
         qxtest::kErrorSpecifiedWaveformNotFound},
        {"a sparse marker on a waveform the document lacks",
         attribute(IVIFGEN_ATTR_SPARSEMARKER_WFMHANDLE, "Marker0", "1000"),
         qxtest::kErrorSpecifiedWaveformNotFound},
        {"a sample rate past the board's", attribute(QXFGEN_ATTR_ARB_SAMPLE_RATE, "0", "1e99"),
         qxtest::kIviInvalidValue},
        {"a sparse-marker index past 32 bits", waveform([](const Test& test) {
             return test.waveformEntry(test.zerosFile(), "1", test.source.waveform,
                                       R"("name": "edge", "indexes": [4294967296], "destination": "PFI0")");
         }),
         qxtest::kIviInvalidValue},
        {"a sparse-marker index past the end of its waveform", waveform([](const Test& test) {
             return test.waveformEntry(test.zerosFile(), "1", test.source.waveform,
                                       R"("name": "edge", "indexes": [0, 5000], "destination": "PFI0")");
         }),
         static_cast<ViStatus>(0xBFFA829C)},
        {"a sparse marker without its indexes", waveform([](const Test& test) {
             return test.waveformEntry(test.zerosFile(), "1", test.source.waveform,
                                       R"("name": "edge", "destination": "PFI0")");
         }),
         kAgainstTheSchema},
    };
}

// The document every refusal alters is accepted as it is.
TEST_P(ImportRefusalsAndRoundTrips, TheUnalteredDocumentIsAccepted) {
    qxtest::ModelSession session(GetParam());
    ViStatus code = 0;
    EXPECT_EQ(importDocument(session.vi, source.document), VI_SUCCESS) << qxtest::errorText(session.vi, code);
    expectCommitsAndGenerates(session);
}

// A document exported while the marker position was kept as a sparse marker, named as its waveform was
// made, lists that marker with the waveform: the import places the position again and lists no sparse
// marker for it.
TEST_P(ImportRefusalsAndRoundTrips, AMarkerPositionListedAsItsWaveformsMarkerIsNoSparseMarker) {
    // The name the driver makes for a waveform created by handle.
    const std::string madeName = "cef2f2637054ceca09186954adb08ad" + std::to_string(source.waveform);
    const std::string document = withAttribute(
        withWaveforms(source.document,
                      waveformEntry(zerosFile(), "1", source.waveform,
                                    R"("name": ")" + madeName + R"(", "indexes": [8], "destination": "")")),
        QXFGEN_ATTR_ARB_MARKER_POSITION, "0", "8");
    qxtest::ModelSession session(GetParam());
    ViStatus code = 0;
    ASSERT_EQ(importDocument(session.vi, document), VI_SUCCESS) << qxtest::errorText(session.vi, code);
    EXPECT_TRUE(session.markers().empty());
    const qxtest::Reading position =
        qxtest::readAttribute(session.vi, "0", QXFGEN_ATTR_ARB_MARKER_POSITION, IVI_VAL_INT32);
    EXPECT_EQ(position.value, "8");
    expectCommitsAndGenerates(session);
}

// Compared with a twin session never read, as a read settles values that a session not yet read holds as
// placeholders.
TEST_P(ImportRefusalsAndRoundTrips, ARefusalLeavesASessionNeverReadAsATwinReads) {
    Readings fresh;
    {
        qxtest::ModelSession twin(GetParam());
        fresh = readEveryAttribute(twin.vi);
    }
    for (const Refusal& refusal : refusals()) {
        SCOPED_TRACE(refusal.what);
        qxtest::ModelSession session(GetParam());
        EXPECT_EQ(refusal.import(session.vi, *this), refusal.code);
        EXPECT_EQ(differences(fresh, readEveryAttribute(session.vi)), "");
        expectCommitsAndGenerates(session);
    }
}

TEST_P(ImportRefusalsAndRoundTrips, ARefusalLeavesAUsedSessionReadingAsBefore) {
    for (const Refusal& refusal : refusals()) {
        SCOPED_TRACE(refusal.what);
        qxtest::ModelSession session(GetParam());
        ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(session.vi, QXFGEN_VAL_OUTPUT_ARB), VI_SUCCESS);
        const ViInt32 played = session.create(kSamplesPerChannel);
        const ViInt32 marked = session.create(2 * kSamplesPerChannel);
        ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureArbWaveform)(session.vi, "", played, 0.5, 0.125),
                  VI_SUCCESS);
        session.mark("edge", marked, {0, 64});
        ASSERT_EQ(
            QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(session.vi, "", QXFGEN_ATTR_ARB_MARKER_POSITION, 8),
            VI_SUCCESS);
        ASSERT_EQ(qxtest::commit(session.vi), VI_SUCCESS);
        const Readings before = readEveryAttribute(session.vi);
        const std::string exported = exportDocument(session.vi);

        EXPECT_EQ(refusal.import(session.vi, *this), refusal.code);
        EXPECT_EQ(differences(before, readEveryAttribute(session.vi)), "");
        EXPECT_EQ(withoutTimeStampOf(exportDocument(session.vi)), withoutTimeStampOf(exported));
        expectCommitsAndGenerates(session);
    }
}

// A state a session reaches through the API, each leaving behind a reference to something it deleted.
struct LeftBehind {
    const char* what;
    std::function<void(qxtest::ModelSession&)> reach;
};

std::vector<LeftBehind> statesLeavingReferences() {
    const auto ok = [](qxtest::ModelSession& s, ViStatus status) {
        ViStatus code = 0;
        EXPECT_EQ(status, VI_SUCCESS) << qxtest::errorText(s.vi, code);
    };
    const auto sequenceOf = [](ViSession vi, ViInt32 waveform) {
        const ViInt32 loops = 1;
        ViInt32 sequence = -1;
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateArbSequence)(vi, 1, &waveform, &loops, &sequence), VI_SUCCESS);
        return sequence;
    };
    return {
        {"a disabled sparse marker on a cleared waveform",
         [=](qxtest::ModelSession& s) {
             const ViInt32 waveform = s.create(kSamplesPerChannel);
             s.mark("edge", waveform, {0});
             ok(s, QX_PLUGIN(qxFgenVelmar_DisableAllSparseMarkers)(s.vi));
             ok(s, QX_PLUGIN(qxFgenVelmar_ClearArbWaveform)(s.vi, waveform));
         }},
        {"a disabled sparse marker on a cleared memory",
         [=](qxtest::ModelSession& s) {
             s.mark("edge", s.create(kSamplesPerChannel), {0});
             ok(s, QX_PLUGIN(qxFgenVelmar_DisableAllSparseMarkers)(s.vi));
             ok(s, QX_PLUGIN(qxFgenVelmar_ClearArbMemory)(s.vi));
         }},
        {"a cleared waveform that was played",
         [=](qxtest::ModelSession& s) {
             const ViInt32 waveform = s.create(kSamplesPerChannel);
             s.play(waveform);
             ok(s, QX_PLUGIN(qxFgenVelmar_ClearArbWaveform)(s.vi, waveform));
         }},
        {"a sparse marker whose waveform was cleared",
         [=](qxtest::ModelSession& s) {
             const ViInt32 waveform = s.create(kSamplesPerChannel);
             s.mark("edge", waveform, {0});
             ok(s, QX_PLUGIN(qxFgenVelmar_ClearArbWaveform)(s.vi, waveform));
         }},
        {"a cleared sequence that was played",
         [=](qxtest::ModelSession& s) {
             ok(s, QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(s.vi, QXFGEN_VAL_OUTPUT_SEQ));
             const ViInt32 sequence = sequenceOf(s.vi, s.create(kSamplesPerChannel));
             ok(s, QX_PLUGIN(qxFgenVelmar_ConfigureArbSequence)(s.vi, "", sequence, 1.0, 0.0));
             ok(s, QX_PLUGIN(qxFgenVelmar_ClearArbSequence)(s.vi, sequence));
             ok(s, QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(s.vi, QXFGEN_VAL_OUTPUT_ARB));
         }},
        {"a deleted script that was chosen",
         [=](qxtest::ModelSession& s) {
             s.createNamed("wave", kSamplesPerChannel);
             s.playScript("script chosen\n generate wave\nend script", "chosen");
             ok(s, QX_PLUGIN(qxFgenVelmar_DeleteScript)(s.vi, "", "chosen"));
             ok(s, QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(s.vi, QXFGEN_VAL_OUTPUT_ARB));
         }},
        {"a cleared frequency list that was played",
         [=](qxtest::ModelSession& s) {
             const ViReal64 frequencies[] = {1e6, 2e6};
             const ViReal64 durations[] = {1e-3, 1e-3};
             ViInt32 list = -1;
             ok(s, QX_PLUGIN(qxFgenVelmar_CreateFreqList)(s.vi, QXFGEN_VAL_WFM_SINE, 2, frequencies,
                                                          durations, &list));
             ok(s, QX_PLUGIN(qxFgenVelmar_ConfigureFreqList)(s.vi, "", list, 1.0, 0.0, 0.0));
             ok(s, QX_PLUGIN(qxFgenVelmar_ClearFreqList)(s.vi, list));
         }},
        {"everything cleared after a marker, a sequence and a script",
         [=](qxtest::ModelSession& s) {
             const ViInt32 waveform = s.create(kSamplesPerChannel);
             s.mark("edge", waveform, {0});
             ok(s,
                QX_PLUGIN(qxFgenVelmar_ConfigureArbSequence)(s.vi, "", sequenceOf(s.vi, waveform), 1.0, 0.0));
             s.createNamed("wave", kSamplesPerChannel);
             s.playScript("script chosen\n generate wave\nend script", "chosen");
             ok(s, QX_PLUGIN(qxFgenVelmar_ClearArbMemory)(s.vi));
             ok(s, QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(s.vi, QXFGEN_VAL_OUTPUT_ARB));
         }},
    };
}

TEST_P(ImportRefusalsAndRoundTrips, ASessionImportsItsOwnExportWhatEverItDeleted) {
    for (const LeftBehind& state : statesLeavingReferences()) {
        SCOPED_TRACE(state.what);
        qxtest::ModelSession session(GetParam());
        state.reach(session);
        const std::string exported = exportDocument(session.vi);
        ViStatus code = 0;
        EXPECT_EQ(importDocument(session.vi, exported), VI_SUCCESS) << qxtest::errorText(session.vi, code);
        EXPECT_EQ(withoutTimeStampOf(exportDocument(session.vi)), withoutTimeStampOf(exported));
    }
}

// A state a session reaches through the API, which its export must carry whole.
struct Configured {
    const char* what;
    std::function<void(qxtest::ModelSession&, const ImportRefusalsAndRoundTrips&)> reach;
};

std::vector<Configured> configurations() {
    const auto ok = [](qxtest::ModelSession& s, ViStatus status) {
        ViStatus code = 0;
        EXPECT_EQ(status, VI_SUCCESS) << qxtest::errorText(s.vi, code);
    };
    return {
        {"a sparse marker on a file waveform",
         [=](qxtest::ModelSession& s, const ImportRefusalsAndRoundTrips& test) {
             ok(s, QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(s.vi, QXFGEN_VAL_OUTPUT_ARB));
             ViInt32 waveform = -1;
             ok(s, QX_PLUGIN(qxFgenVelmar_CreateWaveformFromFileI16)(s.vi, "", test.zerosFile().c_str(),
                                                                     QXFGEN_VAL_LITTLE_ENDIAN, &waveform));
             const ViInt64 indexes[] = {5, 100, 500};
             ok(s,
                QX_PLUGIN(qxFgenVelmar_ConfigureSparseMarker)(s.vi, "Marker0", waveform, 3, indexes, "PFI2"));
             ok(s, qxtest::commit(s.vi));
         }},
        {"a digital-edge source kept under a disabled start trigger",
         [=](qxtest::ModelSession& s, const ImportRefusalsAndRoundTrips&) {
             ok(s, QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(s.vi, "", QXFGEN_ATTR_TRIGGER_SOURCE,
                                                               QXFGEN_VAL_IMMEDIATE));
             ok(s, QX_PLUGIN(qxFgenVelmar_ConfigureDigitalEdgeStartTrigger)(s.vi, "PFI0",
                                                                            QXFGEN_VAL_RISING_EDGE));
             ok(s, QX_PLUGIN(qxFgenVelmar_DisableStartTrigger)(s.vi));
         }},
        {"a trigger source set by its code, kept under a disabled start trigger",
         [=](qxtest::ModelSession& s, const ImportRefusalsAndRoundTrips&) {
             ok(s, QX_PLUGIN(qxFgenVelmar_ConfigureTriggerSource)(s.vi, "", QXFGEN_VAL_PFI_3));
             ok(s, QX_PLUGIN(qxFgenVelmar_DisableStartTrigger)(s.vi));
             ok(s, qxtest::commit(s.vi));
         }},
        {"a start trigger source set by its class name, kept under a disabled start trigger",
         [=](qxtest::ModelSession& s, const ImportRefusalsAndRoundTrips&) {
             ok(s, QX_PLUGIN(qxFgenVelmar_SetAttributeViString)(s.vi, "", IVIFGEN_ATTR_START_TRIGGER_SOURCE,
                                                                "PXI_TRIG3"));
             ok(s, QX_PLUGIN(qxFgenVelmar_DisableStartTrigger)(s.vi));
             ok(s, qxtest::commit(s.vi));
         }},
        {"a start trigger on a terminal that no trigger-source code names",
         [=](qxtest::ModelSession& s, const ImportRefusalsAndRoundTrips&) {
             ok(s, QX_PLUGIN(qxFgenVelmar_ConfigureTriggerSource)(s.vi, "", QXFGEN_VAL_PFI_0));
             ok(s, QX_PLUGIN(qxFgenVelmar_ConfigureDigitalEdgeStartTrigger)(s.vi, "AUX0/PFI3",
                                                                            QXFGEN_VAL_RISING_EDGE));
             ok(s, qxtest::commit(s.vi));
         }},
        // Read between the two, as a user checks a value: the second spelling then reads back.
        {"a trigger source set by another code for the same terminal",
         [=](qxtest::ModelSession& s, const ImportRefusalsAndRoundTrips&) {
             ok(s, QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(s.vi, "", QXFGEN_ATTR_TRIGGER_SOURCE,
                                                               QXFGEN_VAL_PFI_0));
             qxtest::readAttribute(s.vi, "", QXFGEN_ATTR_TRIGGER_SOURCE, IVI_VAL_INT32);
             ok(s, QX_PLUGIN(qxFgenVelmar_ConfigureTriggerSource)(s.vi, "", QXFGEN_VAL_EXTERNAL));
             ok(s, qxtest::commit(s.vi));
         }},
        {"a start trigger source set by another class name for the same line",
         [=](qxtest::ModelSession& s, const ImportRefusalsAndRoundTrips&) {
             ok(s, QX_PLUGIN(qxFgenVelmar_SetAttributeViString)(s.vi, "", IVIFGEN_ATTR_START_TRIGGER_SOURCE,
                                                                "PXI_TRIG0"));
             qxtest::readAttribute(s.vi, "", IVIFGEN_ATTR_START_TRIGGER_SOURCE, IVI_VAL_STRING);
             ok(s, QX_PLUGIN(qxFgenVelmar_SetAttributeViString)(s.vi, "", IVIFGEN_ATTR_START_TRIGGER_SOURCE,
                                                                "TTL0"));
             ok(s, qxtest::commit(s.vi));
         }},
        {"a square wave whose frequency, phase and duty cycle the board coerces",
         [=](qxtest::ModelSession& s, const ImportRefusalsAndRoundTrips&) {
             ok(s, QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(s.vi, QXFGEN_VAL_OUTPUT_FUNC));
             ok(s, QX_PLUGIN(qxFgenVelmar_ConfigureStandardWaveform)(s.vi, "0", QXFGEN_VAL_WFM_SQUARE, 1.0,
                                                                     0.0, 1.0, 123.456));
             ok(s, QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(s.vi, "0", QXFGEN_ATTR_FUNC_DUTY_CYCLE_HIGH,
                                                                33.3));
             ok(s, qxtest::commit(s.vi));
         }},
        {"doubles that differ from a round number in their last bits",
         [=](qxtest::ModelSession& s, const ImportRefusalsAndRoundTrips&) {
             ok(s, QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(s.vi, "", QXFGEN_ATTR_ARB_SAMPLE_RATE,
                                                                std::nextafter(250e6, 0.0)));
             ok(s, QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(s.vi, "0", QXFGEN_ATTR_ARB_GAIN,
                                                                0.1234567890123456));
             ok(s, qxtest::commit(s.vi));
         }},
    };
}

// An import answering success has made everything its document holds, whatever order it lists it in: a
// fresh session reads as the exported one, its sparse markers too, and exports the same document.
TEST_P(ImportRefusalsAndRoundTrips, AFreshSessionImportsAnExportWhole) {
    for (const Configured& configured : configurations()) {
        SCOPED_TRACE(configured.what);
        qxtest::ModelSession exported(GetParam());
        configured.reach(exported, *this);
        const std::string document = exportDocument(exported.vi);
        qxtest::ModelSession imported(GetParam());
        ViStatus code = 0;
        if (importDocument(imported.vi, document) != VI_SUCCESS) {
            ADD_FAILURE() << "import refused: " << qxtest::errorText(imported.vi, code);
            continue;
        }
        EXPECT_EQ(imported.markers(), exported.markers());
        EXPECT_EQ(differences(readEveryAttribute(exported.vi), readEveryAttribute(imported.vi)), "");
        EXPECT_EQ(withoutTimeStampOf(exportDocument(imported.vi)), withoutTimeStampOf(document));
    }
}

// A waveform from memory, which the export leaves out, made beside a file waveform's marker leaves the
// marker holding the marker event's terminal, as it holds it in the import, where its waveform is alone.
TEST_P(ImportRefusalsAndRoundTrips, AMarkerHoldsItsTerminalBesideAWaveformFromMemoryAsInTheImport) {
    qxtest::ModelSession exported(GetParam());
    ViInt32 waveform = -1;
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_CreateWaveformFromFileF64)(exported.vi, "", doublesFile(0.25).c_str(),
                                                                QXFGEN_VAL_LITTLE_ENDIAN, &waveform),
              VI_SUCCESS);
    const ViInt64 indexes[] = {5, 10, 20};
    ASSERT_EQ(
        QX_PLUGIN(qxFgenVelmar_ConfigureSparseMarker)(exported.vi, "Marker0", waveform, 3, indexes, "PFI0"),
        VI_SUCCESS);
    exported.create(1000);
    qxtest::ModelSession imported(GetParam());
    ViStatus code = 0;
    ASSERT_EQ(importDocument(imported.vi, exportDocument(exported.vi)), VI_SUCCESS)
        << qxtest::errorText(imported.vi, code);
    for (const qxtest::ModelSession* session : {&exported, &imported}) {
        EXPECT_EQ(qxtest::readAttribute(session->vi, "Marker0", QXFGEN_ATTR_MARKER_EVENT_OUTPUT_TERMINAL,
                                        IVI_VAL_STRING)
                      .value,
                  "PFI0");
    }
}

// A sparse marker on a waveform from memory, which the export leaves out, and the marker event's waveform
// handle with it: a fresh session imports the export, and exports the same document.
TEST_P(ImportRefusalsAndRoundTrips, AMarkerOnAWaveformFromMemoryLeavesAnExportItsImportTakes) {
    qxtest::ModelSession exported(GetParam());
    exported.mark("edge", exported.create(kSamplesPerChannel), {0});
    const std::string document = exportDocument(exported.vi);
    qxtest::ModelSession imported(GetParam());
    ViStatus code = 0;
    ASSERT_EQ(importDocument(imported.vi, document), VI_SUCCESS) << qxtest::errorText(imported.vi, code);
    EXPECT_EQ(withoutTimeStampOf(exportDocument(imported.vi)), withoutTimeStampOf(document));
}

// A session with a waveform from memory, which the export leaves out, and then one from a file: the
// channel plays neither, and the import of its export plays the file's alone.
class BesideAWaveformFromMemory {
public:
    BesideAWaveformFromMemory(const ImportRefusalsAndRoundTrips& test, ViInt32 memoryPerChannel,
                              ViInt32 filePerChannel)
        : session(test.GetParam()) {
        memory = session.create(memoryPerChannel);
        EXPECT_EQ(
            QX_PLUGIN(qxFgenVelmar_CreateWaveformFromFileI16)(
                session.vi, "", test.zerosFileOf(filePerChannel).c_str(), QXFGEN_VAL_LITTLE_ENDIAN, &file),
            VI_SUCCESS);
    }
    ViStatus mark(const char* name, const std::vector<ViInt64>& indexes, const char* destination) {
        return QX_PLUGIN(qxFgenVelmar_ConfigureSparseMarker)(
            session.vi, name, file, static_cast<ViInt64>(indexes.size()), indexes.data(), destination);
    }
    void setPosition(const std::string& channel, ViInt32 position) {
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(session.vi, channel.c_str(),
                                                              QXFGEN_ATTR_ARB_MARKER_POSITION, position),
                  VI_SUCCESS);
    }
    // The file's waveform marked and played on channel 0, the last channel playing the waveform from memory
    // with a marker position: the import plays there a waveform the document lacks.
    void markTheFileAndPositionOnMemory(const std::string& lastChannel, ViInt32 position) {
        EXPECT_EQ(mark("mk", {0}, "PFI1"), VI_SUCCESS);
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureArbWaveform)(session.vi, "0", file, 1.0, 0.0), VI_SUCCESS);
        EXPECT_EQ(
            QX_PLUGIN(qxFgenVelmar_ConfigureArbWaveform)(session.vi, lastChannel.c_str(), memory, 1.0, 0.0),
            VI_SUCCESS);
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(session.vi, lastChannel.c_str(),
                                                              QXFGEN_ATTR_ARB_MARKER_POSITION, position),
                  VI_SUCCESS);
    }

    qxtest::ModelSession session;
    ViInt32 memory = -1;
    ViInt32 file = -1;
};

// Indexes the board cannot play on the marker's own waveform are refused when the marker is made or its
// indexes set, whichever waveform the channel plays, and nothing is made: the session's export imports.
TEST_P(ImportRefusalsAndRoundTrips, IndexesTheBoardCannotPlayAreRefusedOnAnyWaveform) {
    const struct {
        const char* what;
        std::vector<ViInt64> indexes;
        ViInt32 memoryPerChannel;
        ViInt32 filePerChannel;
        ViStatus code;
    } cases[] = {
        {"indexes out of order", {3, 1}, 8, 8, static_cast<ViStatus>(0xBFFA82AB)},
        {"indexes closer than the board's spacing", {0, 3}, 8, 8, static_cast<ViStatus>(0xBFFA82AB)},
        {"an index past the end", {0, 178}, 256, 128, static_cast<ViStatus>(0xBFFA829C)},
        {"more indexes than one per spacing", {1, 1, 1}, 8, 8, static_cast<ViStatus>(0xBFFA82AC)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BesideAWaveformFromMemory source(*this, c.memoryPerChannel, c.filePerChannel);
        EXPECT_EQ(source.mark("m1", c.indexes, "PFI1"), c.code);
        EXPECT_TRUE(source.session.markers().empty());
        ASSERT_EQ(source.mark("m1", {0}, "PFI1"), VI_SUCCESS);
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_SetSparseMarkerIndexes)(
                      source.session.vi, "m1", static_cast<ViInt64>(c.indexes.size()), c.indexes.data()),
                  c.code);
        EXPECT_EQ(source.session.markers(), (qxtest::Markers{{"m1", {0}}}));
        EXPECT_EQ(qxtest::commit(source.session.vi), VI_SUCCESS);
        qxtest::ModelSession imported(GetParam());
        ViStatus code = 0;
        EXPECT_EQ(importDocument(imported.vi, exportDocument(source.session.vi)), VI_SUCCESS)
            << qxtest::errorText(imported.vi, code);
    }
}

// A marker position set before a sparse marker that holds the marker event (the only one of the waveforms
// made by handle) is refused at the commit and the start, and taken again once it is -1.
TEST_P(ImportRefusalsAndRoundTrips, AMarkerPositionUnderAHeldSparseMarkerIsRefusedWithNoWaveformPlayed) {
    BesideAWaveformFromMemory source(*this, 512, 512);
    EXPECT_EQ(source.session.setMarkerPosition(16), VI_SUCCESS);
    EXPECT_EQ(source.mark("mk 2", {0, 8}, "PXI_Trig1"), VI_SUCCESS);
    EXPECT_EQ(qxtest::commit(source.session.vi), qxtest::kIviInvalidValue);
    EXPECT_EQ(qxtest::initiate(source.session.vi), qxtest::kIviInvalidValue);
    EXPECT_EQ(source.session.setMarkerPosition(-1), VI_SUCCESS);
    EXPECT_EQ(qxtest::commit(source.session.vi), VI_SUCCESS);
}

// A marker position is tied to the waveform the channel plays and to the sparse marker that holds its marker
// event, which the document may hold otherwise than the session: it carries only the waveforms made from
// files. A channel that chose none beside waveforms from memory is exported naming one of them, so that in
// the import it plays none, as it did, and judges its position against no other waveform. As a Set takes a
// tie and leaves it to the commit, so does the import: the export writes the document, a fresh session of
// the model and the session itself take it, the fresh one exports it again as it was, and its commit refuses
// a tie it holds, naming both.
TEST_P(ImportRefusalsAndRoundTrips, ATieTheDocumentHoldsOtherwiseWaitsForTheCommitOfItsImport) {
    constexpr ViStatus kPastTheWaveform = static_cast<ViStatus>(0xBFFA829C);
    const std::string lastChannel = channelCount() == 1 ? "0" : "1";
    const struct {
        const char* what;
        ViInt32 memoryPerChannel;
        ViInt32 filePerChannel;
        std::function<void(BesideAWaveformFromMemory&)> arrange;
        ViStatus sourceCommit;
        ViStatus importedCommit;
        std::vector<std::string> named;
    } cases[] = {
        {"inside the file's waveform",
         512,
         64,
         [&](auto& s) { s.setPosition("", 10); },
         VI_SUCCESS,
         VI_SUCCESS,
         {}},
        {"on a waveform from memory, beside a file's waveform with a marker",
         128,
         128,
         [&](auto& s) { s.markTheFileAndPositionOnMemory(lastChannel, 64); },
         VI_SUCCESS,
         VI_SUCCESS,
         {}},
        {"the default waveform, from memory, holds the position; the file's, which the import plays, does "
         "not",
         1000,
         64,
         [&](auto& s) { s.setPosition("", 999); },
         VI_SUCCESS,
         VI_SUCCESS,
         {}},
        {"past every waveform, none played",
         12,
         64,
         [&](auto& s) { s.setPosition("", 350); },
         kPastTheWaveform,
         VI_SUCCESS,
         {}},
        {"none played, beside the only file's waveform with a marker, markers on waveforms from memory",
         128,
         128,
         [&](auto& s) {
             s.session.mark("from memory", s.memory, {0});
             s.session.mark("from memory too", s.session.create(128), {0});
             EXPECT_EQ(s.mark("mark 0", {0}, "PFI1"), VI_SUCCESS);
             s.setPosition(lastChannel, 15);
         },
         VI_SUCCESS,
         VI_SUCCESS,
         {}},
        {"set before the file's sparse marker that holds the marker event",
         512,
         512,
         [&](auto& s) {
             s.setPosition("", 16);
             EXPECT_EQ(s.mark("mk 2", {0, 8}, "PXI_Trig1"), VI_SUCCESS);
         },
         qxtest::kIviInvalidValue,
         VI_SUCCESS,
         {}},
        // Beside the tie, values a read gives otherwise than they were set: exported as read, as the import,
        // where the waveform played is gone and the tie with it, reads them.
        {"past the waveform from memory played, beside a square wave's frequency the board rounds and a "
         "destination given to no marker",
         64,
         1000,
         [&](auto& s) {
             s.session.play(s.memory);
             s.setPosition("", 500);
             EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(s.session.vi, "",
                                                                    QXFGEN_ATTR_FUNC_FREQUENCY, 0.001),
                       VI_SUCCESS);
             EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViString)(
                           s.session.vi, "Marker0", IVIFGEN_ATTR_SPARSEMARKER_DESTINATION, "PFI0"),
                       VI_SUCCESS);
         },
         kPastTheWaveform,
         VI_SUCCESS,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BesideAWaveformFromMemory source(*this, c.memoryPerChannel, c.filePerChannel);
        c.arrange(source);
        ViStatus code = 0;
        EXPECT_EQ(qxtest::commit(source.session.vi), c.sourceCommit)
            << qxtest::errorText(source.session.vi, code);
        const std::string document = exportDocument(source.session.vi);
        qxtest::ModelSession fresh(GetParam());
        if (document.empty() || importDocument(fresh.vi, document) != VI_SUCCESS) {
            ADD_FAILURE() << "the import refused the export: " << qxtest::errorText(fresh.vi, code);
            continue;
        }
        EXPECT_EQ(withoutTimeStampOf(exportDocument(fresh.vi)), withoutTimeStampOf(document));
        EXPECT_EQ(qxtest::commit(fresh.vi), c.importedCommit);
        const std::string refusal = qxtest::errorText(fresh.vi, code);
        for (const std::string& name : c.named)
            EXPECT_THAT(refusal, ::testing::HasSubstr(name));
        EXPECT_EQ(importDocument(source.session.vi, document), VI_SUCCESS)
            << qxtest::errorText(source.session.vi, code);
        // A session that played a waveform of its own takes it as well, and refuses the same tie.
        qxtest::ModelSession used(GetParam());
        used.play(used.create(kSamplesPerChannel));
        ASSERT_EQ(qxtest::commit(used.vi), VI_SUCCESS);
        EXPECT_EQ(importDocument(used.vi, document), VI_SUCCESS) << qxtest::errorText(used.vi, code);
        EXPECT_EQ(qxtest::commit(used.vi), c.importedCommit) << qxtest::errorText(used.vi, code);
    }
}

// A destination given to a marker event goes to the sparse marker of the event's waveform, given before the
// marker was made or after, through the event the marker is named for or another: the event keeps none of
// its own, and its export carries none, so that the import, where the waveform from memory and its marker
// are gone, reads and exports as the session does.
TEST_P(ImportRefusalsAndRoundTrips, AnEventsDestinationHandedToAMarkerIsNotExported) {
    const struct {
        const char* what;
        const char* event;
        bool destinationFirst;
    } cases[] = {
        {"the destination before the marker", "Marker0", true},
        {"the destination after it", "Marker0", false},
        {"the destination after it, through another event", "Marker1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qxtest::ModelSession session(GetParam());
        const auto giveDestination = [&] {
            ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViString)(
                          session.vi, c.event, IVIFGEN_ATTR_SPARSEMARKER_DESTINATION, "PFI1"),
                      VI_SUCCESS);
        };
        if (c.destinationFirst)
            giveDestination();
        session.mark("edge", session.create(c.destinationFirst ? 1000 : 64), {0});
        if (!c.destinationFirst)
            giveDestination();
        const std::string document = exportDocument(session.vi);
        qxtest::ModelSession fresh(GetParam());
        ViStatus code = 0;
        ASSERT_EQ(importDocument(fresh.vi, document), VI_SUCCESS) << qxtest::errorText(fresh.vi, code);
        EXPECT_EQ(withoutTimeStampOf(exportDocument(fresh.vi)), withoutTimeStampOf(document));
    }
}

// A session whose commit is taken exports a document that a fresh session of its model imports and exports
// again as it was; one whose commit is refused has its export refused with the commit's code and text, or
// exports such a document.
void expectAnExportItsImportTakes(qxtest::ModelSession& session, const std::string& model) {
    ViStatus code = 0;
    const ViStatus committed = qxtest::commit(session.vi);
    const std::string commitText = committed == VI_SUCCESS ? "" : qxtest::errorText(session.vi, code);
    const ViInt32 size = QX_PLUGIN(qxFgenVelmar_ExportAttributeConfigurationBuffer)(session.vi, 0, nullptr);
    if (size < 0) {
        const std::string exportText = qxtest::errorText(session.vi, code);
        EXPECT_NE(committed, VI_SUCCESS) << "the export of a committed session was refused: " << exportText;
        EXPECT_EQ(size, committed);
        EXPECT_EQ(exportText, commitText);
        return;
    }
    const std::string document = exportDocument(session.vi);
    qxtest::ModelSession fresh(model);
    ASSERT_EQ(importDocument(fresh.vi, document), VI_SUCCESS) << qxtest::errorText(fresh.vi, code);
    EXPECT_EQ(withoutTimeStampOf(exportDocument(fresh.vi)), withoutTimeStampOf(document));
}

// The channel plays a waveform from memory, which the document leaves out; the marker position fits it and
// not the file's shorter waveform beside it, which the import then holds alone.
TEST_P(ImportRefusalsAndRoundTrips, AMarkerPositionOnAPlayedWaveformFromMemoryIsExportedAndImported) {
    BesideAWaveformFromMemory source(*this, 1000, 256);
    source.session.play(source.memory);
    ASSERT_EQ(source.session.setMarkerPosition(500), VI_SUCCESS);
    ViStatus code = 0;
    ASSERT_EQ(qxtest::commit(source.session.vi), VI_SUCCESS) << qxtest::errorText(source.session.vi, code);
    ASSERT_EQ(qxtest::initiate(source.session.vi), VI_SUCCESS) << qxtest::errorText(source.session.vi, code);
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_AbortGeneration)(source.session.vi), VI_SUCCESS);
    expectAnExportItsImportTakes(source.session, GetParam());
}

// The file's waveform carries a sparse marker, and the last channel plays a waveform from memory with a
// marker position: in the import that channel plays a waveform the document lacks, over which the file's
// marker holds nothing.
TEST_P(ImportRefusalsAndRoundTrips,
       ASparseMarkerBesideAMarkerPositionOnAWaveformFromMemoryIsExportedAndImported) {
    BesideAWaveformFromMemory source(*this, 128, 128);
    const std::string lastChannel = channelCount() == 1 ? "0" : "1";
    source.markTheFileAndPositionOnMemory(lastChannel, 64);
    ASSERT_FALSE(HasFailure());
    ViStatus code = 0;
    ASSERT_EQ(qxtest::commit(source.session.vi), VI_SUCCESS) << qxtest::errorText(source.session.vi, code);
    expectAnExportItsImportTakes(source.session, GetParam());
}

// A waveform from memory streamed, named by its handle or by its name: the document, which cannot carry the
// waveform, carries no value naming it, as for a sparse marker's waveform.
TEST_P(ImportRefusalsAndRoundTrips, AStreamedWaveformFromMemoryIsExportedAndImported) {
    for (const bool byName : {false, true}) {
        SCOPED_TRACE(byName ? "by name" : "by handle");
        qxtest::ModelSession session(GetParam());
        if (byName) {
            session.createNamed("streamed", 1024);
            session.stream("streamed");
        } else {
            ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(
                          session.vi, "", QXFGEN_ATTR_STREAMING_WAVEFORM_HANDLE, session.create(1024)),
                      VI_SUCCESS);
        }
        ViStatus code = 0;
        ASSERT_EQ(qxtest::commit(session.vi), VI_SUCCESS) << qxtest::errorText(session.vi, code);
        expectAnExportItsImportTakes(session, GetParam());
    }
}

// A sparse marker on a waveform from memory and one, to a terminal no marker event takes, on a file's
// waveform that nothing plays: in the import the file's marker holds the event. The export is refused, naming
// the waveform no document carries, or its import takes it.
TEST_P(ImportRefusalsAndRoundTrips, MarkersBesideAWaveformFromMemoryExportOnlyWhatTheImportTakes) {
    BesideAWaveformFromMemory source(*this, 512, 512);
    const ViInt64 first[] = {0};
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureSparseMarker)(source.session.vi, "from memory", source.memory,
                                                            1, first, "PXI_Trig6"),
              VI_SUCCESS);
    source.mark("from a file", {0}, "PXI_Star");
    qxtest::commit(source.session.vi);
    ViStatus code = 0;
    const ViInt32 size =
        QX_PLUGIN(qxFgenVelmar_ExportAttributeConfigurationBuffer)(source.session.vi, 0, nullptr);
    if (size < 0) {
        EXPECT_THAT(qxtest::errorText(source.session.vi, code),
                    ::testing::HasSubstr("Waveform Handle: " + std::to_string(source.memory)));
        return;
    }
    expectAnExportItsImportTakes(source.session, GetParam());
}

// A file's waveform too short to stream is refused at the Set, so nothing pending keeps the export from its import.
TEST_P(ImportRefusalsAndRoundTrips,
       AStreamedWaveformTooShortIsRefusedAtTheSetAndLeavesAnExportItsImportTakes) {
    qxtest::ModelSession session(GetParam());
    ViInt32 file = -1;
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_CreateWaveformFromFileI16)(session.vi, "", zerosFileOf(100).c_str(),
                                                                QXFGEN_VAL_LITTLE_ENDIAN, &file),
              VI_SUCCESS);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(session.vi, "",
                                                          QXFGEN_ATTR_STREAMING_WAVEFORM_HANDLE, file),
              static_cast<ViStatus>(0xBFFA8299));
    EXPECT_EQ(qxtest::commit(session.vi), VI_SUCCESS);
    expectAnExportItsImportTakes(session, GetParam());
}

// The delay the adjust gives the sample clock reads the same in the import of the export.
TEST_P(ImportRefusalsAndRoundTrips, AnAdjustedSampleClockDelayIsExportedAndImported) {
    qxtest::ModelSession session(GetParam());
    ViStatus code = 0;
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_AdjustSampleClockRelativeDelay)(session.vi, 3e-10), VI_SUCCESS)
        << qxtest::errorText(session.vi, code);
    const qxtest::Reading adjusted =
        qxtest::readAttribute(session.vi, "0", QXFGEN_ATTR_ABSOLUTE_DELAY, IVI_VAL_REAL64);
    EXPECT_NEAR(std::stod(adjusted.value), 3e-10, 1e-15);
    const std::string document = exportDocument(session.vi);
    qxtest::ModelSession fresh(GetParam());
    ASSERT_EQ(importDocument(fresh.vi, document), VI_SUCCESS) << qxtest::errorText(fresh.vi, code);
    EXPECT_EQ(qxtest::readAttribute(fresh.vi, "0", QXFGEN_ATTR_ABSOLUTE_DELAY, IVI_VAL_REAL64).value,
              adjusted.value);
    EXPECT_EQ(withoutTimeStampOf(exportDocument(fresh.vi)), withoutTimeStampOf(document));
}

// An adjustment lives only in each channel's absolute delay: adjusted twice, it moves by both, folded into
// the half period either way; reset, it reads the default a fresh session reads, as does the import of its
// export. A refused adjustment changes nothing.
TEST_P(ImportRefusalsAndRoundTrips, AnAdjustedDelayResetReadsAsTheImportOfItsExport) {
    qxtest::ModelSession session(GetParam());
    ViStatus code = 0;
    const auto delayOf = [](ViSession vi) {
        return std::stod(qxtest::readAttribute(vi, "0", QXFGEN_ATTR_ABSOLUTE_DELAY, IVI_VAL_REAL64).value);
    };
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_AdjustSampleClockRelativeDelay)(session.vi, 3e-10), VI_SUCCESS)
        << qxtest::errorText(session.vi, code);
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_AdjustSampleClockRelativeDelay)(session.vi, 4e-10), VI_SUCCESS)
        << qxtest::errorText(session.vi, code);
    EXPECT_NEAR(delayOf(session.vi), 7e-10 - 1.25e-9, 1e-18);
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(session.vi, QXFGEN_VAL_OUTPUT_FUNC), VI_SUCCESS);
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(session.vi, "", QXFGEN_ATTR_TRIGGER_MODE,
                                                          QXFGEN_VAL_STEPPED),
              VI_SUCCESS);
    EXPECT_LT(QX_PLUGIN(qxFgenVelmar_AdjustSampleClockRelativeDelay)(session.vi, 3e-10), VI_SUCCESS);
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ResetAttribute)(session.vi, "", QXFGEN_ATTR_TRIGGER_MODE), VI_SUCCESS);
    EXPECT_NEAR(delayOf(session.vi), 7e-10 - 1.25e-9, 1e-18);
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ResetAttribute)(session.vi, "0", QXFGEN_ATTR_ABSOLUTE_DELAY),
              VI_SUCCESS);
    EXPECT_EQ(delayOf(session.vi), 0.0);
    const std::string document = exportDocument(session.vi);
    qxtest::ModelSession fresh(GetParam());
    ASSERT_EQ(importDocument(fresh.vi, document), VI_SUCCESS) << qxtest::errorText(fresh.vi, code);
    EXPECT_EQ(delayOf(fresh.vi), 0.0);
    EXPECT_EQ(withoutTimeStampOf(exportDocument(fresh.vi)), withoutTimeStampOf(document));
}

INSTANTIATE_TEST_SUITE_P(OnOneAndTwoChannels, ImportRefusalsAndRoundTrips,
                         ::testing::ValuesIn(qxtest::kModels));

}  // namespace importRefusalsAndRoundTrips

// The export's judge, its own import, refuses what that import refuses of a document as a whole: one past the
// size an import reads, made of many waveforms from one file under a long path. A size query answers the
// size unjudged; the export into a buffer is judged and refused, and writes nothing.
TEST(ExportJudge, RefusesADocumentItsImportRefuses) {
    const qxxlator::test::TempDirectory directory;
    std::filesystem::path folder = directory.path();
    while (folder.string().size() < 3800)
        folder /= std::string(200, 'd');
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "zeros.bin").string();
    std::ofstream(file, std::ios::binary) << std::string(sizeof(std::int16_t) * 64, '\0');
    qxtest::ModelSession s("6634 (1CH)");
    constexpr std::size_t kImportLimit = 8 * 1024 * 1024;
    ViStatus code = 0;
    for (std::size_t made = 0; made <= kImportLimit / file.size(); ++made) {
        ViInt32 handle = -1;
        ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_CreateWaveformFromFileI16)(s.vi, "", file.c_str(),
                                                                    QXFGEN_VAL_LITTLE_ENDIAN, &handle),
                  VI_SUCCESS)
            << qxtest::errorText(s.vi, code);
    }
    const ViInt32 size = QX_PLUGIN(qxFgenVelmar_ExportAttributeConfigurationBuffer)(s.vi, 0, nullptr);
    ASSERT_GT(size, static_cast<ViInt32>(kImportLimit)) << qxtest::errorText(s.vi, code);
    std::string buffer(static_cast<std::size_t>(size), '#');
    EXPECT_LT(QX_PLUGIN(qxFgenVelmar_ExportAttributeConfigurationBuffer)(s.vi, size, buffer.data()),
              VI_SUCCESS);
    EXPECT_THAT(qxtest::errorText(s.vi, code), ::testing::HasSubstr("not in the expected format"));
    EXPECT_EQ(buffer, std::string(static_cast<std::size_t>(size), '#'));
}
