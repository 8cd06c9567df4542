/*
 * Draws random calls on a driver session and judges each answer against a model of that session. A
 * command draws its values as it is constructed. When it runs, act() turns picks into handles,
 * makes the driver call through PropertySession::call(), holds the status against the model as it
 * stood before the call, and moves the model on where the driver took the call. Some answers the
 * model cannot foretell: there the refusals it is sure of are required, and otherwise the model
 * follows the status. The commands are grouped into weighted sets, each with the labels its draws
 * are tallied under, and the functions in steps build the same commands with values given by hand.
 */
#include "tests/api/property/SessionCommands.h"

#include <cxxabi.h>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <regex>

#include "api/include/qxFgenVelmarAttributes.h"
#include "foundation/constants/PublicTerminalNames.h"
#include "platform/ivi/ivi.h"
#include "tests/api/AttributeValues.h"
#include "tests/api/ContractTable.h"
#include "tests/api/HeaderAttributes.h"
#include "tests/api/LoadedPlugin.h"

namespace sessionProperty {

// The map is built at the first call, so it exists whichever static initialiser or test tallies
// first. The reference is to the one map of the process: what is counted through it is there for
// the next caller.
std::map<std::string, long>& DrawTally::counts() {
    static std::map<std::string, long> counts;
    return counts;
}

// Gives the bare class name a command is tallied under. The demangled name carries its namespaces,
// as in "sessionProperty::(anonymous namespace)::Commit", and the part after the last "::" is
// kept, here "Commit". A name without "::" is returned whole, which is also what happens to the
// mangled name when demangling fails.
std::string DrawTally::commandLabel(const std::type_info& command) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(command.name(), nullptr, nullptr, &status);
    const std::string name = status == 0 ? demangled : command.name();
    // Given no buffer, __cxa_demangle allocates the text with malloc, so it is the caller's to
    // free. The copy in name has to be made first. On a failure the pointer is null, which free()
    // ignores.
    std::free(demangled);
    return name.substr(name.rfind("::") == std::string::npos ? 0 : name.rfind("::") + 2);
}

namespace {

// ---- The tally's labels.

std::vector<std::string> labelled(const std::string& prefix, const std::vector<std::string>& names) {
    std::vector<std::string> labels;
    for (const std::string& name : names)
        labels.push_back(prefix + name);
    return labels;
}

// Turns a table of names or numbers into label texts. Numbers go through std::to_string, the same
// way StartTrigger::tally() writes a source, so that the label listed and the label counted come
// out as one string. Names are taken as they stand.
template <class Each, std::size_t N>
std::vector<std::string> textsOf(const Each (&values)[N]) {
    std::vector<std::string> texts;
    for (const Each& value : values) {
        if constexpr (std::is_arithmetic_v<Each>)
            texts.push_back(std::to_string(value));
        else
            texts.push_back(value);
    }
    return texts;
}

void append(std::vector<std::string>& labels, const std::vector<std::string>& more) {
    labels.insert(labels.end(), more.begin(), more.end());
}

// ---- Writing the calls as C.

std::string quoted(const std::string& text) {
    // Nothing is escaped, so the text must hold no quote and no backslash if the result is to read
    // as the C literal of it.
    return '"' + text + '"';
}

// Each export written this way takes the session first, so "vi" is put in here and left out of the
// arguments. cCall("ClearArbWaveform", {"3"}) gives "qxFgenVelmar_ClearArbWaveform(vi, 3)", and an
// empty list gives just "(vi)". The arguments must be C text already: strings go through quoted()
// and arrays through arrayText() before.
std::string cCall(const char* function, std::initializer_list<std::string> arguments) {
    std::string text = std::string("qxFgenVelmar_") + function + "(vi";
    for (const std::string& argument : arguments)
        text += ", " + argument;
    return text + ")";
}

template <class T>
std::string arrayText(const char* type, const std::vector<T>& values) {
    // Writes a C compound literal, so that an array can stand inside the call without a
    // declaration before it: handles 3 and 4 become "(ViInt32[]){3, 4}". Reals are written at the
    // stream's default of six significant digits, enough for the round frequencies and durations
    // given here; exactText() is there for values that need every digit.
    std::ostringstream out;
    out << "(" << type << "[]){";
    for (std::size_t k = 0; k < values.size(); ++k)
        out << (k ? ", " : "") << values[k];
    out << "}";
    return out.str();
}

// Describes a pick before any handle is known, since show() has no session to ask: 2 becomes
// "waveform[2]", and a pick below 0 a number with a note that there is none of the kind. The log
// of calls is written later, by act(), and holds the handle the pick resolved to.
std::string pickText(const char* what, int pick) {
    return pick < 0 ? std::string("4242 /* no ") + what + " */"
                    : std::string(what) + "[" + std::to_string(pick) + "]";
}

// ---- What commands draw from.

constexpr int kLastPick = 3;
// Five values, -1 to 3, as the end passed to anyIn() is not drawn itself. -1 asks for a handle
// nothing was made under, and so comes up one time in five. Shrinking moves a pick towards -1.
rc::Gen<int> pick() {
    return anyIn(-1, kLastPick + 1);
}

// A count of samples on each channel: sound, none, negative, or past what the board holds.
enum class Size { kSmall, kLarge, kZero, kNegative, kPastTheBoard };
// Indexed by the value of Size, so the order must follow the enumeration; a size added there needs
// its name at the same place here.
const char* const kSizeNames[] = {"64 a channel", "1000 a channel", "0", "negative", "past the board"};
// The size is resolved when the command runs, not when it is drawn, because the board's greatest
// size is known from the session alone. The result counts the samples of one channel; a write
// multiplies it by the number of channels, while an allocation passes it as it is.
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
            // Widened before the 1 is added, so that the sum cannot overflow 32 bits.
            return static_cast<ViInt64>(session.maxSamples) + 1;
    }
    return 0;
}
// Judges the number alone. Whether the samples also fit is a second question, asked in
// WriteNamedWaveform::writtenInto() when a waveform of that name exists already.
bool soundSize(Size size) {
    return size == Size::kSmall || size == Size::kLarge;
}
// Eight draws in ten are a sound size, so that most sequences have waveforms to work on.
// kPastTheBoard is left out: a write builds a buffer of the size drawn, whereas AllocateWaveform
// passes a number alone and draws it there.
rc::Gen<Size> writtenSize() {
    return rc::gen::weightedElement<Size>(
        {{6, Size::kSmall}, {2, Size::kLarge}, {1, Size::kZero}, {1, Size::kNegative}});
}

// With two names in all, the writes, deletions, scripts and streaming settings of one sequence
// soon meet on the same waveform. The index drawn by a command is used on this table directly, so
// a range drawn elsewhere has to change along with its length.
const char* const kWaveformNames[] = {"wa", "wb"};
const char* const kScriptNames[] = {"s1", "s2"};
// Every terminal the board's tables list, and one none lists: a marker or a start trigger takes the routed
// ones (knownTerminal()), and its table refuses the others at the call.
const std::vector<std::string>& terminals() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> names(std::begin(qxVelmarQXFgenPlugin::terminalName::kAll),
                                       std::end(qxVelmarQXFgenPlugin::terminalName::kAll));
        // Must stay the last entry: anyTerminal() takes the index of the unlisted name from the
        // size of the list, and terminalClass() tells it from a terminal of another table by
        // comparing with back().
        names.emplace_back("NoSuchTerminal");
        return names;
    }();
    return all;
}
// The modulo keeps an index within the list, so terminalIndex() of a name that is not listed wraps
// round to the first terminal. The pointer returned stays valid, as the list is static and is not
// changed once built.
const char* terminalAt(int index) {
    return terminals()[static_cast<std::size_t>(index) % terminals().size()].c_str();
}
// The indexes of the routed terminals, and of the others.
std::vector<int> terminalIndexes(bool routed) {
    // The positions are those terminalAt() takes back, so they are good for as long as the order
    // of terminals() stays, which is the whole run.
    std::vector<int> indexes;
    for (std::size_t k = 0; k < terminals().size(); ++k)
        if (knownTerminal(terminals()[k]) == routed)
            indexes.push_back(static_cast<int>(k));
    return indexes;
}
// A terminal: routed three times in five, of another table or of none once each.
rc::Gen<int> anyTerminal() {
    const int unlisted = static_cast<int>(terminals().size()) - 1;
    return rc::gen::resize(rc::kNominalSize,
                           rc::gen::weightedOneOf<int>({{3, rc::gen::elementOf(terminalIndexes(true))},
                                                        {1, rc::gen::elementOf(terminalIndexes(false))},
                                                        {1, rc::gen::just(unlisted)}}));
}
// Where a terminal lies, for the tally.
std::string terminalClass(const std::string& terminal) {
    // Asks knownTerminal() first, which decides whether a marker or a trigger takes the terminal;
    // the two remaining texts differ only in the tally, as both kinds must be refused.
    if (knownTerminal(terminal))
        return "a routed terminal";
    return terminal == terminals().back() ? "a terminal no table lists" : "a terminal of another table";
}
// Word for word the texts terminalClass() returns. The labels of a command are built from this
// list and its draws are counted under that function's answer, so a text changed in one of them
// would leave a label nothing is counted under.
const std::vector<std::string> kTerminalClasses = {"a routed terminal", "a terminal of another table",
                                                   "a terminal no table lists"};
// The four channel names under which the driver knows its marker events. A sparse marker newly
// made is entered in the model under all of them, while MarkerDestination draws from the first
// two.
const char* const kMarkerEvents[] = {"Marker0", "Marker1", "Marker2", "Marker3"};

// A sparse marker's indexes: sound, at the waveform's last samples, past its end, closer together than the
// board plays, falling, or negative.
enum class Indexes { kSound, kAtTheEnd, kPastTheEnd, kTooClose, kFalling, kNegative };
// In the order of Indexes, as the value of the enumeration is the index.
const char* const kIndexesNames[] = {"{5, 10, 20}", "at the end", "past the end",
                                     "too close",   "falling",    "negative"};
// The length is that of the marker's own waveform, on one channel, and indexes count from 0. For a
// waveform of 64 samples kAtTheEnd gives {55, 63}, the last sample included, and kPastTheEnd gives
// {5, 64}, whose second index is the first one outside. Where the handle names no waveform the
// caller passes 64, so that the indexes still look sound and the handle is what is wrong.
std::vector<ViInt64> indexesOf(Indexes indexes, ViInt64 length) {
    switch (indexes) {
        case Indexes::kSound:
            return {5, 10, 20};
        case Indexes::kAtTheEnd:
            return {length - 9, length - 1};
        case Indexes::kPastTheEnd:
            return {5, length};
        case Indexes::kTooClose:
            return {3, 4};
        case Indexes::kFalling:
            return {3, 1};
        case Indexes::kNegative:
            return {-3};
    }
    return {};
}

// Expects what the model says the last call must answer: the model predicts from its own state, never
// from the driver's answer.
enum class Expect { kAccepted, kRefused };
// For calls whose answer the model knows either way. Where it is sure only of the reasons for a
// refusal, a command calls requireRefused() for those and makes no demand on the rest, letting the
// status decide whether the model moves.
void expect(const PropertySession& session, ViStatus status, Expect expected, const std::string& why) {
    if (expected == Expect::kAccepted)
        session.requireAccepted(status, why);
    else
        session.requireRefused(status, why);
}

// ---- Waveforms.

// A write or deletion of a waveform verifies the marker position against the session as it will stand:
// taken when the position is sound then.
void requireMarkerPositionKept(const PropertySession& session, ViStatus status, const SessionModel& after) {
    // The caller passes the model as it would stand with the change made, not the one of the
    // session, since a deletion may change which waveform plays. A marker at 500 is sound on a
    // waveform of 1000 samples; if a waveform of 64 would play afterwards, the same position lies
    // outside it and the call must be refused.
    const bool kept = after.markerPositionSound();
    expect(session, status, kept ? Expect::kAccepted : Expect::kRefused,
           kept ? "the marker position stays within the waveform played"
                : "the marker position lies outside the waveform played then");
}

// A waveform made under the handle the driver gave, which no live waveform holds: the next takes the one
// after it.
void made(PropertySession& session, ViInt32 handle, const Waveform& waveform) {
    // Checked before the waveform is added, or it would find itself. A handle that belonged to a
    // deleted waveform may come again; one a live waveform holds may not, as every later call by
    // that handle would be ambiguous.
    session.require(!session.expected.waveform(handle), "a new waveform got the handle of a live one");
    session.expected.waveforms.push_back(waveform);
    // Kept as a prediction for WriteNamedWaveform, whose call hands back no handle: it has to know
    // which one the driver gave.
    session.expected.nextHandle = handle + 1;
}

// Makes a waveform without a name, from an array or from a file holding the same samples. Both
// ways are judged by one rule and entered in the model alike, except that the file's path is
// remembered with the waveform made from it.
class CreateWaveform : public SessionCommand {
public:
    // The star takes a value out of the generator while the command is being constructed. That
    // works only inside a rapidcheck generation, so a command cannot be constructed just anywhere:
    // the lists draw it through rapidcheck, and steps::built() opens a generation of its own.
    Size size = *writtenSize();
    int level = *anyIn(1, 8);
    bool fromFile = *coin();

    void show(std::ostream& out) const override {
        out << (fromFile ? "CreateWaveformFromFileF64" : "CreateWaveformF64") << " size "
            << kSizeNames[static_cast<int>(size)] << " level " << level;
    }

private:
    void act(PropertySession& session) const override {
        const ViInt64 perChannel = perChannelOf(size, session);
        // A write counts the samples of all channels together: 64 a channel on a board of two
        // channels is 128 here. The model keeps the number for one channel, which is what lengths
        // and marker positions are measured in.
        const ViInt64 count = perChannel * session.expected.channels;
        const std::vector<double> samples = PropertySession::samples(count, level);
        ViInt32 handle = kNoHandle;
        ViStatus status = 0;
        // A file of its own for each content: an import reads it again.
        const std::string file =
            fromFile ? contractTable::scratchFile("property-waveform-" + std::to_string(count) + "-" +
                                                  std::to_string(level) + ".f64")
                     : "";
        if (fromFile) {
            // The stream is a temporary, gone at the end of this statement, so the file is flushed
            // and closed before the driver opens it. A count of 0 or below writes no bytes and
            // leaves an empty file, truncated if it was there before; without the max() a negative
            // count would be turned into a size.
            std::ofstream(file, std::ios::binary | std::ios::trunc)
                .write(reinterpret_cast<const char*>(samples.data()),
                       static_cast<std::streamsize>(std::max<ViInt64>(count, 0) * sizeof(double)));
            // The path alone would not tell a reader of the failure log what the file held, so the
            // samples are written beside it in a C comment from which the file can be made again.
            status = session.call(
                cCall("CreateWaveformFromFileF64",
                      {"\"\"", quoted(file) + " /* " + PropertySession::samplesText(count, level) + " */",
                       "0", "&handle"}),
                [&] {
                    // The doubles were written just as they lie in memory, and the driver is told
                    // they are little-endian, so the test counts on running on a little-endian
                    // machine.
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
        const Waveform waveform{handle, "", perChannel, perChannel, file};
        // Made while the board generates too, unless it would take the place of the one waveform played by
        // default; the write holds the marker position to the waveform played.
        const SessionModel& model = session.expected;
        // No handle was selected, yet something plays: the board has fallen back on a waveform by
        // default. A new waveform could take its place under a running board, which is why the
        // creation must be refused then. With a waveform selected by handle, creating another one
        // leaves the output alone and is taken while generating.
        const bool replacesThePlayed = model.generating && model.mode == Mode::kArb &&
                                       model.arbWaveform == kNoHandle && model.playedWaveform() != kNoHandle;
        // All three must hold for the call to be taken, and each is judged on the model before the
        // new waveform is in it; markerPositionTakenWith() is handed the waveform to see how the
        // session would stand with it.
        const bool sound = soundSize(size) && !replacesThePlayed && model.markerPositionTakenWith(waveform);
        expect(session, status, sound ? Expect::kAccepted : Expect::kRefused,
               sound ? "the size is sound, and the marker position within the waveform played"
                     : "the size is wrong, or the marker position past the waveform played");
        if (!soundSize(size))
            session.requireRefused(status, "the size is " + std::to_string(count));
        // VISA status codes are negative for errors and positive for warnings, so a call answered
        // by a warning has been taken as well and has to reach the model. The same test decides it
        // in every command below.
        if (status >= VI_SUCCESS)
            made(session, handle, waveform);
    }
};

class AllocateWaveform : public SessionCommand {
public:
    // The four sizes come up evenly, three of them wrong. The size past the board can be asked for
    // here because no buffer of samples goes with the call.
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
        // Just the wrong sizes have a certain answer. An allocation of a sound size may be taken
        // or refused, and the model follows whichever status came back.
        if (!soundSize(size))
            session.requireRefused(status, "the size is " + std::to_string(perChannel));
        if (status >= VI_SUCCESS)
            made(session, handle, {handle, "", perChannel});
    }
};

// Writes samples under one of the two names. The first write makes the waveform and a later one
// goes on in it, so the same call has two quite different rules, and act() chooses between them by
// what the model holds under the name.
class WriteNamedWaveform : public SessionCommand {
public:
    int name = *anyIn(0, 2);
    Size size = *writtenSize();
    int level = *anyIn(1, 8);

    void show(std::ostream& out) const override {
        out << "WriteNamedWaveformF64 " << kWaveformNames[name] << " size "
            << kSizeNames[static_cast<int>(size)] << " level " << level;
    }

protected:
    // Protected rather than private, as ReplaceNamedWaveform runs it after its own deletion.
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
        if (!soundSize(size))
            session.requireRefused(status, "the size is " + std::to_string(count));
        // The model has not been touched since before the call, so this tells whether the name was
        // live when the driver saw it. If so the samples went into the existing waveform, no
        // handle was used up, and nothing below applies.
        if (const Waveform* existing = session.expected.namedWaveform(kWaveformNames[name]))
            return writtenInto(session, *existing, perChannel, status);
        // The call returns no handle, so the model's prediction is taken for it. It holds as long
        // as each waveform made goes through made(), which moves the prediction on.
        const ViInt32 handle = session.expected.nextHandle;
        const Waveform waveform{handle, kWaveformNames[name], perChannel, perChannel};
        // The write verifies the session as it would stand with the waveform, which may then be the one played.
        // Made while the board generates too: a named waveform takes the place of none played; the write
        // holds the marker position to the waveform played.
        const bool sound = soundSize(size) && session.expected.markerPositionTakenWith(waveform);
        expect(session, status, sound ? Expect::kAccepted : Expect::kRefused,
               sound ? "the size is sound, and the marker position within the waveform played"
                     : "the size is wrong, or the marker position past the waveform played");
        if (status >= VI_SUCCESS)
            made(session, handle, waveform);
    }

private:
    // A write into a waveform of that name goes on from its write position, and must fit what is left on
    // every channel; while the board streams it, which only channel 0 does, a write goes round it there
    // instead, into what the board has played, and must fit on the others.
    void writtenInto(PropertySession& session, const Waveform& existing, ViInt64 perChannel,
                     ViStatus status) const {
        // All three parts are needed: a single channel, a board that generates, and this very
        // waveform as the one streamed. streamedWhileGenerating is fixed by initiate(), so a
        // streaming setting alone, with the board idle, does not count.
        const bool streamedAlone = session.expected.channels == 1 && session.expected.generating &&
                                   existing.handle == session.expected.streamedWhileGenerating;
        // The size comes first because it is wrong whatever the room: streaming lifts the bound on
        // the space left, but a write of 0 or of a negative count does not fit there either.
        const bool fits =
            soundSize(size) && (streamedAlone || perChannel <= SessionModel::spaceLeft(existing));
        // While the board generates, samples that fit may still be refused, so acceptance is
        // demanded only when it is idle. In every case the model moves by the status, below.
        if (!fits)
            session.requireRefused(status, "the samples do not fit what is left of " + existing.name);
        else if (!session.expected.generating)
            expect(session, status, Expect::kAccepted, "the samples fit what is left of " + existing.name);
        if (status >= VI_SUCCESS)
            session.expected.writeInto(existing.name, perChannel);
    }
};

// A deletion, by handle or by name, of `deleted` (null when no live waveform answers to what was given),
// after which the session stands as `after`: refused for a waveform the session does not hold, the streaming
// waveform however it was chosen, and the waveform the board generates; else as the marker position stands.
void requireDeletionAnswer(const PropertySession& session, ViStatus status, const Waveform* deleted,
                           const SessionModel& after) {
    // The waveform handed in is compared by address with the one the model finds as streaming, so
    // it must have been looked up in session.expected and not in the copy passed as after, whose
    // waveforms lie elsewhere in memory. A null is dealt with first, as the later cases look into
    // the waveform.
    const SessionModel& model = session.expected;
    if (!deleted)
        session.requireRefused(status, "no waveform of that handle or name is left");
    else if (deleted == model.streamingWaveformSet())
        session.requireRefused(status, "it is the streaming waveform");
    else if (model.playsAnotherWhileGenerating(after) || model.generatesInItsScriptOrSequence(*deleted))
        session.requireRefused(status, "the board generates it");
    else
        requireMarkerPositionKept(session, status, after);
}

void deleteNamedWaveform(PropertySession& session, const std::string& name) {
    // Shared by DeleteNamedWaveform and ReplaceNamedWaveform, so that a deletion is judged alike
    // in both. The name need not exist: the model then finds no waveform, and that is the reason
    // for the refusal demanded.
    const ViStatus status = session.call(cCall("DeleteNamedWaveform", {"\"\"", quoted(name)}), [&] {
        return QX_PLUGIN(qxFgenVelmar_DeleteNamedWaveform)(session.vi, "", name.c_str());
    });
    // The deletion is tried on a copy, because the answer depends on how the session would stand
    // afterwards, while the session's own model may change only once the driver has taken the
    // call.
    SessionModel after = session.expected;
    after.deleteNamedWaveform(name);
    requireDeletionAnswer(session, status, session.expected.namedWaveform(name), after);
    if (status >= VI_SUCCESS)
        session.expected.deleteNamedWaveform(name);
}

class DeleteNamedWaveform : public SessionCommand {
public:
    // 0 and 1 are the two names waveforms are written under; 2 becomes "nosuch", which no command
    // here writes, so a third of the draws ask for a deletion that must be refused.
    int name = *anyIn(0, 3);

    void show(std::ostream& out) const override { out << "DeleteNamedWaveform " << nameText(); }

private:
    std::string nameText() const { return name < 2 ? kWaveformNames[name] : "nosuch"; }
    void act(PropertySession& session) const override { deleteNamedWaveform(session, nameText()); }
};

// A named waveform's samples replaced as a user replaces them, by deleting it and writing it again: what
// fetches it by name (a script) must find the new one.
class ReplaceNamedWaveform : public WriteNamedWaveform {
public:
    void show(std::ostream& out) const override {
        out << "DeleteNamedWaveform " << kWaveformNames[name] << " and ";
        WriteNamedWaveform::show(out);
    }

private:
    void act(PropertySession& session) const override {
        // The two calls are judged one after the other, each on the model the one before left. If
        // the deletion is refused, for instance because the board generates the waveform, the name
        // stays live and the write that follows is judged as one into an existing waveform.
        deleteNamedWaveform(session, kWaveformNames[name]);
        WriteNamedWaveform::act(session);
    }
};

// A clear of the whole memory: refused while a streaming waveform is set, taken while the board is idle.
void clearWholeMemory(PropertySession& session, ViStatus status) {
    // ClearArbMemory and ClearArbWaveform with QXFGEN_VAL_ALL_WAVEFORMS both end here, with the
    // call made already and its status handed over, so the two exports are held to the same
    // answer.
    SessionModel& model = session.expected;
    SessionModel after = model;
    after.clearMemory();
    // A streaming waveform may have been chosen by its handle or by its name, and either setting
    // alone is enough to refuse the clear.
    const bool streaming = model.streamingWaveform != kNoHandle || !model.streamingName.empty();
    if (streaming || model.generating)
        session.requireRefused(status, "a streaming waveform is set, or the board generates");
    else
        requireMarkerPositionKept(session, status, after);
    if (status >= VI_SUCCESS)
        model.clearMemory();
}

class ClearArbWaveform : public SessionCommand {
public:
    int waveform = *anyIn(-2, kLastPick + 1);  // -2: every waveform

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
        if (handle == QXFGEN_VAL_ALL_WAVEFORMS)
            return clearWholeMemory(session, status);
        // A pick of -1 or of a waveform deleted before finds nothing live in the model.
        // requireDeletionAnswer() gets a null for it and demands the refusal; no case of its own
        // is needed here.
        SessionModel after = session.expected;
        after.deleteWaveform(handle);
        requireDeletionAnswer(session, status, session.expected.waveform(handle), after);
        if (status >= VI_SUCCESS)
            session.expected.deleteWaveform(handle);
    }
};

class ClearArbMemory : public SessionCommand {
public:
    void show(std::ostream& out) const override { out << "ClearArbMemory"; }

private:
    void act(PropertySession& session) const override {
        clearWholeMemory(session, session.call(cCall("ClearArbMemory", {}), [&] {
            return QX_PLUGIN(qxFgenVelmar_ClearArbMemory)(session.vi);
        }));
    }
};

// ---- Sequences, scripts and frequency lists.

class CreateArbSequence : public SessionCommand {
public:
    // One or two steps, as the upper end of anyIn() is not drawn. The same waveform may come up in
    // both, and a pick may be -1 or name a waveform deleted since.
    std::vector<int> waveforms =
        *rc::gen::container<std::vector<int>>(static_cast<std::size_t>(*anyIn(1, 3)), pick());
    // Drawn after waveforms, whose size it takes: members are initialised in the order they are
    // declared, so the two must not change places. Of the weights, 8 in 11 are counts the board
    // plays (1 or 3); 0, -1 and one past the maximum share the rest. act() reads one loop count
    // for each step and relies on the equal sizes.
    std::vector<int> loops = *rc::gen::container<std::vector<int>>(
        waveforms.size(),
        rc::gen::weightedElement<int>({{6, 1}, {2, 3}, {1, 0}, {1, -1}, {1, kPastMaximum}}));
    bool advanced = *coin();
    // Sample counts are passed by CreateAdvancedArbSequence alone, so the draw is skipped for the
    // plain call and the flag stays false there.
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
    // A mark for "one more than the board allows". The maximum is known from the session, which a
    // command being drawn does not have, so act() replaces the mark by maxLoopCount + 1.
    static constexpr int kPastMaximum = -99;

    void act(PropertySession& session) const override {
        SessionModel& model = session.expected;
        std::vector<ViInt32> handles, loopCounts, sampleCounts;
        // Starts from the board being idle, and each step can only take the flag away. One bad
        // step is enough, and the sequence must be refused whatever the other holds.
        bool sound = !model.generating;
        for (std::size_t k = 0; k < waveforms.size(); ++k) {
            handles.push_back(session.waveformHandle(waveforms[k]));
            loopCounts.push_back(loops[k] == kPastMaximum ? session.maxLoopCount + 1 : loops[k]);
            // Null for a handle that names no live waveform. The length then falls back on 64,
            // just to have a sample count to pass, and the step is unsound by the handle.
            const Waveform* made = model.waveform(handles.back());
            const ViInt64 length = made ? made->perChannel : 64;
            // The whole waveform, or 64 samples more than it has: 128 for a waveform of 64. Only
            // the advanced call passes these counts on, so for the plain one they are computed and
            // not used.
            sampleCounts.push_back(static_cast<ViInt32>(pastTheEnd ? length + 64 : length));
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
        // No sequence is made while the board generates.
        expect(session, status, sound ? Expect::kAccepted : Expect::kRefused,
               sound ? "every step names a live waveform within its length, played 1 to the maximum times"
                     : "a step names no live waveform, a loop count outside 1 to the maximum or samples past "
                       "its waveform's end");
        // The handles of the steps are kept with the sequence, as a deletion later asks the model
        // whether the board generates the waveform through its sequence.
        if (status >= VI_SUCCESS)
            model.sequences.push_back({handle, handles, true});
    }
};

class ClearArbSequence : public SessionCommand {
public:
    int sequence = *anyIn(-2, kLastPick + 1);  // -2: every sequence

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
        // Just the handle nothing was made under has a certain answer. For a sequence made before,
        // cleared or not, and for clearing them all, the model follows the status.
        if (sequence == -1)
            session.requireRefused(status, "no sequence was made under that handle");
        if (status < VI_SUCCESS)
            return;
        // Cleared sequences stay in the list as dead ones, so that later picks can still land on a
        // handle that was made and is gone. Clearing all of them marks every entry; a single
        // handle marks the entries that carry it.
        for (Sequence& made : session.expected.sequences)
            if (handle == QXFGEN_VAL_ALL_SEQUENCES || made.handle == handle)
                made.alive = false;
    }
};

// Writes a script that plays one or two of the named waveforms. What it fetches is remembered by
// name and not by handle, as a waveform deleted and written again under its name is a new one the
// script must then find.
class WriteScript : public SessionCommand {
public:
    int script = *anyIn(0, 2);
    std::vector<int> waveforms =
        *rc::gen::container<std::vector<int>>(static_cast<std::size_t>(*anyIn(1, 3)), anyIn(0, 2));
    // One draw in six misspells the instruction in each of its steps, so the refusal does not
    // depend on which waveforms exist.
    bool misspelt = *rc::gen::weightedElement<bool>({{5, false}, {1, true}});

    void show(std::ostream& out) const override { out << "WriteScript " << text(); }

private:
    std::string text() const {
        // With script 0 and waveforms 0 and 1 the text is "script s1 generate wa generate wb end
        // script". show() and act() both build it here, so what is described is what is written.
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
        std::vector<std::string> names;
        for (const int waveform : waveforms)
            names.push_back(kWaveformNames[waveform]);
        // Judged on the model as the script is written: a name written and deleted again counts as
        // missing.
        const bool fetchesWhatExists = std::all_of(names.begin(), names.end(), [&](const std::string& name) {
            return session.expected.namedWaveform(name) != nullptr;
        });
        // A sound script is required to be taken only while the board is idle. While it generates
        // either answer passes, and the model goes by the status.
        if (misspelt || !fetchesWhatExists)
            session.requireRefused(status, "the script is misspelt or fetches a waveform not written");
        else if (!session.expected.generating)
            expect(session, status, Expect::kAccepted, "the script fetches waveforms written");
        if (status < VI_SUCCESS)
            return;
        // A script written again replaces what its name fetched before. The member is reached
        // through this, since the text of the script has the same name in this scope.
        session.expected.scripts[kScriptNames[this->script]] = names;
    }
};

class DeleteScript : public SessionCommand {
public:
    int script = *anyIn(0, 2);

    void show(std::ostream& out) const override { out << "DeleteScript " << kScriptNames[script]; }

private:
    void act(PropertySession& session) const override {
        const std::string name = kScriptNames[script];
        const ViStatus status = session.call(cCall("DeleteScript", {"\"\"", quoted(name)}), [&] {
            return QX_PLUGIN(qxFgenVelmar_DeleteScript)(session.vi, "", name.c_str());
        });
        // Refusal is demanded for a name the model does not hold. For one it does hold nothing is
        // demanded, and the entry goes only when the driver took the deletion.
        if (!session.expected.scripts.count(name))
            session.requireRefused(status, name + " was never written or is deleted");
        // Scripts are known by name alone, so nothing has to be kept of a deleted one, unlike
        // sequences and frequency lists, whose old handles may be picked again.
        if (status >= VI_SUCCESS)
            session.expected.scripts.erase(name);
    }
};

class CreateFreqList : public SessionCommand {
public:
    // The arrays passed have two entries in either case; the length says how many of them count. A
    // length of 0 asks for a list without steps, which must be refused.
    int length = *rc::gen::weightedElement<int>({{5, 2}, {1, 0}});
    bool negative = *rc::gen::weightedElement<bool>({{5, false}, {1, true}});

    void show(std::ostream& out) const override {
        out << "CreateFreqList length " << length << (negative ? " negative frequency" : "");
    }

private:
    void act(PropertySession& session) const override {
        // The wrong frequency stands in the first of the two steps, and the second stays sound, so
        // a list is refused for a single bad entry.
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
               length == 0 || negative || session.expected.generating ? Expect::kRefused : Expect::kAccepted,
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
    // Like ClearArbSequence, this demands a refusal only for a handle nothing was made under, and
    // keeps a cleared list as a dead entry. FreqListHandle relies on that entry to tell a list
    // that is gone from one that is held.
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
    // 0 and 1 give "Marker0" and "Marker1", names that marker events have too; 2 gives "edge", a
    // name of the user's own. Three names over few waveforms make it likely that a name or a
    // waveform is already taken.
    int name = *anyIn(0, 3);
    int waveform = *pick();
    // Five draws in eleven are sound and two lie at the waveform's end; the four classes that must
    // be refused share the other four.
    Indexes indexes = *rc::gen::weightedElement<Indexes>({{5, Indexes::kSound},
                                                          {2, Indexes::kAtTheEnd},
                                                          {1, Indexes::kPastTheEnd},
                                                          {1, Indexes::kTooClose},
                                                          {1, Indexes::kFalling},
                                                          {1, Indexes::kNegative}});
    int destination = *anyTerminal();

    void show(std::ostream& out) const override {
        out << "ConfigureSparseMarker " << nameText() << " " << pickText("waveform", waveform) << " indexes "
            << kIndexesNames[static_cast<int>(indexes)] << " " << terminalAt(destination);
    }
    // The labels act() may tally, spelt just as it spells them. labelsOf() gathers them for every
    // set the command is in, so a text changed in one of the two places has to be changed in the
    // other. The same holds for the other commands with such a list.
    static std::vector<std::string> rowLabels() {
        std::vector<std::string> labels = labelled("sparse marker named ", {"Marker0", "Marker1", "edge"});
        append(labels, labelled("sparse marker indexes ", textsOf(kIndexesNames)));
        append(labels, labelled("sparse marker to ", kTerminalClasses));
        return labels;
    }

private:
    std::string nameText() const { return name == 2 ? "edge" : "Marker" + std::to_string(name); }
    void act(PropertySession& session) const override {
        DrawTally::drawn("sparse marker named " + nameText());
        DrawTally::drawn(std::string("sparse marker indexes ") + kIndexesNames[static_cast<int>(indexes)]);
        DrawTally::drawn("sparse marker to " + terminalClass(terminalAt(destination)));
        SessionModel& model = session.expected;
        const ViInt32 handle = session.waveformHandle(waveform);
        const Waveform* made = model.waveform(handle);
        // The indexes are laid out for the marker's own waveform, which need not be the one that
        // plays.
        const std::vector<ViInt64> chosen = indexesOf(indexes, made ? made->perChannel : 64);
        const std::string text = nameText();
        const auto count = static_cast<ViInt64>(chosen.size());
        const ViStatus status = session.call(
            cCall("ConfigureSparseMarker", {quoted(text), std::to_string(handle), std::to_string(count),
                                            arrayText("ViInt64", chosen), quoted(terminalAt(destination))}),
            [&] {
                return QX_PLUGIN(qxFgenVelmar_ConfigureSparseMarker)(session.vi, text.c_str(), handle, count,
                                                                     chosen.data(), terminalAt(destination));
            });
        // Both are looked up after the call but before the model changes, so they tell how markers
        // and waveforms were paired when the driver judged the request.
        const std::string held = model.markerOf(handle);
        const auto sameName = model.sparseMarkers.find(text);
        // The tests stand side by side rather than in a chain: several reasons may hold at once,
        // and one of them is enough for a refusal. Where none holds nothing is demanded, and the
        // marker enters the model if the status says it was made.
        if (model.generating)
            session.requireRefused(status, "markers change only while the board is not generating");
        if (!made)
            session.requireRefused(status, "no waveform holds the handle");
        if (indexes == Indexes::kNegative)
            session.requireRefused(status, "an index is negative");
        if (!knownTerminal(terminalAt(destination)))
            session.requireRefused(status, "no marker takes the terminal");
        // Together with the next test this keeps the pairing one to one: a waveform carries one
        // marker, and a name belongs to one waveform. Configuring the same name on the same
        // waveform again passes both, and replaces the indexes and the destination.
        if (!held.empty() && held != text)
            session.requireRefused(status, "the waveform carries the marker " + held);
        if (sameName != model.sparseMarkers.end() && sameName->second.waveform != handle)
            session.requireRefused(status, "another waveform's marker holds the name");
        // Whichever waveform plays, a marker is checked against its own waveform when it is made.
        if (made && !SessionModel::playable(chosen, made->perChannel))
            session.requireRefused(status, "the board cannot play the indexes on the marker's waveform");
        if (status < VI_SUCCESS)
            return;
        // From here on all four marker events name the waveform of the marker just made, whatever
        // they named before. A later destination written through an event, in MarkerDestination,
        // is looked up through these entries.
        model.sparseMarkers[text] = {handle, chosen, terminalAt(destination)};
        for (const char* event : kMarkerEvents)
            model.eventWaveforms[event] = handle;
        // The destination a marker was just given is newer than those the events were given before.
        model.eventDestinations.clear();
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
        if (session.expected.generating)
            session.requireRefused(status, "markers change only while the board is not generating");
        else
            expect(session, status, Expect::kAccepted, "the board is idle");
        if (status < VI_SUCCESS)
            return;
        // The markers and their indexes stay, their destinations go, those given through events too.
        for (auto& [name, marker] : session.expected.sparseMarkers)
            marker.destination.clear();
        session.expected.eventDestinations.clear();
    }
};

// A marker event routed to a terminal, by the export call or by the attribute: it takes effect, or is refused.
class RouteMarker : public SessionCommand {
public:
    // All four events may be routed, though sparse markers are named after the first two, so
    // routes come up both beside a marker and over one.
    int marker = *anyIn(0, 4);
    int terminal = *anyTerminal();
    bool byAttribute = *coin();

    void show(std::ostream& out) const override {
        out << (byAttribute ? "SetAttributeViString MARKER_EVENT_OUTPUT_TERMINAL"
                            : "ExportSignal MARKER_EVENT")
            << " Marker" << marker << " " << terminalAt(terminal);
    }
    static std::vector<std::string> rowLabels() {
        std::vector<std::string> labels = labelled("route ", {"Marker0", "Marker1", "Marker2", "Marker3"});
        append(labels, labelled("route to ", kTerminalClasses));
        return labels;
    }

private:
    void act(PropertySession& session) const override {
        const std::string name = "Marker" + std::to_string(marker);
        const char* to = terminalAt(terminal);
        DrawTally::drawn("route " + name);
        DrawTally::drawn("route to " + terminalClass(to));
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
        // The sparse marker that has this event's terminal, empty for none. Over such a marker a
        // route is taken only when it asks for the very destination the marker has already;
        // another terminal would take the marker's output away from it.
        const std::string held = session.expected.heldBy(name);
        if (session.expected.generating || !knownTerminal(to))
            session.requireRefused(status,
                                   "routes change only while the board is idle, to a terminal it routes");
        else if (!held.empty() && to != session.expected.sparseMarkers.at(held).destination)
            session.requireRefused(status, "the sparse marker " + held + " holds the terminal");
        else
            expect(session, status, Expect::kAccepted, "nothing holds the terminal");
        // The route is remembered under the event's name, and a new one replaces it. A refused
        // route leaves the one before in place.
        if (status >= VI_SUCCESS)
            session.expected.markerTerminals[name] = to;
    }
};

// A sparse marker's destination written through a marker event: that of the marker of the waveform the
// event names, taken while the board is idle, moves the marker at once and supersedes what the other events
// were given; over no marker it is kept, for the commit to check as a terminal.
class MarkerDestination : public SessionCommand {
public:
    int event = *anyIn(0, 2);
    int terminal = *anyTerminal();

    void show(std::ostream& out) const override {
        out << "SetAttributeViString " << kMarkerEvents[event] << " IVIFGEN_ATTR_SPARSEMARKER_DESTINATION "
            << terminalAt(terminal);
    }
    static std::vector<std::string> rowLabels() {
        std::vector<std::string> labels = labelled("sparse marker destination on ", {"Marker0", "Marker1"});
        append(labels, labelled("sparse marker destination to ", kTerminalClasses));
        append(labels, {"sparse marker destination over a marker", "sparse marker destination over none"});
        return labels;
    }

private:
    void act(PropertySession& session) const override {
        SessionModel& model = session.expected;
        const char* to = terminalAt(terminal);
        // Found before the call and used after it to decide where the destination lands: in the
        // marker the event names, or, when it names none, under the event itself. The tally uses
        // it too, so that both cases are seen to come up.
        const std::string marker = model.markerNamedBy(kMarkerEvents[event]);
        DrawTally::drawn(std::string("sparse marker destination on ") + kMarkerEvents[event]);
        DrawTally::drawn("sparse marker destination to " + terminalClass(to));
        DrawTally::drawn(marker.empty() ? "sparse marker destination over none"
                                        : "sparse marker destination over a marker");
        const ViStatus status = session.call(
            cCall("SetAttributeViString",
                  {quoted(kMarkerEvents[event]), "IVIFGEN_ATTR_SPARSEMARKER_DESTINATION", quoted(to)}),
            [&] {
                return QX_PLUGIN(qxFgenVelmar_SetAttributeViString)(
                    session.vi, kMarkerEvents[event], IVIFGEN_ATTR_SPARSEMARKER_DESTINATION, to);
            });
        if (model.generating || !knownTerminal(to))
            session.requireRefused(status,
                                   "markers change only while the board is idle, to a terminal it routes");
        else
            expect(session, status, Expect::kAccepted, "the board routes the terminal");
        if (status < VI_SUCCESS)
            return;
        if (marker.empty()) {
            model.eventDestinations[kMarkerEvents[event]] = to;
            return;
        }
        // Handed to the marker: no event keeps a destination of its own, this one neither.
        model.sparseMarkers.at(marker).destination = to;
        model.eventDestinations.clear();
    }
};

// ---- Choosing what plays.

const char* const kModeNames[] = {"FUNC", "ARB", "SEQ", "FREQ_LIST", "SCRIPT"};

// Each row's value tallied by where it lies, its part of the inside counted over every row: a fixed run
// draws too few values of one row to reach each part of it.
void tallyValue(const RangedAttribute& row, double value) {
    // Counts a value twice when it lies inside. A gain in the lowest fifth of its range is counted
    // under "value of QXFGEN_ATTR_ARB_GAIN: inside" and again under "a ranged value inside, lowest
    // fifth", which all the rows share. A value at a limit or beyond is counted once, under its
    // row.
    const std::string where = valueClass(row, value);
    const bool inside = where.starts_with("inside");
    DrawTally::drawn(std::string("value of ") + row.name + ": " + (inside ? "inside" : where));
    if (inside)
        DrawTally::drawn("a ranged value " + where);
}

// The counterpart of tallyValue(): the three parts of the inside are taken out and replaced by a
// single "inside", as the parts are counted without the row's name. attributeLabels() adds those
// shared labels.
std::vector<std::string> valueLabels(const RangedAttribute& row) {
    std::vector<std::string> classes = valueClasses(row);
    std::erase_if(classes, [](const std::string& where) { return where.starts_with("inside"); });
    classes.push_back("inside");
    return labelled(std::string("value of ") + row.name + ": ", classes);
}

// The standard waveforms of the header, by their names there.
struct FunctionWaveform {
    ViInt32 value;
    const char* name;
};
// Searched by value, so the order is free. Each waveform SelectOutput draws needs its entry here,
// as its name goes into the description, the tally and the C text of the call.
constexpr FunctionWaveform kFunctionWaveforms[] = {
    {QXFGEN_VAL_WFM_SINE, "QXFGEN_VAL_WFM_SINE"},
    {QXFGEN_VAL_WFM_SQUARE, "QXFGEN_VAL_WFM_SQUARE"},
    {QXFGEN_VAL_WFM_TRIANGLE, "QXFGEN_VAL_WFM_TRIANGLE"},
    {QXFGEN_VAL_WFM_RAMP_UP, "QXFGEN_VAL_WFM_RAMP_UP"},
    {QXFGEN_VAL_WFM_RAMP_DOWN, "QXFGEN_VAL_WFM_RAMP_DOWN"},
    {QXFGEN_VAL_WFM_DC, "QXFGEN_VAL_WFM_DC"},
    {QXFGEN_VAL_WFM_NOISE, "QXFGEN_VAL_WFM_NOISE"},
    {QXFGEN_VAL_WFM_USER, "QXFGEN_VAL_WFM_USER"},
};

const char* functionWaveformName(ViInt32 value) {
    for (const FunctionWaveform& waveform : kFunctionWaveforms)
        if (waveform.value == value)
            return waveform.name;
    // Reached for a value the table does not list. The C text would then not compile, which makes
    // a missing entry show itself in the log.
    return "?";
}

std::vector<std::string> functionWaveformLabels() {
    std::vector<std::string> labels;
    for (const FunctionWaveform& waveform : kFunctionWaveforms)
        labels.push_back(std::string("function waveform ") + waveform.name);
    return labels;
}

// The user standard waveform's samples: one period within -1 to 1, or with one sample past 1; of the size
// the board takes or one short of it.
constexpr ViInt32 kUserWaveformSize = QXFGEN_VAL_USER_STANDARD_WAVEFORM_SIZE;

class DefineUserWaveform : public SessionCommand {
public:
    // The order is that of the names in drawnClass(), which uses the value as an index.
    enum Kind { kDefined, kWrongSize, kPastFullScale, kCleared };
    Kind kind =
        *rc::gen::weightedElement<Kind>({{2, kDefined}, {1, kWrongSize}, {1, kPastFullScale}, {1, kCleared}});

    void show(std::ostream& out) const override {
        if (kind == kCleared)
            out << "ClearUserStandardWaveform \"\"";
        else
            out << "DefineUserStandardWaveform \"\" of " << size() << " samples"
                << (kind == kPastFullScale ? ", one past 1.0" : "");
    }
    static std::vector<std::string> rowLabels() {
        return labelled("user waveform ", {"cleared", "defined", "of a wrong size", "past full scale"});
    }

private:
    // The number told to the driver. One sample short of the fixed size is enough to make the call
    // wrong.
    ViInt32 size() const { return kind == kWrongSize ? kUserWaveformSize - 1 : kUserWaveformSize; }
    std::string drawnClass() const {
        static const char* const kClasses[] = {"defined", "of a wrong size", "past full scale", "cleared"};
        return kClasses[kind];
    }
    // Taken while idle, and applied at once while generating: the samples bound nothing else.
    void act(PropertySession& session) const override {
        DrawTally::drawn("user waveform " + drawnClass());
        // Clearing is expected to be taken in every state, generating or not, and carries no
        // samples, so it is done with before any are built.
        if (kind == kCleared) {
            const ViStatus status = session.call(cCall("ClearUserStandardWaveform", {"\"\""}), [&] {
                return QX_PLUGIN(qxFgenVelmar_ClearUserStandardWaveform)(session.vi, "");
            });
            expect(session, status, Expect::kAccepted, "the user waveform goes back to zeros");
            return;
        }
        // The buffer has the full size even when the call announces one sample fewer, so the
        // driver has real memory behind whatever it reads.
        std::vector<ViReal64> samples(static_cast<std::size_t>(kUserWaveformSize));
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = std::sin(2 * M_PI * static_cast<double>(i) / static_cast<double>(samples.size()));
        // The sine passes through 0 halfway through the period, so this replaces a small value by
        // 1.5 and leaves the others within -1 to 1: one sample past full scale has to be enough
        // for the refusal.
        if (kind == kPastFullScale)
            samples[samples.size() / 2] = 1.5;
        const ViStatus status = session.call(
            cCall("DefineUserStandardWaveform", {"\"\"", std::to_string(size()), "samples"}), [&] {
                return QX_PLUGIN(qxFgenVelmar_DefineUserStandardWaveform)(session.vi, "", size(),
                                                                          samples.data());
            });
        // The two wrong kinds are refused whatever the session holds. Nothing of the samples is
        // kept in the model, so neither branch has to move it.
        if (kind != kDefined)
            session.requireRefused(status,
                                   "the samples are not one period of full-scale samples of the size");
        else
            expect(session, status, Expect::kAccepted, "the samples are one period within full scale");
    }
};

// Sets the output mode and then, in a second call, what that mode plays. Either call may be
// refused while the other is taken, and the model follows them one by one; so a session can come
// to stand in a mode whose selection is missing or gone, which a commit has to catch.
class SelectOutput : public SessionCommand {
public:
    // Scripts fetch waveforms by name, which deletions and writes change under them: drawn more often.
    SelectOutput()
        : SelectOutput(*rc::gen::weightedElement<Mode>({{1, Mode::kFunc},
                                                        {2, Mode::kArb},
                                                        {1, Mode::kSeq},
                                                        {1, Mode::kFreqList},
                                                        {3, Mode::kScript}})) {}
    // For the commands that play one mode only. The other members draw their values all the same.
    explicit SelectOutput(Mode mode) : mode(mode) {}

    Mode mode;
    // Which object the mode plays: a waveform, a sequence or a frequency list, with -1 for one
    // never made. For a script, values below 0 count as 0 and the rest is taken modulo 2, so -1, 0
    // and 2 mean s1 while 1 and 3 mean s2. Function mode does not use it, and the amplitude,
    // frequency and waveform below serve function mode alone.
    int chosen = *pick();
    double amplitude = *valueFor(rangedAttribute(QXFGEN_ATTR_FUNC_AMPLITUDE));
    double frequency = *valueFor(rangedAttribute(QXFGEN_ATTR_FUNC_FREQUENCY));
    // Every standard waveform; those with a limit of their own below a sine's more often, so that a
    // frequency a sine takes but they refuse comes up.
    ViInt32 waveform = *rc::gen::weightedElement<ViInt32>({{2, QXFGEN_VAL_WFM_SINE},
                                                           {2, QXFGEN_VAL_WFM_SQUARE},
                                                           {2, QXFGEN_VAL_WFM_TRIANGLE},
                                                           {1, QXFGEN_VAL_WFM_RAMP_UP},
                                                           {1, QXFGEN_VAL_WFM_RAMP_DOWN},
                                                           {1, QXFGEN_VAL_WFM_DC},
                                                           {1, QXFGEN_VAL_WFM_NOISE},
                                                           {1, QXFGEN_VAL_WFM_USER}});

    void show(std::ostream& out) const override {
        out << "ConfigureOutputMode " << kModeNames[static_cast<int>(mode)] << " and select ";
        if (mode == Mode::kFunc)
            out << functionWaveformName(waveform) << " of " << exactText(amplitude) << " V at "
                << exactText(frequency) << " Hz";
        else
            out << (mode == Mode::kScript ? kScriptNames[std::max(chosen, 0) % 2] : pickText("it", chosen));
    }

    static std::vector<std::string> rowLabels() { return labelled("output mode ", textsOf(kModeNames)); }

protected:
    void act(PropertySession& session) const override {
        DrawTally::drawn(std::string("output mode ") + kModeNames[static_cast<int>(mode)]);
        SessionModel& model = session.expected;
        const ViInt32 value = modeValue(mode);
        ViStatus status = session.call(cCall("ConfigureOutputMode", {std::to_string(value)}), [&] {
            return QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(session.vi, value);
        });
        if (status >= VI_SUCCESS)
            model.mode = mode;
        // Made whether or not the mode was taken, as the selection is a setting of its own.
        // select() has judged its answer already, so the status it returns is not needed here.
        select(session);
    }

private:
    static ViInt32 modeValue(Mode mode) {
        // In the order of Mode, whose value is the index; kModeNames follows the same order.
        static const ViInt32 values[] = {QXFGEN_VAL_OUTPUT_FUNC, QXFGEN_VAL_OUTPUT_ARB, QXFGEN_VAL_OUTPUT_SEQ,
                                         QXFGEN_VAL_OUTPUT_FREQ_LIST, QXFGEN_VAL_OUTPUT_SCRIPT};
        return values[static_cast<int>(mode)];
    }
    // Mirrors the 1.0 and 0.0 that ConfigureArbWaveform and ConfigureArbSequence are given below.
    // Those calls name no channel and so write every one; the numbers here and there must stay
    // equal, or the read after the command finds a difference.
    static void takeGainAndOffset(SessionModel& model) {
        model.setOnEveryChannel(QXFGEN_ATTR_ARB_GAIN, 1.0);
        model.setOnEveryChannel(QXFGEN_ATTR_ARB_OFFSET, 0.0);
    }
    // A standard waveform of the amplitude and frequency drawn, no offset, no phase: a value outside every
    // mode's range is refused, and so is a frequency past what the waveform takes on the gain path the
    // amplitude chooses, as the call gives all three; the others are taken for the commit to judge.
    ViStatus configureStandardWaveform(PropertySession& session) const {
        SessionModel& model = session.expected;
        DrawTally::drawn(std::string("function waveform ") + functionWaveformName(waveform));
        const ViStatus status = session.call(
            cCall("ConfigureStandardWaveform", {"\"\"", functionWaveformName(waveform), exactText(amplitude),
                                                "0.0", exactText(frequency), "0.0"}),
            [&] {
                return QX_PLUGIN(qxFgenVelmar_ConfigureStandardWaveform)(session.vi, "", waveform, amplitude,
                                                                         0.0, frequency, 0.0);
            });
        const RangedAttribute& amplitudeRow = rangedAttribute(QXFGEN_ATTR_FUNC_AMPLITUDE);
        const RangedAttribute& frequencyRow = rangedAttribute(QXFGEN_ATTR_FUNC_FREQUENCY);
        tallyValue(amplitudeRow, amplitude);
        tallyValue(frequencyRow, frequency);
        // A value outside every mode's range is refused by the call itself. One that is merely too
        // large for function mode now, say an amplitude above what the present load allows, is not
        // demanded to be refused here.
        if (amplitudeRow.outsideEveryMode(amplitude) || frequencyRow.outsideEveryMode(frequency))
            session.requireRefused(status, "a value is outside every mode's range");
        // The amplitude and the waveform go into the copy first, because together they decide how
        // high the frequency may be. Judged against the amplitude or the shape that was set
        // before, the limit would be the wrong one.
        SessionModel after = model;
        after.setOnEveryChannel(QXFGEN_ATTR_FUNC_AMPLITUDE, amplitude);
        after.shape = waveform;
        // The call writes all channels, so a single channel whose limit the frequency passes is
        // enough for a refusal.
        for (ViInt32 channel = 0; channel < model.channels; ++channel)
            if (after.frequencyPastItsWaveformsLimit(frequencyRow, frequency, channel))
                session.requireRefused(status,
                                       "the frequency is past what the waveform takes on its gain path");
        // The three values enter the model together or not at all. Where no reason for a refusal
        // was found the call is not required to be taken, and the status decides.
        if (status >= VI_SUCCESS) {
            model.setOnEveryChannel(QXFGEN_ATTR_FUNC_AMPLITUDE, amplitude);
            model.setOnEveryChannel(QXFGEN_ATTR_FUNC_FREQUENCY, frequency);
            model.shape = waveform;
        }
        return status;
    }
    ViStatus select(PropertySession& session) const {
        SessionModel& model = session.expected;
        ViStatus status = VI_SUCCESS;
        // Each case makes the one call that selects something for its mode, demands a refusal
        // where the model is sure of one, and records the selection if it was taken.
        switch (mode) {
            case Mode::kFunc:
                status = configureStandardWaveform(session);
                break;
            case Mode::kArb: {
                const ViInt32 handle = session.waveformHandle(chosen);
                status = session.call(
                    cCall("ConfigureArbWaveform", {"\"\"", std::to_string(handle), "1.0", "0.0"}), [&] {
                        return QX_PLUGIN(qxFgenVelmar_ConfigureArbWaveform)(session.vi, "", handle, 1.0, 0.0);
                    });
                // A handle without a waveform must be refused at this call. Only this selection is
                // checked against what has been deleted; the sequence and list cases below check
                // for a handle never made.
                if (model.handleFree(handle))
                    session.requireRefused(status, "no waveform of that handle is left");
                if (status >= VI_SUCCESS) {
                    model.arbWaveform = handle;
                    takeGainAndOffset(model);
                }
                break;
            }
            case Mode::kSeq: {
                const ViInt32 handle = session.sequenceHandle(chosen);
                status = session.call(
                    cCall("ConfigureArbSequence", {"\"\"", std::to_string(handle), "1.0", "0.0"}), [&] {
                        return QX_PLUGIN(qxFgenVelmar_ConfigureArbSequence)(session.vi, "", handle, 1.0, 0.0);
                    });
                // A sequence cleared earlier still has its handle in the model and may be picked.
                // That call is not judged here: the status says whether it became the selection.
                if (chosen < 0)
                    session.requireRefused(status, "no sequence was made under that handle");
                if (status >= VI_SUCCESS) {
                    model.arbSequence = handle;
                    takeGainAndOffset(model);
                }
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
                if (status >= VI_SUCCESS) {
                    // The call names no channel, so every channel gets the list. Amplitude 1.0 is
                    // the one passed above, and the shape is a sine because CreateFreqList makes
                    // its lists with that waveform.
                    model.frequencyList.assign(model.frequencyList.size(), handle);
                    model.setOnEveryChannel(QXFGEN_ATTR_FUNC_AMPLITUDE, 1.0);
                    model.shape = QXFGEN_VAL_WFM_SINE;
                }
                break;
            }
            case Mode::kScript: {
                // The selection is by name, and no answer is demanded whether or not a script of
                // that name was written: the model records the name if the Set took it.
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

// The list played changed by its attribute: taken while the board is idle where it names a list of the
// session, refused where it names none (never made, or deleted), and refused with ConfigureFreqList while
// the board generates.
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
        // While generating the list changes by neither call, whatever the value.
        ViStatus configured = VI_SUCCESS;
        // ConfigureFreqList is tried only while generating, where it must be refused and so
        // changes nothing. On an idle board it would also set the amplitude, which the model does
        // not follow in this command. Before that the status is a mere initial value, and it is
        // looked at only in the generating case.
        if (model.generating)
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
        if (model.generating) {
            session.requireRefused(configured, "the board generates");
            session.requireRefused(status, "the board generates");
        } else if (std::ranges::any_of(model.frequencyLists, [&](const FrequencyList& made) {
                       return made.handle == handle && made.alive;
                   })) {
            expect(session, status, Expect::kAccepted, "the board is idle and the list is the session's");
        } else {
            session.requireRefused(status, "no list of the session has that handle");
        }
        if (status < VI_SUCCESS)
            return;
        // Channel 0 alone, as the attribute is written on "0"; selecting through ConfigureFreqList
        // in SelectOutput sets every channel. The channels can therefore come to play different
        // lists.
        model.frequencyList.at(0) = handle;
    }
};

// The start trigger: by its source attribute or ConfigureTriggerSource (the values the header lists, one no
// board takes and one that is none), as a digital edge on a terminal, disabled, or a software edge.
class StartTrigger : public SessionCommand {
public:
    // The value is the index into kKinds, so both must keep one order.
    enum class Kind { kSourceAttribute, kConfigureSource, kDigitalEdge, kDisable, kSoftwareEdge };
    static constexpr const char* kKinds[] = {"SetAttributeViInt32 TRIGGER_SOURCE", "ConfigureTriggerSource",
                                             "ConfigureDigitalEdgeStartTrigger", "DisableStartTrigger",
                                             "ConfigureSoftwareEdgeStartTrigger"};
    // A source added here is expected to be taken by the board unless taken() names it as an
    // exception.
    static constexpr ViInt32 kSources[] = {QXFGEN_VAL_IMMEDIATE,      QXFGEN_VAL_SOFTWARE_TRIG,
                                           QXFGEN_VAL_EXTERNAL,       QXFGEN_VAL_PFI_0,
                                           QXFGEN_VAL_PFI_1,          QXFGEN_VAL_PFI_2,
                                           QXFGEN_VAL_PFI_3,          QXFGEN_VAL_PFI_5,
                                           QXFGEN_VAL_SYNB_0,         QXFGEN_VAL_SYNB_7,
                                           QXFGEN_VAL_TTL0,           QXFGEN_VAL_PXI_STAR,
                                           QXFGEN_VAL_OTHER_TERMINAL, 9999};
    // ConfigureTriggerSource is listed twice and the attribute once, so half of the draws write a
    // source, of which there are many values to reach.
    Kind kind = *rc::gen::element(Kind::kSourceAttribute, Kind::kConfigureSource, Kind::kConfigureSource,
                                  Kind::kDigitalEdge, Kind::kDisable, Kind::kSoftwareEdge);
    ViInt32 source = *rc::gen::elementOf(std::vector<ViInt32>(std::begin(kSources), std::end(kSources)));
    int terminal = *anyTerminal();

    static std::vector<std::string> rowLabels() {
        std::vector<std::string> labels = labelled("start trigger by ", textsOf(kKinds));
        append(labels, labelled("start trigger source ", textsOf(kSources)));
        append(labels, labelled("start trigger on ", kTerminalClasses));
        return labels;
    }

    void show(std::ostream& out) const override {
        out << kKinds[static_cast<int>(kind)];
        if (kind == Kind::kSourceAttribute || kind == Kind::kConfigureSource)
            out << " " << source;
        if (kind == Kind::kDigitalEdge)
            out << " " << terminalAt(terminal);
    }

private:
    // Sources a board takes, by the header: the others are refused.
    static bool taken(ViInt32 source) {
        // Works by exclusion: whatever is not named here counts as taken. The three constants are
        // in the header's list and are refused all the same, and 9999 is in no list.
        return source != 9999 && source != QXFGEN_VAL_TTL0 && source != QXFGEN_VAL_PXI_STAR &&
               source != QXFGEN_VAL_OTHER_TERMINAL;
    }
    // Makes the call for the kind drawn and judges nothing; act() does that, as the rule is nearly
    // the same for the five kinds.
    ViStatus call(PropertySession& session) const {
        switch (kind) {
            case Kind::kSourceAttribute:
                return session.call(cCall("SetAttributeViInt32",
                                          {"\"\"", "QXFGEN_ATTR_TRIGGER_SOURCE", std::to_string(source)}),
                                    [&] {
                                        return QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(
                                            session.vi, "", QXFGEN_ATTR_TRIGGER_SOURCE, source);
                                    });
            case Kind::kConfigureSource:
                return session.call(cCall("ConfigureTriggerSource", {"\"\"", std::to_string(source)}), [&] {
                    return QX_PLUGIN(qxFgenVelmar_ConfigureTriggerSource)(session.vi, "", source);
                });
            case Kind::kDigitalEdge:
                return session.call(cCall("ConfigureDigitalEdgeStartTrigger",
                                          {quoted(terminalAt(terminal)), "QXFGEN_VAL_RISING_EDGE"}),
                                    [&] {
                                        return QX_PLUGIN(qxFgenVelmar_ConfigureDigitalEdgeStartTrigger)(
                                            session.vi, terminalAt(terminal), QXFGEN_VAL_RISING_EDGE);
                                    });
            case Kind::kDisable:
                return session.call(cCall("DisableStartTrigger", {}),
                                    [&] { return QX_PLUGIN(qxFgenVelmar_DisableStartTrigger)(session.vi); });
            case Kind::kSoftwareEdge:
                return session.call(cCall("ConfigureSoftwareEdgeStartTrigger", {}), [&] {
                    return QX_PLUGIN(qxFgenVelmar_ConfigureSoftwareEdgeStartTrigger)(session.vi);
                });
        }
        return VI_SUCCESS;
    }
    // A command holds a source and a terminal whatever its kind, but counts them only where the
    // call passes them on. Otherwise a source that no call ever carried would seem to have been
    // tried.
    void tally() const {
        DrawTally::drawn(std::string("start trigger by ") + kKinds[static_cast<int>(kind)]);
        if (kind == Kind::kSourceAttribute || kind == Kind::kConfigureSource)
            DrawTally::drawn("start trigger source " + std::to_string(source));
        if (kind == Kind::kDigitalEdge)
            DrawTally::drawn("start trigger on " + terminalClass(terminalAt(terminal)));
    }
    void act(PropertySession& session) const override {
        tally();
        const ViStatus status = call(session);
        const bool bySource = kind == Kind::kSourceAttribute || kind == Kind::kConfigureSource;
        // A wrong source or terminal is refused whether or not the board generates, so it is
        // tested first; what is left is taken when idle and refused when generating. The reason
        // given in a failure then names the true cause.
        if (bySource && !taken(source))
            session.requireRefused(status, std::to_string(source) + " is a source no board takes");
        else if (kind == Kind::kDigitalEdge && !knownTerminal(terminalAt(terminal)))
            session.requireRefused(status, std::string(terminalAt(terminal)) + " is no trigger's source");
        else
            expect(session, status, session.expected.generating ? Expect::kRefused : Expect::kAccepted,
                   "the trigger changes while the board is idle only");
        // A source names its own terminal, in place of the digital edge's.
        if (status >= VI_SUCCESS && kind == Kind::kDigitalEdge)
            session.expected.startTriggerTerminal = terminalAt(terminal);
        // Disabling the trigger or choosing a software edge leaves the remembered terminal as it
        // was: only a source replaces it here, and only a digital edge writes one.
        if (status >= VI_SUCCESS && bySource)
            session.expected.startTriggerTerminal.clear();
    }
};

class StreamingWaveform : public SessionCommand {
public:
    int waveform = *anyIn(-2, kLastPick + 1);  // -2: no streaming waveform

    void show(std::ostream& out) const override {
        out << "SetAttributeViInt32 STREAMING_WAVEFORM_HANDLE "
            << (waveform == -2 ? std::string("-1") : pickText("waveform", waveform));
    }

private:
    void act(PropertySession& session) const override {
        // -2 stands for clearing the setting and becomes kNoHandle. A pick of -1 is something
        // else: a handle that was never given out, which must be refused.
        const ViInt32 handle = waveform == -2 ? kNoHandle : session.waveformHandle(waveform);
        const ViStatus status =
            session.call(cCall("SetAttributeViInt32",
                               {"\"0\"", "QXFGEN_ATTR_STREAMING_WAVEFORM_HANDLE", std::to_string(handle)}),
                         [&] {
                             return QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(
                                 session.vi, "0", QXFGEN_ATTR_STREAMING_WAVEFORM_HANDLE, handle);
                         });
        // Clearing passes all the tests on the waveform, as each of them asks for a handle first,
        // so only a generating board may refuse it. For a real handle three things are needed: it
        // names something, it agrees with a streaming name if one is set, and its waveform is long
        // enough to stream.
        const bool namesNothing = handle != kNoHandle && session.expected.handleFree(handle);
        const Waveform* named = session.expected.namedWaveform(session.expected.streamingName);
        const bool namesAnother = named && handle != kNoHandle && handle != named->handle;
        const Waveform* handled = handle == kNoHandle ? nullptr : session.expected.waveform(handle);
        const bool tooShort = handled && !handled->streamable();
        if (namesNothing || namesAnother || tooShort || session.expected.generating)
            session.requireRefused(status,
                                   "the handle names no waveform, one too short to stream or another than "
                                   "the name, or the board generates");
        else
            expect(session, status, Expect::kAccepted,
                   "the handle names what the name names, if any, long enough to stream");
        if (status >= VI_SUCCESS)
            session.expected.streamingWaveform = handle;
    }
};

// The streaming waveform by its name, which must name the waveform the handle set names, if any.
class StreamingWaveformName : public SessionCommand {
public:
    int name = *anyIn(0, 3);  // 2: no name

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
        // An empty text clears the name and is no mistake; any other has to belong to a live
        // waveform.
        const bool namesNothing = !text.empty() && !named;
        // The handle binds the name only while its waveform is alive. If that waveform is gone,
        // the handle left behind names nothing, and the name may choose freely.
        const bool namesAnother =
            named && model.waveform(model.streamingWaveform) && model.streamingWaveform != named->handle;
        const bool tooShort = named && !named->streamable();
        if (namesNothing || namesAnother || tooShort || model.generating)
            session.requireRefused(status,
                                   "the name names no waveform, one too short to stream or another than "
                                   "the handle, or the board generates");
        else
            expect(session, status, Expect::kAccepted,
                   "the name names what the handle names, if any, long enough to stream");
        if (status >= VI_SUCCESS)
            model.streamingName = text;
    }
};

// ---- Attributes: Set, Check and ResetAttribute of channel 0's rows.

// How a row's value is judged.
enum class Rule {
    kRanged,  // the commit bounds it in the modes where it counts; outside every mode's range no Set takes it
    kMarkerPosition,   // -1 or a sample of the played waveform that carries no sparse marker
    kNamesWhatExists,  // a handle or name that must name what the session holds
    kEnumerated,       // one of the values its enumeration lists
    kDelay,            // a delay within the board's fine adjustment, which an Adjust moves too
    kFilter,           // VI_TRUE or VI_FALSE; the digital filter chooses the sample rate's range
};

// One attribute that SetAttribute, CheckAttribute and ResetAttribute work on. The channel is the
// name it is written on: "0" for channel 0, "Marker0" for a marker event, and empty for the whole
// session. The rule selects how values are drawn, judged and taken into the model, so a new row
// mostly needs a rule that fits it.
struct AttributeRow {
    const char* name;
    ViAttr id;
    const char* channel;
    ViInt32 type;
    Rule rule;
};

const std::vector<AttributeRow>& attributeRows() {
    static const std::vector<AttributeRow> rows = [] {
        std::vector<AttributeRow> all;
        for (const RangedAttribute& ranged : rangedAttributes())
            all.push_back({ranged.name, ranged.id, "0", IVI_VAL_REAL64, Rule::kRanged});
        // The filters have to stay at the end. anyRow() draws an index below the number of rows
        // that are not filters, so a row added after them would not be reached, and a filter would
        // come up in its place.
        all.insert(
            all.end(),
            {
                {"QXFGEN_ATTR_ARB_MARKER_POSITION", QXFGEN_ATTR_ARB_MARKER_POSITION, "0", IVI_VAL_INT32,
                 Rule::kMarkerPosition},
                {"IVIFGEN_ATTR_SPARSEMARKER_WFMHANDLE", IVIFGEN_ATTR_SPARSEMARKER_WFMHANDLE, "Marker0",
                 IVI_VAL_INT32, Rule::kNamesWhatExists},
                {"QXFGEN_ATTR_STREAMING_WAVEFORM_HANDLE", QXFGEN_ATTR_STREAMING_WAVEFORM_HANDLE, "0",
                 IVI_VAL_INT32, Rule::kNamesWhatExists},
                {"QXFGEN_ATTR_STREAMING_WAVEFORM_NAME", QXFGEN_ATTR_STREAMING_WAVEFORM_NAME, "0",
                 IVI_VAL_STRING, Rule::kNamesWhatExists},
                {"QXFGEN_ATTR_TRIGGER_MODE", QXFGEN_ATTR_TRIGGER_MODE, "", IVI_VAL_INT32, Rule::kEnumerated},
                {"QXFGEN_ATTR_ABSOLUTE_DELAY", QXFGEN_ATTR_ABSOLUTE_DELAY, "0", IVI_VAL_REAL64, Rule::kDelay},
                {"QXFGEN_ATTR_DIGITAL_FILTER_ENABLED", QXFGEN_ATTR_DIGITAL_FILTER_ENABLED, "0",
                 IVI_VAL_BOOLEAN, Rule::kFilter},
                {"QXFGEN_ATTR_ANALOG_FILTER_ENABLED", QXFGEN_ATTR_ANALOG_FILTER_ENABLED, "0", IVI_VAL_BOOLEAN,
                 Rule::kFilter},
            });
        return all;
    }();
    return rows;
}

// The modulo turns any index into a row, so an index one past the table gives the first row rather
// than an error.
const AttributeRow& rowOf(int index) {
    return attributeRows()[static_cast<std::size_t>(index) % attributeRows().size()];
}

// The id must be in the table. For one that is not, the result is the size of the table, which
// rowOf() wraps to the first row, and the command would then work on the wrong attribute without
// saying so.
int rowIndexOf(ViAttr id) {
    const auto& rows = attributeRows();
    return static_cast<int>(
        std::find_if(rows.begin(), rows.end(), [&](const AttributeRow& row) { return row.id == id; }) -
        rows.begin());
}

// The ending of the typed exports, so that "SetAttribute" and "ViReal64" make the name of the
// call. Whatever is not in the map is a string; writableAttributes() leaves out the 64-bit and
// session types, which would be named wrongly here.
std::string typeName(ViInt32 type) {
    static const std::map<ViInt32, std::string> kNames = {
        {IVI_VAL_REAL64, "ViReal64"}, {IVI_VAL_INT32, "ViInt32"}, {IVI_VAL_BOOLEAN, "ViBoolean"}};
    const auto found = kNames.find(type);
    return found == kNames.end() ? "ViString" : found->second;
}

// Marker positions: none, before the first sample, and samples at and near the ends of a waveform of 64 or
// of 1000.
rc::Gen<std::string> markerPositions() {
    return rc::gen::map(rc::gen::element(-1, -1, -2, 0, 1, 31, 62, 63, 64, 500, 998, 999, 1000),
                        [](int position) { return std::to_string(position); });
}

// A handle drawn as a pick ("waveform[2]"), resolved when the command runs: live, deleted, given again to
// another waveform, or one nothing was made under; or none.
constexpr char kPickPrefix[] = "waveform[";
constexpr char kNamePrefix[] = "name[";
rc::Gen<std::string> waveformPicks() {
    // Two draws in seven name no waveform, one a handle never given out, and four one of the first
    // waveforms made, alive or not by the time the command runs.
    const rc::Gen<int> picked = rc::gen::resize(
        rc::kNominalSize,
        rc::gen::weightedOneOf<int>(
            {{2, rc::gen::just(-2)}, {1, rc::gen::just(-1)}, {4, rc::gen::inRange(0, kLastPick + 1)}}));
    // The two special picks differ: -2 becomes the plain value "-1", which sets no waveform,
    // whereas -1 becomes "waveform[-1]", which resolved() turns into a handle nothing was made
    // under. The first is to be taken, the second refused.
    return rc::gen::map(picked, [](int picked) {
        return picked == -2 ? std::string("-1") : kPickPrefix + std::to_string(picked) + "]";
    });
}

// Delays: none, within a sample period either way, and far past any the board adjusts to.
constexpr double kDelays[] = {0.0, 1e-10, -1e-10, 3e-10, 1e-6, 1e12, -1e12};

// The values drawn for a row: every value class of its table.
rc::Gen<std::string> valuesOf(const AttributeRow& row) {
    // Values travel as text, whatever the type of the row, so that one command class serves reals,
    // integers, flags and names. Picks and classes of names are written in brackets and are
    // resolved when the command runs, as the handles are not known while drawing.
    switch (row.rule) {
        case Rule::kRanged:
            return rc::gen::map(valueFor(rangedAttribute(row.id)), exactText);
        case Rule::kMarkerPosition:
            return markerPositions();
        case Rule::kEnumerated: {
            // Two values meant to lie outside the enumeration. Nothing depends on their doing so:
            // valueClassOf() asks the header's list again before a verdict is given.
            std::vector<std::string> values = {"77", "-1"};
            for (const std::int32_t value : qxtest::valuesOf(row.id))
                values.push_back(std::to_string(value));
            return rc::gen::elementOf(values);
        }
        case Rule::kDelay:
            return rc::gen::map(
                rc::gen::elementOf(std::vector<double>(std::begin(kDelays), std::end(kDelays))), exactText);
        case Rule::kFilter:
            return rc::gen::element<std::string>("0", "1", "2");
        case Rule::kNamesWhatExists:
            break;
    }
    // What is drawn is a class and not a name, since which names are live or deleted changes with
    // each command. Deleted names weigh most, three draws in seven.
    if (row.type == IVI_VAL_STRING)
        return rc::gen::weightedElement<std::string>({{2, kNamePrefix + std::string("live]")},
                                                      {3, kNamePrefix + std::string("deleted]")},
                                                      {1, kNamePrefix + std::string("never made]")},
                                                      {1, ""}});
    return waveformPicks();
}

// A name of the class drawn, as the session stands when the command runs: one a live waveform holds, one
// only a deleted waveform held, or one never given.
std::string nameOfClass(const SessionModel& model, const std::string& nameClass) {
    // Finds the first named waveform that is alive or deleted, as asked. A deleted one counts only
    // if its name is not live again: after "wa" is written, deleted and written once more, "wa"
    // names a live waveform, and the dead entry must not pass for a name that is gone.
    const auto held = [&](bool alive) -> std::string {
        for (const Waveform& made : model.waveforms)
            if (!made.name.empty() && made.alive == alive && (alive || !model.namedWaveform(made.name)))
                return made.name;
        return "";
    };
    const std::string name = nameClass == "live" ? held(true) : nameClass == "deleted" ? held(false) : "";
    // When the session has no waveform of the class, a fixed name is used and the draw may turn
    // out to be of another class. That does no harm, as the tally and the verdict both look at the
    // name itself, in valueClassOf() and namingVerdict().
    return name.empty() ? (nameClass == "live" ? "wa" : nameClass == "deleted" ? "wb" : "nosuch") : name;
}

// The value a drawn one stands for on the session: a pick names the handle it resolves to.
std::string resolved(const PropertySession& session, const std::string& value) {
    // std::size() of the prefix counts its closing null, hence the 1 taken off. For "name[live]",
    // ten characters with a prefix of five, the text starts at 5 and has 10 - 6 = 4 characters,
    // which leaves "live" without the bracket.
    if (value.starts_with(kNamePrefix))
        return nameOfClass(session.expected,
                           value.substr(std::size(kNamePrefix) - 1, value.size() - std::size(kNamePrefix)));
    if (!value.starts_with(kPickPrefix))
        return value;
    // For "waveform[2]" the text passed on is "2]", and std::stoi stops at the bracket. A negative
    // pick is read the same way, sign included.
    return std::to_string(session.waveformHandle(std::stoi(value.substr(std::size(kPickPrefix) - 1))));
}

// Where a drawn value lies, for the tally of the rows that are not ranged.
std::string valueClassOf(const SessionModel& model, const AttributeRow& row, const std::string& value) {
    // Expects the resolved value, as it reads numbers and names out of it. The texts are those
    // attributeLabels() lists, and verdictOf() compares with two of them, "listed" and "a flag",
    // so they are more than words for the tally.
    switch (row.rule) {
        case Rule::kFilter:
            return value == "0" || value == "1" ? "a flag" : "neither VI_TRUE nor VI_FALSE";
        case Rule::kEnumerated: {
            const auto listed = qxtest::valuesOf(row.id);
            return std::find(listed.begin(), listed.end(), std::stoi(value)) == listed.end() ? "unlisted"
                                                                                             : "listed";
        }
        case Rule::kNamesWhatExists: {
            if (value == "-1" || value.empty())
                return "none";
            const bool live = row.type == IVI_VAL_STRING ? model.namedWaveform(value) != nullptr
                                                         : model.waveform(std::stoi(value)) != nullptr;
            // Live waveforms are in this list too, so the answer is of use only after live has
            // been ruled out: then a match means the handle or name belonged to a waveform that is
            // gone.
            const bool made =
                std::any_of(model.waveforms.begin(), model.waveforms.end(), [&](const Waveform& w) {
                    return row.type == IVI_VAL_STRING ? w.name == value : std::to_string(w.handle) == value;
                });
            return live ? "live" : made ? "deleted" : "never made";
        }
        // Ranged rows are tallied by tallyValue(); the marker position and the delay have no
        // classes. The empty text tells tally() to count the attribute alone.
        default:
            return "";
    }
}
const std::vector<std::string> kHandleClasses = {"none", "live", "deleted", "never made"};
const std::vector<std::string> kFlagClasses = {"a flag", "neither VI_TRUE nor VI_FALSE"};

// What a Set of the value must answer, judged on the model before the call: refused, taken and sound, or
// taken and left to the commit, as a limit that ties it to another value waits for the commit.
enum class Verdict { kRefused, kTaken, kTakenForTheCommit };

// The waveform a naming row's value names, when it names one alive.
const Waveform* namedBy(const SessionModel& model, const AttributeRow& row, const std::string& value) {
    // The value must not be empty or mean "none" for a handle row, as it is read as a number;
    // namingVerdict() deals with that case before it calls this.
    return row.type == IVI_VAL_STRING ? model.namedWaveform(value) : model.waveform(std::stoi(value));
}

// For the handle row the other setting is the streaming name, and for the name row it is the
// handle. If the other is unset, or what it named is gone, there is nothing to disagree with and
// the answer is yes. Only these two rows may be asked about; the sparse marker's handle has no
// partner.
bool namesTheSameAsTheOther(const SessionModel& model, const AttributeRow& row, const Waveform& named) {
    const Waveform* other = row.id == QXFGEN_ATTR_STREAMING_WAVEFORM_HANDLE
                                ? model.namedWaveform(model.streamingName)
                                : model.waveform(model.streamingWaveform);
    return !other || other->handle == named.handle;
}

Verdict namingVerdict(const SessionModel& model, const AttributeRow& row, const std::string& value) {
    // Clearing the setting is taken for every naming row and needs no look at the waveforms. No
    // naming value is left to the commit: it is either taken or refused at the Set.
    const bool none = value == "-1" || value.empty();
    const Waveform* named = none ? nullptr : namedBy(model, row, value);
    if (none)
        return Verdict::kTaken;
    if (row.id == IVIFGEN_ATTR_SPARSEMARKER_WFMHANDLE)
        return named ? Verdict::kTaken : Verdict::kRefused;
    // The streaming waveform's handle and name name one waveform, long enough to stream.
    return named && named->streamable() && namesTheSameAsTheOther(model, row, *named) ? Verdict::kTaken
                                                                                      : Verdict::kRefused;
}

// Declared ahead because verdictOf() tries a value on a copy of the model through it, while take()
// stands beside the functions that change the model.
void take(SessionModel& model, const AttributeRow& row, const std::string& value);

// Gives the Set's answer for an idle board; setTakes() adds what a generating one demands. A value
// that conflicts with another pending value is tried on a copy of the model, so the question
// changes nothing.
Verdict verdictOf(const SessionModel& model, const AttributeRow& row, const std::string& value) {
    switch (row.rule) {
        case Rule::kRanged: {
            // Three tests from the widest to the narrowest. In function mode at a matched load an
            // amplitude of 30 V is above the ceiling of 24.0012 and refused at once, 15 V lies
            // between that and the mode's 12.0006 and waits for the commit, and 10 V is taken. A
            // sample rate of 500 MHz is refused at once too, since no other value could make it
            // right.
            const RangedAttribute& ranged = rangedAttribute(row.id);
            const double number = std::stod(value);
            if (ranged.outsideEveryMode(number))
                return Verdict::kRefused;
            if (model.takes(ranged, number, 0))
                return Verdict::kTaken;
            return ranged.rangeItsOwn || model.frequencyPastItsWaveformsLimit(ranged, number, 0)
                       ? Verdict::kRefused
                       : Verdict::kTakenForTheCommit;
        }
        case Rule::kMarkerPosition: {
            // Before the first sample whatever the waveform: refused. Past the waveform played: the Set
            // takes it, for the commit to refuse, as the waveform may change before it.
            const int position = std::stoi(value);
            // Two refusals at the Set: a position before the first sample other than -1, and,
            // while a sparse marker holds the output, any position but -1.
            if (position < -1 || (position != -1 && !model.holder().empty()))
                return Verdict::kRefused;
            SessionModel after = model;
            after.markerPosition = position;
            return after.markerPositionSound() ? Verdict::kTaken : Verdict::kTakenForTheCommit;
        }
        case Rule::kNamesWhatExists:
            return namingVerdict(model, row, value);
        case Rule::kEnumerated: {
            if (valueClassOf(model, row, value) != "listed")
                return Verdict::kRefused;
            // A mode the header lists may still not go with the output mode set now. As that can
            // change before the commit, such a value is taken and left to it; only an unlisted one
            // is refused here.
            SessionModel after = model;
            take(after, row, value);
            return after.triggerModeSound() ? Verdict::kTaken : Verdict::kTakenForTheCommit;
        }
        case Rule::kDelay:
            return SessionModel::delayTaken(std::stod(value)) ? Verdict::kTaken : Verdict::kRefused;
        case Rule::kFilter: {
            // Either flag is taken; the sample rate pending outside the digital filter's range is the
            // commit's to refuse, naming the sample rate.
            if (valueClassOf(model, row, value) != "a flag")
                return Verdict::kRefused;
            SessionModel after = model;
            take(after, row, value);
            return after.rangedValuesSound() ? Verdict::kTaken : Verdict::kTakenForTheCommit;
        }
    }
    return Verdict::kRefused;
}

// What a taken value changes of the model.
void take(SessionModel& model, const AttributeRow& row, const std::string& value) {
    // Only for a value that was taken, as nothing is checked here. The copies that try a value and
    // the session's own model go through the same code, so what was judged is what is recorded.
    // Rows on a channel concern channel 0.
    switch (row.rule) {
        case Rule::kRanged:
            // Kept as it was given, even on a row the board rounds; SessionModel::reading() is
            // asked for what such a value reads back as.
            model.values.at(0)[row.id] = std::stod(value);
            break;
        case Rule::kMarkerPosition:
            model.markerPosition = std::stoi(value);
            break;
        case Rule::kEnumerated:
            model.triggerMode = std::stoi(value);
            break;
        case Rule::kDelay:
            model.absoluteDelay = std::stod(value);
            break;
        case Rule::kFilter:
            // The analog filter is the driver's choice, whatever was set.
            if (row.id == QXFGEN_ATTR_DIGITAL_FILTER_ENABLED)
                model.digitalFilter.at(0) = value == "1";
            break;
        case Rule::kNamesWhatExists:
            // What is neither the streaming handle nor the streaming name is the sparse marker
            // row. Its channel, "Marker0", is the event whose waveform changes, and -1 removes the
            // entry instead of storing a handle that names nothing.
            if (row.id == QXFGEN_ATTR_STREAMING_WAVEFORM_HANDLE)
                model.streamingWaveform = std::stoi(value);
            else if (row.id == QXFGEN_ATTR_STREAMING_WAVEFORM_NAME)
                model.streamingName = value;
            else if (value == "-1")
                model.eventWaveforms.erase(row.channel);
            else
                model.eventWaveforms[row.channel] = std::stoi(value);
            break;
    }
}

// A Set followed by a commit takes the value: the Set takes it, and the commit then does.
bool setThenCommitTakes(const SessionModel& model, const AttributeRow& row, const std::string& value) {
    // The question of a Check on an idle board. It has two halves: the value itself, and then the
    // whole session with the value in it, so a sound value is answered with a refusal while
    // another pending one is wrong.
    if (verdictOf(model, row, value) == Verdict::kRefused)
        return false;
    SessionModel after = model;
    take(after, row, value);
    return after.commitSound();
}

// Only ranged values and the filters, which the board applies at once, change while it generates.
bool changesWhileGenerating(const AttributeRow& row) {
    // Of the ranged rows the sample rate is the one that does not change under a running board;
    // names, handles, the marker position, the trigger mode and the delay do not either.
    return row.rule == Rule::kFilter ||
           (row.rule == Rule::kRanged && rangedAttribute(row.id).changesWhileGenerating);
}

// Whether a Set takes the value: its table does, and while generating, when it applies at once, the
// board runs every value of the channel together, so one applied then must fit the others, as the offset
// must stay within a new gain.
bool setTakes(const SessionModel& model, const AttributeRow& row, const std::string& value) {
    const Verdict verdict = verdictOf(model, row, value);
    if (!model.generating || verdict == Verdict::kRefused)
        return verdict != Verdict::kRefused;
    SessionModel after = model;
    take(after, row, value);
    // kTakenForTheCommit is not enough here, since no commit is taken while the board generates.
    // The last test looks at the values together: a gain lowered to 1 under an offset of 2 lies
    // within its own range and is refused all the same.
    return verdict == Verdict::kTaken && changesWhileGenerating(row) && after.rangedValuesSound();
}

// The value a reset gives the row.
std::string defaultOf(const SessionModel& model, const AttributeRow& row) {
    // Written as text in the form take() reads, so that a reset can be treated as a Set of this
    // value. The last case covers the marker position and the rows that name a waveform: none,
    // which is empty for a name and -1 otherwise.
    switch (row.rule) {
        case Rule::kRanged:
            return exactText(model.defaults.at(row.id));
        case Rule::kEnumerated:
            return std::to_string(QXFGEN_VAL_CONTINUOUS);
        case Rule::kDelay:
            return "0";
        case Rule::kFilter:
            return row.id == QXFGEN_ATTR_DIGITAL_FILTER_ENABLED ? "1" : "0";
        default:
            return row.type == IVI_VAL_STRING ? "" : "-1";
    }
}

// Makes the Set through the export of the row's type, writes it down as C, and leaves the judging
// to the caller. The value must be resolved by then, as a bracketed pick is no number.
ViStatus setAttribute(PropertySession& session, const AttributeRow& row, const std::string& value) {
    const std::string shownValue = row.type == IVI_VAL_STRING ? quoted(value) : value;
    return session.call(
        cCall(("SetAttribute" + typeName(row.type)).c_str(), {quoted(row.channel), row.name, shownValue}),
        [&] {
            // A flag is written as drawn, neither VI_TRUE nor VI_FALSE included.
            if (row.type == IVI_VAL_BOOLEAN)
                return QX_PLUGIN(qxFgenVelmar_SetAttributeViBoolean)(
                    session.vi, row.channel, row.id, static_cast<ViBoolean>(std::stoi(value)));
            return qxtest::setAttribute(session.vi, row.channel, row.id, row.type, value);
        });
}

// The bare call, without log or judgement; CheckAttribute wraps it in PropertySession::call(). A
// flag of 2 reaches the driver as 2, just as in the Set, so that both answer the same question.
ViStatus checkValue(ViSession vi, const AttributeRow& row, const std::string& value) {
    switch (row.type) {
        case IVI_VAL_INT32:
            return QX_PLUGIN(qxFgenVelmar_CheckAttributeViInt32)(vi, row.channel, row.id, std::stoi(value));
        case IVI_VAL_REAL64:
            return QX_PLUGIN(qxFgenVelmar_CheckAttributeViReal64)(vi, row.channel, row.id, std::stod(value));
        case IVI_VAL_BOOLEAN:
            return QX_PLUGIN(qxFgenVelmar_CheckAttributeViBoolean)(vi, row.channel, row.id,
                                                                   static_cast<ViBoolean>(std::stoi(value)));
        default:
            return QX_PLUGIN(qxFgenVelmar_CheckAttributeViString)(vi, row.channel, row.id, value.c_str());
    }
}

ViStatus commit(PropertySession& session) {
    return session.call(cCall("Commit", {}), [&] { return QX_PLUGIN(qxFgenVelmar_Commit)(session.vi); });
}

// The filters' rows are drawn by commands of their own (SetFilter, CheckFilter, SwitchFilter), so that the
// other rows come up as often as before them.
bool drawnByItself(const AttributeRow& row) {
    return row.rule == Rule::kFilter;
}

// Lists what a verb can tally, either for the filters or for all the other rows, according to the
// flag. ResetAttribute passes no value of its own, so its rows have no classes of value and the
// shared parts of a range are left out too.
std::vector<std::string> attributeLabels(const std::string& verb, bool filters = false) {
    std::vector<std::string> labels;
    if (verb != "ResetAttribute" && !filters)
        labels = labelled("a ranged value ", {"inside, lowest fifth", "inside", "inside, highest fifth"});
    for (const AttributeRow& row : attributeRows()) {
        if (drawnByItself(row) != filters)
            continue;
        labels.push_back(verb + " " + row.name);
        if (verb == "ResetAttribute")
            continue;
        if (row.rule == Rule::kRanged)
            append(labels, valueLabels(rangedAttribute(row.id)));
        if (row.rule == Rule::kNamesWhatExists)
            append(labels, labelled(verb + " " + row.name + ": ", kHandleClasses));
        if (row.rule == Rule::kEnumerated)
            append(labels, labelled(verb + " " + row.name + ": ", {"listed", "unlisted"}));
        if (row.rule == Rule::kFilter)
            append(labels, labelled(verb + " " + row.name + ": ", kFlagClasses));
    }
    return labels;
}

// A row of the table, drawn evenly.
rc::Gen<int> anyRow() {
    // Counts on the filters being the last rows of the table: of 14 rows the last 2 are filters,
    // so the indexes drawn are 0 to 11 and none of them is a filter.
    return anyIn(0, static_cast<int>(std::ranges::count_if(
                        attributeRows(), [](const AttributeRow& row) { return !drawnByItself(row); })));
}

rc::Gen<int> anyFilterRow() {
    std::vector<int> filters;
    for (std::size_t row = 0; row < attributeRows().size(); ++row)
        if (drawnByItself(attributeRows()[row]))
            filters.push_back(static_cast<int>(row));
    return rc::gen::elementOf(filters);
}

// A value given to one row of the table: the Set, the Check and the marker position share it.
class AttributeValueCommand : public SessionCommand {
public:
    // The values to draw depend on the row, so the row is drawn by the subclass and passed in, and
    // the value follows from it. give() replaces both at once, as a value of one row means little
    // on another.
    explicit AttributeValueCommand(int row) : row_(row), value_(*valuesOf(rowOf(row))) {}
    // The row and value of a kept step, in place of those drawn.
    void give(int row, std::string value) {
        row_ = row;
        value_ = std::move(value);
    }

    void show(std::ostream& out) const override { out << verb() << " " << line().name << " " << value_; }

protected:
    const AttributeRow& line() const { return rowOf(row_); }
    // The value on the session: a pick resolved to its handle.
    void resolve(const PropertySession& session) const { given_ = resolved(session, value_); }
    void tally(const SessionModel& model) const {
        const std::string label = std::string(verb()) + " " + line().name;
        DrawTally::drawn(label);
        // A ranged value is counted by where it lies in its range, the others by the class
        // valueClassOf() names. That is asked of the model before the call, because the call may
        // change which names are live.
        if (line().rule == Rule::kRanged)
            tallyValue(rangedAttribute(line().id), std::stod(given()));
        else if (!valueClassOf(model, line(), given()).empty())
            DrawTally::drawn(label + ": " + valueClassOf(model, line(), given()));
    }
    const std::string& given() const { return given_; }
    std::string shownValue() const { return line().type == IVI_VAL_STRING ? quoted(given()) : given(); }

private:
    virtual const char* verb() const = 0;

    int row_;
    std::string value_;
    // Set by resolve() from within act(), which is const, hence mutable. It is worked out anew at
    // each run: a command may run again on another session while a failure is being shrunk, and
    // the handles there need not be the same.
    mutable std::string given_;
};

class SetAttribute : public AttributeValueCommand {
public:
    SetAttribute() : AttributeValueCommand(*anyRow()) {}
    static std::vector<std::string> rowLabels() { return attributeLabels("SetAttribute"); }

protected:
    explicit SetAttribute(int row) : AttributeValueCommand(row) {}

private:
    const char* verb() const override { return "SetAttribute"; }
    void act(PropertySession& session) const override {
        resolve(session);
        SessionModel& model = session.expected;
        tally(model);
        if (drawnByItself(line()))
            session.analogFilterMayHaveMoved();
        // Judged before the call is made and before the model moves, so the driver's answer has no
        // part in what is expected of it.
        const bool taken = setTakes(model, line(), given());
        const ViStatus status = setAttribute(session, line(), given());
        expect(session, status, taken ? Expect::kAccepted : Expect::kRefused,
               given() + (taken ? " is a value the Set takes" : " is a value no commit takes there"));
        if (status < VI_SUCCESS)
            return;
        take(model, line(), given());
        // With a wrong value pending a read answers its refusal rather than a number, so the
        // second Set is made only when the values set are sound together.
        if (line().rule == Rule::kRanged && model.pendingValuesSound())
            setsAgainAsRead(session);
    }
    // A value the board rounds sets again to the value it reads as, which then reads alike (the read after
    // every command checks both).
    void setsAgainAsRead(PropertySession& session) const {
        // The frequency is the row this matters for. 1000 Hz falls between two frequency words and
        // is rounded down to word 351843720, which reads about 999.9999974753 Hz. Setting that
        // number again must be taken and must give the same word, not the one below it.
        const std::string read = exactText(session.expected.reading(rangedAttribute(line().id), 0));
        // Compared as numbers, not as texts, since a drawn value may be written differently from
        // the way exactText() writes it. Where nothing was rounded a second Set would only repeat
        // the first.
        if (std::stod(read) == std::stod(given()))
            return;
        const ViStatus status = setAttribute(session, line(), read);
        expect(session, status, Expect::kAccepted, "the value read back is one the Set takes");
        if (status >= VI_SUCCESS)
            take(session.expected, line(), read);
    }
};

// The marker position alone, drawn more often than a row of SetAttribute is: over the user's sparse marker
// of the waveform played it must be refused.
class SetMarkerPosition : public SetAttribute {
public:
    SetMarkerPosition() : SetAttribute(rowIndexOf(QXFGEN_ATTR_ARB_MARKER_POSITION)) {}
    static std::vector<std::string> rowLabels() { return {"SetAttribute QXFGEN_ATTR_ARB_MARKER_POSITION"}; }
};

// A row that names a waveform, drawn more often than a row of the whole table is: each class of what it names
// (none, live, deleted, never made) depends on what the sequence made before.
rc::Gen<int> anyNamingRow() {
    std::vector<int> naming;
    for (std::size_t row = 0; row < attributeRows().size(); ++row)
        if (attributeRows()[row].rule == Rule::kNamesWhatExists)
            naming.push_back(static_cast<int>(row));
    return rc::gen::elementOf(naming);
}

// Tallies under the same verb as SetAttribute and inherits its list of labels, so nothing new has
// to be listed; the labels that appear twice in a set are merged by CommandList.
class SetNamingAttribute : public SetAttribute {
public:
    SetNamingAttribute() : SetAttribute(*anyNamingRow()) {}
};

class SetFilter : public SetAttribute {
public:
    SetFilter() : SetAttribute(*anyFilterRow()) {}
    static std::vector<std::string> rowLabels() { return attributeLabels("SetAttribute", true); }
};

// A Check answers what a Set of the value and then a commit would, for every row, and changes nothing.
class CheckAttribute : public AttributeValueCommand {
public:
    CheckAttribute() : AttributeValueCommand(*anyRow()) {}
    static std::vector<std::string> rowLabels() { return attributeLabels("CheckAttribute"); }

protected:
    explicit CheckAttribute(int row) : AttributeValueCommand(row) {}

private:
    const char* verb() const override { return "CheckAttribute"; }
    // The model is held as const here: an accepted Check changes nothing, and the read-back after
    // the command compares the session with a model that has not moved.
    void act(PropertySession& session) const override {
        resolve(session);
        const SessionModel& model = session.expected;
        tally(model);
        if (drawnByItself(line()))
            session.analogFilterMayHaveMoved();
        // While generating the Set applies at once what it takes, so the Check answers as that Set does;
        // otherwise as the Set and the commit after it, another value wrong already included.
        const bool taken =
            model.generating ? setTakes(model, line(), given()) : setThenCommitTakes(model, line(), given());
        const ViStatus status = session.call(cCall(("CheckAttribute" + typeName(line().type)).c_str(),
                                                   {quoted(line().channel), line().name, shownValue()}),
                                             [&] { return checkValue(session.vi, line(), given()); });
        expect(session, status, taken ? Expect::kAccepted : Expect::kRefused,
               given() + (taken ? " is a value the Set and the commit after it take"
                                : " is a value the Set or the commit after it refuses"));
    }
};

// Changes only the draw. The verb, the judging and the labels are those of CheckAttribute.
class CheckNamingAttribute : public CheckAttribute {
public:
    CheckNamingAttribute() : CheckAttribute(*anyNamingRow()) {}
};

class CheckFilter : public CheckAttribute {
public:
    CheckFilter() : CheckAttribute(*anyFilterRow()) {}
    static std::vector<std::string> rowLabels() { return attributeLabels("CheckAttribute", true); }
};

class ResetAttribute : public SessionCommand {
public:
    // Drawn with anyRow(), so the filters are not among the rows; steps::resetAttribute() can
    // still name one.
    int row = *anyRow();

    void show(std::ostream& out) const override { out << "ResetAttribute " << rowOf(row).name; }
    static std::vector<std::string> rowLabels() { return attributeLabels("ResetAttribute"); }

private:
    void act(PropertySession& session) const override {
        const AttributeRow& line = rowOf(row);
        DrawTally::drawn(std::string("ResetAttribute ") + line.name);
        SessionModel& model = session.expected;
        const ViStatus status = session.call(cCall("ResetAttribute", {quoted(line.channel), line.name}), [&] {
            return QX_PLUGIN(qxFgenVelmar_ResetAttribute)(session.vi, line.channel, line.id);
        });
        // A reset is a Set of the default: while generating taken only where the board applies it at once
        // and the values stay sound.
        SessionModel after = model;
        take(after, line, defaultOf(model, line));
        // On an idle board a default is taken whatever the other values are, and how they fit
        // together waits for the commit. While generating, it has to be a row the board changes at
        // once, and the running values have to stay sound with the default among them.
        const bool refused =
            model.generating && (!changesWhileGenerating(line) || !after.rangedValuesSound());
        if (refused)
            session.requireRefused(status, "the board cannot take the default while it generates");
        else
            expect(session, status, Expect::kAccepted, "a default is a value the Set takes");
        // The marker event names the waveform it named: no waveform is the default of none.
        if (status >= VI_SUCCESS && line.id != IVIFGEN_ATTR_SPARSEMARKER_WFMHANDLE)
            take(model, line, defaultOf(model, line));
    }
};

// A filter switched by its export, on channel 0 or on every channel: taken as a Set of the flag is. The
// analog filter stays the driver's choice.
class SwitchFilter : public SessionCommand {
public:
    bool digital = *coin();
    bool enable = *coin();
    bool everyChannel = *coin();

    void show(std::ostream& out) const override { out << name() << " " << quoted(channels()); }
    static std::vector<std::string> rowLabels() {
        return {"EnableDigitalFilter", "DisableDigitalFilter", "EnableAnalogFilter", "DisableAnalogFilter"};
    }

private:
    using Export = ViStatus (*)(ViSession, ViConstString);
    // Used three times over: as the description, as the tally's label and as the name of the
    // export in the log. function() must pick the export of the same name, or the log would show a
    // call that was not made.
    std::string name() const {
        return std::string(enable ? "Enable" : "Disable") + (digital ? "Digital" : "Analog") + "Filter";
    }
    // An empty name means every channel. The model's loop below has to cover the same channels as
    // the string passed here.
    const char* channels() const { return everyChannel ? "" : "0"; }
    Export function() const {
        if (digital)
            return enable ? QX_PLUGIN(qxFgenVelmar_EnableDigitalFilter)
                          : QX_PLUGIN(qxFgenVelmar_DisableDigitalFilter);
        return enable ? QX_PLUGIN(qxFgenVelmar_EnableAnalogFilter)
                      : QX_PLUGIN(qxFgenVelmar_DisableAnalogFilter);
    }
    void act(PropertySession& session) const override {
        DrawTally::drawn(name());
        session.analogFilterMayHaveMoved();
        SessionModel& model = session.expected;
        SessionModel after = model;
        // Only the digital filter moves the model. For the analog one the copy stays equal to the
        // model, so the switch is taken and what the filter reads is left to the driver; the note
        // above that its reading may have moved makes the next read-back read it again.
        for (ViInt32 channel = 0; channel < model.channels; ++channel)
            if (digital && (everyChannel || channel == 0))
                after.digitalFilter.at(static_cast<std::size_t>(channel)) = enable;
        const ViStatus status = session.call(cCall(name().c_str(), {quoted(channels())}),
                                             [&] { return function()(session.vi, channels()); });
        // While generating the board applies it at once, which the sample rate must then fit.
        if (model.generating && !after.rangedValuesSound())
            session.requireRefused(status, "the sample rate lies outside the range the filter chooses");
        else
            expect(session, status, Expect::kAccepted,
                   "a filter is taken, the sample rate left to the commit");
        if (status >= VI_SUCCESS)
            model.digitalFilter = after.digitalFilter;
    }
};

// ---- Generation, reset and round trips.

class Commit : public SessionCommand {
public:
    void show(std::ostream& out) const override { out << "Commit"; }

private:
    // The model is only asked and not changed: it holds the values that were set and does not keep
    // apart which of them have been committed.
    void act(PropertySession& session) const override {
        const SessionModel& model = session.expected;
        const bool sound = model.commitSound();
        const ViStatus status = commit(session);
        if (model.generating)
            session.requireRefused(status, "the board generates");
        else
            expect(session, status, sound ? Expect::kAccepted : Expect::kRefused,
                   sound ? "every value set is sound and names what exists"
                         : "a value set is wrong, or names what does not exist");
    }
};

// An initiate is taken when the model says it must be, and never while the board generates.
void initiate(PropertySession& session) {
    // Asked before the call. initiateSound() goes further than a commit's question, as there must
    // also be something to play. PlayScript runs this function as well, so a script's start is
    // judged like any other.
    const bool sound = session.expected.initiateSound();
    const ViStatus status = session.call(cCall("InitiateGeneration", {}), [&] {
        return QX_PLUGIN(qxFgenVelmar_InitiateGeneration)(session.vi);
    });
    if (session.expected.generating)
        session.requireRefused(status, "the board generates already");
    else
        expect(session, status, sound ? Expect::kAccepted : Expect::kRefused,
               sound ? "every value set is sound and what plays exists"
                     : "a value set is wrong, or nothing is there to play");
    if (status < VI_SUCCESS)
        return;
    // streamedWhileGenerating is fixed at the start, from the settings as they are now.
    // WriteNamedWaveform compares with it to tell a write that goes round the streamed waveform
    // from one that must fit, so it must be set together with generating.
    session.expected.generating = true;
    session.expected.streamedWhileGenerating = session.expected.streamingTarget();
}

void abort(PropertySession& session) {
    // The model is not asked first, as there is no state in which an abort may be refused.
    const ViStatus status = session.call(cCall("AbortGeneration", {}),
                                         [&] { return QX_PLUGIN(qxFgenVelmar_AbortGeneration)(session.vi); });
    // Stopping a board that does not generate is no mistake.
    expect(session, status, Expect::kAccepted, "an abort is taken generating or not");
    if (status >= VI_SUCCESS)
        session.expected.abortGeneration();
}

class Initiate : public SessionCommand {
public:
    void show(std::ostream& out) const override { out << "InitiateGeneration"; }

private:
    void act(PropertySession& session) const override { initiate(session); }
};

class Abort : public SessionCommand {
public:
    void show(std::ostream& out) const override { out << "AbortGeneration"; }

private:
    void act(PropertySession& session) const override { abort(session); }
};

// What a user of scripts does most: select one, play it and stop. Scripts fetch waveforms by name, which
// writes and deletions change under them; only playing shows whether a script still finds them.
// Function mode with each standard waveform, drawn more often than SelectOutput draws it.
class SelectFunction : public SelectOutput {
public:
    SelectFunction() : SelectOutput(Mode::kFunc) {}
    // Hides the list of SelectOutput, which names all the modes, while this command comes up in
    // function mode alone. What it adds is the waveforms, each of which should be reached.
    static std::vector<std::string> rowLabels() { return functionWaveformLabels(); }
};

class PlayScript : public SelectOutput {
public:
    PlayScript() : SelectOutput(Mode::kScript) {}
    // Names the one mode this command selects. The set of script calls has no SelectOutput in it,
    // so the other modes would be labels nothing there can draw.
    static std::vector<std::string> rowLabels() { return {"output mode SCRIPT"}; }

    void show(std::ostream& out) const override {
        SelectOutput::show(out);
        out << ", InitiateGeneration and AbortGeneration";
    }

private:
    void act(PropertySession& session) const override {
        // Three steps, each judged by itself. If the script fetches a waveform that is gone, the
        // start must be refused and the abort is taken all the same. If the board was generating
        // already, the start is refused for that reason and the abort stops it. Either way the
        // board is idle afterwards.
        SelectOutput::act(session);
        initiate(session);
        abort(session);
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
        session.analogFilterMayHaveMoved();
        SessionModel& model = session.expected;
        // Everything the session held goes: the settings, the waveforms in memory, the scripts and
        // the frequency lists. The lists are only marked as gone, so that a later pick can name
        // the handle of one that a reset removed.
        model.resetSettings();
        model.clearMemory();
        model.scripts.clear();
        for (FrequencyList& list : model.frequencyLists)
            list.alive = false;
    }
};

// The relative delay of the sample clock adjusted: taken within a sample period either way while the board
// is idle, which commits the session; refused otherwise, changing nothing. A taken one moves the absolute
// delay, which a document carries.
class AdjustDelay : public SessionCommand {
public:
    static constexpr double kAdjustments[] = {0.0,
                                              3e-10,
                                              -3e-10,
                                              1e-12,
                                              5e-9,
                                              -5e-9,
                                              1.0,
                                              -1.0,
                                              std::numeric_limits<double>::quiet_NaN(),
                                              std::numeric_limits<double>::infinity()};
    // The last two values are no finite numbers; they are drawn like the others and judged by
    // adjustmentTaken() along with them.
    double adjustment =
        *rc::gen::elementOf(std::vector<double>(std::begin(kAdjustments), std::end(kAdjustments)));

    void show(std::ostream& out) const override {
        out << "AdjustSampleClockRelativeDelay " << exactText(adjustment);
    }
    static std::vector<std::string> rowLabels() {
        return labelled("adjustment ", {"within a sample period", "past a sample period"});
    }

private:
    void act(PropertySession& session) const override {
        SessionModel& model = session.expected;
        const bool within = SessionModel::adjustmentTaken(adjustment);
        DrawTally::drawn(std::string("adjustment ") +
                         (within ? "within a sample period" : "past a sample period"));
        const ViStatus status = session.call(
            cCall("AdjustSampleClockRelativeDelay", {exactText(adjustment)}),
            [&] { return QX_PLUGIN(qxFgenVelmar_AdjustSampleClockRelativeDelay)(session.vi, adjustment); });
        // The call commits the session as part of its work, so a session whose commit would be
        // refused refuses the adjustment too, however small it is. The three conditions are judged
        // on the model before it changes.
        const bool taken = within && !model.generating && model.commitSound();
        if (!taken) {
            session.requireRefused(status,
                                   "the adjustment is past a sample period, the board generates or the "
                                   "commit it makes is refused");
            return;
        }
        session.requireAccepted(status, "the adjustment is within a sample period and the session commits");
        // Adds to the delay that was set, so two adjustments in a row build on each other. A
        // refused one has returned above and leaves the delay as it was.
        model.absoluteDelay = SessionModel::adjustedDelay(model.absoluteDelay, adjustment);
    }
};

// A Set, Check, Reset, Configure or Adjust call of the list of exports with one of its wrong arguments, as
// the contract table gives them: a null pointer, a number outside its enumeration or range, a name no table
// lists, a real that is no number. Its table refuses it at the call, whatever the session holds, and
// changes nothing.
struct WrongCall {
    // Points into exportLines(), a static list that does not change after it is built, so the
    // pointer stays good for the whole run.
    const contractTable::FunctionLine* line;
    contractTable::Wrong wrong;
};

std::string wrongKind(const contractTable::Wrong& wrong, const contractTable::Param& param) {
    // Comes before the kinds, because a pointer of whichever kind can be missing, and the call is
    // then wrong for that and not for its value.
    if (wrong.null)
        return "a null pointer";
    switch (param.kind) {
        case contractTable::Kind::kText:
            return "a name no table lists";
        case contractTable::Kind::kReal:
            return "a real that is no number";
        case contractTable::Kind::kSize:
            return "a size too small";
        default:
            return "a number outside its table";
    }
}

const std::vector<contractTable::FunctionLine>& exportLines() {
    // Joins the groups of the contract table once and keeps them, as wrongCalls() holds pointers
    // to the lines: a list built anew at each call would leave those pointers dangling.
    static const std::vector<contractTable::FunctionLine> lines = [] {
        std::vector<contractTable::FunctionLine> all;
        for (auto&& group : {contractTable::attributeLines(), contractTable::configurationLines(),
                             contractTable::waveformLines(), contractTable::sequenceScriptLines(),
                             contractTable::generationLines(), contractTable::importExportLines(),
                             contractTable::utilityLines()})
            all.insert(all.end(), group.begin(), group.end());
        return all;
    }();
    return lines;
}

const std::vector<WrongCall>& wrongCalls() {
    static const std::vector<WrongCall> calls = [] {
        // Matched against the whole name and with its case. ConfigureArbWaveform passes and
        // CreateFreqList does not; neither does the plain reset, whose name starts with a small
        // letter.
        static const std::regex kJudgedAtTheCall(
            "qxFgenVelmar_(Set|Check|Reset|Configure|Adjust)[A-Za-z0-9]*");
        std::vector<WrongCall> all;
        for (const contractTable::FunctionLine& line : exportLines()) {
            // Leaves out the lines that would spoil the sequence or have no certain answer: those
            // that cannot be reached, those that end the session the other commands go on using,
            // those that take whatever handle they are given, and calibration.
            if (!std::regex_match(line.name, kJudgedAtTheCall) || line.unreachable || line.endsSession ||
                line.anyHandle || line.group == contractTable::Group::kCalibration)
                continue;
            // The contract table counts parameters from 1, so the index is passed with 1 added,
            // and paramOf() takes it off again.
            for (std::size_t index = 0; index < line.params.size(); ++index) {
                const contractTable::Param& param = line.params[index];
                for (const contractTable::Wrong& wrong :
                     contractTable::wrongsOf(static_cast<int>(index + 1), param))
                    // A flag of 2 may stand for VI_FALSE, and a handle is judged where it is used.
                    if (!wrong.flag && param.kind != contractTable::Kind::kHandle && !wrong.failingObject &&
                        !wrong.pastTheBoard && !wrong.bufferlessStatus)
                        all.push_back({&line, wrong});
            }
        }
        return all;
    }();
    return calls;
}

const contractTable::Param& paramOf(const WrongCall& call) {
    return call.line->params.at(static_cast<std::size_t>(call.wrong.index - 1));
}

class WrongArgument : public SessionCommand {
public:
    // An index into the whole list of wrong calls, so every wrong argument is as likely as
    // another, and an export with many parameters comes up more often than one with few.
    int call = *anyIn(0, static_cast<int>(wrongCalls().size()));

    void show(std::ostream& out) const override {
        out << chosen().line->name << " with " << chosen().wrong.label;
    }
    static std::vector<std::string> rowLabels() {
        return labelled("wrong argument: ", {"a null pointer", "a name no table lists",
                                             "a real that is no number", "a number outside its table"});
    }

private:
    const WrongCall& chosen() const {
        return wrongCalls()[static_cast<std::size_t>(call) % wrongCalls().size()];
    }
    void act(PropertySession& session) const override {
        const WrongCall& wrongCall = chosen();
        DrawTally::drawn("wrong argument: " + wrongKind(wrongCall.wrong, paramOf(wrongCall)));
        // Describes the session as it is, so that the arguments around the wrong one fit it: its
        // channels, its board, its greatest size and a waveform it plays. The refusal should come
        // from the single wrong argument and not from another that does not suit.
        contractTable::Context context;
        context.vi = session.vi;
        context.channels = session.expected.channels;
        context.model = session.model;
        context.maxWaveformSize = session.maxSamples;
        context.waveform = session.expected.playedWaveform();
        contractTable::Args args(*wrongCall.line, context, wrongCall.wrong);
        const ViStatus status =
            session.call(std::string(wrongCall.line->name) + "(vi, ... " + wrongCall.wrong.label + " ...)",
                         [&] { return static_cast<ViStatus>(wrongCall.line->call(args)); });
        // Demanded in every state of the session, idle or generating, with values pending or not.
        // The model is left alone, as a refused call changes nothing.
        session.requireRefused(status, std::string(wrongCall.wrong.label) + " is refused by its own table");
    }
};

// A value outside an enumerated attribute's list, from the attribute header: a Set refuses it at once, and
// a Check answers the same.
const std::vector<qxtest::HeaderAttribute>& enumeratedAttributes() {
    // Only attributes with a list of values are kept. value() relies on it, as it looks for the
    // greatest of them and an empty list has none.
    static const std::vector<qxtest::HeaderAttribute> attributes = [] {
        std::vector<qxtest::HeaderAttribute> all;
        for (const qxtest::HeaderAttribute& attribute : qxtest::headerAttributes())
            if (attribute.writable() && attribute.type == IVI_VAL_INT32 &&
                !qxtest::valuesOf(attribute.id).empty())
                all.push_back(attribute);
        return all;
    }();
    return attributes;
}

class OutsideEnumeration : public SessionCommand {
public:
    int attribute = *anyIn(0, static_cast<int>(enumeratedAttributes().size()));
    bool check = *coin();

    void show(std::ostream& out) const override {
        out << verb() << " " << chosen().name << " " << value() << " (outside its list)";
    }
    static std::vector<std::string> rowLabels() {
        return {"a value outside its enumeration by SetAttributeViInt32",
                "a value outside its enumeration by CheckAttributeViInt32"};
    }

private:
    const qxtest::HeaderAttribute& chosen() const {
        return enumeratedAttributes()[static_cast<std::size_t>(attribute) % enumeratedAttributes().size()];
    }
    const char* verb() const { return check ? "CheckAttributeViInt32" : "SetAttributeViInt32"; }
    ViInt32 value() const {
        const auto listed = qxtest::valuesOf(chosen().id);
        // A thousand above the greatest listed value, and so outside the list however many values
        // it has and whatever gaps lie between them.
        return *std::max_element(listed.begin(), listed.end()) + 1000;
    }
    void act(PropertySession& session) const override {
        DrawTally::drawn(std::string("a value outside its enumeration by ") + verb());
        // The name the attribute is addressed on depends on its scope, which may be the session, a
        // channel or another instance, so it is asked for each attribute. A wrong name could be
        // refused too and would hide whether the value was judged.
        const std::string where = qxtest::scopeName(session.vi, chosen());
        const ViStatus status =
            session.call(cCall(verb(), {quoted(where), chosen().name, std::to_string(value())}), [&] {
                return check ? QX_PLUGIN(qxFgenVelmar_CheckAttributeViInt32)(session.vi, where.c_str(),
                                                                             chosen().id, value())
                             : QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(session.vi, where.c_str(),
                                                                           chosen().id, value());
            });
        session.requireRefused(status, std::to_string(value()) + " is outside the values the header lists");
    }
};

// Every writable attribute of the header, drawn with the classes of value its type and table give: a Check
// answers what a Set and the commit after it answer, code and text. On a session that commits, the
// attribute is then set back to what it read and committed, leaving the session as it was; elsewhere the
// Check alone is made, and changes nothing.
const std::vector<qxtest::HeaderAttribute>& writableAttributes() {
    // Sessions and 64-bit integers are left out: neither typeName() nor writeText() has a case for
    // them, and both would treat them as text.
    static const std::vector<qxtest::HeaderAttribute> attributes = [] {
        std::vector<qxtest::HeaderAttribute> all;
        for (const qxtest::HeaderAttribute& attribute : qxtest::headerAttributes())
            if (attribute.writable() && attribute.type != IVI_VAL_SESSION && attribute.type != IVI_VAL_INT64)
                all.push_back(attribute);
        return all;
    }();
    return attributes;
}

// The classes of value of a type, by what the attribute reads now (current) where one depends on it.
std::vector<std::pair<std::string, std::string>> valueClassesOf(const qxtest::HeaderAttribute& attribute,
                                                                const std::string& current,
                                                                const PropertySession& session) {
    // Pairs of a class and a value written as text. A class may have many values or one, so the
    // pairs must not be drawn from evenly; drawnFrom() picks the class first.
    std::vector<std::pair<std::string, std::string>> classes;
    switch (attribute.type) {
        case IVI_VAL_INT32: {
            const auto members = qxtest::valuesOf(attribute.id);
            if (!members.empty()) {
                for (const std::int32_t member : members)
                    classes.emplace_back("a member of its enumeration", std::to_string(member));
                classes.emplace_back(
                    "outside its enumeration",
                    std::to_string(*std::max_element(members.begin(), members.end()) + 1000));
                break;
            }
            // Recognised by its name in the header, as the type is the same as a plain number's.
            // The five picks, -1 to 3, bring handles that are live, gone or never given, and "-1"
            // is added for none.
            if (attribute.name.find("HANDLE") != std::string::npos) {
                for (int pick = -1; pick <= kLastPick; ++pick)
                    classes.emplace_back("a handle", std::to_string(session.waveformHandle(pick)));
                classes.emplace_back("no handle", "-1");
                break;
            }
            // The reading is empty when the attribute could not be read, and 0 is used then.
            // Around a reading of 5 the values are 5, 6, 0, 1, -1 and 1000000: the same again, its
            // neighbour, the usual small ones and one that is large.
            const long now = current.empty() ? 0 : std::stol(current);
            for (const long number : {now, now + 1, 0L, 1L, -1L, 1000000L})
                classes.emplace_back("a number", std::to_string(number));
            break;
        }
        case IVI_VAL_REAL64: {
            // The present value comes first, which a Set must normally take back; twice it and one
            // more is a moderate change, 0.5 giving 2. The two last are far outside what a board
            // can do.
            const double now = current.empty() ? 0.0 : std::stod(current);
            for (const double number : {now, now * 2 + 1, 0.0, -1.0, 1e-3, 1e6, 1e12, -1e12})
                classes.emplace_back("a number", exactText(number));
            // std::stod reads this text as NaN in writeText(), so the driver is handed a real that
            // is no number.
            classes.emplace_back("no number", "nan");
            break;
        }
        case IVI_VAL_BOOLEAN:
            for (const char* flag : {"0", "1", "2"})
                classes.emplace_back("a flag", flag);
            break;
        default:
            // Text attributes hold terminals, names or nothing, and the type does not say which.
            // Every terminal is offered, so a terminal attribute meets both those it takes and
            // those of other tables.
            classes.emplace_back("empty text", "");
            for (const std::string& terminal : terminals())
                classes.emplace_back(terminalClass(terminal), terminal);
            classes.emplace_back("a waveform name", "wa");
            break;
    }
    return classes;
}

// Check and Set have the same parameters for each type, so the flag just chooses between the two
// functions and both get the value converted in the same way. The bare call is made here, and
// AnyAttribute::write() logs it.
ViStatus writeText(ViSession vi, bool check, const char* channel, const qxtest::HeaderAttribute& attribute,
                   const std::string& value) {
    switch (attribute.type) {
        case IVI_VAL_INT32:
            return (check ? QX_PLUGIN(qxFgenVelmar_CheckAttributeViInt32)
                          : QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32))(vi, channel, attribute.id,
                                                                         std::stoi(value));
        case IVI_VAL_REAL64:
            return (check ? QX_PLUGIN(qxFgenVelmar_CheckAttributeViReal64)
                          : QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64))(vi, channel, attribute.id,
                                                                          std::stod(value));
        case IVI_VAL_BOOLEAN:
            return (check ? QX_PLUGIN(qxFgenVelmar_CheckAttributeViBoolean)
                          : QX_PLUGIN(qxFgenVelmar_SetAttributeViBoolean))(
                vi, channel, attribute.id, static_cast<ViBoolean>(std::stoi(value)));
        default:
            return (check ? QX_PLUGIN(qxFgenVelmar_CheckAttributeViString)
                          : QX_PLUGIN(qxFgenVelmar_SetAttributeViString))(vi, channel, attribute.id,
                                                                          value.c_str());
    }
}

// What the Set of a view writes behind it, by the model: the lines it gives, or a refusal where the value
// names no one state (a terminal or a clock with no code of its own). A view reads one value for several
// states behind it ("External" for every PFI line, "Software" whatever the edge's source), so the value
// read and set back gives the state that value names, not always the one it was read from.
struct ViewSet {
    using Lines = std::map<std::string, std::string>;
    // A refusal carries no lines. When the view is taken, lines has each attribute behind it, by
    // name, with the value it must read afterwards.
    bool refused = false;
    Lines lines;
};

// The state behind the two views of the start trigger. The source is empty where the type needs no
// terminal.
struct ModelStartTrigger {
    int type;
    std::string source;
};

constexpr int kImmediate = QXFGEN_VAL_TRIGGER_NONE;
constexpr int kSoftware = QXFGEN_VAL_SOFTWARE_EDGE;
constexpr int kDigitalEdge = QXFGEN_VAL_DIGITAL_EDGE;

// Codes 1011 to 1016 give PFI0 to PFI5, so 1013 is PFI2; 141 to 147 give PXI_Trig0 to PXI_Trig6,
// and PXI_Trig7 lies apart at 1010. Both 1 and 1011 lead to PFI0, and linesOf() writes it as 1011.
// Whatever else is given names no single state, and its Set must be refused.
std::optional<ModelStartTrigger> startTriggerOfCode(int code) {
    if (code == 0)
        return ModelStartTrigger{kImmediate, ""};
    if (code == 2)
        return ModelStartTrigger{kSoftware, ""};
    if (code == 1)
        return ModelStartTrigger{kDigitalEdge, "PFI0"};
    if (code >= 1011 && code <= 1016)
        return ModelStartTrigger{kDigitalEdge, "PFI" + std::to_string(code - 1011)};
    if (code >= 141 && code <= 147)
        return ModelStartTrigger{kDigitalEdge, "PXI_Trig" + std::to_string(code - 141)};
    if (code == 1010)
        return ModelStartTrigger{kDigitalEdge, "PXI_Trig7"};
    return std::nullopt;
}

std::optional<ModelStartTrigger> startTriggerOfText(const std::string& text) {
    if (text.empty() || text == "Immediate" || text == "Internal")
        return ModelStartTrigger{kImmediate, ""};
    if (text == "Software")
        return ModelStartTrigger{kSoftware, ""};
    // The view reads "External" for each PFI line, so the line it was read from is lost. Set back,
    // it selects PFI0: a session that stood on PFI2 is expected to stand on PFI0 afterwards.
    if (text == "External")
        return ModelStartTrigger{kDigitalEdge, "PFI0"};
    if (text.size() == 9 && text.starts_with("PXI_TRIG") && text[8] >= '0' && text[8] <= '7')
        return ModelStartTrigger{kDigitalEdge, std::string("PXI_Trig") + text[8]};
    return std::nullopt;
}

// The way back from a state to what is read: the type, the source, and the two views of them. All
// four are listed, because a Set through one view changes what the others read.
ViewSet::Lines linesOf(const ModelStartTrigger& trigger) {
    const bool pxi = trigger.source.size() == 9 && trigger.source.starts_with("PXI_Trig");
    const bool pfi = trigger.source.size() == 4 && trigger.source.starts_with("PFI");
    // What is read for a source that matches neither pattern below: a code startTriggerOfCode()
    // knows no state for, so that setting it back must be refused. Without a source the text is
    // empty.
    std::string code = "1018", text = trigger.source.empty() ? "" : "External";
    if (pxi) {
        const int line = trigger.source[8] - '0';
        code = std::to_string(line == 7 ? 1010 : 141 + line);
        text = "PXI_TRIG" + std::to_string(line);
    }
    if (pfi)
        code = std::to_string(1011 + (trigger.source[3] - '0'));
    // The type is looked at last and overrides what the source gave, as an immediate or a software
    // trigger reads the same whatever terminal may still be set.
    if (trigger.type == kImmediate)
        code = "0", text = "Immediate";
    if (trigger.type == kSoftware)
        code = "2", text = "Software";
    return {{"QXFGEN_ATTR_START_TRIGGER_TYPE", std::to_string(trigger.type)},
            {"QXFGEN_ATTR_DIGITAL_EDGE_START_TRIGGER_SOURCE", trigger.source},
            {"QXFGEN_ATTR_TRIGGER_SOURCE", code},
            {"IVIFGEN_ATTR_START_TRIGGER_SOURCE", text}};
}

std::optional<std::string> referenceClockOfCode(const std::string& code) {
    // Two codes give the same clock, so one of them may be read and the other would have done as
    // well: only the name behind it is compared. A code that is not listed names no single clock,
    // and its Set is refused.
    static const std::map<std::string, std::string> kNames = {
        {"0", "None"}, {"1", "PXI_Clk"}, {"1201", "PXI_Clk"}, {"1019", "OnboardRefClk"}};
    const auto name = kNames.find(code);
    return name == kNames.end() ? std::nullopt : std::optional(name->second);
}

// Three answers: nothing when the attribute is no view and reads back as it was set, a refusal
// when the value stands for no single state, and otherwise the lines that must be found behind it.
// The value is what was read, not what was drawn.
std::optional<ViewSet> setBehindView(const std::string& view, const std::string& value) {
    std::optional<ModelStartTrigger> trigger;
    if (view == "QXFGEN_ATTR_TRIGGER_SOURCE")
        trigger = startTriggerOfCode(std::stoi(value));
    else if (view == "IVIFGEN_ATTR_START_TRIGGER_SOURCE")
        trigger = startTriggerOfText(value);
    else if (view == "QXFGEN_ATTR_REF_CLOCK_SOURCE") {
        const std::optional<std::string> name = referenceClockOfCode(value);
        return name ? ViewSet{false, {{"QXFGEN_ATTR_REFERENCE_CLOCK_SOURCE", *name}}} : ViewSet{true, {}};
    } else
        return std::nullopt;
    return trigger ? ViewSet{false, linesOf(*trigger)} : ViewSet{true, {}};
}

// The duty cycle reads 0 while no square plays, whatever was set: set back, that 0 is the user's own.
void rememberDutyCycle(SessionModel& model, const qxtest::HeaderAttribute& line, const std::string& where,
                       const std::string& read) {
    if (line.id != QXFGEN_ATTR_FUNC_DUTY_CYCLE_HIGH)
        return;
    // An empty name covers all the channels, otherwise only the one named. A value other than 0
    // takes the mark away again, so the model knows for each channel whether the 0 is what the
    // user set.
    for (ViInt32 channel = 0; channel < model.channels; ++channel)
        if (where.empty() || where == std::to_string(channel)) {
            if (std::stod(read) == 0.0)
                model.dutyCycleZero.insert(channel);
            else
                model.dutyCycleZero.erase(channel);
        }
}

// The value that gives back the state a read came from. The main analog path, which the model keeps, reads
// as the fixed path it chose: set back as read, that fixed path would be the user's, and would bound every
// voltage set after it.
std::string givenBack(const qxtest::HeaderAttribute& line, const std::string& read) {
    return line.id == QXFGEN_ATTR_ANALOG_PATH ? std::to_string(QXFGEN_VAL_MAIN_ANALOG_PATH) : read;
}

// A selection read may name what was deleted under it (a waveform, sequence or frequency list keeps its
// channel's handle until another is set), and no Set takes a handle that names nothing the session holds:
// the code that refuses it, or nothing where the value read names something held.
std::optional<ViStatus> refusalOfASelectionGone(const SessionModel& model,
                                                const qxtest::HeaderAttribute& line,
                                                const std::string& read) {
    // Only for attributes of 32-bit integers, as the reading is taken as a number; the caller sees
    // to that. Each kind of object has a code of its own, so the test holds the driver to the code
    // and not just to a refusal.
    const ViInt32 handle = std::stoi(read);
    if (handle == kNoHandle)
        return std::nullopt;
    if (line.id == QXFGEN_ATTR_ARB_WAVEFORM_HANDLE && !model.waveform(handle))
        return static_cast<ViStatus>(0xBFFA829D);
    if (line.id == QXFGEN_ATTR_ARB_SEQUENCE_HANDLE && !model.sequence(handle))
        return static_cast<ViStatus>(0xBFFA200C);
    if (line.id == QXFGEN_ATTR_FREQ_LIST_HANDLE && !model.frequencyListAlive(handle))
        return static_cast<ViStatus>(0xBFFA4009);
    return std::nullopt;
}

// Holds the Check to the truth for any writable attribute, without knowing its rules: the value is
// checked, then really set and committed, and the answers compared. Afterwards the old value is
// put back, so that the model, which knows nothing of most of these attributes, still fits the
// session.
class AnyAttribute : public SessionCommand {
public:
    int attribute = *anyIn(0, static_cast<int>(writableAttributes().size()));
    // A single draw that serves for two choices in drawnFrom(). It is taken modulo the number of
    // classes and of values, which depend on the attribute and on what it reads at the time.
    int value = *anyIn(0, 1 << 16);
    // Which of the channels or instances of its scope.
    int instance = *anyIn(0, 4);

    void show(std::ostream& out) const override {
        // The attribute can be named here, but its channel and its value are settled by the
        // session when the command runs, so they are shown by the numbers drawn.
        out << "CheckAttribute, SetAttribute and Commit " << chosen().name << " on its name #" << instance
            << ", value #" << value << ", set back";
    }
    static std::vector<std::string> rowLabels() {
        // Each attribute and the rarer classes (no handle, a terminal no table lists, a waveform name) are
        // tallied too; a fixed run draws too few to reach every one of them.
        return labelled(
            "Check beside Set and Commit: ",
            {"a member of its enumeration", "outside its enumeration", "a handle", "a number", "no number",
             "a flag", "empty text", "a routed terminal", "a terminal of another table"});
    }

private:
    const qxtest::HeaderAttribute& chosen() const {
        return writableAttributes()[static_cast<std::size_t>(attribute) % writableAttributes().size()];
    }
    // A kind of value first, then one of its values: a kind with few values is drawn as often as another.
    const std::pair<std::string, std::string>& drawnFrom(
        const std::vector<std::pair<std::string, std::string>>& classes) const {
        std::vector<std::string> kinds;
        for (const auto& [kind, text] : classes)
            if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
                kinds.push_back(kind);
        // The remainder chooses the class and the quotient the value. With 3 classes a draw of 7
        // takes the second class, as 7 modulo 3 is 1, and 7 / 3 = 2 then takes the third of its
        // values, if it has that many, or wraps round.
        const auto draw = static_cast<std::size_t>(value);
        const std::string& kind = kinds[draw % kinds.size()];
        std::vector<std::size_t> ofKind;
        for (std::size_t each = 0; each < classes.size(); ++each)
            if (classes[each].first == kind)
                ofKind.push_back(each);
        return classes[ofKind[draw / kinds.size() % ofKind.size()]];
    }
    std::string written(const char* verb, const std::string& where, const std::string& text) const {
        return cCall((std::string(verb) + typeName(chosen().type)).c_str(),
                     {quoted(where), chosen().name, chosen().type == IVI_VAL_STRING ? quoted(text) : text});
    }
    ViStatus write(PropertySession& session, bool check, const std::string& where,
                   const std::string& text) const {
        return session.call(written(check ? "CheckAttribute" : "SetAttribute", where, text),
                            [&] { return writeText(session.vi, check, where.c_str(), chosen(), text); });
    }
    // The names an attribute can be written on come from its scope: channels, marker events or the
    // like. The modulo fits the instance drawn to however many there are, so with one name every
    // draw lands on it.
    std::string whereOf(const PropertySession& session) const {
        std::vector<std::string> channels;
        for (ViInt32 channel = 0; channel < session.expected.channels; ++channel)
            channels.push_back(std::to_string(channel));
        const std::vector<std::string> names = contractTable::scopeNames(chosen().scope, channels);
        return names[static_cast<std::size_t>(instance) % names.size()];
    }
    // The selection the drawn value left where the one read cannot be set back. The model keeps one
    // waveform and one sequence for every channel: the others are given the drawn value too.
    void keepSelection(PropertySession& session, const qxtest::HeaderAttribute& line,
                       const std::string& where, const std::string& text) const {
        SessionModel& model = session.expected;
        const ViInt32 handle = std::stoi(text);
        // Frequency lists are kept channel by channel in the model, so the channel written is all
        // that changes. The waveform and the sequence are one for all the channels, and the others
        // have to be brought into line below.
        if (line.id == QXFGEN_ATTR_FREQ_LIST_HANDLE) {
            model.frequencyList[static_cast<std::size_t>(std::stoi(where))] = handle;
            return;
        }
        for (ViInt32 channel = 0; channel < model.channels; ++channel)
            if (std::to_string(channel) != where)
                session.requireAccepted(write(session, false, std::to_string(channel), text),
                                        "the channel before took the value");
        (line.id == QXFGEN_ATTR_ARB_WAVEFORM_HANDLE ? model.arbWaveform : model.arbSequence) = handle;
    }
    void act(PropertySession& session) const override {
        const qxtest::HeaderAttribute& line = chosen();
        const std::string where = whereOf(session);
        if (line.id == QXFGEN_ATTR_ANALOG_FILTER_ENABLED)
            session.analogFilterMayHaveMoved();
        // While generating the Set applies at once what it takes, and the commit has nothing to add.
        const bool generating = session.expected.generating;
        // Kept from before the drawn value goes in. Afterwards the model could not tell, as it
        // does not follow that value.
        const bool committed = session.expected.commitSound();
        // The value to be put back later, and also what some of the classes are built around. A
        // read that is refused is not an error of the test: the Check is still made, but nothing
        // is set.
        const qxtest::Reading current = qxtest::readAttribute(session.vi, where.c_str(), line.id, line.type);
        // A refused read may leave its error in the session. It is cleared, so that it does not
        // stand there when the Check is made and its code and text are compared.
        QX_PLUGIN(qxFgenVelmar_ClearError)(session.vi);
        const auto classes = valueClassesOf(line, current.status < VI_SUCCESS ? "" : current.value, session);
        // Both names refer into classes, which has to live until the end of the function.
        const auto& [kind, text] = drawnFrom(classes);
        DrawTally::drawn("Check beside Set and Commit " + line.name);
        DrawTally::drawn("Check beside Set and Commit: " + kind);
        const contractTable::Snapshot before = contractTable::fgenSnapshot(session.vi);
        const ViStatus checked = write(session, true, where, text);
        // Copied at once, since the next call replaces the session's last error and this text is
        // compared with that of the Set or the commit.
        const std::string checkedText = session.lastError();
        session.require(contractTable::snapshotDiff(before, contractTable::fgenSnapshot(session.vi)).empty(),
                        "the Check changed the session");
        // Without a sound session the commit would be refused for reasons that have nothing to do
        // with this value, and without a reading there is nothing to put back. The comparison
        // would mean nothing, so only the Check was tried.
        if (!committed || current.status < VI_SUCCESS)
            return;
        // Holds the answer of the Set, and then that of the commit if the Set was taken on an idle
        // board. A value refused late, at the commit, must be foretold by the Check just like one
        // refused at once.
        ViStatus done = write(session, false, where, text);
        const bool setTaken = done >= VI_SUCCESS;
        if (setTaken && !generating)
            done = commit(session);
        const std::string doneText = session.lastError();
        // Both have to be taken, or both refused with the same code and the same text. Two answers
        // that are both taken may differ, as one of them may be a warning.
        session.require((checked < VI_SUCCESS) == (done < VI_SUCCESS) &&
                            (checked >= VI_SUCCESS || (checked == done && checkedText == doneText)),
                        "the Check answered " + std::to_string(checked) + " " + checkedText +
                            ", the Set and the commit after it " + std::to_string(done) + " " + doneText);
        // A refused Set has left the old value in place and there is nothing to undo. When the Set
        // was taken and the commit refused, the new value is still pending, so the steps below are
        // needed just as after a commit that was taken.
        if (!setTaken)
            return;
        const std::optional<ViewSet> view = setBehindView(line.name, current.value);
        // Asked on the model, which still describes the session before the drawn value. The type
        // is tested first because the question reads the value as a number.
        const std::optional<ViStatus> gone =
            line.type == IVI_VAL_INT32 ? refusalOfASelectionGone(session.expected, line, current.value)
                                       : std::nullopt;
        const ViStatus setBack = write(session, false, where, givenBack(line, current.value));
        if (view && view->refused) {
            session.requireRefused(setBack, current.value + " names no one state behind " + line.name);
            return;
        }
        // The selection read named something deleted since, so it cannot be restored, and the
        // refusal must carry the code for that kind of object. The drawn value therefore stays
        // selected, and the model is brought to it instead.
        if (gone) {
            session.require(setBack == *gone, "the Set of " + current.value + ", which names nothing the " +
                                                  "session holds, answered " + std::to_string(setBack));
            keepSelection(session, line, where, text);
            return;
        }
        session.requireAccepted(setBack, "the value read is set back");
        rememberDutyCycle(session.expected, line, where, current.value);
        // Puts the session back to committed, which it was before. While generating, the Set has
        // already applied the value and no commit would be taken.
        if (!generating)
            session.requireAccepted(commit(session), "the session committed before");
        // The document lists the values a user gave, the one given back too: it alone may differ.
        const auto configured = [](contractTable::Snapshot snapshot) {
            std::erase_if(snapshot, [](const auto& line) { return line.first.starts_with("Export"); });
            return snapshot;
        };
        // The state before is expected again, apart from what lies behind a view. If the source
        // text read "External" on a session that stood on PFI2, the lines put PFI0 and code 1011
        // over the old entries. The keys and the "(status 0)" must be written just as the snapshot
        // writes them, or they would be added beside the old entries rather than replace them.
        contractTable::Snapshot expected = configured(before);
        for (const auto& [name, value] : view ? view->lines : ViewSet::Lines{})
            expected[name + " on \"" + where + "\""] = value + " (status 0)";
        const std::string moved =
            contractTable::snapshotDiff(expected, configured(contractTable::fgenSnapshot(session.vi)));
        session.require(moved.empty(), "the attribute set back left the session changed:\n" + moved);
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

template <class Command>
std::vector<std::string> labelsOf() {
    // Each command is counted under its class name; those with classes of values add their own
    // labels. The requires test also finds a list inherited from a base class, which suits a
    // command that tallies under the base's verb.
    std::vector<std::string> labels = {DrawTally::commandLabel(typeid(Command))};
    if constexpr (requires { Command::rowLabels(); })
        append(labels, Command::rowLabels());
    return labels;
}

// A set of commands, drawn evenly: one listed twice comes up twice as often.
template <class... Commands>
struct CommandList {
    // None of the commands takes the plan into its constructor, so what is drawn does not depend
    // on the state of the session. A command may well name what does not exist; act() then expects
    // the refusal.
    static CommandGen generator(const Plan& plan) {
        return rc::state::gen::execOneOfWithArgs<Commands...>()(plan);
    }
    static std::vector<std::string> labels() {
        std::vector<std::string> all;
        (append(all, labelsOf<Commands>()), ...);
        // Commands listed twice give their labels twice, and subclasses repeat those of their
        // base. Sorting brings equal ones together, so that unique() can drop them.
        std::sort(all.begin(), all.end());
        all.erase(std::unique(all.begin(), all.end()), all.end());
        return all;
    }
};

// Generation, commits and round trips are listed twice, as the faults live after them; the attribute calls
// and the start trigger more often, as they choose among many rows.
using AllCalls = CommandList<
    CreateWaveform, CreateWaveform, AllocateWaveform, WriteNamedWaveform, WriteNamedWaveform,
    DeleteNamedWaveform, ReplaceNamedWaveform, ClearArbWaveform, ClearArbMemory, CreateArbSequence,
    ClearArbSequence, WriteScript, DeleteScript, CreateFreqList, ClearFreqList, ConfigureSparseMarker,
    DisableAllSparseMarkers, RouteMarker, MarkerDestination, SetMarkerPosition, SelectOutput, SelectOutput,
    PlayScript, FreqListHandle, StartTrigger, StartTrigger, StartTrigger, StartTrigger, StreamingWaveform,
    StreamingWaveformName, SetAttribute, SetAttribute, SetAttribute, CheckAttribute, CheckAttribute,
    CheckAttribute, ResetAttribute, ResetAttribute, ResetAttribute, AdjustDelay, WrongArgument,
    OutsideEnumeration, AnyAttribute, AnyAttribute, SelectFunction, SelectFunction, SetFilter, CheckFilter,
    SwitchFilter, DefineUserWaveform, Commit, Commit, Initiate, Initiate, Abort, Reset, RoundTrip, RoundTrip>;
using ScriptCalls = CommandList<CreateWaveform, WriteNamedWaveform, ReplaceNamedWaveform, DeleteNamedWaveform,
                                WriteScript, WriteScript, DeleteScript, PlayScript, PlayScript, SetAttribute,
                                StartTrigger, Commit, RoundTrip>;
using MarkerCalls =
    CommandList<CreateWaveform, CreateWaveform, ClearArbWaveform, ConfigureSparseMarker,
                ConfigureSparseMarker, DisableAllSparseMarkers, RouteMarker, MarkerDestination,
                MarkerDestination, SetMarkerPosition, SelectOutput, Commit, RoundTrip, RoundTrip>;
using FrequencyListCalls =
    CommandList<CreateFreqList, CreateFreqList, ClearFreqList, SelectOutput, FreqListHandle, FreqListHandle,
                SetAttribute, StartTrigger, StartTrigger, Commit, Initiate, Initiate, Abort, RoundTrip>;
// The sample clock's adjustment beside what leaves a commit refused (frequency-list mode with no list made,
// a value past its tie), which the adjustment's own commit then refuses and must leave the delay as it was.
using DelayCalls = CommandList<CreateWaveform, SelectOutput, SelectOutput, SetAttribute, AdjustDelay,
                               AdjustDelay, AdjustDelay, Commit, Initiate, Abort, RoundTrip>;
using AttributeCalls =
    CommandList<CreateWaveform, CreateWaveform, WriteNamedWaveform, WriteNamedWaveform, ClearArbWaveform,
                DeleteNamedWaveform, ClearArbMemory, ConfigureSparseMarker, StreamingWaveform,
                StreamingWaveformName, SelectOutput, StartTrigger, StartTrigger, StartTrigger, StartTrigger,
                SetAttribute, SetAttribute, SetAttribute, SetAttribute, SetNamingAttribute,
                SetNamingAttribute, CheckAttribute, CheckAttribute, CheckAttribute, CheckAttribute,
                CheckAttribute, CheckAttribute, CheckNamingAttribute, CheckNamingAttribute, ResetAttribute,
                ResetAttribute, ResetAttribute, AdjustDelay, AdjustDelay, WrongArgument, WrongArgument,
                OutsideEnumeration, AnyAttribute, AnyAttribute, Commit, Initiate, Abort, Reset, RoundTrip,
                RoundTrip>;

// Keeps the addresses of the two functions and not their results, so a set is a compile-time
// constant. The tables the labels are built from come into being when the labels are asked for.
template <class Calls>
constexpr CommandSet setOf(const char* label, double lengthScale = 1) {
    return {label, &Calls::generator, &Calls::labels, lengthScale};
}

}  // namespace

// constinit has the compiler make sure the set needs no code at start-up, so static initialisers
// of other files can use it whatever the order they run in. The same holds for the sets below.
constinit const CommandSet kAllCalls = setOf<AllCalls>("AllCalls");
constinit const CommandSet kScripts = setOf<ScriptCalls>("Scripts");
constinit const CommandSet kMarkers = setOf<MarkerCalls>("Markers");
constinit const CommandSet kFrequencyLists = setOf<FrequencyListCalls>("FrequencyLists");
constinit const CommandSet kAttributes = setOf<AttributeCalls>("Attributes", 2);
constinit const CommandSet kDelayAdjustments = setOf<DelayCalls>("Delays");

namespace steps {

namespace {

// A command's draws run under a generation of its own, then the values given replace them.
template <class C, class Give>
Step built(Give give) {
    // The members draw from generators as the command is constructed, which needs a generation
    // around it; exec() provides one, and it is run on the spot. The engine is default constructed
    // and the size is 0, so a member that give() does not replace gets the same value at each run.
    return rc::gen::exec([&] {
               auto command = std::make_shared<C>();
               give(*command);
               return Step(std::move(command));
           })(rc::Random(), 0)
        .value();
}

template <class C>
Step built() {
    return built<C>([](C&) {});
}

// Only 64, 1000 and 0 are exact. A negative number becomes the one negative size there is, -64,
// and any other number above 0 becomes the size past the board: 500 does not make a waveform of
// 500 samples.
Size sizeOf(int perChannel) {
    switch (perChannel) {
        case 64:
            return Size::kSmall;
        case 1000:
            return Size::kLarge;
        case 0:
            return Size::kZero;
    }
    return perChannel < 0 ? Size::kNegative : Size::kPastTheBoard;
}

// The name must be one of terminals(), "NoSuchTerminal" included. Otherwise the result is the size
// of the list, and terminalAt() wraps that to the first terminal.
int terminalIndex(const char* terminal) {
    return static_cast<int>(std::find(terminals().begin(), terminals().end(), terminal) -
                            terminals().begin());
}

template <class C>
Step attributeValue(ViAttr id, const std::string& value) {
    // The value goes through resolve() like a drawn one, so a step can give a pick such as
    // "waveform[2]" or a class such as "name[deleted]" and have it settled on the session. The id
    // has to be one of attributeRows().
    return built<C>([&](C& command) { command.give(rowIndexOf(id), value); });
}

}  // namespace

Step createWaveform(int perChannel, int level, bool fromFile) {
    return built<CreateWaveform>([&](CreateWaveform& command) {
        command.size = sizeOf(perChannel);
        command.level = level;
        command.fromFile = fromFile;
    });
}

template <class C>
Step namedWaveform(int name, int perChannel, int level) {
    // One body for both commands: ReplaceNamedWaveform derives from WriteNamedWaveform and has the
    // same members. The name is an index into kWaveformNames, so 0 or 1.
    return built<C>([&](C& command) {
        command.name = name;
        command.size = sizeOf(perChannel);
        command.level = level;
    });
}

Step writeNamedWaveform(int name, int perChannel, int level) {
    return namedWaveform<WriteNamedWaveform>(name, perChannel, level);
}

Step replaceNamedWaveform(int name, int perChannel, int level) {
    return namedWaveform<ReplaceNamedWaveform>(name, perChannel, level);
}

Step deleteNamedWaveform(int name) {
    // 0 and 1 are the two names written, and 2 asks for a name that no waveform has.
    return built<DeleteNamedWaveform>([&](DeleteNamedWaveform& command) { command.name = name; });
}

Step clearArbWaveform(int pick) {
    // A pick counts the waveforms as they were made, -1 names one never made and -2 clears them
    // all.
    return built<ClearArbWaveform>([&](ClearArbWaveform& command) { command.waveform = pick; });
}

Step clearArbMemory() {
    return built<ClearArbMemory>();
}

Step createArbSequence(std::vector<int> picks, std::vector<int> loops) {
    // Needs one loop count for each pick, as act() reads the two lists side by side. The drawn
    // kind of call is put back to the plain one, which passes no sample counts.
    return built<CreateArbSequence>([&](CreateArbSequence& command) {
        command.waveforms = std::move(picks);
        command.loops = std::move(loops);
        command.advanced = command.pastTheEnd = false;
    });
}

Step writeScript(int script, std::vector<int> names) {
    // Both the script and the waveforms are indexes into tables of two names and are not wrapped,
    // so each must be 0 or 1.
    return built<WriteScript>([&](WriteScript& command) {
        command.script = script;
        command.waveforms = std::move(names);
        command.misspelt = false;
    });
}

Step createFreqList() {
    return built<CreateFreqList>([](CreateFreqList& command) {
        command.length = 2;
        command.negative = false;
    });
}

Step clearFreqList(int pick) {
    return built<ClearFreqList>([&](ClearFreqList& command) { command.list = pick; });
}

Step configureSparseMarker(int marker, int pick, const char* destination) {
    // The marker is 0 or 1 for the names of the first two events and 2 for "edge". The indexes are
    // set to the sound ones, which leaves the waveform, the name and the terminal as the possible
    // reasons for a refusal.
    return built<ConfigureSparseMarker>([&](ConfigureSparseMarker& command) {
        command.name = marker;
        command.waveform = pick;
        command.indexes = Indexes::kSound;
        command.destination = terminalIndex(destination);
    });
}

Step disableAllSparseMarkers() {
    return built<DisableAllSparseMarkers>();
}

Step markerDestination(int event, const char* terminal) {
    // The event is an index into the four marker events, one more than the drawn command reaches
    // in either half: 0 to 3 are valid here.
    return built<MarkerDestination>([&](MarkerDestination& command) {
        command.event = event;
        command.terminal = terminalIndex(terminal);
    });
}

Step routeMarker(int marker, const char* terminal, bool byAttribute) {
    return built<RouteMarker>([&](RouteMarker& command) {
        command.marker = marker;
        command.terminal = terminalIndex(terminal);
        command.byAttribute = byAttribute;
    });
}

template <class C>
Step selected(Mode mode, int pick, ViInt32 waveform, double amplitude, double frequency) {
    // The values of the standard waveform are set for every mode, though only function mode passes
    // them on; without that they would keep the values drawn.
    return built<C>([&](C& command) {
        command.mode = mode;
        command.chosen = pick;
        command.waveform = waveform;
        command.amplitude = amplitude;
        command.frequency = frequency;
    });
}

Step selectOutput(Mode mode, int pick) {
    // The sine of 1 V at 1 kHz is well inside both ranges, so in function mode the selection
    // itself gives no reason for a refusal. In the other modes the pick chooses what is played.
    return selected<SelectOutput>(mode, pick, QXFGEN_VAL_WFM_SINE, 1.0, 1e3);
}

Step selectFunction(ViInt32 waveform, double amplitude, double frequency) {
    return selected<SelectOutput>(Mode::kFunc, 0, waveform, amplitude, frequency);
}

Step playScript(int script) {
    // Runs the whole of PlayScript, so the step also starts the board and aborts it, and leaves it
    // idle.
    return selected<PlayScript>(Mode::kScript, script, QXFGEN_VAL_WFM_SINE, 1.0, 1e3);
}

Step freqListHandle(int pick) {
    return built<FreqListHandle>([&](FreqListHandle& command) { command.list = pick; });
}

Step triggerSource(ViInt32 source, bool byAttribute) {
    // Sets only what a source needs. The terminal stays as drawn and is neither passed to the
    // driver nor tallied for this kind.
    return built<StartTrigger>([&](StartTrigger& command) {
        command.kind =
            byAttribute ? StartTrigger::Kind::kSourceAttribute : StartTrigger::Kind::kConfigureSource;
        command.source = source;
    });
}

Step digitalEdgeStartTrigger(const char* terminal) {
    return built<StartTrigger>([&](StartTrigger& command) {
        command.kind = StartTrigger::Kind::kDigitalEdge;
        command.terminal = terminalIndex(terminal);
    });
}

Step disableStartTrigger() {
    return built<StartTrigger>([](StartTrigger& command) { command.kind = StartTrigger::Kind::kDisable; });
}

Step softwareEdgeStartTrigger() {
    return built<StartTrigger>(
        [](StartTrigger& command) { command.kind = StartTrigger::Kind::kSoftwareEdge; });
}

Step switchFilter(bool digital, bool enable, bool everyChannel) {
    return built<SwitchFilter>([&](SwitchFilter& command) {
        command.digital = digital;
        command.enable = enable;
        command.everyChannel = everyChannel;
    });
}

Step streamingWaveform(int pick) {
    // A pick of -2 clears the setting, and -1 names a waveform never made, which must be refused.
    return built<StreamingWaveform>([&](StreamingWaveform& command) { command.waveform = pick; });
}

Step streamingWaveformName(int name) {
    // 0 and 1 name the two waveforms and 2 clears the name.
    return built<StreamingWaveformName>([&](StreamingWaveformName& command) { command.name = name; });
}

Step setAttribute(ViAttr id, const std::string& value) {
    return attributeValue<SetAttribute>(id, value);
}

Step checkAttribute(ViAttr id, const std::string& value) {
    return attributeValue<CheckAttribute>(id, value);
}

Step resetAttribute(ViAttr id) {
    // Works for a filter's row as well, which the drawn command does not reach.
    return built<ResetAttribute>([&](ResetAttribute& command) { command.row = rowIndexOf(id); });
}

Step anyAttribute(ViAttr id, int value) {
    // The value is not the attribute's: it is the number drawnFrom() divides into a class and one
    // of its values, so what it stands for depends on what the attribute reads when the step runs.
    // The instance is 0, the first name of the attribute's scope. The id must be one of
    // writableAttributes(), as an unknown one would wrap round to the first.
    return built<AnyAttribute>([&](AnyAttribute& command) {
        const auto& attributes = writableAttributes();
        command.attribute = static_cast<int>(
            std::find_if(attributes.begin(), attributes.end(),
                         [&](const qxtest::HeaderAttribute& attribute) { return attribute.id == id; }) -
            attributes.begin());
        command.value = value;
        command.instance = 0;
    });
}

Step commit() {
    return built<Commit>();
}

Step initiate() {
    return built<Initiate>();
}

Step abort() {
    return built<Abort>();
}

Step reset() {
    return built<Reset>();
}

Step roundTrip() {
    return built<RoundTrip>();
}

}  // namespace steps

}  // namespace sessionProperty
