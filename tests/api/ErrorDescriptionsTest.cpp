// The error texts an application reads open with the sentence the error catalogue gives the code, read from
// the explanation files the build wrote; the detail lines follow it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "api/include/qxFgenVelmar.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodeMapping.h"
#include "platform/ivi/ivi.h"
#include "tests/api/LoadedPlugin.h"

namespace {

namespace catalogue = qxerr::catalogue;

// Asks for the text of a code with no session, passing VI_NULL as the handle. The buffer starts
// zeroed, so a call that writes nothing gives an empty text rather than stray bytes.
std::string errorMessage(ViStatus code) {
    ViChar text[256] = {};
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_error_message)(VI_NULL, code, text), VI_SUCCESS) << code;
    return text;
}

// Walks the whole catalogue, so a new entry is covered without a change here.
TEST(ErrorMessages, TheMessageOfEveryCodeIsItsSentence) {
    for (const qxerr::CatalogueEntry& entry : qxerr::kErrorCatalogue) {
        EXPECT_EQ(errorMessage(entry.code), entry.description) << entry.name;
        // Platform codes leave the driver in their public form.
        if (const ViStatus publicCode = qxzyl::mapErrorCode(entry.code); publicCode != entry.code) {
            // An entry whose code maps to itself was already compared above; for the others both
            // codes must give the same sentence.
            EXPECT_EQ(errorMessage(publicCode), entry.description) << entry.name;
        }
    }
}

using ErrorDescriptions = qxtest::PluginSessionTest;

TEST_F(ErrorDescriptions, GetErrorOpensWithTheSentenceOfTheFailure) {
    ViSession other = VI_NULL;
    ViInt32 handle = 0;
    struct Case {
        // One failing call and what GetError must then say. An empty detail skips the detail
        // check, and onSession is false where the failure leaves no session to ask, so the error
        // is read with VI_NULL.
        const char* what;
        std::function<ViStatus()> fail;
        bool onSession;
        const qxerr::CatalogueEntry& expected;
        const char* detail;
    };
    // The calls capture by reference and run only in the loop below, where each one's error is
    // read before the next call can replace it.
    const Case cases[] = {
        {"a waveform that is not there", [&] { return QX_PLUGIN(qxFgenVelmar_ClearArbWaveform)(vi, 12345); },
         true, catalogue::kErrorSpecifiedWaveformNotFound, ""},
        {"an impedance outside its range",
         [&] { return QX_PLUGIN(qxFgenVelmar_ConfigureOutputImpedance)(vi, "0", -5.0); }, true,
         catalogue::ERR_INVALID_VALUE, "Property: Output Impedance\nChannel Name: 0\nInvalid Value: -5.0"},
        {"a file that cannot be opened",
         [&] {
             return QX_PLUGIN(qxFgenVelmar_CreateWaveformFromFileF64)(vi, "0", "/nonexistent/w.bin", 0,
                                                                      &handle);
         },
         true, catalogue::ERR_INVALID_VALUE, "File Path: /nonexistent/w.bin"},
        {"a message language the driver does not know",
         [&] {
             return QX_PLUGIN(qxFgenVelmar_InitWithOptions)(
                 const_cast<ViRsrc>(qxtest::kSimulatedResourceName), VI_FALSE, VI_FALSE,
                 "Simulate=1,DriverSetup=Language:xx", &other);
         },
         false, catalogue::ERR_INVALID_VALUE, "Parameter Name: Language\nInvalid String: xx"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.fail(), c.expected.code) << c.what;
        ViStatus code = 0;
        const std::string text = qxtest::errorText(c.onSession ? vi : VI_NULL, code);
        EXPECT_EQ(code, c.expected.code) << c.what;
        // Without a line break find gives npos and substr returns the whole text, so a text of one
        // sentence still compares.
        EXPECT_EQ(text.substr(0, text.find('\n')), c.expected.description) << c.what << ":\n" << text;
        if (*c.detail) {
            // The blank line is part of what is searched for, so the detail must open a paragraph,
            // as in a sentence followed by an empty line and "File Path: /nonexistent/w.bin".
            EXPECT_NE(text.find(std::string("\n\n") + c.detail), std::string::npos) << c.what << ":\n"
                                                                                    << text;
        }
    }
}

}  // namespace
