#pragma once

#include <cstdint>

namespace qxisl {

// Resolves the name of a FIFO or register of an open FPGA personality to its resource number.
class BitfileInterface {
public:
    virtual ~BitfileInterface() = default;
    // Throws qxerr::Exception when the personality has no such resource.
    virtual std::uint32_t findResource(const char* name, std::uint32_t kind) = 0;
};

}  // namespace qxisl
