/*
 * Checks the devices that answer for simulated hardware: calibration data, temperature sensors and
 * firmware requests. Calibration dates come from the system clock, so the tests either bracket a
 * call between two clock readings or repeat it until both ends fall into the same second.
 * Temperatures are drawn from a narrow range around 45 degrees, and the sensor limits are passed
 * through unchanged. Firmware requests are all refused, with an error whose detail names where it
 * was raised.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <string>

#include "config-plugin/qx6634_sae/BoardConstants.h"
#include "config-plugin/qxjsonconfig_sae/deviceInterface/NotSupportedFirmwareDevice.h"
#include "config-plugin/qxjsonconfig_sae/deviceInterface/SimulatedDiagnosticDevice.h"
#include "config-plugin/qxjsonconfig_sae/deviceInterface/SimulatedHardwareDevice.h"
#include "foundation/sysapicpp/HResultException.h"
#include "tests/config-plugin/support/ErrorSiteText.h"

namespace qxjsonconfig_sae {
namespace {

// Members not named here keep their defaults. The interval of 24 corresponds to the 730 days
// expected between calibration and due date.
constexpr SimulatedDiagnosticCapabilities kCapabilities{.supportsSelfCalibration = true,
                                                        .supportsSelfCalibrationTemperature = true,
                                                        .supportsExternalCalibration = true,
                                                        .recommendedCalibrationInterval = 24};
constexpr std::int64_t kSecondsPerDay = 86400;

// The system clock counts from 1970 and the devices' times from 1904, so the offset is added to
// make them comparable.
std::int64_t nowSeconds() {
    return std::time(nullptr) + AbsoluteTime::kSecondsFrom1904To1970;
}

TEST(SimulatedDiagnosticDevice, StartsFromNowWithTheDueDateAnIntervalLater) {
    // Read before and after the construction, since the second may change in between; the device's
    // time must lie within both.
    const std::int64_t before = nowSeconds();
    SimulatedDiagnosticDevice device(kCapabilities, "ab");
    const std::int64_t after = nowSeconds();
    const AbsoluteTime calibrated = device.getLastExternalCalibrationTime();
    EXPECT_GE(calibrated.high, before);
    EXPECT_LE(calibrated.high, after);
    // high holds whole seconds and low the fraction, which is zero because the clock is read in
    // seconds.
    EXPECT_EQ(calibrated.low, 0u);
    // 730 days of 86400 seconds put the due date 63,072,000 seconds after the calibration.
    EXPECT_EQ(device.getExternalCalibrationDueDate(),
              AbsoluteTime::fromSeconds(calibrated.high + 730 * kSecondsPerDay));
    EXPECT_GE(device.getLastSelfCalibrationTime().high, before);
    // The starting temperatures are constants, so exact comparison is fine; the random draw begins
    // with selfCalibrate.
    EXPECT_EQ(device.getSelfCalibrationTemperature(), 45.0);
    EXPECT_EQ(device.getExternalCalibrationTemperature(), 45.32);
    EXPECT_EQ(device.getCalibrationLabel().size(), 46u);
}

TEST(SimulatedDiagnosticDevice, SelfCalibrationDrawsOneTemperaturePerSecond) {
    SimulatedDiagnosticDevice first(kCapabilities, "ab");
    SimulatedDiagnosticDevice second(kCapabilities, "ab");
    std::string text;
    // Two calibrations in one second draw the same value; retry when a second boundary falls between.
    do {
        first.selfCalibrate(text);
        second.selfCalibrate(text);
    } while (first.getLastSelfCalibrationTime() != second.getLastSelfCalibrationTime());
    const double temperature = first.getSelfCalibrationTemperature();
    // The range is half open: 44.8 can occur, 45.2 cannot.
    EXPECT_GE(temperature, 44.8);
    EXPECT_LT(temperature, 45.2);
    // Two separate devices agree exactly, so the draw depends on the second of calibration and not
    // on state kept in the device.
    EXPECT_EQ(second.getSelfCalibrationTemperature(), temperature);
    // One second of tolerance covers a clock tick between the calibration and this reading.
    EXPECT_NEAR(static_cast<double>(first.getLastSelfCalibrationTime().high),
                static_cast<double>(nowSeconds()), 1.0);

    // Without temperature support a calibration leaves the starting value of 45.0 alone.
    SimulatedDiagnosticDevice withoutTemperature({.supportsSelfCalibration = true}, "ab");
    withoutTemperature.selfCalibrate(text);
    EXPECT_EQ(withoutTemperature.getSelfCalibrationTemperature(), 45.0);
}

TEST(SimulatedDiagnosticDevice, PasswordsCompareExactlyAndChangeWithoutTheCurrentOne) {
    SimulatedDiagnosticDevice device(kCapabilities, "ab");
    EXPECT_TRUE(device.checkCalibrationPassword("ab"));
    EXPECT_FALSE(device.checkCalibrationPassword("AB"));
    // The device does not compare the first argument. Comparing the current password is the job of
    // the property provider, which does so before it writes.
    device.changeCalibrationPassword("anything", "new one");
    EXPECT_TRUE(device.checkCalibrationPassword("new one"));
    EXPECT_FALSE(device.checkCalibrationPassword("ab"));
}

TEST(SimulatedDiagnosticDevice, CalibrationTimesMustLieInThePastAndDueDatesAfterThem) {
    SimulatedDiagnosticDevice device(kCapabilities, "ab");
    std::int64_t now = 0;
    // Both flags start at the opposite of what is expected, so only real answers from the device
    // can satisfy the checks.
    bool nowValid = true;
    bool secondBeforeValid = false;
    // Repeats until the clock shows the same second before and after the two questions; otherwise
    // now might already be in the past when it is checked.
    do {
        now = nowSeconds();
        nowValid = device.isExternalCalibrationTimeValid(AbsoluteTime::fromSeconds(now));
        secondBeforeValid = device.isExternalCalibrationTimeValid(AbsoluteTime::fromSeconds(now - 1));
    } while (now != nowSeconds());
    // The current second itself is refused: a calibration time must be strictly earlier.
    EXPECT_FALSE(nowValid);
    EXPECT_TRUE(secondBeforeValid);

    // With the last calibration at 1000 seconds, a due date of exactly 1000 fails and the smallest
    // fraction more passes. 999 with the largest fraction fails, because the seconds are compared
    // before the fraction.
    device.setLastExternalCalibrationTime(AbsoluteTime::fromSeconds(1000));
    EXPECT_FALSE(device.isExternalCalibrationDueDateValid(AbsoluteTime::fromSeconds(1000)));
    EXPECT_TRUE(device.isExternalCalibrationDueDateValid({.low = 1, .high = 1000}));
    EXPECT_FALSE(device.isExternalCalibrationDueDateValid({.low = ~0ull, .high = 999}));
    device.setExternalCalibrationDueDate(AbsoluteTime::fromSeconds(5000));
    EXPECT_EQ(device.getExternalCalibrationDueDate(), AbsoluteTime::fromSeconds(5000));
}

TEST(SimulatedHardwareDevice, EveryReadGivesNewValuesWithinTheSensorsLimits) {
    std::vector<qxjsonconfig_sae::TemperatureSensor> sensors;
    // Takes the sensors in the order of the board's table; the device must return them in that
    // same order, as the loop below compares by index.
    for (const auto& [id, sensor] : qx6634_sae::temperatureSensors)
        sensors.push_back(sensor);
    SimulatedHardwareDevice device("C", false, sensors);
    EXPECT_TRUE(device.supportsTemperatureSensors());
    const auto read = device.getTemperatureSensors();
    // Has to abort on a mismatch, since the loop indexes both lists.
    ASSERT_EQ(read.size(), sensors.size());
    for (std::size_t index = 0; index < read.size(); ++index) {
        EXPECT_EQ(read[index].name, sensors[index].name);
        EXPECT_EQ(read[index].upperLimit, sensors[index].upperLimit);
        EXPECT_GE(read[index].value, 44.8);
        EXPECT_LT(read[index].value, 45.2);
        EXPECT_EQ(read[index].status, 0);
    }
    // Each sensor gets its own draw, not one value shared by the whole read.
    EXPECT_NE(read[0].value, read[1].value);
    // No list at all, as opposed to a given one, means that sensors are not supported.
    EXPECT_FALSE(SimulatedHardwareDevice("C", true, std::nullopt).supportsTemperatureSensors());
}

TEST(NotSupportedFirmwareDevice, ReportsItsVersionAndRefusesEveryRequest) {
    NotSupportedFirmwareDevice versioned("1.0.0f0");
    EXPECT_TRUE(versioned.hasFirmwareVersion());
    EXPECT_EQ(versioned.getFirmwareVersion(), "1.0.0f0");
    // Built without a version, the device reports that it has none and gives an empty text instead
    // of throwing.
    NotSupportedFirmwareDevice device;
    EXPECT_FALSE(device.hasFirmwareVersion());
    EXPECT_EQ(device.getFirmwareVersion(), "");
    EXPECT_FALSE(device.supportsFirmwareUpdate() || device.supportsFirmwareImageUpdate() ||
                 device.supportsFirmwareVersionUpdate() || device.supportsFirmwareRequest4());

    CQXComPtr<IzySysFirmwareImage> image;
    bool result = false;
    std::int32_t value = 0;
    std::string text;
    // Each request is paired with the line number from which errorSiteText builds the expected
    // detail, so a mismatch shows which refusal is wrong.
    const std::pair<int, std::function<void()>> requests[] = {
        {48, [&] { device.updateFirmware(true, 1); }},
        {72, [&] { device.updateFirmwareFromImage("a", true, "b", image, result); }},
        {92, [&] { device.updateFirmwareToVersion("a", true, "2.0.0f0"); }},
        {105, [&] { device.firmwareRequest4("a"); }},
        {119, [&] { device.firmwareRequest5(value, value, text); }},
    };
    for (const auto& [line, request] : requests) {
        try {
            request();
            // Reached only if the request returned. The failure is recorded and the loop goes on
            // to the next one.
            ADD_FAILURE() << line;
        } catch (const sysapicpp::NotImplException& error) {
            EXPECT_EQ(
                error.detail(),
                qxtest::errorSiteText("qxjsonconfig_sae/deviceInterface/NotSupportedFirmwareDevice", line));
        }
    }
}

}  // namespace
}  // namespace qxjsonconfig_sae
