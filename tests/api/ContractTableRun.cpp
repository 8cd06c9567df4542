// The rows of the contract table and what each asserts.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <limits>
#include <mutex>
#include <set>
#include <thread>

#include "qxwgen/waveform/WaveformNaming.h"
#include "tests/api/ContractTable.h"
#include "tests/api/LoadedPlugin.h"
#include "tests/support/StatusCodes.h"

namespace contractTable {

namespace {

bool generating(Precondition precondition) {
    return kGeneratingPreconditions.count(precondition) != 0;
}

bool takesSession(const FunctionLine& line) {
    return line.errors != ErrorSource::kThread && !line.unreachable && !line.opensSession &&
           (line.errors != ErrorSource::kCalStatus ||
            (!line.params.empty() && line.params[0].kind == Kind::kHandle &&
             line.params[0].name == std::string("session")));
}

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string identifier(const std::string& text) {
    std::string name;
    for (const char c : text)
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
    return name;
}

std::string shortName(const std::string& function) {
    for (const std::string prefix : {"qxFgenVelmar_", "qxVelmarCal_"})
        if (function.starts_with(prefix))
            return (prefix == "qxVelmarCal_" ? "Cal" : "") + function.substr(prefix.size());
    return function;
}

std::string modelName(const std::string& model) {
    return model.find("2CH") != std::string::npos   ? "2CH"
           : model.find("1CH") != std::string::npos ? "1CH"
                                                    : "Sim";
}

// What a precondition shows before any row runs: its snapshot, the handle the next waveform gets, and the
// answers that differ between two sessions reaching it (a temperature, a time).
struct Reference {
    Snapshot snapshot;
    ViInt32 nextHandle = -1;
    std::set<std::string> changing;
};

ViInt32 nextHandle(const Context& context) {
    const std::vector<double> samples(static_cast<std::size_t>(64 * context.channels), 0.5);
    ViInt32 handle = -1;
    QX_PLUGIN(qxFgenVelmar_CreateWaveformF64)
    (context.vi, "", static_cast<ViInt32>(samples.size()), samples.data(), &handle);
    return handle;
}

const Reference& referenceOf(const std::string& model, Precondition precondition) {
    static std::map<std::pair<std::string, Precondition>, Reference> references;
    const auto key = std::make_pair(model, precondition);
    const auto found = references.find(key);
    if (found != references.end())
        return found->second;
    Reference reference;
    Snapshot second;
    {
        RowSession session(model, precondition, false);
        reference.snapshot = fgenSnapshot(session.context.vi);
        reference.nextHandle = nextHandle(session.context);
    }
    {
        RowSession session(model, precondition, false);
        second = fgenSnapshot(session.context.vi);
    }
    for (const auto& [name, value] : reference.snapshot)
        if (second[name] != value)
            reference.changing.insert(name);
    return references.emplace(key, std::move(reference)).first->second;
}

Snapshot without(Snapshot snapshot, const std::set<std::string>& keys) {
    for (const std::string& key : keys)
        snapshot.erase(key);
    return snapshot;
}

// A call on a closed handle is described in the calling thread's own error information.
std::string errorTextOf(const FunctionLine& line, Args& args, bool closed) {
    ViStatus code = 0;
    switch (line.errors) {
        case ErrorSource::kSession:
            return qxtest::errorText(closed ? VI_NULL : args.vi, code);
        case ErrorSource::kThread:
            return qxtest::errorText(VI_NULL, code);
        case ErrorSource::kCalStatus:
            return args.statusDetail();
        case ErrorSource::kRecord: {
            const ViChar* record = args.out<ViChar>(static_cast<int>(line.params.size()));
            return record ? record : "";
        }
    }
    return "";
}

void expectCommitsAndInitiates(Args& args, const FunctionLine& line) {
    const ViSession vi = args.vi;
    QX_PLUGIN(qxFgenVelmar_AbortGeneration)(vi);
    if (line.restore)
        line.restore(args, line);
    else if (args.context.waveform < 0)
        remakeArbWaveform(args, line);
    ViStatus code = 0;
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_Commit)(vi), VI_SUCCESS)
        << "no longer commits: " << qxtest::errorText(vi, code);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_InitiateGeneration)(vi), VI_SUCCESS)
        << "no longer initiates: " << qxtest::errorText(vi, code);
    QX_PLUGIN(qxFgenVelmar_AbortGeneration)(vi);
}

void expectStillGenerating(ViSession vi) {
    ViBoolean done = VI_TRUE;
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_IsDone)(vi, &done), VI_SUCCESS);
    EXPECT_EQ(done, VI_FALSE) << "an on-the-fly change ended the generation";
}

void expectNothingChanged(const Row& row, RowSession& session, const Snapshot& calBefore) {
    if (session.context.cal) {
        EXPECT_EQ(snapshotDiff(calBefore, calSnapshot(session.context.cal)), "")
            << "a refused call changed these";
        std::uint32_t channels = 0;
        EXPECT_EQ(QX_PLUGIN(qxVelmarCal_GetNumberOfChannels)(session.context.cal, &channels, nullptr), 0);
        return;
    }
    const Reference& reference = referenceOf(row.model, row.precondition);
    const Snapshot after = without(fgenSnapshot(session.context.vi), reference.changing);
    EXPECT_EQ(snapshotDiff(without(reference.snapshot, reference.changing), after), "")
        << "a refused call changed these";
    EXPECT_EQ(nextHandle(session.context), reference.nextHandle)
        << "a refused call changed the handle the next waveform gets";
}

// A value the session takes now and its next commit refuses, as a user's mistake naming it.
void expectRefusedAtCommit(ViSession vi, const std::vector<std::string>& named) {
    ViStatus stored = 0;
    const ViStatus commit = QX_PLUGIN(qxFgenVelmar_Commit)(vi);
    SCOPED_TRACE("taken, then the commit answered " + std::to_string(commit));
    expectUserRefusal(commit, qxtest::errorText(vi, stored), named);
}

// A ViBoolean other than VI_TRUE that was taken leaves the session as VI_FALSE does.
void expectActsAsFalse(const Row& row, RowSession& session) {
    RowSession withFalse(row.model, row.precondition, false);
    Wrong wrong = row.wrong;
    wrong.number = VI_FALSE;
    Args args(*row.line, withFalse.context, wrong);
    ASSERT_GE(row.line->call(args), 0) << "VI_FALSE refused";
    const Reference& reference = referenceOf(row.model, row.precondition);
    EXPECT_EQ(snapshotDiff(without(fgenSnapshot(withFalse.context.vi), reference.changing),
                           without(fgenSnapshot(session.context.vi), reference.changing)),
              "")
        << "a ViBoolean of 2 was taken as something other than VI_FALSE";
}

// A status record without a buffer takes the code and no detail: it has no room to write into.
void expectCodeInBufferlessRecord(std::int32_t code, Args& args, const BufferlessRecord& record) {
    expectUserRefusal(code, "(a record without a buffer holds no detail)", {});
    EXPECT_EQ(args.status()->code, code) << "the record does not hold the code returned";
    EXPECT_TRUE(args.statusUntouched(record.capacity)) << "a record without a buffer was given one";
}

Wrong withExtra(const Row& row) {
    Wrong wrong = row.wrong;
    if (row.extra) {
        wrong.numbers = row.extra->numbers;
        wrong.texts = row.extra->texts;
    }
    return wrong;
}

}  // namespace

void expectUserRefusal(std::int32_t code, const std::string& text, const std::vector<std::string>& named) {
    EXPECT_LT(code, 0) << "accepted";
    for (const std::int32_t fault : {qxtest::kErrorSoftwareFault, qxtest::kIviCannotRecover,
                                     qxtest::kPlatformSoftwareFault, qxtest::kIviPlatformSoftwareFault})
        EXPECT_NE(code, fault) << "a user's mistake answered as the driver's own fault: " << text;
    EXPECT_FALSE(text.empty()) << "the refusal has no text";
    if (named.empty())
        return;
    const bool names = std::any_of(named.begin(), named.end(), [&](const std::string& given) {
        return lowered(text).find(lowered(given)) != std::string::npos;
    });
    EXPECT_TRUE(names) << "the text names none of " << ::testing::PrintToString(named) << ": " << text;
}

namespace {

// The whole number the wrong argument gives, if it gives one.
std::optional<long long> integerGiven(const Wrong& wrong) {
    if (wrong.integer)
        return wrong.integer;
    std::optional<double> number = wrong.number;
    if (const auto inArray = wrong.numbers.find(wrong.index); !number && inArray != wrong.numbers.end())
        number = inArray->second;
    if (number && std::isfinite(*number) && std::trunc(*number) == *number && std::abs(*number) < 9.2e18)
        return static_cast<long long>(*number);
    return std::nullopt;
}

// Whether the text shows the number whole, not as part of a longer one nor as the digits of a negative one.
bool showsNumber(const std::string& text, const std::string& number) {
    const auto isDigit = [&](std::size_t at) {
        return std::isdigit(static_cast<unsigned char>(text[at])) != 0;
    };
    for (auto found = text.find(number); found != std::string::npos; found = text.find(number, found + 1))
        if ((found == 0 || (!isDigit(found - 1) && text[found - 1] != '-')) &&
            (found + number.size() == text.size() || !isDigit(found + number.size())))
            return true;
    return false;
}

// A refusal names what the caller gave as it was given: never the name the driver made for a waveform made
// without one, nor a negative number printed as its unsigned form, nor a 64-bit one cut to 32 bits.
void expectNamedAsGiven(const std::string& text, const Wrong& wrong) {
    const std::string generated(qxwgen::kGeneratedWaveformNamePrefix);
    EXPECT_EQ(text.find(generated), std::string::npos) << "names a waveform by the driver's name for it";
    const std::optional<long long> given = integerGiven(wrong);
    if (!given)
        return;
    if (*given < 0) {
        EXPECT_FALSE(showsNumber(text, std::to_string(static_cast<std::uint32_t>(*given))))
            << *given << " printed as an unsigned 32-bit number";
        EXPECT_FALSE(showsNumber(text, std::to_string(static_cast<std::uint64_t>(*given))))
            << *given << " printed as an unsigned 64-bit number";
    }
    using Int32 = std::numeric_limits<std::int32_t>;
    if (*given >= Int32::min() && *given <= Int32::max())
        return;
    // The end may be a limit the text gives beside the value; without the value it stands for it.
    for (const long long end : {static_cast<long long>(Int32::min()), static_cast<long long>(Int32::max())})
        EXPECT_FALSE(showsNumber(text, std::to_string(end)) && !showsNumber(text, std::to_string(*given)))
            << *given << " printed as " << end;
}

// A calibration refusal names what was given beyond its code's sentence; only an operation the board does
// not have needs nothing more.
void expectCalElaboration(std::int32_t code, const std::string& detail) {
    constexpr std::int32_t kNotSupported = -52002;
    if (code == kNotSupported)
        return;
    EXPECT_EQ(detail.find(R"("elaboration":"")"), std::string::npos) << "the refusal names nothing";
}

// A thread that holds the IVI session lock of vi until it goes.
class SessionLockHolder {
public:
    explicit SessionLockHolder(ViSession vi)
        : thread_([this, vi] {
              Ivi_LockSession(vi, nullptr);
              std::unique_lock<std::mutex> lock(mutex_);
              held_ = true;
              changed_.notify_all();
              changed_.wait(lock, [this] { return released_; });
              Ivi_UnlockSession(vi, nullptr);
          }) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return held_; });
    }
    ~SessionLockHolder() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            released_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    SessionLockHolder(const SessionLockHolder&) = delete;
    SessionLockHolder& operator=(const SessionLockHolder&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;
    bool released_ = false;
    std::thread thread_;
};

// The call made in a child forked while a parent's thread held the session's lock: the handle is the parent's,
// refused at once as unknown, before any lock. The wait only tells a refusal from a child that hangs.
void expectRefusedInForkedChild(const FunctionLine& line, Args& args) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    pid_t child = -1;
    {
        const SessionLockHolder holder(args.context.vi);
        child = ::fork();
        if (child == 0) {
            const std::int32_t code = line.call(args);
            (void)!::write(ends[1], &code, sizeof code);
            ::_exit(0);
        }
    }
    ::close(ends[1]);
    pollfd answered{ends[0], POLLIN, 0};
    std::int32_t code = 0;
    const bool answer =
        ::poll(&answered, 1, 30000) == 1 && ::read(ends[0], &code, sizeof code) == sizeof code;
    ::close(ends[0]);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ASSERT_TRUE(answer) << "the child did not answer";
    EXPECT_EQ(code, qxtest::kIviInvalidSessionHandle) << "the parent's session answered in the child";
}

}  // namespace

void runRow(const Row& row) {
    const FunctionLine& line = *row.line;
    if (line.unreachable)
        GTEST_SKIP() << line.unreachable;
    const bool calibration = line.group == Group::kCalibration;
    if (!calibration && row.precondition != Precondition::kClosedHandle &&
        row.precondition != Precondition::kForkedChild)
        referenceOf(row.model, row.precondition);
    RowSession session(row.model, row.precondition, calibration);
    if (row.precondition == Precondition::kForkedChild) {
        // A line that would close a session of its own gives the row's, as it does for a closed one.
        Context inherited = session.context;
        inherited.closed = true;
        const Wrong none{};
        Args args(line, inherited, none);
        return expectRefusedInForkedChild(line, args);
    }
    const Snapshot calBefore = calibration && !session.closed ? calSnapshot(session.context.cal) : Snapshot{};
    const Wrong wrong = withExtra(row);
    Args args(line, session.context, wrong);
    const std::int32_t code = line.call(args);
    const std::string text = errorTextOf(line, args, session.closed);
    SCOPED_TRACE("answered " + std::to_string(code) + ": " + text);

    if (wrong.bufferlessStatus)
        return expectCodeInBufferlessRecord(code, args, *wrong.bufferlessStatus);
    if (wrong.invalidName) {
        EXPECT_EQ(code, calibration ? qxtest::kInvalidText : qxtest::kIviInvalidText)
            << "not refused as a text that is not valid";
    }
    if (session.closed && line.anyHandle) {
        EXPECT_GE(code, 0) << "refused a closed handle it answers for";
        return;
    }
    if (session.closed) {
        expectUserRefusal(code, text, {});
        return;
    }
    const bool soundRefused = wrong.index < 0 && !row.extra && line.refusedIn.count(row.precondition) != 0;
    const bool mustRefuse = wrong.index >= 0 || soundRefused ||
                            (row.extra && !row.extra->named.empty() && !row.extra->refusedNowOrAtCommit) ||
                            (line.sound == Sound::kRefused && !generating(row.precondition));
    const bool mayRefuse = line.sound != Sound::kAccepted || (row.extra && row.extra->refusedNowOrAtCommit);
    if (code >= 0 && wrong.checkedAtCommit && !calibration)
        return expectRefusedAtCommit(session.context.vi, wrong.named);
    if (code >= 0 && wrong.flag && line.errors == ErrorSource::kSession && !line.endsSession)
        return expectActsAsFalse(row, session);
    if (mustRefuse || (code < 0 && mayRefuse)) {
        expectUserRefusal(code, text, row.extra ? row.extra->named : wrong.named);
        expectNamedAsGiven(text, wrong);
        if (code >= 0)
            return;
        if (line.errors == ErrorSource::kCalStatus)
            expectCalElaboration(code, text);
        expectNothingChanged(row, session, calBefore);
        if (row.extra && row.extra->after)
            row.extra->after(args, line);
        if (!calibration)
            expectCommitsAndInitiates(args, line);
        return;
    }
    EXPECT_GE(code, 0) << "the sound call was refused";
    if (code < 0)
        return;
    if (line.effect)
        line.effect(args, line);
    if (row.extra && row.extra->after)
        row.extra->after(args, line);
    if (calibration || line.endsSession)
        return;
    if (generating(row.precondition) && !line.endsGeneration)
        expectStillGenerating(session.context.vi);
    if (row.extra && row.extra->refusedNowOrAtCommit) {
        ViStatus stored = 0;
        const ViStatus commit = QX_PLUGIN(qxFgenVelmar_Commit)(session.context.vi);
        expectUserRefusal(commit, qxtest::errorText(session.context.vi, stored), row.extra->named);
        return;
    }
    expectCommitsAndInitiates(args, line);
}

std::vector<Row> rowsOf(const std::string& model, bool calibration) {
    std::vector<Row> rows;
    const auto add = [&](const FunctionLine& line, const Wrong& wrong, Precondition precondition,
                         const ExtraRow* extra = nullptr) {
        const std::string label = extra ? extra->label : wrong.index < 0 ? "Sound" : wrong.label;
        rows.push_back({&line, wrong, precondition, model, extra,
                        identifier(shortName(line.name)) + "_" + identifier(label) + "_" +
                            preconditionName(precondition) + "_" + modelName(model)});
    };
    static const Precondition kSoundPreconditions[] = {Precondition::kFresh,
                                                       Precondition::kArbGenerating,
                                                       Precondition::kSeqGenerating,
                                                       Precondition::kScriptGenerating,
                                                       Precondition::kFuncGenerating,
                                                       Precondition::kFreqListGenerating,
                                                       Precondition::kAfterRefusedCommit};
    for (const FunctionLine& line : allLines()) {
        if ((line.group == Group::kCalibration) != calibration)
            continue;
        const bool onSession = takesSession(line) && !calibration;
        for (const Precondition precondition : kSoundPreconditions)
            if (precondition == Precondition::kFresh || onSession)
                add(line, Wrong{}, precondition);
        if (line.unreachable)
            continue;
        for (std::size_t index = 0; index < line.params.size(); ++index)
            for (const Wrong& wrong : wrongsOf(static_cast<int>(index + 1), line.params[index]))
                add(line, wrong, Precondition::kFresh);
        if (takesSession(line)) {
            add(line, Wrong{}, Precondition::kClosedHandle);
            add(line, Wrong{}, Precondition::kForkedChild);
        }
    }
    static const std::vector<ExtraRow> extras = extraRows();
    for (const ExtraRow& extra : extras) {
        const FunctionLine& line = lineOf(extra.function);
        if ((line.group == Group::kCalibration) != calibration)
            continue;
        add(line, Wrong{}, extra.precondition, &extra);
    }
    return rows;
}

const std::vector<FunctionLine>& allLines() {
    static const std::vector<FunctionLine> lines = [] {
        std::vector<FunctionLine> all;
        for (auto&& group : {attributeLines(), configurationLines(), waveformLines(), sequenceScriptLines(),
                             generationLines(), importExportLines(), utilityLines(), calibrationLines()})
            all.insert(all.end(), group.begin(), group.end());
        return all;
    }();
    return lines;
}

const FunctionLine& lineOf(const std::string& function) {
    for (const FunctionLine& line : allLines())
        if (line.name == function)
            return line;
    ADD_FAILURE() << function << " has no line";
    return allLines().front();
}

}  // namespace contractTable
