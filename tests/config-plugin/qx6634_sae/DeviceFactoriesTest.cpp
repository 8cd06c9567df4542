#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config-plugin/qx6634_sae/deviceInterface/DeviceFactories.h"
#include "config-plugin/qx6634_sae/deviceInterface/DiagnosticDevice.h"
#include "config-plugin/qxjsonlh/Json.h"
#include "hardware/driverProxy/KernelMethodList.h"
#include "tests/config-plugin/qx6634_sae/BoardFixture.h"
#include "tests/config-plugin/qxjsonconfig_sae/propertyProvider/ProviderFixture.h"

namespace qx6634_sae {
namespace {

namespace kernelMethods = qxVelmarQXFgenPlugin::kernelMethods;

using testing::BoardFixture;
using testing::failureOf;
namespace keys = qxjsonconfig::keys;

constexpr char kSimulatedToken[] = "{simulated}";
constexpr char kBoardToken[] = "PCI:board";
constexpr char kAbsentToken[] = "PCI:absent";

class DeviceFactoriesTest : public BoardFixture {
protected:
    DeviceFactoriesTest() {
        configuration.add(kSimulatedToken, R"({"simulated": true, "subsystem_id": 30938})",
                          R"({"is_present": true, "interface_path": "", "hardware_revision": "A"})");
        configuration.add(
            kBoardToken, R"({"simulated": false, "subsystem_id": 30938})",
            std::string(R"({"is_present": true, "hardware_revision": "D", "interface_path": ")") +
                kBoardPath + "\"}");
        configuration.add(kAbsentToken, R"({"simulated": false})",
                          std::string(R"({"is_present": false, "interface_path": ")") + kBoardPath + "\"}");
        board->modify([](auto& state) { state.configuration.firmwareInfo.firmwareRevision = 12; });
    }

    template <class Factory>
    static auto make(Factory& factory, const char* token) {
        return std::unique_ptr<typename Factory::ProductType>(factory.create(token));
    }

    qxjsonconfig_sae::test::MemoryConfiguration configuration;
    HardwareDeviceFactory hardware{configuration};
    DiagnosticDeviceFactory diagnostics{configuration, {.defaultCalibrationPassword = "zz"}};
    FirmwareDeviceFactory firmware{configuration};
};

TEST_F(DeviceFactoriesTest, ASimulatedEntryGetsSimulatedDevicesWithoutABoard) {
    const std::unique_ptr<qxjsonconfig_sae::HardwareDeviceInterface> device(hardware.create(kSimulatedToken));
    EXPECT_EQ(device->getHardwareRevision(), "C");
    std::vector<std::string> names;
    for (const qxjsonconfig_sae::TemperatureSensor& sensor : device->getTemperatureSensors())
        names.push_back(sensor.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Ambient", "FPGA", "DRAM", "Calibration Circuit",
                                               "Analog Front End"}));

    const auto diagnostic = make(diagnostics, kSimulatedToken);
    EXPECT_TRUE(diagnostic->checkCalibrationPassword("zz"));
    EXPECT_TRUE(diagnostic->supportsCalibrationNote());
    EXPECT_FALSE(diagnostic->supportsCalibrationLabel());
    EXPECT_EQ(make(firmware, kSimulatedToken)->getFirmwareVersion(), "1.0.0f0");
    EXPECT_TRUE(board->calls().empty());
}

TEST_F(DeviceFactoriesTest, ABoardGetsDevicesThatReadIt) {
    const std::unique_ptr<qxjsonconfig_sae::HardwareDeviceInterface> device(hardware.create(kBoardToken));
    EXPECT_EQ(device->getHardwareRevision(), "D");
    device->getTemperatureSensors();
    EXPECT_FALSE(board->calls().empty());
    const auto diagnostic = make(diagnostics, kBoardToken);
    EXPECT_TRUE(diagnostic->checkCalibrationPassword(kPassword));
    EXPECT_EQ(dynamic_cast<DiagnosticDevice&>(*diagnostic).token(), kBoardToken);
    const auto version = make(firmware, kBoardToken);
    EXPECT_TRUE(version->hasFirmwareVersion());
    EXPECT_EQ(version->getFirmwareVersion(), "12.0.0f0");
}

TEST_F(DeviceFactoriesTest, AFirmwareVersionThatCannotBeReadIsNone) {
    board->failWithKernelStatus(kernelMethods::readFirmwareInfo, -52008);
    EXPECT_FALSE(make(firmware, kBoardToken)->hasFirmwareVersion());
    root->setOpenError(kBoardPath, ENODEV);
    EXPECT_FALSE(make(firmware, kBoardToken)->hasFirmwareVersion());
    board->clearCalls();
    root->setOpenError(kBoardPath, 0);
    const auto absent = make(firmware, kAbsentToken);
    EXPECT_FALSE(absent->hasFirmwareVersion());
    EXPECT_EQ(absent->getFirmwareVersion(), "");
    EXPECT_TRUE(board->calls().empty());
}

TEST_F(DeviceFactoriesTest, UnknownTokensAndIncompleteEntriesAreRefused) {
    EXPECT_EQ(failureOf([&] { make(diagnostics, "PCI:unknown"); }), static_cast<std::int32_t>(0xBFFA917F));
    EXPECT_EQ(failureOf([&] { delete hardware.create("PCI:unknown"); }),
              static_cast<std::int32_t>(0xBFFA917F));
    EXPECT_EQ(failureOf([&] { make(diagnostics, kAbsentToken); }), qxjsonlh::kErrorItemNotFound);
    configuration.add("PCI:text", R"({"simulated": "yes", "subsystem_id": 1})", "{}");
    EXPECT_EQ(failureOf([&] { make(firmware, "PCI:text"); }), qxjsonlh::kErrorTypeMismatch);
}

}  // namespace
}  // namespace qx6634_sae
