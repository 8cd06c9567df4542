#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "hardware/simulatedDevice/SimulatedBoardState.h"

// The methods of the board's kernel driver as a simulated board answers them: one entry per method
// number with the sizes of its blocks, where its kernel status lies, and its handler.
namespace qxVelmarQXFgenPlugin::simulatedDevice {

// A handled request answers the kernel's status (into the output block) or an errno that fails the
// request itself (a user buffer that cannot be reached, for instance).
struct MethodOutcome {
    MethodOutcome(std::int32_t kernelStatus_ = 0) : kernelStatus(kernelStatus_) {}
    static MethodOutcome failure(int error) {
        MethodOutcome outcome;
        outcome.error = error;
        return outcome;
    }

    std::int32_t kernelStatus = 0;
    int error = 0;
};

struct MethodCall {
    SimulatedBoardState& board;
    // The open file that sent the request; reservations belong to it.
    const void* file;
};

struct BoardMethod {
    using Handler =
        std::function<MethodOutcome(MethodCall&, std::span<const std::byte>, std::span<std::byte>)>;

    bool exists() const { return static_cast<bool>(handle); }

    std::uint32_t inputSize = 0;
    std::uint32_t outputSize = 0;
    std::uint32_t kernelStatusOffset = 0;
    // Runs on blocks of exactly the sizes above; writes the outcome's kernel status itself.
    Handler handle;
};

inline constexpr std::uint8_t kLastBoardMethod = 0x60;

// Indexed by method number; entry 0 does not exist.
const std::array<BoardMethod, kLastBoardMethod + 1>& boardMethods();

}  // namespace qxVelmarQXFgenPlugin::simulatedDevice
