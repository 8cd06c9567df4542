// A refusal of something the user gave names it in the detail after the catalogue's sentence: an option of
// the option string, a model, an attribute, a channel, a waveform name, or the shared-state folder an open
// could not write.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "api/include/qxFgenVelmar.h"
#include "platform/ivi/ivi.h"
#include "tests/api/LoadedPlugin.h"
#include "tests/support/ChildProgram.h"

namespace qxtest {
namespace {

// Both codes start as VI_SUCCESS, so a refusal that was never filled in fails the comparison with
// the expected error code.
struct Refusal {
    ViStatus status = VI_SUCCESS;
    ViStatus code = VI_SUCCESS;
    std::string text;
};

// The call's status and the error text GetError then reads for the handle.
Refusal refusalOf(ViSession vi, const std::function<ViStatus()>& call) {
    Refusal refusal;
    // The call has to run first: errorText reads the error it leaves behind and fills in the
    // stored code beside the text. Keeping the two codes apart lets the test see a call that
    // returns one code and stores another.
    refusal.status = call();
    refusal.text = qxtest::errorText(vi, refusal.code);
    return refusal;
}

// An open by another process whose shared state lies in a folder it cannot write (root gives up its
// permission overrides there); the program writes the code and the error text to its stderr.
Refusal openInUnwritableStateFolder() {
    // The folder object must outlive the child, which is handed its path. Mode 0500 lets the owner
    // list and enter the folder but not create files in it.
    const qxxlator::test::TempDirectory state;
    ::chmod(state.path().c_str(), 0500);
    const ChildOutcome outcome = runChildProgram({QX_OPEN_IN_STATE_FOLDER, QX_PLUGIN_LIBRARY, state.path()});
    Refusal refusal;
    const std::size_t lineEnd = outcome.errors.find('\n');
    // No line break means the child reported no code and text; the default Refusal goes back and
    // fails the case.
    if (lineEnd == std::string::npos)
        return refusal;
    // The conversion stops at the line break. The cast keeps the low 32 bits, so with a 64-bit
    // long both -1074135008 and 3220832288 become 0xBFFA0020. The child reports one number, which
    // stands for both the status and the stored code.
    refusal.status = refusal.code = static_cast<ViStatus>(std::strtol(outcome.errors.c_str(), nullptr, 10));
    refusal.text = outcome.errors.substr(lineEnd + 1);
    return refusal;
}

// The cast matters because isalnum is undefined for a negative char, which a byte above 127 can
// be. An underscore is no word byte here, so it ends a word.
bool isWordByte(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// The value stands in the text as a word of its own ("7" in "Channel Name: 7", not in "0x0012D687").
bool namesValue(const std::string& text, const std::string& value) {
    // The search goes on one byte further after an occurrence inside a longer word, so it can
    // still find a later one that stands alone. For "2" in "12 of 2" the first hit has "1" before
    // it and is passed over, and the second touches the end of the text and counts.
    for (std::size_t at = text.find(value); at != std::string::npos; at = text.find(value, at + 1)) {
        const std::size_t end = at + value.size();
        if ((at == 0 || !isWordByte(text[at - 1])) && (end == text.size() || !isWordByte(text[end])))
            return true;
    }
    return false;
}

using ErrorsNameWhatTheUserGave = PluginSessionTest;

TEST_F(ErrorsNameWhatTheUserGave, TheDetailNamesTheValueGiven) {
    ViSession other = VI_NULL;
    ViChar name[16];
    // Gives back a function that makes the open later. The options pointer is captured by value
    // because this parameter is gone by then, while the session variable is captured by reference
    // and outlives the table. The error is read with VI_NULL, as a refused open leaves no session.
    auto open = [&](const char* options) {
        return [&, options] {
            const Refusal refusal = refusalOf(VI_NULL, [&] {
                return QX_PLUGIN(qxFgenVelmar_InitWithOptions)(const_cast<ViRsrc>(kSimulatedResourceName),
                                                               VI_FALSE, VI_FALSE, options, &other);
            });
            if (refusal.status >= VI_SUCCESS)  // wrongly accepted: the failed case leaves no session behind
                QX_PLUGIN(qxFgenVelmar_close)(other);
            return refusal;
        };
    };
    // The call is copied into the returned function, since the parameter ends with this lambda.
    // The session handle is read through the fixture when the case runs.
    auto onSession = [&](std::function<ViStatus()> call) {
        return [this, call] { return refusalOf(vi, call); };
    };
    // A waveform name is checked when it is given, against the one rule of waveform names.
    auto allocateNamed = [&](const char* waveformName) {
        return onSession([this, waveformName] {
            // Removes the waveforms earlier cases may have left on the shared session, so that the
            // name is what the allocation is refused for.
            QX_PLUGIN(qxFgenVelmar_ClearArbWaveform)(vi, QXFGEN_VAL_ALL_WAVEFORMS);
            return QX_PLUGIN(qxFgenVelmar_AllocateNamedWaveform)(vi, "", waveformName, 64);
        });
    };
    // The code is expected both as the call's return and as the stored error. Each entry of named
    // must stand as a whole word in the detail, while unsaid is empty for rows that have no wrong
    // wording to rule out.
    struct Case {
        const char* what;
        std::function<Refusal()> refuse;
        ViStatus code;
        std::vector<std::string> named;
        std::vector<std::string> unsaid{};  // what the whole text must not call the value
    };
    // Nothing is called while the table is built, except to make the functions. The rows on the
    // session share one session and run in order, so a row that needs a clean start has to make it
    // itself.
    const Case cases[] = {
        {"an option the engine does not know",
         open("Simulate=1,Simulaton=1"),
         IVI_ERROR_BAD_OPTION_NAME,
         {"Simulaton"}},
        {"an option value the engine does not take",
         open("Simulate=perhaps"),
         IVI_ERROR_BAD_OPTION_VALUE,
         {"perhaps"}},
        {"a model the driver does not take",
         open("Simulate=1,DriverSetup=Model:9999"),
         static_cast<ViStatus>(0xBFFA0060),
         {"9999", "6634 (1CH)", "6634 (2CH)"}},
        {"an unknown attribute identifier",
         onSession([&] { return QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(vi, "", 1234567, 0); }),
         IVI_ERROR_INVALID_ATTRIBUTE,
         {"1234567"}},
        {"an unknown channel name",
         onSession([&] {
             return QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(vi, "7", QXFGEN_ATTR_ARB_GAIN, 0.5);
         }),
         static_cast<ViStatus>(0xBFFA0020),
         {"7"}},
        {"an unknown marker given to a marker attribute",
         onSession([&] {
             // The marker name travels in the argument that otherwise carries a channel name, and
             // the code is the one an unknown channel gets, so the wording alone tells the user
             // which of the two was wrong.
             return QX_PLUGIN(qxFgenVelmar_SetAttributeViString)(
                 vi, "Marker7", QXFGEN_ATTR_MARKER_EVENT_OUTPUT_TERMINAL, "PFI0");
         }),
         static_cast<ViStatus>(0xBFFA0020),
         {"Marker Name: Marker7"},
         {"Channel Name", "channel name"}},
        {"an unknown marker exported",
         onSession([&] {
             return QX_PLUGIN(qxFgenVelmar_ExportSignal)(vi, QXFGEN_VAL_MARKER_EVENT, "Marker7", "PFI0");
         }),
         static_cast<ViStatus>(0xBFFA0020),
         {"Marker Name: Marker7"},
         {"Channel Name", "channel name"}},
        {"a read-only attribute set",
         onSession(
             [&] { return QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(vi, "", QXFGEN_ATTR_MEMORY_SIZE, 1); }),
         IVI_ERROR_ATTR_NOT_WRITABLE,
         {"Memory Size"}},
        {"a channel index past the highest",
         onSession([&] { return QX_PLUGIN(qxFgenVelmar_GetChannelName)(vi, 5, sizeof name, name); }),
         IVI_ERROR_INVALID_VALUE,
         {"5", "2"}},
        {"a waveform name beginning with a digit",
         allocateNamed("9wave"),
         static_cast<ViStatus>(0xBFFA9061),
         {"Waveform Name: 9wave"}},
        {"a waveform name holding a hyphen",
         allocateNamed("my-wave"),
         static_cast<ViStatus>(0xBFFA9061),
         {"Waveform Name: my-wave", "2"}},
        {"a waveform handle the session does not have",
         onSession([&] { return QX_PLUGIN(qxFgenVelmar_ClearArbWaveform)(vi, 12345); }),
         static_cast<ViStatus>(0xBFFA829D),
         {"Waveform Handle: 12345"}},
        {"a second sparse marker given to a waveform carrying one",
         onSession([&] {
             // The first marker, on sample 4 of 64, has to be in place before the second is
             // refused. Only the last call's status is returned; the setup calls' results are
             // dropped, so a failed setup shows only through what the last call answers.
             ViInt32 handle = -1;
             const ViReal64 samples[64] = {};
             const ViInt64 indexes[] = {4};
             QX_PLUGIN(qxFgenVelmar_ClearArbWaveform)(vi, QXFGEN_VAL_ALL_WAVEFORMS);
             QX_PLUGIN(qxFgenVelmar_CreateWaveformF64)(vi, "", 64, samples, &handle);
             QX_PLUGIN(qxFgenVelmar_ConfigureSparseMarker)(vi, "mk", handle, 1, indexes, "PFI0");
             return QX_PLUGIN(qxFgenVelmar_ConfigureSparseMarker)(vi, "mk2", handle, 1, indexes, "PFI0");
         }),
         static_cast<ViStatus>(0xBFFA0017),
         {"Requested Value: mk2", "Conflicting Property: sparse marker mk"}},
        {"a shared-state folder the user cannot write",
         openInUnwritableStateFolder,
         static_cast<ViStatus>(0xBFFA9406),
         {"Shared state", "README"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Refusal refusal = c.refuse();
        EXPECT_EQ(refusal.status, c.code);
        EXPECT_EQ(refusal.code, c.code);
        // The detail begins at the first blank line. Cutting the sentence off keeps a value that
        // appears only there from counting, and a text with no detail leaves an empty string, in
        // which no named value is found.
        const std::size_t detail = refusal.text.find("\n\n");
        const std::string detailText = detail == std::string::npos ? "" : refusal.text.substr(detail);
        for (const std::string& value : c.named)
            EXPECT_TRUE(namesValue(detailText, value)) << value << " in:\n" << refusal.text;
        // Unlike the named values, these are looked for in the whole text, sentence included, and
        // also inside longer words.
        for (const std::string& wrongName : c.unsaid)
            EXPECT_EQ(refusal.text.find(wrongName), std::string::npos) << wrongName << " in:\n"
                                                                       << refusal.text;
        EXPECT_EQ(refusal.text.find("Line Number"), std::string::npos)
            << "a line of a script the user never wrote";
        // The search is done on a lower-case copy so that "Script" and "SCRIPT" are caught too.
        // Inside the loop c is a character and hides the case of the same name.
        std::string lowerCase = refusal.text;
        for (char& c : lowerCase)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // This covers the sentence as well as the detail, so a case whose own value or catalogue
        // sentence contains "script" cannot be added to the table without changing this check.
        EXPECT_EQ(lowerCase.find("script"), std::string::npos) << "a script the user never gave";
    }
}

}  // namespace
}  // namespace qxtest
