// A refused create, write, allocation, sequence or script leaves everything an application reads of the
// waveform memory as it was: the capabilities, the sample rate, the names, the stored scripts and the next
// handle; the session still commits and starts. On one and two channels, through the loaded plug-in.
#include <gmock/gmock.h>

#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "tests/api/FakeWdtWaveform.h"
#include "tests/api/ModelSession.h"
#include "tests/foundation/qxxlator/TempDirectory.h"
#include "tests/support/StatusCodes.h"

namespace qxtest {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Eight samples, one of them `bad` when given.
std::vector<double> samplesWith(double bad) {
    std::vector<double> samples(8, 0.25);
    // The bad sample is the second, so a good one stands before it: samplesWith(1.5) gives 0.25,
    // 1.5, then six times 0.25. A refusal therefore cannot rest on the first sample alone.
    samples[1] = bad;
    return samples;
}

// These vectors live as long as the program. The table's lambdas use them by name and the waveform
// objects point into them, so they must not be replaced by temporaries.
const std::vector<double> kGood = samplesWith(0.25);
const std::vector<double> kAboveOne = samplesWith(1.5);
const std::vector<double> kTwo = samplesWith(2.0);
const std::vector<double> kNotANumber = samplesWith(kNaN);
// Seven samples do not divide evenly between two channels, while their values are all acceptable.
// The count is thus the sole cause of refusal, and rows using it ask for two channels.
const std::vector<double> kOdd(7, 0.25);
const std::vector<ViInt16> kOddCodes(7, 100);

// An object of the samples with the interval dT, whose describing operation answers `result`.
FakeWdtWaveform wdt(const std::vector<double>& samples, double dT = 1e-6, std::int32_t result = 0) {
    FakeWdtWaveform object;
    // The object keeps a pointer, not a copy, so `samples` must outlive it.
    object.samples = &samples;
    object.dT = dT;
    object.result = result;
    return object;
}

// The raw doubles of a sample file, in the machine's byte order.
std::string doublesFile(const qxxlator::test::TempDirectory& folder, const std::vector<double>& samples) {
    // Eight doubles make a file of 64 bytes. The bytes are copied as they lie in memory, with no
    // header or count.
    std::string bytes(samples.size() * sizeof(double), '\0');
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    return folder.write("samples.f64", bytes);
}

// What an application reads of the waveform memory without changing it.
using Readable = std::map<std::string, double>;

// Collects the values that can be compared as a map. Names, scripts and the next handle cannot be
// read without changing something, so the test checks them afterwards by trying to delete or
// create.
Readable readable(ViSession vi, ViInt32 channels) {
    Readable read;
    // The query fills four values; the quantum and the smallest size are fetched because the call
    // takes them, but are left out of the map.
    ViInt32 maxWaveforms = 0, quantum = 0, minSize = 0, maxSize = 0;
    EXPECT_EQ(
        QX_PLUGIN(qxFgenVelmar_QueryArbWfmCapabilities)(vi, &maxWaveforms, &quantum, &minSize, &maxSize),
        VI_SUCCESS);
    read["max waveforms"] = maxWaveforms;
    read["max waveform size"] = maxSize;
    // The rate is read for each channel by its number as text, since a refused call that also
    // takes a rate could have changed it on one channel and not on another.
    for (ViInt32 channel = 0; channel < channels; ++channel) {
        const std::string name = std::to_string(channel);
        ViReal64 rate = 0.0;
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViReal64)(vi, name.c_str(), QXFGEN_ATTR_ARB_SAMPLE_RATE,
                                                               &rate),
                  VI_SUCCESS);
        read["sample rate of " + name] = rate;
    }
    return read;
}

// Everything a row's call may use: a playing waveform and the handle of none.
struct Given {
    ViSession vi;
    ViInt32 playing;
    ViInt32 unknown;
    // A reference to the string owned by the test. A Given is built for one call and must not be
    // kept beyond it.
    const std::string& file;
};

// A row carries no expected status, because the test asks only that the call fails as a fault of
// the caller's.
struct RefusedCall {
    const char* what;
    std::function<ViStatus(const Given&)> call;
    // Fewer channels than this take the call.
    ViInt32 channelsNeeded = 1;
};

// The handle is dropped. Whether a refused create used one up is seen from the number the next
// successful create gets.
ViStatus createF64(const Given& g, const std::vector<double>& samples) {
    ViInt32 handle = 0;
    return QX_PLUGIN(qxFgenVelmar_CreateWaveformF64)(g.vi, "", static_cast<ViInt32>(samples.size()),
                                                     samples.data(), &handle);
}

// Taking the object by value gives the driver the address of a local copy, valid for the duration
// of the call.
ViStatus createWdt(const Given& g, FakeWdtWaveform object, ViBoolean useRate = VI_TRUE) {
    ViInt32 handle = 0;
    return QX_PLUGIN(qxFgenVelmar_CreateWaveformWDT)(g.vi, "", &object, useRate, &handle);
}

// Each row has one fault and is otherwise acceptable, so the refusal can be traced to that fault.
// Rows that create something by name use "refused", the name the test later tries to delete.
const RefusedCall kRefusedCalls[] = {
    {"CreateWaveformF64 of 1.5", [](const Given& g) { return createF64(g, kAboveOne); }},
    {"CreateWaveformF64 of NaN", [](const Given& g) { return createF64(g, kNotANumber); }},
    {"CreateWaveformF64 of an odd count", [](const Given& g) { return createF64(g, kOdd); }, 2},
    {"CreateWaveformI16 of an odd count",
     [](const Given& g) {
         ViInt32 handle = 0;
         return QX_PLUGIN(qxFgenVelmar_CreateWaveformI16)(g.vi, "", 7, kOddCodes.data(), &handle);
     },
     2},
    {"CreateWaveformFromFileF64 of 2.0",
     [](const Given& g) {
         // The file holds the samples of 2.0, so it can be opened and read and the refusal comes
         // from its contents.
         ViInt32 handle = 0;
         return QX_PLUGIN(qxFgenVelmar_CreateWaveformFromFileF64)(g.vi, "", g.file.c_str(), 0, &handle);
     }},
    {"AllocateWaveform beyond the memory",
     [](const Given& g) {
         // 0x7FFFFFF0 is 2147483632, close to the largest ViInt32 but still positive and a
         // multiple of 16. An odd count is therefore not the cause.
         ViInt32 handle = 0;
         return QX_PLUGIN(qxFgenVelmar_AllocateWaveform)(g.vi, "", 0x7FFFFFF0, &handle);
     }},
    {"WriteNamedWaveformF64 of 1.5 under a new name",
     [](const Given& g) {
         return QX_PLUGIN(qxFgenVelmar_WriteNamedWaveformF64)(g.vi, "", "refused", 8, kAboveOne.data());
     }},
    {"WriteNamedWaveformF64 of NaN under a new name",
     [](const Given& g) {
         return QX_PLUGIN(qxFgenVelmar_WriteNamedWaveformF64)(g.vi, "", "refused", 8, kNotANumber.data());
     }},
    {"WriteNamedWaveformI16 of an odd count under a new name",
     [](const Given& g) {
         return QX_PLUGIN(qxFgenVelmar_WriteNamedWaveformI16)(g.vi, "", "refused", 7, kOddCodes.data());
     },
     2},
    {"WriteWaveform of 1.5",
     [](const Given& g) {
         // Writes to the existing playing waveform, whose 64 samples have room for 8. The fault is
         // the value 1.5, not the size.
         return QX_PLUGIN(qxFgenVelmar_WriteWaveform)(g.vi, "", g.playing, 8, kAboveOne.data());
     }},
    {"CreateWaveformWDT with the rate, of 2.0", [](const Given& g) { return createWdt(g, wdt(kTwo)); }},
    {"CreateWaveformWDT with the rate, of an odd count",
     [](const Given& g) { return createWdt(g, wdt(kOdd)); }, 2},
    {"CreateWaveformWDT with the flag 2 and dT 0",
     [](const Given& g) { return createWdt(g, wdt(kGood, 0.0), 2); }},
    {"CreateWaveformWDT with the rate and dT 0",
     [](const Given& g) { return createWdt(g, wdt(kGood, 0.0)); }},
    {"CreateWaveformWDT with the rate and dT below 0",
     [](const Given& g) { return createWdt(g, wdt(kGood, -1e-6)); }},
    {"CreateWaveformWDT with the rate and dT NaN",
     [](const Given& g) { return createWdt(g, wdt(kGood, kNaN)); }},
    {"CreateWaveformWDT with the rate and dT infinite",
     [](const Given& g) { return createWdt(g, wdt(kGood, kInfinity)); }},
    {"CreateWaveformWDT whose object fails",
     [](const Given& g) { return createWdt(g, wdt(kGood, 1e-6, -1)); }},
    {"WriteNamedWaveformWDT with the rate, under a bad name",
     [](const Given& g) {
         // The samples and the interval are good; the name is at fault. A rate applied before the
         // name was checked would show in the rates read afterwards.
         FakeWdtWaveform object = wdt(kGood);
         return QX_PLUGIN(qxFgenVelmar_WriteNamedWaveformWDT)(g.vi, "", "9refused", &object, VI_TRUE);
     }},
    {"WriteNamedWaveformWDT with the rate, of 2.0 under a new name",
     [](const Given& g) {
         FakeWdtWaveform object = wdt(kTwo);
         return QX_PLUGIN(qxFgenVelmar_WriteNamedWaveformWDT)(g.vi, "", "refused", &object, VI_TRUE);
     }},
    {"WriteWDTWaveform with the rate, to an unknown handle",
     [](const Given& g) {
         // The interval 1e-6 would mean a rate of 1/1e-6 = 1e6. It is valid, so a driver that set
         // the rate before looking up the handle would be caught by the comparison of the rates.
         FakeWdtWaveform object = wdt(kGood);
         return QX_PLUGIN(qxFgenVelmar_WriteWDTWaveform)(g.vi, "", g.unknown, &object, VI_TRUE);
     }},
    {"WriteWDTWaveform with the rate, of 2.0",
     [](const Given& g) {
         FakeWdtWaveform object = wdt(kTwo);
         return QX_PLUGIN(qxFgenVelmar_WriteWDTWaveform)(g.vi, "", g.playing, &object, VI_TRUE);
     }},
    {"WriteScript whose second script names a missing waveform",
     [](const Given& g) {
         // The first script is valid, as "kept" exists, and the second is not. The call must store
         // neither, which the test checks by asking for the deletion of "refused".
         return QX_PLUGIN(qxFgenVelmar_WriteScript)(
             g.vi, "", "script refused generate kept end script script broken generate missing end script");
     }},
    {"CreateArbSequence of an unknown handle",
     [](const Given& g) {
         // The good handle comes first, so the check has to go beyond the first entry of the array
         // to find the fault.
         const ViInt32 handles[] = {g.playing, g.unknown};
         const ViInt32 loops[] = {1, 1};
         ViInt32 sequence = 0;
         return QX_PLUGIN(qxFgenVelmar_CreateArbSequence)(g.vi, 2, handles, loops, &sequence);
     }},
};

TEST(RefusedWaveformCalls, LeaveWhatIsReadOfTheMemoryAndTheNextHandleAsTheyWere) {
    // The folder and its file are made once and shared by the rows; the folder is declared outside
    // the loops so that it outlasts the calls that read the file.
    const qxxlator::test::TempDirectory folder;
    const std::string file = doublesFile(folder, kTwo);
    for (const char* model : kModels) {
        for (const RefusedCall& row : kRefusedCalls) {
            SCOPED_TRACE(std::string(row.what) + " on " + model);
            ModelSession session(model);
            // The channel count is asked of the session itself, and a row that this model would
            // accept is skipped before anything is created.
            ViInt32 channels = 0;
            ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViInt32)(session.vi, "", IVI_ATTR_CHANNEL_COUNT,
                                                                  &channels),
                      VI_SUCCESS);
            if (channels < row.channelsNeeded)
                continue;
            // "kept" is made before the playing waveform, so `playing` is the newest handle and
            // the next one must be playing + 1.
            session.createNamed("kept", 64);
            const ViInt32 playing = session.create(64);
            session.play(playing);
            const Readable before = readable(session.vi, channels);

            // No waveform was made after `playing`, so playing + 7 is a handle nobody was given.
            const ViStatus status = row.call(Given{session.vi, playing, playing + 7, file});
            // Errors are negative and warnings positive, so neither a success nor a warning passes
            // as a refusal.
            EXPECT_LT(status, 0);
            EXPECT_NE(status, kIviCannotRecover) << "a fault of the caller's, not the driver's";
            EXPECT_NE(status, kErrorSoftwareFault) << "a fault of the caller's, not the driver's";
            // Clears the error stored by the refused call, so that it does not linger into the
            // calls below.
            Ivi_ClearErrorInfo(session.vi);

            // This comparison comes before the create further down, which itself takes memory and
            // would change the capabilities.
            EXPECT_EQ(readable(session.vi, channels), before);
            // The deletions are meant to fail: a success would mean that the refused call had left
            // a waveform or a script of that name behind.
            EXPECT_LT(QX_PLUGIN(qxFgenVelmar_DeleteNamedWaveform)(session.vi, "", "refused"), 0);
            EXPECT_LT(QX_PLUGIN(qxFgenVelmar_DeleteScript)(session.vi, "", "refused"), 0);
            // A refused create that used up a handle would make this playing + 2.
            EXPECT_EQ(session.create(64), playing + 1) << "the next handle";
            EXPECT_EQ(commit(session.vi), VI_SUCCESS);
            EXPECT_EQ(initiate(session.vi), VI_SUCCESS);
            EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_AbortGeneration)(session.vi), VI_SUCCESS);
        }
    }
}

// The streaming waveform is refused to a deletion by handle or by name, and to a clear of the whole memory,
// stopped: it stays in the memory the session streams from.
TEST(RefusedWaveformCalls, TheStreamingWaveformStaysWhenItsDeletionIsRefused) {
    // Four ways to delete, given one signature so that the same test body can run them. Each takes
    // the handle or the name if it needs it and ignores the rest.
    const std::function<ViStatus(ViSession, ViInt32, const char*)> deletions[] = {
        [](ViSession vi, ViInt32 handle, const char*) {
            return QX_PLUGIN(qxFgenVelmar_ClearArbWaveform)(vi, handle);
        },
        [](ViSession vi, ViInt32, const char* name) {
            return QX_PLUGIN(qxFgenVelmar_DeleteNamedWaveform)(vi, "", name);
        },
        [](ViSession vi, ViInt32, const char*) { return QX_PLUGIN(qxFgenVelmar_ClearArbMemory)(vi); },
        [](ViSession vi, ViInt32, const char*) {
            return QX_PLUGIN(qxFgenVelmar_ClearArbWaveform)(vi, QXFGEN_VAL_ALL_WAVEFORMS);
        },
    };
    for (const char* model : kModels) {
        for (const auto& deletion : deletions) {
            SCOPED_TRACE(model);
            ModelSession session(model);
            ViInt32 channels = 0;
            ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViInt32)(session.vi, "", IVI_ATTR_CHANNEL_COUNT,
                                                                  &channels),
                      VI_SUCCESS);
            // One waveform plays and another streams, so a refused deletion by handle or name
            // cannot be put down to the waveform being played.
            session.play(session.create(64));
            const ViInt32 streamed = session.create(1024);
            ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(
                          session.vi, "", QXFGEN_ATTR_STREAMING_WAVEFORM_HANDLE, streamed),
                      VI_SUCCESS);
            ASSERT_EQ(commit(session.vi), VI_SUCCESS);
            // The waveform was created by handle, so the name for the deletion by name is asked of
            // the driver. `sizeof name` is the full 64 bytes because `name` is an array here, not
            // a pointer.
            ViChar name[64] = {};
            ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViString)(
                          session.vi, "0", QXFGEN_ATTR_STREAMING_WAVEFORM_NAME, sizeof name, name),
                      VI_SUCCESS);
            const Readable before = readable(session.vi, channels);

            const ViStatus status = deletion(session.vi, streamed, name);
            EXPECT_LT(status, 0);
            EXPECT_NE(status, kIviCannotRecover);
            EXPECT_NE(status, kErrorSoftwareFault);
            Ivi_ClearErrorInfo(session.vi);

            // The capabilities stand in for the waveform's presence; the commit and start that
            // follow show that the session can still use it.
            EXPECT_EQ(readable(session.vi, channels), before) << "the waveform was deleted all the same";
            EXPECT_EQ(commit(session.vi), VI_SUCCESS);
            EXPECT_EQ(initiate(session.vi), VI_SUCCESS);
            EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_AbortGeneration)(session.vi), VI_SUCCESS);
            // Setting the handle to -1 ends the streaming, after the generation was aborted. The
            // same deletion must then succeed, which shows that streaming was the reason for the
            // refusal.
            ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetAttributeViInt32)(session.vi, "",
                                                                  QXFGEN_ATTR_STREAMING_WAVEFORM_HANDLE, -1),
                      VI_SUCCESS);
            EXPECT_EQ(deletion(session.vi, streamed, name), VI_SUCCESS) << "no longer streamed, it goes";
        }
    }
}

// Checks the message as well as the status: it must name the parameter at fault and carry the
// result -1 that the object returned, so the user can tell a failing object from bad samples.
TEST(RefusedWaveformCalls, AWaveformObjectThatFailsIsNamedWithItsResult) {
    ModelSession session(kModels[0]);
    // Samples and interval are good and the rate is not asked for, which leaves the object's own
    // result as the cause.
    FakeWdtWaveform object = wdt(kGood, 1e-6, -1);
    ViInt32 handle = 0;
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateWaveformWDT)(session.vi, "", &object, VI_FALSE, &handle),
              kIviInvalidValue);
    // The stored error is read straight after the refused call, with no clearing between, since
    // clearing would lose the text. `code` starts at 0 so that the comparison proves it was filled
    // in.
    ViStatus code = 0;
    const std::string text = errorText(session.vi, code);
    EXPECT_EQ(code, kIviInvalidValue);
    EXPECT_THAT(text, ::testing::HasSubstr("waveformPtr"));
    EXPECT_THAT(text, ::testing::HasSubstr("-1"));
}

}  // namespace
}  // namespace qxtest
