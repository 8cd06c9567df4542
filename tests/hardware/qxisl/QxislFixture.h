#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "foundation/qxapal/tStatus.h"
#include "platform/qxfpga/QxFpga.h"
#include "platform/qxfpga/testing/QxFpgaTesting.h"

namespace qxisl::testing {

// An open session of the FPGA library stand-in, with its call log on and empty.
class QxislFixture : public ::testing::Test {
protected:
    using tStatus = nQXAPALS100::tStatus;
    static constexpr char kBitfile[] = "/qx-test/qxisl/board.gqbitx";

    QxislFixture() {
        qxfpga::testing::addBitfile(kBitfile);
        qxfpga::testing::recordCalls(true);
        EXPECT_EQ(QxFpgaDll_Open(kBitfile, nullptr, "RIO0", 0x80000000u, &session), QxFpga_Success);
        calls();
    }

    static tStatus statusWithCode(std::int64_t code) {
        tStatus status;
        tStatus::setCode(status, code, "caller", "caller.cpp", 1);
        return status;
    }

    // The names of the library calls since the last look.
    std::vector<std::string> calls() {
        const std::vector<std::string> all = qxfpga::testing::callNames();
        std::vector<std::string> fresh(all.begin() + static_cast<long>(seen_), all.end());
        seen_ = all.size();
        return fresh;
    }

    qxfpga::testing::ScopedFpgaLibrary library;
    QxFpga_Session session = 0;

private:
    std::size_t seen_ = 0;
};

}  // namespace qxisl::testing
