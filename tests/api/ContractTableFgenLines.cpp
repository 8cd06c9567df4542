// Every function of the generation interface, one line each: its parameters by kind, with the sound value.
#include <cmath>
#include <cstring>
#include <fstream>

#include "platform/qxsysapi/testing/QxSysApiTesting.h"
#include "tests/api/ContractTable.h"
#include "tests/api/LoadedPlugin.h"

namespace contractTable {

namespace {

// Wraps a parameter list so that it can travel as one argument of QX_LINE: the commas between the
// parameters sit inside these parentheses, where the preprocessor does not split on them, while a
// bare braced list would be torn apart at each comma. With nothing between the parentheses it
// yields an empty vector, as for the functions that take the session alone.
#define QX_PARAMS(...)   \
    std::vector<Param> { \
        __VA_ARGS__      \
    }
// Builds a row from one function name, which serves both as the row's text and as the function
// looked up in the plugin, so the two cannot drift apart. The trailing arguments go inside the
// lambda and are evaluated at each call, against the Args of that call. Indexes count the entries
// of params from 1 and leave the session out: a.s(1), a.i(2), a.i(3) are channel, attribute and
// value. The lambda captures nothing, so these arguments may use `a` and namespace-scope names but
// not a local such as g or file; params may use both.
#define QX_LINE(group, function, params, ...)                                                               \
    FunctionLine {                                                                                          \
#function, group, params, [](Args & a) -> std::int32_t { return QX_PLUGIN(function)(__VA_ARGS__); } \
    }

// The markers here take the row by value and hand it back, so they nest around QX_LINE in the
// middle of an initializer list, as in either(endingGeneration(...)). This one is for a call that,
// once accepted, leaves the session no longer generating, such as AbortGeneration. The flag
// describes what an accepted call does; whether the call is accepted in a given state is a
// separate marking.
FunctionLine endingGeneration(FunctionLine line) {
    line.endsGeneration = true;
    return line;
}
// Sets both flags because a session that is gone cannot be generating either: a reader of the row
// that looks at endsGeneration alone still learns that the generation has stopped. The two close
// rows use it.
FunctionLine endingSession(FunctionLine line) {
    line.endsSession = true;
    line.endsGeneration = true;
    return line;
}
// For the GQ_ rows that open or close a session. Such a call leaves no open session to question
// about its failure, and each of these functions has a description buffer of its own.
// GQ_qxFgenVelmar_GetError stays unmarked although it has a description too, since there the text
// is the very result asked for and the session is still open.
FunctionLine recorded(FunctionLine line) {
    line.errors = ErrorSource::kRecord;
    return line;
}
// For rows whose call never passes a.vi, so that no session could hold the failure. The GQ_ forms
// that open a session do not pass one either, but they are marked with recorded instead. Both
// markers write the same field, so the outer one would win if they were nested.
FunctionLine sessionless(FunctionLine line) {
    line.errors = ErrorSource::kThread;
    return line;
}
// The document describes the arbitrary-waveform and standard-function output modes only.
FunctionLine exportedOnlyInArbAndFuncModes(FunctionLine line) {
    // The three states listed are those where the board generates from a sequence, a script or a
    // frequency list. A state left out of the list keeps whatever the row expects of it otherwise,
    // so a new generating mode that the export does not cover has to be added here.
    return refusedWhere(std::move(line), {Precondition::kSeqGenerating, Precondition::kScriptGenerating,
                                          Precondition::kFreqListGenerating});
}
// A software trigger reaches a running generation only.
FunctionLine sentWhileGenerating(FunctionLine line) {
    // These are the states in which nothing is being generated: a session just opened, and one
    // whose commit was refused. Both rows that send a software trigger use this marker. It is the
    // mirror image of refusedWhileGenerating, so putting both on one row would leave it no state
    // to succeed in.
    return refusedWhere(std::move(line), {Precondition::kFresh, Precondition::kAfterRefusedCommit});
}
// Only the session whose commit was refused carries the sparse marker "edge", and none while it generates.
FunctionLine namingTheRefusedCommitsMarker(FunctionLine line) {
    // The two steps have to add up: the first rules out the generating states and the second the
    // fresh session, which leaves the state after a refused commit as the one where "edge" can be
    // found.
    line = refusedWhileGenerating(std::move(line));
    return refusedWhere(std::move(line), {Precondition::kFresh});
}
// Attaches what has to happen after the call: a check that the value arrived, or the closing of a
// session the call opened. A row holds one effect, so a second withEffect around the same row
// replaces the first. A row that needs both a check and a clean-up must do them in one callable.
FunctionLine withEffect(FunctionLine line, Effect effect) {
    line.effect = std::move(effect);
    return line;
}

// The sound open of another simulated board, closed again by the row.
constexpr char kOtherBoard[] = "ContractOther";
// The sound option string of the functions that open a session with options. With Simulate=1 they
// open without hardware. Its wrong counterpart in those rows is "Simulate=1,NoSuchOption=1", which
// keeps the simulation and differs by one unknown name, so that the refusal can be traced to that
// name.
constexpr char kOtherOptions[] = "Simulate=1,DriverSetup=Model:6634 (1CH)";

// The other board is simulated by its option string; without one, the default simulated board "" is the
// sound resource, so that the option string alone is wrong.
ViRsrc resourceBesideOptions(Args& a, int optionString) {
    // optionString is the position of the option string among the row's parameters, 4 in each row
    // that calls this. If a.s(4) is null the resource becomes "", otherwise it is a.s(1), which
    // may itself be null when the resource name is the argument under test. The cast is needed
    // because ViRsrc points to non-const characters; the callee must not write through it, as ""
    // is a literal.
    return const_cast<ViRsrc>(a.s(optionString) ? a.s(1) : "");
}

// The effect of the rows that open a session: without it a successful open would leave a second
// session behind for the rows that follow. newVi stands at position 4 in the plain init rows and
// at 5 in those with options, so the search covers both without being told which row it serves. An
// index that gives no pointer, or a handle of 0, is passed over.
void closeOpened(Args& a, const FunctionLine&) {
    // The opened handle is the first output parameter.
    for (int index = 1; index <= 6; ++index)
        if (ViSession* opened = a.out<ViSession>(index); opened && *opened) {
            // Returning after the first handle keeps the session from being closed twice.
            qxtest::PluginExports::close(*opened);
            return;
        }
}

// The board coerces a frequency to its step: the header promises the value to a part in 1e9.
void expectReadBack(ViSession vi, const char* channel, ViAttr id, double expected) {
    // The value starts at 0, so a read that fails without writing anything shows up in the
    // comparison as well, unless 0 was expected. Both checks are EXPECT and not ASSERT: a failed
    // read is reported and the comparison still runs, which shows the value that came back.
    ViReal64 value = 0;
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViReal64)(vi, channel, id, &value), VI_SUCCESS);
    // The tolerance scales with the value: 2e6 may be off by 2e-3, 100e6 by 0.1 and a gain of 0.5
    // by 5e-10. The absolute value matters, since a negative expectation would otherwise give a
    // negative tolerance that no reading can meet. An expected 0 allows no deviation.
    EXPECT_NEAR(value, expected, std::fabs(expected) * 1e-9) << "not read back";
}

// Makes an effect for rows where the expected number is written out beside the sound value, as 2e6
// is in ConfigureFrequency. The attribute read differs from the function called, so this shows
// that the configuring function reached the attribute behind it. If a row's sound value changes,
// the number given here must change with it.
Effect readsBack(ViAttr id, const char* channel, double expected) {
    // The capture copies the pointer to the channel name, not its characters, and the effect runs
    // long after this function has returned. The name must therefore be a string literal, or
    // something else that lives as long as the table.
    return [=](Args& a, const FunctionLine&) { expectReadBack(a.vi, channel, id, expected); };
}

// The attribute the row set, read back where it was set (a blank name: the first channel).
void readsBackTheValueSet(Args& a, const FunctionLine&) {
    // Takes what it expects from the arguments of the call itself, so it needs no number of its
    // own. It relies on the order channel, attribute, value at positions 1, 2 and 3, and on the
    // attribute being a ViReal64. A null or an empty name both become "0", because the set may
    // reach several channels while the read needs one to look at.
    const std::string where = a.s(1) && *a.s(1) ? a.s(1) : "0";
    expectReadBack(a.vi, where.c_str(), static_cast<ViAttr>(a.i(2)), a.r(3));
}

// For calls that wipe the waveform memory, such as the resets, the self test, Disable and
// ClearArbMemory. Other rows name waveforms by handle or by name and expect them to exist, so the
// row carries the function that makes the waveform again. Without it, the rows run afterwards on
// the same session would be refused for a missing waveform and not for the argument under test.
FunctionLine forgettingWaveforms(FunctionLine line) {
    // The same flag that endingGeneration sets, so a row needs just one of the two markers.
    line.endsGeneration = true;
    line.restore = remakeArbWaveform;
    return line;
}

// An import replaces the memory with its document's waveforms, which a twin's export has none of; the memory
// cannot be cleared while the board generates.
FunctionLine importing(FunctionLine line) {
    // The two markings speak of different cases and do not contradict each other: the refusal
    // holds while the board generates, the loss of the waveforms holds for an import that goes
    // through. The row for ClearArbMemory has the same pair.
    return refusedWhileGenerating(forgettingWaveforms(std::move(line)));
}

// A board of the system configuration, listed for the one call: a simulated session is not listed.
std::int32_t onListedBoard(const std::function<std::int32_t()>& call) {
    // The name PXI1Slot2 has to match the sound resourceName of the two rows that call this, which
    // ask about a board by name. Their wrong name, NoSuchBoard, is not in the list and must stay
    // out of it.
    qxsysapi::testing::FixtureBoard board =
        qxsysapi::testing::fixtureBoard(L"PXI1Slot2", 0x78DA, L"", L"1A2B");
    // This assignment replaces the whole property list, so anything fixtureBoard put there is gone
    // and just these two entries remain.
    board.properties = {{0x1022000, GUID{0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0x5A}}},
                        {0x10002000, std::uint32_t{1}}};
    // The list is set before the call and emptied after it, and the code is kept in between so
    // that the clean-up cannot disturb it. A board left listed would be visible to the rows that
    // follow. The list ends up empty and is not put back to an earlier content, so this must not
    // be nested or run where other boards are meant to be listed.
    qxsysapi::testing::setBoards({board});
    const std::int32_t code = call();
    qxsysapi::testing::setBoards({});
    return code;
}

// Writes 128 doubles of 0.25, which makes 1024 bytes. The rows that create a waveform from a file
// share it: read as doubles it holds 128 samples, read as 16-bit integers the same bytes hold 512,
// and any bit pattern is a valid integer. The bytes are in the order of the machine, and the rows
// declare them little-endian, so the two agree on a little-endian machine.
std::string rawSamplesFile() {
    const std::string path = scratchFile("samples.f64");
    std::ofstream file(path, std::ios::binary);
    const double sample = 0.25;
    for (int k = 0; k < 128; ++k)
        file.write(reinterpret_cast<const char*>(&sample), sizeof sample);
    // The stream is destroyed as the function returns, which flushes and closes it, so the samples
    // are on disk before the caller gets to use the path.
    return path;
}

// An attribute parameter whose wrong value is the id 1. The id travels as a double, which holds
// any 32-bit integer exactly, and each call casts it back to ViAttr. The row for IsAttributeValid
// does without this helper and gives no wrong id, because whether an attribute is valid is what
// that function answers through its output.
Param attribute(double sound) {
    return number("attributeId", sound, 1);
}

// For calls that set, write or clear something on a channel. The variants below exist because
// reading, checking and always-refused calls treat a missing name differently. Picking the wrong
// one makes a row expect a refusal where the driver accepts the name, or the reverse.
const Param kChannel = channel();
// A channel-based attribute read or checked on two channels needs the channel named.
const Param kNamedChannel = text("channelName", "0", "nosuchchannel");
// A null channel name reads as a blank one: every channel, which agree.
const Param kReadChannel = nullableText("channelName", "0", "nosuchchannel");
// No attribute the line can name takes a channel check: the header has no ViSession attribute, and its
// ViInt64 attributes are not supported. The attribute's refusal comes first whatever channel is named.
const Param kRefusedFirstChannel = nullableText("channelName", "0");
// Held as a double because the parameter makers take their numbers that way; the calls cast it
// back to ViInt32. The standard waveform and frequency list rows share it.
constexpr double kWfm = QXFGEN_VAL_WFM_SINE;
// -1 means every object to the functions that clear, and no choice yet to those that select.
constexpr double kNegativeButNotAll = -2;
// The same number as above for a different reason. With -1, ConfigureArbWaveform or
// ConfigureArbSequence would be asked to take back the choice, and the row would no longer test a
// bad handle. Clearing with -1 would go further and remove the objects that other rows need.
constexpr double kNegativeButNone = -2;
// Lengths far past the arrays given, and past what the board could take.
constexpr double kPastAnyArray = 2147483647;
// For counts of type ViInt64, where 2147483647 would be an ordinary value. 1e12 lies beyond the
// 32-bit range, is exact as a double, and can still be multiplied by the 8 bytes of an index
// without overflowing 64 bits. The limit above is the largest ViInt32 and serves the 32-bit
// lengths.
constexpr double kPastAnyIndexes = 1e12;

// For the two functions that reserve memory by size alone. They are given no array that a large
// size could run past, so the capacity of the board is what a size has to be tested against, and
// the row asks for that case with this flag.
Param pastTheBoardAlso(Param param) {
    param.pastTheBoard = true;
    return param;
}

}  // namespace

// Each function is paired with an attribute of its own type: terminal configuration for ViInt32,
// arbitrary gain for ViReal64, output enabled for ViBoolean, a script name or the serial number
// for strings. Otherwise the call would be refused for the type and say nothing about its other
// arguments. The ViSession rows have no such attribute, borrow the boolean one and are marked
// refused. Setting or checking the script to generate is refused during generation, while gain,
// terminal configuration and output enabling are accepted then. The retrievalMode rows take 0 as
// sound and 7 as wrong.
std::vector<FunctionLine> attributeLines() {
    const Group g = Group::kAttributes;
    return {
        QX_LINE(g, qxFgenVelmar_SetAttributeViInt32,
                QX_PARAMS(kChannel, attribute(QXFGEN_ATTR_TERMINAL_CONFIGURATION), number("value", 300, 301)),
                a.vi, a.s(1), static_cast<ViAttr>(a.i(2)), static_cast<ViInt32>(a.i(3))),
        withEffect(QX_LINE(g, qxFgenVelmar_SetAttributeViReal64,
                           QX_PARAMS(kChannel, attribute(QXFGEN_ATTR_ARB_GAIN), real("value", 0.5)), a.vi,
                           a.s(1), static_cast<ViAttr>(a.i(2)), a.r(3)),
                   readsBackTheValueSet),
        refusedWhileGenerating(
            QX_LINE(g, qxFgenVelmar_SetAttributeViString,
                    QX_PARAMS(kChannel, attribute(QXFGEN_ATTR_SCRIPT_TO_GENERATE), text("value", "spare")),
                    a.vi, a.s(1), static_cast<ViAttr>(a.i(2)), a.s(3))),
        QX_LINE(g, qxFgenVelmar_SetAttributeViBoolean,
                QX_PARAMS(kChannel, attribute(QXFGEN_ATTR_OUTPUT_ENABLED), flag("value", true)), a.vi, a.s(1),
                static_cast<ViAttr>(a.i(2)), a.b(3)),
        refused(QX_LINE(g, qxFgenVelmar_SetAttributeViSession,
                        QX_PARAMS(kChannel, attribute(QXFGEN_ATTR_OUTPUT_ENABLED), number("value", 0)), a.vi,
                        a.s(1), static_cast<ViAttr>(a.i(2)), static_cast<ViSession>(a.i(3)))),
        QX_LINE(g, qxFgenVelmar_CheckAttributeViInt32,
                QX_PARAMS(kNamedChannel, attribute(QXFGEN_ATTR_TERMINAL_CONFIGURATION),
                          number("value", 300, 301)),
                a.vi, a.s(1), static_cast<ViAttr>(a.i(2)), static_cast<ViInt32>(a.i(3))),
        QX_LINE(g, qxFgenVelmar_CheckAttributeViReal64,
                QX_PARAMS(kNamedChannel, attribute(QXFGEN_ATTR_ARB_GAIN), real("value", 0.5)), a.vi, a.s(1),
                static_cast<ViAttr>(a.i(2)), a.r(3)),
        refusedWhileGenerating(QX_LINE(
            g, qxFgenVelmar_CheckAttributeViString,
            QX_PARAMS(kNamedChannel, attribute(QXFGEN_ATTR_SCRIPT_TO_GENERATE), text("value", "spare")), a.vi,
            a.s(1), static_cast<ViAttr>(a.i(2)), a.s(3))),
        QX_LINE(g, qxFgenVelmar_CheckAttributeViBoolean,
                QX_PARAMS(kNamedChannel, attribute(QXFGEN_ATTR_OUTPUT_ENABLED), flag("value", true)), a.vi,
                a.s(1), static_cast<ViAttr>(a.i(2)), a.b(3)),
        refused(QX_LINE(
            g, qxFgenVelmar_CheckAttributeViSession,
            QX_PARAMS(kRefusedFirstChannel, attribute(QXFGEN_ATTR_OUTPUT_ENABLED), number("value", 0)), a.vi,
            a.s(1), static_cast<ViAttr>(a.i(2)), static_cast<ViSession>(a.i(3)))),
        QX_LINE(g, qxFgenVelmar_GetAttributeViInt32,
                QX_PARAMS(kReadChannel, attribute(QXFGEN_ATTR_TERMINAL_CONFIGURATION), out("value")), a.vi,
                a.s(1), static_cast<ViAttr>(a.i(2)), a.out<ViInt32>(3)),
        refused(QX_LINE(g, qxFgenVelmar_GetAttributeViInt64,
                        QX_PARAMS(kRefusedFirstChannel,
                                  attribute(QXFGEN_ATTR_P2P_DATA_TRANSFER_PERMISSION_ADDRESS), out("value")),
                        a.vi, a.s(1), static_cast<ViAttr>(a.i(2)), a.out<ViInt64>(3))),
        QX_LINE(g, qxFgenVelmar_GetAttributeViReal64,
                QX_PARAMS(kReadChannel, attribute(QXFGEN_ATTR_ARB_GAIN), out("value")), a.vi, a.s(1),
                static_cast<ViAttr>(a.i(2)), a.out<ViReal64>(3)),
        QX_LINE(g, qxFgenVelmar_GetAttributeViBoolean,
                QX_PARAMS(kReadChannel, attribute(QXFGEN_ATTR_OUTPUT_ENABLED), out("value")), a.vi, a.s(1),
                static_cast<ViAttr>(a.i(2)), a.out<ViBoolean>(3)),
        refused(QX_LINE(g, qxFgenVelmar_GetAttributeViSession,
                        QX_PARAMS(kRefusedFirstChannel, attribute(QXFGEN_ATTR_OUTPUT_ENABLED), out("value")),
                        a.vi, a.s(1), static_cast<ViAttr>(a.i(2)), a.out<ViSession>(3))),
        QX_LINE(g, qxFgenVelmar_GetAttributeViString,
                QX_PARAMS(nullableText("channelName", ""), attribute(QXFGEN_ATTR_SERIAL_NUMBER),
                          size("bufferSize", 256), out("value")),
                a.vi, a.s(1), static_cast<ViAttr>(a.i(2)), static_cast<ViInt32>(a.i(3)), a.out<ViChar>(4)),
        QX_LINE(g, qxFgenVelmar_GetAttributeWithOptionsViInt32,
                QX_PARAMS(kReadChannel, attribute(QXFGEN_ATTR_TERMINAL_CONFIGURATION),
                          number("retrievalMode", 0, 7), out("value")),
                a.vi, a.s(1), static_cast<ViAttr>(a.i(2)), static_cast<ViInt32>(a.i(3)), a.out<ViInt32>(4)),
        QX_LINE(g, qxFgenVelmar_GetAttributeWithOptionsViReal64,
                QX_PARAMS(kReadChannel, attribute(QXFGEN_ATTR_ARB_GAIN), number("retrievalMode", 0, 7),
                          out("value")),
                a.vi, a.s(1), static_cast<ViAttr>(a.i(2)), static_cast<ViInt32>(a.i(3)), a.out<ViReal64>(4)),
        QX_LINE(g, qxFgenVelmar_GetAttributeWithOptionsViBoolean,
                QX_PARAMS(kReadChannel, attribute(QXFGEN_ATTR_OUTPUT_ENABLED), number("retrievalMode", 0, 7),
                          out("value")),
                a.vi, a.s(1), static_cast<ViAttr>(a.i(2)), static_cast<ViInt32>(a.i(3)), a.out<ViBoolean>(4)),
        refused(QX_LINE(g, qxFgenVelmar_GetAttributeWithOptionsViSession,
                        QX_PARAMS(kRefusedFirstChannel, attribute(QXFGEN_ATTR_OUTPUT_ENABLED),
                                  number("retrievalMode", 0), out("value")),
                        a.vi, a.s(1), static_cast<ViAttr>(a.i(2)), static_cast<ViInt32>(a.i(3)),
                        a.out<ViSession>(4))),
        QX_LINE(g, qxFgenVelmar_GetAttributeWithOptionsViString,
                QX_PARAMS(nullableText("channelName", ""), attribute(QXFGEN_ATTR_SERIAL_NUMBER),
                          number("retrievalMode", 0, 7), size("bufferSize", 256), out("value")),
                a.vi, a.s(1), static_cast<ViAttr>(a.i(2)), static_cast<ViInt32>(a.i(3)),
                static_cast<ViInt32>(a.i(4)), a.out<ViChar>(5)),
        QX_LINE(g, qxFgenVelmar_ResetAttribute, QX_PARAMS(kChannel, attribute(QXFGEN_ATTR_ARB_GAIN)), a.vi,
                a.s(1), static_cast<ViAttr>(a.i(2))),
        FunctionLine{"qxFgenVelmar_AttributeWasSetByUser", g,
                     QX_PARAMS(kNamedChannel, attribute(QXFGEN_ATTR_ARB_GAIN)),
                     [](Args& a) -> std::int32_t {
                         // What this function returns is its answer and not a status, so it is
                         // dropped and the status is fetched through GetError. A buffer size of 0
                         // with no buffer asks for the code alone. The test is for a result below
                         // 0, because a positive one is no failure: a size query may answer with
                         // the size needed. The row is written out in full because QX_LINE has
                         // room for a single call.
                         QX_PLUGIN(qxFgenVelmar_AttributeWasSetByUser)
                         (a.vi, a.s(1), static_cast<ViAttr>(a.i(2)));
                         // A handle that is not open has no error information: GetError on it is refused too.
                         ViStatus code = VI_SUCCESS;
                         // A closed handle has no error information of its own: the thread's holds the failure.
                         if (QX_PLUGIN(qxFgenVelmar_GetError)(a.vi, &code, 0, VI_NULL) < 0)
                             QX_PLUGIN(qxFgenVelmar_GetError)(VI_NULL, &code, 0, VI_NULL);
                         // The row thus reports a status like its neighbours. It is VI_SUCCESS if
                         // neither query wrote a code, otherwise the one written last, from the
                         // session or, when its handle was refused, from the thread.
                         return code;
                     }},
        QX_LINE(g, qxFgenVelmar_IsAttributeValid,
                QX_PARAMS(kReadChannel, number("attributeId", QXFGEN_ATTR_ARB_GAIN), out("isValid")), a.vi,
                a.s(1), static_cast<ViAttr>(a.i(2)), a.out<ViBoolean>(3)),
        QX_LINE(g, qxFgenVelmar_GetChannelName,
                QX_PARAMS(negativeAlso(number("index", 1, 99)), size("bufferSize", 64), out("name")), a.vi,
                static_cast<ViInt32>(a.i(1)), static_cast<ViInt32>(a.i(2)), a.out<ViChar>(3)),
    };
}

// Rows for the functions that configure triggers, clocks, filters and signal shape. Most are
// refused while the board generates; those that change the output as it runs, such as impedance,
// output enabling, frequency, amplitude and the filters, are left unmarked. Numbers that choose
// from a set are given 77 or 7777 as the wrong choice, and names of terminals, clocks and markers
// a NoSuch name. Frequency and sample rate are read back through their attributes, since a status
// of success alone would not show that the value arrived.
std::vector<FunctionLine> configurationLines() {
    const Group g = Group::kConfiguration;
    // Shared by the rows that configure or disable a script trigger, so that they agree on one
    // existing trigger and one that does not exist. SendSoftwareEdgeTrigger spells out its own
    // parameter with the same names, because there the identifier may also be null.
    const Param trigger = text("triggerId", "ScriptTrigger0", "NoSuchTrigger");
    return {
        refusedWhileGenerating(QX_LINE(g, qxFgenVelmar_ConfigureOutputMode,
                                       QX_PARAMS(number("outputMode", QXFGEN_VAL_OUTPUT_ARB, 77)), a.vi,
                                       static_cast<ViInt32>(a.i(1)))),
        refusedWhileGenerating(
            QX_LINE(g, qxFgenVelmar_ConfigureOperationMode,
                    QX_PARAMS(kChannel, number("operationMode", QXFGEN_VAL_OPERATE_CONTINUOUS, 77)), a.vi,
                    a.s(1), static_cast<ViInt32>(a.i(2)))),
        refusedWhileGenerating(
            QX_LINE(g, qxFgenVelmar_ConfigureReferenceClock,
                    QX_PARAMS(text("source", "OnboardRefClk", "NoSuchClock"), real("frequency", 100e6)), a.vi,
                    a.s(1), a.r(2))),
        QX_LINE(g, qxFgenVelmar_ConfigureOutputImpedance, QX_PARAMS(kChannel, real("impedance", 50)), a.vi,
                a.s(1), a.r(2)),
        QX_LINE(g, qxFgenVelmar_ConfigureOutputEnabled, QX_PARAMS(kChannel, flag("enabled", true)), a.vi,
                a.s(1), a.b(2)),
        QX_LINE(g, qxFgenVelmar_ConfigureStandardWaveform,
                QX_PARAMS(kChannel, number("waveform", kWfm, 77), real("amplitude", 1), real("dcOffset", 0),
                          real("frequency", 1e6), real("startPhase", 0)),
                a.vi, a.s(1), static_cast<ViInt32>(a.i(2)), a.r(3), a.r(4), a.r(5), a.r(6)),
        withEffect(QX_LINE(g, qxFgenVelmar_ConfigureFrequency, QX_PARAMS(kChannel, real("frequency", 2e6)),
                           a.vi, a.s(1), a.r(2)),
                   readsBack(QXFGEN_ATTR_FUNC_FREQUENCY, "0", 2e6)),
        QX_LINE(g, qxFgenVelmar_ConfigureAmplitude, QX_PARAMS(kChannel, real("amplitude", 0.5)), a.vi, a.s(1),
                a.r(2)),
        refusedWhileGenerating(withEffect(
            QX_LINE(g, qxFgenVelmar_ConfigureSampleRate, QX_PARAMS(real("sampleRate", 100e6)), a.vi, a.r(1)),
            readsBack(QXFGEN_ATTR_ARB_SAMPLE_RATE, "0", 100e6))),
        refusedWhileGenerating(QX_LINE(g, qxFgenVelmar_ConfigureClockMode,
                                       QX_PARAMS(number("clockMode", QXFGEN_VAL_HIGH_RESOLUTION, 77)), a.vi,
                                       static_cast<ViInt32>(a.i(1)))),
        refusedWhileGenerating(QX_LINE(g, qxFgenVelmar_ConfigureSampleClockSource,
                                       QX_PARAMS(text("source", QXFGEN_VAL_ONBOARD_CLOCK_STR, "NoSuchClock")),
                                       a.vi, a.s(1))),
        QX_LINE(g, qxFgenVelmar_EnableDigitalFilter, QX_PARAMS(kChannel), a.vi, a.s(1)),
        QX_LINE(g, qxFgenVelmar_DisableDigitalFilter, QX_PARAMS(kChannel), a.vi, a.s(1)),
        QX_LINE(g, qxFgenVelmar_EnableAnalogFilter, QX_PARAMS(kChannel), a.vi, a.s(1)),
        QX_LINE(g, qxFgenVelmar_DisableAnalogFilter, QX_PARAMS(kChannel), a.vi, a.s(1)),
        refusedWhileGenerating(QX_LINE(
            g, qxFgenVelmar_ConfigureTriggerMode,
            QX_PARAMS(nullableText("channelName", ""), number("triggerMode", QXFGEN_VAL_CONTINUOUS, 77)),
            a.vi, a.s(1), static_cast<ViInt32>(a.i(2)))),
        refusedWhileGenerating(QX_LINE(
            g, qxFgenVelmar_ConfigureTriggerSource,
            QX_PARAMS(nullableText("channelName", ""), number("triggerSource", QXFGEN_VAL_IMMEDIATE, 7777)),
            a.vi, a.s(1), static_cast<ViInt32>(a.i(2)))),
        refusedWhileGenerating(QX_LINE(
            g, qxFgenVelmar_ConfigureDigitalEdgeStartTrigger,
            QX_PARAMS(text("source", "PFI0", "NoSuchTerminal"), number("edge", QXFGEN_VAL_RISING_EDGE, 77)),
            a.vi, a.s(1), static_cast<ViInt32>(a.i(2)))),
        refusedWhileGenerating(QX_LINE(g, qxFgenVelmar_ConfigureSoftwareEdgeStartTrigger, QX_PARAMS(), a.vi)),
        refusedWhileGenerating(QX_LINE(g, qxFgenVelmar_DisableStartTrigger, QX_PARAMS(), a.vi)),
        refusedWhileGenerating(QX_LINE(g, qxFgenVelmar_ConfigureDigitalEdgeScriptTrigger,
                                       QX_PARAMS(trigger, text("source", "PFI0", "NoSuchTerminal"),
                                                 number("edge", QXFGEN_VAL_RISING_EDGE, 77)),
                                       a.vi, a.s(1), a.s(2), static_cast<ViInt32>(a.i(3)))),
        // No board takes a digital-level script trigger: every call is refused for it, whatever the arguments.
        refused(
            QX_LINE(g, qxFgenVelmar_ConfigureDigitalLevelScriptTrigger,
                    QX_PARAMS(trigger, text("source", "PFI0"), number("activeLevel", QXFGEN_VAL_HIGH_LEVEL)),
                    a.vi, a.s(1), a.s(2), static_cast<ViInt32>(a.i(3)))),
        refusedWhileGenerating(
            QX_LINE(g, qxFgenVelmar_ConfigureSoftwareEdgeScriptTrigger, QX_PARAMS(trigger), a.vi, a.s(1))),
        refusedWhileGenerating(
            QX_LINE(g, qxFgenVelmar_DisableScriptTrigger, QX_PARAMS(trigger), a.vi, a.s(1))),
        refusedWhileGenerating(QX_LINE(g, qxFgenVelmar_ConfigureRefClockSource,
                                       QX_PARAMS(number("source", QXFGEN_VAL_REF_CLOCK_INTERNAL, 7777)), a.vi,
                                       static_cast<ViInt32>(a.i(1)))),
        refusedWhileGenerating(QX_LINE(g, qxFgenVelmar_ConfigureRefClockFrequency,
                                       QX_PARAMS(real("frequency", 100e6)), a.vi, a.r(1))),
        refusedWhileGenerating(
            QX_LINE(g, qxFgenVelmar_ConfigureUpdateClockSource,
                    QX_PARAMS(number("source", QXFGEN_VAL_SAMPLE_CLOCK_SOURCE_INTERNAL, 7777)), a.vi,
                    static_cast<ViInt32>(a.i(1)))),
        refusedWhileGenerating(
            QX_LINE(g, qxFgenVelmar_ConfigureSampleClockInputSource,
                    QX_PARAMS(number("source", QXFGEN_VAL_SAMPLE_CLOCK_SOURCE_INTERNAL, 7777)), a.vi,
                    static_cast<ViInt32>(a.i(1)))),
        refusedWhileGenerating(QX_LINE(g, qxFgenVelmar_ConfigureSampleClockOutputEnabled,
                                       QX_PARAMS(flag("enabled", false)), a.vi, a.b(1))),
        refusedWhileGenerating(
            QX_LINE(g, qxFgenVelmar_ConfigureStartTrigger,
                    QX_PARAMS(nullableText("channelName", ""), text("source", "External", "NoSuchTerminal"),
                              number("slope", 0, 77)),
                    a.vi, a.s(1), a.s(2), static_cast<ViInt32>(a.i(3)))),
        refusedWhileGenerating(QX_LINE(g, qxFgenVelmar_ExportSignal,
                                       QX_PARAMS(number("signal", QXFGEN_VAL_MARKER_EVENT, 7777),
                                                 // The terminals of Marker0 and Marker1 show the sparse
                                                 // marker of the waveform their channel plays, which the
                                                 // precondition after a refused commit places.
                                                 text("signalIdentifier", "Marker2", "NoSuchMarker"),
                                                 text("outputTerminal", "PFI1", "NoSuchTerminal")),
                                       a.vi, static_cast<ViInt32>(a.i(1)), a.s(2), a.s(3))),
        // The channels are fixed by the first commit: see the row from a session opened and left alone.
        either(endingGeneration(
            QX_LINE(g, qxFgenVelmar_ConfigureChannels, QX_PARAMS(kNamedChannel), a.vi, a.s(1)))),
        QX_LINE(
            g, qxFgenVelmar_DefineUserStandardWaveform,
            QX_PARAMS(kChannel,
                      length("waveformSize", QXFGEN_VAL_USER_STANDARD_WAVEFORM_SIZE, 100, kPastAnyArray),
                      in("waveformData", std::vector<double>(QXFGEN_VAL_USER_STANDARD_WAVEFORM_SIZE, 0.5))),
            a.vi, a.s(1), static_cast<ViInt32>(a.i(2)), const_cast<ViReal64*>(a.in<ViReal64>(3))),
        QX_LINE(g, qxFgenVelmar_ClearUserStandardWaveform, QX_PARAMS(kChannel), a.vi, a.s(1)),
        sentWhileGenerating(QX_LINE(g, qxFgenVelmar_SendSoftwareEdgeTrigger,
                                    // The start trigger takes no identifier: a script trigger's names one.
                                    QX_PARAMS(number("trigger", QXFGEN_VAL_SCRIPT_TRIGGER, 7777),
                                              nullableText("triggerId", "ScriptTrigger0", "NoSuchTrigger")),
                                    a.vi, static_cast<ViInt32>(a.i(1)), a.s(2))),
        sentWhileGenerating(QX_LINE(g, qxFgenVelmar_SendSoftwareTrigger, QX_PARAMS(), a.vi)),
        refusedWhileGenerating(QX_LINE(g, qxFgenVelmar_AdjustSampleClockRelativeDelay,
                                       QX_PARAMS(real("adjustment", 0)), a.vi, a.r(1))),
    };
}

// The same work appears here in several forms: by handle or by name, with ViReal64, ViInt16 or
// ViInt32 samples, with a 32-bit or a 64-bit size. Samples are 0.5 for the floating-point forms
// and 1000 for the integer ones, where 0.5 would truncate to 0. Sizes of type ViInt64 also get the
// smallest 64-bit value, which a 32-bit parameter could not hold. Apart from the refused HWS row,
// ConfigureArbWaveform is the one marked as refused during generation; creating, writing and
// deleting waveforms is accepted then.
std::vector<FunctionLine> waveformLines() {
    const Group g = Group::kWaveforms;
    // A handle parameter says which prepared object it means and not its number, because the table
    // is built before there is a session to make waveforms in. The number is known once the call
    // runs and comes out of a.i like any other integer.
    const Param wfm = handle("wfmHandle", Made::kWaveform);
    const Param name = text("wfmName", "named", "nosuchwaveform");
    // The rows that write by handle go to this waveform and leave the main one alone, which
    // ConfigureArbWaveform and the sequences use. In the same way, the delete row takes "other"
    // and the clear row the spare waveform, so that "named", which the script row plays, survives.
    const Param blank = handle("wfmHandle", Made::kBlankWaveform);
    const Param blankName = text("wfmName", "blank", "nosuchwaveform");
    // A write under a name no waveform has makes the waveform.
    const Param writtenName = text("wfmName", "blank");
    // Allocation needs a name not yet in use, hence one that differs from the prepared waveforms.
    // The wrong name has a space in it. It differs from the wrong names of the other rows, which
    // are well formed but belong to no waveform: here such a name would simply be accepted.
    const Param newName = text("wfmName", "fresh", "bad name");
    // Written while the table is being built, so the file exists before the first row runs. It
    // must stay in place until the last row that reads it. The HWS row is refused whatever it is
    // given and takes this path just to have a file that exists.
    const std::string file = rawSamplesFile();
    return {
        QX_LINE(g, qxFgenVelmar_QueryArbWfmCapabilities,
                QX_PARAMS(out("maxNumWfms"), out("wfmQuantum"), out("minNumberOfSamples"),
                          out("maxNumberOfSamples")),
                a.vi, a.out<ViInt32>(1), a.out<ViInt32>(2), a.out<ViInt32>(3), a.out<ViInt32>(4)),
        QX_LINE(g, qxFgenVelmar_CreateWaveformF64,
                QX_PARAMS(kChannel, sampleCount("waveformSize"), samples("wfmData", 0.5), out("wfmHandle")),
                a.vi, a.s(1), static_cast<ViInt32>(a.i(2)), a.in<ViReal64>(3), a.out<ViInt32>(4)),
        QX_LINE(g, qxFgenVelmar_CreateWaveformI16,
                QX_PARAMS(kChannel, sampleCount("waveformSize"), samples("wfmData", 1000), out("wfmHandle")),
                a.vi, a.s(1), static_cast<ViInt32>(a.i(2)), a.in<ViInt16>(3), a.out<ViInt32>(4)),
        QX_LINE(g, qxFgenVelmar_AllocateWaveform,
                QX_PARAMS(kChannel, pastTheBoardAlso(size("waveformSize", 64)), out("waveformHandle")), a.vi,
                a.s(1), static_cast<ViInt32>(a.i(2)), a.out<ViInt32>(3)),
        QX_LINE(g, qxFgenVelmar_AllocateNamedWaveform,
                QX_PARAMS(kChannel, newName, pastTheBoardAlso(size("waveformSize", 64))), a.vi, a.s(1),
                a.s(2), static_cast<ViInt32>(a.i(3))),
        QX_LINE(g, qxFgenVelmar_SetWaveformNextWritePosition,
                QX_PARAMS(kChannel, wfm, number("relativeTo", QXFGEN_VAL_WAVEFORM_POSITION_START, 77),
                          negativeAlso(number("offset", 0, 100000))),
                a.vi, a.s(1), static_cast<ViInt32>(a.i(2)), static_cast<ViInt32>(a.i(3)),
                static_cast<ViInt32>(a.i(4))),
        QX_LINE(g, qxFgenVelmar_SetNamedWaveformNextWritePosition,
                QX_PARAMS(kChannel, name, number("relativeTo", QXFGEN_VAL_WAVEFORM_POSITION_START, 77),
                          negativeAlso(number("offset", 0, 100000))),
                a.vi, a.s(1), a.s(2), static_cast<ViInt32>(a.i(3)), static_cast<ViInt32>(a.i(4))),
        QX_LINE(g, qxFgenVelmar_WriteWaveform,
                QX_PARAMS(kChannel, blank, sampleCount("waveformSize"), samples("wfmData", 0.5)), a.vi,
                a.s(1), static_cast<ViInt32>(a.i(2)), static_cast<ViInt32>(a.i(3)), a.in<ViReal64>(4)),
        QX_LINE(g, qxFgenVelmar_WriteBinary16Waveform,
                QX_PARAMS(kChannel, blank, sampleCount("waveformSize"), samples("wfmData", 1000)), a.vi,
                a.s(1), static_cast<ViInt32>(a.i(2)), static_cast<ViInt32>(a.i(3)), a.in<ViInt16>(4)),
        QX_LINE(g, qxFgenVelmar_WriteNamedWaveformF64,
                QX_PARAMS(kChannel, writtenName, sampleCount("waveformSize"), samples("wfmData", 0.5)), a.vi,
                a.s(1), a.s(2), static_cast<ViInt32>(a.i(3)), a.in<ViReal64>(4)),
        QX_LINE(g, qxFgenVelmar_WriteNamedWaveformI16,
                QX_PARAMS(kChannel, writtenName, sampleCount("waveformSize"), samples("wfmData", 1000)), a.vi,
                a.s(1), a.s(2), static_cast<ViInt32>(a.i(3)), a.in<ViInt16>(4)),
        QX_LINE(g, qxFgenVelmar_DeleteNamedWaveform,
                QX_PARAMS(kChannel, text("wfmName", "other", "nosuchwaveform")), a.vi, a.s(1), a.s(2)),
        QX_LINE(g, qxFgenVelmar_ClearArbWaveform,
                QX_PARAMS(handle("wfmHandle", Made::kSpareWaveform, kNegativeButNotAll)), a.vi,
                static_cast<ViInt32>(a.i(1))),
        refusedWhileGenerating(
            QX_LINE(g, qxFgenVelmar_ConfigureArbWaveform,
                    QX_PARAMS(kChannel, handle("wfmHandle", Made::kWaveform, kNegativeButNone),
                              real("gain", 0.5), real("offset", 0)),
                    a.vi, a.s(1), static_cast<ViInt32>(a.i(2)), a.r(3), a.r(4))),
        QX_LINE(g, qxFgenVelmar_CreateWaveformFromFileI16,
                QX_PARAMS(kChannel, text("fileName", file, "/nonexistent/samples.i16"),
                          number("byteOrder", QXFGEN_VAL_LITTLE_ENDIAN, 7), out("wfmHandle")),
                a.vi, a.s(1), a.s(2), static_cast<ViInt32>(a.i(3)), a.out<ViInt32>(4)),
        QX_LINE(g, qxFgenVelmar_CreateWaveformFromFileF64,
                QX_PARAMS(kChannel, text("fileName", file, "/nonexistent/samples.f64"),
                          number("byteOrder", QXFGEN_VAL_LITTLE_ENDIAN, 7), out("wfmHandle")),
                a.vi, a.s(1), a.s(2), static_cast<ViInt32>(a.i(3)), a.out<ViInt32>(4)),
        refused(QX_LINE(g, qxFgenVelmar_CreateWaveformFromFileHWS,
                        QX_PARAMS(kChannel, text("fileName", file), flag("useRateFromWaveform", false),
                                  flag("useGainAndOffsetFromWaveform", false), out("wfmHandle")),
                        a.vi, a.s(1), a.s(2), a.b(3), a.b(4), a.out<ViInt32>(5))),
        QX_LINE(g, qxFgenVelmar_CreateWaveformWDT,
                QX_PARAMS(kChannel, wdt("waveformPtr"), flag("useRateFromWaveform", false), out("wfmHandle")),
                a.vi, a.s(1), a.wdt(2), a.b(3), a.out<ViInt32>(4)),
        QX_LINE(g, qxFgenVelmar_WriteWDTWaveform,
                QX_PARAMS(kChannel, blank, wdt("waveformPtr"), flag("useRateFromWaveform", false)), a.vi,
                a.s(1), static_cast<ViInt32>(a.i(2)), a.wdt(3), a.b(4)),
        QX_LINE(g, qxFgenVelmar_WriteNamedWaveformWDT,
                QX_PARAMS(kChannel, writtenName, wdt("waveformPtr"), flag("useRateFromWaveform", false)),
                a.vi, a.s(1), a.s(2), a.wdt(3), a.b(4)),
        QX_LINE(g, qxFgenVelmar_CreateArbWaveform,
                QX_PARAMS(sampleCount("waveformSize"), samples("wfmData", 0.5), out("wfmHandle")), a.vi,
                static_cast<ViInt32>(a.i(1)), a.in<ViReal64>(2), a.out<ViInt32>(3)),
        QX_LINE(g, qxFgenVelmar_CreateBinary16ArbWaveform,
                QX_PARAMS(sampleCount("waveformSize"), samples("wfmData", 1000), out("wfmHandle")), a.vi,
                static_cast<ViInt32>(a.i(1)), a.in<ViInt16>(2), a.out<ViInt32>(3)),
        QX_LINE(g, qxFgenVelmar_CreateChannelArbWaveform,
                QX_PARAMS(kChannel, int64MinAlso(sampleCount("waveformSize")), samples("wfmData", 0.5),
                          out("wfmHandle")),
                a.vi, a.s(1), static_cast<ViInt64>(a.i(2)), a.in<ViReal64>(3), a.out<ViInt32>(4)),
        QX_LINE(g, qxFgenVelmar_CreateChannelArbWaveform16,
                QX_PARAMS(kChannel, int64MinAlso(sampleCount("waveformSize")), samples("wfmData", 1000),
                          out("wfmHandle")),
                a.vi, a.s(1), static_cast<ViInt64>(a.i(2)), a.in<ViInt16>(3), a.out<ViInt32>(4)),
        QX_LINE(g, qxFgenVelmar_CreateChannelArbWaveform32,
                QX_PARAMS(kChannel, int64MinAlso(sampleCount("waveformSize")), samples("data", 1000),
                          out("wfmHandle")),
                a.vi, a.s(1), static_cast<ViInt64>(a.i(2)), a.in<ViInt32>(3), a.out<ViInt32>(4)),
    };
}

// Rows for sequences, scripts, frequency lists and sparse markers. Apart from the two capability
// queries, they are refused while the board generates. Lengths are tried as 2 for two-element
// arrays, as -1, and far beyond any array. A call with such a length is handed the same short
// arrays, so it has to be refused by the count before an element past the end is read.
std::vector<FunctionLine> sequenceScriptLines() {
    const Group g = Group::kSequencesScripts;
    // Gives the handle arrays their length and their null case; the zeros themselves are never
    // sent, as both calls that use it put in the handles of the session.
    const std::vector<double> two = {0, 0};
    return {
        QX_LINE(g, qxFgenVelmar_QueryArbSeqCapabilities,
                QX_PARAMS(out("maxNumSeqs"), out("minSeqLength"), out("maxSeqLength"), out("maxLoopCount")),
                a.vi, a.out<ViInt32>(1), a.out<ViInt32>(2), a.out<ViInt32>(3), a.out<ViInt32>(4)),
        refusedWhileGenerating(FunctionLine{
            "qxFgenVelmar_CreateArbSequence", g,
            QX_PARAMS(length("sequenceLength", 2, -1, kPastAnyArray), in("wfmHandle", two),
                      in("wfmLoopCount", {1, 1}), out("seqHandle")),
            [](Args& a) -> std::int32_t {
                // Read just to learn whether the row is being tried with a null array. The numbers
                // behind the pointer were fixed when the table was built and name no waveform.
                const ViInt32* handles = a.in<ViInt32>(2);
                // The session's waveform is listed twice to match the sound length of 2 and the
                // two loop counts. A sound length of 3 would need a third entry here, or the call
                // would read past the end. The array lives on the stack of this lambda, which is
                // enough for a call that has finished by the return.
                const ViInt32 made[] = {a.context.waveform, a.context.waveform};
                return QX_PLUGIN(qxFgenVelmar_CreateArbSequence)(a.vi, static_cast<ViInt32>(a.i(1)),
                                                                 handles ? made : nullptr, a.in<ViInt32>(3),
                                                                 a.out<ViInt32>(4));
            }}),
        refusedWhileGenerating(FunctionLine{
            "qxFgenVelmar_CreateAdvancedArbSequence", g,
            QX_PARAMS(length("sequenceLength", 2, -1, kPastAnyArray), in("wfmHandles", two),
                      in("loopCounts", {1, 1}), nullableIn("sampleCounts", {0, 0}),
                      nullableIn("markerLocations", {-1, -1}), nullableOut("coercedMarkers"),
                      out("seqHandle")),
            [](Args& a) -> std::int32_t {
                // Works as in the row above, with three more pointers that may be null: the sample
                // counts at 4, the marker locations at 5 and the coerced markers at 6. They are
                // passed on as they come, so a null reaches the driver and is expected to be
                // accepted. The new sequence's handle is therefore the output at position 7 and
                // not the first one.
                const ViInt32* handles = a.in<ViInt32>(2);
                const ViInt32 made[] = {a.context.waveform, a.context.waveform};
                return QX_PLUGIN(qxFgenVelmar_CreateAdvancedArbSequence)(
                    a.vi, static_cast<ViInt32>(a.i(1)), handles ? made : nullptr, a.in<ViInt32>(3),
                    a.in<ViInt32>(4), a.in<ViInt32>(5), a.out<ViInt32>(6), a.out<ViInt32>(7));
            }}),
        refusedWhileGenerating(
            QX_LINE(g, qxFgenVelmar_ConfigureArbSequence,
                    QX_PARAMS(kChannel, handle("seqHandle", Made::kSequence, kNegativeButNone),
                              real("gain", 0.5), real("offset", 0)),
                    a.vi, a.s(1), static_cast<ViInt32>(a.i(2)), a.r(3), a.r(4))),
        refusedWhileGenerating(QX_LINE(g, qxFgenVelmar_ClearArbSequence,
                                       QX_PARAMS(handle("seqHandle", Made::kSequence, kNegativeButNotAll)),
                                       a.vi, static_cast<ViInt32>(a.i(1)))),
        refusedWhileGenerating(
            forgettingWaveforms(QX_LINE(g, qxFgenVelmar_ClearArbMemory, QX_PARAMS(), a.vi))),
        refusedWhileGenerating(QX_LINE(
            g, qxFgenVelmar_WriteScript,
            QX_PARAMS(kChannel,
                      textNamingPart("script", "script other generate named end script",
                                     "script other generate nosuchwaveform end script", "nosuchwaveform")),
            a.vi, a.s(1), a.s(2))),
        refusedWhileGenerating(QX_LINE(g, qxFgenVelmar_DeleteScript,
                                       QX_PARAMS(kChannel, text("scriptName", "other", "nosuchscript")), a.vi,
                                       a.s(1), a.s(2))),
        QX_LINE(g, qxFgenVelmar_QueryFreqListCapabilities,
                QX_PARAMS(out("maxNumFLists"), out("minFListLength"), out("maxFListLength"),
                          out("minFListDuration"), out("maxFListDuration"), out("fListDurationQuantum")),
                a.vi, a.out<ViInt32>(1), a.out<ViInt32>(2), a.out<ViInt32>(3), a.out<ViReal64>(4),
                a.out<ViReal64>(5), a.out<ViReal64>(6)),
        refusedWhileGenerating(QX_LINE(
            g, qxFgenVelmar_CreateFreqList,
            QX_PARAMS(number("waveform", kWfm, 77), length("frequencyListLength", 2, -1, kPastAnyArray),
                      negativeAlso(in("frequencies", {1e3, 2e3})),
                      negativeAlso(in("durations", {1e-3, 1e-3})), out("frequencyListHandle")),
            a.vi, static_cast<ViInt32>(a.i(1)), static_cast<ViInt32>(a.i(2)), a.in<ViReal64>(3),
            a.in<ViReal64>(4), a.out<ViInt32>(5))),
        refusedWhileGenerating(
            QX_LINE(g, qxFgenVelmar_ConfigureFreqList,
                    QX_PARAMS(kChannel, handle("frequencyListHandle", Made::kFrequencyList),
                              real("amplitude", 0.5), real("dcOffset", 0), real("startPhase", 0)),
                    a.vi, a.s(1), static_cast<ViInt32>(a.i(2)), a.r(3), a.r(4), a.r(5))),
        refusedWhileGenerating(
            QX_LINE(g, qxFgenVelmar_ClearFreqList,
                    QX_PARAMS(handle("frequencyListHandle", Made::kFrequencyList, kNegativeButNotAll)), a.vi,
                    static_cast<ViInt32>(a.i(1)))),
        refusedWhileGenerating(QX_LINE(
            g, qxFgenVelmar_ConfigureSparseMarker,
            QX_PARAMS(text("name", "edge"), handle("wfmHandle", Made::kWaveform),
                      int64MinAlso(length("numIndexes", 1, -1, kPastAnyIndexes)),
                      negativeAlso(in("indexes", {4})), text("destination", "PFI0", "NoSuchTerminal")),
            a.vi, a.s(1), static_cast<ViInt32>(a.i(2)), static_cast<ViInt64>(a.i(3)), a.in<ViInt64>(4),
            a.s(5))),
        namingTheRefusedCommitsMarker(
            QX_LINE(g, qxFgenVelmar_GetSparseMarkerName,
                    QX_PARAMS(negativeAlso(number("index", 1, 99)), size("bufferSize", 64), out("name")),
                    a.vi, static_cast<ViInt32>(a.i(1)), static_cast<ViInt32>(a.i(2)), a.out<ViChar>(3))),
        namingTheRefusedCommitsMarker(
            QX_LINE(g, qxFgenVelmar_GetSparseMarkerIndexes,
                    QX_PARAMS(text("name", "edge", "nosuchmarker"), int64MinAlso(size("bufferSize", 4)),
                              out("indexes"), out("indexesActualSize")),
                    a.vi, a.s(1), static_cast<ViInt64>(a.i(2)), a.out<ViInt64>(3), a.out<ViInt64>(4))),
        namingTheRefusedCommitsMarker(
            QX_LINE(g, qxFgenVelmar_SetSparseMarkerIndexes,
                    QX_PARAMS(text("name", "edge", "nosuchmarker"), int64MinAlso(size("numIndexes", 1)),
                              in("indexes", {2})),
                    a.vi, a.s(1), static_cast<ViInt64>(a.i(2)), a.in<ViInt64>(3))),
        refusedWhileGenerating(QX_LINE(g, qxFgenVelmar_DisableAllSparseMarkers, QX_PARAMS(), a.vi)),
    };
}

// Rows for starting, stopping and ending a session's work. WaitUntilDone is given a maximum time
// of 0 and may end either way, since the outcome depends on whether the generation has already
// finished. Disable and the resets stop the generation and lose the waveforms too. The close rows
// end the session, so whatever runs after them needs another one. The two Ivi rows are listed with
// the reason why they cannot be called, which keeps the table complete.
std::vector<FunctionLine> generationLines() {
    const Group g = Group::kGeneration;
    return {
        refusedWhileGenerating(QX_LINE(g, qxFgenVelmar_Commit, QX_PARAMS(), a.vi)),
        refusedWhileGenerating(QX_LINE(g, qxFgenVelmar_InitiateGeneration, QX_PARAMS(), a.vi)),
        endingGeneration(QX_LINE(g, qxFgenVelmar_AbortGeneration, QX_PARAMS(), a.vi)),
        either(QX_LINE(g, qxFgenVelmar_WaitUntilDone, QX_PARAMS(number("maxTime", 0, -7)), a.vi,
                       static_cast<ViInt32>(a.i(1)))),
        QX_LINE(g, qxFgenVelmar_IsDone, QX_PARAMS(out("done")), a.vi, a.out<ViBoolean>(1)),
        QX_LINE(g, qxFgenVelmar_GetHardwareState, QX_PARAMS(nullableOut("state")), a.vi, a.out<ViInt32>(1)),
        forgettingWaveforms(QX_LINE(g, qxFgenVelmar_Disable, QX_PARAMS(), a.vi)),
        forgettingWaveforms(QX_LINE(g, qxFgenVelmar_reset, QX_PARAMS(), a.vi)),
        forgettingWaveforms(QX_LINE(g, qxFgenVelmar_ResetWithDefaults, QX_PARAMS(), a.vi)),
        forgettingWaveforms(QX_LINE(g, qxFgenVelmar_ResetDevice, QX_PARAMS(), a.vi)),
        endingSession(QX_LINE(g, qxFgenVelmar_close, QX_PARAMS(), a.vi)),
        endingSession(recorded(FunctionLine{
            "GQ_qxFgenVelmar_close", g, QX_PARAMS(number("bufferSize", 256), nullableOut("description")),
            [](Args& a) -> std::int32_t {
                // The call closes the session that would otherwise hold its error, so the text has
                // to come back through the description buffer passed along, at position 2. That
                // buffer may be null when the caller has no use for the text.
                return QX_PLUGIN(GQ_qxFgenVelmar_close)(a.vi, static_cast<ViInt32>(a.i(1)), a.out<ViChar>(2));
            }})),
        unreachable(QX_LINE(g, qxFgenVelmar_IviInit,
                            QX_PARAMS(text("resourceName", kOtherBoard), number("idQuery", VI_FALSE),
                                      flag("resetDevice", false)),
                            const_cast<ViRsrc>(a.s(1)), a.b(2), a.b(3), a.vi),
                    "takes a session the IVI class driver created, which an application cannot make"),
        unreachable(QX_LINE(g, qxFgenVelmar_IviClose, QX_PARAMS(), a.vi),
                    "disposes of a session the IVI class driver created, which an application cannot make"),
    };
}

// The import rows need a document that matches the session, which cannot be written down in the
// table. Both obtain it from twinExport inside the call, one as text and one through a file. The
// exports need no preparation but work in fewer generating modes. The wrong buffer is a
// well-formed JSON document with an unknown key, so it is its content that gets refused and not
// its syntax.
std::vector<FunctionLine> importExportLines() {
    const Group g = Group::kImportExport;
    // Unlike rawSamplesFile, this yields a path and writes nothing. The export row creates the
    // file and the import row fills it anew before reading, so neither depends on the other having
    // run first.
    const std::string file = scratchFile("export.json");
    return {
        importing(FunctionLine{
            "qxFgenVelmar_ImportAttributeConfigurationBuffer", g,
            QX_PARAMS(size("sizeInBytes", 2), text("configuration", kTwinExport, "{\"nosuchkey\": 1}")),
            [](Args& a) -> std::int32_t {
                // The string is held in a local because the call gets a pointer into it; a
                // temporary would be destroyed before the import reads it. The result is used only
                // if a.s(2) is not null, so the null case still reaches the driver as a null
                // pointer.
                const std::string twin = twinExport(a.context, a.s(2));
                const char* text = a.s(2) ? twin.c_str() : nullptr;
                // The sound size in the table, 2, acts as a mark for "the true size", which is
                // unknown until the document exists. A document of 16 characters is sent as 17,
                // the closing zero included. Any other size is under test and goes through
                // unchanged, and with a null text even the 2 stays 2. The sound size in the
                // parameter list and the number compared here must change together.
                const auto size = a.i(1) == 2 && text ? static_cast<ViInt32>(std::strlen(text) + 1)
                                                      : static_cast<ViInt32>(a.i(1));
                return QX_PLUGIN(qxFgenVelmar_ImportAttributeConfigurationBuffer)(a.vi, size, text);
            }}),
        exportedOnlyInArbAndFuncModes(
            QX_LINE(g, qxFgenVelmar_ExportAttributeConfigurationBuffer,
                    QX_PARAMS(size("sizeInBytes", 1 << 16, 4), out("configuration")), a.vi,
                    static_cast<ViInt32>(a.i(1)), a.out<ViChar>(2))),
        importing(FunctionLine{
            "qxFgenVelmar_ImportAttributeConfigurationFile", g,
            QX_PARAMS(text("fileName", file, "/nonexistent/configuration.json")),
            [](Args& a) -> std::int32_t {
                // The wrong path goes straight to the import with no attempt to write a file
                // there. The null check comes first because a std::string cannot be built from a
                // null pointer.
                if (a.s(1) && std::string(a.s(1)).starts_with("/nonexistent"))
                    return QX_PLUGIN(qxFgenVelmar_ImportAttributeConfigurationFile)(a.vi, a.s(1));
                // The stream is a temporary, destroyed at the end of this statement, so the
                // document is flushed and the file closed before the import opens it. A named
                // stream would still be open then and might hold back part of the text. The file
                // is written again for each call, which gives it the document of the session in
                // hand.
                if (a.s(1))
                    std::ofstream(a.s(1)) << twinExport(a.context, kTwinExport);
                // A null path arrives here with no file written and is passed on for the driver to
                // refuse.
                return QX_PLUGIN(qxFgenVelmar_ImportAttributeConfigurationFile)(a.vi, a.s(1));
            }}),
        exportedOnlyInArbAndFuncModes(QX_LINE(
            g, qxFgenVelmar_ExportAttributeConfigurationFile,
            QX_PARAMS(text("fileName", file, "/nonexistent/folder/configuration.json")), a.vi, a.s(1))),
    };
}

// Rows for calibration, error information, locking and the functions that open sessions. The error
// code 0xBFFA0010 is cast to ViStatus in the table, which makes it -1074135024; without the cast
// the parameter would hold 3220832272, which a signed 32-bit integer cannot. Rows marked either
// ask for something that may or may not be there, such as a coercion record or a lock to give
// back. The plain init rows are refused even with their sound arguments, since no board named
// NoSuchBoard exists and they have no option string to simulate one.
std::vector<FunctionLine> utilityLines() {
    const Group g = Group::kUtility;
    return {
        QX_LINE(g, qxFgenVelmar_SelfCal, QX_PARAMS(), a.vi),
        QX_LINE(g, qxFgenVelmar_GetSelfCalSupported, QX_PARAMS(out("selfCalSupported")), a.vi,
                a.out<ViBoolean>(1)),
        QX_LINE(g, qxFgenVelmar_GetSelfCalLastDateAndTime,
                QX_PARAMS(out("year"), out("month"), out("day"), out("hour"), out("minute")), a.vi,
                a.out<ViInt32>(1), a.out<ViInt32>(2), a.out<ViInt32>(3), a.out<ViInt32>(4),
                a.out<ViInt32>(5)),
        either(QX_LINE(g, qxFgenVelmar_GetExtCalLastDateAndTime,
                       QX_PARAMS(out("year"), out("month"), out("day"), out("hour"), out("minute")), a.vi,
                       a.out<ViInt32>(1), a.out<ViInt32>(2), a.out<ViInt32>(3), a.out<ViInt32>(4),
                       a.out<ViInt32>(5))),
        QX_LINE(g, qxFgenVelmar_GetSelfCalLastTemp, QX_PARAMS(out("temp")), a.vi, a.out<ViReal64>(1)),
        QX_LINE(g, qxFgenVelmar_GetExtCalRecommendedInterval, QX_PARAMS(out("months")), a.vi,
                a.out<ViInt32>(1)),
        QX_LINE(g, qxFgenVelmar_ReadCurrentTemperature, QX_PARAMS(out("temperature")), a.vi,
                a.out<ViReal64>(1)),
        QX_LINE(g, qxFgenVelmar_ChangeExtCalPassword,
                QX_PARAMS(text("oldPassword", ""), text("newPassword", "")), a.vi, a.s(1), a.s(2)),
        QX_LINE(g, qxFgenVelmar_SetCalUserDefinedInfo, QX_PARAMS(text("info", "contract")), a.vi, a.s(1)),
        QX_LINE(g, qxFgenVelmar_GetCalUserDefinedInfo, QX_PARAMS(out("info")), a.vi, a.out<ViChar>(1)),
        QX_LINE(g, qxFgenVelmar_GetCalUserDefinedInfoMaxSize, QX_PARAMS(out("infoSize")), a.vi,
                a.out<ViInt32>(1)),
        QX_LINE(g, qxFgenVelmar_GetError,
                QX_PARAMS(out("errorCode"), size("bufferSize", 256), out("description")), a.vi,
                a.out<ViStatus>(1), static_cast<ViInt32>(a.i(2)), a.out<ViChar>(3)),
        forAnyHandle(QX_LINE(g, qxFgenVelmar_GetErrorMessage,
                             QX_PARAMS(number("errorCode", static_cast<ViStatus>(0xBFFA0010)),
                                       size("bufferSize", 256), out("errorMessage")),
                             a.vi, static_cast<ViStatus>(a.i(1)), static_cast<ViInt32>(a.i(2)),
                             a.out<ViChar>(3))),
        forAnyHandle(
            QX_LINE(g, qxFgenVelmar_ErrorHandler,
                    QX_PARAMS(number("errorCode", static_cast<ViStatus>(0xBFFA0010)), out("errorMessage")),
                    a.vi, static_cast<ViStatus>(a.i(1)), a.out<ViChar>(2))),
        forAnyHandle(
            QX_LINE(g, qxFgenVelmar_error_message,
                    QX_PARAMS(number("errorCode", static_cast<ViStatus>(0xBFFA0010)), out("errorMessage")),
                    a.vi, static_cast<ViStatus>(a.i(1)), a.out<ViChar>(2))),
        forAnyHandle(QX_LINE(g, qxFgenVelmar_error_query, QX_PARAMS(out("errorCode"), out("errorMessage")),
                             a.vi, a.out<ViInt32>(1), a.out<ViChar>(2))),
        QX_LINE(g, qxFgenVelmar_ClearError, QX_PARAMS(), a.vi),
        forgettingWaveforms(QX_LINE(g, qxFgenVelmar_self_test,
                                    QX_PARAMS(out("testResult"), out("testMessage")), a.vi, a.out<ViInt16>(1),
                                    a.out<ViChar>(2))),
        QX_LINE(g, qxFgenVelmar_revision_query, QX_PARAMS(out("driverRevision"), out("firmwareRevision")),
                a.vi, a.out<ViChar>(1), a.out<ViChar>(2)),
        FunctionLine{"qxFgenVelmar_LockSession", g, QX_PARAMS(nullableOut("callerHasLock")),
                     [](Args& a) -> std::int32_t {
                         // Calls the lock and its release together, which QX_LINE cannot express.
                         // The row has to leave the session as it found it: a lock kept here would
                         // still be held by this thread while the rows after it run.
                         const ViStatus code = QX_PLUGIN(qxFgenVelmar_LockSession)(a.vi, a.out<ViBoolean>(1));
                         // Codes from 0 upwards mean that the lock was taken, warnings included.
                         // After a refusal there is nothing to give back, and an unlock would add
                         // a failure of its own to the error information that belongs to the first
                         // call. The output pointer is null so that callerHasLock keeps what the
                         // lock wrote.
                         if (code >= 0)
                             QX_PLUGIN(qxFgenVelmar_UnlockSession)(a.vi, VI_NULL);
                         // The status of the lock is returned, since that is the function the row
                         // is about; the result of the unlock is dropped.
                         return code;
                     }},
        either(QX_LINE(g, qxFgenVelmar_UnlockSession, QX_PARAMS(nullableOut("callerHasLock")), a.vi,
                       a.out<ViBoolean>(1))),
        either(QX_LINE(g, qxFgenVelmar_GetNextInterchangeWarning,
                       QX_PARAMS(size("bufferSize", 256), out("interchangeWarning")), a.vi,
                       static_cast<ViInt32>(a.i(1)), a.out<ViChar>(2))),
        QX_LINE(g, qxFgenVelmar_ResetInterchangeCheck, QX_PARAMS(), a.vi),
        QX_LINE(g, qxFgenVelmar_ClearInterchangeWarnings, QX_PARAMS(), a.vi),
        either(QX_LINE(g, qxFgenVelmar_GetNextCoercionRecord,
                       QX_PARAMS(size("bufferSize", 256), out("coercionRecord")), a.vi,
                       static_cast<ViInt32>(a.i(1)), a.out<ViChar>(2))),
        QX_LINE(g, qxFgenVelmar_InvalidateAllAttributes, QX_PARAMS(), a.vi),
        QX_LINE(g, GQ_qxFgenVelmar_GetError,
                QX_PARAMS(out("errorCode"), size("bufferSize", 256), out("description")), a.vi,
                a.out<ViStatus>(1), static_cast<ViInt32>(a.i(2)), a.out<ViChar>(3)),
        forAnyHandle(QX_LINE(g, GQ_qxFgenVelmar_GetErrorMessage,
                             QX_PARAMS(number("errorCode", static_cast<ViStatus>(0xBFFA0010)),
                                       size("bufferSize", 256), out("errorMessage")),
                             a.vi, static_cast<ViStatus>(a.i(1)), static_cast<ViInt32>(a.i(2)),
                             a.out<ViChar>(3))),
        // The functions that take no session: their failures go to the calling thread's error information.
        withEffect(refused(sessionless(
                       QX_LINE(g, qxFgenVelmar_init,
                               QX_PARAMS(text("resourceName", "NoSuchBoard"), number("idQuery", VI_FALSE),
                                         flag("resetDevice", false), out("newVi")),
                               const_cast<ViRsrc>(a.s(1)), a.b(2), a.b(3), a.out<ViSession>(4)))),
                   closeOpened),
        withEffect(
            sessionless(QX_LINE(g, qxFgenVelmar_InitWithOptions,
                                QX_PARAMS(text("resourceName", kOtherBoard), number("idQuery", VI_FALSE),
                                          flag("resetDevice", false),
                                          textNamingPart("optionString", kOtherOptions,
                                                         "Simulate=1,NoSuchOption=1", "NoSuchOption"),
                                          out("newVi")),
                                resourceBesideOptions(a, 4), a.b(2), a.b(3), a.s(4), a.out<ViSession>(5))),
            closeOpened),
        withEffect(sessionless(QX_LINE(
                       g, qxFgenVelmar_InitializeWithChannels,
                       QX_PARAMS(text("resourceName", kOtherBoard),
                                 nullableText("channelName", "", "nosuchchannel"), flag("resetDevice", false),
                                 textNamingPart("optionString", kOtherOptions, "Simulate=1,NoSuchOption=1",
                                                "NoSuchOption"),
                                 out("newVi")),
                       resourceBesideOptions(a, 4), a.s(2), a.b(3), a.s(4), a.out<ViSession>(5))),
                   closeOpened),
        withEffect(opening(refused(recorded(
                       QX_LINE(g, GQ_qxFgenVelmar_init,
                               QX_PARAMS(text("resourceName", "NoSuchBoard"), number("idQuery", VI_FALSE),
                                         flag("resetDevice", false), out("newVi"), number("bufferSize", 256),
                                         nullableOut("description")),
                               const_cast<ViRsrc>(a.s(1)), a.b(2), a.b(3), a.out<ViSession>(4),
                               static_cast<ViInt32>(a.i(5)), a.out<ViChar>(6))))),
                   closeOpened),
        withEffect(opening(recorded(
                       QX_LINE(g, GQ_qxFgenVelmar_InitWithOptions,
                               QX_PARAMS(text("resourceName", kOtherBoard), number("idQuery", VI_FALSE),
                                         flag("resetDevice", false),
                                         textNamingPart("optionString", kOtherOptions,
                                                        "Simulate=1,NoSuchOption=1", "NoSuchOption"),
                                         out("newVi"), number("bufferSize", 256), nullableOut("description")),
                               resourceBesideOptions(a, 4), a.b(2), a.b(3), a.s(4), a.out<ViSession>(5),
                               static_cast<ViInt32>(a.i(6)), a.out<ViChar>(7)))),
                   closeOpened),
        withEffect(opening(recorded(QX_LINE(
                       g, GQ_qxFgenVelmar_InitializeWithChannels,
                       QX_PARAMS(text("resourceName", kOtherBoard),
                                 nullableText("channelName", "", "nosuchchannel"), flag("resetDevice", false),
                                 textNamingPart("optionString", kOtherOptions, "Simulate=1,NoSuchOption=1",
                                                "NoSuchOption"),
                                 out("newVi"), number("bufferSize", 256), nullableOut("description")),
                       resourceBesideOptions(a, 4), a.s(2), a.b(3), a.s(4), a.out<ViSession>(5),
                       static_cast<ViInt32>(a.i(6)), a.out<ViChar>(7)))),
                   closeOpened),
        sessionless(FunctionLine{"qxFgenVelmar_IsSessionInitialized", g,
                                 QX_PARAMS(text("resourceName", "PXI1Slot2", "NoSuchBoard"),
                                           out("isInitialized"), out("isCalibrationSession")),
                                 [](Args& a) -> std::int32_t {
                                     // The inner lambda refers to `a` by reference, which holds
                                     // because onListedBoard runs it before returning. The
                                     // simulated session in use does not appear among the listed
                                     // boards, so without this wrapper the sound name would be as
                                     // unknown as the wrong one.
                                     return onListedBoard([&] {
                                         return QX_PLUGIN(qxFgenVelmar_IsSessionInitialized)(
                                             const_cast<ViRsrc>(a.s(1)), a.out<ViBoolean>(2),
                                             a.out<ViBoolean>(3));
                                     });
                                 }}),
        sessionless(FunctionLine{"qxFgenVelmar_GetOpenSessionsInformation", g,
                                 QX_PARAMS(text("resourceName", "PXI1Slot2", "NoSuchBoard"), out("infoJSON"),
                                           size("bufferSize", 4096, 1), out("bufferSizeNeededInBytes")),
                                 [](Args& a) -> std::int32_t {
                                     // The size stands after the buffer here, at position 3, so
                                     // the buffer pointer depends on a later parameter. The table
                                     // gives 4096 as the sound size and 1 as the other, which
                                     // leaves room for no more than a closing zero. The size
                                     // needed comes back at position 4, separate from the status.
                                     return onListedBoard([&] {
                                         // A size of 0 only asks for the size: no buffer.
                                         return QX_PLUGIN(qxFgenVelmar_GetOpenSessionsInformation)(
                                             const_cast<ViRsrc>(a.s(1)),
                                             a.i(3) == 0 ? nullptr : a.out<ViChar>(2),
                                             static_cast<ViUInt64>(a.i(3)), a.out<ViUInt64>(4));
                                     });
                                 }}),
        sessionless(FunctionLine{"qxFgenVelmar_SetCloseFunctionPointer",
                                 g,
                                 {},
                                 [](Args&) -> std::
                                               int32_t {
                                                   // The function given is the plugin's own close, so
                                                   // it has the right signature and exists for as long
                                                   // as the plugin is loaded. This matters because the
                                                   // pointer is meant for use after the row has
                                                   // finished; a function local to the test would be
                                                   // the wrong thing to leave behind. The row has no
                                                   // parameters to vary, so its Args stay unnamed.
                                                   return QX_PLUGIN(qxFgenVelmar_SetCloseFunctionPointer)(
                                                       &QX_PLUGIN(qxFgenVelmar_close));
                                               }}),
    };
}

}  // namespace contractTable
