#pragma once

#include <cstdint>
#include <type_traits>

#include "foundation/qxapal/iInterfaceProxy.h"
#include "foundation/qxapal/tStatus.h"
#include "foundation/qxerr/SourceLocation.h"
#include "hardware/driverProxy/KernelBlocks.h"

namespace qxVelmarQXFgenPlugin {

// The frame that every kernel-driver method shares:
//  - a caller status that holds an error sends nothing and answers false;
//  - otherwise the caller's code (0 or a warning) goes into the input block's status field and the
//    request is issued with a fresh local status;
//  - a failed ioctl merges the local status into the caller's and answers false (outputs not valid);
//  - else the kernel's status from the output block is set into the caller's status (an error replaces
//    a warning, a first error stays) with `where` as location, and the answer is true: the output block
//    is delivered also when the kernel reported an error.
// Never throws. Thread: the caller's; nothing is shared beyond the device's descriptor.
bool issueKernelRequest(nQXAPAL000::iInterfaceProxy& device, std::uint32_t command, const void* input,
                        std::uint32_t inputSize, std::int32_t& inputStatus, void* output,
                        std::uint32_t outputSize, const std::int32_t& kernelStatus,
                        nQXAPALS100::tStatus& status, const qxerr::SourceLocation& where);

// Blocks are records with a `status` and a `kstatus` member. They must have no implicit padding: every
// byte is a member that the block's initialisers set, so nothing uninitialised reaches the kernel or
// comes back to the caller.
template <class Input, class Output>
bool callKernelMethod(nQXAPAL000::iInterfaceProxy& device, std::uint32_t command, Input& input,
                      Output& output, nQXAPALS100::tStatus& status,
                      const qxerr::SourceLocation& where = qxerr::SourceLocation::current()) {
    static_assert(std::has_unique_object_representations_v<Input>, "input block with implicit padding");
    static_assert(std::has_unique_object_representations_v<Output>, "output block with implicit padding");
    return issueKernelRequest(device, command, &input, sizeof input, input.status, &output, sizeof output,
                              output.kstatus, status, where);
}

// A method whose only output is the kernel's status.
template <class Input>
void sendKernelCommand(nQXAPAL000::iInterfaceProxy& device, std::uint32_t command, Input input,
                       nQXAPALS100::tStatus& status,
                       const qxerr::SourceLocation& where = qxerr::SourceLocation::current()) {
    kernelBlocks::KernelStatusOut output;
    callKernelMethod(device, command, input, output, status, where);
}

// A method that answers the `result` of its output block; 0 when nothing was delivered.
template <class Output, class Input>
auto queryKernelValue(nQXAPAL000::iInterfaceProxy& device, std::uint32_t command, Input input,
                      nQXAPALS100::tStatus& status,
                      const qxerr::SourceLocation& where = qxerr::SourceLocation::current())
    -> decltype(Output::result) {
    Output output;
    return callKernelMethod(device, command, input, output, status, where) ? output.result
                                                                           : decltype(Output::result){};
}

}  // namespace qxVelmarQXFgenPlugin
