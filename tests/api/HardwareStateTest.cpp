// The board's generation state index as the public state code.
#include "api/HardwareState.h"

#include <gtest/gtest.h>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "tests/support/MockHardware.h"

namespace {

using ::testing::NiceMock;
using ::testing::Return;

// Fills the status of a local exception from the catalogue entry and returns the object, so the
// mock can throw it as a failed read.
qxerr::Exception badState() {
    qxerr::Exception error;
    QXERR_RAISE_ENTRY(error.status(), qxerr::catalogue::ERR_INVALID_GENERATION_STATE);
    return error;
}

TEST(HardwareState, EachBoardIndexHasItsCode) {
    const std::pair<std::uint32_t, std::int32_t> cases[] = {{0, 0}, {1, 100}, {2, 200}, {3, 600}, {4, 1000}};
    for (const auto& [index, code] : cases) {
        NiceMock<qxVelmarQXFgenPlugin::testing::MockHardware> board;
        EXPECT_CALL(board, readMasterInstanceState()).WillOnce(Return(index));
        // Starts at -1, which is none of the expected codes, so an output left unwritten fails
        // even for index 0. The codes are not the index times 100: 3 gives 600.
        std::int32_t state = -1;
        qxVelmarQXFgenPlugin::getHardwareState(board, &state);
        EXPECT_EQ(state, code) << index;
    }
}

TEST(HardwareState, AFailedReadLeavesTheLastCode) {
    NiceMock<qxVelmarQXFgenPlugin::testing::MockHardware> board;
    EXPECT_CALL(board, readMasterInstanceState()).WillOnce(::testing::Throw(badState()));
    // Starts at 0, itself a valid code, to show that the failing call does write: the caller finds
    // 1000, the code of index 4, although the exception still reaches it.
    std::int32_t state = 0;
    EXPECT_THROW(qxVelmarQXFgenPlugin::getHardwareState(board, &state), qxerr::Exception);
    EXPECT_EQ(state, 1000);
}

TEST(HardwareState, ANullStateStillAsksTheBoard) {
    NiceMock<qxVelmarQXFgenPlugin::testing::MockHardware> board;
    // WillOnce is the whole check here: the mock fails the test unless the board is read exactly
    // once.
    EXPECT_CALL(board, readMasterInstanceState()).WillOnce(Return(2));
    qxVelmarQXFgenPlugin::getHardwareState(board, nullptr);
}

}  // namespace
