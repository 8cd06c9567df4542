/*
 * Runs the numbered entry points of the calibration engine and checks its reports, device paths,
 * injected failures and release of memory. An EngineCall reserves the data space of one entry
 * point, takes inputs in its slots, runs it and reads the results from the same slots. Each test
 * creates its ScopedEngine before any call, so the engine state outlives the data spaces.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/qxselfcalengine/qxselfcalengine.h"
#include "platform/qxselfcalengine/testing/SelfCalEngineTesting.h"

namespace {

using qxselfcalengine::testing::calls;
using qxselfcalengine::testing::ScopedEngine;

// A data space of one entry point, with the engine's own text handling.
class EngineCall {
public:
    // The reservation can answer null, and the accessors below do not check for it, so tests that
    // expect a refusal call the reserve function directly.
    explicit EngineCall(std::int32_t entryPoint)
        : entryPoint_(entryPoint), dataSpace_(ReserveEntryPointDataSpace(entryPoint)) {}
    ~EngineCall() { ReleaseEntryPointDataSpace(entryPoint_, dataSpace_); }

    QxEngineDataSpace* dataSpace() const { return dataSpace_; }
    // A text block is a 4-byte length followed by the characters, with no terminator: "abc" takes
    // 7 bytes, the number 3 and then the letters. The slot keeps the handle, and the data space
    // frees it when it is released.
    void setText(std::int32_t slot, const std::string& text) {
        const auto length = static_cast<std::int32_t>(text.size());
        QxEngineHandle handle = NewClearedHandle(static_cast<std::uint32_t>(length + 4));
        // MoveBlock takes the source first and the destination second, the reverse of memcpy.
        MoveBlock(&length, *handle, 4);
        MoveBlock(text.data(), static_cast<char*>(*handle) + 4, length);
        *static_cast<QxEngineHandle*>(dataSpace_->slots[slot].data) = handle;
    }
    std::string text(std::int32_t slot) const {
        const QxEngineHandle handle = *static_cast<QxEngineHandle*>(dataSpace_->slots[slot].data);
        std::int32_t length = 0;
        std::memcpy(&length, *handle, 4);
        return std::string(static_cast<const char*>(*handle) + 4, static_cast<std::size_t>(length));
    }
    // The caller must know that the slot holds a 32-bit integer; nothing here checks the type.
    std::int32_t& int32(std::int32_t slot) {
        return *static_cast<std::int32_t*>(dataSpace_->slots[slot].data);
    }
    std::int32_t run() { return CallEntryPoint(entryPoint_, dataSpace_); }

private:
    std::int32_t entryPoint_;
    QxEngineDataSpace* dataSpace_;
};

TEST(SelfCalEngine, ReportIsKeptPerResourceAndAnsweredOnceEnabled) {
    ScopedEngine engine;
    qxselfcalengine_testing_setReportText("PXI1Slot2", "offset 0.1 mV");
    // The status set for entry point 1 comes back in slot 6 of its data space, as the last check
    // shows.
    qxselfcalengine_testing_setStatus(1, 7);
    {
        EngineCall size(2);
        size.setText(0, "PXI1Slot2");
        ASSERT_EQ(size.run(), 0);
        EXPECT_EQ(size.int32(4), 0) << "no report before it is enabled";
    }
    {
        EngineCall enable(0);
        enable.setText(0, "PXI1Slot2");
        ASSERT_EQ(enable.run(), 0);
        EXPECT_EQ(enable.int32(4), 0);
    }
    EXPECT_EQ(qxselfcalengine_testing_reportEnabled("PXI1Slot2"), 1);
    EXPECT_EQ(qxselfcalengine_testing_reportEnabled("PXI1Slot3"), 0);
    EngineCall report(1);
    report.setText(0, "PXI1Slot2");
    ASSERT_EQ(report.run(), 0);
    EXPECT_EQ(report.text(4), "offset 0.1 mV");
    EXPECT_EQ(report.int32(6), 7);
}

TEST(SelfCalEngine, DevicePathIsOpenedAsAFileWithoutAnOpener) {
    ScopedEngine engine;
    qxselfcalengine_testing_setStatus(4, 5);
    char path[] = "/tmp/qxselfcalengineXXXXXX";
    // mkstemp creates the file and writes its real name over the X's, so the path must be a
    // writable array and names an existing file from here on.
    std::FILE* file = fdopen(mkstemp(path), "w");
    ASSERT_NE(file, nullptr);
    // The existing file answers the status set above, the missing one -52006. Both arrive in slot
    // 4, while run() returns 0 either way.
    for (const auto& [devicePath, expected] :
         {std::pair<std::string, std::int32_t>{path, 5}, {"/nonexistent/qx/fgen_velmar0", -52006}}) {
        EngineCall call(4);
        call.setText(0, devicePath);
        ASSERT_EQ(call.run(), 0);
        EXPECT_EQ(call.int32(4), expected) << devicePath;
    }
    std::fclose(file);
    std::remove(path);
}

TEST(SelfCalEngine, InjectedFailuresAndTheCallLog) {
    ScopedEngine engine;
    // Entry point 3 exists, so this null comes from the injected failure. Entry point 5 is refused
    // even with the injection off.
    qxselfcalengine_testing_failReservation(1);
    EXPECT_EQ(ReserveEntryPointDataSpace(3), nullptr);
    qxselfcalengine_testing_failReservation(0);
    EXPECT_EQ(ReserveEntryPointDataSpace(5), nullptr) << "no such entry point";
    {
        EngineCall call(3);
        ASSERT_NE(call.dataSpace(), nullptr);
        EXPECT_EQ(call.dataSpace()->slotCount, 7);
        ASSERT_EQ(CreateEntryPointContext(3), 0);
        EXPECT_EQ(call.run(), 0);
        ReleaseEntryPointContext(3);
        // The context is already released, and the second run fails by injection, so the log holds
        // only the first run, made with a context.
        qxselfcalengine_testing_failRunning(1);
        EXPECT_NE(call.run(), 0);
    }
    const auto log = calls();
    ASSERT_EQ(log.size(), 1u) << "a call that did not run is not logged";
    EXPECT_EQ(log[0].entryPoint, 3);
    EXPECT_TRUE(log[0].withContext);
    EXPECT_FALSE(log[0].hasText);
    // Both counts are 0 because the block above has ended and its destructor released the data
    // space.
    EXPECT_EQ(qxselfcalengine_testing_liveContexts(), 0);
    EXPECT_EQ(qxselfcalengine_testing_liveDataSpaces(), 0);
}

TEST(SelfCalEngine, ResizedHandleKeepsItsBlockAndIsFreedWithTheDataSpace) {
    ScopedEngine engine;
    {
        EngineCall call(3);
        call.setText(0, "abc");
        QxEngineHandle handle = *static_cast<QxEngineHandle*>(call.dataSpace()->slots[0].data);
        // Growing from 7 to 64 bytes may move the block, but the slot still holds the same handle,
        // so the text must be readable through it afterwards.
        ASSERT_EQ(SetHandleSize(handle, 64), 0);
        EXPECT_EQ(call.text(0), "abc");
        EXPECT_EQ(HandleTextLength("abcdef"), 6);
        EXPECT_EQ(HandleTextLength(nullptr), 0);
        // Still one handle: resizing must not create a second one.
        EXPECT_EQ(qxselfcalengine_testing_liveHandles(), 1);
    }
    EXPECT_EQ(qxselfcalengine_testing_liveHandles(), 0);
}

}  // namespace
