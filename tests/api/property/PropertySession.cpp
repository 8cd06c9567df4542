#include "tests/api/property/PropertySession.h"

#include <rapidcheck.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

#include "api/include/qxFgenVelmarAttributes.h"
#include "foundation/qxerr/AttributeDisplayName.h"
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

// The session's last error, code and text.
std::string statusText(ViSession vi) {
    ViStatus code = 0;
    const std::string text = qxtest::errorText(vi, code);
    return hex(code) + " " + text;
}

struct Export {
    ViStatus status = VI_SUCCESS;
    std::string document{};
};

Export exportOf(ViSession vi) {
    const ViInt32 size = QX_PLUGIN(qxFgenVelmar_ExportAttributeConfigurationBuffer)(vi, 0, nullptr);
    if (size <= 0)
        return {size < 0 ? size : VI_ERROR_PARAMETER2};
    Export taken{VI_SUCCESS, std::string(static_cast<std::size_t>(size), '\0')};
    taken.status =
        QX_PLUGIN(qxFgenVelmar_ExportAttributeConfigurationBuffer)(vi, size, taken.document.data());
    taken.document.resize(std::char_traits<char>::length(taken.document.c_str()));
    return taken;
}

// The defaults of the ranged attributes, as a session opened afresh holds them.
std::map<ViAttr, double> rangedDefaults(ViSession vi) {
    std::map<ViAttr, double> defaults;
    for (const RangedAttribute& row : rangedAttributes())
        defaults[row.id] = std::stod(qxtest::readAttribute(vi, "0", row.id, IVI_VAL_REAL64).value);
    QX_PLUGIN(qxFgenVelmar_ClearError)(vi);
    return defaults;
}

// A waveform of the session written from memory or by name, which a document does not carry.
bool outsideDocuments(const SessionModel& model, ViInt32 handle) {
    const Waveform* waveform = model.waveform(handle);
    return waveform && waveform->file.empty();
}

// Whether the session that imports the export may hold the marker events otherwise: a session playing a
// waveform the document does not carry may play another once imported, whose sparse marker then holds its
// marker event; a holder on such a waveform is not imported; and one beside such waveforms may hold the
// event only once they are gone.
bool markerTerminalsMayMove(const SessionModel& model) {
    const std::string holder = model.holder();
    return outsideDocuments(model, model.playedWaveform()) ||
           (!holder.empty() && outsideDocuments(model, model.sparseMarkers.at(holder).waveform)) ||
           model.imported().holder() != holder;
}

// A line of a snapshot that reads such a waveform: a handle naming it, or a sparse marker it carries.
bool readsWhatNoDocumentCarries(const std::pair<const std::string, std::string>& line,
                                const SessionModel& model) {
    static const std::regex kHandle(R"x(WAVEFORM_HANDLE|WFMHANDLE)x");
    static const std::regex kMarker(R"x(^SparseMarker (destination )?(.*)$)x");
    std::smatch match;
    if (std::regex_search(line.first, kHandle))
        return outsideDocuments(model, std::atoi(line.second.c_str()));
    // The streaming waveform's name reads the waveform streamed however it was chosen, by name or handle.
    if (line.first.find("STREAMING_WAVEFORM_NAME") != std::string::npos) {
        const Waveform* streamed = model.streamingWaveformSet();
        return streamed && streamed->file.empty();
    }
    if (std::regex_match(line.first, match, kMarker)) {
        const auto marker = model.sparseMarkers.find(match[2].str());
        return marker != model.sparseMarkers.end() && outsideDocuments(model, marker->second.waveform);
    }
    return false;
}

// What the session and the one that imported its export must read alike: neither reads what a document
// does not carry, waveforms written from memory or by name, so neither what names them nor the sparse
// markers they carry; nor the marker terminals when the import may hold them otherwise.
std::string configurationDiff(ViSession session, ViSession twin, const SessionModel& model,
                              bool terminalsMayMove) {
    contractTable::Snapshot original = contractTable::carriedConfiguration(session);
    contractTable::Snapshot imported = contractTable::carriedConfiguration(twin);
    // A marker event's sparse-marker lines go with the waveform its handle names; a sparse marker named as
    // an event ("Marker1") reads its destination through that event. Over a waveform that carries no marker,
    // the destination reads the event's terminal, which may move with it.
    static const std::regex kEventHandle(R"x(^IVIFGEN_ATTR_SPARSEMARKER_WFMHANDLE on "(.*)"$)x");
    const auto carriesAMarker = [&](int handle) {
        return std::any_of(model.sparseMarkers.begin(), model.sparseMarkers.end(),
                           [&](const auto& marker) { return marker.second.waveform == handle; });
    };
    std::vector<std::string> eventsOutside;
    std::vector<std::string> destinationsOfTerminals;
    std::smatch match;
    for (const auto& line : original) {
        if (!std::regex_match(line.first, match, kEventHandle))
            continue;
        if (readsWhatNoDocumentCarries(line, model))
            eventsOutside.push_back(match[1].str());
        else if (terminalsMayMove && !carriesAMarker(std::atoi(line.second.c_str())))
            destinationsOfTerminals.push_back("IVIFGEN_ATTR_SPARSEMARKER_DESTINATION on \"" + match[1].str() +
                                              "\"");
    }
    const auto leftOut = [&](const std::pair<const std::string, std::string>& line) {
        return readsWhatNoDocumentCarries(line, model) ||
               (terminalsMayMove && line.first.find("MARKER_EVENT_OUTPUT_TERMINAL") != std::string::npos) ||
               std::find(destinationsOfTerminals.begin(), destinationsOfTerminals.end(), line.first) !=
                   destinationsOfTerminals.end() ||
               std::any_of(eventsOutside.begin(), eventsOutside.end(), [&](const std::string& event) {
                   return (line.first.find("SPARSEMARKER") != std::string::npos &&
                           line.first.ends_with("on \"" + event + "\"")) ||
                          line.first == "SparseMarker destination " + event;
               });
    };
    // The fresh session names the waveform from memory this one played where this one named none.
    const ViInt32 fromMemory = model.waveformFromMemoryPlayed();
    const auto namesWhatItPlayedFromMemory = [&](const std::pair<const std::string, std::string>& line) {
        const auto there = imported.find(line.first);
        return fromMemory != kNoHandle && there != imported.end() &&
               there->second == std::to_string(fromMemory) + " (status 0)";
    };
    for (const auto& line : contractTable::Snapshot(original))
        if (leftOut(line) || namesWhatItPlayedFromMemory(line)) {
            original.erase(line.first);
            imported.erase(line.first);
        }
    return contractTable::snapshotDiff(original, imported);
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

// What a configure or Adjust call gives: the attributes its header entry says it writes.
const std::map<std::string, std::vector<ViAttr>>& attributesOfCalls() {
    static const std::map<std::string, std::vector<ViAttr>> kCalls = {
        {"ConfigureOutputMode", {QXFGEN_ATTR_OUTPUT_MODE}},
        {"ConfigureStandardWaveform",
         {QXFGEN_ATTR_FUNC_WAVEFORM, QXFGEN_ATTR_FUNC_AMPLITUDE, QXFGEN_ATTR_FUNC_DC_OFFSET,
          QXFGEN_ATTR_FUNC_FREQUENCY, QXFGEN_ATTR_FUNC_START_PHASE}},
        {"ConfigureArbWaveform",
         {QXFGEN_ATTR_ARB_WAVEFORM_HANDLE, QXFGEN_ATTR_ARB_GAIN, QXFGEN_ATTR_ARB_OFFSET}},
        {"ConfigureArbSequence",
         {QXFGEN_ATTR_ARB_SEQUENCE_HANDLE, QXFGEN_ATTR_ARB_GAIN, QXFGEN_ATTR_ARB_OFFSET}},
        {"ConfigureFreqList",
         {QXFGEN_ATTR_FREQ_LIST_HANDLE, QXFGEN_ATTR_FUNC_AMPLITUDE, QXFGEN_ATTR_FUNC_DC_OFFSET,
          QXFGEN_ATTR_FUNC_START_PHASE}},
        {"ConfigureTriggerSource", {QXFGEN_ATTR_TRIGGER_SOURCE}},
        {"ConfigureDigitalEdgeStartTrigger",
         {QXFGEN_ATTR_START_TRIGGER_TYPE, QXFGEN_ATTR_DIGITAL_EDGE_START_TRIGGER_SOURCE,
          QXFGEN_ATTR_DIGITAL_EDGE_START_TRIGGER_EDGE}},
        {"ConfigureSoftwareEdgeStartTrigger", {QXFGEN_ATTR_START_TRIGGER_TYPE}},
        {"DisableStartTrigger", {QXFGEN_ATTR_START_TRIGGER_TYPE}},
        {"ExportSignal", {QXFGEN_ATTR_MARKER_EVENT_OUTPUT_TERMINAL}},
        {"AdjustSampleClockRelativeDelay", {QXFGEN_ATTR_ABSOLUTE_DELAY}},
    };
    return kCalls;
}

// The attributes a call written as C gives, by the names a refusal gives them, each with the channel string
// it was given on ("" for every one); none for a call that writes no attribute. A Set or a reset gives the
// one it names.
std::optional<NamedAttributes> attributesGivenBy(const std::string& text) {
    static const std::regex kCall(R"x(^qxFgenVelmar_([A-Za-z0-9]+)\(vi(, "([^"]*)", ([A-Z0-9_]+))?)x");
    std::smatch match;
    if (!std::regex_search(text, match, kCall))
        return std::nullopt;
    const std::string function = match[1].str();
    std::vector<ViAttr> given;
    std::string channel;
    if (function.starts_with("SetAttribute") || function == "ResetAttribute") {
        channel = match[3].str();
        for (const qxtest::HeaderAttribute& line : qxtest::headerAttributes())
            if (line.name == match[4].str())
                given.push_back(line.id);
    } else if (const auto call = attributesOfCalls().find(function); call != attributesOfCalls().end()) {
        given = call->second;
    } else {
        return std::nullopt;
    }
    NamedAttributes names;
    for (const ViAttr id : given)
        names.emplace(qxVelmarQXFgenPlugin::attributeDisplayName(static_cast<std::int32_t>(id)), channel);
    return names;
}

// The attributes a refusal's text names, the attribute refused and those it conflicts with, each with the
// channel named after it ("" when none is).
NamedAttributes attributesNamedBy(const std::string& refusal) {
    static const std::regex kNamed(R"x(^(Attribute Id|Property|Conflicting Propert(y|ies)): (.*)$)x");
    static const std::regex kChannel(R"x(^Channel Name: (.*)$)x");
    NamedAttributes named;
    std::vector<std::string> last;
    std::stringstream lines(refusal);
    std::smatch match;
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_match(line, match, kNamed)) {
            last.clear();
            std::stringstream names(match[3].str());
            for (std::string name; std::getline(names, name, ',');) {
                last.push_back(name.substr(name.find_first_not_of(' ')));
                named.emplace(last.back(), "");
            }
        } else if (std::regex_match(line, match, kChannel)) {
            for (const std::string& name : last) {
                named.erase({name, ""});
                named.emplace(name, match[1].str());
            }
            last.clear();
        }
    }
    return named;
}

// Whether the write gave the attribute named: the same one, on a channel it was given on.
bool givenBy(const NamedAttributes& writes, const NamedAttribute& named) {
    return std::any_of(writes.begin(), writes.end(), [&](const NamedAttribute& write) {
        return write.first == named.first &&
               (write.second.empty() || named.second.empty() || write.second == named.second);
    });
}

}  // namespace

PropertySession::PropertySession(std::string model)
    : model(std::move(model)),
      vi(openSession(this->model, "PXI1Slot2")),
      expected(channelCount(vi), rangedDefaults(vi)) {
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
    const std::optional<NamedAttributes> given = attributesGivenBy(text);
    const bool committedBefore = given && commitsNow();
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
        if (committedBefore)
            requireCommitRefusesOnlyATie(text, *given);
    }
    return status;
}

bool PropertySession::commitsNow() const {
    const bool committed = QX_PLUGIN(qxFgenVelmar_Commit)(vi) >= VI_SUCCESS;
    QX_PLUGIN(qxFgenVelmar_ClearError)(vi);
    return committed;
}

// The session committed before the write: a commit refused at once after it refuses a tie, and names an
// attribute the write did not give; a value refused whatever the others hold is the write's to refuse.
void PropertySession::requireCommitRefusesOnlyATie(const std::string& text, const NamedAttributes& writes) {
    const ViStatus committed = QX_PLUGIN(qxFgenVelmar_Commit)(vi);
    if (committed >= VI_SUCCESS)
        return;
    ViStatus code = 0;
    const std::string refusal = qxtest::errorText(vi, code);
    QX_PLUGIN(qxFgenVelmar_ClearError)(vi);
    const NamedAttributes named = attributesNamedBy(refusal);
    const bool namesAnother = std::any_of(named.begin(), named.end(),
                                          [&](const NamedAttribute& each) { return !givenBy(writes, each); });
    require(namesAnother, text + " was taken in a session that committed, and the commit after it refuses (" +
                              hex(committed) + " " + refusal + ") naming no attribute it did not give");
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
    // A read commits the pending values first, and answers the refusal while one is wrong.
    if (!expected.pendingValuesSound()) {
        if (expected.selectionKnown && expected.readsRefused())
            requireReadRefused();
        return;
    }
    checkRangedValues();
    checkTriggerModeDelayAndFilters();
    checkMarkers();
    checkStreaming();
    QX_PLUGIN(qxFgenVelmar_ClearError)(vi);
}

void PropertySession::requireReadRefused() const {
    const qxtest::Reading mode = qxtest::readAttribute(vi, "", QXFGEN_ATTR_OUTPUT_MODE, IVI_VAL_INT32);
    QX_PLUGIN(qxFgenVelmar_ClearError)(vi);
    require(mode.status < VI_SUCCESS,
            "QXFGEN_ATTR_OUTPUT_MODE reads " + mode.value + " although a pending value is wrong");
}

void PropertySession::checkRangedValues() const {
    for (ViInt32 channel = 0; channel < expected.channels; ++channel)
        for (const RangedAttribute& row : rangedAttributes()) {
            const double value = expected.reading(row, channel);
            const qxtest::Reading reading =
                qxtest::readAttribute(vi, std::to_string(channel).c_str(), row.id, IVI_VAL_REAL64);
            require(reading.status == VI_SUCCESS && std::strtod(reading.value.c_str(), nullptr) == value,
                    std::string(row.name) + " reads " + reading.value + " on channel " +
                        std::to_string(channel) + " (" + (reading.status ? statusText(vi) : "0") + "), not " +
                        exactText(value) + " (given " + exactText(expected.values.at(channel).at(row.id)) +
                        ")");
        }
}

void PropertySession::checkTriggerModeDelayAndFilters() const {
    const qxtest::Reading mode = qxtest::readAttribute(vi, "", QXFGEN_ATTR_TRIGGER_MODE, IVI_VAL_INT32);
    require(mode.status == VI_SUCCESS && mode.value == std::to_string(expected.triggerMode),
            "QXFGEN_ATTR_TRIGGER_MODE reads " + mode.value + ", not " + std::to_string(expected.triggerMode));
    const qxtest::Reading delay = qxtest::readAttribute(vi, "0", QXFGEN_ATTR_ABSOLUTE_DELAY, IVI_VAL_REAL64);
    require(delay.status == VI_SUCCESS && std::strtod(delay.value.c_str(), nullptr) == expected.absoluteDelay,
            "QXFGEN_ATTR_ABSOLUTE_DELAY reads " + delay.value + " on channel 0, not " +
                exactText(expected.absoluteDelay));
    const bool analogFilter = expected.analogFilterApplied();
    const bool readAnalogFilter = analogFilterRead_ != analogFilter;
    for (ViInt32 channel = 0; channel < expected.channels; ++channel) {
        const std::string name = std::to_string(channel);
        const qxtest::Reading digital =
            qxtest::readAttribute(vi, name.c_str(), QXFGEN_ATTR_DIGITAL_FILTER_ENABLED, IVI_VAL_BOOLEAN);
        require(
            digital.status == VI_SUCCESS &&
                digital.value == (expected.digitalFilter.at(static_cast<std::size_t>(channel)) ? "1" : "0"),
            "QXFGEN_ATTR_DIGITAL_FILTER_ENABLED reads " + digital.value + " on channel " + name);
        if (!readAnalogFilter)
            continue;
        const qxtest::Reading analog =
            qxtest::readAttribute(vi, name.c_str(), QXFGEN_ATTR_ANALOG_FILTER_ENABLED, IVI_VAL_BOOLEAN);
        require(analog.status == VI_SUCCESS && analog.value == (analogFilter ? "1" : "0"),
                "QXFGEN_ATTR_ANALOG_FILTER_ENABLED reads " + analog.value + " on channel " + name +
                    ", not the driver's choice for what plays");
    }
    analogFilterRead_ = analogFilter;
}

void PropertySession::checkMarkers() const {
    for (const char* event : {"Marker0", "Marker1", "Marker2", "Marker3"}) {
        const std::string terminal = expected.terminalOf(event);
        const qxtest::Reading reading =
            qxtest::readAttribute(vi, event, QXFGEN_ATTR_MARKER_EVENT_OUTPUT_TERMINAL, IVI_VAL_STRING);
        require(reading.status == VI_SUCCESS && reading.value == terminal,
                std::string(event) + "'s terminal reads " + reading.value + ", not " + terminal);
    }
    std::set<std::string> listed;
    for (ViInt32 index = 1;; ++index) {
        ViChar name[256] = {};
        if (QX_PLUGIN(qxFgenVelmar_GetSparseMarkerName)(vi, index, sizeof name, name) != VI_SUCCESS)
            break;
        listed.insert(name);
    }
    const std::vector<std::string> names = expected.sparseMarkerNames();
    require(listed == std::set<std::string>(names.begin(), names.end()),
            "the session lists other sparse markers than those made and not deleted");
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
}

void PropertySession::checkStreaming() const {
    // A name fills in the handle of the waveform it names.
    const Waveform* named = expected.namedWaveform(expected.streamingName);
    const ViInt32 handle = named ? named->handle : expected.streamingWaveform;
    const qxtest::Reading streaming =
        qxtest::readAttribute(vi, "0", QXFGEN_ATTR_STREAMING_WAVEFORM_HANDLE, IVI_VAL_INT32);
    require(streaming.value == std::to_string(handle) || !expected.selectionKnown,
            "the streaming waveform handle reads " + streaming.value + " (status " + hex(streaming.status) +
                "), not " + std::to_string(handle));
    // Pending or committed alike, the streaming waveform's space is what is left of it to write.
    const Waveform* streamed = expected.waveform(handle);
    if (!streamed || !expected.selectionKnown || expected.generating)
        return;
    const qxtest::Reading space =
        qxtest::readAttribute(vi, "0", QXFGEN_ATTR_STREAMING_SPACE_AVAILABLE_IN_WAVEFORM, IVI_VAL_INT32);
    const ViInt64 left = SessionModel::spaceLeftOnChannel0(*streamed);
    require(space.status == VI_SUCCESS && space.value == std::to_string(left),
            "the streaming waveform's space reads " + space.value + " (status " + hex(space.status) +
                "), not the " + std::to_string(left) + " samples left of it");
}

void PropertySession::roundTrip() {
    analogFilterMayHaveMoved();
    // The code and text a commit refused for the session's own pending values answers; a refused commit
    // changes nothing (call() holds it to that).
    std::optional<std::string> commitRefusal;
    if (!expected.commitSound() && !expected.generating) {
        const ViStatus committed =
            call("qxFgenVelmar_Commit(vi)", [&] { return QX_PLUGIN(qxFgenVelmar_Commit)(vi); });
        requireRefused(committed, "a value set is wrong, or names what does not exist");
        commitRefusal = hex(committed) + " " + lastError_;
    }
    const Export first = exportOf(vi);
    const std::string exportRefusal = first.status == VI_SUCCESS ? "" : statusText(vi);
    log_ << "/* export";
    // Only the modes of one waveform or of the oscillator export.
    if (expected.mode != Mode::kArb && expected.mode != Mode::kFunc) {
        require(first.status < VI_SUCCESS, "the export was taken in an output mode that does not export");
        log_ << ": refused */\n";
        return;
    }
    // A session whose commit is taken exports; one whose commit is refused either has its export refused
    // with the commit's code and text, or exports a document its import takes.
    if (expected.commitSound())
        require(first.status == VI_SUCCESS,
                "the export of a session whose commit is taken was refused: " + exportRefusal);
    if (first.status != VI_SUCCESS) {
        if (commitRefusal)
            require(exportRefusal == *commitRefusal, "the export was refused with " + exportRefusal +
                                                         ", not as the commit was: " + *commitRefusal);
        log_ << ": refused */\n";
        return;
    }
    checkDocumentWaveforms(first.document);
    log_ << ", import into a fresh session, export again, commit and start it */\n";
    ViSession twin = openSession(model, "PXI1Slot3");
    const ViStatus imported = QX_PLUGIN(qxFgenVelmar_ImportAttributeConfigurationBuffer)(
        twin, static_cast<ViInt32>(first.document.size() + 1), first.document.c_str());
    const std::string refusal = imported == VI_SUCCESS ? "" : statusText(twin);
    const Export second = exportOf(twin);
    const std::string secondRefusal = second.status == VI_SUCCESS ? "" : statusText(twin);
    const bool terminalsMayMove = markerTerminalsMayMove(expected);
    // A session whose reads a tie refuses has nothing to read alike; every other is read on both sides.
    const bool readable = expected.commitSound() || !expected.readsRefused();
    const std::string moved =
        imported >= VI_SUCCESS && readable ? configurationDiff(vi, twin, expected, terminalsMayMove) : "";
    const std::string started = imported >= VI_SUCCESS ? startedAsTheOriginal(twin) : "";
    qxtest::PluginExports::close(twin);
    // Every document the session exports, its import takes, and the fresh session exports it again.
    require(imported >= VI_SUCCESS,
            "the import of the session's own export was refused: " + refusal + "\n" + first.document);
    require(second.status == VI_SUCCESS,
            "the session that imported the export does not export: " + secondRefusal + "\n" + first.document);
    // What two documents of the same configuration may differ in: the session's own names and time, and the
    // marker terminals when the import holds them otherwise.
    auto withoutSession = [terminalsMayMove](const std::string& document) {
        static const std::regex kMarkerTerminal(
            R"x(("name": "QXFGEN_ATTR_MARKER_EVENT_OUTPUT_TERMINAL",\s*"channel": "[^"]*",\s*"value": )"[^"]*")x");
        const std::string own =
            std::regex_replace(document, std::regex(R"x("(resourceName|timeStamp|alias)": "[^"]*")x"), "");
        return terminalsMayMove ? std::regex_replace(own, kMarkerTerminal, "$1\"\"") : own;
    };
    require(withoutSession(first.document) == withoutSession(second.document),
            "the import was taken, yet its session exports another document:\n" + first.document + "\n---\n" +
                second.document);
    require(moved.empty(), "the import was taken, yet its session reads otherwise:\n" + moved);
    require(started.empty(), started + "\n" + first.document);
}

// The fresh session commits where this one commits and then starts where it starts, as the model says; a
// session whose play rests on a waveform from memory, which no document carries, is met instead by a first
// refusal naming that waveform's handle. What differs, empty when nothing does.
std::string PropertySession::startedAsTheOriginal(ViSession twin) const {
    const ViStatus commit = QX_PLUGIN(qxFgenVelmar_Commit)(twin);
    const ViStatus start = commit >= VI_SUCCESS ? QX_PLUGIN(qxFgenVelmar_InitiateGeneration)(twin) : commit;
    const std::string refusal = commit >= VI_SUCCESS && start >= VI_SUCCESS ? "" : statusText(twin);
    QX_PLUGIN(qxFgenVelmar_AbortGeneration)(twin);
    const std::string answered = " (commit " + hex(commit) + ", start " + hex(start) + " " + refusal + ")";
    SessionModel stopped = expected;
    stopped.generating = false;
    const ViInt32 fromMemory = expected.waveformFromMemoryPlayed();
    if (fromMemory != kNoHandle && (commit < VI_SUCCESS || start < VI_SUCCESS)) {
        const bool named =
            refusal.find("Waveform Handle: " + std::to_string(fromMemory)) != std::string::npos;
        return named || !stopped.commitSound()
                   ? ""
                   : "the fresh session's first refusal does not name the waveform "
                     "from memory " +
                         std::to_string(fromMemory) + answered;
    }
    // A commit this one refuses may rest on a waveform the document does not carry.
    if (!stopped.commitSound())
        return "";
    if (commit < VI_SUCCESS)
        return "the fresh session refuses the commit this one takes" + answered;
    if ((start >= VI_SUCCESS) != stopped.initiateSound())
        return std::string("the fresh session ") + (stopped.initiateSound() ? "refuses" : "takes") +
               " the start this one " + (stopped.initiateSound() ? "takes" : "refuses") + answered;
    return "";
}

// A document holds every waveform made from a file, under its handle and with the file its samples came
// from, and no other.
void PropertySession::checkDocumentWaveforms(const std::string& document) const {
    std::set<std::string> held, made;
    static const std::regex kEntry(
        R"x("handle": (-?[0-9]+),\s*"channel": "[^"]*",\s*"fileName": "([^"]*)")x");
    for (auto match = std::sregex_iterator(document.begin(), document.end(), kEntry);
         match != std::sregex_iterator(); ++match)
        held.insert((*match)[1].str() + " " + (*match)[2].str());
    for (const Waveform& waveform : expected.waveforms)
        if (waveform.alive && !waveform.file.empty())
            made.insert(std::to_string(waveform.handle) + " " + waveform.file);
    require(held == made, "the document holds other waveforms made from files than those made:\n" + document);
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

std::string PropertySession::samplesText(ViInt64 count, int level) {
    return "samples(" + std::to_string(count) + ", " + std::to_string(level) + ")";
}

}  // namespace sessionProperty
