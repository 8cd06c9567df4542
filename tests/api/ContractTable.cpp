/*
 * Supplies the pieces of a table-driven contract test: parameter descriptions, the wrong arguments
 * that follow from them, sessions brought to a given state, and textual snapshots of what a
 * session holds. The builders describe a parameter by a sound value and hints for bad ones, and
 * wrongsOf turns that into cases. RowSession opens a simulated session and fills a Context with
 * its handles and limits; Args then combines the description, that Context and one Wrong into the
 * values actually passed. Snapshots taken before and after a call are compared with snapshotDiff,
 * whose empty result means nothing changed.
 */
#include "tests/api/ContractTable.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <regex>
#include <set>
#include <sstream>
#include <system_error>

#include "api/include/qxFgenVelmarAttributes.h"
#include "platform/ivi/ivi.h"
#include "tests/api/AttributeValues.h"
#include "tests/api/HeaderAttributes.h"
#include "tests/api/LoadedPlugin.h"

namespace contractTable {

namespace {

// Sample arrays and counts are built from this one length, so they agree with each other. Calls
// take the samples of all channels together: with two channels, 128.
constexpr ViInt32 kSamplesPerChannel = 64;
constexpr char kResourceName[] = "PXI1Slot2";

}  // namespace

// Writes a number the way it is looked for in an error message, so the result has to match the
// driver's own spelling.
std::string numberText(double value) {
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    // Whole numbers lose their decimal point: 4242.0 gives "4242" and -1.0 gives "-1". The bound
    // keeps the cast well inside long long; larger values go to realText with the fractions.
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    return qxtest::realText(value);
}

// There is no default label, so a compiler that warns about unhandled enumerators points here when
// a precondition is added.
const char* preconditionName(Precondition precondition) {
    switch (precondition) {
        case Precondition::kFresh:
            return "Fresh";
        case Precondition::kOpened:
            return "Opened";
        case Precondition::kArbGenerating:
            return "ArbGenerating";
        case Precondition::kSeqGenerating:
            return "SeqGenerating";
        case Precondition::kScriptGenerating:
            return "ScriptGenerating";
        case Precondition::kFuncGenerating:
            return "FuncGenerating";
        case Precondition::kFreqListGenerating:
            return "FreqListGenerating";
        case Precondition::kAfterRefusedCommit:
            return "AfterRefusedCommit";
        case Precondition::kClosedHandle:
            return "ClosedHandle";
        case Precondition::kForkedChild:
            return "ForkedChild";
    }
    // Reached by a value that is none of the enumerators above.
    return "";
}

// Returns a path without creating the file, and notes it for removal when the process ends.
std::string scratchFile(const std::string& name) {
    struct Removed {
        std::vector<std::filesystem::path> paths;
        ~Removed() {
            // The overload with an error_code does not throw on a failed removal, which matters in
            // a destructor, where an escaping exception would end the program. A path nobody wrote
            // to, or one noted twice, is no problem either.
            std::error_code ignored;
            for (const std::filesystem::path& path : paths)
                std::filesystem::remove(path, ignored);
        }
    };
    static Removed removed;
    // The process id keeps test processes running side by side from sharing a file. It is read at
    // each call, so a forked child gets names of its own. Within one process the same name gives
    // the same path again.
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("contract-table-" + std::to_string(::getpid()) + "-" + name);
    removed.paths.push_back(path);
    return path.string();
}

// ---- Parameters.

Param text(const char* name, std::string sound, std::optional<std::string> wrong) {
    // Without a wrong text, wrongsOf makes no "Unknown" case for the parameter.
    return Param{.name = name, .kind = Kind::kText, .text = std::move(sound), .wrongText = std::move(wrong)};
}
Param textNamingPart(const char* name, std::string sound, std::string wrong, std::string wrongPart) {
    Param param = text(name, std::move(sound), std::move(wrong));
    // For a text of which the message repeats just a piece: wrongsOf then expects this part in
    // place of the whole wrong text.
    param.wrongTextNamed = std::move(wrongPart);
    return param;
}
Param nullableText(const char* name, std::string sound, std::optional<std::string> wrong) {
    Param param = text(name, std::move(sound), std::move(wrong));
    // Null is a legal argument here, so wrongsOf leaves out the null case.
    param.nullable = true;
    return param;
}
// A null channel name means every channel, as a blank one does.
Param channel() {
    return nullableText("channelName", "", "nosuchchannel");
}
Param number(const char* name, double sound, std::optional<double> wrong) {
    // Without a wrong number the parameter yields no "OutOfRange" case.
    return Param{.name = name, .kind = Kind::kNumber, .number = sound, .wrongNumber = wrong};
}
// A calibration session is an unsigned 64-bit handle: it has no negative.
Param handle(const char* name, Made made, double negative) {
    // 4242 stands for a handle that no session here has created. The sound value is not known yet:
    // `made` tells Args::r which handle of the Context to pass.
    Param param{.name = name, .kind = Kind::kHandle, .made = made, .wrongNumber = 4242};
    if (made != Made::kCalSession)
        param.negative = negative;
    return param;
}
Param size(const char* name, double sound, double wrong) {
    // wrongsOf reads the wrong number of a size without checking for it, so it has to be set.
    return Param{.name = name, .kind = Kind::kSize, .number = sound, .wrongNumber = wrong};
}
Param length(const char* name, double sound, double wrong, double pastTheArray) {
    Param param = size(name, sound, wrong);
    // Adds a second wrong length, larger than the array that goes with it, beside the one that is
    // too small or negative.
    param.pastTheArray = pastTheArray;
    return param;
}
Param time(const char* name, double sound) {
    Param param = number(name, sound);
    // Asks for two more cases, the smallest and the largest 64-bit integer.
    param.int64Ends = true;
    return param;
}
Param int64MinAlso(Param param) {
    // For a parameter where the lowest 64-bit value is wrong but the highest is not tested. The
    // Param is taken by value and returned, so these modifiers can be wrapped around a builder.
    param.int64Min = true;
    return param;
}
Param negativeAlso(Param param, double negative) {
    // On an array parameter the negative number replaces all the elements; on another kind it is
    // the argument itself.
    param.negative = negative;
    return param;
}
Param real(const char* name, double sound) {
    // Needs no wrong value of its own, as wrongsOf gives a real NaN and both infinities.
    return Param{.name = name, .kind = Kind::kReal, .number = sound};
}
Param calFlag(const char* name, bool sound) {
    // The flag is stored as the number 1 or 0. With no wrong number set it gets no "OutOfRange"
    // case, unlike flag(), which adds 2.
    return Param{.name = name, .kind = Kind::kFlag, .number = sound ? 1.0 : 0.0};
}
Param flag(const char* name, bool sound) {
    Param param = calFlag(name, sound);
    // 2 is neither VI_TRUE nor VI_FALSE.
    param.wrongNumber = 2;
    return param;
}
Param out(const char* name) {
    return Param{.name = name, .kind = Kind::kOut};
}
Param nullableOut(const char* name) {
    Param param = out(name);
    param.nullable = true;
    return param;
}
Param in(const char* name, std::vector<double> values) {
    // The values are those of one channel where the text is set to "perChannel", and otherwise the
    // whole array.
    return Param{.name = name, .kind = Kind::kIn, .array = std::move(values)};
}
Param nullableIn(const char* name, std::vector<double> values) {
    Param param = in(name, std::move(values));
    param.nullable = true;
    return param;
}
Param wdt(const char* name) {
    return Param{.name = name, .kind = Kind::kWdt};
}

Param sampleCount(const char* name) {
    Param param = size(name, kSamplesPerChannel);
    // The text of a number is free, so it serves as a mark here: Args::r multiplies the count by
    // the channels, giving 64 * 2 = 128 on a board with two. Args::pastTheBoard looks for the same
    // mark.
    param.text = "perChannel";
    param.pastTheBoard = true;
    return param;
}
Param samples(const char* name, double value) {
    // Holds one channel's samples. Args::arrayOf repeats them per channel, which keeps the array
    // as long as the count sampleCount describes.
    Param param = in(name, std::vector<double>(kSamplesPerChannel, value));
    param.text = "perChannel";
    return param;
}

namespace {

// A count one past the board's memory, a length past the array, a negative handle or index, and the ends
// of a 64-bit time: refused before anything is read, each naming what was given.
void addFarWrongs(std::vector<Wrong>& wrongs, int index, const Param& param) {
    const std::string name = param.name;
    // The number itself is left open, since it depends on the memory size of the session.
    // Args::pastTheBoard works it out when the argument is read.
    if (param.pastTheBoard) {
        Wrong wrong{.index = index, .label = name + "PastTheBoard", .named = {name, "memory", "samples"}};
        wrong.pastTheBoard = true;
        wrongs.push_back(wrong);
    }
    if (param.pastTheArray) {
        Wrong wrong{
            .index = index, .label = name + "PastTheArray", .named = {numberText(*param.pastTheArray)}};
        wrong.number = param.pastTheArray;
        wrongs.push_back(wrong);
    }
    if (param.negative && param.kind == Kind::kIn) {
        Wrong wrong{.index = index, .label = name + "Negative", .named = {numberText(*param.negative)}};
        // An array has no single number to replace, so the value goes into the map by index, from
        // which Args::arrayOf fills the array.
        wrong.numbers = {{index, *param.negative}};
        wrongs.push_back(wrong);
    } else if (param.negative) {
        Wrong wrong{.index = index, .label = name + "Negative", .named = {numberText(*param.negative)}};
        wrong.number = param.negative;
        wrong.checkedAtCommit = param.kind == Kind::kHandle;
        wrongs.push_back(wrong);
    }
    // The ends are kept as integers because a double cannot hold the upper one:
    // 9223372036854775807 would become 9223372036854775808.
    std::vector<long long> ends;
    if (param.int64Ends || param.int64Min)
        ends.push_back(std::numeric_limits<long long>::min());
    if (param.int64Ends)
        ends.push_back(std::numeric_limits<long long>::max());
    for (const long long end : ends) {
        Wrong wrong{.index = index,
                    .label = name + (end < 0 ? "Int64Min" : "Int64Max"),
                    .named = {std::to_string(end), name}};
        wrong.integer = end;
        wrongs.push_back(wrong);
    }
}

}  // namespace

// The wrong arguments a parameter's kind gives.
std::vector<Wrong> wrongsOf(int index, const Param& param) {
    // `index` counts from 1, as Args does. Labels begin with the parameter's name in most cases
    // and tell apart the cases of one parameter.
    std::vector<Wrong> wrongs;
    const std::string name = param.name;
    const auto nullWrong = [&] {
        Wrong wrong{.index = index, .label = name + "Null", .named = {name, "null pointer", "pointer"}};
        wrong.null = true;
        return wrong;
    };
    // The number is expected in the message in the spelling of numberText, so 4242 is looked for
    // as "4242" and an infinity as "inf".
    const auto numberWrong = [&](const char* label, double value) {
        Wrong wrong{.index = index, .label = name + label, .named = {numberText(value), name}};
        wrong.number = value;
        return wrong;
    };
    switch (param.kind) {
        case Kind::kText:
            if (!param.nullable)
                wrongs.push_back(nullWrong());
            if (param.wrongText) {
                // An unknown text, a number out of range and an unknown handle are marked
                // checkedAtCommit; null pointers, flags and sizes are not.
                Wrong wrong{.index = index,
                            .label = name + "Unknown",
                            .named = {param.wrongTextNamed.value_or(*param.wrongText), name}};
                wrong.text = param.wrongText;
                wrong.checkedAtCommit = true;
                wrongs.push_back(wrong);
            }
            break;
        case Kind::kOut:
        case Kind::kIn:
            // Arrays read and results written share one rule: their own kind gives a null case
            // unless null is allowed.
            if (!param.nullable)
                wrongs.push_back(nullWrong());
            break;
        case Kind::kNumber:
        case Kind::kFlag:
            if (param.wrongNumber) {
                wrongs.push_back(numberWrong("OutOfRange", *param.wrongNumber));
                // Numbers and flags share this branch, so the case records which of them it came
                // from, and the mark for the commit goes to numbers alone.
                wrongs.back().flag = param.kind == Kind::kFlag;
                wrongs.back().checkedAtCommit = param.kind == Kind::kNumber;
            }
            break;
        case Kind::kHandle:
            // Relies on the handle builder having set the wrong number. A negative handle is added
            // later by addFarWrongs.
            wrongs.push_back(numberWrong("Unknown", *param.wrongNumber));
            wrongs.back().checkedAtCommit = true;
            break;
        case Kind::kSize:
            // The label follows the sign: -1 is "Negative", while 0 or a small positive count is
            // "TooSmall".
            wrongs.push_back(
                numberWrong(*param.wrongNumber < 0 ? "Negative" : "TooSmall", *param.wrongNumber));
            break;
        case Kind::kReal:
            // NaN compares false with everything, so a plain range check can let it through; it is
            // tested apart from the two infinities.
            wrongs.push_back(numberWrong("NaN", std::numeric_limits<double>::quiet_NaN()));
            wrongs.push_back(numberWrong("PlusInf", std::numeric_limits<double>::infinity()));
            wrongs.push_back(numberWrong("MinusInf", -std::numeric_limits<double>::infinity()));
            break;
        case Kind::kWdt: {
            // Two ways for a waveform object to go wrong: its describe operation returns -1, or it
            // succeeds and claims more samples than the memory holds.
            Wrong wrong{.index = index, .label = name + "DescribeFails", .named = {name, "-1", "describe"}};
            wrong.failingObject = true;
            wrongs.push_back(wrong);
            Wrong past{.index = index, .label = name + "PastTheBoard", .named = {name, "memory", "samples"}};
            past.pastTheBoard = true;
            wrongs.push_back(past);
            break;
        }
    }
    // Applies to all kinds, as these cases follow from optional fields of the parameter and not
    // from its kind.
    addFarWrongs(wrongs, index, param);
    // A name that is not text is refused as such, naming it (escaped once more in a calibration record's JSON),
    // before it reaches a service that reads it.
    if (param.kind == Kind::kText && (name == "resourceName" || name == "devicePath")) {
        Wrong wrong{.index = index, .label = name + "NotUtf8", .named = {"\\xFF\\xFE", "\\\\xFF\\\\xFE"}};
        // The bytes FF and FE occur in no valid UTF-8 text.
        wrong.text = std::string("\xFF\xFE");
        wrong.invalidName = true;
        wrongs.push_back(wrong);
    }
    // A status record without a buffer, given to a call that fails: zero-initialised, and claiming each
    // capacity with and without a way to grow.
    if (param.kind == Kind::kHandle && param.made == Made::kCalSession) {
        // Seven records in all: the zero one, and three capacities each without and with
        // reallocation, labelled like "NullDetail4096" and "NullDetail4096Reallocate".
        std::vector<std::pair<std::string, BufferlessRecord>> records = {{"ZeroStatusRecord", {}}};
        for (const std::uint32_t capacity : {1u, 4096u, 0xFFFFFFFFu})
            for (const bool reallocate : {false, true})
                records.push_back({"NullDetail" + std::to_string(capacity) + (reallocate ? "Reallocate" : ""),
                                   {capacity, reallocate}});
        for (const auto& [label, record] : records) {
            Wrong wrong{.index = index, .label = label};
            // The unknown session makes the call fail, so that it has an error to report into the
            // record. No text is expected back, as there is no buffer to hold it.
            wrong.number = 4242;
            wrong.bufferlessStatus = record;
            wrongs.push_back(wrong);
        }
    }
    return wrongs;
}

// ---- Arguments.

struct Args::WdtObject {
    // Has to stay the first member: describeWdt gets a pointer to this and casts it straight back
    // to the WdtObject around it.
    qxFgenVelmar_WdtWaveform object;
    // Just long enough for the describe slot to be the last entry.
    qxFgenVelmar_WdtDescribe operations[QXFGEN_WDT_DESCRIBE_SLOT + 1];
    std::vector<double> samples;
    std::uint32_t claimed = 0;  // the count described, when not that of the samples
    bool fails = false;
};

namespace {

ViInt32 describeWdt(qxFgenVelmar_WdtWaveform* waveform, ViInt32, qxFgenVelmar_WdtDescription* description) {
    const auto* object = reinterpret_cast<const Args::WdtObject*>(waveform);
    // Returns before touching the description, so a caller that ignored the status would read
    // fields nobody set.
    if (object->fails)
        return -1;
    description->dT = 1e-6;
    // A claimed count of 0 means the true size is given.
    description->sampleCount =
        object->claimed ? object->claimed : static_cast<ViUInt32>(object->samples.size());
    // Points into the object and copies nothing, so the object has to live until the call under
    // test is done; Args keeps it in objects_.
    description->samples = object->samples.data();
    return 0;
}

}  // namespace

Args::Args(const FunctionLine& line, const Context& context, const Wrong& wrong)
    : vi(context.vi), cal(context.cal), context(context), line_(line), wrong_(wrong) {
    // Without a special record the status starts with no capacity and a way to grow, so the driver
    // can allocate room for its message.
    const BufferlessRecord record = wrong.bufferlessStatus.value_or(BufferlessRecord{0, true});
    status_.capacity = record.capacity;
    // Otherwise `reallocate` stays as status_ was initialised, which is the case of a record that
    // cannot grow.
    if (record.reallocate)
        status_.reallocate = &QX_PLUGIN(qxVelmarCal_ReallocateStatus);
}

Args::~Args() {
    // Hands the buffer back through the function that grew it, asking for size 0. A record without
    // that function has nothing to hand back.
    if (status_.reallocate)
        status_.reallocate(&status_, 0);
}

const Param& Args::param(int index) const {
    // Parameters are numbered from 1. An index of 0 wraps to a huge size_t, so at() throws for it
    // as it does for one past the end.
    return line_.params.at(static_cast<std::size_t>(index - 1));
}

// An extra row's number for an array parameter stands for every sample.
std::vector<double> Args::arrayOf(int index) const {
    const Param& p = param(index);
    std::vector<double> values;
    // A per-channel array is laid out once per channel: 64 values on two channels give 128.
    const ViInt32 copies = p.text == "perChannel" ? context.channels : 1;
    for (ViInt32 channel = 0; channel < copies; ++channel)
        values.insert(values.end(), p.array.begin(), p.array.end());
    if (const auto given = wrong_.numbers.find(index); given != wrong_.numbers.end())
        std::fill(values.begin(), values.end(), given->second);
    return values;
}

std::vector<char>& Args::buffer(int index) {
    // One buffer of 65536 zero bytes per parameter, made on first use. Later calls for the same
    // index get the same bytes back, including what the driver wrote.
    std::vector<char>& bytes = buffers_[index];
    if (bytes.empty())
        bytes.assign(1 << 16, 0);
    return bytes;
}

const char* Args::s(int index) const {
    // A text given by an extra row comes first, then the null case, then the wrong text, and last
    // the sound one. The pointer leads into the row or the wrong case, so it is valid while those
    // live.
    if (const auto given = wrong_.texts.find(index); given != wrong_.texts.end())
        return given->second.c_str();
    if (isNull(index))
        return nullptr;
    if (wrong_.index == index && wrong_.text)
        return wrong_.text->c_str();
    return param(index).text.c_str();
}

// One more sample on every channel than the board's memory holds.
double Args::pastTheBoard(int index) const {
    const Param& p = param(index);
    // Worked out in double, so the product cannot overflow 32 bits. With room for 1000 samples and
    // two channels, a per-channel count becomes 1001 * 2 = 2002, and another count 1001.
    return (static_cast<double>(context.maxWaveformSize) + 1) *
           (p.text == "perChannel" ? context.channels : 1);
}

double Args::r(int index) const {
    // As in s(), a number given by an extra row goes before the one wrong argument, and that
    // before the sound value.
    if (const auto given = wrong_.numbers.find(index); given != wrong_.numbers.end())
        return given->second;
    if (wrong_.index == index && wrong_.integer)
        return static_cast<double>(*wrong_.integer);
    if (wrong_.index == index && wrong_.number)
        return *wrong_.number;
    if (wrong_.index == index && wrong_.pastTheBoard)
        return pastTheBoard(index);
    // Handles come into being while the session is prepared, so they are fetched from the Context
    // and not from the table.
    const Param& p = param(index);
    switch (p.made) {
        case Made::kWaveform:
            return context.waveform;
        case Made::kSpareWaveform:
            return context.spareWaveform;
        case Made::kBlankWaveform:
            return context.blankWaveform;
        case Made::kSequence:
            return context.sequence;
        case Made::kFrequencyList:
            return context.frequencyList;
        case Made::kCalSession:
            return static_cast<double>(context.cal);
        case Made::kNothing:
            break;
    }
    // 64 marked "perChannel" becomes 128 on two channels, matching the length arrayOf gives its
    // array.
    return p.kind == Kind::kSize && p.text == "perChannel" ? p.number * context.channels : p.number;
}

long long Args::i(int index) const {
    // Returns the 64-bit value directly. Through r() the largest one would round up to 2^63, which
    // no longer fits long long when converted back.
    if (wrong_.index == index && wrong_.integer && !wrong_.numbers.contains(index))
        return *wrong_.integer;
    return static_cast<long long>(r(index));
}

ViAddr Args::wdt(int index) {
    // Held by unique_ptr, so the address handed out stays good when objects_ grows.
    auto object = std::make_unique<WdtObject>();
    object->object.operations = object->operations;
    // Just the describe operation is filled in; the other slots are null.
    std::fill(std::begin(object->operations), std::end(object->operations), nullptr);
    object->operations[QXFGEN_WDT_DESCRIBE_SLOT] = &describeWdt;
    object->samples.assign(static_cast<std::size_t>(kSamplesPerChannel * context.channels), 0.25);
    object->fails = wrong_.index == index && wrong_.failingObject;
    // The array keeps its real size while the description claims more, so the driver has to refuse
    // the count before it reads the samples. The claim is one sample more per channel than the
    // memory holds.
    if (wrong_.index == index && wrong_.pastTheBoard)
        object->claimed = (static_cast<std::uint32_t>(context.maxWaveformSize) + 1) *
                          static_cast<std::uint32_t>(context.channels);
    ViAddr address = &object->object;
    // Moves the pointer and not the object, so the address taken above remains valid.
    objects_.push_back(std::move(object));
    return address;
}

// ---- Snapshots.

const std::vector<HeaderAttribute>& headerAttributes() {
    // Filtered once and kept for the run. The inner call is qualified because the unqualified name
    // would be this function itself.
    static const std::vector<HeaderAttribute> attributes = [] {
        std::vector<HeaderAttribute> supported;
        for (const HeaderAttribute& attribute : qxtest::headerAttributes())
            if (attribute.supported())
                supported.push_back(attribute);
        return supported;
    }();
    return attributes;
}

// Turns the scope text of an attribute into the names to read it under. A session attribute has
// one reading, under the empty name.
std::vector<std::string> scopeNames(const std::string& scope, const std::vector<std::string>& channels) {
    if (scope == "per channel")
        return channels;
    if (scope == "per session")
        return {""};
    if (scope == "per MarkerEvents instance")
        return {"Marker0", "Marker1", "Marker2", "Marker3"};
    if (scope == "per ScriptTriggers instance")
        return {"ScriptTrigger0", "ScriptTrigger1", "ScriptTrigger2", "ScriptTrigger3"};
    // A scope that matches none of the texts above is read under this single name.
    return {"AUX0"};
}

std::string firstScopeName(const std::string& scope) {
    // The one channel passed in is enough, as just the first name is wanted.
    return scopeNames(scope, {"0"}).front();
}

namespace {

std::vector<std::string> channelNames(ViSession vi) {
    std::vector<std::string> names;
    // Names are numbered from 1, and there is no count to ask for: the loop ends at the first
    // index that is refused or has an empty name. A refusal here leaves an error behind, which
    // fgenSnapshot clears at its end.
    for (ViInt32 index = 1;; ++index) {
        ViChar name[64] = {};
        if (QX_PLUGIN(qxFgenVelmar_GetChannelName)(vi, index, sizeof name, name) != VI_SUCCESS || !name[0])
            break;
        names.push_back(name);
    }
    return names;
}

template <class... Values>
std::string joined(ViStatus status, const Values&... values) {
    // Status first, then the values, parted by spaces: joined(0, 1, 2) gives "status 0 1 2".
    // Keeping the status in the text makes a call that begins to fail show up as a difference.
    std::ostringstream out;
    out << "status " << status;
    ((out << ' ' << values), ...);
    return out.str();
}

void addMemory(ViSession vi, Snapshot& snapshot) {
    ViInt32 a = 0, b = 0, c = 0, d = 0;
    ViStatus status = QX_PLUGIN(qxFgenVelmar_QueryArbWfmCapabilities)(vi, &a, &b, &c, &d);
    snapshot["QueryArbWfmCapabilities"] = joined(status, a, b, c, d);
    status = QX_PLUGIN(qxFgenVelmar_QueryArbSeqCapabilities)(vi, &a, &b, &c, &d);
    snapshot["QueryArbSeqCapabilities"] = joined(status, a, b, c, d);
    ViReal64 e = 0, f = 0, g = 0;
    status = QX_PLUGIN(qxFgenVelmar_QueryFreqListCapabilities)(vi, &a, &b, &c, &e, &f, &g);
    snapshot["QueryFreqListCapabilities"] = joined(status, a, b, c, e, f, g);
    // Sparse markers are walked like channels, from 1 until the driver refuses the index.
    for (ViInt32 index = 1;; ++index) {
        ViChar name[256] = {};
        if (QX_PLUGIN(qxFgenVelmar_GetSparseMarkerName)(vi, index, sizeof name, name) != VI_SUCCESS)
            break;
        // Filled with -1, so an entry the driver counts but does not write can be told from
        // position 0.
        std::vector<ViInt64> indexes(16, -1);
        ViInt64 count = 0;
        status = QX_PLUGIN(qxFgenVelmar_GetSparseMarkerIndexes)(vi, name, 16, indexes.data(), &count);
        std::ostringstream out;
        out << "status " << status << " count " << count;
        // The count may be larger than the room given, so no more than 16 positions are read,
        // while the text above still shows the full count.
        for (ViInt64 k = 0; k < std::min<ViInt64>(count, 16); ++k)
            out << ' ' << indexes[static_cast<std::size_t>(k)];
        snapshot["SparseMarker " + std::string(name)] = out.str();
        // The marker's name is passed where a channel name would stand.
        const qxtest::Reading destination =
            qxtest::readAttribute(vi, name, IVIFGEN_ATTR_SPARSEMARKER_DESTINATION, IVI_VAL_STRING);
        snapshot["SparseMarker destination " + std::string(name)] =
            joined(destination.status, destination.value);
    }
}

void addGeneration(ViSession vi, Snapshot& snapshot) {
    // 7 is no boolean value, so a call that leaves the result alone shows as 7 and not as "not
    // done".
    ViBoolean done = 7;
    ViStatus status = QX_PLUGIN(qxFgenVelmar_IsDone)(vi, &done);
    snapshot["IsDone"] = joined(status, static_cast<int>(done));
    ViInt32 state = -1;
    status = QX_PLUGIN(qxFgenVelmar_GetHardwareState)(vi, &state);
    snapshot["HardwareState"] = joined(status, state);
}

void addExport(ViSession vi, Snapshot& snapshot) {
    // Asked with size 0 and no buffer, the export answers with the size it needs, or with a
    // negative status.
    const ViInt32 size = QX_PLUGIN(qxFgenVelmar_ExportAttributeConfigurationBuffer)(vi, 0, nullptr);
    // Reports an export above 4 MiB (4194304 bytes) and carries on.
    if (size > (1 << 22))
        ADD_FAILURE() << "an export of " << size << " bytes";
    // At least one byte, so the string has a valid buffer even when the size is a negative status.
    std::string document(static_cast<std::size_t>(std::max(size, 1)), '\0');
    // Where no size came back, the first answer is the status to record.
    const ViStatus status =
        size > 0 ? QX_PLUGIN(qxFgenVelmar_ExportAttributeConfigurationBuffer)(vi, size, document.data())
                 : size;
    // Two exports of the same configuration differ in their time stamp, so it is cut out before
    // comparing. Passing c_str() also ends the text at its first null byte.
    document = std::regex_replace(document.c_str(), std::regex(R"("timeStamp": "[^"]*")"), "");
    std::istringstream lines(document);
    int number = 0;
    // One entry per line lets a difference name the line that changed. An inserted line shifts the
    // numbers of those after it, which then differ too.
    for (std::string line; std::getline(lines, line);)
        snapshot["Export line " + std::to_string(++number)] = line;
    snapshot["Export"] = joined(status, number);
}

}  // namespace

// Reads the whole visible state through the exported functions: attributes under each name of
// their scope, waveform memory, generation and the export.
Snapshot fgenSnapshot(ViSession vi) {
    Snapshot snapshot;
    const std::vector<std::string> channels = channelNames(vi);
    for (const HeaderAttribute& attribute : headerAttributes())
        for (const std::string& where : scopeNames(attribute.scope, channels)) {
            const qxtest::Reading reading =
                qxtest::readAttribute(vi, where.c_str(), attribute.id, attribute.type);
            // carriedConfiguration erases some entries by this exact key, so a change to its form
            // has to be made there as well.
            snapshot[attribute.name + " on \"" + where + "\""] =
                reading.value + " (status " + std::to_string(reading.status) + ")";
        }
    addMemory(vi, snapshot);
    addGeneration(vi, snapshot);
    addExport(vi, snapshot);
    // Reads that were refused leave an error in the session, which would otherwise be taken for
    // one of the next call. A caller that needs the error of an earlier call has to fetch it
    // before the snapshot.
    QX_PLUGIN(qxFgenVelmar_ClearError)(vi);
    return snapshot;
}

// The calibration counterpart of fgenSnapshot. The getters are called with a null status record,
// so just their return value tells of a failure.
Snapshot calSnapshot(std::uint64_t session) {
    Snapshot snapshot;
    for (const std::int32_t procedure : {1, 2, 3}) {
        std::uint32_t scratch = 0;
        const std::int32_t status =
            QX_PLUGIN(qxVelmarCal_CalDataGetScratch)(session, procedure, &scratch, nullptr);
        snapshot["Scratch " + std::to_string(procedure)] = joined(status, scratch);
    }
    for (const std::int32_t type : {0, 1, 2}) {
        std::int64_t date = 0;
        float temperature = 0;
        const std::int32_t status =
            QX_PLUGIN(qxVelmarCal_CalDataGetAdjustmentInfo)(session, type, &date, &temperature, nullptr);
        snapshot["AdjustmentInfo " + std::to_string(type)] = joined(status, date, temperature);
    }
    // Shared by the two calls that follow. If the second one fails without writing, its entry
    // repeats the first one's numbers, with the status showing the failure.
    float first = 0, second = 0;
    std::int32_t status =
        QX_PLUGIN(qxVelmarCal_CalDataGetCalAdcCoefficients)(session, &first, &second, nullptr);
    snapshot["CalAdcCoefficients"] = joined(status, first, second);
    status = QX_PLUGIN(qxVelmarCal_CalDataGetCalAdcReferenceVoltages)(session, &first, &second, nullptr);
    snapshot["CalAdcReferenceVoltages"] = joined(status, first, second);
    char info[512] = {};
    status = QX_PLUGIN(qxVelmarCal_CalDataGetUserInfo)(session, info, sizeof info, nullptr);
    snapshot["UserInfo"] = joined(status, info);
    std::uint16_t value = 0;
    status = QX_PLUGIN(qxVelmarCal_ReadVoltageRefAdjust)(session, &value, nullptr);
    snapshot["VoltageRefAdjust"] = joined(status, value);
    status = QX_PLUGIN(qxVelmarCal_ReadPhaseFrequencyDAC)(session, &value, nullptr);
    snapshot["PhaseFrequencyDAC"] = joined(status, value);
    std::uint32_t code = 0;
    status = QX_PLUGIN(qxVelmarCal_CalDataGetGainDacCode)(session, &code, nullptr);
    snapshot["GainDacCode"] = joined(status, code);
    for (const char* channel : {"0", "1"}) {
        bool enabled = false;
        std::int32_t filter = 0, gainPath = 0, coarse = 0, medium = 0;
        std::uint8_t fineX1 = 0, fineX0p1 = 0;
        std::uint16_t offset = 0;
        status =
            QX_PLUGIN(qxVelmarCal_ReadAfeSettings)(session, channel, &enabled, &filter, &gainPath, &coarse,
                                                   &medium, &fineX1, &fineX0p1, &offset, nullptr);
        // The unary plus turns the 8-bit values into int; a stream would print them as characters
        // otherwise.
        snapshot["AfeSettings " + std::string(channel)] =
            joined(status, enabled, gainPath, coarse, medium, +fineX1, +fineX0p1, offset);
    }
    for (const std::uint32_t sizeOf : {0u, 1u, 2u}) {
        std::uint32_t dataSize = 0;
        // 0 asks for the self-calibration data, 1 for the external and 2 for the user data.
        status = sizeOf == 0
                     ? QX_PLUGIN(qxVelmarCal_ReadSelfCalDataSizeFromHardware)(session, &dataSize, nullptr)
                 : sizeOf == 1
                     ? QX_PLUGIN(qxVelmarCal_ReadExternalCalDataSizeFromHardware)(session, &dataSize, nullptr)
                     : QX_PLUGIN(qxVelmarCal_ReadUserDataSizeFromHardware)(session, &dataSize, nullptr);
        snapshot["BlobSize " + std::to_string(sizeOf)] = joined(status, dataSize);
    }
    return snapshot;
}

// Leaves what can be expected to match between two sessions of which one took over the other's
// configuration, so limits, memory use and progress are dropped.
Snapshot carriedConfiguration(ViSession vi) {
    Snapshot snapshot = fgenSnapshot(vi);
    // Erasing a key that is not there does nothing, so the entries of channel "1" do no harm on a
    // board with one channel.
    for (const char* notCarried :
         {"IsDone", "HardwareState", "QueryArbWfmCapabilities", "QueryArbSeqCapabilities",
          "QueryFreqListCapabilities", "QXFGEN_ATTR_MAX_NUM_WAVEFORMS on \"0\"",
          "QXFGEN_ATTR_MAX_WAVEFORM_SIZE on \"0\"", "QXFGEN_ATTR_MAX_NUM_WAVEFORMS on \"1\"",
          "QXFGEN_ATTR_MAX_WAVEFORM_SIZE on \"1\"",
          "QXFGEN_ATTR_STREAMING_SPACE_AVAILABLE_IN_WAVEFORM on \"0\"",
          "QXFGEN_ATTR_STREAMING_SPACE_AVAILABLE_IN_WAVEFORM on \"1\""})
        snapshot.erase(notCarried);
    // erase returns the next entry, so the iterator stays valid. All entries of the export go,
    // because their line numbers and order need not match, and so does an entry whose value
    // mentions the resource name or alias.
    for (auto line = snapshot.begin(); line != snapshot.end();)
        line = std::regex_search(line->first, std::regex("^Export")) ||
                       std::regex_search(line->second, std::regex(R"x("(resourceName|alias)")x"))
                   ? snapshot.erase(line)
                   : std::next(line);
    return snapshot;
}

std::string snapshotDiff(const Snapshot& before, const Snapshot& after) {
    std::ostringstream out;
    // The keys of both sides together, so an entry that appeared or vanished is reported as
    // "(absent)" on the side that lacks it. The set also keeps the report in a steady order.
    std::set<std::string> keys;
    for (const auto& [key, value] : before)
        keys.insert(key);
    for (const auto& [key, value] : after)
        keys.insert(key);
    for (const std::string& key : keys) {
        const auto was = before.find(key);
        const auto is = after.find(key);
        const std::string wasText = was == before.end() ? "(absent)" : was->second;
        const std::string isText = is == after.end() ? "(absent)" : is->second;
        if (wasText != isText)
            out << key << ": was " << wasText << ", is " << isText << '\n';
    }
    return out.str();
}

std::string exportOf(ViSession vi) {
    // Receives the code that goes with the error text, which the failure message does not use.
    ViStatus code = 0;
    const ViInt32 size = QX_PLUGIN(qxFgenVelmar_ExportAttributeConfigurationBuffer)(vi, 0, nullptr);
    std::string document(static_cast<std::size_t>(std::max(size, 1)), '\0');
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ExportAttributeConfigurationBuffer)(vi, size, document.data()),
              VI_SUCCESS)
        << "the export is refused: " << qxtest::errorText(vi, code);
    // Cuts the string at its terminator, so the null bytes of the buffer do not end up in the
    // document.
    document.resize(std::char_traits<char>::length(document.c_str()));
    return document;
}

namespace {

// Marker position 999, the default waveform written from memory (1000 samples), then one of 64 from a file:
// the commit takes it.
void holdMarkerPositionOnAWaveformFromMemory(ViSession vi, ViInt32 channels) {
    // Position 999 is the last sample of the 1000 per channel written below, and far past the 64
    // of the waveform from the file.
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(vi, "", QXFGEN_ATTR_ARB_MARKER_POSITION, 999),
              VI_SUCCESS);
    const std::vector<double> samples(static_cast<std::size_t>(1000 * channels), 0.25);
    ViInt32 handle = -1;
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateWaveformF64)(vi, "", static_cast<ViInt32>(samples.size()),
                                                        samples.data(), &handle),
              VI_SUCCESS);
    const std::string file = scratchFile("tied.bin");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the driver opens it. It holds 64 zero samples of two bytes per channel, 256 bytes for
    // two channels.
    std::ofstream(file, std::ios::binary) << std::string(sizeof(std::int16_t) * 64 * channels, '\0');
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateWaveformFromFileI16)(vi, "", file.c_str(),
                                                                QXFGEN_VAL_LITTLE_ENDIAN, &handle),
              VI_SUCCESS);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_Commit)(vi), VI_SUCCESS);
}

void replaceFirst(std::string& document, const std::string& from, const std::string& to) {
    const std::size_t found = document.find(from);
    EXPECT_NE(found, std::string::npos) << "the export holds no " << from;
    // Without the text the document stays as it was and the expectation above has already failed.
    if (found != std::string::npos)
        document.replace(found, from.size(), to);
}

}  // namespace

std::string twinExport(const Context& context, const char* text) {
    // A null text is treated as an empty one, which is returned unchanged like the other texts
    // that do not ask for a twin.
    const std::string kind = text ? text : "";
    if (kind != kTwinExport && kind != kTwinExportWithUnknownTerminal &&
        kind != kTwinExportWithMarkerPastTheEnd && kind != kTwinExportWithUnknownStreamingHandle &&
        kind != kTwinExportWithTiedMarkerPosition)
        return kind;
    // A second session of the same model, opened under another resource name, so the export comes
    // from elsewhere than the session under test.
    ViSession twin = VI_NULL;
    const std::string options = "Simulate=1,DriverSetup=Model:" + context.model;
    EXPECT_EQ(qxtest::PluginExports::open("ContractTwin", options.c_str(), &twin), VI_SUCCESS);
    // Puts "PFI0" into the export, which the unknown-terminal variant below replaces.
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureDigitalEdgeStartTrigger)(twin, "PFI0", QXFGEN_VAL_RISING_EDGE),
              VI_SUCCESS);
    if (kind == kTwinExportWithTiedMarkerPosition)
        holdMarkerPositionOnAWaveformFromMemory(twin, context.channels);
    std::string document = exportOf(twin);
    // The document is plain text by now, so the twin can go before it is edited.
    qxtest::PluginExports::close(twin);
    if (kind == kTwinExportWithUnknownTerminal)
        replaceFirst(document, "\"PFI0\"", "\"NoSuchTerminal\"");
    // The faulty entry is put first in the list. It ends in a comma, so the list must already hold
    // an attribute for the document to stay well formed.
    const std::string firstAttribute = "\"attributes\": [";
    // The markers run from Marker0 to Marker3, so Marker4 is one past the last.
    if (kind == kTwinExportWithMarkerPastTheEnd)
        replaceFirst(document, firstAttribute,
                     firstAttribute + R"({"id": 1250706, "name": "IVIFGEN_ATTR_SPARSEMARKER_WFMHANDLE", )"
                                      R"("channel": "Marker4", "value": 0},)");
    if (kind == kTwinExportWithUnknownStreamingHandle)
        replaceFirst(document, firstAttribute,
                     firstAttribute + R"({"id": 1150324, "name": "QXFGEN_ATTR_STREAMING_WAVEFORM_HANDLE", )"
                                      R"("channel": "0", "value": 4242},)");
    return document;
}

void remakeArbWaveform(Args& a, const FunctionLine&) {
    // As many samples as sampleCount describes, so calls on the new waveform fit its size.
    const std::vector<double> samples(static_cast<std::size_t>(kSamplesPerChannel * a.context.channels),
                                      0.25);
    ViInt32 handle = -1;
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateWaveformF64)(a.vi, "", static_cast<ViInt32>(samples.size()),
                                                        samples.data(), &handle),
              VI_SUCCESS);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(a.vi, QXFGEN_VAL_OUTPUT_ARB), VI_SUCCESS);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureArbWaveform)(a.vi, "", handle, 1.0, 0.0), VI_SUCCESS);
}

RowSession::RowSession(const std::string& model, Precondition precondition, bool calibration)
    : model(model), precondition(precondition) {
    // Starts from a fresh simulated system and with no error kept outside a session, so nothing of
    // an earlier row shows in this one.
    qxsysapi::testing::reset();
    Ivi_ClearErrorInfo(VI_NULL);
    // A calibration row needs no generator session: it returns before one is opened, and of the
    // preconditions just the closed handle makes a difference.
    if (calibration) {
        EXPECT_EQ(QX_PLUGIN(qxVelmarCal_OpenSimulatedSession)(&context.cal, nullptr), 0);
        if (precondition == Precondition::kClosedHandle) {
            // context.cal keeps its value, because the row wants to pass a handle that was valid
            // once.
            QX_PLUGIN(qxVelmarCal_CloseSession)(context.cal, nullptr);
            closed = true;
            context.closed = true;
            context.closed = true;
        }
        return;
    }
    context.model = model;
    const std::string options = "Simulate=1,DriverSetup=Model:" + model;
    EXPECT_EQ(qxtest::PluginExports::open(kResourceName, options.c_str(), &context.vi), VI_SUCCESS);
    // The channel count and memory size have to be known before reach(), as makeResources sizes
    // its waveforms by the channels.
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViInt32)(context.vi, "", IVI_ATTR_CHANNEL_COUNT,
                                                          &context.channels),
              VI_SUCCESS);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViInt32)(context.vi, "0", QXFGEN_ATTR_MAX_WAVEFORM_SIZE,
                                                          &context.maxWaveformSize),
              VI_SUCCESS);
    reach();
}

RowSession::~RowSession() {
    // The session was closed on the way to its precondition, and closing it again has to be
    // avoided.
    if (closed)
        return;
    if (context.cal)
        QX_PLUGIN(qxVelmarCal_CloseSession)(context.cal, nullptr);
    if (context.vi)
        qxtest::PluginExports::close(context.vi);
    qxsysapi::testing::reset();
}

// Creates one of each resource the table can name, and stores the handles where Args::r finds
// them.
void RowSession::makeResources() {
    const ViSession vi = context.vi;
    const std::vector<double> samples(static_cast<std::size_t>(kSamplesPerChannel * context.channels), 0.25);
    const auto count = static_cast<ViInt32>(samples.size());
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateWaveformF64)(vi, "", count, samples.data(), &context.waveform), 0);
    // A second waveform like the first, which no sequence or configuration here refers to.
    EXPECT_EQ(
        QX_PLUGIN(qxFgenVelmar_CreateWaveformF64)(vi, "", count, samples.data(), &context.spareWaveform), 0);
    // Allocated and left unwritten, by handle and then by name.
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_AllocateWaveform)(vi, "", count, &context.blankWaveform), 0);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_AllocateNamedWaveform)(vi, "", "blank", count), 0);
    for (const char* name : {"named", "other"})
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_WriteNamedWaveformF64)(vi, "", name, count, samples.data()), 0);
    // The sequence plays the first waveform in both steps, once and then twice, so that waveform
    // is in use while the spare one is not.
    const ViInt32 handles[] = {context.waveform, context.waveform};
    const ViInt32 loops[] = {1, 2};
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateArbSequence)(vi, 2, handles, loops, &context.sequence), 0);
    const ViReal64 frequencies[] = {1e3, 2e3};
    const ViReal64 durations[] = {1e-3, 1e-3};
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateFreqList)(vi, QXFGEN_VAL_WFM_SINE, 2, frequencies, durations,
                                                     &context.frequencyList),
              0);
    // Two scripts in one text, each playing a named waveform of its own. The script precondition
    // selects "spare".
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_WriteScript)(
                  vi, "", "script spare generate named end script script other generate named end script"),
              0);
}

void RowSession::reach() {
    const ViSession vi = context.vi;
    // This state is a session just after opening, without resources or a commit.
    if (precondition == Precondition::kOpened)
        return;
    makeResources();
    // Done for all the remaining states; those with another output mode configure theirs on top of
    // it.
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureArbWaveform)(vi, "", context.waveform, 1.0, 0.0), 0);
    switch (precondition) {
        case Precondition::kFresh:
        case Precondition::kOpened:
        case Precondition::kArbGenerating:
        case Precondition::kForkedChild:
            break;
        case Precondition::kSeqGenerating:
            EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(vi, QXFGEN_VAL_OUTPUT_SEQ), 0);
            EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureArbSequence)(vi, "", context.sequence, 1.0, 0.0), 0);
            break;
        case Precondition::kScriptGenerating:
            EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(vi, QXFGEN_VAL_OUTPUT_SCRIPT), 0);
            EXPECT_EQ(
                QX_PLUGIN(qxFgenVelmar_SetAttributeViString)(vi, "", QXFGEN_ATTR_SCRIPT_TO_GENERATE, "spare"),
                0);
            break;
        case Precondition::kFuncGenerating:
            EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(vi, QXFGEN_VAL_OUTPUT_FUNC), 0);
            EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureStandardWaveform)(vi, "", QXFGEN_VAL_WFM_SINE, 1.0, 0.0,
                                                                        1e6, 0.0),
                      0);
            break;
        case Precondition::kFreqListGenerating:
            EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(vi, QXFGEN_VAL_OUTPUT_FREQ_LIST), 0);
            EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureFreqList)(vi, "", context.frequencyList, 1.0, 0.0, 0.0),
                      0);
            break;
        // A marker position set before the sparse marker "edge" is refused by the commit alone.
        case Precondition::kAfterRefusedCommit: {
            // With 64 samples per channel the last position is 63, so position 64 is one past the
            // end.
            EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(vi, "", QXFGEN_ATTR_ARB_MARKER_POSITION,
                                                                  kSamplesPerChannel),
                      0);
            const ViInt64 inside = 8;
            EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureSparseMarker)(vi, "edge", context.waveform, 1, &inside,
                                                                    "PFI0"),
                      0);
            // This commit has to fail; a success would mean the row does not start from the state
            // it names.
            EXPECT_LT(QX_PLUGIN(qxFgenVelmar_Commit)(vi), 0);
            // Takes the bad position back, because the commit shared by all states below must
            // succeed.
            EXPECT_EQ(
                QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(vi, "", QXFGEN_ATTR_ARB_MARKER_POSITION, -1), 0);
            break;
        }
        case Precondition::kClosedHandle:
            // Returns before the commit, which needs an open session. context.vi keeps the old
            // handle for the row to pass.
            qxtest::PluginExports::close(vi);
            closed = true;
            return;
    }
    ViStatus code = 0;
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_Commit)(vi), 0) << qxtest::errorText(vi, code);
    // The states that generate also include the forked child, which starts out like the arbitrary
    // waveform state.
    const bool generating = precondition != Precondition::kFresh && precondition != Precondition::kOpened &&
                            precondition != Precondition::kAfterRefusedCommit;
    if (generating) {
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_InitiateGeneration)(vi), 0) << qxtest::errorText(vi, code);
    }
    // The refused commit leaves an error in the session, and the row must begin without one, so
    // that an error found later comes from the call under test.
    QX_PLUGIN(qxFgenVelmar_ClearError)(vi);
}

}  // namespace contractTable
