#pragma once

#include <cstdint>
#include <cstdlib>

#include "platform/qxfpga/QxFpga.h"
#include "platform/qxfpga/testing/QxFpgaTesting.h"

namespace qxbench {

// A fresh session of the FPGA stand-in whose download FIFO 0 counts what it drains without keeping it,
// as a board that takes the bytes by DMA costs the host nothing more. Aborts when the stand-in refuses.
inline std::uint32_t openCountingFpgaSession(const char* bitfile) {
    qxfpga::testing::reset();
    qxfpga::testing::addBitfile(bitfile);
    QxFpga_Session session = 0;
    if (QxFpgaDll_Open(bitfile, nullptr, "RIO0", 0, &session) != QxFpga_Success ||
        !qxfpga::testing::keepWrittenBytes(session, 0, false))
        std::abort();
    return session;
}

}  // namespace qxbench
