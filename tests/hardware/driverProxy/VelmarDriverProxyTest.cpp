/*
 * Runs VelmarDriverProxy against a recording kernel device, to check the bytes a call sends and
 * what the caller gets back from scripted output bytes. A test scripts `kernel.answer`, or keeps
 * the default that succeeds without writing, then calls the proxy and reads the last input block,
 * the outputs and the status. The numeric offsets are the layout shared with the kernel, so moving
 * a field breaks these tests even if the code still compiles. Requests pile up during a test, so a
 * check that nothing was sent has to come before the first real request.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

#include "foundation/qxerr/Exception.h"
#include "hardware/driverProxy/CityHash32.h"
#include "tests/hardware/driverProxy/DriverProxyFixture.h"
#include "tests/support/RaisedException.h"

namespace qxVelmarQXFgenPlugin::testing {
namespace {

using S = nQXAPALS100::tStatus;

// The fraction counts in units of 2^-64 s, so 2^63 is exactly half a second, the tie that the
// rounding tests need.
constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
// ENOENT on opening maps to the same code, as the open test near the end expects.
constexpr std::int64_t kMappedEbadf = -52006;
// Comes both from the proxy's own argument checks and from an EINVAL of the kernel; an empty
// request list tells the first from the second.
constexpr std::int64_t kInvalidArgument = -52005;

// Takes seconds first although the aggregate stores the fraction first. The fraction always adds,
// so timeOf(-2, kHalf) is -1.5 s.
AbsoluteTime timeOf(std::int64_t seconds, std::uint64_t fraction) {
    return AbsoluteTime{fraction, seconds};
}

// Searches by length instead of stopping at a zero byte, so a whole struct can be scanned,
// including what follows a string's terminator.
bool containsText(const void* data, std::size_t size, std::string_view text) {
    const std::string_view bytes(static_cast<const char*>(data), size);
    return bytes.find(text) != std::string_view::npos;
}

class VelmarDriverProxyTest : public DriverProxyFixture {
protected:
    // Needs at least one recorded request, since back() on an empty vector is undefined. The next
    // request may reallocate the vector, so don't hold the reference across calls.
    const std::vector<std::byte>& lastInput() const { return kernel.requests.back().input; }

    // The kernel writes `value` at `offset` of every output block and succeeds.
    template <class T>
    void answerWith(std::size_t offset, T value) {
        // Captures by value because the function runs after this helper has returned.
        kernel.answer = [=](const RecordedRequest&, std::span<std::byte> output) {
            putValue(output, offset, value);
            return 0;
        };
    }

    // The nonzero result acts as the errno of the ioctl; the output block stays as it arrived.
    void failEveryRequestWith(int error) {
        kernel.answer = [=](const RecordedRequest&, std::span<std::byte>) { return error; };
    }
};

// 11.5 s is a tie and goes to the even 12; 25.37 degrees is 253.7 tenths, cut to 253.
TEST_F(VelmarDriverProxyTest, SelfCalibrationWriteCarriesAddressSizeRoundedSecondsAndTenths) {
    std::byte data[100] = {};
    S status;
    proxy.writeSelfCalibrationData(data, 100, timeOf(11, kHalf), 25.37, status);

    // These two checks end the test on failure, because lastInput() needs a request and valueAt()
    // copies without a bounds check.
    ASSERT_EQ(kernel.requests.size(), 1u);
    ASSERT_EQ(lastInput().size(), 32u);
    EXPECT_EQ(valueAt<std::uint64_t>(lastInput(), 0), reinterpret_cast<std::uintptr_t>(data));
    EXPECT_EQ(valueAt<std::uint32_t>(lastInput(), 8), 100u);
    // writeExternalCalibrationData sends its password hash at this offset; self calibration takes
    // no password, so zero goes out here.
    EXPECT_EQ(valueAt<std::uint32_t>(lastInput(), 12), 0u);
    EXPECT_EQ(valueAt<std::int64_t>(lastInput(), 16), 12);
    EXPECT_EQ(valueAt<std::int32_t>(lastInput(), 24), 253);
    EXPECT_EQ(status.code, 0);
}

// Ties go to the even second: 10.5 gives 10, 11.5 gives 12, -0.5 gives 0 and -1.5 gives -2. One
// fraction unit above or below 5.5 decides between 6 and 5. The last case doesn't fit in 32 signed
// bits and so proves the field is 64 bits wide.
TEST_F(VelmarDriverProxyTest, TimesTravelAsWholeSecondsRoundedHalfToEven) {
    const struct {
        AbsoluteTime time;
        std::int64_t seconds;
    } cases[] = {
        {timeOf(10, kHalf), 10},
        {timeOf(11, kHalf), 12},
        {timeOf(-1, kHalf), 0},
        {timeOf(-2, kHalf), -2},
        {timeOf(5, kHalf + 1), 6},
        {timeOf(5, kHalf - 1), 5},
        {timeOf(3'000'000'000, 0), 3'000'000'000},
    };
    for (const auto& c : cases) {
        S status;
        proxy.writeExternalCalibrationVerificationTime(c.time, "pw", status);
        EXPECT_EQ(valueAt<std::int64_t>(lastInput(), 0), c.seconds) << c.time.high << " + " << c.time.low;
    }
}

TEST_F(VelmarDriverProxyTest, TemperaturesTravelAsTenthsTruncatedTowardZero) {
    const struct {
        double degrees;
        std::int32_t tenths;
    } cases[] = {{25.37, 253}, {-0.05, 0}, {-12.39, -123}, {0.0, 0}};
    for (const auto& c : cases) {
        S status;
        proxy.writeSelfCalibrationData(nullptr, 0, {}, c.degrees, status);
        EXPECT_EQ(valueAt<std::int32_t>(lastInput(), 24), c.tenths) << c.degrees;
    }
}

// A value the kernel's fields cannot hold is refused instead of being converted with undefined results.
TEST_F(VelmarDriverProxyTest, UnrepresentableTemperatureOrTimeIsAnInvalidArgument) {
    // The fraction is above one half, so rounding up would step past the largest 64-bit second.
    const AbsoluteTime latest{std::numeric_limits<std::uint64_t>::max(),
                              std::numeric_limits<std::int64_t>::max()};
    // 3e8 degrees is 3e9 tenths, more than the 2147483647 a signed 32-bit field holds; NaN and
    // infinity have no integer value at all. The last case has a valid temperature, so only its
    // time can cause the refusal.
    const struct {
        double degrees;
        AbsoluteTime time;
    } cases[] = {
        {std::nan(""), {}}, {std::numeric_limits<double>::infinity(), {}}, {3e8, {}}, {20.0, latest}};
    for (const auto& c : cases) {
        S status;
        proxy.writeSelfCalibrationData(nullptr, 0, c.time, c.degrees, status);
        EXPECT_EQ(status.code, kInvalidArgument) << c.degrees;
    }
    S status;
    proxy.writeExternalCalibrationDueDate(latest, "pw", status);
    EXPECT_EQ(status.code, kInvalidArgument);
    EXPECT_TRUE(kernel.requests.empty());
}

// The scripted 253 tenths come back as 25.3 degrees. The times hold whole seconds only, so their
// fraction is zero, and a negative second passes through unchanged.
TEST_F(VelmarDriverProxyTest, CalibrationInfoReturnsWholeSecondTimesAndDegrees) {
    kernel.answer = [](const RecordedRequest&, std::span<std::byte> output) {
        putValue<std::int64_t>(output, 0, 3'000'000'000);
        putValue<std::int32_t>(output, 8, 253);
        putValue<std::int64_t>(output, 16, 5);
        putValue<std::int64_t>(output, 24, -7);
        return 0;
    };
    CalibrationInfo info;
    S status;
    proxy.readCalibrationInfo(info, status);

    EXPECT_EQ(info.firstTime, AbsoluteTime::fromSeconds(3'000'000'000));
    EXPECT_DOUBLE_EQ(info.temperature, 25.3);
    EXPECT_EQ(info.secondTime, AbsoluteTime::fromSeconds(5));
    EXPECT_EQ(info.thirdTime, AbsoluteTime::fromSeconds(-7));
}

// An error already in the status stops the request, yet the record is still cleared. The fields
// start nonzero so that the clearing shows. Compare readBoardCapabilities, which leaves its output
// alone when the ioctl fails.
TEST_F(VelmarDriverProxyTest, CalibrationInfoIsZeroWhenNothingIsRead) {
    CalibrationInfo info{timeOf(1, 1), 3.0, timeOf(2, 2), timeOf(3, 3)};
    S status = statusWithCode(-52005);
    proxy.readCalibrationInfo(info, status);
    EXPECT_EQ(info, CalibrationInfo{});
    EXPECT_TRUE(kernel.requests.empty());
}

// The block holds numerator then denominator, so 50 and 2 give 25.
TEST_F(VelmarDriverProxyTest, RatioIsTheKernelsQuotientEvenOverZero) {
    kernel.answer = [](const RecordedRequest&, std::span<std::byte> output) {
        putValue<std::int32_t>(output, 0, 50);
        putValue<std::int32_t>(output, 4, 2);
        return 0;
    };
    S status;
    EXPECT_DOUBLE_EQ(proxy.readTemperature(3, status), 25.0);
    EXPECT_EQ(valueAt<std::uint32_t>(lastInput(), 0), 3u);

    // Writes only the numerator. The denominator keeps its zero preset, and 5 / 0 is delivered as
    // infinity without an error in the status.
    answerWith<std::int32_t>(0, 5);
    EXPECT_EQ(proxy.readPowerReading(3, status), std::numeric_limits<double>::infinity());
    EXPECT_EQ(status.code, 0);
}

// Covers both ways to get no result: an earlier error, where no request goes out, and a failing
// ioctl, where one does but its block isn't used. NaN keeps either apart from a real reading of
// zero.
TEST_F(VelmarDriverProxyTest, RatioIsNaNWhenNothingIsDelivered) {
    S failed = statusWithCode(-1);
    EXPECT_TRUE(std::isnan(proxy.readTemperature(0, failed)));
    EXPECT_TRUE(kernel.requests.empty());

    failEveryRequestWith(EINVAL);
    S status;
    EXPECT_TRUE(std::isnan(proxy.readTemperature(0, status)));
    EXPECT_EQ(status.code, kInvalidArgument);
}

// The ioctl itself succeeds here and the error travels in the block, at offset 4 behind the size.
// The size is therefore still returned, while the error replaces the caller's warning 12 together
// with its component and location.
TEST_F(VelmarDriverProxyTest, KernelErrorLandsInTheStatusWhileTheResultIsDelivered) {
    kernel.answer = [](const RecordedRequest&, std::span<std::byte> output) {
        putValue<std::uint32_t>(output, 0, 4096);
        putValue<std::int32_t>(output, 4, -50103);
        return 0;
    };
    S status = statusWithCode(12);
    EXPECT_EQ(proxy.getSelfCalibrationDataSize(status), 4096u);
    EXPECT_EQ(status.code, -50103);
    EXPECT_STREQ(status.component, "qx6634qxf");
    EXPECT_NE(std::string_view(status.file).find("tInterfaceProxy_velmar"), std::string_view::npos);
    EXPECT_GT(status.line, 0);
}

// The default answer leaves the status in the output block at its preset, which counts as success
// and must not overwrite the code or the component the caller brought.
TEST_F(VelmarDriverProxyTest, KernelSuccessKeepsTheCallersWarning) {
    S status = statusWithCode(12);
    proxy.applyWrittenSettings(status);
    EXPECT_EQ(status.code, 12);
    EXPECT_STREQ(status.component, "caller");
}

// The outputs start with values other than their defaults, so both a reset and a copy of the block
// would show. Each call gets its own status, because an error left by the first would keep the
// next request from being sent.
TEST_F(VelmarDriverProxyTest, FailedIoctlLeavesOutputsAloneAndReportsTheMappedErrno) {
    failEveryRequestWith(EINVAL);
    BoardCapabilities capabilities;
    capabilities.channelCount = 9;
    FirmwareInfo firmware{.serialNumber = 77};
    bool flag = true;
    S status;
    proxy.readBoardCapabilities(capabilities, status);
    EXPECT_EQ(status.code, kInvalidArgument);
    S second;
    proxy.readFirmwareInfo(firmware, second);
    S third;
    proxy.isWaveformEngineDone(0, flag, third);

    EXPECT_EQ(capabilities.channelCount, 9u);
    EXPECT_EQ(firmware.serialNumber, 77u);
    EXPECT_TRUE(flag);
    EXPECT_EQ(third.code, kInvalidArgument);
    // The location of a failed ioctl lies outside the proxy's directory, unlike that of a refused
    // null password, which names VelmarDriverProxy.
    EXPECT_EQ(std::string_view(status.file).find("driverProxy"), std::string_view::npos);
}

// With nothing written by the kernel, a successful call copies the presets of the block over the
// caller's old values. Most fields come back as zero, but afeFilterEnable arrives as 1 and
// phaseFrequencyDac as 0x8000.
TEST_F(VelmarDriverProxyTest, PresetsReachTheCallerWhereTheKernelWritesNothing) {
    S status;
    AnalogFrontEndRecord frontEnd{.gainPath = 7, .offset = 9};
    proxy.readAnalogFrontEnd(0, frontEnd, status);
    EXPECT_EQ(frontEnd, AnalogFrontEndRecord{.afeFilterEnable = 1});

    Method21Settings clock{.refClockSource = 4};
    proxy.readReferenceClockRecord(clock, status);
    EXPECT_EQ(clock, Method21Settings{.phaseFrequencyDac = 0x8000});

    Method5DRecord record{.value = 3, .fixedPoint = FXP(5, FXP::Format(true, 8, 2))};
    proxy.readConnectorDelay(0, record, status);
    EXPECT_EQ(record.value, 0u);
    EXPECT_EQ(record.fixedPoint, FXP());
    EXPECT_EQ(status.code, 0);
}

// The third clock value starts at byte 104: raw value, signed flag, word length 64, then integer
// length 40. Bytes 116 to 119 are filled with ones to show that they take no part in the result.
TEST_F(VelmarDriverProxyTest, CapabilitiesArriveWithTheirFixedPointValues) {
    kernel.answer = [](const RecordedRequest&, std::span<std::byte> output) {
        putValue<std::uint32_t>(output, 0, 2);
        putValue<std::uint64_t>(output, 32, 0x40000000);
        putValue<std::uint32_t>(output, 60, 3750);
        putValue<std::uint64_t>(output, 104, 94);
        putValue<std::uint8_t>(output, 112, 2);  // any nonzero signed flag reads as signed
        putValue<std::uint8_t>(output, 113, 64);
        putValue<std::int16_t>(output, 114, 40);
        putValue<std::uint32_t>(output, 116, 0xFFFFFFFF);
        return 0;
    };
    BoardCapabilities capabilities;
    S status;
    proxy.readBoardCapabilities(capabilities, status);

    EXPECT_EQ(capabilities.channelCount, 2u);
    EXPECT_EQ(capabilities.memorySize, 0x40000000u);
    EXPECT_EQ(capabilities.delayA, 3750u);
    EXPECT_EQ(capabilities.clockValues[2], FXP(94, FXP::Format(true, 64, 40)));
    EXPECT_EQ(capabilities.clockValues[3], FXP());
}

// The incoming status code travels too, between the index and the flag. The 5 is a warning, so it
// doesn't stop the request.
TEST_F(VelmarDriverProxyTest, TraitsRequestSendsTheFlagAfterTheStatus) {
    answerWith<std::uint64_t>(8, 0x20000000);
    HWTraitsRecord traits;
    S status = statusWithCode(5);
    proxy.readWaveformMemoryGeometry(2, traits, status, 1);

    EXPECT_EQ(valueAt<std::uint32_t>(lastInput(), 0), 2u);
    EXPECT_EQ(valueAt<std::int32_t>(lastInput(), 4), 5);
    EXPECT_EQ(valueAt<std::uint8_t>(lastInput(), 8), 1u);
    EXPECT_EQ(traits.memorySize, 0x20000000u);
}

// The hash sits at a different offset in each request: 0 and 4 for the change, 12 behind address
// and size, 8 behind the 64-bit seconds.
TEST_F(VelmarDriverProxyTest, PasswordsTravelOnlyAsTheirHash) {
    constexpr char kPassword[] = "secret-pw";
    const std::uint32_t hash = cityHash32(kPassword);
    S status;
    proxy.changeCalibrationPassword(kPassword, kPassword, status);
    EXPECT_EQ(valueAt<std::uint32_t>(lastInput(), 0), hash);
    EXPECT_EQ(valueAt<std::uint32_t>(lastInput(), 4), hash);
    proxy.writeExternalCalibrationData(nullptr, 0, kPassword, status);
    EXPECT_EQ(valueAt<std::uint32_t>(lastInput(), 12), hash);
    proxy.writeExternalCalibrationDueDate({}, kPassword, status);
    EXPECT_EQ(valueAt<std::uint32_t>(lastInput(), 8), hash);

    // Looks for only a part of the password, so a cut-off copy would be found as well.
    for (const RecordedRequest& request : kernel.requests) {
        EXPECT_FALSE(containsText(request.input.data(), request.input.size(), "secret"));
    }
}

// The status is scanned as raw bytes, and the exception built from it is checked too, since its
// detail text carries status fields such as the component.
TEST_F(VelmarDriverProxyTest, RejectedPasswordLeavesNoTraceInStatusOrException) {
    answerWithKernelStatus(0, -50200);
    S status;
    proxy.writeExternalCalibrationVerificationTime({}, "secret-pw", status);
    ASSERT_EQ(status.code, -50200);
    EXPECT_FALSE(containsText(&status, sizeof status, "secret"));
    const qxtest::Raised raised = qxtest::raisedBy([&] { S::throwIfError(status); });
    ASSERT_TRUE(raised.raised);
    EXPECT_EQ(raised.detail.find("secret"), std::string::npos);
    EXPECT_NE(raised.detail.find("qx6634qxf"), std::string::npos);
}

// A null password replaces a warning with the invalid argument error, but an error already present
// wins and stays. The two change calls null one argument at a time, so each needs its own check.
TEST_F(VelmarDriverProxyTest, NullPasswordIsAnInvalidArgumentWithoutRequest) {
    const std::function<void(S&)> calls[] = {
        [&](S& s) { proxy.changeCalibrationPassword(nullptr, "new", s); },
        [&](S& s) { proxy.changeCalibrationPassword("old", nullptr, s); },
        [&](S& s) { proxy.writeExternalCalibrationData(nullptr, 0, nullptr, s); },
        [&](S& s) { proxy.writeExternalCalibrationVerificationTime({}, nullptr, s); },
        [&](S& s) { proxy.writeExternalCalibrationDueDate({}, nullptr, s); },
    };
    for (const auto& call : calls) {
        S status = statusWithCode(3);
        call(status);
        EXPECT_EQ(status.code, kInvalidArgument);
        EXPECT_STREQ(status.component, "qx6634qxf");
        EXPECT_NE(std::string_view(status.file).find("VelmarDriverProxy"), std::string_view::npos);

        S failed = statusWithCode(-1);
        call(failed);
        EXPECT_EQ(failed.code, -1);
    }
    EXPECT_TRUE(kernel.requests.empty());
}

// One scripted byte serves all three calls because each of them reads its flag from offset 0.
TEST_F(VelmarDriverProxyTest, FlagOutputFollowsTheKernel) {
    answerWith<std::uint8_t>(0, 1);
    bool flag = false;
    S status;
    proxy.isWaveformTransferDone(1, flag, status);
    EXPECT_TRUE(flag);
    EXPECT_TRUE(proxy.tryReserveFpgaDownload(status));
    EXPECT_TRUE(proxy.isFrequencyListStopped(0, status));
}

// Uses the generated helper directly, since constructing a VelmarDriverProxy throws when its
// device can't be opened.
TEST_F(VelmarDriverProxyTest, GeneratedProxyThatWasNeverOpenedReportsBadDescriptor) {
    atut::ProxyHelper<tInterfaceProxy_velmar> closed;
    S status;
    EXPECT_EQ(closed.getUserDataSize(status), 0u);
    EXPECT_EQ(status.code, kMappedEbadf);
}

// A constructor has no status to report through, so the errno arrives as an exception. The second
// path isn't built from kRoot and has to fail as well.
TEST_F(VelmarDriverProxyTest, DeviceThatCannotBeOpenedThrowsTheMappedErrno) {
    root->openError = ENOENT;
    const qxtest::Raised refused =
        qxtest::raisedBy([] { VelmarDriverProxy missing(std::string(kRoot) + "/missing"); });
    EXPECT_EQ(refused.code, -52006);
    EXPECT_NE(refused.detail.find("qx6634qxf"), std::string::npos);
    EXPECT_THROW(VelmarDriverProxy::create("/nonexistent-qx-device/board"), qxerr::Exception);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::testing
