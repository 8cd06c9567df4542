// The typed attribute exports as an application calls them: one engine call per expanded channel name,
// reads that must agree across names, and the failures each reports.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "api/include/qxFgenVelmar.h"
#include "foundation/constants/AttributeIds.h"
#include "platform/ivi/IviTesting.h"
#include "platform/ivi/ivi.h"
#include "platform/qxsysapi/testing/QxSysApiTesting.h"
#include "tests/api/LoadedPlugin.h"
#include "tests/support/StatusCodes.h"

namespace attributeExportsTest {

using qxVelmarQXFgenPlugin::attributeId::kArbGain;
using qxVelmarQXFgenPlugin::attributeId::kArbRepeatCount;
using qxVelmarQXFgenPlugin::attributeId::kMarkerEventPulsePolarity;
using qxVelmarQXFgenPlugin::attributeId::kOutputEnabled;
using qxVelmarQXFgenPlugin::attributeId::kOutputMode;
using qxVelmarQXFgenPlugin::attributeId::kScriptToGenerate;
using qxVelmarQXFgenPlugin::attributeId::kTriggerMode;

// The tests work on the session `vi` that the base fixture supplies and rely on it having two
// channels, "0" and "1": a blank channel string is expected to expand to exactly these two, in
// this order.
class AttributeExportsTest : public qxtest::PluginSessionTest {
protected:
    // The description of the session's last error (which it clears), for failure messages.
    std::string lastError() const {
        // Reading the error clears it, so a second call for the same failure would find nothing. A
        // test that needs the text twice keeps the returned string. Where the call stands in a
        // streamed assertion message, it runs only when that assertion fails.
        ViStatus code = VI_SUCCESS;
        // Zero-filled, so the function returns an empty string when the call writes nothing.
        char description[1024] = {};
        QX_PLUGIN(qxFgenVelmar_GetError)(vi, &code, sizeof description, description);
        return description;
    }

    // The channel names of the engine writes the log holds.
    static std::vector<std::string> writtenChannels(const ivitesting::ScopedCallLog& log,
                                                    const char* function) {
        // Names are kept in call order and repeats are not merged, so comparing with an expected
        // list also checks the order and the number of engine calls.
        std::vector<std::string> names;
        for (const auto& record : log.records()) {
            if (record.function == function)
                names.push_back(record.channelName);
        }
        return names;
    }
};

// Each row compares the status and the exact engine writes. In "0,5" the first name is good, yet
// no write is expected: all names are checked before the first is written, so a refused string
// leaves no channel half changed.
TEST_F(AttributeExportsTest, AWriteGoesToEveryExpandedNameAfterTheWholeStringWasChecked) {
    ViInt32 triggerMode = 0;
    // The trigger mode is written back with the value it already has, so that row turns on the
    // channel string alone and not on whether the value is allowed.
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViInt32)(vi, "", kTriggerMode, &triggerMode), VI_SUCCESS);
    struct Case {
        const char* channels;
        ViAttr id;
        ViInt32 value;
        ViStatus status;
        // The names the engine must see. The trigger mode row expects a single "" although the
        // caller passed "5": for this attribute the channel string is neither checked nor passed
        // on.
        std::vector<std::string> written;
    };
    const Case cases[] = {
        {"", kOutputMode, 1, VI_SUCCESS, {"0", "1"}},
        {"1", kOutputMode, 1, VI_SUCCESS, {"1"}},
        {"5", kTriggerMode, triggerMode, VI_SUCCESS, {""}},
        {"0,0", kOutputMode, 1, qxtest::kIviDuplicateChannelString, {}},
        {"0,5", kOutputMode, 1, qxtest::kIviUnknownChannelName, {}},
    };
    for (const Case& c : cases) {
        // Made anew for each row, so the writes of one row are not counted in the next.
        ivitesting::ScopedCallLog log;
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(vi, c.channels, c.id, c.value), c.status)
            << c.channels;
        EXPECT_EQ(writtenChannels(log, "Ivi_SetAttributeViInt32"), c.written) << c.channels;
    }
}

TEST_F(AttributeExportsTest, ABooleanOtherThanFalseAndTrueIsRefusedAndTheValueKept) {
    // Neither VI_FALSE nor VI_TRUE, so a read that succeeds without filling the variable cannot
    // pass the comparison below.
    ViBoolean enabled = 7;
    // False is stored first so that a 2 wrongly taken as "true" would show up in the read that
    // follows.
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViBoolean)(vi, "0", kOutputEnabled, VI_FALSE), VI_SUCCESS);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViBoolean)(vi, "0", kOutputEnabled, 2),
              qxtest::kIviInvalidValue);
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViBoolean)(vi, "0", kOutputEnabled, &enabled), VI_SUCCESS);
    EXPECT_EQ(enabled, VI_FALSE);
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViBoolean)(vi, "0", kOutputEnabled, VI_TRUE), VI_SUCCESS);
    // The value is read here through the export that takes a retrieval mode, which must give the
    // same answer as the plain read above.
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeWithOptionsViBoolean)(vi, "0", kOutputEnabled, 1, &enabled),
              VI_SUCCESS);
    EXPECT_EQ(enabled, VI_TRUE);
}

// A read can fail for its arguments or because the expanded channels hold different values; the
// table covers the first, the repeat counts after it the second.
TEST_F(AttributeExportsTest, ReadsRefuseBadModesPointersAndSizesAndDisagreement) {
    ViInt32 value = 0;
    char text[8];
    struct Case {
        const char* what;
        ViStatus result;
        ViStatus expected;
    };
    // The calls run while the table is being built, in row order, and the loop below only compares
    // the stored results. The first row has two faults at once, an unknown handle and a null
    // pointer, and fixes which one is reported: the handle.
    const Case cases[] = {
        {"unknown handle before the null pointer",
         QX_PLUGIN(qxFgenVelmar_GetAttributeViInt32)(0x7FFF0042, "", kOutputMode, nullptr),
         qxtest::kIviInvalidSessionHandle},
        {"null value",
         QX_PLUGIN(qxFgenVelmar_GetAttributeWithOptionsViInt32)(vi, "0", kOutputMode, 0, nullptr),
         qxtest::kIviNullPointer},
        {"default retrieval",
         QX_PLUGIN(qxFgenVelmar_GetAttributeWithOptionsViInt32)(vi, "0", kOutputMode, 2, &value),
         qxtest::kIviFunctionNotSupported},
        {"mode -1", QX_PLUGIN(qxFgenVelmar_GetAttributeWithOptionsViInt32)(vi, "0", kOutputMode, -1, &value),
         qxtest::kErrorInvalidAttributeValue},
        {"negative size", QX_PLUGIN(qxFgenVelmar_GetAttributeViString)(vi, "0", kScriptToGenerate, -1, text),
         qxtest::kIviInvalidParameter},
        {"negative size with a mode",
         QX_PLUGIN(qxFgenVelmar_GetAttributeWithOptionsViString)(vi, "0", kScriptToGenerate, 1, -1, text),
         qxtest::kIviInvalidParameter},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.what;

    // The two channels get 2 and 1, so a read over the blank channel string has no single value to
    // give and must fail.
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(vi, "0", kArbRepeatCount, 2), VI_SUCCESS);
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(vi, "1", kArbRepeatCount, 1), VI_SUCCESS);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViInt32)(vi, "", kArbRepeatCount, &value),
              qxtest::kIviInvalidValue);
    // The output is written even though the read failed: it holds 1, the setting of channel "1",
    // the last name in the expansion. A caller has to go by the status, not by the variable having
    // changed.
    EXPECT_EQ(value, 1);
}

// A positive result is not an error but the buffer size needed, terminator included: "alpha" has
// five characters, so 6. Zero means that the whole text was copied.
TEST_F(AttributeExportsTest, ATextReadCutsToTheBufferAndReturnsTheSizeItNeeds) {
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViString)(vi, "0", kScriptToGenerate, "alpha"), VI_SUCCESS);
    // Filler that a write would disturb, so the call with size 0 can be shown to leave the buffer
    // alone.
    char text[8] = "xxxxxxx";
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViString)(vi, "0", kScriptToGenerate, 0, text), 6);
    EXPECT_STREQ(text, "xxxxxxx");
    // Four bytes hold three characters and the terminator, hence "alp"; the result is still the
    // full 6, not the size of what was copied.
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViString)(vi, "0", kScriptToGenerate, 4, text), 6);
    EXPECT_STREQ(text, "alp");
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViString)(vi, "0", kScriptToGenerate, sizeof text, text), 0);
    EXPECT_STREQ(text, "alpha");
}

// A null text is no value: refused as a null pointer, never stored as "".
TEST_F(AttributeExportsTest, ANullTextIsRefusedByTheWriteAsByTheCheck) {
    // A known text is stored first, so the read at the end can tell a refused null from one that
    // was stored as an empty string.
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViString)(vi, "0", kScriptToGenerate, "alpha"), VI_SUCCESS);
    // Covers a single named channel and the blank string that expands to both, since the null must
    // be refused on either path.
    for (const char* channels : {"0", ""}) {
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CheckAttributeViString)(vi, channels, kScriptToGenerate, nullptr),
                  qxtest::kIviNullPointer);
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViString)(vi, channels, kScriptToGenerate, nullptr),
                  qxtest::kIviNullPointer);
    }
    char text[8] = {};
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViString)(vi, "0", kScriptToGenerate, sizeof text, text), 0);
    EXPECT_STREQ(text, "alpha");
}

// A Check reaches the names a Set of the same channel string writes: a blank one, every channel.
TEST_F(AttributeExportsTest, ACheckExpandsTheChannelStringAsTheSetDoes) {
    ivitesting::ScopedCallLog log;
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CheckAttributeViInt32)(vi, "  ", kOutputMode, 1), VI_SUCCESS);
    // Checks are logged under their own function name, so this counts the engine's checks and not
    // its writes.
    EXPECT_EQ(writtenChannels(log, "Ivi_CheckAttributeViInt32"), (std::vector<std::string>{"0", "1"}));
}

// What the set or the verify after it refuses, the check refuses too; a value the write takes passes.
TEST_F(AttributeExportsTest, ARealCheckRefusesWhatNoWriteTakes) {
    using qxVelmarQXFgenPlugin::attributeId::kArbGain;
    using qxVelmarQXFgenPlugin::attributeId::kArbOffset;
    using qxVelmarQXFgenPlugin::attributeId::kArbSampleRate;
    using qxVelmarQXFgenPlugin::attributeId::kRefClockFrequency;
    // The first three are addressed by channel, the reference clock frequency with a blank string,
    // so both ways of addressing a real attribute are covered.
    const struct {
        const char* channels;
        ViAttr id;
    } attributes[] = {{"0", kArbGain}, {"1", kArbOffset}, {"0", kArbSampleRate}, {"", kRefClockFrequency}};
    // NaN compares false with everything, so a plain "below minimum or above maximum" test would
    // let it through; the infinities lie beyond any finite limit.
    const double refused[] = {std::nan(""), HUGE_VAL, -HUGE_VAL};
    for (const auto& attribute : attributes) {
        // The value the attribute holds now. Its check must pass, which rules out a check that
        // simply refuses everything, and it is also what gets restored after each refused value.
        ViReal64 taken = 0.0;
        ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViReal64)(vi, attribute.channels, attribute.id, &taken),
                  VI_SUCCESS)
            << attribute.id << " " << lastError();
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CheckAttributeViReal64)(vi, attribute.channels, attribute.id, taken),
                  VI_SUCCESS)
            << attribute.id << " " << lastError();
        for (const double value : refused) {
            EXPECT_EQ(
                QX_PLUGIN(qxFgenVelmar_CheckAttributeViReal64)(vi, attribute.channels, attribute.id, value),
                qxtest::kIviInvalidValue)
                << attribute.id << " " << value;
            // The set may take the value and leave the refusal to the commit, so the value counts
            // as written only when both succeed. The commit is skipped when the set has already
            // failed.
            const bool written = QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(
                                     vi, attribute.channels, attribute.id, value) == VI_SUCCESS &&
                                 QX_PLUGIN(qxFgenVelmar_Commit)(vi) == VI_SUCCESS;
            EXPECT_FALSE(written) << attribute.id << " " << value;
            // Puts the good value back, since a set that took the bad one would otherwise leave it
            // pending and the next round's commit could fail for the wrong value.
            ASSERT_EQ(
                QX_PLUGIN(qxFgenVelmar_SetAttributeViReal64)(vi, attribute.channels, attribute.id, taken),
                VI_SUCCESS);
        }
    }
}

// Two IVI attributes, one a text and one an integer, are views of the same start trigger: a write
// through either must appear in the driver's own source attribute, translated to the driver's name
// for the terminal.
TEST_F(AttributeExportsTest, TheIviStartTriggerViewsWriteTheStartTriggerAndReadItBack) {
    using qxVelmarQXFgenPlugin::attributeId::kStartTriggerType;
    constexpr ViAttr kStartTriggerSource = qxVelmarQXFgenPlugin::attributeId::kDigitalEdgeStartTriggerSource;
    using qxVelmarQXFgenPlugin::attributeId::kIviStartTriggerSource;
    constexpr ViAttr kIviTriggerSource = qxVelmarQXFgenPlugin::attributeId::kTriggerSource;
    // Used for two different attributes: first the start trigger type, at the end the IVI trigger
    // source.
    ViInt32 type = 0;
    char source[32] = {};

    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViString)(vi, "", kIviStartTriggerSource, "TTL3"),
              VI_SUCCESS);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViInt32)(vi, "", kStartTriggerType, &type), VI_SUCCESS);
    // Only the source was written, yet the type has changed too: naming a source through this view
    // also selects the kind of trigger.
    EXPECT_EQ(type, 102);
    EXPECT_EQ(
        QX_PLUGIN(qxFgenVelmar_GetAttributeViString)(vi, "", kStartTriggerSource, sizeof source, source), 0);
    EXPECT_STREQ(source, "PXI_Trig3");
    // The view takes only its own spellings, in exact case. "PXI_Trig3" is refused even though it
    // is what "TTL3" has just become in the driver's attribute.
    for (const char* refused : {"ttl3", "PXI_Trig3", "SYNB7"}) {
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViString)(vi, "", kIviStartTriggerSource, refused),
                  qxtest::kIviValueNotSupported)
            << refused;
    }

    // Replaces the source set through the text view: 1 becomes "PFI0" where "PXI_Trig3" stood.
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(vi, "", kIviTriggerSource, 1), VI_SUCCESS);
    EXPECT_EQ(
        QX_PLUGIN(qxFgenVelmar_GetAttributeViString)(vi, "", kStartTriggerSource, sizeof source, source), 0);
    EXPECT_STREQ(source, "PFI0");
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViInt32)(vi, "", kIviTriggerSource, &type), VI_SUCCESS);
    // The view does not give back the number written: 1 went in, but the source it selected reads
    // as 1011. Code that compares a read with its earlier write must allow for this.
    EXPECT_EQ(type, 1011);
}

// The board drives its outputs single-ended only (300): the IVI view's 1 would reach the driver's attribute
// as 301, which no board takes, and its Set refuses it.
TEST_F(AttributeExportsTest, TheIviTerminalConfigurationWritesTheDriversAndReadsItBack) {
    using qxVelmarQXFgenPlugin::attributeId::kIviTerminalConfiguration;
    using qxVelmarQXFgenPlugin::attributeId::kTerminalConfiguration;
    // Starts at a value neither view returns, so both reads have to fill it in. The views differ
    // by 300: 0 written through the IVI one reads as 300 in the driver's.
    ViInt32 value = -1;
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(vi, "0", kIviTerminalConfiguration, 0), VI_SUCCESS);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViInt32)(vi, "0", kTerminalConfiguration, &value),
              VI_SUCCESS);
    EXPECT_EQ(value, 300);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViInt32)(vi, "0", kIviTerminalConfiguration, &value),
              VI_SUCCESS);
    EXPECT_EQ(value, 0);

    // 2 is outside the IVI view's own values, unlike the 1 tried next, which is translated but
    // then refused; both give the same status.
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(vi, "0", kIviTerminalConfiguration, 2),
              qxtest::kIviInvalidValue);
    // The differential configuration no board takes is refused by the Set, leaving the setting as it was.
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(vi, "0", kIviTerminalConfiguration, 1),
              qxtest::kIviInvalidValue);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViInt32)(vi, "0", kTerminalConfiguration, &value),
              VI_SUCCESS);
    EXPECT_EQ(value, 300);
}

// Reading the output mode verifies the session first, and the verification refuses channels in different
// output modes before the values could be compared.
TEST_F(AttributeExportsTest, AVerifyingReadOfDisagreeingOutputModesFailsInTheVerification) {
    // Each set succeeds although the channels disagree in between, which lets an application
    // change them one by one. Only the read that verifies reports the conflict, with a different
    // status than the disagreeing repeat counts get.
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(vi, "0", kOutputMode, 1), VI_SUCCESS);
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(vi, "1", kOutputMode, 0), VI_SUCCESS);
    ViInt32 mode = -1;
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViInt32)(vi, "", kOutputMode, &mode),
              qxtest::kErrorInvalidOutputMode);
    // Making the channels agree is enough to recover; the failed verification leaves nothing
    // behind that blocks the next read.
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(vi, "1", kOutputMode, 1), VI_SUCCESS);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViInt32)(vi, "", kOutputMode, &mode), VI_SUCCESS);
    EXPECT_EQ(mode, 1);
}

TEST_F(AttributeExportsTest, AResetGivesBackTheFreshValueOnEveryNameAndIsNoLongerTheUsers) {
    // False differs from the fresh value, which is true, so the reset has something visible to
    // undo.
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViBoolean)(vi, "", kOutputEnabled, VI_FALSE), VI_SUCCESS);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_AttributeWasSetByUser)(vi, "1", kOutputEnabled), VI_TRUE);
    // Opened after the write, and filtered by the reset's name below, so the list shows one engine
    // reset per channel.
    ivitesting::ScopedCallLog log;
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ResetAttribute)(vi, "", kOutputEnabled), VI_SUCCESS);
    EXPECT_EQ(writtenChannels(log, "Ivi_ResetAttribute"), (std::vector<std::string>{"0", "1"}));
    for (const char* channel : {"0", "1"}) {
        ViBoolean enabled = 7;
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViBoolean)(vi, channel, kOutputEnabled, &enabled),
                  VI_SUCCESS);
        EXPECT_EQ(enabled, VI_TRUE) << channel;
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_AttributeWasSetByUser)(vi, channel, kOutputEnabled), VI_FALSE)
            << channel;
    }
}

TEST_F(AttributeExportsTest, AttributeQueriesAnswerForTheSessionAndRecordTheirFailures) {
    constexpr ViAttr kUnknownAttribute = 1159999;
    constexpr ViSession kUnknownHandle = 0x7FFF0042;
    ViBoolean valid = 7;
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_IsAttributeValid)(vi, "0", kOutputMode, &valid), VI_SUCCESS);
    EXPECT_EQ(valid, VI_TRUE);
    // An unknown attribute is an answer here and not a failure: the call succeeds and gives false.
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_IsAttributeValid)(vi, "0", kUnknownAttribute, &valid), VI_SUCCESS);
    EXPECT_EQ(valid, VI_FALSE);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_IsAttributeValid)(vi, "0", kOutputMode, nullptr),
              qxtest::kIviNullPointer);

    // This export returns the Boolean itself and has no status, so false can mean "not set by the
    // user" or "the query failed". Only the recorded error tells the two apart.
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_AttributeWasSetByUser)(vi, "0", kUnknownAttribute), VI_FALSE);
    ViStatus stored = VI_SUCCESS;
    Ivi_GetErrorInfo(vi, &stored, VI_NULL, VI_NULL);
    EXPECT_LT(stored, 0) << "the invalid attribute is recorded";
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_AttributeWasSetByUser)(kUnknownHandle, "0", kOutputMode), VI_FALSE);
    // The failure is recorded under the handle the caller passed, even though no session has it.
    Ivi_GetErrorInfo(kUnknownHandle, &stored, VI_NULL, VI_NULL);
    EXPECT_EQ(stored, qxtest::kIviInvalidSessionHandle);

    // An IVI-simulated board is not in the system configuration.
    ViBoolean initialized = 7;
    ViBoolean calibration = 7;
    // A writable array, because the export takes its resource name as a non-const pointer.
    char board[] = "PXI1Slot2";
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_IsSessionInitialized)(board, &initialized, nullptr),
              qxtest::kIviNullPointer);
    // The null pointer error of the call above was recorded for no session as well; clearing it
    // lets the read below show that the next failure is recorded by itself.
    Ivi_ClearErrorInfo(VI_NULL);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_IsSessionInitialized)(board, &initialized, &calibration),
              qxtest::kIviResourceUnknown);
    Ivi_GetErrorInfo(VI_NULL, &stored, VI_NULL, VI_NULL);
    EXPECT_EQ(stored, qxtest::kIviResourceUnknown) << "recorded for no session";
}

// Indexes count from 1, so index 2 is channel "1" and 3 is past the end. The name needs two bytes
// with its terminator; a smaller size returns 2 and, unlike a text attribute read, copies nothing,
// not even a cut name.
TEST_F(AttributeExportsTest, AChannelNameIsCopiedWholeOrNotAtAll) {
    char name[4] = "xyz";
    struct Case {
        ViInt32 index;
        ViInt32 size;
        char* buffer;
        ViStatus result;
        const char* contents;
    };
    // The rows share `name` and depend on their order: the fourth fills in "1", and the two
    // failures after it must leave that in place. A null buffer is accepted with size 0, as a
    // question for the size, but refused with size 1.
    const Case cases[] = {
        {2, 0, nullptr, 2, "xyz"},
        {2, 0, name, 2, "xyz"},
        {2, 1, name, 2, "xyz"},
        {2, 2, name, VI_SUCCESS, "1"},
        {1, 1, nullptr, qxtest::kIviNullPointer, "1"},
        {3, 2, name, qxtest::kIviInvalidValue, "1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetChannelName)(vi, c.index, c.size, c.buffer), c.result)
            << c.index << " " << c.size;
        EXPECT_STREQ(name, c.contents) << c.index << " " << c.size;
    }
}

// The engine's code alone does not say which typed function the attribute takes; the error text does.
TEST_F(AttributeExportsTest, ACallOfAnotherTypeThanTheAttributesNamesTheAttributesType) {
    ViInt32 int32Value = 0;
    ViReal64 realValue = 0.0;
    char text[64] = "";
    struct Case {
        const char* call;
        std::function<ViStatus()> run;
        const char* property;
        const char* type;
    };
    // The calls are stored as functions and run one at a time in the loop, because each one's
    // error text must be read before the next call fails. The last row uses an attribute of the
    // engine itself, whose name and type must be reported just the same.
    const Case cases[] = {
        {"SetAttributeViInt32 on a real",
         [&] { return QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(vi, "0", kArbGain, 1); }, "Property: Gain",
         "Attribute Type: ViReal64"},
        {"GetAttributeViReal64 on an integer",
         [&] { return QX_PLUGIN(qxFgenVelmar_GetAttributeViReal64)(vi, "0", kOutputMode, &realValue); },
         "Property: Output Mode", "Attribute Type: ViInt32"},
        {"CheckAttributeViString on a Boolean",
         [&] { return QX_PLUGIN(qxFgenVelmar_CheckAttributeViString)(vi, "0", kOutputEnabled, "1"); },
         "Property: Output Enabled", "Attribute Type: ViBoolean"},
        {"GetAttributeViString on a marker's integer",
         [&] {
             return QX_PLUGIN(qxFgenVelmar_GetAttributeViString)(vi, "Marker0", kMarkerEventPulsePolarity,
                                                                 sizeof text, text);
         },
         "Property: Marker Event Pulse Polarity", "Attribute Type: ViInt32"},
        {"GetAttributeViInt32 on a text",
         [&] { return QX_PLUGIN(qxFgenVelmar_GetAttributeViInt32)(vi, "0", kScriptToGenerate, &int32Value); },
         "Property: Script to Generate", "Attribute Type: ViString"},
        {"GetAttributeViInt32 on a Boolean of the engine",
         [&] {
             return QX_PLUGIN(qxFgenVelmar_GetAttributeViInt32)(vi, "", IVI_ATTR_RANGE_CHECK, &int32Value);
         },
         "Property: Range Check", "Attribute Type: ViBoolean"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.run(), qxtest::kIviTypesDoNotMatch) << c.call;
        // Read once and kept: both searches and their failure messages need the text, and reading
        // it clears it.
        const std::string error = lastError();
        EXPECT_NE(error.find(c.property), std::string::npos) << c.call << ": " << error;
        EXPECT_NE(error.find(c.type), std::string::npos) << c.call << ": " << error;
    }
}

TEST_F(AttributeExportsTest, TheErrorOfNoSessionIsReadThroughTheExportForHandleZero) {
    ViBoolean initialized = VI_FALSE;
    // This export is given a resource name instead of a session, so its failure can only be
    // recorded for handle 0. The null third output makes it fail.
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_IsSessionInitialized)(const_cast<ViRsrc>(qxtest::kSimulatedResourceName),
                                                           &initialized, nullptr),
              qxtest::kIviNullPointer);
    ViStatus code = VI_SUCCESS;
    // With size 0 the call returns the size needed and leaves the error in place, so it can be
    // asked for the code and the length before the text is fetched.
    const ViStatus needed = QX_PLUGIN(qxFgenVelmar_GetError)(VI_NULL, &code, 0, VI_NULL);
    // A size of 1 would be the terminator alone, that is, an empty description.
    EXPECT_GT(needed, 1);
    EXPECT_EQ(code, qxtest::kIviNullPointer);
    std::vector<char> description(static_cast<std::size_t>(needed));
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetError)(VI_NULL, &code, needed, description.data()), VI_SUCCESS);
    // The size announced is exact: the characters of the description and one terminator.
    EXPECT_EQ(std::string(description.data()).size() + 1, static_cast<std::size_t>(needed));
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetError)(VI_NULL, &code, 0, VI_NULL), 0) << "read and cleared";

    // Clearing for handle 0 clears the thread's error information, as reading it does.
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_IsSessionInitialized)(const_cast<ViRsrc>(qxtest::kSimulatedResourceName),
                                                           &initialized, nullptr),
              qxtest::kIviNullPointer);
    // The error was raised again just above because reading the first one had already cleared it;
    // otherwise this would have nothing to clear.
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ClearError)(VI_NULL), VI_SUCCESS);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetError)(VI_NULL, &code, 0, VI_NULL), 0) << "cleared";
}

// Needs no fixture session, since it makes the engine session itself and attaches the plug-in to
// it. The engine session outlives both the failed and the successful attachment, which is what
// allows its attribute list to be inspected after each.
TEST(AttributeTableLifetime, APluginSessionHoldsExactlyItsAttributesInItsIviSessionWhileItExists) {
    qxsysapi::testing::reset();
    ViSession engine = VI_NULL;
    ASSERT_EQ(Ivi_SpecificDriverNew("qxFgen", "Simulate=1,DriverSetup=Model:6634 (2CH)", &engine),
              VI_SUCCESS);
    {
        // Lives only in this block, so the injected refusal is gone when the open is tried again
        // below.
        ivitesting::ScopedFaults faults;
        const ViStatus refused = static_cast<ViStatus>(0xBFFA0099);
        faults.inject("Ivi_AddRepeatedAttributeViString", refused);
        // The open must hand on the engine's own status unchanged, so the injected code is
        // compared exactly.
        EXPECT_EQ(
            QX_PLUGIN(qxFgenVelmar_IviInit)(const_cast<ViRsrc>("PXI1Slot2"), VI_FALSE, VI_FALSE, engine),
            refused);
        // The refusal strikes while attributes are being added, so whatever was added before it
        // has to be taken out again.
        EXPECT_TRUE(ivitesting::addedAttributes(engine).empty());
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_reset)(engine), qxtest::kIviInvalidSessionHandle)
            << "no plug-in session was made";
    }
    // The failed open took its channel and repeated-capability tables out again, so it can be retried.
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_IviInit)(const_cast<ViRsrc>("PXI1Slot2"), VI_FALSE, VI_FALSE, engine),
              VI_SUCCESS);
    // The exact count for the two-channel model: adding or removing an attribute in the tables
    // changes it, and this number has to follow.
    EXPECT_EQ(ivitesting::addedAttributes(engine).size(), 220u);
    // Closing detaches the plug-in but keeps the engine session, so the list can still be read
    // afterwards and the session has to be disposed of separately, after the close.
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_IviClose)(engine), VI_SUCCESS);
    EXPECT_TRUE(ivitesting::addedAttributes(engine).empty());
    EXPECT_EQ(Ivi_Dispose(engine), VI_SUCCESS);
    qxsysapi::testing::reset();
}

}  // namespace attributeExportsTest
