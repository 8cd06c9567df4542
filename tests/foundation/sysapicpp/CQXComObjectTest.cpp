/*
 * Exercises reference counting and map-driven QueryInterface on an object with two interfaces,
 * then a notification handler's IUnknown identity and its answers when a listener throws. The
 * fixture creates one object per test and holds its first reference. The object's destructor
 * counts into a shared counter, which lets the tests see when the last reference goes. The
 * interface map mixes interface rows with function rows, so lookups run through both kinds.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "foundation/sysapicpp/CQXComObject.h"
#include "foundation/sysapicpp/CzyNotificationHandler.h"
#include "platform/qxsysapi/testing/QxSysApiTesting.h"

namespace sysapicpp::test {
namespace {

constexpr GUID kFirstId = {0x11111111, 0x1111, 0x1111, {1, 1, 1, 1, 1, 1, 1, 1}};
constexpr GUID kSecondId = {0x22222222, 0x2222, 0x2222, {2, 2, 2, 2, 2, 2, 2, 2}};
// No interface row carries this id, so only the delegate function can answer it.
constexpr GUID kDelegatedId = {0x33333333, 0x3333, 0x3333, {3, 3, 3, 3, 3, 3, 3, 3}};
constexpr GUID kUnknownId = {0x44444444, 0x4444, 0x4444, {4, 4, 4, 4, 4, 4, 4, 4}};

// The protected, non-virtual destructor keeps callers from deleting through the interface; Release
// is the way to end the object's life.
struct IFirst : IUnknown {
    virtual int first() = 0;

protected:
    ~IFirst() = default;
};
struct ISecond : IUnknown {
    virtual int second() = 0;

protected:
    ~ISecond() = default;
};

// A plain int is enough although the last Release may run on a worker thread: the tests read it
// only after joining the workers.
int destroyed = 0;

// A function row: answers kDelegatedId with the second interface, refuses anything else.
HRESULT delegate(void* object, const GUID& iid, void** out, std::uintptr_t data);

class TwoInterfaces : public CQXComObjectRootEx<CQXComMultiThreadModelNoCS>, public IFirst, public ISecond {
public:
    static const QXInterfaceEntry* interfaceMap();
    int first() override { return 1; }
    int second() override { return 2; }

protected:
    ~TwoInterfaces() { ++destroyed; }
};

// The function row without an id stands ahead of the kSecondId row, and delegate refuses
// kSecondId. That lookup therefore succeeds only if the walk gets past a refusing function.
constexpr QXInterfaceEntry kMap[] = {
    qxInterfaceEntry<IFirst, TwoInterfaces>(kFirstId),
    qxFunctionEntry(nullptr, &delegate, 7),
    qxInterfaceEntry<ISecond, TwoInterfaces>(kSecondId),
    qxFunctionEntry(&kDelegatedId, &delegate, 7),
    kQXInterfaceMapEnd,
};

const QXInterfaceEntry* TwoInterfaces::interfaceMap() {
    return kMap;
}

HRESULT delegate(void* object, const GUID& iid, void** out, std::uintptr_t data) {
    EXPECT_EQ(data, 7u);
    if (!(iid == kDelegatedId))
        return E_NOINTERFACE;
    // The void pointer must hold the TwoInterfaces address itself. The conversion to ISecond then
    // adjusts it to that base, which a direct cast from void* would not do.
    ISecond* second = static_cast<TwoInterfaces*>(object);
    // This reference belongs to whoever made the query and must be matched by a Release.
    second->AddRef();
    *out = second;
    return S_OK;
}

using Object = CQXComObject<TwoInterfaces>;

class CQXComObjectTest : public ::testing::Test {
protected:
    // The previous fixture's object may die only in the fixture's destructor, after its test body,
    // so the counter is zeroed before each test.
    void SetUp() override { destroyed = 0; }
    CQXComPtr<Object> object_ = Object::createInstance(nullptr);
};

TEST_F(CQXComObjectTest, CreatorHoldsTheFirstReferenceAndTheLastReleaseDestroys) {
    // Both interfaces derive from IUnknown separately, so the cast selects one of the two bases.
    EXPECT_EQ(qxsysapi::testing::referenceCount(static_cast<IFirst*>(object_.get())), 1u);
    EXPECT_EQ(object_->AddRef(), 2u);
    EXPECT_EQ(object_->Release(), 1u);
    object_.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(CQXComObjectTest, ReferencesTakenAndDroppedOnManyThreadsBalance) {
    constexpr int kThreads = 8;
    constexpr int kRounds = 20000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The threads borrow a raw pointer. The reference in object_ keeps the count at 1 or more,
        // so no Release in the loop can destroy the object.
        threads.emplace_back([object = object_.get()] {
            for (int round = 0; round < kRounds; ++round) {
                object->AddRef();
                object->Release();
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(qxsysapi::testing::referenceCount(static_cast<IFirst*>(object_.get())), 1u);

    // The last of the references that the threads hold destroys the object, exactly once.
    Object* object = object_.get();
    // One reference per thread is added before object_ lets go: the count rises from 1 to 9, drops
    // to 8, and the eight threads take it to 0. Resetting first would destroy the object too
    // early.
    for (int t = 0; t < kThreads; ++t)
        object->AddRef();
    object_.reset();
    // Clearing is allowed because every thread was joined; destroying a joinable std::thread
    // terminates the program.
    threads.clear();
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([object] { object->Release(); });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(CQXComObjectTest, QueryInterfaceWalksTheMap) {
    struct Case {
        const GUID* iid;
        void* expected;
    };
    const Case cases[] = {
        {&IID_IUnknown, static_cast<IFirst*>(object_.get())},
        {&kFirstId, static_cast<IFirst*>(object_.get())},
        {&kSecondId, static_cast<ISecond*>(object_.get())},
        {&kDelegatedId, static_cast<ISecond*>(object_.get())},
    };
    for (const Case& c : cases) {
        void* answered = nullptr;
        ASSERT_EQ(object_->QueryInterface(*c.iid, &answered), S_OK);
        EXPECT_EQ(answered, c.expected);
        // A count of 1 after this Release shows that the query added exactly one reference, for
        // the delegated id too.
        EXPECT_EQ(object_->Release(), 1u);
    }
    // Starts non-null, so the later null check proves that a failed query clears the output.
    void* answered = &answered;
    EXPECT_EQ(object_->QueryInterface(kUnknownId, &answered), E_NOINTERFACE);
    EXPECT_EQ(answered, nullptr);
}

TEST_F(CQXComObjectTest, NullOutPointerIsRefusedInsteadOfAborting) {
    EXPECT_EQ(object_->QueryInterface(kFirstId, nullptr), E_POINTER);
    // The static helper is called directly as well, to show that it checks the pointer itself.
    EXPECT_EQ(CQXComObjectRootBase::internalQueryInterface(static_cast<TwoInterfaces*>(object_.get()), kMap,
                                                           kSecondId, nullptr),
              E_POINTER);
}

TEST(CzyNotificationHandlerTest, StartsWithOneReferenceAndAnswersIUnknown) {
    CQXComPtr<NotificationHandlerObject> handler = NotificationHandlerObject::createInstance(nullptr);
    EXPECT_EQ(qxsysapi::testing::referenceCount(handler.get()), 1u);
    void* unknown = nullptr;
    ASSERT_EQ(handler->QueryInterface(IID_IUnknown, &unknown), S_OK);
    EXPECT_EQ(unknown, static_cast<IzySysNotificationHandler*>(handler.get()));
    handler->Release();
}

TEST(CzyNotificationHandlerTest, FailingListenerDoesNotLeaveTheCall) {
    CQXComPtr<NotificationHandlerObject> handler = NotificationHandlerObject::createInstance(nullptr);
    EXPECT_EQ(handler->notify(nullptr, kZySysItemAdded, nullptr), S_OK);
    // Exceptions become result codes at the notify boundary: runtime_error gives E_FAIL and
    // bad_alloc gives E_OUTOFMEMORY. Without any listener the call above succeeds.
    handler->setListener(
        [](std::uint32_t, const std::vector<std::string>&) { throw std::runtime_error("x"); });
    EXPECT_EQ(handler->notify(nullptr, kZySysItemAdded, nullptr), E_FAIL);
    handler->setListener([](std::uint32_t, const std::vector<std::string>&) { throw std::bad_alloc(); });
    EXPECT_EQ(handler->notify(nullptr, kZySysItemAdded, nullptr), E_OUTOFMEMORY);
}

}  // namespace
}  // namespace sysapicpp::test
