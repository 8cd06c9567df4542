/*
 * Calls the exported self-calibration functions against a test engine that records calls, hands
 * out chosen statuses, fails on request and counts its live objects. The engine knows the
 * functions by the numbers 0 to 4, and everyEntryPoint pairs each number with its function so that
 * one loop can check a rule on all five. Entry point 4 takes a device path and needs the simulated
 * board the fixture sets up; the others take a resource name. The last test looks at the built
 * library itself and compares its exported symbols.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/qxapal/DeviceSimulation.h"
#include "foundation/qxapal/tDeviceInterfaceProxy.h"
#include "hardware/simulatedDevice/SimulatedVelmarDeviceRoot.h"
#include "platform/qxselfcalengine/testing/SelfCalEngineTesting.h"
#include "selfcal/qx6634SelfCal.h"

namespace {

using qxselfcalengine::testing::calls;
using qxselfcalengine::testing::ScopedEngine;

constexpr char kRoot[] = "/qx-test/selfcal";
// Has to lie below kRoot, the path under which the simulation is installed.
constexpr char kBoardPath[] = "/qx-test/selfcal/fgen_velmar0";
constexpr char kResource[] = "PXI1Slot2";
constexpr std::int32_t kMemoryFull = -52000;
constexpr std::int32_t kOsFault = -52008;
constexpr std::int32_t kInvalidText = -52027;

// The procedure reaches boards through the platform device-file layer, as the driver does.
std::int32_t openThroughDeviceLayer(const char* path) {
    qxVelmarQXFgenPlugin::nQXAPAL000::tDeviceInterfaceProxy proxy;
    nQXAPALS100::tStatus status;
    proxy.open(path, status);
    return static_cast<std::int32_t>(status.code);
}

class SelfCalEntryPoints : public ::testing::Test {
protected:
    SelfCalEntryPoints() {
        root->addBoard(kBoardPath);
        qxselfcalengine_testing_setDeviceOpener(openThroughDeviceLayer);
    }
    // The setting outlasts the call that makes it, so it is put back to 0 here to keep one test
    // from changing the next.
    ~SelfCalEntryPoints() override { SetExecuteProceduresInPrivateExecutionSystem(0); }

    void expectEverythingReleased() {
        EXPECT_EQ(qxselfcalengine_testing_liveContexts(), 0);
        EXPECT_EQ(qxselfcalengine_testing_liveDataSpaces(), 0);
        EXPECT_EQ(qxselfcalengine_testing_liveHandles(), 0);
    }

    // The order of these members matters: simulation is initialized from root, and engine,
    // declared first, is destroyed last.
    ScopedEngine engine;
    std::shared_ptr<qxVelmarQXFgenPlugin::SimulatedVelmarDeviceRoot> root =
        std::make_shared<qxVelmarQXFgenPlugin::SimulatedVelmarDeviceRoot>();
    qxVelmarQXFgenPlugin::nQXAPAL000::ScopedSimulationRoot simulation{kRoot, root};
};

// Every entry point with `text` as its text argument, and the entry point it runs.
struct EntryPointCase {
    // The number by which the engine files statuses and call records.
    std::int32_t entryPoint;
    std::function<std::int32_t(const char* text)> call;
};

// The lambdas copy the pointers, not what they point to, so length and buffer must outlive the
// returned vector's use.
std::vector<EntryPointCase> everyEntryPoint(std::int32_t* length, char* buffer, std::int32_t bufferSize) {
    return {
        {0, [](const char* text) { return qx6634SelfCal_EnableReport(text, 3); }},
        {1, [=](const char* text) { return qx6634SelfCal_GetReport(text, buffer, bufferSize); }},
        {2, [=](const char* text) { return qx6634SelfCal_GetReportSize(text, length); }},
        {3, [](const char* text) { return qx6634SelfCal_SelfCalibrate(text); }},
        {4, [](const char* text) { return qx6634SelfCal_SelfCalibrateWithDevicePath(text); }},
    };
}

TEST_F(SelfCalEntryPoints, DevicePathOnASimulatedBoardAnswersTheProcedureStatusUnchanged) {
    // Zero, a positive and a negative status: each must come back as it is, without being mapped
    // to another code.
    for (const std::int32_t status : {0, 1074118673, -1074118654}) {
        qxselfcalengine_testing_setStatus(4, status);
        EXPECT_EQ(qx6634SelfCal_SelfCalibrateWithDevicePath(kBoardPath), status);
    }
    // No board was added under this name. The call still reaches the engine, which makes it the
    // fourth record in the log.
    EXPECT_LT(qx6634SelfCal_SelfCalibrateWithDevicePath("/qx-test/selfcal/fgen_velmar7"), 0);
    const auto log = calls();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].entryPoint, 4);
    EXPECT_EQ(log[0].text, kBoardPath);
    expectEverythingReleased();
}

TEST_F(SelfCalEntryPoints, TextArgumentReachesSlotZeroAndNullAsAnEmptyText) {
    std::int32_t length = 0;
    char buffer[8];
    for (const auto& [entryPoint, call] : everyEntryPoint(&length, buffer, sizeof buffer)) {
        // Drops the records of the previous round, so that the log holds just this entry point's
        // two calls.
        qxselfcalengine_testing_reset();
        qxselfcalengine_testing_recordCalls(1);
        // Only entry point 4 opens its text as a device path, and a resource name cannot be opened
        // as one; the other four succeed.
        EXPECT_EQ(call(kResource), entryPoint == 4 ? -52006 : 0);
        call(nullptr);
        const auto log = calls();
        ASSERT_EQ(log.size(), 2u) << entryPoint;
        for (const auto& record : log) {
            EXPECT_EQ(record.entryPoint, entryPoint);
            EXPECT_TRUE(record.hasText) << entryPoint;
        }
        EXPECT_EQ(log[0].text, kResource);
        EXPECT_EQ(log[1].text, "");
    }
    // These are the records of the last round, entry point 4, which has no options argument and so
    // shows 0.
    EXPECT_EQ(calls()[0].options, 0u);
    expectEverythingReleased();
}

// A name that is not UTF-8 is the caller's mistake, refused as the driver's open refuses it; the procedure
// never sees it.
TEST_F(SelfCalEntryPoints, ANameThatIsNotUtf8IsRefusedBeforeTheProcedureRuns) {
    // The 77 and the '#' bytes are markers: a write to either output would show as a change.
    std::int32_t length = 77;
    char buffer[8] = {'#', '#', '#', '#', '#', '#', '#', '#'};
    qxselfcalengine_testing_recordCalls(1);
    for (const auto& [entryPoint, call] : everyEntryPoint(&length, buffer, sizeof buffer))
        EXPECT_EQ(call("PXI1Slot\xFF\xFE"), kInvalidText) << entryPoint;
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(length, 77);
    EXPECT_EQ(buffer[0], '#');
    expectEverythingReleased();
}

TEST_F(SelfCalEntryPoints, EnableReportPassesItsOptions) {
    EXPECT_EQ(qx6634SelfCal_EnableReport(kResource, 0x5u), 0);
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(calls()[0].options, 0x5u);
    EXPECT_EQ(qxselfcalengine_testing_reportEnabled(kResource), 1);
}

TEST_F(SelfCalEntryPoints, StatusComesFromTheEntryPointsStatusSlot) {
    std::int32_t length = 0;
    char buffer[8];
    for (const auto& [entryPoint, call] : everyEntryPoint(&length, buffer, sizeof buffer)) {
        // Each entry point gets a status of its own, -1000 down to -1004, so a result read from
        // the wrong slot would be noticed. Number 4 is left out of the loop's check because it
        // needs a board path, and is checked after it.
        qxselfcalengine_testing_setStatus(entryPoint, -1000 - entryPoint);
        if (entryPoint != 4) {
            EXPECT_EQ(call(kResource), -1000 - entryPoint);
        }
    }
    EXPECT_EQ(qx6634SelfCal_SelfCalibrateWithDevicePath(kBoardPath), -1004);
}

class SelfCalReport : public SelfCalEntryPoints {
protected:
    static constexpr char kReport[] = "gain 1.000021";
    SelfCalReport() {
        qxselfcalengine_testing_setReportText(kResource, kReport);
        // GetReport is to answer 2 and GetReportSize 3. The values differ so that the two cannot
        // be mixed up, and they are not zero, which shows that output is still written with a
        // positive status.
        qxselfcalengine_testing_setStatus(1, 2);
        qxselfcalengine_testing_setStatus(2, 3);
        EXPECT_EQ(qx6634SelfCal_EnableReport(kResource, 1), 0);
    }
    // Longer than the report; the '#' bytes left over show where copying stopped.
    std::string buffer = std::string(32, '#');
};

TEST_F(SelfCalReport, SizeThenReportCopiesExactlyTheBytesAskedForWithoutANul) {
    std::int32_t length = -1;
    EXPECT_EQ(qx6634SelfCal_GetReportSize(kResource, &length), 3);
    EXPECT_EQ(length, static_cast<std::int32_t>(sizeof kReport - 1));
    // The report has 13 bytes and 17 are offered: 13 are copied and the other 19 of the 32 stay
    // '#', so no terminating NUL is added. With a size of 4 only "gain" arrives.
    EXPECT_EQ(qx6634SelfCal_GetReport(kResource, buffer.data(), length + 4), 2);
    EXPECT_EQ(buffer, std::string(kReport) + std::string(32 - length, '#'));
    buffer.assign(32, '#');
    EXPECT_EQ(qx6634SelfCal_GetReport(kResource, buffer.data(), 4), 2);
    EXPECT_EQ(buffer, "gain" + std::string(28, '#'));
    expectEverythingReleased();
}

TEST_F(SelfCalReport, NoBufferOrNoRoomCopiesNothing) {
    EXPECT_EQ(qx6634SelfCal_GetReport(kResource, nullptr, 32), 2);
    // A negative size must count as no room and not turn into a huge unsigned length. The
    // procedure's status 2 is returned all the same.
    for (const std::int32_t size : {0, -1, -100}) {
        EXPECT_EQ(qx6634SelfCal_GetReport(kResource, buffer.data(), size), 2) << size;
        EXPECT_EQ(buffer, std::string(32, '#')) << size;
    }
    EXPECT_EQ(qx6634SelfCal_GetReportSize(kResource, nullptr), 3);
}

TEST_F(SelfCalEntryPoints, PrivateExecutionCreatesAndReleasesOneContextPerCall) {
    std::int32_t length = 0;
    char buffer[8];
    const auto entryPoints = everyEntryPoint(&length, buffer, sizeof buffer);
    // Going from 1 to 0 also shows that private execution can be switched off again within one
    // process.
    for (const std::int32_t setting : {1, 0}) {
        qxselfcalengine_testing_reset();
        qxselfcalengine_testing_recordCalls(1);
        SetExecuteProceduresInPrivateExecutionSystem(setting);
        for (const auto& [entryPoint, call] : entryPoints)
            call(kResource);
        // Five entry points are called once each, so five contexts with the setting on and none
        // with it off.
        EXPECT_EQ(qxselfcalengine_testing_contextsCreated(), setting ? 5 : 0);
        for (const auto& record : calls())
            EXPECT_EQ(record.withContext, setting != 0) << record.entryPoint;
        expectEverythingReleased();
    }
}

TEST_F(SelfCalEntryPoints, ContextThatCannotBeCreatedIsDoneWithout) {
    SetExecuteProceduresInPrivateExecutionSystem(1);
    // The lost context is not an error: the procedure runs without one and its own status, 4, is
    // returned.
    qxselfcalengine_testing_failContextCreation(1);
    qxselfcalengine_testing_setStatus(3, 4);
    EXPECT_EQ(qx6634SelfCal_SelfCalibrate(kResource), 4);
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_FALSE(calls()[0].withContext);
    expectEverythingReleased();
}

TEST_F(SelfCalEntryPoints, EngineFailuresAreErrorsAndWriteNoOutput) {
    using Fail = void (*)(std::int32_t);
    for (const auto& [fail, expected] :
         {std::pair<Fail, std::int32_t>{qxselfcalengine_testing_failReservation, kMemoryFull},
          std::pair<Fail, std::int32_t>{qxselfcalengine_testing_failRunning, kOsFault}}) {
        qxselfcalengine_testing_reset();
        qxselfcalengine_testing_setReportText(kResource, "report");
        qxselfcalengine_testing_setStatus(1, 0);
        // Has to come before the failure is switched on, since this call would fail as well.
        ASSERT_EQ(qx6634SelfCal_EnableReport(kResource, 1), 0);
        // Makes a context part of each call, so that the release check below also covers the
        // context on the failing paths.
        SetExecuteProceduresInPrivateExecutionSystem(1);
        fail(1);
        std::int32_t length = 77;
        char buffer[8] = {'#', '#', '#', '#', '#', '#', '#', '#'};
        // Entry point 4 gets the real board path, so that an unopened device cannot be the cause
        // of its error.
        for (const auto& [entryPoint, call] : everyEntryPoint(&length, buffer, sizeof buffer))
            EXPECT_EQ(call(entryPoint == 4 ? kBoardPath : kResource), expected) << entryPoint;
        EXPECT_EQ(length, 77);
        EXPECT_EQ(std::string(buffer, sizeof buffer), "########");
        expectEverythingReleased();
        SetExecuteProceduresInPrivateExecutionSystem(0);
    }
}

std::set<std::string> exportedNames(const std::string& library) {
    std::set<std::string> names;
    // The unique_ptr closes the pipe on each way out. If popen gives null, the deleter is not run
    // and the empty set makes the comparison fail.
    std::unique_ptr<FILE, int (*)(FILE*)> listing(popen(("nm -D --defined-only " + library).c_str(), "r"),
                                                  pclose);
    if (!listing)
        return names;
    char line[512];
    while (std::fgets(line, sizeof line, listing.get())) {
        std::string text(line);
        text.erase(text.find_last_not_of("\n") + 1);
        // The symbol is what follows the last space. Without a space rfind gives npos, and npos +
        // 1 is 0, so the whole line is taken.
        names.insert(text.substr(text.rfind(' ') + 1));
    }
    return names;
}

TEST(SelfCalLibrary, ExportsExactlyTheSixEntryPoints) {
    const std::set<std::string> expected = {"SetExecuteProceduresInPrivateExecutionSystem",
                                            "qx6634SelfCal_EnableReport",
                                            "qx6634SelfCal_GetReport",
                                            "qx6634SelfCal_GetReportSize",
                                            "qx6634SelfCal_SelfCalibrate",
                                            "qx6634SelfCal_SelfCalibrateWithDevicePath"};
    // Sets are compared for equality, so an extra exported symbol fails the test just as a lost
    // one does. A new entry point must be added to the list above.
    EXPECT_EQ(exportedNames(QX_SELFCAL_LIBRARY), expected);
}

}  // namespace
