/*
 * Records requests and lets an armed fault stand in for a method's answer. Arming keeps one fault
 * per method number, so a newer one replaces the older, and each request of that method takes one
 * use from it.
 */
#include "hardware/simulatedDevice/SimulatedRequestLog.h"

namespace qxVelmarQXFgenPlugin {

std::optional<int> SimulatedRequestLog::answerArmedFault(std::uint8_t method, std::uint32_t command,
                                                         std::span<const std::byte> input,
                                                         std::span<std::byte> output,
                                                         std::size_t kernelStatusOffset) {
    // Logged before the fault lookup, so requests that a fault answers appear in the log too.
    calls_.push_back({method, command, {input.begin(), input.end()}});
    const std::optional<Fault> fault = takeFault(method);
    if (!fault)
        return std::nullopt;
    if (fault->error != 0)
        return fault->error;
    putKernelStatus(output, kernelStatusOffset, fault->kernelStatus);
    return 0;
}

void SimulatedRequestLog::failWithKernelStatus(std::uint8_t method, std::int32_t code, int times) {
    arm(method, Fault{.kernelStatus = code, .error = 0, .remaining = times});
}

void SimulatedRequestLog::failWithErrno(std::uint8_t method, int error, int times) {
    arm(method, Fault{.kernelStatus = 0, .error = error, .remaining = times});
}

std::vector<std::uint8_t> SimulatedRequestLog::callMethods() const {
    std::vector<std::uint8_t> methods;
    for (const SimulatedBoardCall& call : calls_)
        methods.push_back(call.method);
    return methods;
}

void SimulatedRequestLog::arm(std::uint8_t method, const Fault& fault) {
    if (fault.remaining != 0)
        faults_[method] = fault;
}

std::optional<SimulatedRequestLog::Fault> SimulatedRequestLog::takeFault(std::uint8_t method) {
    const auto found = faults_.find(method);
    if (found == faults_.end())
        return std::nullopt;
    const Fault fault = found->second;
    // A count of 2 drops to 1, then to 0, which erases the entry; a negative count skips the
    // decrement and stays. The copy above is needed because erasing ends the life of the entry.
    if (found->second.remaining > 0 && --found->second.remaining == 0)
        faults_.erase(found);
    return fault;
}

void putKernelStatus(std::span<std::byte> output, std::size_t kernelStatusOffset, std::int32_t kernelStatus) {
    // Copied as bytes because the offset need not be aligned; the caller ensures that four bytes
    // fit there.
    std::memcpy(output.data() + kernelStatusOffset, &kernelStatus, sizeof kernelStatus);
}

}  // namespace qxVelmarQXFgenPlugin
