// The attribute-configuration export and import of a typical committed session, through the deliverable as
// a program calls it: arbitrary-waveform mode,
// three waveforms made from files (4,096 samples a channel each), one played on every channel at a gain of
// its own, a sparse marker on it, the sample rate set; on a one-channel and a two-channel 6634.
// Cases: the export into a buffer large enough (one call, as a program that knows the size makes it), the
// export to a file, a read of one attribute with and without an export before it (what the export leaves
// to the next call), the export into a buffer while the session generates (which the export's judge, the
// import of its own document, leaves alone: the document rendered and nothing more), and the import of
// the exported document into the same session (which clears the waveform memory and makes the document's
// waveforms again from their samples). Beside it: the size query, which the judge leaves alone, and the
// export of a session holding 16 or 2,048 waveforms written from memory, whose cost stays flat.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "api/include/qxFgenVelmar.h"
#include "api/include/qxFgenVelmarAttributes.h"

namespace {

constexpr ViInt32 kSamplesPerChannel = 4096;
constexpr int kWaveformsFromFiles = 3;

std::string makeTemporaryDirectory() {
    std::string path = (std::filesystem::temp_directory_path() / "qx-configuration-export-XXXXXX").string();
    return ::mkdtemp(path.data()) ? path : std::string();
}

// A folder of its own for the waveform files and the exported documents.
class Folder {
public:
    static Folder& get() {
        static Folder folder;
        return folder;
    }
    std::string path(const std::string& name) const { return path_ + "/" + name; }

private:
    Folder() = default;
    ~Folder() { std::filesystem::remove_all(path_); }

    std::string path_ = makeTemporaryDirectory();
};

// A ramp of 16-bit samples, every channel's interleaved.
std::string writeRampFile(const std::string& path, int channels) {
    std::vector<std::int16_t> samples;
    for (ViInt32 i = 0; i < kSamplesPerChannel; ++i) {
        for (int channel = 0; channel < channels; ++channel)
            samples.push_back(static_cast<std::int16_t>((i * 16) - 32768 + channel));
    }
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(samples.data()),
               static_cast<std::streamsize>(samples.size() * sizeof(std::int16_t)));
    return path;
}

class CommittedSession {
public:
    CommittedSession(const char* model, int channels) {
        Folder& folder = Folder::get();
        std::string resource = "PXI1Slot2";
        const std::string options = std::string("Simulate=1,DriverSetup=Model:") + model;
        require(qxFgenVelmar_InitWithOptions(resource.data(), VI_FALSE, VI_TRUE, options.c_str(), &vi_));
        require(qxFgenVelmar_ConfigureOutputMode(vi_, QXFGEN_VAL_OUTPUT_ARB));
        ViInt32 played = -1;
        for (int i = 0; i < kWaveformsFromFiles; ++i) {
            const std::string file = writeRampFile(
                folder.path("ramp" + std::to_string(channels) + "-" + std::to_string(i)), channels);
            require(qxFgenVelmar_CreateWaveformFromFileI16(vi_, "", file.c_str(), QXFGEN_VAL_LITTLE_ENDIAN,
                                                           &played));
        }
        for (int channel = 0; channel < channels; ++channel) {
            const std::string name = std::to_string(channel);
            require(qxFgenVelmar_ConfigureArbWaveform(vi_, name.c_str(), played, 0.5 + 0.1 * channel, 0.0));
        }
        const ViInt64 indexes[] = {0, 1024};
        require(qxFgenVelmar_ConfigureSparseMarker(vi_, "edge", played, 2, indexes, "PXI_Trig1"));
        require(qxFgenVelmar_ConfigureSampleRate(vi_, 100e6));
        require(qxFgenVelmar_Commit(vi_));
        size_ = qxFgenVelmar_ExportAttributeConfigurationBuffer(vi_, 0, nullptr);
        require(size_);
        document_.resize(static_cast<std::size_t>(size_));
        require(qxFgenVelmar_ExportAttributeConfigurationBuffer(vi_, size_, document_.data()));
    }
    ViSession vi() const { return vi_; }
    ViInt32 size() const { return size_; }
    const std::string& document() const { return document_; }
    bool failed() const { return failed_; }
    void require(ViStatus status) { failed_ = failed_ || status < 0; }

private:
    ViSession vi_ = VI_NULL;
    ViInt32 size_ = 0;
    std::string document_;
    bool failed_ = false;
};

CommittedSession& session(const benchmark::State& state) {
    static CommittedSession one("6634 (1CH)", 1);
    static CommittedSession two("6634 (2CH)", 2);
    return state.range(0) == 1 ? one : two;
}

void reportFailure(benchmark::State& state, const CommittedSession& s) {
    if (s.failed())
        state.SkipWithError("a call of the session failed");
}

void BM_ExportToBuffer(benchmark::State& state) {
    CommittedSession& s = session(state);
    std::string buffer(static_cast<std::size_t>(s.size()), '\0');
    for (auto _ : state)
        s.require(qxFgenVelmar_ExportAttributeConfigurationBuffer(s.vi(), s.size(), buffer.data()));
    state.counters["document_bytes"] = s.size();
    reportFailure(state, s);
}
BENCHMARK(BM_ExportToBuffer)->ArgName("channels")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_ExportToFile(benchmark::State& state) {
    CommittedSession& s = session(state);
    const std::string path = Folder::get().path("exported" + std::to_string(state.range(0)) + ".json");
    for (auto _ : state)
        s.require(qxFgenVelmar_ExportAttributeConfigurationFile(s.vi(), path.c_str()));
    reportFailure(state, s);
}
BENCHMARK(BM_ExportToFile)->ArgName("channels")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The read of one attribute after each export, and one after none: what the export leaves to the next call.
void BM_ReadAfterExport(benchmark::State& state) {
    CommittedSession& s = session(state);
    std::string buffer(static_cast<std::size_t>(s.size()), '\0');
    const bool exports = state.range(1) != 0;
    ViReal64 gain = 0.0;
    for (auto _ : state) {
        if (exports)
            s.require(qxFgenVelmar_ExportAttributeConfigurationBuffer(s.vi(), s.size(), buffer.data()));
        s.require(qxFgenVelmar_GetAttributeViReal64(s.vi(), "0", QXFGEN_ATTR_ARB_GAIN, &gain));
    }
    reportFailure(state, s);
}
BENCHMARK(BM_ReadAfterExport)
    ->ArgNames({"channels", "exports"})
    ->ArgsProduct({{1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// A size query (a buffer of 0) renders the document and hands its size back unjudged: beside the export into
// a buffer it shows what the judge costs.
void BM_ExportSizeQuery(benchmark::State& state) {
    CommittedSession& s = session(state);
    for (auto _ : state) {
        if (qxFgenVelmar_ExportAttributeConfigurationBuffer(s.vi(), 0, nullptr) != s.size())
            s.require(-1);
    }
    reportFailure(state, s);
}
BENCHMARK(BM_ExportSizeQuery)->ArgName("channels")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The committed session of one channel beside many waveforms written from memory, which no document
// carries, and with no waveform chosen, so that the export names one of them: its cost stays flat in the
// waveforms held.
class SessionHoldingWaveforms {
public:
    explicit SessionHoldingWaveforms(int waveforms) {
        std::string resource = "PXI1Slot4";
        require(qxFgenVelmar_InitWithOptions(resource.data(), VI_FALSE, VI_TRUE,
                                             "Simulate=1,DriverSetup=Model:6634 (1CH)", &vi_));
        ViInt32 quantum = 0, unused = 0;
        require(qxFgenVelmar_QueryArbWfmCapabilities(vi_, &unused, &quantum, &unused, &unused));
        const std::vector<ViReal64> samples(static_cast<std::size_t>(std::max(quantum, 64)), 0.25);
        for (int i = 0; i < waveforms; ++i) {
            ViInt32 handle = -1;
            require(qxFgenVelmar_CreateWaveformF64(vi_, "0", static_cast<ViInt32>(samples.size()),
                                                   samples.data(), &handle));
        }
        require(qxFgenVelmar_Commit(vi_));
        size_ = qxFgenVelmar_ExportAttributeConfigurationBuffer(vi_, 0, nullptr);
        require(size_);
    }
    ~SessionHoldingWaveforms() { qxFgenVelmar_close(vi_); }
    SessionHoldingWaveforms(const SessionHoldingWaveforms&) = delete;
    SessionHoldingWaveforms& operator=(const SessionHoldingWaveforms&) = delete;

    ViSession vi() const { return vi_; }
    ViInt32 size() const { return size_; }
    bool failed() const { return failed_; }
    void require(ViStatus status) { failed_ = failed_ || status < 0; }

private:
    ViSession vi_ = VI_NULL;
    ViInt32 size_ = 0;
    bool failed_ = false;
};

void BM_ExportBesideWaveformsHeld(benchmark::State& state) {
    SessionHoldingWaveforms s(static_cast<int>(state.range(0)));
    std::string buffer(static_cast<std::size_t>(std::max(s.size(), 1)), '\0');
    for (auto _ : state)
        s.require(qxFgenVelmar_ExportAttributeConfigurationBuffer(s.vi(), s.size(), buffer.data()));
    if (s.failed())
        state.SkipWithError("a call of the session failed");
}
BENCHMARK(BM_ExportBesideWaveformsHeld)
    ->ArgName("waveforms")
    ->Arg(16)
    ->Arg(2048)
    ->Unit(benchmark::kMillisecond);

// While the session generates the judge is left out: what the export costs without it.
void BM_ExportToBufferWhileGenerating(benchmark::State& state) {
    CommittedSession& s = session(state);
    std::string buffer(static_cast<std::size_t>(s.size()), '\0');
    s.require(qxFgenVelmar_InitiateGeneration(s.vi()));
    for (auto _ : state)
        s.require(qxFgenVelmar_ExportAttributeConfigurationBuffer(s.vi(), s.size(), buffer.data()));
    s.require(qxFgenVelmar_AbortGeneration(s.vi()));
    reportFailure(state, s);
}
BENCHMARK(BM_ExportToBufferWhileGenerating)
    ->ArgName("channels")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);

void BM_ImportFromBuffer(benchmark::State& state) {
    CommittedSession& s = session(state);
    for (auto _ : state)
        s.require(qxFgenVelmar_ImportAttributeConfigurationBuffer(s.vi(), s.size(), s.document().c_str()));
    reportFailure(state, s);
}
BENCHMARK(BM_ImportFromBuffer)->ArgName("channels")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
