/*
 * Checks that FifoFpgaHw turns each operation into one library call on its session and FIFO
 * number, and that restart combines two of them. The status passed from call to call controls the
 * flow: an error in it turns later operations into no-ops, while a warning lets them run. A table
 * of operations lets the same rules be checked for the whole interface. The last test reaches the
 * FIFO through makeDownloadFifo and follows the bytes into the simulated library.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/identity/DeliverableIdentity.h"
#include "foundation/qxerr/Exception.h"
#include "hardware/qxisl/DownloadFifo.h"
#include "hardware/qxisl/FifoFpgaHw.h"
#include "tests/hardware/qxisl/QxislFixture.h"

namespace qxisl::testing {
namespace {

using Operation = std::function<void(Fifo<unsigned char>&, nQXAPALS100::tStatus&)>;

// Pairs an operation with the one library function it must reach; the name also labels failures.
struct OperationCase {
    const char* libraryCall;
    Operation operation;
};

// A new operation that maps to one library call belongs in this table, which puts it under both
// the success and the error test. restart is left out because it makes two calls.
std::vector<OperationCase> operationCases() {
    // Static because the lambdas capture nothing and run after this function has returned. The
    // cases share these objects, so none may rely on what they hold.
    static unsigned char buffer[16] = {};
    static std::uint64_t count = 0;
    static unsigned char* elements = nullptr;
    using F = Fifo<unsigned char>&;
    using S = nQXAPALS100::tStatus&;
    return {
        {"QxFpgaDll_ReadFifoU8", [](F f, S s) { f.read(buffer, 0, 1, count, s); }},
        {"QxFpgaDll_WriteFifoU8", [](F f, S s) { f.write(buffer, 4, 1, count, s); }},
        {"QxFpgaDll_ConfigureFifo2", [](F f, S s) { f.configure(64, count, s); }},
        {"QxFpgaDll_StartFifo", [](F f, S s) { f.start(s); }},
        {"QxFpgaDll_StopFifo", [](F f, S s) { f.stop(s); }},
        {"QxFpgaDll_AcquireFifoReadElementsU8",
         [](F f, S s) { f.acquireReadElements(elements, 0, 1, count, count, s); }},
        {"QxFpgaDll_AcquireFifoWriteElementsU8",
         [](F f, S s) { f.acquireWriteElements(elements, 1, 1, count, count, s); }},
        {"QxFpgaDll_ReleaseFifoElements", [](F f, S s) { f.releaseElements(0, s); }},
        {"QxFpgaDll_GetPeerToPeerFifoEndpoint", [](F f, S s) { f.getPeerToPeerEndpoint(s); }},
        {"QxFpgaDll_SetFifoPropertyI32", [](F f, S s) { f.setPropertyI32(1, -1, s); }},
        {"QxFpgaDll_SetFifoPropertyU32", [](F f, S s) { f.setPropertyU32(1, 1, s); }},
        {"QxFpgaDll_SetFifoPropertyI64", [](F f, S s) { f.setPropertyI64(1, -1, s); }},
        {"QxFpgaDll_SetFifoPropertyU64", [](F f, S s) { f.setPropertyU64(4, 1, s); }},
        {"QxFpgaDll_SetFifoPropertyPtr", [](F f, S s) { f.setPropertyPtr(1, buffer, s); }},
        {"QxFpgaDll_GetFifoPropertyI32", [](F f, S s) { f.getPropertyI32(1, s); }},
        {"QxFpgaDll_GetFifoPropertyU32", [](F f, S s) { f.getPropertyU32(1, s); }},
        {"QxFpgaDll_GetFifoPropertyI64", [](F f, S s) { f.getPropertyI64(1, s); }},
        {"QxFpgaDll_GetFifoPropertyU64", [](F f, S s) { f.getPropertyU64(1, s); }},
        {"QxFpgaDll_GetFifoPropertyPtr", [](F f, S s) { f.getPropertyPtr(1, s); }},
        {"QxFpgaDll_CommitFifoConfiguration", [](F f, S s) { f.commitConfiguration(s); }},
    };
}

// The base class is constructed first, so its session is ready when the FIFO is initialized.
class FifoFpgaHwTest : public QxislFixture {
protected:
    FifoFpgaHw<unsigned char> fifo{session, 1};
};

TEST_F(FifoFpgaHwTest, EachOperationIsOneLibraryCallOnItsSessionAndFifo) {
    for (const OperationCase& c : operationCases()) {
        tStatus status;
        c.operation(fifo, status);
        EXPECT_EQ(status.code, 0) << c.libraryCall;
        EXPECT_THAT(calls(), ::testing::ElementsAre(c.libraryCall));
        // The library's own log still holds the call that the fixture's calls() has just consumed,
        // and its last entry also gives the session and the FIFO number.
        const qxfpga::testing::Call last = qxfpga::testing::calls().back();
        EXPECT_EQ(last.session, session) << c.libraryCall;
        EXPECT_EQ(last.fifo, 1u) << c.libraryCall;
    }
}

// The file name must survive along with the code, so the origin of the first error isn't lost. The
// call list is checked once at the end and covers the whole table and restart.
TEST_F(FifoFpgaHwTest, AStatusHoldingAnErrorMakesEveryOperationANoOperation) {
    for (const OperationCase& c : operationCases()) {
        tStatus status = statusWithCode(-52005);
        c.operation(fifo, status);
        EXPECT_EQ(status.code, -52005) << c.libraryCall;
        EXPECT_STREQ(status.file, "caller.cpp");
    }
    tStatus status = statusWithCode(-52005);
    fifo.restart(status);
    EXPECT_THAT(calls(), ::testing::IsEmpty());
}

// The property really holds 40960 when it is read with a failed status, so the 0 shows that the
// getter doesn't ask the library.
TEST_F(FifoFpgaHwTest, GettersAnswerTheLibrarysValueOrZero) {
    tStatus status;
    fifo.setPropertyU64(4, 40960, status);
    EXPECT_EQ(fifo.getPropertyU64(4, status), 40960u);
    EXPECT_EQ(fifo.getPeerToPeerEndpoint(status), 0x101u);
    tStatus failed = statusWithCode(-52005);
    EXPECT_EQ(fifo.getPropertyU64(4, failed), 0u);
    EXPECT_EQ(fifo.getPropertyPtr(4, failed), nullptr);
}

// Negative codes are errors. The component and the location must name the wrapper, since the
// library supplies only a number.
TEST_F(FifoFpgaHwTest, ALibraryErrorLandsInTheStatusWithThisComponentAndLocation) {
    qxfpga::testing::failCall("QxFpgaDll_StartFifo", -61500);
    tStatus status;
    fifo.start(status);
    EXPECT_EQ(status.code, -61500);
    // The platform status keeps the component's first nine characters.
    EXPECT_EQ(std::string(status.component), std::string(qx::identity::kComponentName).substr(0, 9));
    EXPECT_THAT(status.file, ::testing::HasSubstr("qxisl/FifoFpgaHw"));
    EXPECT_GT(status.line, 0);

    // A later failure does not replace the first error.
    qxfpga::testing::failCall("QxFpgaDll_StopFifo", -61501);
    fifo.stop(status);
    EXPECT_EQ(status.code, -61500);
}

// Positive codes are warnings: configure still runs and delivers its depth of 32, and its success
// doesn't erase the 61500. Only the negative code from stop takes its place.
TEST_F(FifoFpgaHwTest, AWarningIsKeptAndReplacedByALaterError) {
    qxfpga::testing::failCall("QxFpgaDll_StartFifo", 61500);
    tStatus status;
    fifo.start(status);
    EXPECT_EQ(status.code, 61500);
    std::uint64_t depth = 0;
    fifo.configure(32, depth, status);
    EXPECT_EQ(status.code, 61500);
    EXPECT_EQ(depth, 32u);
    qxfpga::testing::failCall("QxFpgaDll_StopFifo", -61501);
    fifo.stop(status);
    EXPECT_EQ(status.code, -61501);
}

// Even without a library call the usual precedence holds: -52002 replaces the warning 5 but not
// the earlier error -52005.
TEST_F(FifoFpgaHwTest, TheUnsupportedOperationsAnswerNotSupportedWithoutACall) {
    std::uint64_t fourth = 0;
    std::uint64_t fifth = 0;
    tStatus warned = statusWithCode(5);
    fifo.unsupportedOperation1(nullptr, 0, 0, fourth, fifth, warned);
    EXPECT_EQ(warned.code, -52002);
    tStatus failed = statusWithCode(-52005);
    fifo.unsupportedOperation2(nullptr, 0, 0, fourth, fifth, failed);
    EXPECT_EQ(failed.code, -52005);
    EXPECT_THAT(calls(), ::testing::IsEmpty());
}

// ElementsAre also checks the order; the other way round, the FIFO would end up stopped.
TEST_F(FifoFpgaHwTest, RestartStopsThenStarts) {
    tStatus status;
    fifo.restart(status);
    EXPECT_EQ(status.code, 0);
    EXPECT_THAT(calls(), ::testing::ElementsAre("QxFpgaDll_StopFifo", "QxFpgaDll_StartFifo"));
    EXPECT_TRUE(qxfpga::testing::fifoState(session, 1)->started);
}

// The failed stop leaves its error in the status, and start does nothing with such a status.
TEST_F(FifoFpgaHwTest, RestartWhoseStopFailsDoesNotStart) {
    qxfpga::testing::failCall("QxFpgaDll_StopFifo", -61502);
    tStatus status;
    fifo.restart(status);
    EXPECT_EQ(status.code, -61502);
    EXPECT_THAT(calls(), ::testing::ElementsAre("QxFpgaDll_StopFifo"));
}

// Creation takes two library calls, the signature read and then the lookup by name. Instance 1
// resolves to FIFO 1, so the three bytes must appear there and FIFO 0 must stay empty.
TEST_F(FifoFpgaHwTest, TheDownloadFifoOfAnInstanceIsFoundByNameAndCarriesItsBytes) {
    const auto download = makeDownloadFifo(session, 1);
    EXPECT_THAT(calls(),
                ::testing::ElementsAre("QxFpgaDll_GetBitfileSignature", "QxFpgaDll_FindFifoPrivate"));
    const unsigned char samples[] = {0x10, 0x20, 0x30};
    std::uint64_t room = 0;
    tStatus status;
    download->write(samples, 3, 100, room, status);
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(qxfpga::testing::writtenBytes(session, 1), (std::vector<std::uint8_t>{0x10, 0x20, 0x30}));
    EXPECT_TRUE(qxfpga::testing::writtenBytes(session, 0).empty());

    // No FIFO is found for instance 2, which has to throw instead of returning an unusable object.
    EXPECT_THROW(makeDownloadFifo(session, 2), qxerr::Exception);
}

}  // namespace
}  // namespace qxisl::testing
