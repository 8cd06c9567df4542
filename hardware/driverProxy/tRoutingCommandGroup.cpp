/*
 * Sends the routing requests of the kernel driver through the proxy's own ioctl path. Each request
 * fills an input block, turns its method number into a command with routing and goes out through
 * one of three helpers. Requests with nothing to read back use sendKernelCommand, a single
 * answered number comes through queryKernelValue, and requests with output parameters use
 * callKernelMethod and copy the output block only when it answers true. No member data is touched
 * here, so a request depends only on its arguments and the status.
 */
#include "hardware/driverProxy/tRoutingCommandGroup.h"

#include "hardware/driverProxy/KernelCommands.h"
#include "hardware/driverProxy/KernelMethodCall.h"
#include "hardware/driverProxy/RoutingRequestLayouts.h"

namespace qxVelmarQXFgenPlugin {

using namespace kernelBlocks;
using kernelCommands::routing;

void tRoutingCommandGroup::routingMethod00(std::uint32_t& a, tStatus& status) {
    StatusIn input;
    U32Out output;
    // The incoming value of a is never sent; it is written only when the call delivered an output
    // block.
    if (callKernelMethod(*this, routing(0x00), input, output, status))
        a = output.result;
}

std::uint32_t tRoutingCommandGroup::routingMethod01(std::uint64_t a, std::uint64_t b, std::uint32_t c,
                                                    std::uint64_t d, std::uint32_t e, std::uint32_t f,
                                                    std::uint64_t g, std::uint32_t& h, tStatus& status) {
    RoutingMethod01In input{.a = a, .b = b, .c = c, .d = d, .e = e, .f = f, .g = g, .h = h};
    RoutingMethod01Out output;
    if (!callKernelMethod(*this, routing(0x01), input, output, status))
        return 0;
    // h is overwritten only past the success check, so a failed call keeps the caller's value. A
    // returned 0 does not prove a failure; only the status tells the two apart.
    h = output.h;
    return output.result;
}

void tRoutingCommandGroup::routingMethod02(std::uint32_t a, tStatus& status) {
    sendKernelCommand(*this, routing(0x02), ValueIn{.value = a}, status);
}

void tRoutingCommandGroup::routingMethod03(std::uint32_t a, std::uint64_t b, std::uint32_t& c,
                                           tStatus& status) {
    // The location is taken here so that an error points to this method and not to the helper it
    // shares with method 0x07.
    exchangeCount(0x03, a, b, c, status, qxerr::SourceLocation::current());
}

void tRoutingCommandGroup::routingMethod04(std::uint32_t a, tStatus& status) {
    sendKernelCommand(*this, routing(0x04), ValueIn{.value = a}, status);
}

void tRoutingCommandGroup::routingMethod05(std::uint32_t a, tStatus& status) {
    sendKernelCommand(*this, routing(0x05), ValueIn{.value = a}, status);
}

void tRoutingCommandGroup::routingMethod06(std::uint32_t a, tStatus& status) {
    sendKernelCommand(*this, routing(0x06), ValueIn{.value = a}, status);
}

void tRoutingCommandGroup::routingMethod07(std::uint32_t a, std::uint64_t b, std::uint32_t& c,
                                           tStatus& status) {
    exchangeCount(0x07, a, b, c, status, qxerr::SourceLocation::current());
}

void tRoutingCommandGroup::routingMethod08(std::uint64_t a, std::uint32_t b, tStatus& status) {
    sendKernelCommand(*this, routing(0x08), RoutingAddressValueIn{.a = a, .b = b}, status);
}

void tRoutingCommandGroup::routingMethod0A(std::uint32_t a, std::uint32_t b, tStatus& status) {
    sendKernelCommand(*this, routing(0x0A), TwoValuesIn{.value = a, .value2 = b}, status);
}

std::uint32_t tRoutingCommandGroup::routingMethod0B(std::uint64_t a, std::uint32_t b, std::uint32_t c,
                                                    tStatus& status) {
    return queryKernelValue<U32Out>(*this, routing(0x0B), RoutingAddressTwoValuesIn{.a = a, .b = b, .c = c},
                                    status);
}

// Shared body of methods 0x03 and 0x07, which differ only in the number sent. With c = 8 and an
// answer of 5 the caller ends up with 5; if the call fails, c stays 8.
void tRoutingCommandGroup::exchangeCount(std::uint8_t method, std::uint32_t a, std::uint64_t b,
                                         std::uint32_t& c, tStatus& status,
                                         const qxerr::SourceLocation& where) {
    RoutingValueAddressCountIn input{.a = a, .b = b, .c = c};
    U32Out output;
    if (callKernelMethod(*this, routing(method), input, output, status, where))
        c = output.result;
}

}  // namespace qxVelmarQXFgenPlugin
