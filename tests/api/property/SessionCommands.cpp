#include "tests/api/property/SessionCommands.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <initializer_list>

#include "api/include/qxFgenVelmarAttributes.h"
#include "platform/ivi/ivi.h"
#include "tests/api/AttributeValues.h"
#include "tests/api/LoadedPlugin.h"

namespace sessionProperty {

namespace {

// ---- Writing the calls as C.

std::string quoted(const std::string& text) {
    return '"' + text + '"';
}

std::string cCall(const char* function, std::initializer_list<std::string> arguments) {
    std::string text = std::string("qxFgenVelmar_") + function + "(vi";
    for (const std::string& argument : arguments)
        text += ", " + argument;
    return text + ")";
}

template <class T>
std::string arrayText(const char* type, const std::vector<T>& values) {
    std::ostringstream out;
    out << "(" << type << "[]){";
    for (std::size_t k = 0; k < values.size(); ++k)
        out << (k ? ", " : "") << values[k];
    out << "}";
    return out.str();
}

std::string pickText(const char* what, int pick) {
    return pick < 0 ? std::string("4242 /* no ") + what + " */"
                    : std::string(what) + "[" + std::to_string(pick) + "]";
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// ---- What commands draw from.

constexpr int kLastPick = 3;
rc::Gen<int> pick() {
    return rc::gen::inRange(-1, kLastPick + 1);
}

// A count of samples on each channel: sound, none, negative, or past what the board holds.
enum class Size { kSmall, kLarge, kZero, kNegative, kPastTheBoard };
const char* const kSizeNames[] = {"64 a channel", "1000 a channel", "0", "negative", "past the board"};
ViInt64 perChannelOf(Size size, const PropertySession& session) {
    switch (size) {
        case Size::kSmall:
            return 64;
        case Size::kLarge:
            return 1000;
        case Size::kZero:
            return 0;
        case Size::kNegative:
            return -64;
        case Size::kPastTheBoard:
            return static_cast<ViInt64>(session.maxSamples) + 1;
    }
    return 0;
}
bool soundSize(Size size) {
    return size == Size::kSmall || size == Size::kLarge;
}
rc::Gen<Size> writtenSize() {
    return rc::gen::weightedElement<Size>(
        {{6, Size::kSmall}, {2, Size::kLarge}, {1, Size::kZero}, {1, Size::kNegative}});
}

const char* const kWaveformNames[] = {"wa", "wb"};
const char* const kScriptNames[] = {"s1", "s2"};
const char* const kTerminals[] = {"PFI0", "PFI1", "PFI2", "PXI_Trig1", "NoSuchTerminal"};
constexpr int kUnknownTerminal = 4;

// Expects what the model says the last call must answer, when it knows.
enum class Expect { kAccepted, kRefused, kEither };
void expect(const PropertySession& session, ViStatus status, Expect expected, const std::string& why) {
    // Every call answers the refusal of a wrong pending value first.
    if (expected == Expect::kAccepted && session.expected.pendingValuesSound())
        session.requireAccepted(status, why);
    if (expected == Expect::kRefused)
        session.requireRefused(status, why);
}
Expect acceptedWhen(bool sound, const char* refusedOtherwise = nullptr) {
    return sound ? Expect::kAccepted : refusedOtherwise ? Expect::kRefused : Expect::kEither;
}

// ---- Waveforms.

class CreateWaveform : public SessionCommand {
public:
    Size size = *writtenSize();
    int level = *rc::gen::inRange(1, 8);
    bool fromFile = *rc::gen::arbitrary<bool>();

    void show(std::ostream& out) const override {
        out << (fromFile ? "CreateWaveformFromFileF64" : "CreateWaveformF64") << " size "
            << kSizeNames[static_cast<int>(size)] << " level " << level;
    }

private:
    void act(PropertySession& session) const override {
        const ViInt64 perChannel = perChannelOf(size, session);
        const ViInt64 count = perChannel * session.expected.channels;
        const std::vector<double> samples = PropertySession::samples(count, level);
        ViInt32 handle = kNoHandle;
        ViStatus status = 0;
        if (fromFile) {
            const std::string file = contractTable::scratchFile("property-waveform.f64");
            std::ofstream(file, std::ios::binary | std::ios::trunc)
                .write(reinterpret_cast<const char*>(samples.data()),
                       static_cast<std::streamsize>(std::max<ViInt64>(count, 0) * sizeof(double)));
            status = session.call(
                cCall("CreateWaveformFromFileF64",
                      {"\"\"", quoted(file) + " /* " + PropertySession::samplesText(count, level) + " */",
                       "0", "&handle"}),
                [&] {
                    return QX_PLUGIN(qxFgenVelmar_CreateWaveformFromFileF64)(
                        session.vi, "", file.c_str(), QXFGEN_VAL_LITTLE_ENDIAN, &handle);
                });
        } else {
            status = session.call(
                cCall("CreateWaveformF64",
                      {"\"\"", std::to_string(count), PropertySession::samplesText(count, level), "&handle"}),
                [&] {
                    return QX_PLUGIN(qxFgenVelmar_CreateWaveformF64)(
                        session.vi, "", static_cast<ViInt32>(count), samples.data(), &handle);
                });
        }
        expect(session, status, acceptedWhen(soundSize(size) && !session.expected.generating),
               "the size is sound and the board idle");
        if (!soundSize(size))
            session.requireRefused(status, "the size is " + std::to_string(count));
        if (status < VI_SUCCESS)
            return;
        session.require(!session.expected.waveform(handle), "a new waveform got the handle of a live one");
        session.expected.waveforms.push_back(
            {handle, "", perChannel, PropertySession::hashOf(samples), true});
    }
};

class AllocateWaveform : public SessionCommand {
public:
    Size size = *rc::gen::element(Size::kSmall, Size::kZero, Size::kNegative, Size::kPastTheBoard);

    void show(std::ostream& out) const override {
        out << "AllocateWaveform size " << kSizeNames[static_cast<int>(size)];
    }

private:
    void act(PropertySession& session) const override {
        // An allocation's size counts the samples of each channel, unlike a write's.
        const ViInt64 perChannel = perChannelOf(size, session);
        ViInt32 handle = kNoHandle;
        const ViStatus status =
            session.call(cCall("AllocateWaveform", {"\"\"", std::to_string(perChannel), "&handle"}), [&] {
                return QX_PLUGIN(qxFgenVelmar_AllocateWaveform)(session.vi, "",
                                                                static_cast<ViInt32>(perChannel), &handle);
            });
        if (!soundSize(size))
            session.requireRefused(status, "the size is " + std::to_string(perChannel));
        if (status >= VI_SUCCESS)
            session.expected.waveforms.push_back({handle, "", perChannel, 0, true});
    }
};

class WriteNamedWaveform : public SessionCommand {
public:
    int name = *rc::gen::inRange(0, 2);
    Size size = *writtenSize();
    int level = *rc::gen::inRange(1, 8);

    void show(std::ostream& out) const override {
        out << "WriteNamedWaveformF64 " << kWaveformNames[name] << " size "
            << kSizeNames[static_cast<int>(size)] << " level " << level;
    }

private:
    void act(PropertySession& session) const override {
        const ViInt64 perChannel = perChannelOf(size, session);
        const ViInt64 count = perChannel * session.expected.channels;
        const std::vector<double> samples = PropertySession::samples(count, level);
        const ViStatus status = session.call(
            cCall("WriteNamedWaveformF64", {"\"\"", quoted(kWaveformNames[name]), std::to_string(count),
                                            PropertySession::samplesText(count, level)}),
            [&] {
                return QX_PLUGIN(qxFgenVelmar_WriteNamedWaveformF64)(
                    session.vi, "", kWaveformNames[name], static_cast<ViInt32>(count), samples.data());
            });
        const bool exists = session.expected.namedWaveform(kWaveformNames[name]) != nullptr;
        expect(session, status, acceptedWhen(soundSize(size) && !exists && !session.expected.generating),
               "the name is free, the size sound and the board idle");
        if (!soundSize(size))
            session.requireRefused(status, "the size is " + std::to_string(count));
        if (status >= VI_SUCCESS && !exists)
            session.expected.waveforms.push_back(
                {kNoHandle, kWaveformNames[name], perChannel, PropertySession::hashOf(samples), true});
    }
};

class DeleteNamedWaveform : public SessionCommand {
public:
    int name = *rc::gen::inRange(0, 3);

    void show(std::ostream& out) const override { out << "DeleteNamedWaveform " << nameText(); }

private:
    std::string nameText() const { return name < 2 ? kWaveformNames[name] : "nosuch"; }
    void act(PropertySession& session) const override {
        const std::string text = nameText();
        const ViStatus status = session.call(cCall("DeleteNamedWaveform", {"\"\"", quoted(text)}), [&] {
            return QX_PLUGIN(qxFgenVelmar_DeleteNamedWaveform)(session.vi, "", text.c_str());
        });
        if (!session.expected.namedWaveform(text))
            session.requireRefused(status, text + " was never written or is deleted");
        if (status >= VI_SUCCESS)
            session.expected.deleteNamedWaveform(text);
    }
};

// The memory cleared under the streaming waveform: refused, or the streaming handle goes with it.
void clearedMemory(PropertySession& session) {
    session.expected.clearMemory();
    session.expected.streamingWaveform = kNoHandle;
    session.expected.streamingName.clear();
}

class ClearArbWaveform : public SessionCommand {
public:
    int waveform = *rc::gen::inRange(-2, kLastPick + 1);  // -2: every waveform

    void show(std::ostream& out) const override {
        out << "ClearArbWaveform "
            << (waveform == -2 ? "QXFGEN_VAL_ALL_WAVEFORMS" : pickText("waveform", waveform));
    }

private:
    void act(PropertySession& session) const override {
        const ViInt32 handle = waveform == -2 ? QXFGEN_VAL_ALL_WAVEFORMS : session.waveformHandle(waveform);
        const ViStatus status = session.call(cCall("ClearArbWaveform", {std::to_string(handle)}), [&] {
            return QX_PLUGIN(qxFgenVelmar_ClearArbWaveform)(session.vi, handle);
        });
        if (handle != QXFGEN_VAL_ALL_WAVEFORMS && session.expected.handleFree(handle))
            session.requireRefused(status, "no waveform of that handle is left");
        if (handle != QXFGEN_VAL_ALL_WAVEFORMS && handle == session.expected.streamingWaveform)
            session.requireRefused(status, "it is the streaming waveform");
        if (status < VI_SUCCESS)
            return;
        if (handle == QXFGEN_VAL_ALL_WAVEFORMS)
            clearedMemory(session);
        else
            session.expected.deleteWaveform(handle);
    }
};

class ClearArbMemory : public SessionCommand {
public:
    void show(std::ostream& out) const override { out << "ClearArbMemory"; }

private:
    void act(PropertySession& session) const override {
        const ViStatus status = session.call(
            cCall("ClearArbMemory", {}), [&] { return QX_PLUGIN(qxFgenVelmar_ClearArbMemory)(session.vi); });
        if (status >= VI_SUCCESS)
            clearedMemory(session);
    }
};

// ---- Sequences, scripts and frequency lists.

class CreateArbSequence : public SessionCommand {
public:
    std::vector<int> waveforms =
        *rc::gen::container<std::vector<int>>(static_cast<std::size_t>(*rc::gen::inRange(1, 3)), pick());
    std::vector<int> loops = *rc::gen::container<std::vector<int>>(
        waveforms.size(),
        rc::gen::weightedElement<int>({{6, 1}, {2, 3}, {1, 0}, {1, -1}, {1, kPastMaximum}}));
    bool advanced = *rc::gen::arbitrary<bool>();
    bool pastTheEnd = advanced && *rc::gen::weightedElement<bool>({{3, false}, {1, true}});

    void show(std::ostream& out) const override {
        out << (advanced ? "CreateAdvancedArbSequence" : "CreateArbSequence") << " waveforms";
        for (const int each : waveforms)
            out << ' ' << pickText("waveform", each);
        out << " loops";
        for (const int loop : loops)
            out << ' ' << (loop == kPastMaximum ? std::string("max+1") : std::to_string(loop));
        out << (pastTheEnd ? " sample counts past the end" : "");
    }

private:
    static constexpr int kPastMaximum = -99;

    void act(PropertySession& session) const override {
        SessionModel& model = session.expected;
        std::vector<ViInt32> handles, loopCounts, sampleCounts;
        bool sound = !model.generating;
        bool refused = pastTheEnd;
        for (std::size_t k = 0; k < waveforms.size(); ++k) {
            handles.push_back(session.waveformHandle(waveforms[k]));
            loopCounts.push_back(loops[k] == kPastMaximum ? session.maxLoopCount + 1 : loops[k]);
            const Waveform* made = model.waveform(handles.back());
            const ViInt64 length = made ? made->perChannel : 64;
            sampleCounts.push_back(static_cast<ViInt32>(pastTheEnd ? length + 64 : length));
            refused = refused || model.handleFree(handles.back()) || loopCounts.back() < 1 ||
                      loopCounts.back() > session.maxLoopCount;
            sound = sound && made && loopCounts.back() >= 1 && loopCounts.back() <= session.maxLoopCount;
        }
        sound = sound && !pastTheEnd;
        const auto length = static_cast<ViInt32>(handles.size());
        ViInt32 handle = kNoHandle;
        ViStatus status = 0;
        if (advanced)
            status = session.call(cCall("CreateAdvancedArbSequence",
                                        {std::to_string(length), arrayText("ViInt32", handles),
                                         arrayText("ViInt32", loopCounts), arrayText("ViInt32", sampleCounts),
                                         "VI_NULL", "VI_NULL", "&handle"}),
                                  [&] {
                                      return QX_PLUGIN(qxFgenVelmar_CreateAdvancedArbSequence)(
                                          session.vi, length, handles.data(), loopCounts.data(),
                                          sampleCounts.data(), nullptr, nullptr, &handle);
                                  });
        else
            status = session.call(
                cCall("CreateArbSequence", {std::to_string(length), arrayText("ViInt32", handles),
                                            arrayText("ViInt32", loopCounts), "&handle"}),
                [&] {
                    return QX_PLUGIN(qxFgenVelmar_CreateArbSequence)(session.vi, length, handles.data(),
                                                                     loopCounts.data(), &handle);
                });
        expect(session, status,
               sound     ? Expect::kAccepted
               : refused ? Expect::kRefused
                         : Expect::kEither,
               sound ? "every step names a live waveform within its length, played 1 to the maximum times"
                     : "a step names no live waveform, a loop count outside 1 to the maximum or samples past "
                       "its waveform's end");
        if (status >= VI_SUCCESS)
            model.sequences.push_back({handle, handles, true});
    }
};

class ClearArbSequence : public SessionCommand {
public:
    int sequence = *rc::gen::inRange(-2, kLastPick + 1);  // -2: every sequence

    void show(std::ostream& out) const override {
        out << "ClearArbSequence "
            << (sequence == -2 ? "QXFGEN_VAL_ALL_SEQUENCES" : pickText("sequence", sequence));
    }

private:
    void act(PropertySession& session) const override {
        const ViInt32 handle = sequence == -2 ? QXFGEN_VAL_ALL_SEQUENCES : session.sequenceHandle(sequence);
        const ViStatus status = session.call(cCall("ClearArbSequence", {std::to_string(handle)}), [&] {
            return QX_PLUGIN(qxFgenVelmar_ClearArbSequence)(session.vi, handle);
        });
        if (sequence == -1)
            session.requireRefused(status, "no sequence was made under that handle");
        if (status < VI_SUCCESS)
            return;
        for (Sequence& made : session.expected.sequences)
            if (handle == QXFGEN_VAL_ALL_SEQUENCES || made.handle == handle)
                made.alive = false;
    }
};

class WriteScript : public SessionCommand {
public:
    int script = *rc::gen::inRange(0, 2);
    std::vector<int> waveforms = *rc::gen::container<std::vector<int>>(
        static_cast<std::size_t>(*rc::gen::inRange(1, 3)), rc::gen::inRange(0, 2));
    bool misspelt = *rc::gen::weightedElement<bool>({{5, false}, {1, true}});

    void show(std::ostream& out) const override { out << "WriteScript " << text(); }

private:
    std::string text() const {
        std::string text = std::string("script ") + kScriptNames[script];
        for (const int waveform : waveforms)
            text += std::string(misspelt ? " generat " : " generate ") + kWaveformNames[waveform];
        return text + " end script";
    }
    void act(PropertySession& session) const override {
        const std::string script = text();
        const ViStatus status = session.call(cCall("WriteScript", {"\"\"", quoted(script)}), [&] {
            return QX_PLUGIN(qxFgenVelmar_WriteScript)(session.vi, "", script.c_str());
        });
        if (misspelt)
            session.requireRefused(status, "the script is misspelt");
        if (status < VI_SUCCESS)
            return;
        std::vector<std::string> names;
        for (const int waveform : waveforms)
            names.push_back(kWaveformNames[waveform]);
        session.expected.scripts[kScriptNames[this->script]] = names;
    }
};

class DeleteScript : public SessionCommand {
public:
    int script = *rc::gen::inRange(0, 2);

    void show(std::ostream& out) const override { out << "DeleteScript " << kScriptNames[script]; }

private:
    void act(PropertySession& session) const override {
        const std::string name = kScriptNames[script];
        const ViStatus status = session.call(cCall("DeleteScript", {"\"\"", quoted(name)}), [&] {
            return QX_PLUGIN(qxFgenVelmar_DeleteScript)(session.vi, "", name.c_str());
        });
        if (!session.expected.scripts.count(name))
            session.requireRefused(status, name + " was never written or is deleted");
        if (status >= VI_SUCCESS)
            session.expected.scripts.erase(name);
    }
};

class CreateFreqList : public SessionCommand {
public:
    int length = *rc::gen::weightedElement<int>({{5, 2}, {1, 0}});
    bool negative = *rc::gen::weightedElement<bool>({{5, false}, {1, true}});

    void show(std::ostream& out) const override {
        out << "CreateFreqList length " << length << (negative ? " negative frequency" : "");
    }

private:
    void act(PropertySession& session) const override {
        const std::vector<double> frequencies = {negative ? -1e3 : 1e3, 2e3};
        const std::vector<double> durations = {1e-3, 1e-3};
        ViInt32 handle = kNoHandle;
        const ViStatus status = session.call(
            cCall("CreateFreqList",
                  {"QXFGEN_VAL_WFM_SINE", std::to_string(length), arrayText("ViReal64", frequencies),
                   arrayText("ViReal64", durations), "&handle"}),
            [&] {
                return QX_PLUGIN(qxFgenVelmar_CreateFreqList)(session.vi, QXFGEN_VAL_WFM_SINE, length,
                                                              frequencies.data(), durations.data(), &handle);
            });
        expect(session, status,
               length == 0 || negative ? Expect::kRefused : acceptedWhen(!session.expected.generating),
               "the list's length and frequencies");
        if (status >= VI_SUCCESS)
            session.expected.frequencyLists.push_back({handle, true});
    }
};

class ClearFreqList : public SessionCommand {
public:
    int list = *pick();

    void show(std::ostream& out) const override { out << "ClearFreqList " << pickText("list", list); }

private:
    void act(PropertySession& session) const override {
        const ViInt32 handle = session.frequencyListHandle(list);
        const ViStatus status = session.call(cCall("ClearFreqList", {std::to_string(handle)}), [&] {
            return QX_PLUGIN(qxFgenVelmar_ClearFreqList)(session.vi, handle);
        });
        if (list < 0)
            session.requireRefused(status, "no list was made under that handle");
        if (status < VI_SUCCESS)
            return;
        for (FrequencyList& made : session.expected.frequencyLists)
            if (made.handle == handle)
                made.alive = false;
    }
};

// ---- Sparse markers and marker routing.

class ConfigureSparseMarker : public SessionCommand {
public:
    int name = *rc::gen::inRange(0, 3);
    int waveform = *pick();
    int indexes = *rc::gen::weightedElement<int>({{5, 0}, {1, 1}, {1, 2}});  // sound, past the end, negative
    int destination = *rc::gen::inRange(0, 5);

    void show(std::ostream& out) const override {
        out << "ConfigureSparseMarker " << nameText() << " " << pickText("waveform", waveform) << " indexes "
            << indexes << " " << kTerminals[destination];
    }

private:
    std::string nameText() const { return name == 2 ? "edge" : "Marker" + std::to_string(name); }
    void act(PropertySession& session) const override {
        SessionModel& model = session.expected;
        const ViInt32 handle = session.waveformHandle(waveform);
        const Waveform* made = model.waveform(handle);
        const ViInt64 length = made ? made->perChannel : 64;
        const std::vector<ViInt64> chosen = indexes == 0   ? std::vector<ViInt64>{5, 10, 20}
                                            : indexes == 1 ? std::vector<ViInt64>{5, length}
                                                           : std::vector<ViInt64>{-3};
        const std::string text = nameText();
        const auto count = static_cast<ViInt64>(chosen.size());
        const ViStatus status = session.call(
            cCall("ConfigureSparseMarker", {quoted(text), std::to_string(handle), std::to_string(count),
                                            arrayText("ViInt64", chosen), quoted(kTerminals[destination])}),
            [&] {
                return QX_PLUGIN(qxFgenVelmar_ConfigureSparseMarker)(session.vi, text.c_str(), handle, count,
                                                                     chosen.data(), kTerminals[destination]);
            });
        if (model.generating)
            session.requireRefused(status, "markers change only while the board is not generating");
        if (status < VI_SUCCESS)
            return;
        model.markerTerminals.clear();
        for (auto marker = model.sparseMarkers.begin(); marker != model.sparseMarkers.end();)
            marker =
                marker->second.waveform == handle ? model.sparseMarkers.erase(marker) : std::next(marker);
        model.sparseMarkers[lower(text)] = {handle, chosen, kTerminals[destination]};
        if (destination == kUnknownTerminal || indexes != 0 || !made)
            model.pendingSound = false;
    }
};

class DisableAllSparseMarkers : public SessionCommand {
public:
    void show(std::ostream& out) const override { out << "DisableAllSparseMarkers"; }

private:
    void act(PropertySession& session) const override {
        const ViStatus status = session.call(cCall("DisableAllSparseMarkers", {}), [&] {
            return QX_PLUGIN(qxFgenVelmar_DisableAllSparseMarkers)(session.vi);
        });
        if (status < VI_SUCCESS)
            return;
        // The markers and their indexes stay, their destinations go.
        for (auto& [name, marker] : session.expected.sparseMarkers)
            marker.destination.clear();
        session.expected.markerTerminals.clear();
    }
};

// A marker event routed to a terminal, by the export call or by the attribute: it takes effect, or is refused.
class RouteMarker : public SessionCommand {
public:
    int marker = *rc::gen::inRange(0, 4);
    int terminal = *rc::gen::inRange(0, 5);
    bool byAttribute = *rc::gen::arbitrary<bool>();

    void show(std::ostream& out) const override {
        out << (byAttribute ? "SetAttributeViString MARKER_EVENT_OUTPUT_TERMINAL"
                            : "ExportSignal MARKER_EVENT")
            << " Marker" << marker << " " << kTerminals[terminal];
    }

private:
    void act(PropertySession& session) const override {
        const std::string name = "Marker" + std::to_string(marker);
        const char* to = kTerminals[terminal];
        const ViStatus status =
            byAttribute
                ? session.call(cCall("SetAttributeViString",
                                     {quoted(name), "QXFGEN_ATTR_MARKER_EVENT_OUTPUT_TERMINAL", quoted(to)}),
                               [&] {
                                   return QX_PLUGIN(qxFgenVelmar_SetAttributeViString)(
                                       session.vi, name.c_str(), QXFGEN_ATTR_MARKER_EVENT_OUTPUT_TERMINAL,
                                       to);
                               })
                : session.call(cCall("ExportSignal", {"QXFGEN_VAL_MARKER_EVENT", quoted(name), quoted(to)}),
                               [&] {
                                   return QX_PLUGIN(qxFgenVelmar_ExportSignal)(
                                       session.vi, QXFGEN_VAL_MARKER_EVENT, name.c_str(), to);
                               });
        if (status < VI_SUCCESS)
            return;
        if (terminal == kUnknownTerminal) {
            session.expected.markerTerminals.erase(name);
            session.expected.pendingSound = false;
        } else {
            session.expected.markerTerminals[name] = to;
        }
    }
};

// ---- Choosing what plays.

class SelectOutput : public SessionCommand {
public:
    // Scripts fetch waveforms by name, which deletions and writes change under them: drawn more often.
    Mode mode = *rc::gen::weightedElement<Mode>(
        {{1, Mode::kFunc}, {2, Mode::kArb}, {1, Mode::kSeq}, {1, Mode::kFreqList}, {3, Mode::kScript}});
    int chosen = *pick();

    void show(std::ostream& out) const override {
        static const char* const names[] = {"FUNC", "ARB", "SEQ", "FREQ_LIST", "SCRIPT"};
        out << "ConfigureOutputMode " << names[static_cast<int>(mode)] << " and select ";
        out << (mode == Mode::kScript ? kScriptNames[std::max(chosen, 0) % 2] : pickText("it", chosen));
    }

private:
    static ViInt32 modeValue(Mode mode) {
        static const ViInt32 values[] = {QXFGEN_VAL_OUTPUT_FUNC, QXFGEN_VAL_OUTPUT_ARB, QXFGEN_VAL_OUTPUT_SEQ,
                                         QXFGEN_VAL_OUTPUT_FREQ_LIST, QXFGEN_VAL_OUTPUT_SCRIPT};
        return values[static_cast<int>(mode)];
    }
    void act(PropertySession& session) const override {
        SessionModel& model = session.expected;
        const ViInt32 value = modeValue(mode);
        ViStatus status = session.call(cCall("ConfigureOutputMode", {std::to_string(value)}), [&] {
            return QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(session.vi, value);
        });
        if (status >= VI_SUCCESS)
            model.mode = mode;
        if (select(session) < VI_SUCCESS && status >= VI_SUCCESS)
            model.pendingSound = false;
    }
    ViStatus select(PropertySession& session) const {
        SessionModel& model = session.expected;
        ViStatus status = VI_SUCCESS;
        switch (mode) {
            case Mode::kFunc:
                status = session.call(cCall("ConfigureStandardWaveform",
                                            {"\"\"", "QXFGEN_VAL_WFM_SINE", "1.0", "0.0", "1e6", "0.0"}),
                                      [&] {
                                          return QX_PLUGIN(qxFgenVelmar_ConfigureStandardWaveform)(
                                              session.vi, "", QXFGEN_VAL_WFM_SINE, 1.0, 0.0, 1e6, 0.0);
                                      });
                break;
            case Mode::kArb: {
                const ViInt32 handle = session.waveformHandle(chosen);
                status = session.call(
                    cCall("ConfigureArbWaveform", {"\"\"", std::to_string(handle), "1.0", "0.0"}), [&] {
                        return QX_PLUGIN(qxFgenVelmar_ConfigureArbWaveform)(session.vi, "", handle, 1.0, 0.0);
                    });
                if (model.handleFree(handle))
                    session.requireRefused(status, "no waveform of that handle is left");
                if (status >= VI_SUCCESS)
                    model.arbWaveform = handle;
                break;
            }
            case Mode::kSeq: {
                const ViInt32 handle = session.sequenceHandle(chosen);
                status = session.call(
                    cCall("ConfigureArbSequence", {"\"\"", std::to_string(handle), "1.0", "0.0"}), [&] {
                        return QX_PLUGIN(qxFgenVelmar_ConfigureArbSequence)(session.vi, "", handle, 1.0, 0.0);
                    });
                if (chosen < 0)
                    session.requireRefused(status, "no sequence was made under that handle");
                if (status >= VI_SUCCESS)
                    model.arbSequence = handle;
                break;
            }
            case Mode::kFreqList: {
                const ViInt32 handle = session.frequencyListHandle(chosen);
                status = session.call(
                    cCall("ConfigureFreqList", {"\"\"", std::to_string(handle), "1.0", "0.0", "0.0"}), [&] {
                        return QX_PLUGIN(qxFgenVelmar_ConfigureFreqList)(session.vi, "", handle, 1.0, 0.0,
                                                                         0.0);
                    });
                if (chosen < 0)
                    session.requireRefused(status, "no list was made under that handle");
                if (status >= VI_SUCCESS)
                    model.frequencyList = handle;
                break;
            }
            case Mode::kScript: {
                const char* script = kScriptNames[std::max(chosen, 0) % 2];
                status = session.call(
                    cCall("SetAttributeViString", {"\"\"", "QXFGEN_ATTR_SCRIPT_TO_GENERATE", quoted(script)}),
                    [&] {
                        return QX_PLUGIN(qxFgenVelmar_SetAttributeViString)(
                            session.vi, "", QXFGEN_ATTR_SCRIPT_TO_GENERATE, script);
                    });
                if (status >= VI_SUCCESS)
                    model.script = script;
                break;
            }
        }
        return status;
    }
};

// The list played changed by its attribute: while generating it answers as the Configure call does, and a
// list it takes is one that exists.
class FreqListHandle : public SessionCommand {
public:
    int list = *pick();

    void show(std::ostream& out) const override {
        out << "ConfigureFreqList and SetAttributeViInt32 FREQ_LIST_HANDLE " << pickText("list", list);
    }

private:
    void act(PropertySession& session) const override {
        SessionModel& model = session.expected;
        const ViInt32 handle = session.frequencyListHandle(list);
        const bool onTheFly = model.generating && model.mode == Mode::kFreqList;
        ViStatus configured = VI_SUCCESS;
        if (onTheFly)
            configured = session.call(
                cCall("ConfigureFreqList", {"\"0\"", std::to_string(handle), "1.0", "0.0", "0.0"}), [&] {
                    return QX_PLUGIN(qxFgenVelmar_ConfigureFreqList)(session.vi, "0", handle, 1.0, 0.0, 0.0);
                });
        const ViStatus status = session.call(
            cCall("SetAttributeViInt32", {"\"0\"", "QXFGEN_ATTR_FREQ_LIST_HANDLE", std::to_string(handle)}),
            [&] {
                return QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(session.vi, "0",
                                                                   QXFGEN_ATTR_FREQ_LIST_HANDLE, handle);
            });
        if (onTheFly) {
            session.require(
                (configured >= VI_SUCCESS) == (status >= VI_SUCCESS),
                "while generating, the attribute and ConfigureFreqList answer differently for list " +
                    std::to_string(handle));
            if (status >= VI_SUCCESS)
                session.require(model.frequencyListAlive(handle),
                                "a list that does not exist was taken while generating");
        }
        if (status < VI_SUCCESS)
            return;
        model.frequencyList = handle;
        if (!model.frequencyListAlive(handle))
            model.pendingSound = false;
    }
};

class StartTrigger : public SessionCommand {
public:
    int kind = *rc::gen::inRange(0, 5);
    int source = *rc::gen::weightedElement<int>({{4, 0}, {2, 1}, {1, kUnknownTerminal}});

    void show(std::ostream& out) const override {
        out << "start trigger " << kind << " " << kTerminals[source];
    }

private:
    void act(PropertySession& session) const override {
        ViStatus status = VI_SUCCESS;
        switch (kind) {
            case 0:
            case 4: {
                const ViInt32 value = kind == 0 ? QXFGEN_VAL_IMMEDIATE : 9999;
                status = session.call(cCall("SetAttributeViInt32",
                                            {"\"\"", "QXFGEN_ATTR_TRIGGER_SOURCE", std::to_string(value)}),
                                      [&] {
                                          return QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(
                                              session.vi, "", QXFGEN_ATTR_TRIGGER_SOURCE, value);
                                      });
                if (kind == 4)
                    session.requireRefused(status, "9999 is no trigger source");
                break;
            }
            case 1:
                status = session.call(cCall("ConfigureDigitalEdgeStartTrigger",
                                            {quoted(kTerminals[source]), "QXFGEN_VAL_RISING_EDGE"}),
                                      [&] {
                                          return QX_PLUGIN(qxFgenVelmar_ConfigureDigitalEdgeStartTrigger)(
                                              session.vi, kTerminals[source], QXFGEN_VAL_RISING_EDGE);
                                      });
                if (status >= VI_SUCCESS && source == kUnknownTerminal)
                    session.expected.pendingSound = false;
                break;
            case 2:
                status = session.call(cCall("DisableStartTrigger", {}), [&] {
                    return QX_PLUGIN(qxFgenVelmar_DisableStartTrigger)(session.vi);
                });
                break;
            case 3:
                status = session.call(cCall("ConfigureSoftwareEdgeStartTrigger", {}), [&] {
                    return QX_PLUGIN(qxFgenVelmar_ConfigureSoftwareEdgeStartTrigger)(session.vi);
                });
                break;
        }
    }
};

class StreamingWaveform : public SessionCommand {
public:
    int waveform = *rc::gen::inRange(-2, kLastPick + 1);  // -2: no streaming waveform

    void show(std::ostream& out) const override {
        out << "SetAttributeViInt32 STREAMING_WAVEFORM_HANDLE "
            << (waveform == -2 ? std::string("-1") : pickText("waveform", waveform));
    }

private:
    void act(PropertySession& session) const override {
        const ViInt32 handle = waveform == -2 ? kNoHandle : session.waveformHandle(waveform);
        const ViStatus status =
            session.call(cCall("SetAttributeViInt32",
                               {"\"0\"", "QXFGEN_ATTR_STREAMING_WAVEFORM_HANDLE", std::to_string(handle)}),
                         [&] {
                             return QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(
                                 session.vi, "0", QXFGEN_ATTR_STREAMING_WAVEFORM_HANDLE, handle);
                         });
        if (handle != kNoHandle && session.expected.handleFree(handle))
            session.requireRefused(status, "no waveform holds that handle");
        if (session.expected.waveform(handle) && !session.expected.streamingName.empty())
            session.requireRefused(status, "the name set names another waveform");
        if (status < VI_SUCCESS)
            return;
        session.expected.streamingWaveform = handle;
        // The commit holds a streaming waveform to a least length, which 1000 samples a channel pass.
        const Waveform* streamed = session.expected.waveform(handle);
        if (handle != kNoHandle && (!streamed || streamed->perChannel < perChannelOf(Size::kLarge, session)))
            session.expected.pendingSound = false;
    }
};

// The streaming waveform by its name, which must name the waveform the handle set names, if any.
class StreamingWaveformName : public SessionCommand {
public:
    int name = *rc::gen::inRange(0, 3);  // 2: no name

    void show(std::ostream& out) const override {
        out << "SetAttributeViString STREAMING_WAVEFORM_NAME " << nameText();
    }

private:
    std::string nameText() const { return name < 2 ? kWaveformNames[name] : ""; }
    void act(PropertySession& session) const override {
        SessionModel& model = session.expected;
        const std::string text = nameText();
        const ViStatus status = session.call(
            cCall("SetAttributeViString", {"\"0\"", "QXFGEN_ATTR_STREAMING_WAVEFORM_NAME", quoted(text)}),
            [&] {
                return QX_PLUGIN(qxFgenVelmar_SetAttributeViString)(
                    session.vi, "0", QXFGEN_ATTR_STREAMING_WAVEFORM_NAME, text.c_str());
            });
        const Waveform* named = model.namedWaveform(text);
        if (!text.empty() && !named)
            session.requireRefused(status, text + " names no waveform");
        // Named waveforms are made without a handle the model knows: one it knows is another waveform.
        if (!text.empty() && model.waveform(model.streamingWaveform))
            session.requireRefused(status, "the handle set names another waveform");
        if (status < VI_SUCCESS)
            return;
        model.streamingName = text;
        if (named && named->perChannel < perChannelOf(Size::kLarge, session))
            model.pendingSound = false;
    }
};

// ---- Attributes: Set, Check against Set and commit, ResetAttribute.

struct AttributeRow {
    const char* name;
    ViAttr id;
    const char* channel;
    ViInt32 type;
    std::vector<std::string> values;  // the first ones sound alone, the rest refused by the value alone
    std::size_t sound;                // how many are sound
    // The values refused alone name what the session lacks: the Set refuses them, so no read does.
    bool namesWhatExists = false;
};

// Values a commit refuses whatever else is set: a handle naming no waveform is one.
const std::vector<AttributeRow>& attributeRows() {
    static const std::vector<AttributeRow> rows = {
        {"QXFGEN_ATTR_ARB_GAIN", QXFGEN_ATTR_ARB_GAIN, "0", IVI_VAL_REAL64, {"0.5", "1e9"}, 1},
        {"QXFGEN_ATTR_ARB_OFFSET", QXFGEN_ATTR_ARB_OFFSET, "0", IVI_VAL_REAL64, {"0.125", "1e9"}, 1},
        {"QXFGEN_ATTR_FUNC_AMPLITUDE", QXFGEN_ATTR_FUNC_AMPLITUDE, "0", IVI_VAL_REAL64, {"0.5", "-1"}, 1},
        {"QXFGEN_ATTR_FUNC_FREQUENCY", QXFGEN_ATTR_FUNC_FREQUENCY, "0", IVI_VAL_REAL64, {"100000", "-5"}, 1},
        {"QXFGEN_ATTR_ARB_MARKER_POSITION",
         QXFGEN_ATTR_ARB_MARKER_POSITION,
         "0",
         IVI_VAL_INT32,
         {"-1", "0", "-2"},
         2},
        {"QXFGEN_ATTR_ARB_SAMPLE_RATE",
         QXFGEN_ATTR_ARB_SAMPLE_RATE,
         "0",
         IVI_VAL_REAL64,
         {"100000000", "-1"},
         1},
        {"IVIFGEN_ATTR_SPARSEMARKER_WFMHANDLE",
         IVIFGEN_ATTR_SPARSEMARKER_WFMHANDLE,
         "Marker0",
         IVI_VAL_INT32,
         {"4242"},
         0,
         true},
        {"QXFGEN_ATTR_STREAMING_WAVEFORM_HANDLE",
         QXFGEN_ATTR_STREAMING_WAVEFORM_HANDLE,
         "0",
         IVI_VAL_INT32,
         {"-1", "4242"},
         1,
         true},
        {"QXFGEN_ATTR_STREAMING_WAVEFORM_NAME",
         QXFGEN_ATTR_STREAMING_WAVEFORM_NAME,
         "0",
         IVI_VAL_STRING,
         {"nosuch"},
         0,
         true},
    };
    return rows;
}

const AttributeRow& rowOf(int index) {
    return attributeRows()[static_cast<std::size_t>(index) % attributeRows().size()];
}

rc::Gen<int> rowIndex() {
    return rc::gen::inRange(0, static_cast<int>(attributeRows().size()));
}

std::string typeName(ViInt32 type) {
    return type == IVI_VAL_REAL64 ? "ViReal64" : type == IVI_VAL_INT32 ? "ViInt32" : "ViString";
}

ViStatus setAttribute(PropertySession& session, const AttributeRow& row, const std::string& value) {
    const std::string shownValue = row.type == IVI_VAL_STRING ? quoted(value) : value;
    return session.call(
        cCall(("SetAttribute" + typeName(row.type)).c_str(), {quoted(row.channel), row.name, shownValue}),
        [&] { return qxtest::setAttribute(session.vi, row.channel, row.id, row.type, value); });
}

ViStatus checkValue(ViSession vi, const AttributeRow& row, const std::string& value) {
    switch (row.type) {
        case IVI_VAL_INT32:
            return QX_PLUGIN(qxFgenVelmar_CheckAttributeViInt32)(vi, row.channel, row.id, std::stoi(value));
        case IVI_VAL_REAL64:
            return QX_PLUGIN(qxFgenVelmar_CheckAttributeViReal64)(vi, row.channel, row.id, std::stod(value));
        default:
            return QX_PLUGIN(qxFgenVelmar_CheckAttributeViString)(vi, row.channel, row.id, value.c_str());
    }
}

ViStatus checkAttribute(PropertySession& session, const AttributeRow& row, const std::string& value) {
    const std::string shownValue = row.type == IVI_VAL_STRING ? quoted(value) : value;
    return session.call(
        cCall(("CheckAttribute" + typeName(row.type)).c_str(), {quoted(row.channel), row.name, shownValue}),
        [&] { return checkValue(session.vi, row, value); });
}

ViStatus commit(PropertySession& session) {
    const ViStatus status =
        session.call(cCall("Commit", {}), [&] { return QX_PLUGIN(qxFgenVelmar_Commit)(session.vi); });
    if (status >= VI_SUCCESS)
        session.expected.pendingSound = true;
    return status;
}

class SetAttribute : public SessionCommand {
public:
    int row = *rowIndex();
    int value = *rc::gen::inRange(0, 3);

    void show(std::ostream& out) const override {
        const AttributeRow& line = rowOf(row);
        out << "SetAttribute " << line.name << " "
            << line.values[static_cast<std::size_t>(value) % line.values.size()];
    }

private:
    void act(PropertySession& session) const override {
        const AttributeRow& line = rowOf(row);
        const std::size_t index = static_cast<std::size_t>(value) % line.values.size();
        const std::string given = line.values[index];
        const std::string keepingOut = session.expected.markerOfPlayedWaveform();
        const ViStatus status = setAttribute(session, line, given);
        if (line.namesWhatExists && index >= line.sound)
            session.requireRefused(status, given + " names nothing the session holds");
        // A sparse marker is never changed by the marker position: a position on its waveform is refused.
        if (line.id == QXFGEN_ATTR_ARB_MARKER_POSITION && given != "-1" && !keepingOut.empty())
            session.requireRefused(status, "the played waveform carries the sparse marker " + keepingOut);
        if (status < VI_SUCCESS)
            return;
        session.expected.pendingSound = false;
        if (line.id == QXFGEN_ATTR_ARB_MARKER_POSITION)
            session.expected.markerPosition = std::stoi(given);
        if (line.id == QXFGEN_ATTR_STREAMING_WAVEFORM_HANDLE)
            session.expected.streamingWaveform = std::stoi(given);
        if (line.id == IVIFGEN_ATTR_SPARSEMARKER_WFMHANDLE)
            session.expected.forgetSettings();
    }
};

// The marker position alone, drawn more often than a row of SetAttribute is: over the user's sparse marker
// of the waveform played it must be refused.
class SetMarkerPosition : public SetAttribute {
public:
    SetMarkerPosition() {
        const auto& rows = attributeRows();
        row = static_cast<int>(std::find_if(rows.begin(), rows.end(),
                                            [](const AttributeRow& line) {
                                                return line.id == QXFGEN_ATTR_ARB_MARKER_POSITION;
                                            }) -
                               rows.begin());
    }
};

// A Check answers as the Set and the commit would, for a value whose validity depends on no other
// attribute; the session is brought back after.
class CheckAttribute : public SessionCommand {
public:
    int row = *rowIndex();
    int value = *rc::gen::inRange(0, 3);

    void show(std::ostream& out) const override {
        const AttributeRow& line = rowOf(row);
        out << "CheckAttribute, SetAttribute and Commit " << line.name << " "
            << line.values[static_cast<std::size_t>(value) % line.values.size()];
    }

private:
    void act(PropertySession& session) const override {
        const AttributeRow& line = rowOf(row);
        const std::size_t index = static_cast<std::size_t>(value) % line.values.size();
        const std::string given = line.values[index];
        const bool soundAlone = index < line.sound;
        if (session.expected.generating || commit(session) < VI_SUCCESS) {
            checkAttribute(session, line, given);
            return;
        }
        const qxtest::Reading before = qxtest::readAttribute(session.vi, line.channel, line.id, line.type);
        const ViStatus checked = checkAttribute(session, line, given);
        const ViStatus set = setAttribute(session, line, given);
        const ViStatus committed = set < VI_SUCCESS ? set : commit(session);
        const bool taken = committed >= VI_SUCCESS;
        if (!soundAlone)
            session.require((checked >= VI_SUCCESS) == taken,
                            std::string("the Check ") + (checked >= VI_SUCCESS ? "took " : "refused ") +
                                given + ", which the Set and the commit " + (taken ? "take" : "refuse"));
        else if (taken)
            session.require(checked >= VI_SUCCESS,
                            "the Check refused " + given + ", which the Set and the commit take");
        if (set < VI_SUCCESS)
            return;
        setAttribute(session, line, before.value);
        // The handle read is the one a streaming waveform's name fills in: it stays set.
        if (line.id == QXFGEN_ATTR_STREAMING_WAVEFORM_HANDLE)
            session.expected.streamingWaveform = std::stoi(before.value);
        if (commit(session) < VI_SUCCESS)
            session.expected.pendingSound = false;
    }
};

class ResetAttribute : public SessionCommand {
public:
    int row = *rowIndex();

    void show(std::ostream& out) const override { out << "ResetAttribute " << rowOf(row).name; }

private:
    void act(PropertySession& session) const override {
        const AttributeRow& line = rowOf(row);
        const ViStatus status = session.call(cCall("ResetAttribute", {quoted(line.channel), line.name}), [&] {
            return QX_PLUGIN(qxFgenVelmar_ResetAttribute)(session.vi, line.channel, line.id);
        });
        if (status < VI_SUCCESS)
            return;
        if (line.id == QXFGEN_ATTR_STREAMING_WAVEFORM_HANDLE)
            session.expected.streamingWaveform = kNoHandle;
        if (line.id == QXFGEN_ATTR_ARB_MARKER_POSITION)
            session.expected.markerPosition = -1;
        if (line.id == QXFGEN_ATTR_STREAMING_WAVEFORM_NAME)
            session.expected.streamingName.clear();
        if (line.id == IVIFGEN_ATTR_SPARSEMARKER_WFMHANDLE)
            session.expected.forgetSettings();
    }
};

// ---- Generation, reset and round trips.

class Commit : public SessionCommand {
public:
    void show(std::ostream& out) const override { out << "Commit"; }

private:
    void act(PropertySession& session) const override {
        const bool sound = session.expected.commitSound() && !session.expected.generating;
        const ViStatus status = commit(session);
        expect(session, status, acceptedWhen(sound), "every value set is sound and names what exists");
    }
};

class Initiate : public SessionCommand {
public:
    void show(std::ostream& out) const override { out << "InitiateGeneration"; }

private:
    void act(PropertySession& session) const override {
        const bool sound = session.expected.initiateSound();
        const ViStatus status = session.call(cCall("InitiateGeneration", {}), [&] {
            return QX_PLUGIN(qxFgenVelmar_InitiateGeneration)(session.vi);
        });
        expect(session, status, acceptedWhen(sound), "every value set is sound and what plays exists");
        if (status < VI_SUCCESS)
            return;
        session.expected.generating = true;
        session.expected.streamedWhileGenerating = session.expected.streamingWaveform;
        session.expected.pendingSound = true;
    }
};

class Abort : public SessionCommand {
public:
    void show(std::ostream& out) const override { out << "AbortGeneration"; }

private:
    void act(PropertySession& session) const override {
        const ViStatus status = session.call(cCall("AbortGeneration", {}), [&] {
            return QX_PLUGIN(qxFgenVelmar_AbortGeneration)(session.vi);
        });
        if (status >= VI_SUCCESS)
            session.expected.abortGeneration();
    }
};

class Reset : public SessionCommand {
public:
    void show(std::ostream& out) const override { out << "reset"; }

private:
    void act(PropertySession& session) const override {
        const ViStatus status =
            session.call(cCall("reset", {}), [&] { return QX_PLUGIN(qxFgenVelmar_reset)(session.vi); });
        session.requireAccepted(status, "a reset is always taken");
        SessionModel& model = session.expected;
        model.resetSettings();
        model.clearMemory();
        model.scripts.clear();
        for (FrequencyList& list : model.frequencyLists)
            list.alive = false;
    }
};

class RoundTrip : public SessionCommand {
public:
    void show(std::ostream& out) const override {
        out << "export, import into a fresh session, export again";
    }

private:
    void act(PropertySession& session) const override { session.roundTrip(); }
};

}  // namespace

CommandGen sessionCommands(const Plan& plan) {
    // Generation, commits and round trips are listed twice: the faults live after them.
    return rc::state::gen::execOneOfWithArgs<
        CreateWaveform, CreateWaveform, AllocateWaveform, WriteNamedWaveform, WriteNamedWaveform,
        DeleteNamedWaveform, ClearArbWaveform, ClearArbMemory, CreateArbSequence, ClearArbSequence,
        WriteScript, DeleteScript, CreateFreqList, ClearFreqList, ConfigureSparseMarker,
        DisableAllSparseMarkers, RouteMarker, SetMarkerPosition, SelectOutput, SelectOutput, FreqListHandle,
        StartTrigger, StartTrigger, StreamingWaveform, StreamingWaveformName, SetAttribute, CheckAttribute,
        ResetAttribute, Commit, Commit, Initiate, Initiate, Abort, Reset, RoundTrip, RoundTrip>()(plan);
}

}  // namespace sessionProperty
