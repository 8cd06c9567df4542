/*
 * Sends the requests of the arm command group. Each method packs its arguments into an input block
 * and pairs it with the command that arm() builds from the method's number. Methods without a
 * result use sendKernelCommand, those returning a number use queryKernelValue, and the one that
 * updates an argument calls callKernelMethod directly. Nothing is kept between calls; *this
 * supplies the device through which the request goes.
 */
#include "hardware/driverProxy/tArmCommandGroup.h"

#include "hardware/driverProxy/ArmRequestLayouts.h"
#include "hardware/driverProxy/KernelCommands.h"
#include "hardware/driverProxy/KernelMethodCall.h"

namespace qxVelmarQXFgenPlugin {

using namespace kernelBlocks;
using kernelCommands::arm;

void tArmCommandGroup::armMethod00(std::uint64_t a, std::uint64_t b, std::uint32_t c, std::uint32_t d,
                                   std::uint8_t e, tStatus& status) {
    sendKernelCommand(*this, arm(0x00), ArmAbcdeIn{.a = a, .b = b, .c = c, .d = d, .e = e}, status);
}

std::uint32_t tArmCommandGroup::armMethod01(std::uint64_t a, std::uint64_t b, std::uint32_t c,
                                            tStatus& status) {
    // The template argument selects the answer block and with it the width of the result, here 32
    // bits.
    return queryKernelValue<U32Out>(*this, arm(0x01), ArmAbcIn{.a = a, .b = b, .c = c}, status);
}

void tArmCommandGroup::armMethod02(std::uint64_t a, std::uint64_t b, std::uint32_t c, std::uint8_t d,
                                   tStatus& status) {
    sendKernelCommand(*this, arm(0x02), ArmAbcFlagIn{.a = a, .b = b, .c = c, .d = d}, status);
}

void tArmCommandGroup::armMethod03(std::uint64_t a, std::uint64_t b, std::uint32_t c, tStatus& status) {
    sendKernelCommand(*this, arm(0x03), ArmAbcIn{.a = a, .b = b, .c = c}, status);
}

std::uint64_t tArmCommandGroup::armMethod04(tStatus& status) {
    // StatusIn is the block for a request without arguments. A result of 0 can also mean that
    // nothing was sent, so only the status tells the two apart.
    return queryKernelValue<U64Out>(*this, arm(0x04), StatusIn{}, status);
}

void tArmCommandGroup::armMethod05(std::uint64_t a, tStatus& status) {
    sendKernelCommand(*this, arm(0x05), ArmAIn{.a = a}, status);
}

void tArmCommandGroup::armMethod08(std::uint64_t a, std::uint64_t b, std::uint8_t c, tStatus& status) {
    // The numbers go from 0x05 straight to 0x08; they identify methods to the driver, so they must
    // not be closed up.
    sendKernelCommand(*this, arm(0x08), ArmAbFlagIn{.a = a, .b = b, .c = c}, status);
}

void tArmCommandGroup::armMethod09(std::uint64_t a, std::uint64_t b, std::uint32_t c, std::uint32_t d,
                                   tStatus& status) {
    sendKernelCommand(*this, arm(0x09), ArmAbcdIn{.a = a, .b = b, .c = c, .d = d}, status);
}

std::uint32_t tArmCommandGroup::armMethod0A(std::uint64_t a, std::uint64_t b, std::uint32_t c,
                                            tStatus& status) {
    return queryKernelValue<U32Out>(*this, arm(0x0A), ArmAbcIn{.a = a, .b = b, .c = c}, status);
}

void tArmCommandGroup::armMethod0B(std::uint64_t a, std::uint64_t b, std::uint32_t c, std::uint64_t d,
                                   std::uint64_t e, std::uint8_t f, tStatus& status) {
    // Here d is 64 bits wide, whereas 0x00 and 0x09 send a 32-bit d. Blocks with similar names are
    // therefore not interchangeable.
    sendKernelCommand(*this, arm(0x0B), ArmAbcdeFlagIn{.a = a, .b = b, .c = c, .d = d, .e = e, .f = f},
                      status);
}

std::uint64_t tArmCommandGroup::armMethod0C(std::uint64_t a, std::uint64_t b, std::uint32_t c,
                                            std::uint64_t d, tStatus& status) {
    return queryKernelValue<U64Out>(*this, arm(0x0C), ArmAbcWideDIn{.a = a, .b = b, .c = c, .d = d}, status);
}

void tArmCommandGroup::armMethod0D(std::uint64_t a, std::uint64_t b, std::uint32_t c, std::uint64_t d,
                                   std::uint64_t e, tStatus& status) {
    sendKernelCommand(*this, arm(0x0D), ArmAbcWideDeIn{.a = a, .b = b, .c = c, .d = d, .e = e}, status);
}

std::uint64_t tArmCommandGroup::armMethod0E(std::uint64_t a, std::uint64_t b, std::uint32_t c,
                                            std::uint64_t d, tStatus& status) {
    // Same input and answer blocks as 0x0C; the method number alone distinguishes the two
    // requests, so a mistyped number would compile unnoticed.
    return queryKernelValue<U64Out>(*this, arm(0x0E), ArmAbcWideDIn{.a = a, .b = b, .c = c, .d = d}, status);
}

void tArmCommandGroup::armMethod0F(std::uint64_t a, std::uint64_t b, std::uint32_t c, std::uint64_t d,
                                   std::uint8_t e, tStatus& status) {
    sendKernelCommand(*this, arm(0x0F), ArmAbcWideDFlagIn{.a = a, .b = b, .c = c, .d = d, .e = e}, status);
}

void tArmCommandGroup::armMethod10(std::uint64_t a, std::uint64_t b, std::uint32_t c, std::uint64_t d,
                                   tStatus& status) {
    // Sends the input block of 0x0C and 0x0E but expects no value back.
    sendKernelCommand(*this, arm(0x10), ArmAbcWideDIn{.a = a, .b = b, .c = c, .d = d}, status);
}

void tArmCommandGroup::armMethod11(std::uint64_t a, std::uint64_t b, std::uint32_t c, std::uint32_t& d,
                                   std::uint64_t e, std::uint64_t f, tStatus& status) {
    // The caller's d is copied into the block before the call, so it must be initialised even if
    // only the answer is of interest.
    ArmAbcdefIn input{.a = a, .b = b, .c = c, .d = d, .e = e, .f = f};
    U32Out output;
    // The caller's d is overwritten only when an answer arrived; otherwise it keeps the value it
    // was called with. queryKernelValue would not do here, since its fallback of 0 would replace
    // that value.
    if (callKernelMethod(*this, arm(0x11), input, output, status))
        d = output.result;
}

std::uint64_t tArmCommandGroup::armMethod12(tStatus& status) {
    return queryKernelValue<U64Out>(*this, arm(0x12), StatusIn{}, status);
}

void tArmCommandGroup::armMethod13(std::uint64_t a, tStatus& status) {
    sendKernelCommand(*this, arm(0x13), ArmAIn{.a = a}, status);
}

}  // namespace qxVelmarQXFgenPlugin
