#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <span>
#include <vector>

namespace qxVelmarQXFgenPlugin {

// One request that reached a simulated kernel interface: its method number, its command and its input
// block.
struct SimulatedBoardCall {
    std::uint8_t method = 0;
    std::uint32_t command = 0;
    std::vector<std::byte> input;

    template <class Block>
    Block inputAs() const {
        Block block{};
        std::memcpy(&block, input.data(), std::min(sizeof block, input.size()));
        return block;
    }
};

// What every simulated kernel interface (the board's methods, its routing group) shares in framing a
// reply: the log of the requests it answered and the faults that tests armed for its methods.
//
// Takes no lock: its owner holds its own mutex around every call.
class SimulatedRequestLog {
public:
    // Logs the request. When a fault is armed for the method, answers it in place of the method: the
    // errno that fails the request, or 0 with the fault's kernel status written into the output block at
    // `kernelStatusOffset`; nothing else is changed. Without a fault answers nothing: the method runs.
    std::optional<int> answerArmedFault(std::uint8_t method, std::uint32_t command,
                                        std::span<const std::byte> input, std::span<std::byte> output,
                                        std::size_t kernelStatusOffset);

    // The next `times` requests of `method` answer the kernel status `code` or fail with `error`; a
    // negative `times` keeps the fault until it is cleared, 0 arms nothing.
    void failWithKernelStatus(std::uint8_t method, std::int32_t code, int times);
    void failWithErrno(std::uint8_t method, int error, int times);
    void clearFaults() { faults_.clear(); }

    const std::vector<SimulatedBoardCall>& calls() const { return calls_; }
    // The method numbers of the calls, in order.
    std::vector<std::uint8_t> callMethods() const;
    void clearCalls() { calls_.clear(); }

private:
    struct Fault {
        std::int32_t kernelStatus = 0;
        int error = 0;
        int remaining = 0;
    };

    std::optional<Fault> takeFault(std::uint8_t method);
    void arm(std::uint8_t method, const Fault& fault);

    std::map<std::uint8_t, Fault> faults_;
    std::vector<SimulatedBoardCall> calls_;
};

// Writes a kernel status into a reply's output block.
void putKernelStatus(std::span<std::byte> output, std::size_t kernelStatusOffset, std::int32_t kernelStatus);

}  // namespace qxVelmarQXFgenPlugin
