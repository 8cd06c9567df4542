#include <gtest/gtest.h>

#include <string>

#include "config-plugin/qx6634_sae/deviceInterface/DiagnosticDevice.h"
#include "foundation/qxapal/tDeviceInterfaceProxy.h"
#include "hardware/driverProxy/KernelMethodList.h"
#include "platform/qxselfcalengine/testing/SelfCalEngineTesting.h"
#include "qxVelmarCalData/VelmarCalData.h"
#include "tests/config-plugin/qx6634_sae/BoardFixture.h"

namespace qx6634_sae {
namespace {

namespace kernelMethods = qxVelmarQXFgenPlugin::kernelMethods;

using testing::BoardFixture;
using testing::failureOf;

constexpr std::int32_t kWrongPassword = -52026;
constexpr std::int64_t kSelfCalibrated = 3800000000;
constexpr std::int64_t kExternallyCalibrated = 3810000000;
constexpr std::int64_t kDue = 3870000000;

class DiagnosticDeviceTest : public BoardFixture {
protected:
    DiagnosticDeviceTest() {
        board->modify([](auto& state) {
            state.calibrationInformation = {.firstSeconds = kSelfCalibrated,
                                            .temperatureTenths = 453,
                                            .secondSeconds = kExternallyCalibrated,
                                            .thirdSeconds = kDue};
        });
    }

    std::int64_t externalCalibrationSeconds() const {
        return board->inspect([](const auto& state) { return state.calibrationInformation.secondSeconds; });
    }

    DiagnosticDevice device{"PXI::token", kBoardPath};
};

TEST_F(DiagnosticDeviceTest, CalibrationInformationComesFromTheBoard) {
    EXPECT_EQ(device.getLastSelfCalibrationTime(), AbsoluteTime::fromSeconds(kSelfCalibrated));
    EXPECT_DOUBLE_EQ(device.getSelfCalibrationTemperature(), 45.3);
    EXPECT_EQ(device.getLastExternalCalibrationTime(), AbsoluteTime::fromSeconds(kExternallyCalibrated));
    EXPECT_EQ(device.getExternalCalibrationDueDate(), AbsoluteTime::fromSeconds(kDue));
    EXPECT_EQ(device.getRecommendedCalibrationInterval(), 24);
    board->failWithKernelStatus(kernelMethods::readCalibrationInfo, -52008);
    EXPECT_EQ(failureOf([&] { device.getLastSelfCalibrationTime(); }), -52008);
}

TEST_F(DiagnosticDeviceTest, TheDueDateMustFollowTheLastExternalCalibration) {
    EXPECT_FALSE(device.isExternalCalibrationDueDateValid(AbsoluteTime::fromSeconds(kExternallyCalibrated)));
    EXPECT_TRUE(device.isExternalCalibrationDueDateValid({.low = 1, .high = kExternallyCalibrated}));
    EXPECT_FALSE(
        device.isExternalCalibrationDueDateValid(AbsoluteTime::fromSeconds(kExternallyCalibrated - 1)));
}

TEST_F(DiagnosticDeviceTest, DateWritesSendTheLastCheckedPassword) {
    EXPECT_FALSE(device.checkCalibrationPassword("PW"));
    const AbsoluteTime later = AbsoluteTime::fromSeconds(kExternallyCalibrated + 60);
    EXPECT_EQ(failureOf([&] { device.setLastExternalCalibrationTime(later); }), kWrongPassword);
    EXPECT_EQ(externalCalibrationSeconds(), kExternallyCalibrated);

    EXPECT_TRUE(device.checkCalibrationPassword(kPassword));
    device.setLastExternalCalibrationTime(later);
    device.setExternalCalibrationDueDate(AbsoluteTime::fromSeconds(kDue + 60));
    EXPECT_EQ(device.getLastExternalCalibrationTime(), later);
    EXPECT_EQ(device.getExternalCalibrationDueDate(), AbsoluteTime::fromSeconds(kDue + 60));
}

TEST_F(DiagnosticDeviceTest, ChangingThePasswordReplacesTheBoardsButNotTheCheckedOne) {
    EXPECT_TRUE(device.checkCalibrationPassword(kPassword));
    device.changeCalibrationPassword(kPassword, "new");
    EXPECT_TRUE(board->hasCalibrationPassword("new"));
    // The device still sends the password it checked last, which the board no longer has.
    EXPECT_EQ(failureOf([&] { device.setLastExternalCalibrationTime(AbsoluteTime::fromSeconds(1)); }),
              kWrongPassword);
    EXPECT_EQ(failureOf([&] { device.changeCalibrationPassword("wrong", "other"); }), kWrongPassword);
    EXPECT_TRUE(board->hasCalibrationPassword("new"));
}

TEST_F(DiagnosticDeviceTest, SelfTestRunsTheBoardsSelfTest) {
    std::string text;
    device.selfTestMode0(text);
    EXPECT_EQ(board->callMethods(), (std::vector<std::uint8_t>{kernelMethods::runSelfTest}));
    board->failWithKernelStatus(kernelMethods::runSelfTest, -52008);
    EXPECT_EQ(failureOf([&] { device.selfTestMode0(text); }), -52008);
}

TEST_F(DiagnosticDeviceTest, ExternalCalibrationTemperatureIsTheCalibrationAdcAdjustments) {
    qxvelmarcaldata::VelmarCalData store;
    qxvelmarcaldata::AdjustmentInfo adjustment;
    adjustment.temperature = 31.5f;
    store.setAdjustmentInfo(0, adjustment);
    std::string blob;
    store.serializeExternalCalDataToBlob(blob);
    board->modify([&](auto& state) {
        auto& bytes = state.area(qxVelmarQXFgenPlugin::NonvolatileArea::kExternalCalibration).bytes;
        bytes.resize(blob.size());
        std::memcpy(bytes.data(), blob.data(), blob.size());
    });
    EXPECT_DOUBLE_EQ(device.getExternalCalibrationTemperature(), 31.5);
}

// The procedure opens the board through the platform device-file layer, as the driver does.
std::int32_t openThroughDeviceLayer(const char* path) {
    qxVelmarQXFgenPlugin::nQXAPAL000::tDeviceInterfaceProxy proxy;
    nQXAPALS100::tStatus status;
    proxy.open(path, status);
    return static_cast<std::int32_t>(status.code);
}

TEST_F(DiagnosticDeviceTest, SelfCalibrationRaisesOnlyANegativeProcedureStatus) {
    const qxselfcalengine::testing::ScopedEngine engine;
    qxselfcalengine_testing_setDeviceOpener(openThroughDeviceLayer);
    std::string text;
    for (const std::int32_t status : {0, 1074118673, -1074118654}) {
        qxselfcalengine_testing_setStatus(4, status);
        EXPECT_EQ(failureOf([&] { device.selfCalibrate(text); }), status < 0 ? status : 0) << status;
    }
    const auto calls = qxselfcalengine::testing::calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].text, kBoardPath);
    EXPECT_EQ(calls[0].entryPoint, 4);
}

}  // namespace
}  // namespace qx6634_sae
