#include "tests/api/property/PropertySession.h"

#include <rapidcheck.h>

#include <algorithm>
#include <cmath>
#include <regex>

#include "api/include/qxFgenVelmarAttributes.h"
#include "platform/ivi/ivi.h"
#include "tests/api/AttributeValues.h"
#include "tests/api/LoadedPlugin.h"

namespace sessionProperty {

namespace {

// The driver's own faults: no mistake of the user's may be answered with them.
constexpr ViStatus kInternalFaults[] = {static_cast<ViStatus>(0xBFFA0000), static_cast<ViStatus>(0xBFFA9178)};
constexpr auto kCallBound = std::chrono::seconds(10);

ViSession openSession(const std::string& model, const char* resource) {
    const std::string options = "Simulate=1,DriverSetup=Model:" + model;
    ViSession vi = VI_NULL;
    const ViStatus status = qxtest::PluginExports::open(resource, options.c_str(), &vi);
    RC_ASSERT(status == VI_SUCCESS);
    return vi;
}

ViInt32 channelCount(ViSession vi) {
    ViInt32 channels = 0;
    QX_PLUGIN(qxFgenVelmar_GetAttributeViInt32)(vi, "", IVI_ATTR_CHANNEL_COUNT, &channels);
    return channels;
}

std::string hex(ViStatus status) {
    std::ostringstream out;
    out << "0x" << std::hex << std::uppercase << static_cast<std::uint32_t>(status);
    return out.str();
}

std::string exportOf(ViSession vi) {
    const ViInt32 size = QX_PLUGIN(qxFgenVelmar_ExportAttributeConfigurationBuffer)(vi, 0, nullptr);
    std::string document(static_cast<std::size_t>(std::max(size, 1)), '\0');
    if (size > 0)
        QX_PLUGIN(qxFgenVelmar_ExportAttributeConfigurationBuffer)(vi, size, document.data());
    document.resize(std::char_traits<char>::length(document.c_str()));
    return document;
}

// What two sessions must share after an import: not their generation, which an import leaves alone.
contractTable::Snapshot configurationOf(ViSession vi) {
    contractTable::Snapshot snapshot = contractTable::fgenSnapshot(vi);
    snapshot.erase("IsDone");
    snapshot.erase("HardwareState");
    // Waveforms written from data stay out of a document, and so does the memory they take.
    for (const char* memory :
         {"QueryArbWfmCapabilities", "QueryArbSeqCapabilities", "QueryFreqListCapabilities",
          "QXFGEN_ATTR_MAX_NUM_WAVEFORMS on \"0\"", "QXFGEN_ATTR_MAX_WAVEFORM_SIZE on \"0\"",
          "QXFGEN_ATTR_MAX_NUM_WAVEFORMS on \"1\"", "QXFGEN_ATTR_MAX_WAVEFORM_SIZE on \"1\""})
        snapshot.erase(memory);
    for (auto line = snapshot.begin(); line != snapshot.end();)
        line = std::regex_search(line->second, std::regex(R"x("(resourceName|alias)")x"))
                   ? snapshot.erase(line)
                   : std::next(line);
    return snapshot;
}

ViInt32 pickFrom(const std::vector<ViInt32>& handles, int pick) {
    constexpr ViInt32 kNothingMade = 4242;
    if (pick < 0 || handles.empty())
        return kNothingMade;
    return handles[static_cast<std::size_t>(pick) % handles.size()];
}

template <class Made>
std::vector<ViInt32> handlesOf(const std::vector<Made>& made) {
    std::vector<ViInt32> handles;
    for (const Made& each : made)
        if (each.handle != kNoHandle)
            handles.push_back(each.handle);
    return handles;
}

}  // namespace

PropertySession::PropertySession(std::string model)
    : model(std::move(model)), vi(openSession(this->model, "PXI1Slot2")), expected(channelCount(vi)) {
    ViInt32 unused = 0;
    QX_PLUGIN(qxFgenVelmar_QueryArbWfmCapabilities)(vi, &unused, &unused, &unused, &maxSamples);
    QX_PLUGIN(qxFgenVelmar_QueryArbSeqCapabilities)(vi, &unused, &unused, &unused, &maxLoopCount);
    log_ << "/* " << this->model
         << "; samples(n, level) stands for n doubles, sample k being level * (k % 7 - 3) / 32 */\n"
         << "qxFgenVelmar_InitWithOptions(\"PXI1Slot2\", VI_FALSE, VI_FALSE, \"Simulate=1,DriverSetup=Model:"
         << this->model << "\", &vi);\n";
}

PropertySession::~PropertySession() {
    if (vi != VI_NULL)
        qxtest::PluginExports::close(vi);
    qxsysapi::testing::reset();
}

const contractTable::Snapshot& PropertySession::snapshotBefore() {
    if (!snapshot_)
        snapshot_ = contractTable::fgenSnapshot(vi);
    return *snapshot_;
}

ViStatus PropertySession::call(const std::string& text, const std::function<ViStatus()>& function) {
    const contractTable::Snapshot before = snapshotBefore();
    const auto start = std::chrono::steady_clock::now();
    const ViStatus status = function();
    const auto took = std::chrono::steady_clock::now() - start;
    lastError_.clear();
    if (status != VI_SUCCESS) {
        ViStatus code = 0;
        lastError_ = qxtest::errorText(vi, code);
    }
    log_ << text << ";  /* " << (status == VI_SUCCESS ? "0" : hex(status)) << " */\n";
    require(took < kCallBound, text + " took longer than its bound");
    for (const ViStatus internal : kInternalFaults)
        require(status != internal, text + " answered the driver's own fault: " + lastError_);
    if (status < VI_SUCCESS) {
        snapshot_ = contractTable::fgenSnapshot(vi);
        const std::string moved = contractTable::snapshotDiff(before, *snapshot_);
        require(moved.empty(), text + " was refused (" + lastError_ + ") yet changed the session:\n" + moved);
    } else {
        snapshot_.reset();
    }
    return status;
}

void PropertySession::fail(const std::string& what) const {
    RC_FAIL(what + "\n\nThe calls, in C:\n" + log_.str());
}

void PropertySession::require(bool holds, const std::string& what) const {
    if (!holds)
        fail(what);
}

void PropertySession::requireAccepted(ViStatus status, const std::string& why) const {
    require(status >= VI_SUCCESS, "the last call was refused (" + lastError_ + ") although " + why);
}

void PropertySession::requireRefused(ViStatus status, const std::string& why) const {
    require(status < VI_SUCCESS, "the last call was taken although " + why);
}

void PropertySession::checkReadBack() const {
    // A read checks the pending values first, and answers a refusal while one is wrong.
    if (!expected.pendingValuesSound())
        return;
    for (const auto& [marker, terminal] : expected.markerTerminals) {
        const qxtest::Reading reading = qxtest::readAttribute(
            vi, marker.c_str(), QXFGEN_ATTR_MARKER_EVENT_OUTPUT_TERMINAL, IVI_VAL_STRING);
        require(reading.status == VI_SUCCESS && reading.value == terminal,
                marker + "'s terminal reads " + reading.value + ", not the " + terminal + " it was given");
    }
    const qxtest::Reading streaming =
        qxtest::readAttribute(vi, "0", QXFGEN_ATTR_STREAMING_WAVEFORM_HANDLE, IVI_VAL_INT32);
    // A name fills in the handle, of a waveform written by name, which the model does not know.
    require(streaming.value == std::to_string(expected.streamingWaveform) ||
                !expected.streamingName.empty() || !expected.selectionKnown,
            "the streaming waveform handle reads " + streaming.value + " (status " + hex(streaming.status) +
                "), not " + std::to_string(expected.streamingWaveform));
    // Pending or committed alike, the streaming waveform's space is what is left of it to write.
    const Waveform* streamed = expected.waveform(expected.streamingWaveform);
    if (streamed && expected.selectionKnown && !expected.generating) {
        const qxtest::Reading space =
            qxtest::readAttribute(vi, "0", QXFGEN_ATTR_STREAMING_SPACE_AVAILABLE_IN_WAVEFORM, IVI_VAL_INT32);
        const ViInt64 left = SessionModel::streamingSpace(*streamed);
        require(space.status == VI_SUCCESS && space.value == std::to_string(left),
                "the streaming waveform's space reads " + space.value + " (status " + hex(space.status) +
                    "), not the " + std::to_string(left) + " samples left of it");
    }
    for (const auto& [name, marker] : expected.sparseMarkers) {
        std::vector<ViInt64> indexes(marker.indexes.size() + 1, -1);
        ViInt64 count = -1;
        const ViStatus status = QX_PLUGIN(qxFgenVelmar_GetSparseMarkerIndexes)(
            vi, name.c_str(), static_cast<ViInt64>(indexes.size()), indexes.data(), &count);
        indexes.resize(
            static_cast<std::size_t>(std::clamp<ViInt64>(count, 0, static_cast<ViInt64>(indexes.size()))));
        require(status == VI_SUCCESS && indexes == marker.indexes,
                "the sparse marker " + name + " reads other indexes than it was given (" + hex(status) + ")");
    }
    QX_PLUGIN(qxFgenVelmar_ClearError)(vi);
}

void PropertySession::roundTrip() {
    const std::string first = exportOf(vi);
    log_ << "/* export, import into a fresh session, export again */\n";
    ViSession twin = openSession(model, "PXI1Slot3");
    const ViStatus imported = QX_PLUGIN(qxFgenVelmar_ImportAttributeConfigurationBuffer)(
        twin, static_cast<ViInt32>(first.size() + 1), first.c_str());
    ViStatus code = 0;
    const std::string refusal = imported == VI_SUCCESS ? "" : qxtest::errorText(twin, code);
    const std::string second = exportOf(twin);
    const std::string moved =
        imported < VI_SUCCESS ? "" : contractTable::snapshotDiff(configurationOf(vi), configurationOf(twin));
    qxtest::PluginExports::close(twin);
    for (const ViStatus internal : kInternalFaults)
        require(imported != internal, "the import answered the driver's own fault: " + refusal);
    if (imported < VI_SUCCESS)
        return;
    auto withoutSession = [](const std::string& document) {
        return std::regex_replace(document, std::regex(R"x("(resourceName|timeStamp|alias)": "[^"]*")x"), "");
    };
    require(withoutSession(first) == withoutSession(second),
            "the import was taken, yet its session exports another document:\n" + first + "\n---\n" + second);
    require(moved.empty(), "the import was taken, yet its session reads otherwise:\n" + moved);
}

ViInt32 PropertySession::waveformHandle(int pick) const {
    return pickFrom(handlesOf(expected.waveforms), pick);
}

ViInt32 PropertySession::sequenceHandle(int pick) const {
    return pickFrom(handlesOf(expected.sequences), pick);
}

ViInt32 PropertySession::frequencyListHandle(int pick) const {
    return pickFrom(handlesOf(expected.frequencyLists), pick);
}

std::vector<double> PropertySession::samples(ViInt64 count, int level) {
    std::vector<double> values(static_cast<std::size_t>(std::max<ViInt64>(count, 0)) + 1);
    for (std::size_t k = 0; k < values.size(); ++k)
        values[k] = level * (static_cast<double>(k % 7) - 3) / 32;
    return values;
}

std::uint64_t PropertySession::hashOf(const std::vector<double>& samples) {
    std::uint64_t hash = 1469598103934665603ull;
    for (const double sample : samples)
        hash = (hash ^ static_cast<std::uint64_t>(std::llround(sample * 1e6))) * 1099511628211ull;
    return hash;
}

std::string PropertySession::samplesText(ViInt64 count, int level) {
    return "samples(" + std::to_string(count) + ", " + std::to_string(level) + ")";
}

}  // namespace sessionProperty
