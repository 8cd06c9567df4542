// The arbitrary-waveform functions as an application calls them, on a simulated session of the loaded
// plug-in.
#include <sys/mman.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "platform/ivi/IviTesting.h"
#include "tests/api/FakeWdtWaveform.h"
#include "tests/api/MemoryExportsTest.h"
#include "tests/foundation/qxxlator/TempDirectory.h"
#include "tests/support/StatusCodes.h"

namespace qxtest {
namespace {

// Calls the plug-in's waveform functions on a simulated session and checks the status returned,
// the error stored in the session and the state left behind. Most tests take the session `vi` from
// the base fixture, and the derived fixtures add waveform objects and sample files as sources. The
// session has two channels, and sample counts given to create and write calls are totals over
// both, while allocation sizes and write positions are per channel: eight samples fill four
// positions. Each waveform keeps a write position that moves on with every accepted write, so the
// order of calls within a test matters.
class WaveformExports : public MemoryExportsTest {
protected:
    // The status is checked here with a non-fatal expectation, so the handle comes back even when
    // a refusal was expected. It starts at 0, which lets a caller tell a -1 stored by the failed
    // call from a handle that was never written.
    ViInt32 createF64(const std::vector<double>& samples, ViStatus expected = VI_SUCCESS) {
        ViInt32 handle = 0;
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateWaveformF64)(vi, "", static_cast<ViInt32>(samples.size()),
                                                            samples.data(), &handle),
                  expected);
        return handle;
    }
    // Hands the status back unchecked, because callers expect refusals as often as successes. The
    // samples go to the waveform's current write position, not to its start.
    ViStatus writeF64(ViInt32 handle, const std::vector<double>& samples) {
        return QX_PLUGIN(qxFgenVelmar_WriteWaveform)(vi, "", handle, static_cast<ViInt32>(samples.size()),
                                                     samples.data());
    }
    // Many calls pass the literal count 8 together with this vector's data pointer, so shortening
    // it would make them read past its end. All values lie within -1.0 to 1.0, so a refusal of a
    // call using it has another cause than the samples.
    const std::vector<double> ramp_ = {-1.0, -0.5, 0.0, 0.5, 1.0, 0.5, 0.0, -0.5};
};

// A plain TEST without a fixture: no session is opened, and neither 0 nor 424242 comes from an
// open call. Getting the size status for both shows that the size is judged before the session is
// looked up.
TEST(LegacyWaveformSize, ASizeBeyond32BitsIsAnsweredAtOnceWithoutTouchingAnySession) {
    // 0x80000000 is 2147483648, one more than the largest ViInt32, 2147483647. It is the smallest
    // size that the upper limit must refuse.
    const ViInt64 tooLarge = 0x80000000;
    // One element each is enough only because the calls must return before reading any sample.
    const double samples[1] = {};
    const ViInt16 codes[1] = {};
    const ViInt32 words[1] = {};
    ViInt32 handle = 7;
    const std::function<ViStatus(ViSession)> calls[] = {
        [&](ViSession vi) {
            return QX_PLUGIN(qxFgenVelmar_CreateChannelArbWaveform)(vi, "", tooLarge, samples, &handle);
        },
        [&](ViSession vi) {
            return QX_PLUGIN(qxFgenVelmar_CreateChannelArbWaveform16)(vi, "", tooLarge, codes, &handle);
        },
        [&](ViSession vi) {
            return QX_PLUGIN(qxFgenVelmar_CreateChannelArbWaveform32)(vi, "", tooLarge, words, &handle);
        },
    };
    const ViStatus earlier = static_cast<ViStatus>(0xBFFA1234);
    for (const auto& call : calls)
        for (ViSession vi : {ViSession{0}, ViSession{424242}}) {
            // Stored afresh before every call, so that each combination of function and session is
            // checked against a known earlier error. A call that stored its own refusal would
            // replace this code and text.
            Ivi_SetErrorInfo(VI_NULL, VI_TRUE, earlier, 0, "earlier");
            EXPECT_EQ(call(vi), kSizeTooLarge) << vi;
            const StoredError stored = takeStoredError(VI_NULL);
            EXPECT_EQ(stored.code, earlier) << "the error information is left as it was";
            EXPECT_EQ(stored.elaboration, "earlier");
            EXPECT_EQ(handle, 7);
        }
}

// The null-pointer call first leaves an error in a real session. The oversized call then returns
// its status without storing it, so the last line still finds the null-pointer code. Reading the
// stored error between the two calls would spoil the check.
TEST_F(WaveformExports, ASizeBeyond32BitsLeavesTheSessionsErrorInformationAlone) {
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_CreateWaveformF64)(vi, "", 4, VI_NULL, VI_NULL),
              qxtest::kIviNullPointer);
    ViInt32 handle = 0;
    EXPECT_EQ(
        QX_PLUGIN(qxFgenVelmar_CreateChannelArbWaveform)(vi, "", ViInt64{0x80000000}, ramp_.data(), &handle),
        kSizeTooLarge);
    EXPECT_EQ(takeStoredError(vi).code, qxtest::kIviNullPointer);
}

TEST_F(WaveformExports, TheLegacyNamesCreateWaveformsLikeTheCurrentOnes) {
    const std::vector<ViInt16> codes = {0, 8191, -8192, 0, 1, 2, 3, 4};
    // 0x10000 does not fit in 16 bits, so this data could not pass through the 16-bit function
    // unchanged.
    const std::vector<ViInt32> words = {0x10000, 0x7FFF, -1, 0, 1, 2, 3, 4};
    // Starting at -1 makes a handle that a call did not fill in visible in the loop below, where
    // clearing each one also shows that it names an existing waveform.
    ViInt32 handles[5] = {-1, -1, -1, -1, -1};
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateArbWaveform)(vi, 8, ramp_.data(), &handles[0]), VI_SUCCESS);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateBinary16ArbWaveform)(vi, 8, codes.data(), &handles[1]),
              VI_SUCCESS);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateChannelArbWaveform)(vi, "0,1", 8, ramp_.data(), &handles[2]),
              VI_SUCCESS);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateChannelArbWaveform16)(vi, "", 8, codes.data(), &handles[3]),
              VI_SUCCESS);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateChannelArbWaveform32)(vi, "", 8, words.data(), &handles[4]),
              VI_SUCCESS);
    for (ViInt32 handle : handles) {
        EXPECT_NE(handle, -1);
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ClearArbWaveform)(vi, handle), VI_SUCCESS) << handle;
    }
}

TEST_F(WaveformExports, ASizeBelowThe32BitRangeIsRefusedNotCutToItsLowBits) {
    ViInt32 handle = 0;
    // The value is -4294967288, whose low 32 bits are 8. A plain cast to ViInt32 would give 8,
    // which matches the length of ramp_, and the call would succeed. Sizes too low get the
    // invalid-value status, not the kSizeTooLarge that sizes too high get.
    const ViInt64 wrapsToEight = -0x100000000 + 8;
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateChannelArbWaveform)(vi, "", wrapsToEight, ramp_.data(), &handle),
              qxtest::kIviInvalidValue);
}

// The eight samples make four positions per channel. Writing four samples from position 2 covers
// positions 2 and 3 on both channels and ends exactly at the end, so even one more sample per
// channel is refused. Going back to position 0 makes room again, and the waveform made from
// doubles then accepts 16-bit codes.
TEST_F(WaveformExports, AWaveformIsWrittenByHandleUntilItIsCleared) {
    const ViInt32 handle = createF64(ramp_);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_SetWaveformNextWritePosition)(vi, "", handle,
                                                                   QXFGEN_VAL_WAVEFORM_POSITION_START, 2),
              VI_SUCCESS);
    EXPECT_EQ(writeF64(handle, {0.25, 0.25, 0.25, 0.25}), VI_SUCCESS);
    // Only the sign is checked here: error statuses are negative, while VI_SUCCESS is 0 and
    // warnings are positive.
    EXPECT_LT(writeF64(handle, {0.25, 0.25}), 0) << "past the end";
    const std::vector<ViInt16> codes = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_SetWaveformNextWritePosition)(vi, "", handle,
                                                                   QXFGEN_VAL_WAVEFORM_POSITION_START, 0),
              VI_SUCCESS);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_WriteBinary16Waveform)(vi, "", handle, 8, codes.data()), VI_SUCCESS);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ClearArbWaveform)(vi, handle), VI_SUCCESS);
    EXPECT_LT(writeF64(handle, ramp_), 0) << "no such waveform any more";
}

// The allocation counts 8 samples per channel, 16 in all. Each write of ramp_ brings 4 per
// channel, so two writes fill the waveform and the third finds no room. If the size were taken as
// a total, the second write would already fail.
TEST_F(WaveformExports, AnAllocatedWaveformIsFilledPieceByPiece) {
    ViInt32 handle = -1;
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_AllocateWaveform)(vi, "", 8, &handle), VI_SUCCESS)
        << "samples per channel";
    EXPECT_EQ(writeF64(handle, ramp_), VI_SUCCESS);
    EXPECT_EQ(writeF64(handle, ramp_), VI_SUCCESS);
    EXPECT_LT(writeF64(handle, ramp_), 0) << "past the end";
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ClearArbWaveform)(vi, QXFGEN_VAL_ALL_WAVEFORMS), VI_SUCCESS);
    EXPECT_LT(writeF64(handle, ramp_), 0) << "cleared with all the others";
}

// Samples the process may not read: any read of them ends the test.
class UnreadableSamples {
public:
    // PROT_NONE makes the range exist without being readable, and MAP_NORESERVE asks for no swap
    // space behind it. The largest case, 0x7FFFFFFE doubles, is just under 16 GiB and so takes
    // address space but no memory.
    explicit UnreadableSamples(std::uint64_t count)
        : bytes_(count * sizeof(double)),
          memory_(::mmap(nullptr, bytes_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0)) {}
    // mmap reports failure as MAP_FAILED, which is not null, so the test must be against that
    // value before unmapping.
    ~UnreadableSamples() {
        if (memory_ != MAP_FAILED)
            ::munmap(memory_, bytes_);
    }
    // A copy would unmap the same range a second time, perhaps after the system had given it to
    // something else.
    UnreadableSamples(const UnreadableSamples&) = delete;
    UnreadableSamples& operator=(const UnreadableSamples&) = delete;
    // Turns MAP_FAILED into a null pointer, so a test can stop on a failed mapping instead of
    // passing a bad address to the driver.
    const double* data() const {
        return memory_ == MAP_FAILED ? nullptr : static_cast<const double*>(memory_);
    }

private:
    // Must stay declared before memory_: members are initialised in declaration order, and the
    // mmap call uses this size.
    std::size_t bytes_;
    void* memory_;
};

// A write that cannot fit what is left of its waveform is refused before any of its samples is read, on
// the handle and the named paths alike, however large it is.
TEST_F(WaveformExports, AWriteThatCannotFitIsRefusedBeforeItsSamplesAreRead) {
    constexpr ViStatus kOutsideWaveform =
        qxerr::catalogue::kErrorCannotWriteDataOutsideWaveformBoundaries.code;
    constexpr ViInt32 kPerChannel = 1024;
    ViInt32 handle = -1;
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_AllocateWaveform)(vi, "", kPerChannel, &handle), VI_SUCCESS);
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_AllocateNamedWaveform)(vi, "", "named", kPerChannel), VI_SUCCESS);
    // 2000 samples are 1000 per channel, which leaves 24 of the 1024 positions free on the
    // handle's waveform. The named waveform stays empty.
    const std::vector<double> firstPart(2 * 1000, 0.5);
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_WriteWaveform)(vi, "", handle, 2 * 1000, firstPart.data()), VI_SUCCESS);
    // The first case asks for 1025 positions per channel where 1024 exist, the second for 48 where
    // 24 are left. The third is the largest ViInt32 that still divides evenly between two
    // channels, so it is the room that refuses it and not an uneven count.
    const struct {
        const char* what;
        ViInt32 count;
        std::function<ViStatus(ViInt32, const double*)> write;
    } cases[] = {
        {"one sample per channel too many", 2 * kPerChannel + 2,
         [&](ViInt32 count, const double* samples) {
             return QX_PLUGIN(qxFgenVelmar_WriteNamedWaveformF64)(vi, "", "named", count, samples);
         }},
        {"past what the first write left", 2 * 48,
         [&](ViInt32 count, const double* samples) {
             return QX_PLUGIN(qxFgenVelmar_WriteWaveform)(vi, "", handle, count, samples);
         }},
        {"the largest even count", 0x7FFFFFFE,
         [&](ViInt32 count, const double* samples) {
             return QX_PLUGIN(qxFgenVelmar_WriteWaveform)(vi, "", handle, count, samples);
         }},
    };
    for (const auto& c : cases) {
        const UnreadableSamples samples(static_cast<std::uint64_t>(c.count));
        ASSERT_NE(samples.data(), nullptr) << c.what;
        EXPECT_EQ(c.write(c.count, samples.data()), kOutsideWaveform) << c.what;
        EXPECT_EQ(takeStoredError(vi).code, kOutsideWaveform) << c.what;
    }
    // 24 samples per channel are exactly what the first write left. If a refused write had moved
    // the position at all, this one would no longer fit.
    const std::vector<double> lastPart(2 * 24, 0.25);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_WriteWaveform)(vi, "", handle, 2 * 24, lastPart.data()), VI_SUCCESS)
        << "the refused writes moved nothing";
}

// "pulse" is never allocated: its first write makes it four samples per channel long and leaves
// the position at the end, so the same write again has no room. "sweep" is allocated with 8 per
// channel, and ramp_ fills the half from position 4. A second delete of each name must fail, which
// shows that the first one removed it.
TEST_F(WaveformExports, NamedWaveformsAreMadeOnFirstWriteAndDeletedByName) {
    const std::vector<ViInt16> codes = {100, 200, 300, 400, 500, 600, 700, 800};
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_WriteNamedWaveformI16)(vi, "", "pulse", 8, codes.data()), VI_SUCCESS);
    EXPECT_LT(QX_PLUGIN(qxFgenVelmar_WriteNamedWaveformI16)(vi, "", "pulse", 8, codes.data()), 0)
        << "made as large as the first data";
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_AllocateNamedWaveform)(vi, "", "sweep", 8), VI_SUCCESS);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_SetNamedWaveformNextWritePosition)(
                  vi, "", "sweep", QXFGEN_VAL_WAVEFORM_POSITION_START, 4),
              VI_SUCCESS);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_WriteNamedWaveformF64)(vi, "", "sweep", 8, ramp_.data()), VI_SUCCESS);
    for (const char* name : {"pulse", "sweep"}) {
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_DeleteNamedWaveform)(vi, "", name), VI_SUCCESS) << name;
        EXPECT_LT(QX_PLUGIN(qxFgenVelmar_DeleteNamedWaveform)(vi, "", name), 0) << name;
    }
}

// Every name the user gives a waveform is checked when it is given, whichever waveform of the session it
// is and whichever call gives it: a refused name is named in the detail and nothing is allocated under it.
TEST_F(WaveformExports, EveryWaveformNameIsCheckedWhenItIsGivenAndARefusedOneTakesNothing) {
    constexpr ViStatus kInvalidCharacter = static_cast<ViStatus>(0xBFFA9061);
    constexpr ViStatus kLeadingUnderscore = static_cast<ViStatus>(0xBFFA905E);
    // An underscore at the front has a code of its own, while one inside a name, as in "my_wave",
    // counts as an invalid character like the hyphen or the space.
    const struct {
        const char* name;
        ViStatus code;
    } refused[] = {{"9wave", kInvalidCharacter},
                   {"my-wave", kInvalidCharacter},
                   {"my_wave", kInvalidCharacter},
                   {"a b", kInvalidCharacter},
                   {"_wave", kLeadingUnderscore}};
    const std::function<ViStatus(const char*)> givers[] = {
        [&](const char* name) { return QX_PLUGIN(qxFgenVelmar_AllocateNamedWaveform)(vi, "", name, 8); },
        [&](const char* name) {
            return QX_PLUGIN(qxFgenVelmar_WriteNamedWaveformF64)(vi, "", name, 8, ramp_.data());
        },
    };
    // The first pass gives each name while the session has no waveform. The second gives it after
    // an unnamed and a named one exist, so a check made only for the first waveform would show up.
    for (const bool first : {true, false}) {
        for (const auto& giveName : givers) {
            for (const auto& bad : refused) {
                SCOPED_TRACE(std::string(bad.name) + (first ? " as the first waveform" : " after others"));
                // Empties the memory in every round, so that "as the first waveform" is true and
                // "sweep" can be allocated again.
                ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ClearArbMemory)(vi), VI_SUCCESS);
                if (!first) {
                    createF64(ramp_);
                    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_AllocateNamedWaveform)(vi, "", "sweep", 8), VI_SUCCESS);
                }
                EXPECT_EQ(giveName(bad.name), bad.code);
                const StoredError stored = takeStoredError(vi);
                EXPECT_EQ(stored.code, bad.code);
                EXPECT_THAT(stored.elaboration, ::testing::HasSubstr(bad.name));
                // Deleting serves as the probe: the not-found status shows that the refused call
                // allocated nothing under that name.
                EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_DeleteNamedWaveform)(vi, "", bad.name),
                          qxtest::kErrorSpecifiedWaveformNotFound)
                    << "nothing allocated";
                // The probe above stored an error of its own, which is taken out here so that the
                // next round does not start with it.
                takeStoredError(vi);
            }
        }
    }
}

// A waveform the user named is never the one that arbitrary-waveform mode plays when no handle is chosen,
// also when it is the session's only waveform.
TEST(NamedWaveforms, AreNotPlayedWhenNoHandleIsChosen) {
    constexpr ViStatus kNoSingleUnnamedWaveform = static_cast<ViStatus>(0xBFFA4016);
    for (const char* model :
         {"Simulate=1,DriverSetup=Model:6634 (1CH)", "Simulate=1,DriverSetup=Model:6634 (2CH)"}) {
        SCOPED_TRACE(model);
        ViSession vi = VI_NULL;
        ASSERT_EQ(PluginExports::open(kSimulatedResourceName, model, &vi), VI_SUCCESS);
        ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureOutputMode)(vi, QXFGEN_VAL_OUTPUT_ARB), VI_SUCCESS);
        ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_AllocateNamedWaveform)(vi, "", "named", 64), VI_SUCCESS);
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_InitiateGeneration)(vi), kNoSingleUnnamedWaveform);
        // Sized for two channels so that it serves both models. The create call below passes 64
        // for the one-channel model and 128 for the other, giving 64 samples per channel each
        // time.
        const std::vector<double> samples(64 * 2, 0.25);
        ViInt32 channels = 0;
        ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_GetAttributeViInt32)(vi, "", IVI_ATTR_CHANNEL_COUNT, &channels),
                  VI_SUCCESS);
        ViInt32 handle = -1;
        ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_CreateWaveformF64)(vi, "", 64 * channels, samples.data(), &handle),
                  VI_SUCCESS);
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_InitiateGeneration)(vi), VI_SUCCESS) << "the one waveform by handle";
        PluginExports::close(vi);
    }
}

// The pointer error must be both returned and stored in the session. Some rows pass two null
// pointers at once, and the answer is the same as for one.
TEST_F(WaveformExports, PointersAreCheckedBeforeTheDriverSessionRuns) {
    const struct {
        const char* what;
        std::function<ViStatus()> call;
    } cases[] = {
        {"handle first",
         [&] { return QX_PLUGIN(qxFgenVelmar_CreateWaveformF64)(vi, "", 8, VI_NULL, VI_NULL); }},
        {"allocation", [&] { return QX_PLUGIN(qxFgenVelmar_AllocateWaveform)(vi, "", 8, VI_NULL); }},
        {"name", [&] { return QX_PLUGIN(qxFgenVelmar_AllocateNamedWaveform)(vi, "", VI_NULL, 8); }},
        {"name before data",
         [&] { return QX_PLUGIN(qxFgenVelmar_WriteNamedWaveformF64)(vi, "", VI_NULL, 8, VI_NULL); }},
        {"data", [&] { return QX_PLUGIN(qxFgenVelmar_WriteBinary16Waveform)(vi, "", 0, 8, VI_NULL); }},
        {"32-bit samples",
         [&] {
             // With a real place for the handle, the sample pointer is the only null argument, so
             // the refusal can only be about that.
             ViInt32 handle = 0;
             return QX_PLUGIN(qxFgenVelmar_CreateChannelArbWaveform32)(vi, "", 8, VI_NULL, &handle);
         }},
        {"waveform object",
         [&] {
             ViInt32 handle = 0;
             return QX_PLUGIN(qxFgenVelmar_CreateWaveformWDT)(vi, "", VI_NULL, VI_TRUE, &handle);
         }},
        {"named waveform object",
         [&] { return QX_PLUGIN(qxFgenVelmar_WriteNamedWaveformWDT)(vi, "", "n", VI_NULL, VI_TRUE); }},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.call(), qxtest::kIviNullPointer) << c.what;
        EXPECT_EQ(takeStoredError(vi).code, qxtest::kIviNullPointer) << c.what;
    }
}

// Naming one channel of the two is refused by creation and allocation alike. A list of both is
// accepted in either order, here "1,0" and elsewhere "0,1", just like the empty string.
TEST_F(WaveformExports, WaveformMemoryBelongsToTheWholeSession) {
    ViInt32 handle = 0;
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateWaveformF64)(vi, "0", 8, ramp_.data(), &handle),
              qxtest::kIviInvalidParameter);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_AllocateNamedWaveform)(vi, "1", "half", 8),
              qxtest::kIviInvalidParameter);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateWaveformF64)(vi, "1,0", 8, ramp_.data(), &handle), VI_SUCCESS);
}

// The 1.5 lies outside the accepted range. createF64 starts its handle at 0, so the -1 was stored
// by the failing call itself.
TEST_F(WaveformExports, AFailedWriteLeavesNoWaveformAndTheHandleMinusOne) {
    const ViInt32 handle = createF64({0.0, 1.5, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}, qxtest::kIviInvalidValue);
    EXPECT_EQ(handle, -1);
}

// A NaN has no code: it is refused as a sample out of range, with its index, by every write of doubles.
TEST_F(WaveformExports, ANotANumberIsRefusedAsASampleOutOfRangeWithItsIndex) {
    const ViInt32 handle = createF64(std::vector<double>(1024, 0.25));
    for (const std::size_t index : {std::size_t{5}, std::size_t{777}}) {
        // Index 5 goes into a buffer of 8 samples and index 777 into one of 1024, so both a short
        // and a long buffer are covered. The reported index counts through the whole buffer: 777
        // is beyond the 512 samples that each channel has.
        std::vector<double> samples(index < 8 ? 8 : 1024, 0.25);
        samples[index] = std::numeric_limits<double>::quiet_NaN();
        const std::string position = "Index: " + std::to_string(index);
        EXPECT_EQ(createF64(samples, kIviInvalidValue), -1);
        EXPECT_THAT(takeStoredError(vi).elaboration, ::testing::HasSubstr(position));
        // The waveform behind the handle holds 1024 samples, so only the long buffer is written to
        // it. Setting the position to 0 first gives that write enough room, which leaves the NaN
        // as the reason for its refusal.
        if (samples.size() == 1024) {
            ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_SetWaveformNextWritePosition)(
                          vi, "", handle, QXFGEN_VAL_WAVEFORM_POSITION_START, 0),
                      VI_SUCCESS);
            EXPECT_EQ(writeF64(handle, samples), kIviInvalidValue);
            EXPECT_THAT(takeStoredError(vi).elaboration, ::testing::HasSubstr(position));
        }
        // This also shows that the first round left nothing under the name. A leftover of 4
        // samples per channel would have the 1024 samples of the second round refused for lack of
        // room, before they are read, and the message would not carry the index.
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_WriteNamedWaveformF64)(
                      vi, "", "named", static_cast<ViInt32>(samples.size()), samples.data()),
                  kIviInvalidValue);
        EXPECT_THAT(takeStoredError(vi).elaboration, ::testing::HasSubstr(position));
    }
}

TEST_F(WaveformExports, CapabilitiesAreReadOnlyWhenEveryOutputIsThere) {
    ViInt32 values[4] = {-1, -1, -1, -1};
    ASSERT_EQ(
        QX_PLUGIN(qxFgenVelmar_QueryArbWfmCapabilities)(vi, &values[0], &values[1], &values[2], &values[3]),
        VI_SUCCESS);
    EXPECT_GT(values[0], 0);
    EXPECT_GT(values[1], 0);
    EXPECT_LE(values[2], values[3]);
    // The three good outputs keep their -5 when the fourth is null, so the pointers are all
    // checked before the first value is stored.
    ViInt32 untouched[3] = {-5, -5, -5};
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_QueryArbWfmCapabilities)(vi, &untouched[0], &untouched[1], &untouched[2],
                                                              VI_NULL),
              qxtest::kIviNullPointer);
    EXPECT_THAT(untouched, ::testing::Each(-5));
}

TEST_F(WaveformExports, ASelectionSetsHandleGainAndOffsetOnTheNamedChannelsOnly) {
    const ViInt32 handle = createF64(ramp_);
    // Read before the selection, because channel "0" must show the same gain afterwards. The later
    // call for channel "7", which the session lacks, must likewise leave channel "1" at 0.5 and
    // not 0.25.
    const ViReal64 gain = real64("0", kArbGain);
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureArbWaveform)(vi, "1", handle, 0.5, 0.125), VI_SUCCESS);
    EXPECT_EQ(int32("1", kArbWaveformHandle), handle);
    EXPECT_EQ(real64("1", kArbGain), 0.5);
    EXPECT_EQ(real64("1", kArbOffset), 0.125);
    EXPECT_EQ(real64("0", kArbGain), gain);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_ConfigureArbWaveform)(vi, "7", handle, 0.25, 0.0),
              qxtest::kIviUnknownChannelName);
    EXPECT_EQ(real64("1", kArbGain), 0.5);
}

class WdtWaveformExports : public WaveformExports {
protected:
    // The returned object points at the caller's vector and does not copy it. The vector must
    // outlive the object, so a temporary must not be passed here.
    FakeWdtWaveform object(double dT, const std::vector<double>& samples) {
        FakeWdtWaveform waveform;
        waveform.dT = dT;
        waveform.samples = &samples;
        return waveform;
    }
};

// The interval 1e-6 stands for a rate of 1/1e-6, or 1e6. The first object carries the same
// interval but a sample of 2.0, and its refusal must leave the rate as it was. Both channels are
// compared with the rate read from channel "0", which relies on them starting out equal.
TEST_F(WdtWaveformExports, TheIntervalSetsTheSampleRateOnlyWhenTheWaveformIsMade) {
    const std::vector<double> outOfRange = {0.0, 2.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    const ViReal64 rate = real64("0", kArbSampleRate);
    FakeWdtWaveform waveform = object(1e-6, outOfRange);
    ViInt32 handle = 0;
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateWaveformWDT)(vi, "", &waveform, VI_TRUE, &handle),
              qxtest::kIviInvalidValue);
    for (const char* channel : {"0", "1"})
        EXPECT_EQ(real64(channel, kArbSampleRate), rate) << channel;

    waveform = object(1e-6, ramp_);
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_CreateWaveformWDT)(vi, "", &waveform, VI_TRUE, &handle), VI_SUCCESS);
    for (const char* channel : {"0", "1"})
        EXPECT_DOUBLE_EQ(real64(channel, kArbSampleRate), 1e6) << channel;
    // Eight samples give four per channel. Position 4, just behind the last sample, is still
    // accepted, while 5 is not, so the pair of calls pins the length exactly.
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_SetWaveformNextWritePosition)(vi, "", handle,
                                                                   QXFGEN_VAL_WAVEFORM_POSITION_START, 4),
              VI_SUCCESS);
    EXPECT_LT(QX_PLUGIN(qxFgenVelmar_SetWaveformNextWritePosition)(vi, "", handle,
                                                                   QXFGEN_VAL_WAVEFORM_POSITION_START, 5),
              0)
        << "as long as the object's samples";
}

// An interval of 0 has no finite rate, so it is refused when the rate is asked for. With VI_FALSE
// the same object is accepted, and the delete at the end shows that its waveform was really made.
TEST_F(WdtWaveformExports, AZeroIntervalIsRefusedOnlyWhenTheRateIsToBeUsed) {
    const ViReal64 rate = real64("0", kArbSampleRate);
    FakeWdtWaveform waveform = object(0.0, ramp_);
    ViInt32 handle = 0;
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateWaveformWDT)(vi, "", &waveform, VI_TRUE, &handle),
              qxtest::kIviInvalidValue);
    EXPECT_EQ(takeStoredError(vi).code, qxtest::kIviInvalidValue);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_WriteNamedWaveformWDT)(vi, "", "fromObject", &waveform, VI_FALSE),
              VI_SUCCESS);
    EXPECT_EQ(real64("0", kArbSampleRate), rate) << "the sample rate left alone";
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_DeleteNamedWaveform)(vi, "", "fromObject"), VI_SUCCESS);
}

// The engine's log shows that no rate was set.
TEST_F(WdtWaveformExports, AFlagOtherThanTrueOrFalseIsRefusedNamingIt) {
    FakeWdtWaveform waveform = object(0.0, ramp_);
    ViInt32 handle = 0;
    // The log is emptied and switched on just before the call, and switched off straight after, so
    // its records belong to this call alone.
    ivitesting::clearCallLog();
    ivitesting::enableCallLog(true);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateWaveformWDT)(vi, "", &waveform, 2, &handle), kIviInvalidValue);
    ivitesting::enableCallLog(false);
    // Holds its own copies of the channel names, so the log can be emptied before the check.
    std::vector<std::string> rateSets;
    for (const ivitesting::CallRecord& call : ivitesting::callLog())
        if (call.attributeId == kArbSampleRate && call.function.find("SetAttribute") != std::string::npos)
            rateSets.push_back(call.channelName);
    ivitesting::clearCallLog();
    EXPECT_THAT(rateSets, ::testing::IsEmpty());
    // The object's zero interval would give the same status if the flag were treated as true. Only
    // the parameter name in the text shows that the flag itself was refused.
    EXPECT_THAT(takeStoredError(vi).elaboration, ::testing::HasSubstr("useRateFromWaveform"));
}

// The good object first sets 1/2e-8, or 50 MHz. The unusable ones carry 1e-8, or 100 MHz, so a
// rate set too early would show as a changed value on either channel.
TEST_F(WdtWaveformExports, ObjectsWithUnusableSamplesAreRefusedBeforeTheRateChanges) {
    FakeWdtWaveform rate50MHz = object(2e-8, ramp_);
    ViInt32 handle = 0;
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_CreateWaveformWDT)(vi, "", &rate50MHz, VI_TRUE, &handle), VI_SUCCESS);
    ASSERT_DOUBLE_EQ(real64("0", kArbSampleRate), 50e6);

    const struct {
        const char* what;
        std::optional<std::uint32_t> count;
        bool nullSamples;
        ViStatus expected;
    } cases[] = {
        {"null samples", std::nullopt, true, qxtest::kIviNullPointer},
        {"no samples", 0u, false, qxtest::kIviInvalidValue},
        {"count beyond 32-bit sizes", 0x80000000u, false, qxtest::kIviInvalidValue},
    };
    for (const auto& c : cases) {
        FakeWdtWaveform rate100MHz = object(1e-8, ramp_);
        rate100MHz.count = c.count;
        rate100MHz.nullSamples = c.nullSamples;
        handle = 0;
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateWaveformWDT)(vi, "", &rate100MHz, VI_TRUE, &handle),
                  c.expected)
            << c.what;
        EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_WriteNamedWaveformWDT)(vi, "", "fromObject", &rate100MHz, VI_FALSE),
                  c.expected)
            << c.what;
        for (const char* channel : {"0", "1"})
            EXPECT_DOUBLE_EQ(real64(channel, kArbSampleRate), 50e6) << c.what << " on " << channel;
        // The delete must fail, since the refused write may not leave a waveform under the name.
        EXPECT_LT(QX_PLUGIN(qxFgenVelmar_DeleteNamedWaveform)(vi, "", "fromObject"), 0) << c.what;
    }
}

// The samples and the interval are both usable, so channel "7" is what gets the call refused. The
// failing delete then shows that the name was not taken.
TEST_F(WdtWaveformExports, ARefusedRateEndsTheCallBeforeAnyWaveformChanges) {
    FakeWdtWaveform waveform = object(1e-6, ramp_);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_WriteNamedWaveformWDT)(vi, "7", "fromObject", &waveform, VI_TRUE),
              qxtest::kIviUnknownChannelName);
    EXPECT_LT(QX_PLUGIN(qxFgenVelmar_DeleteNamedWaveform)(vi, "", "fromObject"), 0) << "never made";
}

// The object's own result must appear in the error text as a decimal number. Once it is 0, the
// same object's eight samples fill the allocation of 4 per channel in one write, so repeating the
// write finds the waveform full.
TEST_F(WdtWaveformExports, AnObjectThatFailsIsRefusedNamingItsResultAndAWriteFollowsTheHandle) {
    FakeWdtWaveform waveform = object(1e-6, ramp_);
    waveform.result = -2147467259;
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_WriteWDTWaveform)(vi, "", 0, &waveform, VI_FALSE),
              qxtest::kIviInvalidValue);
    EXPECT_THAT(takeStoredError(vi).elaboration, ::testing::HasSubstr("-2147467259"));

    ViInt32 handle = -1;
    ASSERT_EQ(QX_PLUGIN(qxFgenVelmar_AllocateWaveform)(vi, "", 4, &handle), VI_SUCCESS);
    waveform.result = 0;
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_WriteWDTWaveform)(vi, "", handle, &waveform, VI_FALSE), VI_SUCCESS);
    EXPECT_LT(QX_PLUGIN(qxFgenVelmar_WriteWDTWaveform)(vi, "", handle, &waveform, VI_FALSE), 0) << "full";
}

// Raw sample files: the bytes of each sample in the file's byte order.
class WaveformFileExports : public WaveformExports {
protected:
    // Copies each sample as it lies in memory and reverses it for a big-endian file, which
    // presumes a little-endian host. The 16-bit value 1 becomes the bytes 01 00, or 00 01 when
    // reversed. The string returned is what the tests pass on as the file's path.
    template <class Sample>
    std::string file(const char* name, const std::vector<Sample>& samples, bool bigEndian) {
        std::string bytes;
        for (const Sample& sample : samples) {
            char raw[sizeof(Sample)];
            std::memcpy(raw, &sample, sizeof raw);
            if (bigEndian)
                std::reverse(raw, raw + sizeof raw);
            bytes.append(raw, sizeof raw);
        }
        return directory_.write(name, bytes);
    }
    ViStatus fromFileF64(const std::string& path, ViInt32 byteOrder, ViInt32& handle) {
        return QX_PLUGIN(qxFgenVelmar_CreateWaveformFromFileF64)(vi, "", path.c_str(), byteOrder, &handle);
    }
    qxxlator::test::TempDirectory directory_;
};

TEST_F(WaveformFileExports, SamplesAreReadInTheFilesByteOrder) {
    // Read in the other byte order, this sample's last byte lands in the sign and exponent: far out of range.
    double nearHalf = 0.0;
    // This is 0.5 with the lowest byte set to FF. Reversed it reads 0xFF0000000000E03F, about
    // minus 2 to the power 1009, which is refused. A plain 0.5 would reverse to
    // 0x000000000000E03F, a tiny value within range, and the wrong byte order would go unnoticed.
    const std::uint64_t bits = 0x3FE00000000000FFull;
    std::memcpy(&nearHalf, &bits, sizeof bits);
    const std::vector<double> samples(8, nearHalf);
    ViInt32 handle = -1;
    EXPECT_EQ(fromFileF64(file("little.f64", samples, false), QXFGEN_VAL_LITTLE_ENDIAN, handle), VI_SUCCESS);
    EXPECT_NE(handle, -1);
    EXPECT_EQ(fromFileF64(file("big.f64", samples, true), QXFGEN_VAL_BIG_ENDIAN, handle), VI_SUCCESS);
    EXPECT_EQ(fromFileF64(file("big.f64", samples, true), QXFGEN_VAL_LITTLE_ENDIAN, handle),
              qxtest::kIviInvalidValue);

    // Eight 16-bit codes take 16 bytes and give four samples per channel, so position 4 is the
    // last one accepted. Read as doubles, the same bytes would give only one sample per channel.
    const std::vector<ViInt16> codes = {1, -2, 3, -4, 5, -6, 7, -8};
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateWaveformFromFileI16)(vi, "", file("big.i16", codes, true).c_str(),
                                                                QXFGEN_VAL_BIG_ENDIAN, &handle),
              VI_SUCCESS);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_SetWaveformNextWritePosition)(vi, "", handle,
                                                                   QXFGEN_VAL_WAVEFORM_POSITION_START, 4),
              VI_SUCCESS)
        << "one sample per channel for every two bytes";
}

// Each call has one thing wrong: the byte order, the path, the file's length, a pointer or the
// channel. The odd file is 12 bytes long, one and a half doubles, and gets a status different from
// the others.
TEST_F(WaveformFileExports, BadFilesAndByteOrdersAreRefused) {
    const std::vector<double> samples(8, 0.5);
    const std::string good = file("good.f64", samples, false);
    ViInt32 handle = -1;
    EXPECT_EQ(fromFileF64(good, 2, handle), qxtest::kIviInvalidValue);
    EXPECT_EQ(fromFileF64(directory_ / "missing.f64", 0, handle), qxtest::kIviInvalidValue);
    EXPECT_EQ(fromFileF64(directory_.write("odd.f64", std::string(12, '\0')), 0, handle),
              static_cast<ViStatus>(0xBFFA0001));
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateWaveformFromFileF64)(vi, "", VI_NULL, 0, &handle),
              qxtest::kIviNullPointer);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateWaveformFromFileI16)(vi, "", good.c_str(), 0, VI_NULL),
              qxtest::kIviNullPointer);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateWaveformFromFileF64)(vi, "0", good.c_str(), 0, &handle),
              qxtest::kIviInvalidParameter);
    EXPECT_EQ(handle, -1);
}

// A null path or a null handle pointer is reported before the function says that it is not
// supported. The handle keeps its 12, whereas a create call that fails on its samples stores -1.
TEST_F(WaveformFileExports, HardwareSettingsFilesAreNotSupportedButPointersAreStillChecked) {
    ViInt32 handle = 12;
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateWaveformFromFileHWS)(vi, "", VI_NULL, VI_TRUE, VI_TRUE, &handle),
              qxtest::kIviNullPointer);
    EXPECT_EQ(QX_PLUGIN(qxFgenVelmar_CreateWaveformFromFileHWS)(vi, "", "any.hws", VI_TRUE, VI_TRUE, VI_NULL),
              qxtest::kIviNullPointer);
    EXPECT_EQ(
        QX_PLUGIN(qxFgenVelmar_CreateWaveformFromFileHWS)(vi, "", "any.hws", VI_FALSE, VI_FALSE, &handle),
        qxtest::kIviFunctionNotSupported);
    EXPECT_EQ(handle, 12);
}

}  // namespace
}  // namespace qxtest
