/*
 * Checks how a device turns the raw sensor readings of a fixture board into its list of
 * temperatures: thousandths become degrees, the FPGA's limits come from the board, and a status
 * tells whether a value lies within its limits. The fixture's constructor stores the limits first;
 * a test then sets readings or makes a board method fail before it asks for the list. The board is
 * shared state, so a change made through it shows in the next list from the same device.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config-plugin/qx6634_sae/deviceInterface/HardwareDevice.h"
#include "tests/config-plugin/qx6634_sae/BoardFixture.h"

namespace qx6634_sae {
namespace {

using testing::BoardFixture;
using testing::failureOf;

class HardwareDeviceTest : public BoardFixture {
protected:
    HardwareDeviceTest() {
        board->modify([](auto& state) {
            // The settings words are unsigned, so a negative limit goes in as its two's
            // complement; read back as signed thousandths, -5000 is the -5.0 in the expected FPGA
            // row.
            state.method53Settings[1].values[1] = static_cast<std::uint32_t>(-5000);
            state.method53Settings[1].values[4] = 85500;
            // Limits of other sensors on the board are not the device's.
            state.method53Settings[0].values[4] = 1000;
        });
    }

    void setReadings(const std::vector<std::pair<std::uint32_t, std::int32_t>>& readings) {
        board->modify([&](auto& state) {
            for (const auto& [sensor, thousandths] : readings)
                state.sensorReadings[sensor] = thousandths;
        });
    }

    HardwareDevice device{kBoardPath, "C"};
};

TEST_F(HardwareDeviceTest, ListsTheSensorsInBoardOrderWithTheFpgaLimitsFromTheBoard) {
    setReadings({{0, 25250}, {1, 50000}, {2, 40000}, {3, 39000}, {4, 60125}});
    const std::vector<qxjsonconfig_sae::TemperatureSensor> expected = {
        {"Analog Front End", 60.125, 0.0, 92.0, 0},
        {"FPGA", 50.0, -5.0, 85.5, 0},
        {"DRAM", 40.0, 0.0, 83.0, 0},
        {"Calibration Circuit", 39.0, 0.0, 82.0, 0},
        {"Ambient", 25.25, 0.0, 76.0, 0},
    };
    EXPECT_EQ(device.getTemperatureSensors(), expected);
    EXPECT_EQ(device.getHardwareRevision(), "C");
    EXPECT_TRUE(device.supportsTemperatureSensors());
    EXPECT_FALSE(device.hasStaticTemperatures());
}

TEST_F(HardwareDeviceTest, AValueOnALimitIsWithinAndAThousandthBeyondIsOutside) {
    struct Case {
        std::uint32_t sensor;
        std::int32_t thousandths;
        std::size_t position;
        std::int32_t status;
    };
    // The position is the place in the list, not the sensor number: sensor 4 comes first and
    // sensor 0 last. A reading of 85500 equals the 85.5 limit and gives 0, while 85501 gives 2.
    for (const Case& c :
         {Case{1, 85500, 1, 0}, Case{1, 85501, 1, 2}, Case{1, -5000, 1, 0}, Case{1, -5001, 1, 2},
          Case{4, 92000, 0, 0}, Case{4, 92001, 0, 2}, Case{0, 0, 4, 0}, Case{0, -1, 4, 2}}) {
        setReadings({{c.sensor, c.thousandths}});
        EXPECT_EQ(device.getTemperatureSensors()[c.position].status, c.status)
            << c.sensor << " " << c.thousandths;
    }
}

TEST_F(HardwareDeviceTest, AFailedReadFailsTheWholeList) {
    for (const std::uint8_t method : {0x52, 0x53}) {
        board->failWithKernelStatus(method, -52008);
        EXPECT_EQ(failureOf([&] { device.getTemperatureSensors(); }), -52008) << int(method);
    }
    // The constructor or the read may raise this failure; the test accepts either.
    EXPECT_NE(failureOf([] { HardwareDevice("/qx-test/qx6634_sae/none", "A").getTemperatureSensors(); }), 0);
}

}  // namespace
}  // namespace qx6634_sae
