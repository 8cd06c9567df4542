/*
 * Drives a fake expert through DelayedExpert, which builds the real one at the first item
 * operation, and through ExpertAdapter, which turns results and exceptions into HRESULTs. The
 * fakes write what they receive into the global fakeLog, and tests set failuresToCome there to
 * make the next constructions throw. The adapter has to be initialized before item calls succeed,
 * and after shutdown they fail again.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "foundation/sysapicpp/DelayedExpert.h"
#include "foundation/sysapicpp/ExpertAdapter.h"
#include "platform/qxsysapi/testing/ExpertHarness.h"

namespace sysapicpp::test {
namespace {

// What the fake experts of a test saw; reset by the fixture.
struct FakeExpertLog {
    std::atomic<int> constructed{0};
    // Each construction lowers this by one, also when none is due, so it goes below zero after a
    // successful build.
    std::atomic<int> failuresToCome{0};
    std::vector<std::uint32_t> locales;
    std::vector<std::uint32_t> selfTestModes;
};
FakeExpertLog fakeLog;

// Every item operation throws the integer E_NOTIMPL unless a test expert overrides it.
class StubExpert : public Expert {
public:
    void getClassId(GUID&) override {}
    std::string getDisplayName() override { return {}; }
    std::string getVersion() override { return {}; }
    std::string getName() override { return {}; }
    void setLocale(std::uint32_t localeId) override { fakeLog.locales.push_back(localeId); }
// The parameters are folded into an unused tuple so that the generated overrides compile without
// unused-parameter warnings.
#define SYSAPICPP_TEST_STUB(result, name, parameters, arguments) \
    result name parameters override {                            \
        static_cast<void>(std::forward_as_tuple arguments);      \
        throw E_NOTIMPL;                                         \
    }
    SYSAPICPP_EXPERT_ITEM_OPERATIONS(SYSAPICPP_TEST_STUB)
#undef SYSAPICPP_TEST_STUB
};

// An item "board" that tests itself only in mode 0.
class FakeExpert final : public StubExpert {
public:
    explicit FakeExpert(NotificationHandler&) {
        // The pause keeps a construction running long enough for several callers to arrive during
        // it, which the threaded test relies on.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // fetch_sub returns the value before the subtraction: with 1 set, the first construction
        // sees 1 and throws, the next sees 0 and succeeds.
        if (fakeLog.failuresToCome.fetch_sub(1) > 0)
            throw std::runtime_error("cannot build the expert");
        ++fakeLog.constructed;
    }
    void getItemNames(std::vector<std::string>& names) override { names = {"board"}; }
    void selfTest(const std::string&, std::uint32_t mode, std::string& text) override {
        fakeLog.selfTestModes.push_back(mode);
        if (mode != 0)
            throw InvalidModeException({"test", 1, nullptr, nullptr});
        text = "passed";
    }
    void selfCalibrate(const std::string&, std::string&) override { throw ZYSYS_E_INVALID_MODE; }
    // Rethrows, so this expert translates nothing itself. It needs an exception in flight, as a
    // bare throw without one ends the program.
    HRESULT translateCurrentException(std::string*) override { throw; }
};

struct FakeInfo {
    static constexpr GUID kClassId = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    static constexpr char kDisplayName[] = "Fake";
    static constexpr char kVersion[] = "1.0";
    static constexpr char kName[] = "fake";
    // E_INVALIDARG differs from the E_FAIL that a runtime_error is classified as, so a test can
    // tell that this translation was used. The text pointer may be null.
    static HRESULT translateCreationFailure(std::uint32_t, std::string* text) {
        if (text)
            *text = "not built";
        return E_INVALIDARG;
    }
};

using FakeDelayedExpert = DelayedExpert<FakeExpert, FakeInfo>;
using FakeExpertObject = CQXComObject<ExpertAdapter<FakeDelayedExpert>>;

class DelayedExpertTest : public ::testing::Test {
protected:
    // The log is global and outlives each test, so it is cleared here. In the derived fixture this
    // body runs before the COM object is created.
    DelayedExpertTest() {
        fakeLog.constructed = 0;
        fakeLog.failuresToCome = 0;
        fakeLog.locales.clear();
        fakeLog.selfTestModes.clear();
    }

    // Must stay declared before delayed, which is built from it and destroyed first.
    SyncNotificationHandler handler{nullptr};
    FakeDelayedExpert delayed{handler};
};

TEST_F(DelayedExpertTest, AnswersTheIdentityAndKeepsTheLocaleWithoutTheRealExpert) {
    GUID classId{};
    delayed.getClassId(classId);
    EXPECT_EQ(classId, FakeInfo::kClassId);
    EXPECT_EQ(delayed.getName(), "fake");
    EXPECT_EQ(delayed.getVersion(), "1.0");
    // Set before any real expert exists, the locale is kept and handed over when getItemNames
    // builds one; the later 2052 reaches the existing expert directly.
    delayed.setLocale(1036);
    EXPECT_FALSE(delayed.hasExpert());

    std::vector<std::string> names;
    delayed.getItemNames(names);
    EXPECT_EQ(names, std::vector<std::string>{"board"});
    EXPECT_EQ(fakeLog.locales, std::vector<std::uint32_t>{1036}) << "before the first operation";
    delayed.setLocale(2052);
    EXPECT_EQ(fakeLog.locales, (std::vector<std::uint32_t>{1036, 2052}));
}

TEST_F(DelayedExpertTest, CreatesTheRealExpertOnceAndRetriesAFailedCreation) {
    fakeLog.failuresToCome = 1;
    std::vector<std::string> names;
    EXPECT_THROW(delayed.getItemNames(names), std::runtime_error);
    EXPECT_FALSE(delayed.hasExpert());

    std::vector<std::thread> callers;
    // The failed attempt left no expert, so all four threads compete to build it, and still only
    // one construction may complete.
    for (int caller = 0; caller < 4; ++caller)
        callers.emplace_back([this] {
            std::vector<std::string> seen;
            delayed.getItemNames(seen);
        });
    for (std::thread& caller : callers)
        caller.join();
    EXPECT_EQ(fakeLog.constructed, 1);
}

class ExpertAdapterTest : public DelayedExpertTest {
protected:
    CQXComPtr<FakeExpertObject> object = FakeExpertObject::createInstance(nullptr);
};

TEST_F(ExpertAdapterTest, ASelfTestInAnUnsupportedModeFallsBackToModeZero) {
    ASSERT_EQ(object->initialize(), S_OK);
    zySysBStr message = nullptr;
    // Mode 2 makes the expert throw InvalidModeException; the adapter then calls it again with
    // mode 0 and reports the substitution as a success code.
    EXPECT_EQ(object->selfTest(L"board", 2, &message), ZYSYS_S_DEFAULT_MODE_USED);
    EXPECT_EQ(qxsysapi::testing::takeText(message), L"passed");
    EXPECT_EQ(fakeLog.selfTestModes, (std::vector<std::uint32_t>{2, 0}));
    EXPECT_EQ(object->selfCalibrate(L"board", nullptr), ZYSYS_E_INVALID_MODE) << "a thrown HRESULT as it is";
}

// Translating the failure by building the expert again would answer the second attempt's failure, after
// waiting for it as long again.
TEST_F(ExpertAdapterTest, AFailedCreationIsTranslatedByTheInfoWithoutASecondAttempt) {
    ASSERT_EQ(object->initialize(), S_OK);
    // Two failures serve two calls: deleteItem uses the first and leaves 1, the first getItemNames
    // uses the second, and the next one builds the expert.
    fakeLog.failuresToCome = 2;
    std::int32_t result = 0;
    zySysBStr message = nullptr;
    EXPECT_EQ(object->deleteItem(L"board", 0, &result, &message), E_INVALIDARG);
    EXPECT_EQ(qxsysapi::testing::takeText(message), L"not built");
    EXPECT_EQ(fakeLog.failuresToCome, 1) << "one attempt per call";
    IzySysEnumStringList* names = nullptr;
    EXPECT_EQ(object->getItemNames(&names), E_INVALIDARG);
    EXPECT_EQ(object->getItemNames(&names), S_OK) << "the next call tries again";
    qxsysapi::testing::takeNames(names);
    EXPECT_EQ(fakeLog.constructed, 1);
}

TEST_F(ExpertAdapterTest, FailuresWithoutADelayedExpertAreClassifiedByType) {
    IzySysEnumStringList* names = nullptr;
    EXPECT_EQ(object->getItemNames(&names), E_UNEXPECTED);
    ASSERT_EQ(object->initialize(), S_OK);
    EXPECT_EQ(object->getItemNames(&names), S_OK);
    EXPECT_EQ(qxsysapi::testing::takeNames(names), std::vector<std::wstring>{L"board"});
    EXPECT_EQ(object->shutdown(), S_OK);
    // Shutdown returns the object to its state before initialize: the call fails and builds no
    // further expert, so the count stays at 1.
    EXPECT_EQ(object->getItemNames(&names), E_UNEXPECTED);
    EXPECT_EQ(fakeLog.constructed, 1);
}

}  // namespace
}  // namespace sysapicpp::test
