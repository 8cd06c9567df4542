// The call path every exported function runs: what reaches the caller and the IVI error information.
#include "api/ExportCallPath.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

#include "foundation/qxerr/Exception.h"
#include "foundation/qxerr/ParameterValidation.h"
#include "platform/ivi/IviTesting.h"
#include "platform/ivi/ivi.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// An engine session that no plug-in session belongs to.
class EngineSession {
public:
    // The handle comes straight from the engine and is disposed with this object, so a test must
    // read the errors stored under it while the object is still in scope.
    EngineSession() { Ivi_SpecificDriverNew("qxFgen", "", &vi_); }
    ~EngineSession() { Ivi_Dispose(vi_); }
    ViSession vi() const { return vi_; }

private:
    ViSession vi_ = VI_NULL;
};

// The primary error the engine keeps for a handle, cleared by the read.
ViStatus storedError(ViSession vi) {
    // Because the read clears the entry, a second call in a row gives VI_SUCCESS; each expectation
    // therefore sees only what was recorded since the last read.
    ViStatus primary = 0;
    ViChar elaboration[1024] = {};
    Ivi_GetErrorInfo(vi, &primary, VI_NULL, elaboration);
    return primary;
}

TEST(ExportCallPath, AHandleWithoutPluginSessionIsReportedUnderItBeforeAnyOutputCheck) {
    EngineSession engine;
    bool ran = false;
    const ViStatus result = exportCall::onSession(engine.vi(), [&](Session&) {
        ran = true;
        // If the lambda ran, this would yield the null-pointer code, so the expected
        // invalid-handle code also shows that the session lookup comes first.
        hedera::parameterValidation::throwIfNull(nullptr, "done");
    });
    EXPECT_EQ(result, qxtest::kIviInvalidSessionHandle);
    EXPECT_FALSE(ran);
    EXPECT_EQ(storedError(engine.vi()), qxtest::kIviInvalidSessionHandle);
    EXPECT_EQ(storedError(VI_NULL), VI_SUCCESS);
}

TEST(ExportCallPath, ALockTheEngineRefusesIsReportedForNoSession) {
    // An error left under VI_NULL by earlier calls could satisfy the last expectation, so it is
    // cleared first.
    Ivi_ClearErrorInfo(VI_NULL);
    const ViSession unknown = 0x7FFF0001;
    const ViStatus result = exportCall::onSession(unknown, [](Session&) {});
    EXPECT_EQ(result, qxtest::kIviInvalidSessionHandle) << "the engine's own code";
    EXPECT_EQ(storedError(VI_NULL), result);
}

TEST(ExportCallPath, EveryKindOfFailureBecomesAStatusAndNothingCrossesTheBoundary) {
    struct Case {
        const char* what;
        std::function<void()> fail;
        ViStatus code;
    };
    // std::bad_alloc is itself a std::exception, so its separate code shows that it is told apart
    // before the general case; the thrown int derives from nothing and needs a catch-all.
    const Case cases[] = {
        {"driver error", [] { hedera::parameterValidation::throwIfNull(nullptr, "newVi"); },
         qxtest::kIviNullPointer},
        {"exhausted memory", [] { throw std::bad_alloc(); }, qxtest::kIviOutOfMemory},
        {"standard exception", [] { throw std::runtime_error("broken"); }, qxtest::kIviCannotRecover},
        {"anything else", [] { throw 42; }, qxtest::kIviCannotRecover},
    };
    EngineSession engine;
    for (const Case& c : cases) {
        EXPECT_EQ(exportCall::withoutSession(c.fail), c.code) << c.what;
        EXPECT_EQ(storedError(VI_NULL), c.code) << c.what;
        EXPECT_EQ(exportCall::underSessionLock(engine.vi(), c.fail), c.code) << c.what;
        // This read also empties the entry for the next round: the last two cases share one code,
        // and a leftover from the third would hide a fourth that recorded nothing.
        EXPECT_EQ(storedError(engine.vi()), c.code) << c.what;
    }
}

TEST(ExportCallPath, AnEngineWarningIsRecordedWhileTheCallSucceedsAndAValueIsReturned) {
    EngineSession engine;
    ivitesting::ScopedFaults faults;
    // The sign bit is clear, so the value is positive: a warning by the IVI convention, where
    // errors are negative.
    const ViStatus warning = 0x3FFA0077;
    faults.inject("Ivi_InvalidateAllAttributes", warning);
    EXPECT_EQ(exportCall::underSessionLock(
                  engine.vi(), [&] { miivi::IviWrapper(engine.vi()).InvalidateAllAttributes(false); }),
              VI_SUCCESS);
    EXPECT_EQ(storedError(engine.vi()), warning);
    // Here 17 is a plain result, not a status, and must come back unchanged.
    EXPECT_EQ(exportCall::withoutSession([] { return 17; }), 17);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
