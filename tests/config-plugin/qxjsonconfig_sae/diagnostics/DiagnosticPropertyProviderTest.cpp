/*
 * Checks the provider that sits between property bags and a diagnostic device. requestUpdate reads
 * the device into the provider's cache and tells whether a value changed, getProperties copies
 * fixed and cached values into a bag, and setProperties checks a request or carries it out. Reads
 * therefore show the device's state as of the last refresh, not its present one. Writes need the
 * calibration password in the bag, and dates are validated before the device is touched.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "config-plugin/qxjsonconfig_sae/deviceInterface/SimulatedDiagnosticDevice.h"
#include "config-plugin/qxjsonconfig_sae/diagnostics/DiagnosticPropertyProvider.h"
#include "tests/config-plugin/qxjsonconfig_sae/propertyProvider/ProviderFixture.h"

namespace qxjsonconfig_sae {
namespace {

using test::failureOf;
using test::newBag;
using test::tagsIn;

constexpr std::uint32_t kPassword = 0x106D000;
constexpr std::uint32_t kNewPassword = 0x106E000;
constexpr std::uint32_t kLastSelfCalibration = 0x1011000;
constexpr std::uint32_t kSelfCalibrationTemperature = 0x1012000;
constexpr std::uint32_t kLastExternalCalibration = 0x1015000;
constexpr std::uint32_t kDueDate = 0x1017000;
// Held as positive 64-bit numbers; narrowed to a signed 32-bit type they would turn negative and
// no longer equal the codes compared with them.
constexpr std::int64_t kInvalidCredentials = 0x8004038E;
constexpr std::int64_t kValidation = 0x8004037F;

// What a real board supports.
constexpr SimulatedDiagnosticCapabilities kBoard{.supportsSelfTestMode0 = true,
                                                 .supportsSelfCalibration = true,
                                                 .supportsSelfCalibrationTemperature = true,
                                                 .supportsExternalCalibration = true,
                                                 .recommendedCalibrationInterval = 24,
                                                 .supportsExternalCalibrationChanges = true,
                                                 .supportsExternalCalibrationTemperature = true};

// A simulated device whose self-calibration readings fail while `failing` is set.
class Device : public SimulatedDiagnosticDevice {
public:
    // The password pw is what the write tests must put into the bag.
    explicit Device(const SimulatedDiagnosticCapabilities& capabilities = kBoard)
        : SimulatedDiagnosticDevice(capabilities, "pw") {}

    // Only this reading and the temperature can fail; external calibration data stays readable.
    // The qualified call reaches the base version, where a plain one would call this override
    // again.
    AbsoluteTime getLastSelfCalibrationTime() override {
        if (failing)
            throw std::runtime_error("board gone");
        return SimulatedDiagnosticDevice::getLastSelfCalibrationTime();
    }
    double getSelfCalibrationTemperature() override {
        if (failing)
            throw std::runtime_error("board gone");
        return SimulatedDiagnosticDevice::getSelfCalibrationTemperature();
    }

    // Off at first, so that a test can take one good refresh and then see the values fall back.
    bool failing = false;
};

// The bag stores fraction and seconds, which become low and high in that order.
AbsoluteTime timeIn(const sysapicpp::PropertyBagHandle& bag, std::uint32_t tag) {
    zySysAttrTimestampUTC value{};
    EXPECT_EQ(bag.bag()->getTimestamp(tag, &value), S_OK);
    return {value.fraction, value.seconds};
}

// A failed assertion leaves only this helper; the calling test carries on.
void setTime(const sysapicpp::PropertyBagHandle& bag, std::uint32_t tag, const AbsoluteTime& time) {
    const zySysAttrTimestampUTC value{time.low, time.high};
    ASSERT_EQ(bag.bag()->setTimestamp(tag, &value), S_OK);
}

TEST(DiagnosticPropertyProvider, ABoardOffersFixedCapabilitiesAndCachedDates) {
    Device device;
    DiagnosticPropertyProvider provider(device);
    // The answer is 1 for a fixed capability, 2 for a value cached from the device and 0 for a tag
    // that is not offered for reading. Tags match exactly, so the neighbour of a known one gives
    // 0. The password gives 0 because it can be written but not read.
    for (const auto& [tag, answer] : {std::pair{0x1085000u, 1},
                                      {0x1069000u, 1},
                                      {kLastSelfCalibration, 2},
                                      {kLastSelfCalibration + 1, 0},
                                      {0x1016000u, 2},
                                      {0x10A0000u, 2},
                                      {0x102D000u, 0},
                                      {kPassword, 0},
                                      {0x1099000u, 0}})
        EXPECT_EQ(provider.providesProperty(tag), answer) << std::hex << tag;

    const auto bag = newBag();
    provider.getProperties(bag);
    // Before a refresh: dates as the zero time, no temperatures.
    EXPECT_EQ(tagsIn(bag), (std::set<std::uint32_t>{0x1085000, 0x1086000, 0x1010000, 0x1014000, 0x1020000,
                                                    0x106B000, 0x1069000, kLastSelfCalibration,
                                                    kLastExternalCalibration, kDueDate, 0x10A0000}));
    EXPECT_EQ(bag.getUInt32(0x1085000), 0u);
    EXPECT_EQ(bag.getUInt32(0x1086000), 1u);
    EXPECT_TRUE(bag.getBool(0x1020000));
    // The interval set in kBoard, available without any refresh.
    EXPECT_EQ(bag.getInt32(0x1069000), 24);
    // The device has had a due date since its construction. The zero time shows that the provider
    // does not read it until requestUpdate is called.
    EXPECT_EQ(timeIn(bag, kDueDate), AbsoluteTime{});
    EXPECT_EQ(bag.getString(0x10A0000), "");
}

TEST(DiagnosticPropertyProvider, WithoutExternalCalibrationNothingOfItIsOfferedOrWritten) {
    // Temperature support is left out as well, so that tag is not offered either, while the
    // self-calibration date still is.
    Device device({.supportsSelfCalibration = true});
    DiagnosticPropertyProvider provider(device);
    for (const std::uint32_t tag :
         {kLastExternalCalibration, 0x106B000u, 0x10A0000u, kSelfCalibrationTemperature})
        EXPECT_EQ(provider.providesProperty(tag), 0) << std::hex << tag;
    EXPECT_EQ(provider.providesProperty(kLastSelfCalibration), 2);
    // Starts true so that the provider would be seen clearing it. It stays true because no
    // requested tag is handled, and the missing password raises no error either.
    bool report = true;
    PropertyTagSet accepted;
    provider.setProperties(newBag(), {kPassword}, true, accepted, report, nullptr);
    EXPECT_TRUE(report);
    EXPECT_TRUE(accepted.empty());
}

TEST(DiagnosticPropertyProvider, RefreshesReportChangesByValueAndFailedReadsAsZero) {
    Device device;
    DiagnosticPropertyProvider provider(device);
    // Any member of the group refreshes it.
    EXPECT_TRUE(provider.requestUpdate({kLastSelfCalibration + 5, kSelfCalibrationTemperature}));
    // The device is asked again but gives the same values, so no change is reported. The unknown
    // tag is ignored.
    EXPECT_FALSE(provider.requestUpdate({kLastSelfCalibration, kSelfCalibrationTemperature, 0x1099000}));
    auto bag = newBag();
    provider.getProperties(bag);
    EXPECT_EQ(timeIn(bag, kLastSelfCalibration),
              device.SimulatedDiagnosticDevice::getLastSelfCalibrationTime());
    EXPECT_EQ(test::doubleIn(bag, kSelfCalibrationTemperature), 45.0);

    // The cached values are good at this point. A failed read replaces the date by the zero time
    // and drops the temperature, and each counts as a change once; the third request finds both
    // already gone and gives false.
    device.failing = true;
    EXPECT_TRUE(provider.requestUpdate({kLastSelfCalibration}));
    EXPECT_TRUE(provider.requestUpdate({kSelfCalibrationTemperature}));
    EXPECT_FALSE(provider.requestUpdate({kLastSelfCalibration, kSelfCalibrationTemperature}));
    bag = newBag();
    provider.getProperties(bag);
    EXPECT_EQ(timeIn(bag, kLastSelfCalibration), AbsoluteTime{});
    // A failed date stays in the bag as zero, whereas a failed temperature is left out of it.
    EXPECT_FALSE(tagsIn(bag).contains(kSelfCalibrationTemperature));
}

TEST(DiagnosticPropertyProvider, TheNoteIsCachedOnceReadAndTheLabelOnlyWhileSupported) {
    // Supports the note but not the label, so the first refresh reports a change on account of the
    // note alone and the second finds nothing new.
    Device device({.supportsExternalCalibration = true, .supportsCalibrationNote = true});
    DiagnosticPropertyProvider provider(device);
    EXPECT_TRUE(provider.requestUpdate({0x102D000, 0x10A0000}));
    EXPECT_FALSE(provider.requestUpdate({0x102D000, 0x10A0000}));
    const auto bag = newBag();
    provider.getProperties(bag);
    EXPECT_EQ(bag.getString(0x102D000), "This is a simulated device.");
    EXPECT_EQ(bag.getString(0x10A0000), "");

    // The reverse case: with the label supported, a refresh brings in its 46 characters.
    Device labelled({.supportsExternalCalibration = true, .supportsCalibrationLabel = true});
    DiagnosticPropertyProvider withLabel(labelled);
    EXPECT_TRUE(withLabel.requestUpdate({0x10A0000}));
    const auto labelBag = newBag();
    withLabel.getProperties(labelBag);
    EXPECT_EQ(labelBag.getString(0x10A0000).size(), 46u);
}

// Runs each write test against a fresh device with the password pw and an empty bag.
class DiagnosticWrites : public ::testing::Test {
protected:
    // The check-only or write request of these tags with this bag, and its accepted tags.
    std::int64_t request(const PropertyTagList& tags, bool checkOnly) {
        // Both outputs are reset, so they describe this request alone. The bag is kept, so a
        // password set once also serves the later requests of a test.
        accepted.clear();
        report = true;
        return failureOf([&] { provider.setProperties(bag, tags, checkOnly, accepted, report, nullptr); });
    }

    // provider is constructed from device, so device must stay declared first.
    Device device;
    DiagnosticPropertyProvider provider{device};
    sysapicpp::PropertyBagHandle bag = newBag();
    PropertyTagSet accepted;
    bool report = true;
};

TEST_F(DiagnosticWrites, EveryWriteRequiresTheCalibrationPassword) {
    const AbsoluteTime lastCalibration = device.getLastExternalCalibrationTime();
    // An hour before the last calibration is a valid past time, which leaves the password as the
    // only reason for a refusal.
    setTime(bag, kLastExternalCalibration, AbsoluteTime::fromSeconds(lastCalibration.high - 3600));
    // The bag holds no password at all here; next comes one in the wrong case. Both give the same
    // error, and the check-only request fails just as the real one does.
    EXPECT_EQ(request({kLastExternalCalibration}, true), kInvalidCredentials);
    bag.setString(kPassword, "PW");
    EXPECT_EQ(request({kLastExternalCalibration}, true), kInvalidCredentials);
    EXPECT_EQ(request({kLastExternalCalibration}, false), kInvalidCredentials);
    EXPECT_TRUE(accepted.empty());
    EXPECT_EQ(device.getLastExternalCalibrationTime(), lastCalibration);

    bag.setString(kPassword, "pw");
    // Unknown tags are passed over without an error. Accepting the password clears the report
    // flag.
    EXPECT_EQ(request({kPassword, 0x1099000}, true), 0);
    EXPECT_EQ(accepted, (PropertyTagSet{kPassword}));
    EXPECT_FALSE(report);
    // The password only has to be in the bag; it need not be among the requested tags.
    EXPECT_EQ(request({kLastExternalCalibration}, false), 0);
    EXPECT_EQ(device.getLastExternalCalibrationTime(),
              AbsoluteTime::fromSeconds(lastCalibration.high - 3600));
}

TEST_F(DiagnosticWrites, ADueDateNotAfterTheLastCalibrationIsRefusedBeforeAnyWrite) {
    bag.setString(kPassword, "pw");
    const AbsoluteTime due = device.getExternalCalibrationDueDate();
    // Equal to the last calibration and thus not after it, which is the closest date that must be
    // refused.
    setTime(bag, kDueDate, device.getLastExternalCalibrationTime());
    EXPECT_EQ(request({kPassword, kDueDate}, true), kValidation);
    // The tags are handled in order, so the password accepted before the failing date stays in the
    // set.
    EXPECT_EQ(accepted, (PropertyTagSet{kPassword}));
    EXPECT_EQ(request({kDueDate}, false), kValidation);
    EXPECT_EQ(device.getExternalCalibrationDueDate(), due);
    // A refused request leaves the flag as it was passed in.
    EXPECT_TRUE(report);

    // The same second with the smallest fraction more is already late enough.
    const AbsoluteTime later{.low = 1, .high = device.getLastExternalCalibrationTime().high};
    setTime(bag, kDueDate, later);
    EXPECT_EQ(request({kDueDate}, false), 0);
    EXPECT_EQ(device.getExternalCalibrationDueDate(), later);
}

TEST_F(DiagnosticWrites, ANewPasswordReplacesTheCheckedOne) {
    bag.setString(kPassword, "pw");
    bag.setString(kNewPassword, "");
    // Checking alone must not change the password, so pw still works until the same request is
    // made as a write.
    EXPECT_EQ(request({kNewPassword}, true), 0);
    EXPECT_TRUE(device.checkCalibrationPassword("pw"));
    EXPECT_EQ(request({kNewPassword}, false), 0);
    EXPECT_TRUE(device.checkCalibrationPassword(""));
    // The old password stops working with the write; the two are not valid side by side.
    EXPECT_FALSE(device.checkCalibrationPassword("pw"));
}

}  // namespace
}  // namespace qxjsonconfig_sae
