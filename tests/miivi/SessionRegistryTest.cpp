// The session registry, the language accessor and the close-function slot.
#include "miivi/session/SessionRegistry.h"

#include <gmock/gmock.h>

#include <chrono>
#include <future>
#include <vector>

#include "miivi/iviwrapper/IviWrapper.h"
#include "miivi/session/CloseFunction.h"
#include "miivi/session/LanguageAccessor.h"
#include "miivi/session/Session.h"
#include "tests/miivi/MiiviTestSupport.h"

namespace miivitest {
namespace {

using ::testing::HasSubstr;

// Checks how sessions are stored by handle and how the language and close function are looked up.
// A registry shares ownership of its sessions with callers and lets many readers or one writer in
// through a gate, which is also tested alone with threads. The language accessor asks a registry
// for the session's language and falls back to a default. Some tests use the process-wide registry
// and close-function slot, so they must put back what they change.
std::shared_ptr<miivi::Session> makeSession(ViSession handle, std::int32_t language) {
    return std::make_shared<miivi::Session>(std::make_unique<miivi::IviWrapper>(handle), language, false);
}

TEST(SessionRegistry, AddFindGetAndRemove) {
    miivi::SessionRegistry<miivi::Session> registry;
    auto first = makeSession(7, 1);
    // The duplicate's only other owner is local to the lambda. Once that returns, the weak pointer
    // is expired unless the registry kept the second session.
    std::weak_ptr<miivi::Session> second = [&] {
        auto duplicate = makeSession(7, 2);
        registry.add(7, first);
        registry.add(7, duplicate);
        return std::weak_ptr<miivi::Session>(duplicate);
    }();
    EXPECT_TRUE(second.expired()) << "a duplicate handle keeps the first session";
    EXPECT_EQ(registry.find(7), first);
    EXPECT_EQ(registry.get(7)->wrapper()->getSession(), 7u);
    EXPECT_EQ(registry.find(8), nullptr);
    registry.add(3, makeSession(3, 1));
    // Handles come back in ascending order, although 7 was added before 3.
    EXPECT_EQ(registry.handles(), (std::vector<ViSession>{3, 7}));
    registry.remove(3);

    std::shared_ptr<miivi::Session> held = registry.get(7);
    registry.remove(7);
    // Removing a handle that is already gone does nothing.
    registry.remove(7);
    EXPECT_EQ(registry.find(7), nullptr);
    EXPECT_TRUE(registry.handles().empty());
    EXPECT_EQ(held->language(), 1) << "a caller's pointer keeps the session alive";
}

TEST(SessionRegistry, GetOfAnUnknownHandleThrowsAndLeavesTheReadSide) {
    miivi::SessionRegistry<miivi::Session> registry;
    const qxerr::Exception thrown = thrownBy([&] { registry.get(3); });
    EXPECT_EQ(thrown.code(), static_cast<std::int32_t>(0xBFFA1190));
    EXPECT_THAT(thrown.status().detailText(),
                HasSubstr(R"("error_constant":"ivierrors::ERR_INVALID_SESSION_HANDLE")"));
    EXPECT_THAT(thrown.status().detailText(), HasSubstr(R"("ordered_data":[])"));

    // The add needs the write side. It runs on another thread with a time limit, because a read
    // entry left behind by the throwing get would keep it waiting.
    auto added = std::async(std::launch::async, [&] { registry.add(3, makeSession(3, 0)); });
    ASSERT_EQ(added.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "the writer was let in";
    EXPECT_NE(registry.find(3), nullptr);
}

TEST(ReadersWriterGate, ReadersShareItAndAWriterWaitsForTheLastOne) {
    miivi::ReadersWriterGate gate;
    gate.enterRead();
    gate.enterRead();  // nested, as get around find
    // This reader enters while two entries are held, and its guard has left again before the
    // future becomes ready. The writer below therefore waits just for the two entries made by this
    // thread.
    auto otherReader =
        std::async(std::launch::async, [&] { miivi::ReadersWriterGate::ReadGuard guard(gate); });
    ASSERT_EQ(otherReader.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    auto writer = std::async(std::launch::async, [&] { miivi::ReadersWriterGate::WriteGuard guard(gate); });
    // A timeout is the expected result here: the writer must still be waiting. One leaveRead takes
    // the entries from 2 to 1 and changes nothing; the second takes them to 0 and lets the writer
    // in.
    EXPECT_EQ(writer.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    gate.leaveRead();
    EXPECT_EQ(writer.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    gate.leaveRead();
    EXPECT_EQ(writer.wait_for(std::chrono::seconds(10)), std::future_status::ready);
}

// A registry that only counts lookups.
struct CountingRegistry : miivi::SessionRegistryInterface<miivi::Session> {
    int finds = 0;
    std::shared_ptr<miivi::Session> session;
    void add(ViSession, std::shared_ptr<miivi::Session>) override {}
    void remove(ViSession) override {}
    std::shared_ptr<miivi::Session> get(ViSession) override { return session; }
    // Only handle 5 has a session. Unknown handles are counted too, so a test can tell whether the
    // registry was asked at all.
    std::shared_ptr<miivi::Session> find(ViSession handle) override {
        ++finds;
        return handle == 5 ? session : nullptr;
    }
    std::vector<ViSession> handles() override { return {5}; }
};

TEST(LanguageAccessor, ASessionsLanguageElseTheDefault) {
    CountingRegistry registry;
    registry.session = makeSession(5, 3);
    miivi::LanguageAccessor<miivi::Session> accessor(registry, 1);
    EXPECT_EQ(accessor.getLanguage(miivi::IviWrapper(VI_NULL)), 1);
    EXPECT_EQ(registry.finds, 0) << "handle 0 does not reach the registry";
    EXPECT_EQ(accessor.getLanguage(miivi::IviWrapper(4)), 1);
    EXPECT_EQ(accessor.getLanguage(miivi::IviWrapper(5)), 3);
    // The new default takes effect at once for handle 4, from 1 to 2, while the session behind
    // handle 5 keeps its own language 3.
    accessor.setDefaultLanguage(2);
    EXPECT_EQ(accessor.getLanguage(miivi::IviWrapper(4)), 2);
    EXPECT_EQ(accessor.getLanguage(miivi::IviWrapper(5)), 3);
}

TEST(LanguageAccessor, TheProcessWideAccessorStartsWithTheHostLanguage) {
    auto& accessor = miivi::getLanguageAccessor();
    EXPECT_EQ(&accessor, &miivi::getLanguageAccessor());
    EXPECT_EQ(accessor.getLanguage(miivi::IviWrapper(VI_NULL)), 0)
        << "English outside the graphical environment";
    // This is the registry the process-wide accessor consults. The handle is removed at the end so
    // that later tests in the process don't find it.
    miivi::sessionRegistry().add(11, makeSession(11, 4));
    EXPECT_EQ(accessor.getLanguage(miivi::IviWrapper(11)), 4);
    miivi::sessionRegistry().remove(11);
}

// The result depends on the handle, so a call through the slot shows both that this function ran
// and that the handle reached it: 7 gives 1007.
ViStatus closeForTest(ViSession handle) {
    return static_cast<ViStatus>(handle) + 1000;
}

TEST(CloseFunction, TheSlotKeepsWhatWasStoredLast) {
    // The slot is shared by the whole process, so its content is saved and put back. The checks
    // are EXPECT rather than ASSERT, which lets the restore run even after one fails.
    const miivi::CloseFunction saved = miivi::closeFunctionPointer.load();
    miivi::storePointer(miivi::closeFunctionPointer, &closeForTest);
    EXPECT_EQ(miivi::closeFunctionPointer.load()(7), 1007);
    miivi::storePointer(miivi::closeFunctionPointer, nullptr);
    EXPECT_EQ(miivi::closeFunctionPointer.load(), nullptr);
    miivi::storePointer(miivi::closeFunctionPointer, saved);
}

}  // namespace
}  // namespace miivitest
