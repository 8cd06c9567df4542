#pragma once

// The contract table over every exported function: each function described once by the kinds of its
// parameters, the rows made from those lines (the sound call, and the wrong arguments of each kind),
// and the whole-session snapshot a refused call must leave as it was.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "api/include/qxFgenVelmar.h"
#include "api/include/qxVelmarCal.h"
#include "tests/api/HeaderAttributes.h"

namespace contractTable {

// Where a row starts: a configured session that commits and initiates, the same generating in each output
// mode, a session whose last commit was refused, a handle already closed, and the configured session's
// handle in a child made by fork while a thread of the parent held the session's lock.
enum class Precondition {
    kFresh,
    kOpened,  // opened, nothing else: never read, never committed
    kArbGenerating,
    kSeqGenerating,
    kScriptGenerating,
    kFuncGenerating,
    kFreqListGenerating,
    kAfterRefusedCommit,
    kClosedHandle,
    kForkedChild,
};
const char* preconditionName(Precondition precondition);
// The preconditions in which the board generates, one for each output mode.
inline const std::set<Precondition> kGeneratingPreconditions = {
    Precondition::kArbGenerating, Precondition::kSeqGenerating, Precondition::kScriptGenerating,
    Precondition::kFuncGenerating, Precondition::kFreqListGenerating};

// What a precondition made, for the sound arguments that name it.
struct Context {
    ViSession vi = VI_NULL;
    std::uint64_t cal = 0;
    ViInt32 channels = 1;
    std::string model;
    ViInt32 waveform = -1;
    ViInt32 spareWaveform = -1;  // used by nothing
    ViInt32 blankWaveform = -1;  // allocated, nothing written
    ViInt32 sequence = -1;
    ViInt32 frequencyList = -1;
    ViInt32 maxWaveformSize = 0;  // per channel
    bool closed = false;          // the row's handle was closed by its precondition
};

// A sound value that names what the precondition made.
enum class Made {
    kNothing,
    kWaveform,
    kSpareWaveform,
    kBlankWaveform,
    kSequence,
    kFrequencyList,
    kCalSession
};

enum class Kind {
    kText,    // wrong: null (unless nullable) and the unknown text, if one is given
    kNumber,  // an integer; wrong: the out-of-range value, the negative one and the type's ends, if given
    kHandle,  // wrong: a handle nothing was made under, and a negative one
    kSize,    // wrong: the negative or too-small size given, and one past the board's memory or the array
    kReal,    // wrong: NaN, +Inf, -Inf
    kFlag,    // a ViBoolean setting; wrong: 2, which must be refused or act as VI_FALSE (bool ones have none)
    kOut,     // wrong: null (unless nullable)
    kIn,      // an array; wrong: null (unless nullable), and every value negative if given
    kWdt,     // a waveform object; wrong: one whose describe operation fails, one past the board's memory
};

struct Param {
    const char* name{};
    Kind kind{};
    double number = 0;
    Made made = Made::kNothing;
    std::string text{};
    std::vector<double> array{};
    std::optional<double> wrongNumber{};
    std::optional<std::string> wrongText{};
    std::optional<std::string> wrongTextNamed{};  // the part of wrongText a refusal names, if not all of it
    bool nullable = false;
    std::optional<double> negative{};      // a handle, an index or every index of an array
    bool pastTheBoard = false;             // a count of samples: one more than the board's memory holds
    std::optional<double> pastTheArray{};  // the length of an input array: far more than it has
    bool int64Ends = false;                // a date or a time: INT64_MIN and INT64_MAX
    bool int64Min = false;                 // a 64-bit count whose larger values are refused without a text
};

Param text(const char* name, std::string sound, std::optional<std::string> wrong = std::nullopt);
// A text whose wrong value a refusal names by its wrong part: an option string by its unknown option.
Param textNamingPart(const char* name, std::string sound, std::string wrong, std::string wrongPart);
Param nullableText(const char* name, std::string sound, std::optional<std::string> wrong = std::nullopt);
Param channel();  // "" and the unknown "nosuchchannel"
Param number(const char* name, double sound, std::optional<double> wrong = std::nullopt);
// A negative handle other than -1 for a function to which -1 means every object.
Param handle(const char* name, Made made, double negative = -1);
Param size(const char* name, double sound, double wrong = -1);
// The length of the input arrays beside it; wrong also far past them.
Param length(const char* name, double sound, double wrong, double pastTheArray);
// A number counting seconds; wrong also at the ends of its 64-bit type.
Param time(const char* name, double sound);
// A 64-bit count; wrong also INT64_MIN, which a refusal names as given.
Param int64MinAlso(Param param);
// An index, or an array of indexes; wrong also negative.
Param negativeAlso(Param param, double negative = -1);
Param real(const char* name, double sound);
Param flag(const char* name, bool sound);
Param calFlag(const char* name, bool sound);
Param out(const char* name);
Param nullableOut(const char* name);
Param in(const char* name, std::vector<double> values);
Param nullableIn(const char* name, std::vector<double> values);
Param wdt(const char* name);
// Samples of every channel, interleaved: their count and the samples, 64 of each channel.
Param sampleCount(const char* name);
Param samples(const char* name, double value);

struct BufferlessRecord {
    std::uint32_t capacity = 0;
    bool reallocate = false;
};

// One wrong argument in place of the sound one.
struct Wrong {
    int index = -1;  // -1: the sound call
    std::string label{};
    std::vector<std::string> named{};  // what the refusal's text names, one of them
    bool null = false;
    bool failingObject = false;
    bool flag = false;             // a ViBoolean of 2: refused, or the same as VI_FALSE
    bool checkedAtCommit = false;  // a value the session may take and the next commit refuse
    bool pastTheBoard = false;     // a count one past the board's memory, by the row's session
    // A calibration status record without a buffer (detail NULL): zero-initialised, or claiming a capacity,
    // with or without reallocate. It must take the code alone.
    std::optional<BufferlessRecord> bufferlessStatus{};
    bool invalidName = false;  // a resource name or device path that is not UTF-8
    std::optional<double> number{};
    std::optional<long long> integer{};  // exact, where a double is not
    std::optional<std::string> text{};
    std::map<int, double> numbers{};  // an extra row's arguments
    std::map<int, std::string> texts{};
};
std::vector<Wrong> wrongsOf(int index, const Param& param);
std::string numberText(double value);

// A file of this process's own in the temporary folder, removed when the process ends: rows run side by side
// in several processes, perhaps as several users.
std::string scratchFile(const std::string& name);

// The attribute header's lines of the identifiers the exports read or write.
using HeaderAttribute = qxtest::HeaderAttribute;
const std::vector<HeaderAttribute>& headerAttributes();
// Where an attribute of that scope is read: each of the channels given, the session, or each instance.
std::vector<std::string> scopeNames(const std::string& scope, const std::vector<std::string>& channels);
// Where an attribute of that scope is read first: channel "0", the session, or the first instance.
std::string firstScopeName(const std::string& scope);

class Args;
struct FunctionLine;
using Call = std::function<std::int32_t(Args&)>;
using Effect = std::function<void(Args&, const FunctionLine&)>;

// The parameters of one call: the sound ones with at most one wrong.
class Args {
public:
    Args(const FunctionLine& line, const Context& context, const Wrong& wrong);
    ~Args();
    Args(const Args&) = delete;
    Args& operator=(const Args&) = delete;

    ViSession vi;
    std::uint64_t cal;
    const Context& context;

    const char* s(int index) const;
    long long i(int index) const;
    double r(int index) const;
    ViBoolean b(int index) const { return static_cast<ViBoolean>(i(index)); }
    template <class T>
    T* out(int index) {
        return isNull(index) ? nullptr : reinterpret_cast<T*>(buffer(index).data());
    }
    template <class T>
    const T* in(int index) {
        if (isNull(index))
            return nullptr;
        std::vector<char>& bytes = buffer(index);
        const std::vector<double>& values = arrayOf(index);
        bytes.assign(values.size() * sizeof(T) + 16, 0);
        for (std::size_t k = 0; k < values.size(); ++k)
            reinterpret_cast<T*>(bytes.data())[k] = static_cast<T>(values[k]);
        return reinterpret_cast<const T*>(bytes.data());
    }
    ViAddr wdt(int index);
    qxVelmarCal_Status* status() { return &status_; }
    // The record still holds no buffer, and claims the capacity it was given.
    bool statusUntouched(std::uint32_t capacity) const {
        return status_.detail == nullptr && status_.capacity == capacity;
    }
    std::string statusDetail() const { return status_.detail ? status_.detail : ""; }

private:
    bool isNull(int index) const { return wrong_.index == index && wrong_.null; }
    double pastTheBoard(int index) const;
    const Param& param(int index) const;
    std::vector<double> arrayOf(int index) const;
    std::vector<char>& buffer(int index);

    const FunctionLine& line_;
    const Wrong& wrong_;
    std::map<int, std::vector<char>> buffers_;
    qxVelmarCal_Status status_{0, 0, nullptr, nullptr};

public:
    struct WdtObject;

private:
    std::vector<std::unique_ptr<WdtObject>> objects_;
};

// Where a call's refusal is described: the session's error, the thread's, the calibration status, or the
// description record that is the call's last parameter.
enum class ErrorSource { kSession, kThread, kCalStatus, kRecord };

// What the sound call answers on a simulated board.
enum class Sound { kAccepted, kRefused, kEither };

// The groups, one file of lines each.
enum class Group {
    kAttributes,
    kConfiguration,
    kWaveforms,
    kSequencesScripts,
    kGeneration,
    kImportExport,
    kUtility,
    kCalibration
};

struct FunctionLine {
    const char* name{};
    Group group{};
    std::vector<Param> params{};  // in the header's order after the session, numbered from 1
    Call call{};
    Sound sound = Sound::kAccepted;
    ErrorSource errors = ErrorSource::kSession;
    bool endsGeneration = false;        // an accepted call may leave the board done
    bool endsSession = false;           // an accepted call closes or replaces the row's session
    Effect effect{};                    // what the header promises, read back
    Effect restore{};                   // brings the session back to a sound state before the commit check
    const char* unreachable = nullptr;  // why a simulated board cannot reach the function
    bool opensSession = false;          // takes no handle: it opens one
    bool anyHandle = false;             // answers for any handle, a closed one too
    // Where the sound call is refused as the user's mistake (no change on the fly, nothing made for it to
    // name); a line that is not either() accepts it everywhere else.
    std::set<Precondition> refusedIn{};
};

// Modifiers of a line's traits.
inline FunctionLine either(FunctionLine line) {
    line.sound = Sound::kEither;
    return line;
}
inline FunctionLine refusedWhere(FunctionLine line, const std::set<Precondition>& preconditions) {
    line.refusedIn.insert(preconditions.begin(), preconditions.end());
    return line;
}
// A change the board takes only while stopped.
inline FunctionLine refusedWhileGenerating(FunctionLine line) {
    return refusedWhere(std::move(line), kGeneratingPreconditions);
}
inline FunctionLine opening(FunctionLine line) {
    line.opensSession = true;
    return line;
}
inline FunctionLine forAnyHandle(FunctionLine line) {
    line.anyHandle = true;
    return line;
}
inline FunctionLine refused(FunctionLine line) {
    line.sound = Sound::kRefused;
    return line;
}
inline FunctionLine unreachable(FunctionLine line, const char* reason) {
    line.unreachable = reason;
    return line;
}

// A row beyond the generated ones: the call with some arguments given, from a precondition.
struct ExtraRow {
    const char* function{};
    const char* label{};
    Precondition precondition{};
    std::map<int, double> numbers{};
    std::map<int, std::string> texts{};
    std::vector<std::string> named{};  // empty: an accepted row
    Effect after{};                    // checks what only this row's fault shows
    bool refusedNowOrAtCommit = false;
};

std::vector<FunctionLine> attributeLines();
std::vector<FunctionLine> configurationLines();
std::vector<FunctionLine> waveformLines();
std::vector<FunctionLine> sequenceScriptLines();
std::vector<FunctionLine> generationLines();
std::vector<FunctionLine> importExportLines();
std::vector<FunctionLine> utilityLines();
std::vector<FunctionLine> calibrationLines();
std::vector<ExtraRow> extraRows();

// Import texts that stand for the export of a twin session, as it is, and as the import must refuse it at its
// attribute check: its first PFI0 renamed to a terminal the board has not, a marker past the last one, a streaming waveform
// the document lacks.
inline constexpr char kTwinExport[] = "twin export";
inline constexpr char kTwinExportWithUnknownTerminal[] = "twin export, unknown terminal";
inline constexpr char kTwinExportWithMarkerPastTheEnd[] = "twin export, marker past the end";
inline constexpr char kTwinExportWithUnknownStreamingHandle[] = "twin export, unknown streaming handle";
// The export of a twin whose marker position its default waveform, written from memory, holds and the waveform
// of a file beside it, which the document carries alone, does not.
inline constexpr char kTwinExportWithTiedMarkerPosition[] = "twin export, tied marker position";
// The twin's export the text stands for; the text itself when it stands for none.
std::string twinExport(const Context& context, const char* text);

const std::vector<FunctionLine>& allLines();
const FunctionLine& lineOf(const std::string& function);

// Everything the exports answer about a session: key (attribute and where it was read, or what) to the
// answer, status included.
using Snapshot = std::map<std::string, std::string>;
Snapshot fgenSnapshot(ViSession vi);
Snapshot calSnapshot(std::uint64_t session);
// What a session shares with one that imported its export: neither its generation, which an import leaves
// alone, nor what a document does not carry (the memory the waveforms take, how far a streaming waveform was
// written, the session's own names and time).
Snapshot carriedConfiguration(ViSession vi);
// The session's export; a refused one fails the test.
std::string exportOf(ViSession vi);
// The keys whose answers differ, each with both answers, one per line; empty when equal.
std::string snapshotDiff(const Snapshot& before, const Snapshot& after);

// The session of a row, its precondition reached on a model.
class RowSession {
public:
    RowSession(const std::string& model, Precondition precondition, bool calibration);
    ~RowSession();
    RowSession(const RowSession&) = delete;
    RowSession& operator=(const RowSession&) = delete;

    Context context;
    const std::string model;
    const Precondition precondition;
    bool closed = false;

private:
    void reach();
    void makeResources();
};

// What a row runs: one line with one wrong argument (or none) from one precondition.
struct Row {
    const FunctionLine* line{};
    Wrong wrong{};
    Precondition precondition{};
    std::string model{};
    const ExtraRow* extra = nullptr;
    std::string name{};
};
std::vector<Row> rowsOf(const std::string& model, bool calibration);

// A session opened and left alone, reset, self-tested or with its memory cleared has no waveform: an
// arbitrary waveform is made and chosen again before it can initiate.
void remakeArbWaveform(Args& a, const FunctionLine& line);

// A refusal of the user's own mistake: a negative code that is not the driver's own fault, with a text naming
// one of what was given (any text when nothing is named).
void expectUserRefusal(std::int32_t code, const std::string& text, const std::vector<std::string>& named);

void runRow(const Row& row);

}  // namespace contractTable
