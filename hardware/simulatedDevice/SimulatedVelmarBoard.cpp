/*
 * Turns a driver command into one handler run on the board's state. Routing commands go to a
 * separate object with its own lock; other commands are looked up in the method table, checked for
 * block sizes, logged, offered to an armed fault and otherwise handled. The mutex stays held from
 * logging to the end of the handler, so a reader sees a logged call together with its effect.
 */
#include "hardware/simulatedDevice/SimulatedVelmarBoard.h"

#include <cerrno>
#include <optional>

#include "hardware/driverProxy/CityHash32.h"
#include "hardware/driverProxy/KernelCommands.h"
#include "hardware/simulatedDevice/BoardMethodTable.h"
#include "hardware/simulatedDevice/SimulatedVelmarRouting.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// The method a command names, or null when it is no method of the board.
const simulatedDevice::BoardMethod* methodOf(std::uint32_t command) {
    const std::uint32_t number = command & 0xFF;
    if (number == 0 || number > simulatedDevice::kLastBoardMethod)
        return nullptr;
    // Rebuilding the full command from its low byte rejects a command that merely shares that byte
    // with a board method.
    if (command != kernelCommands::board(static_cast<std::uint8_t>(number)))
        return nullptr;
    const simulatedDevice::BoardMethod& method = simulatedDevice::boardMethods()[number];
    return method.exists() ? &method : nullptr;
}

}  // namespace

SimulatedVelmarBoard::SimulatedVelmarBoard(const SimulatedBoardConfiguration& configuration)
    : productCode_(configuration.productCode),
      state_(configuration),
      routing_(std::make_shared<SimulatedVelmarRouting>()) {}

int SimulatedVelmarBoard::request(const void* file, std::uint32_t command, std::span<const std::byte> input,
                                  std::span<std::byte> output) {
    if (SimulatedVelmarRouting::isRoutingCommand(command))
        return routing_->request(file, command, input, output);
    const simulatedDevice::BoardMethod* method = methodOf(command);
    if (!method)
        return ENOTTY;
    // Checked before logging, so a request of the wrong size is not recorded and does not use up
    // an armed fault.
    if (input.size() != method->inputSize || output.size() != method->outputSize)
        return EINVAL;
    const auto number = static_cast<std::uint8_t>(command & 0xFF);

    std::lock_guard lock(mutex_);
    if (const std::optional<int> armed =
            log_.answerArmedFault(number, command, input, output, method->kernelStatusOffset))
        return *armed;
    simulatedDevice::MethodCall call{state_, file};
    // Just the errno is returned; a kernel status that reports failure still gives 0 here.
    return method->handle(call, input, output).error;
}

void SimulatedVelmarBoard::releaseFile(const void* file) {
    // Runs before the board's mutex is taken, so the routing lock and this one are not held
    // together.
    routing_->releaseFile(file);
    std::lock_guard lock(mutex_);
    // A reservation held by another file stays, because holders are compared by the file's
    // address.
    for (const void** holder : {&state_.fpgaDownloadHolder, &state_.waveformWriteHolder}) {
        if (*holder == file)
            *holder = nullptr;
    }
}

void SimulatedVelmarBoard::setCalibrationPassword(const std::string& password) {
    // modify locks the mutex, which is not recursive, so this must not be called from inside
    // inspect or modify.
    modify([&](SimulatedBoardState& state) { state.calibrationPasswordHash = cityHash32(password); });
}

bool SimulatedVelmarBoard::hasCalibrationPassword(const std::string& password) const {
    return inspect([&](const SimulatedBoardState& state) {
        return state.calibrationPasswordHash == cityHash32(password);
    });
}

void SimulatedVelmarBoard::failWithKernelStatus(std::uint8_t method, std::int32_t code, int times) {
    std::lock_guard lock(mutex_);
    log_.failWithKernelStatus(method, code, times);
}

void SimulatedVelmarBoard::failWithErrno(std::uint8_t method, int error, int times) {
    std::lock_guard lock(mutex_);
    log_.failWithErrno(method, error, times);
}

void SimulatedVelmarBoard::clearFaults() {
    std::lock_guard lock(mutex_);
    log_.clearFaults();
}

std::vector<SimulatedBoardCall> SimulatedVelmarBoard::calls() const {
    std::lock_guard lock(mutex_);
    return log_.calls();
}

std::vector<std::uint8_t> SimulatedVelmarBoard::callMethods() const {
    std::lock_guard lock(mutex_);
    return log_.callMethods();
}

void SimulatedVelmarBoard::clearCalls() {
    std::lock_guard lock(mutex_);
    log_.clearCalls();
}

}  // namespace qxVelmarQXFgenPlugin
