#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "hardware/simulatedDevice/SimulatedBoardConfiguration.h"
#include "hardware/simulatedDevice/SimulatedBoardState.h"
#include "hardware/simulatedDevice/SimulatedRequestLog.h"

namespace qxVelmarQXFgenPlugin {

class SimulatedVelmarRouting;

// A simulated board behind its kernel driver: it answers the board's methods (command type 1, numbers
// 0x01 to 0x60) on the wire as the kernel driver does, and keeps as state what a real board keeps:
// device information, the three nonvolatile areas, the calibration password's hash, registers and
// EEPROM, temperatures, front ends, the generation instances' settings and start/stop state, the
// engines' flags and the reservations (held per open file). Capabilities, memory geometry and flags
// answer like the simulated proxy of the same product code.
//
// Requests come from the threads of the files' callers; one mutex guards the state and is held while a
// request runs. Tests read or change the state through inspect and modify, arm faults and read the call
// log from any thread.
class SimulatedVelmarBoard {
public:
    explicit SimulatedVelmarBoard(const SimulatedBoardConfiguration& configuration = {});

    // One request from the open file `file`: answers 0 or the errno that fails it (ENOTTY for a command
    // that is no method of the board, EINVAL for blocks of the wrong size).
    int request(const void* file, std::uint32_t command, std::span<const std::byte> input,
                std::span<std::byte> output);
    // The file closed: what it held is given back.
    void releaseFile(const void* file);

    std::uint32_t productCode() const { return productCode_; }
    // The board's routing interface, which answers the routing group's requests (SimulatedVelmarRouting.h).
    SimulatedVelmarRouting& routing() const { return *routing_; }

    template <class Read>
    auto inspect(Read read) const {
        std::lock_guard lock(mutex_);
        return read(static_cast<const SimulatedBoardState&>(state_));
    }
    template <class Change>
    auto modify(Change change) {
        std::lock_guard lock(mutex_);
        return change(state_);
    }

    void setCalibrationPassword(const std::string& password);
    bool hasCalibrationPassword(const std::string& password) const;

    // The next `times` requests of `method` answer the kernel status `code` (in their output block) or
    // fail with `error`, and change nothing; a negative `times` keeps the fault until it is cleared.
    void failWithKernelStatus(std::uint8_t method, std::int32_t code, int times = 1);
    void failWithErrno(std::uint8_t method, int error, int times = 1);
    void clearFaults();

    std::vector<SimulatedBoardCall> calls() const;
    // The method numbers of the calls, in order.
    std::vector<std::uint8_t> callMethods() const;
    void clearCalls();

private:
    const std::uint32_t productCode_;
    mutable std::mutex mutex_;
    SimulatedBoardState state_;
    SimulatedRequestLog log_;
    std::shared_ptr<SimulatedVelmarRouting> routing_;
};

}  // namespace qxVelmarQXFgenPlugin
