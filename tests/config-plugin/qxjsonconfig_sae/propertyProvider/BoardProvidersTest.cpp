/*
 * Runs the hardware and firmware property providers against scripted devices and checks which tags
 * reach a property bag. A test sets the device's answers, calls load() or requestUpdate() to make
 * the provider read them, then calls getProperties() to copy what the provider holds into a bag.
 * The hardware provider owns its device, so the test steers it through a BoardState kept in the
 * fixture; the firmware provider is given a device that the test keeps as a local declared before
 * it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "config-plugin/qxjsonconfig_sae/deviceInterface/NotSupportedFirmwareDevice.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/FirmwarePropertyProvider.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/HardwarePropertyProvider.h"
#include "tests/config-plugin/qxjsonconfig_sae/propertyProvider/ProviderFixture.h"

namespace qxjsonconfig_sae::test {
namespace {

using qxjsonconfig_sae::TemperatureSensor;

// Base tags of the sensor groups; sensor i uses base + i in the five groups below, so the lower
// limit of sensor 1 is 0x1066001. The count is a single tag without an index.
constexpr std::uint32_t kCount = 0x1064000;
constexpr std::uint32_t kName = 0x1065000;
constexpr std::uint32_t kReading = 0x102E000;
constexpr std::uint32_t kLower = 0x1066000;
constexpr std::uint32_t kUpper = 0x1067000;
constexpr std::uint32_t kStatus = 0x1089000;

// A board whose answers the test sets; counts the sensor reads. The test keeps the state alive.
struct BoardState {
    // The defaults describe a board whose sensors can change, so their values come in through
    // requestUpdate() and not through load().
    bool supportsSensors = true;
    bool staticTemperatures = false;
    bool revisionFails = false;
    bool sensorsFail = false;
    std::vector<TemperatureSensor> sensors;
    int sensorReads = 0;
};

class ScriptedHardwareDevice : public HardwareDeviceInterface {
public:
    explicit ScriptedHardwareDevice(BoardState& state) : state_(state) {}
    std::string getHardwareRevision() override {
        if (state_.revisionFails)
            throw std::runtime_error("no revision");
        return "C";
    }
    bool supportsTemperatureSensors() override { return state_.supportsSensors; }
    bool hasStaticTemperatures() override { return state_.staticTemperatures; }
    std::vector<TemperatureSensor> getTemperatureSensors() override {
        // Counted before the failure check, so a read that throws is counted too.
        ++state_.sensorReads;
        if (state_.sensorsFail)
            throw std::runtime_error("board gone");
        return state_.sensors;
    }

private:
    // The provider owns this device, but the state stays with the fixture, so a test can change
    // the answers after the provider is built.
    BoardState& state_;
};

// Sensor i reads 40.0 + i within the limits 0.0 and 85.0, and sensor 1 alone has status 2. The
// values differ by index, so a mix-up between sensors shows: sensor 1 is "Sensor 1", 41.0, status
// 2.
std::vector<TemperatureSensor> sensorsOf(std::size_t count) {
    std::vector<TemperatureSensor> sensors;
    for (std::size_t i = 0; i < count; ++i)
        sensors.push_back({"Sensor " + std::to_string(i), 40.0 + i, 0.0, 85.0, i == 1 ? 2 : 0});
    return sensors;
}

class HardwareProviderTest : public ::testing::Test {
protected:
    HardwarePropertyProvider make() {
        return HardwarePropertyProvider(std::make_unique<ScriptedHardwareDevice>(board));
    }

    BoardState board;
};

// For changeable sensors the base tag of a group answers 2, while index tags and the count answer
// 0. The revision tag 0x1075000 answers 1, as it needs no update.
TEST_F(HardwareProviderTest, RefreshedSensorsAreAskedForAnUpdate) {
    auto provider = make();
    for (const auto& [tag, answer] : std::vector<std::pair<std::uint32_t, std::int32_t>>{
             {kReading, 2}, {kReading + 1, 0}, {kCount, 0}, {0x1075000, 1}, {0x105B000, 1}, {kStatus, 2}})
        EXPECT_EQ(provider.providesProperty(tag), answer) << std::hex << tag;

    const auto bag = newBag();
    provider.load();
    provider.getProperties(bag);
    EXPECT_EQ(tagsIn(bag), (std::set<std::uint32_t>{0x1075000, 0x105B000}));
    EXPECT_EQ(bag.getString(0x1075000), "C");
    // Neither load() nor getProperties() reads changeable sensors; that is left to
    // requestUpdate().
    EXPECT_EQ(board.sensorReads, 0);
}

// One request reads the sensors once, however many sensor tags it names, and a request without
// sensor tags reads nothing. The result tells whether the data changed, not whether a read took
// place: the second request reads again but returns false.
TEST_F(HardwareProviderTest, UpdateReadsOnceForSensorTagsAndReportsOnlyChanges) {
    board.sensors = sensorsOf(2);
    auto provider = make();
    EXPECT_FALSE(provider.requestUpdate({0x1075000}));
    EXPECT_EQ(board.sensorReads, 0);

    EXPECT_TRUE(provider.requestUpdate({kReading, kName + 1, kCount}));
    EXPECT_EQ(board.sensorReads, 1);
    EXPECT_FALSE(provider.requestUpdate({kCount}));
    EXPECT_EQ(board.sensorReads, 2);

    const auto bag = newBag();
    provider.getProperties(bag);
    EXPECT_EQ(bag.getInt32(kCount), 2);
    EXPECT_EQ(bag.getString(kName + 1), "Sensor 1");
    EXPECT_EQ(doubleIn(bag, kReading + 1), 41.0);
    EXPECT_EQ(doubleIn(bag, kLower + 1), 0.0);
    EXPECT_EQ(doubleIn(bag, kUpper + 1), 85.0);
    EXPECT_EQ(bag.getInt32(kStatus + 1), 2);

    // Only the reading of sensor 0 changes, from 40.0 to 40.5, yet a request that names just the
    // status tag returns true. The comparison therefore covers more than the tags asked for.
    board.sensors[0].value = 40.5;
    EXPECT_TRUE(provider.requestUpdate({kStatus}));
}

// An exception from the sensor read does not leave requestUpdate(); the provider drops its sensor
// data instead, the count included.
TEST_F(HardwareProviderTest, FailedReadDropsTheSensorTags) {
    board.sensors = sensorsOf(2);
    auto provider = make();
    provider.requestUpdate({kCount});
    board.sensorsFail = true;
    EXPECT_TRUE(provider.requestUpdate({kCount}));
    // The first failure was a change, from two sensors to no data. The second finds no data before
    // and after, so it returns false.
    EXPECT_FALSE(provider.requestUpdate({kCount}));
    const auto bag = newBag();
    provider.getProperties(bag);
    EXPECT_EQ(tagsIn(bag), (std::set<std::uint32_t>{0x1075000, 0x105B000}));
}

// The same bag is filled twice, so getProperties() must remove stale tags as well as write new
// ones. Going from 7 sensors to 5 keeps indexes 0 to 4 and removes 5 and 6 in the five groups.
TEST_F(HardwareProviderTest, FewerSensorsRemoveTheIndexTagsBeyondTheNewCount) {
    board.sensors = sensorsOf(7);
    auto provider = make();
    provider.requestUpdate({kCount});
    const auto bag = newBag();
    provider.getProperties(bag);
    board.sensors = sensorsOf(5);
    provider.requestUpdate({kCount});
    provider.getProperties(bag);
    EXPECT_EQ(bag.getInt32(kCount), 5);
    for (const std::uint32_t group : {kName, kReading, kLower, kUpper, kStatus}) {
        EXPECT_TRUE(bag.hasProperty(group + 4));
        EXPECT_FALSE(bag.hasProperty(group + 5));
        EXPECT_FALSE(bag.hasProperty(group + 6));
    }
}

// With 4096 sensors the last index is 4095, which is refused with E_FAIL although base + 0xFFF
// still lies below the next multiple of 0x1000. Index 4094 is the highest one written, and what
// was written before the failure stays in the bag.
TEST_F(HardwareProviderTest, SensorIndexBeyondTheGroupFails) {
    board.sensors = std::vector<TemperatureSensor>(4096, TemperatureSensor{"s", 1, 0, 2, 0});
    auto provider = make();
    provider.requestUpdate({kCount});
    const auto bag = newBag();
    EXPECT_EQ(failureOf([&] { provider.getProperties(bag); }), static_cast<std::uint32_t>(E_FAIL));
    EXPECT_TRUE(bag.hasProperty(kStatus + 4094));
    EXPECT_FALSE(bag.hasProperty(kName + 4095));
}

// getProperties() may run while another thread is inside requestUpdate(). The board's sensor list
// is not changed while the thread runs, so the provider's own data is what the two threads contend
// for.
TEST_F(HardwareProviderTest, ReadersSeeNoDataOrAWholeListWhileAnotherThreadRefreshes) {
    board.sensors = sensorsOf(3);
    auto provider = make();
    std::thread refresher([&] {
        for (int i = 0; i < 200; ++i)
            provider.requestUpdate({kCount});
    });
    for (int i = 0; i < 200; ++i) {
        const auto bag = newBag();
        provider.getProperties(bag);
        const std::size_t tags = tagsIn(bag).size();
        // Before the first refresh there are 2 tags. Afterwards there are 18: those 2, the count,
        // and 3 sensors times 5 groups. Any other number would be a half-written list.
        EXPECT_TRUE(tags == 2 || tags == 2 + 1 + 3 * 5) << tags;
    }
    // A std::thread that is destroyed while joinable ends the process, so the loop above uses
    // EXPECT, which carries on after a failure, and not ASSERT, which would return before this
    // join.
    refresher.join();
}

// Static sensors answer kProvided and are read by load(), while requestUpdate() leaves them alone.
// A second load() reuses the data; invalidate() makes the next one read again, hence 1 read and
// then 2.
TEST_F(HardwareProviderTest, StaticSensorsAreReadByLoadOncePerInvalidate) {
    board.staticTemperatures = true;
    board.sensors = sensorsOf(1);
    auto provider = make();
    EXPECT_EQ(provider.providesProperty(kReading), kProvided);
    EXPECT_FALSE(provider.requestUpdate({kReading}));
    provider.load();
    provider.load();
    EXPECT_EQ(board.sensorReads, 1);
    provider.invalidate();
    provider.load();
    EXPECT_EQ(board.sensorReads, 2);
    const auto bag = newBag();
    provider.getProperties(bag);
    EXPECT_EQ(bag.getInt32(kCount), 1);
}

// A board without sensors still reports a count, fixed at 0, and is not asked for readings. The
// exception from the revision read turns into an empty string, and both values are written without
// a load().
TEST_F(HardwareProviderTest, WithoutSensorsTheCountIsZeroAndAFailedRevisionIsEmpty) {
    board.supportsSensors = false;
    board.revisionFails = true;
    auto provider = make();
    EXPECT_EQ(provider.providesProperty(kCount), kProvided);
    EXPECT_EQ(provider.providesProperty(kReading), kNotProvided);
    EXPECT_FALSE(provider.requestUpdate({kCount, kReading}));
    const auto bag = newBag();
    provider.getProperties(bag);
    EXPECT_EQ(bag.getInt32(kCount), 0);
    EXPECT_EQ(bag.getString(0x1075000), "");
    EXPECT_EQ(board.sensorReads, 0);
}

// A firmware device that supports updates, or whose version read fails as the test says.
class ScriptedFirmwareDevice : public NotSupportedFirmwareDevice {
public:
    explicit ScriptedFirmwareDevice(bool supportsUpdate)
        : NotSupportedFirmwareDevice("2.1"), supports_(supportsUpdate) {}
    std::string getFirmwareVersion() override {
        if (versionFails)
            throw std::runtime_error("unreadable");
        return NotSupportedFirmwareDevice::getFirmwareVersion();
    }
    bool supportsFirmwareUpdate() override { return supports_; }
    std::string getFirmwareUpdateText() override { return "Update available"; }
    // Public so that a test can switch the failure on and off while the provider refers to the
    // device.
    bool versionFails = false;

private:
    bool supports_;
};

// The version tag is claimed from the start but stays out of the bag until load() has read it. The
// text tag 0x104B000 is missing from the set because this device does not support updates.
TEST(FirmwareProviderTest, VersionIsWrittenOnceLoadedBesideTheUpdateFacts) {
    NotSupportedFirmwareDevice device("1.0.0f0");
    FirmwarePropertyProvider provider(device);
    EXPECT_EQ(provider.providesProperty(0x102F000), kProvided);
    auto bag = newBag();
    provider.getProperties(bag);
    EXPECT_FALSE(bag.hasProperty(0x102F000));

    provider.load();
    bag = newBag();
    provider.getProperties(bag);
    EXPECT_EQ(tagsIn(bag), (std::set<std::uint32_t>{0x102F000, 0x104A000, 0x108D000, 0x108E000}));
    EXPECT_EQ(bag.getString(0x102F000), "1.0.0f0");
    EXPECT_FALSE(bag.getBool(0x104A000));
    EXPECT_EQ(bag.getUInt32(0x108D000), 0u);
}

// The device is built without a version, so the version tag is not claimed. The override throws
// and so cannot supply an answer, yet the three update tags are still written.
TEST(FirmwareProviderTest, DeviceWithoutVersionIsNotAskedAboutUpdates) {
    class NoVersion : public NotSupportedFirmwareDevice {
    public:
        bool supportsFirmwareUpdate() override { throw std::logic_error("asked"); }
    } device;
    FirmwarePropertyProvider provider(device);
    EXPECT_EQ(provider.providesProperty(0x102F000), kNotProvided);
    provider.load();
    const auto bag = newBag();
    provider.getProperties(bag);
    EXPECT_EQ(tagsIn(bag), (std::set<std::uint32_t>{0x104A000, 0x108D000, 0x108E000}));
}

TEST(FirmwareProviderTest, FailedVersionReadIsLeftOutUntilALaterLoadGetsIt) {
    ScriptedFirmwareDevice device(true);
    FirmwarePropertyProvider provider(device);
    // Set after the provider is built, so the constructor still meets a readable device and the
    // failure first strikes in load(). That load() does not throw, and the update facts are
    // written without the version.
    device.versionFails = true;
    provider.load();
    auto bag = newBag();
    provider.getProperties(bag);
    EXPECT_FALSE(bag.hasProperty(0x102F000));
    EXPECT_TRUE(bag.getBool(0x104A000));
    EXPECT_EQ(bag.getUInt32(0x108E000), 1u);
    EXPECT_EQ(bag.getString(0x104B000), "Update available");
    EXPECT_EQ(bag.getInt32(0x104C000), 0);

    device.versionFails = false;
    // The same provider picks up the version once the read works again: invalidate() discards the
    // loaded state and load() asks the device anew.
    provider.invalidate();
    provider.load();
    bag = newBag();
    provider.getProperties(bag);
    EXPECT_EQ(bag.getString(0x102F000), "2.1");
}

}  // namespace
}  // namespace qxjsonconfig_sae::test
