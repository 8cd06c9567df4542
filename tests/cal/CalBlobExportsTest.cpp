// The nonvolatile-memory blobs, between the caller's buffer and the simulated kernel device.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "hardware/driverProxy/KernelMethodList.h"
#include "tests/cal/CalTestSupport.h"
#include "tests/cal/NullPointerCases.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin::caltest::blobExports {
namespace {

using ::testing::Contains;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// Expected wherever the kind of session does not offer the write, such as a self-calibration blob
// sent through a hardware or simulated session.
constexpr std::int32_t kNotSupported = -52002;

using Bytes = std::vector<std::uint8_t>;

// The tests pass plain buffers to the exports and then look at the device behind the session, so a
// blob is checked both as the caller receives it and as the board stores it. Simulated sessions
// are checked through the read exports instead.
class CalBlobExportsTest : public CalFixture {
protected:
    // Copies one area out of the board's state as unsigned bytes, the type the exports take. The
    // result is a copy, so a snapshot taken before a call can be compared with the area after it.
    // An empty area gives an empty vector.
    Bytes areaBytes(NonvolatileArea which) const {
        return device->inspect([&](const SimulatedBoardState& s) {
            const auto& bytes = s.area(which).bytes;
            return Bytes(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                         reinterpret_cast<const std::uint8_t*>(bytes.data()) + bytes.size());
        });
    }
    // Runs one export and returns the kernel methods it used. The log is cleared first, so calls
    // made while opening the session do not count. A wrong status is recorded without ending the
    // test, and the list is still returned.
    std::vector<int> methodsOf(const std::function<std::int32_t()>& call, std::int32_t expected) {
        device->clearCalls();
        EXPECT_EQ(call(), expected);
        return takeMethods();
    }
};

TEST_F(CalBlobExportsTest, AreasAreQueriedAndReadAsTheBoardHoldsThem) {
    const std::uint64_t handle = open(CalSessionKind::kHardware);
    // Only one of the three areas is marked, so an export that looked at the wrong area would
    // break the false, true, false pattern below.
    device->modify(
        [](SimulatedBoardState& s) { s.area(NonvolatileArea::kExternalCalibration).corrupt = true; });
    // Each flag starts as the opposite of what is expected, so an export that returned 0 without
    // writing its output would fail.
    bool corrupt[3] = {true, false, true};
    EXPECT_EQ(qxVelmarCal_IsSelfCalCorrupt(handle, &corrupt[0], nullptr), 0);
    EXPECT_EQ(qxVelmarCal_IsExternalCalCorrupt(handle, &corrupt[1], nullptr), 0);
    EXPECT_EQ(qxVelmarCal_IsUserDataCorrupt(handle, &corrupt[2], nullptr), 0);
    EXPECT_THAT(corrupt, ::testing::ElementsAre(false, true, false));

    const Bytes stored = areaBytes(NonvolatileArea::kSelfCalibration);
    std::uint32_t size = 0;
    // The size has to be right before going on, because it sets the length of the buffer that the
    // next call fills.
    ASSERT_EQ(qxVelmarCal_ReadSelfCalDataSizeFromHardware(handle, &size, nullptr), 0);
    ASSERT_EQ(size, stored.size());
    Bytes blob(size);
    std::uint32_t bytesRead = 0;
    EXPECT_EQ(qxVelmarCal_ReadSelfCalDataFromHardware(handle, blob.data(), size, &bytesRead, nullptr), 0);
    EXPECT_EQ(bytesRead, size);
    EXPECT_EQ(blob, stored);

    Bytes external(areaBytes(NonvolatileArea::kExternalCalibration).size());
    EXPECT_EQ(qxVelmarCal_ReadExternalCalDataFromHardware(
                  handle, external.data(), static_cast<std::uint32_t>(external.size()), nullptr, nullptr),
              0)
        << "bytesRead is optional";
    EXPECT_EQ(external, areaBytes(NonvolatileArea::kExternalCalibration));
    // The variable still holds the self-calibration size, so the 0 has to come from this call.
    EXPECT_EQ(qxVelmarCal_ReadUserDataSizeFromHardware(handle, &size, nullptr), 0);
    EXPECT_EQ(size, 0u) << "an empty area";
}

TEST_F(CalBlobExportsTest, SelfCalibrationBlobIsWrittenOnlyWithSelfCalibrationAccess) {
    const Bytes blob{1, 2, 3, 4, 5};
    // Blob, length and time stay the same; only session, temperature and record vary. The time,
    // 3'800'000'000, is above 2'147'483'647 and so does not fit a signed 32-bit count.
    const auto write = [&](std::uint64_t handle, double temperature, Record& record) {
        return qxVelmarCal_WriteSelfCalDataToHardware(handle, blob.data(), 5, 3'800'000'000, temperature,
                                                      record.get());
    };
    const Bytes before = areaBytes(NonvolatileArea::kSelfCalibration);
    const std::uint64_t hardware = open(CalSessionKind::kHardware);
    Record refused;
    // An empty method list shows that the session's kind is checked before the device is asked for
    // anything.
    EXPECT_THAT(methodsOf([&] { return write(hardware, 20.0, refused); }, kNotSupported),
                ::testing::IsEmpty());
    EXPECT_THAT(refused.detail(), HasSubstr(kNotSupportedSentence));
    EXPECT_EQ(areaBytes(NonvolatileArea::kSelfCalibration), before);

    const std::uint64_t external = open(CalSessionKind::kExternalCal);
    Record written;
    // The list only has to contain the write, so the export may make other kernel calls around it.
    EXPECT_THAT(methodsOf([&] { return write(external, 25.37, written); }, 0),
                Contains(kernelMethods::writeSelfCalibrationData));
    EXPECT_EQ(areaBytes(NonvolatileArea::kSelfCalibration), blob);
    const Method05Record information =
        device->inspect([](const SimulatedBoardState& s) { return s.calibrationInformation; });
    // 25.37 degrees is 253.7 tenths and is stored as 253: the fraction is cut off, where rounding
    // would give 254.
    EXPECT_EQ(information.temperatureTenths, 253);
    EXPECT_EQ(information.firstSeconds, 3'800'000'000);
}

TEST_F(CalBlobExportsTest, ExternalCalibrationBlobTakesTheCallersPasswordInPrivilegedSessions) {
    const Bytes blob{9, 8, 7};
    const auto write = [&](std::uint64_t handle, const char* password) {
        return qxVelmarCal_WriteExternalCalDataToHardware(handle, blob.data(), 3, password, nullptr);
    };
    // A self-calibration session is refused even with the board's password, so the kind of session
    // decides first.
    const std::uint64_t selfCal = open(CalSessionKind::kSelfCal);
    EXPECT_THAT(methodsOf([&] { return write(selfCal, kPassword); }, kNotSupported), ::testing::IsEmpty());
    // The session is opened with a different password, so the later success can only come from the
    // one passed to the write. A null password is refused without a kernel call.
    const std::uint64_t utility = open(CalSessionKind::kUtility, "not the board's");
    EXPECT_THAT(methodsOf([&] { return write(utility, nullptr); }, qxtest::kIviNullPointer),
                ::testing::IsEmpty());
    EXPECT_NE(areaBytes(NonvolatileArea::kExternalCalibration), blob);
    EXPECT_EQ(write(utility, kPassword), 0) << "the caller's password, not the session's";
    EXPECT_EQ(areaBytes(NonvolatileArea::kExternalCalibration), blob);
}

TEST_F(CalBlobExportsTest, UserDataIsWrittenInEverySessionAndTheSimulatedBoardKeepsWhatFits) {
    const Bytes blob{0x55, 0xAA};
    const std::uint64_t hardware = open(CalSessionKind::kHardware);
    EXPECT_EQ(qxVelmarCal_WriteUserDataToHardware(hardware, blob.data(), 2, nullptr), 0);
    EXPECT_EQ(areaBytes(NonvolatileArea::kUserData), blob);

    const std::uint64_t simulated = open(CalSessionKind::kSimulated);
    EXPECT_EQ(qxVelmarCal_WriteUserDataToHardware(simulated, blob.data(), 2, nullptr), 0);
    // Larger than a nonvolatile area: refused as the caller's mistake before the board is asked.
    const Bytes tooLarge(kNonvolatileAreaBytes + 1, 0x11);
    // The code has its top bit set, so the cast turns it into the negative number that a signed
    // status carries.
    EXPECT_EQ(
        qxVelmarCal_WriteUserDataToHardware(simulated, tooLarge.data(), kNonvolatileAreaBytes + 1, nullptr),
        static_cast<std::int32_t>(0xBFFA0010));
    // Both outputs start with values that the calls must replace. A size of 2 also shows that the
    // refused write left the earlier blob in place.
    bool corrupt = true;
    std::uint32_t size = 7;
    EXPECT_EQ(qxVelmarCal_IsUserDataCorrupt(simulated, &corrupt, nullptr), 0);
    EXPECT_EQ(qxVelmarCal_ReadUserDataSizeFromHardware(simulated, &size, nullptr), 0);
    EXPECT_FALSE(corrupt);
    EXPECT_EQ(size, 2u);
    // The buffer has room for three bytes but the area holds two: two are copied, bytesRead says
    // 2, and the last byte keeps its 3.
    Bytes buffer{1, 2, 3};
    std::uint32_t bytesRead = 7;
    EXPECT_EQ(qxVelmarCal_ReadUserDataFromHardware(simulated, buffer.data(), 3, &bytesRead, nullptr), 0);
    EXPECT_EQ(bytesRead, 2u);
    EXPECT_THAT(buffer, ElementsAreArray({0x55, 0xAA, 3}));
    EXPECT_EQ(qxVelmarCal_WriteSelfCalDataToHardware(simulated, blob.data(), 2, 0, 0.0, nullptr),
              kNotSupported);
}

TEST_F(CalBlobExportsTest, NullPointersAreNamedBeforeTheSessionIsLookedUp) {
    // No session has this handle. If the lookup came first, the calls below would report an
    // invalid session and not the null pointer.
    const std::uint64_t unknown = 987654;
    std::uint32_t value = 0;
    expectNullPointersNamed({
        {"isCorrupt", [&](auto* s) { return qxVelmarCal_IsSelfCalCorrupt(unknown, nullptr, s); }},
        {"isCorrupt", [&](auto* s) { return qxVelmarCal_IsUserDataCorrupt(unknown, nullptr, s); }},
        {"dataSize",
         [&](auto* s) { return qxVelmarCal_ReadExternalCalDataSizeFromHardware(unknown, nullptr, s); }},
        {"blobData",
         [&](auto* s) { return qxVelmarCal_ReadUserDataFromHardware(unknown, nullptr, 4, &value, s); }},
        {"blobData",
         [&](auto* s) { return qxVelmarCal_WriteSelfCalDataToHardware(unknown, nullptr, 4, 0, 0.0, s); }},
        {"blobData",
         [&](auto* s) { return qxVelmarCal_WriteExternalCalDataToHardware(unknown, nullptr, 4, "p", s); }},
        {"blobData", [&](auto* s) { return qxVelmarCal_WriteUserDataToHardware(unknown, nullptr, 4, s); }},
    });
    // With a valid pointer the same handle does fail the lookup, which confirms that the order of
    // the two checks was what the table tested.
    EXPECT_EQ(qxVelmarCal_ReadSelfCalDataSizeFromHardware(unknown, &value, nullptr),
              qxtest::kIviInvalidSessionHandle);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin::caltest::blobExports
