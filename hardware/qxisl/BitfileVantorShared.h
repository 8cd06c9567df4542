#pragma once

#include <array>
#include <cstdint>

#include "hardware/qxisl/BitfileInterface.h"

namespace qxisl {

// Resource lookup on an open FPGA session through the FPGA interface library. It reads and keeps the
// personality's signature when made and does not own the session: make it for a few lookups and drop it
// before the session closes. Threads: the caller's.
class BitfileVantorShared final : public BitfileInterface {
public:
    static constexpr std::uint32_t kInvalidHandleBit = 0x2000;
    // The code of a handle with kInvalidHandleBit set; outside the platform's range on purpose.
    static constexpr std::int32_t kInvalidHandleCode = -52;

    // Throws qxerr::Exception: kInvalidHandleCode with the reason "Invalid VANTOR handle!" (the library is
    // not called), or the library's code when the signature cannot be read.
    explicit BitfileVantorShared(std::uint32_t session);

    // A kind from 36 to 71 looks up a FIFO, any other a register; an unknown name throws the library's code.
    std::uint32_t findResource(const char* name, std::uint32_t kind) override;

    const std::array<std::uint32_t, 4>& signature() const { return signature_; }

private:
    std::array<std::uint32_t, 4> signature_{};
    std::uint32_t session_;
};

}  // namespace qxisl
