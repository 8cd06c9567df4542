#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/qxselfcalengine/qxselfcalengine.h"
#include "platform/qxselfcalengine/testing/SelfCalEngineTesting.h"

namespace qxselfcalengine {

inline constexpr std::int32_t kSlotCount = 7;
inline constexpr std::int32_t kEntryPointCount = 5;

struct ResourceReport {
    bool enabled = false;
    std::string text;
};

using CallRecord = testing::Call;

// Everything the engine and its procedure keep, under one mutex.
struct EngineState {
    std::mutex mutex;
    bool failReservation = false;
    bool failRunning = false;
    bool failContextCreation = false;
    bool recordCalls = false;
    std::map<std::int32_t, std::int32_t> statuses;
    std::map<std::string, ResourceReport> reports;
    QxEngineDeviceOpener opener = nullptr;
    std::vector<CallRecord> log;
    std::int32_t liveContexts = 0;
    std::int32_t liveDataSpaces = 0;
    std::int32_t liveHandles = 0;
    std::int32_t contextsCreated = 0;
};

// Made at first use and never destroyed: a thread still inside a call outlives exit().
EngineState& engineState();

// Slot access of the procedure.
std::int32_t& int32Cell(QxEngineDataSpace& dataSpace, std::int32_t slot);
QxEngineHandle& handleCell(QxEngineDataSpace& dataSpace, std::int32_t slot);
// The text of a slot, and whether it holds one.
bool readText(QxEngineDataSpace& dataSpace, std::int32_t slot, std::string& text);
// Replaces the text of a slot; false when there is no memory.
bool writeText(QxEngineDataSpace& dataSpace, std::int32_t slot, const std::string& text);

// Whether the slot of the entry point holds an engine text (the others hold an int32 or a uint32).
bool isTextSlot(std::int32_t entryPoint, std::int32_t slot);

// Runs entry point `entryPoint` of the procedure; the state's mutex is not held.
void runProcedure(std::int32_t entryPoint, QxEngineDataSpace& dataSpace);

}  // namespace qxselfcalengine
