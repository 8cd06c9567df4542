#pragma once

#include <cstdint>
#include <cstdlib>

#include "platform/qxfpga/QxFpga.h"
#include "platform/qxfpga/testing/QxFpgaTesting.h"

namespace qxbench {

// One more session of the FPGA stand-in whose download FIFOs 0 .. fifoCount-1 read and count what they
// drain without keeping it, as a board that takes the bytes by DMA costs the host nothing more. Aborts
// when the stand-in refuses.
inline std::uint32_t addCountingFpgaSession(const char* bitfile, std::uint32_t fifoCount) {
    qxfpga::testing::addBitfile(bitfile);
    QxFpga_Session session = 0;
    if (QxFpgaDll_Open(bitfile, nullptr, "RIO0", 0, &session) != QxFpga_Success)
        std::abort();
    for (std::uint32_t fifo = 0; fifo < fifoCount; ++fifo) {
        if (!qxfpga::testing::keepWrittenBytes(session, fifo, false))
            std::abort();
    }
    return session;
}

// The only session of a freshly reset stand-in, counting on FIFO 0.
inline std::uint32_t openCountingFpgaSession(const char* bitfile) {
    qxfpga::testing::reset();
    return addCountingFpgaSession(bitfile, 1);
}

}  // namespace qxbench
