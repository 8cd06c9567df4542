/*
 * Checks that BitfileVantorShared validates its handle, reads the bitfile signature on
 * construction and picks the library lookup by resource kind. Failures surface as exceptions that
 * carry a code and this class's location. The fixture's calls() returns the names logged since it
 * was last called, so each check sees only its own step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/qxerr/Exception.h"
#include "hardware/qxisl/BitfileVantorShared.h"
#include "tests/hardware/qxisl/QxislFixture.h"
#include "tests/support/RaisedException.h"

namespace qxisl::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

using BitfileVantorSharedTest = QxislFixture;

// The empty call list proves that the handle is tested before the signature is read.
TEST_F(BitfileVantorSharedTest, AHandleWithTheReservedBitIsRefusedWithoutCallingTheLibrary) {
    const qxtest::Raised refused = qxtest::raisedBy([] { BitfileVantorShared bitfile(0x2001); });
    EXPECT_EQ(refused.code, -52);
    EXPECT_THAT(refused.detail, HasSubstr(R"("error_constant":"-52")"));
    EXPECT_THAT(refused.detail, HasSubstr(R"("reason:":"Invalid VANTOR handle!")"));
    EXPECT_THAT(refused.detail, HasSubstr("qxisl/BitfileVantorShared"));
    EXPECT_THAT(calls(), ::testing::IsEmpty());
}

// One library call in total: signature() answers from the copy made by the constructor.
TEST_F(BitfileVantorSharedTest, ReadsAndKeepsTheSignature) {
    qxfpga::testing::setSignature({1, 2, 3, 4});
    const BitfileVantorShared bitfile(session);
    EXPECT_EQ(bitfile.signature(), (std::array<std::uint32_t, 4>{1, 2, 3, 4}));
    EXPECT_THAT(calls(), ElementsAre("QxFpgaDll_GetBitfileSignature"));
}

// This handle passes the reserved bit test, so the library's code arrives instead of -52.
TEST_F(BitfileVantorSharedTest, ASignatureThatCannotBeReadThrowsTheLibrarysCode) {
    const qxtest::Raised refused = qxtest::raisedBy([&] { BitfileVantorShared bitfile(session + 1); });
    EXPECT_EQ(refused.code, QxFpga_ErrorInvalidSession);
    EXPECT_THAT(refused.detail, HasSubstr("qxisl/BitfileVantorShared"));
}

// The name exists both as register 0x77 and as FIFO 1, so the number shows which lookup ran. Kinds
// 35 and 36, and 71 and 72, straddle the edges between the two.
TEST_F(BitfileVantorSharedTest, TheKindChoosesBetweenFifoAndRegisterLookup) {
    qxfpga::testing::addRegister("wfm gen.download fifo 1", 0x77);
    BitfileVantorShared bitfile(session);
    // Drops the signature call logged by the constructor.
    calls();
    struct Case {
        std::uint32_t kind;
        const char* call;
        std::uint32_t number;
    };
    for (const Case& c :
         {Case{35, "QxFpgaDll_FindRegisterPrivate", 0x77}, Case{36, "QxFpgaDll_FindFifoPrivate", 1},
          Case{47, "QxFpgaDll_FindFifoPrivate", 1}, Case{71, "QxFpgaDll_FindFifoPrivate", 1},
          Case{72, "QxFpgaDll_FindRegisterPrivate", 0x77}, Case{0, "QxFpgaDll_FindRegisterPrivate", 0x77}}) {
        EXPECT_EQ(bitfile.findResource("wfm gen.download fifo 1", c.kind), c.number) << c.kind;
        EXPECT_THAT(calls(), ElementsAre(c.call)) << c.kind;
    }
}

TEST_F(BitfileVantorSharedTest, AnUnknownNameThrowsTheLibrarysCode) {
    BitfileVantorShared bitfile(session);
    const qxtest::Raised refused =
        qxtest::raisedBy([&] { bitfile.findResource("wfm gen.download fifo 9", 47); });
    EXPECT_EQ(refused.code, QxFpga_ErrorResourceNotFound);
    EXPECT_THAT(refused.detail, HasSubstr("qxisl/BitfileVantorShared"));
}

}  // namespace
}  // namespace qxisl::testing
