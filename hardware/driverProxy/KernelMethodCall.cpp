/*
 * Issues one kernel-driver request and folds its two possible failures, the ioctl's own and the
 * status the kernel reports, into the caller's status. The templates in the header supply the
 * blocks and the references into them.
 */
#include "hardware/driverProxy/KernelMethodCall.h"

#include "foundation/identity/DeliverableIdentity.h"

namespace qxVelmarQXFgenPlugin {

// inputStatus and kernelStatus refer to members inside the input and output blocks. The first must
// be written before the ioctl sends the block. The second is a reference because the kernel fills
// it during the call; a copy taken at entry would hold the old value.
bool issueKernelRequest(nQXAPAL000::iInterfaceProxy& device, std::uint32_t command, const void* input,
                        std::uint32_t inputSize, std::int32_t& inputStatus, void* output,
                        std::uint32_t outputSize, const std::int32_t& kernelStatus,
                        nQXAPALS100::tStatus& status, const qxerr::SourceLocation& where) {
    if (status.isFatal())
        return false;
    // Statuses hold 32-bit codes, sign-extended.
    inputStatus = static_cast<std::int32_t>(status.code);
    // A separate status keeps a warning the caller already holds apart from the outcome of this
    // ioctl.
    nQXAPALS100::tStatus local;
    device.ioctl(command, input, inputSize, output, outputSize, local);
    if (local.isFatal()) {
        nQXAPALS100::tStatus::merge(status, local);
        return false;
    }
    // Reached only after a delivered request; before that, kernelStatus still holds the block's
    // initial 0.
    nQXAPALS100::tStatus::setCode(status, kernelStatus, qx::identity::kComponentName, where.file_name(),
                                  static_cast<std::int64_t>(where.line()));
    return true;
}

}  // namespace qxVelmarQXFgenPlugin
