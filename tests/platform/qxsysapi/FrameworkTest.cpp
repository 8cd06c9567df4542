#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "tests/platform/qxsysapi/TestSupport.h"

namespace qxsysapi::test {
namespace {

using testing::FixtureBoard;
using testing::fixtureBoard;
using testing::Interface;

// The target names the local system and two experts, separated by a comma. A board listed only by
// some other expert stays out of the results.
constexpr wchar_t kSearchTarget[] = L"//localhost/qx-vantor,qxfgen6634";

// When the call fails, the pointer stays null unless the library set it, and the expectation
// reports the failure here instead of in each caller.
Owned<IzySysFramework> instantiate() {
    IzySysFramework* framework = nullptr;
    EXPECT_EQ(qxsysInstantiateFramework2(1, 0, &framework), S_OK);
    return Owned<IzySysFramework>(framework);
}

// The framework hands the bag out as IUnknown. QueryInterface adds a second reference for the
// wanted interface, so the first is released and the returned wrapper holds the only one the
// caller has.
Owned<IzySysPropertyBag4> newBag(IzySysFramework* framework) {
    IUnknown* created = nullptr;
    EXPECT_EQ(framework->createPropertyBag(&created), S_OK);
    void* bag = nullptr;
    EXPECT_EQ(created->QueryInterface(IID_IzySysPropertyBag4, &bag), S_OK);
    created->Release();
    return Owned<IzySysPropertyBag4>(static_cast<IzySysPropertyBag4*>(bag));
}

// Searches by listed name and answers the bags found.
std::vector<Owned<IzySysPropertyBag4>> findByName(IzySysFramework* framework, const wchar_t* name,
                                                  HRESULT expected = S_OK) {
    Owned<IzySysPropertyBag4> filter = newBag(framework);
    EXPECT_EQ(filter->setString(testing::kTagListedName, name), S_OK);
    IzySysEnumUnknown* rawItems = nullptr;
    EXPECT_EQ(framework->findItems(kSearchTarget, 2, filter.get(), &rawItems), expected);
    std::vector<Owned<IzySysPropertyBag4>> found;
    // A search that hands back no enumerator gives an empty list, which lets the tests for unknown
    // names and failures use the same helper.
    if (!rawItems)
        return found;
    Owned<IzySysEnumUnknown> items(rawItems);
    IUnknown* item = nullptr;
    // Asks for one item at a time, so the fetched count can be null; the first answer other than
    // S_OK ends the walk.
    while (items->next(1, &item, nullptr) == S_OK) {
        void* bag = nullptr;
        EXPECT_EQ(item->QueryInterface(IID_IzySysPropertyBag4, &bag), S_OK);
        // The bag found by QueryInterface has its own reference, so the one that came with the
        // item is given back.
        item->Release();
        found.emplace_back(static_cast<IzySysPropertyBag4*>(bag));
    }
    return found;
}

// The getter is a member function pointer, so one declared in the base IzySysPropertyBag also
// works on this bag. T has to be the type the getter writes: getBool, for example, fills a
// std::int32_t.
template <class T, class Getter>
T property(IzySysPropertyBag4* bag, Getter getter, std::uint32_t tag) {
    T value{};
    EXPECT_EQ((bag->*getter)(tag, &value), S_OK);
    return value;
}

std::wstring stringProperty(IzySysPropertyBag4* bag, std::uint32_t tag) {
    zySysBStr text = nullptr;
    EXPECT_EQ(bag->getString(tag, &text), S_OK);
    return takeText(text);
}

class FrameworkTest : public StandInTest {};

TEST_F(FrameworkTest, SearchByResourceNameYieldsTheBoardsProperties) {
    testing::setBoards({fixtureBoard(L"PXI1Slot2", 0x7A3B, L"/dev/qx/fgen0", L"01A2B3C4"),
                        fixtureBoard(L"PXI1Slot3", 0x7A3C, L"/dev/qx/fgen1", L"0000FFFF")});
    const auto framework = instantiate();
    // Asks for the second of two boards, so a search that ignored the filter would fail the size
    // check.
    const auto found = findByName(framework.get(), L"PXI1Slot3");
    ASSERT_EQ(found.size(), 1u);
    IzySysPropertyBag4* item = found[0].get();
    EXPECT_EQ(property<std::uint32_t>(item, &IzySysPropertyBag::getUInt32, testing::kTagProductId), 0x7A3Cu);
    EXPECT_EQ(stringProperty(item, testing::kTagDevicePath), L"/dev/qx/fgen1");
    EXPECT_EQ(stringProperty(item, testing::kTagSerialNumber), L"0000FFFF");
    EXPECT_EQ(property<std::int32_t>(item, &IzySysPropertyBag::getBool, testing::kTagSimulated), 0);
    EXPECT_EQ(property<std::int32_t>(item, &IzySysPropertyBag::getInt32, testing::kTagPresent), 1);
}

TEST_F(FrameworkTest, UnknownNameOrForeignExpertFindsNothing) {
    FixtureBoard foreign = fixtureBoard(L"Dev1", 1, L"/dev/x", L"1");
    foreign.experts = std::vector<testing::ExpertEntry>{{L"other-expert", L"Dev1", L"Dev1"}};
    testing::setBoards({fixtureBoard(L"PXI1Slot2", 1, L"/dev/qx/fgen0", L"1"), foreign});
    const auto framework = instantiate();
    EXPECT_TRUE(findByName(framework.get(), L"PXI1Slot9", S_FALSE).empty());
    // The board exists under this name, but its only expert is not named in the search target.
    EXPECT_TRUE(findByName(framework.get(), L"Dev1", S_FALSE).empty());
    // The same name in lower case does not match: the comparison respects case.
    EXPECT_TRUE(findByName(framework.get(), L"pxi1slot2", S_FALSE).empty());
}

TEST_F(FrameworkTest, ExpertListAppearsAsIndexedProperties) {
    // An entry holds the expert, its own name for the resource, and the name the board is listed
    // under. The search below matches the listed name of the first entry, and the board is still
    // returned only once.
    FixtureBoard listed = fixtureBoard(L"PXI1Slot2", 1, L"/dev/qx/fgen0", L"1");
    listed.experts = std::vector<testing::ExpertEntry>{{L"qx-vantor", L"VT1", L"PXI1Slot2"},
                                                       {L"qxfgen6634", L"PXI1Slot2", L"pxi1slot2"}};
    testing::setBoards({listed});
    const auto framework = instantiate();
    const auto found = findByName(framework.get(), L"PXI1Slot2");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(
        property<std::uint32_t>(found[0].get(), &IzySysPropertyBag::getUInt32, testing::kTagExpertCount), 2u);
    // The index of an entry is added to the tag: entry 0 sits at the tag itself and entry 1 at the
    // tag plus 1.
    EXPECT_EQ(stringProperty(found[0].get(), testing::kTagExpertName + 1), L"qxfgen6634");
    EXPECT_EQ(stringProperty(found[0].get(), testing::kTagListedName + 1), L"pxi1slot2");
    EXPECT_EQ(stringProperty(found[0].get(), testing::kTagExpertResourceName), L"VT1");
}

TEST_F(FrameworkTest, FrameworkBoundToAnExpertKeepsItsName) {
    IzySysFramework* raw = nullptr;
    ASSERT_EQ(qxsysInstantiateFramework3(1, 0, 2, testing::kDriverExpertName, &raw), S_OK);
    const Owned<IzySysFramework> framework(raw);
    // Nothing else has been called since the instantiation, so the last logged call is that one.
    // The log keeps the expert name among its texts and the three numbers in argument order,
    // without the output pointer.
    const auto call = testing::calls().back();
    EXPECT_EQ(call.slot, testing::kInstantiateFramework3);
    EXPECT_EQ(call.texts, std::vector<std::wstring>{L"qxfgen6634"});
    EXPECT_EQ(call.numbers, (std::vector<std::uint64_t>{1, 0, 2}));
    EXPECT_EQ(qxsysInstantiateFramework3(1, 0, 2, nullptr, nullptr), E_POINTER);
}

TEST_F(FrameworkTest, TargetOutsideTheLocalSystemIsRefused) {
    const auto framework = instantiate();
    IzySysEnumUnknown* items = nullptr;
    EXPECT_EQ(framework->findItems(L"//elsewhere/qxfgen6634", 2, nullptr, &items), E_INVALIDARG);
    // A null target is refused like a foreign one, and neither call touches the output, which is
    // checked once for both.
    EXPECT_EQ(framework->enumItems(nullptr, &items), E_INVALIDARG);
    EXPECT_EQ(items, nullptr);
}

TEST_F(FrameworkTest, EnumeratorHoldsItsItemsUntilReleased) {
    testing::setBoards({fixtureBoard(L"A", 1, L"/a", L"1"), fixtureBoard(L"B", 2, L"/b", L"2")});
    const auto framework = instantiate();
    // Taken after the framework exists, so the difference counts only what the enumeration adds.
    const int before = testing::liveObjects();
    IzySysEnumUnknown* rawItems = nullptr;
    ASSERT_EQ(framework->enumItems(kSearchTarget, &rawItems), S_OK);
    Owned<IzySysEnumUnknown> items(rawItems);
    // The three new objects are the enumerator and one item for each of the two boards.
    EXPECT_EQ(testing::liveObjects(), before + 3);
    IUnknown* fetched[3] = {};
    std::uint32_t count = 0;
    // Three are requested and two exist, so the answer is S_FALSE with a count of 2, and the two
    // fetched items are valid all the same.
    EXPECT_EQ(items->next(3, fetched, &count), S_FALSE);
    ASSERT_EQ(count, 2u);
    // One reference belongs to the enumerator and one to this test. Releasing the enumerator
    // leaves the item alive with the test's reference.
    EXPECT_EQ(testing::referenceCount(fetched[0]), 2u);
    items.reset();
    EXPECT_EQ(testing::referenceCount(fetched[0]), 1u);
    fetched[0]->Release();
    fetched[1]->Release();
    EXPECT_EQ(testing::liveObjects(), before);
}

TEST_F(FrameworkTest, InjectedFailureAnswersForTheGivenNumberOfCalls) {
    // The last argument limits the failure to one call, so the next instantiation works.
    testing::injectFailure(Interface::kEntryPoint, testing::kInstantiateFramework2, E_OUTOFMEMORY, {}, 1);
    IzySysFramework* framework = nullptr;
    EXPECT_EQ(qxsysInstantiateFramework2(1, 0, &framework), E_OUTOFMEMORY);
    EXPECT_EQ(framework, nullptr);
    const auto second = instantiate();
    EXPECT_NE(second, nullptr);

    // Slot 4 of the framework is findItems. No count is given here, and the failure holds for both
    // searches that follow.
    testing::injectFailure(Interface::kFramework, 4, E_FAIL);
    EXPECT_TRUE(findByName(second.get(), L"X", E_FAIL).empty());
    EXPECT_TRUE(findByName(second.get(), L"X", E_FAIL).empty());
}

TEST_F(FrameworkTest, ScriptedOperationFillsItsResultsAndLogsItsArguments) {
    const auto framework = instantiate();
    void* raw = nullptr;
    ASSERT_EQ(framework->QueryInterface(IID_IzySysFramework5, &raw), S_OK);
    Owned<IzySysFramework5> framework5(static_cast<IzySysFramework5*>(raw));
    zySysBStr output = nullptr;
    zySysBStr errorText = nullptr;
    // With neither a reply nor a failure prepared, the operation answers E_NOTIMPL, but the call
    // is logged like the later ones.
    EXPECT_EQ(framework5->queryItemRequest(L"Dev1", 7, &output, &errorText), E_NOTIMPL);

    // Slot 39 is queryItemRequest. The first text of the reply fills the output, and the error
    // text stays null.
    testing::scriptReply(Interface::kFramework, 39, {S_OK, {L"answer"}, {}, {}, {}});
    EXPECT_EQ(framework5->queryItemRequest(L"Dev1", 7, &output, &errorText), S_OK);
    EXPECT_EQ(takeText(output), L"answer");
    EXPECT_EQ(errorText, nullptr);

    // The injected failure wins over the reply scripted before it, and its text goes to the error
    // output.
    testing::injectFailure(Interface::kFramework, 39, E_FAIL, L"device is busy");
    EXPECT_EQ(framework5->queryItemRequest(L"Dev1", 7, &output, &errorText), E_FAIL);
    EXPECT_EQ(takeText(errorText), L"device is busy");

    const auto calls = testing::calls();
    // The three calls are the unprepared, the scripted and the failing one.
    ASSERT_EQ(testing::callCount(Interface::kFramework, 39), 3u);
    EXPECT_EQ(calls.back().texts, std::vector<std::wstring>{L"Dev1"});
    EXPECT_EQ(calls.back().numbers, std::vector<std::uint64_t>{7});
}

TEST_F(FrameworkTest, AnswersItsInterfaceIdentifiers) {
    const auto framework = instantiate();
    // These interfaces form one chain and share an address, so the reference that QueryInterface
    // adds can be released through the framework pointer.
    for (const GUID* chained : {&IID_IUnknown, &IID_IzySysFramework2, &IID_IzySysFramework3,
                                &IID_IzySysFramework4, &IID_IzySysFramework5}) {
        void* answered = nullptr;
        ASSERT_EQ(framework->QueryInterface(*chained, &answered), S_OK);
        EXPECT_EQ(answered, framework.get());
        framework->Release();
    }
    void* extension = nullptr;
    ASSERT_EQ(framework->QueryInterface(IID_IzySysFrameworkExtension, &extension), S_OK);
    // The extension has a function table of its own and so a different address, yet it shares the
    // object's count: 2 is the framework's reference plus this one.
    EXPECT_NE(extension, static_cast<void*>(framework.get()));
    EXPECT_EQ(testing::referenceCount(static_cast<IzySysFrameworkExtension*>(extension)), 2u);
    static_cast<IzySysFrameworkExtension*>(extension)->Release();

    // Starts out pointing at itself, so that the null below proves that a refused query clears its
    // output.
    void* none = &none;
    EXPECT_EQ(framework->QueryInterface(IID_IzySysEnumStringList, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(framework->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
}

// A handler that records what it receives.
class RecordingHandler final : public IzySysNotificationHandler {
public:
    HRESULT QueryInterface(const GUID&, void**) override { return E_NOINTERFACE; }
    // The handler lives on the test's stack, so Release only counts down and deletes nothing. The
    // count starts at 1 for the test's own hold.
    std::uint32_t AddRef() override { return ++count; }
    std::uint32_t Release() override { return --count; }
    HRESULT notify(IUnknown* source, std::uint32_t changeType, IzySysEnumStringList* itemNames) override {
        // Kept without a reference and used only to compare addresses.
        sources.push_back(source);
        types.push_back(changeType);
        zySysBStr name = nullptr;
        // The list is read one name at a time until next answers something other than S_OK, which
        // keeps the names in order.
        while (itemNames->next(1, &name, nullptr) == S_OK)
            names.push_back(takeText(name));
        return S_OK;
    }

    std::atomic<std::uint32_t> count{1};
    std::vector<IUnknown*> sources;
    std::vector<std::uint32_t> types;
    std::vector<std::wstring> names;
};

TEST_F(FrameworkTest, RegisteredHandlerReceivesNotificationsUntilRemoved) {
    RecordingHandler handler;
    {
        const auto framework = instantiate();
        ASSERT_EQ(framework->setNotificationHandler(kSearchTarget, 0, &handler), S_OK);
        // Registration takes a reference: the test's 1 and the framework's 1.
        EXPECT_EQ(handler.count, 2u);
        testing::notifyHandlers(kZySysItemChanged, {L"A", L"B"});
        EXPECT_EQ(handler.sources, std::vector<IUnknown*>{framework.get()});
        EXPECT_EQ(handler.types, std::vector<std::uint32_t>{kZySysItemChanged});
        EXPECT_EQ(handler.names, (std::vector<std::wstring>{L"A", L"B"}));

        // A null handler removes the registered one. It is registered again so that the end of the
        // block can show that releasing the framework removes it too.
        ASSERT_EQ(framework->setNotificationHandler(kSearchTarget, 0, nullptr), S_OK);
        EXPECT_EQ(testing::notificationHandlerCount(), 0u);
        ASSERT_EQ(framework->setNotificationHandler(kSearchTarget, 0, &handler), S_OK);
    }
    EXPECT_EQ(testing::notificationHandlerCount(), 0u);
    // Back to the test's own reference, so the handler may leave the stack with nobody holding it.
    EXPECT_EQ(handler.count, 1u);
}

TEST_F(FrameworkTest, CollectionKeepsItsBagsInOrder) {
    IzySysPropertyBagCollection* raw = nullptr;
    ASSERT_EQ(qxsysCreatePropertyBagCollection(&raw), S_OK);
    Owned<IzySysPropertyBagCollection> collection(raw);
    Owned<IzySysPropertyBag4> first(testing::createBag({{1, std::uint32_t{10}}}));
    Owned<IzySysPropertyBag4> second(testing::createBag({}));
    EXPECT_EQ(collection->addBag(first.get()), S_OK);
    EXPECT_EQ(collection->addBag(second.get()), S_OK);
    // One reference belongs to this test and one to the collection.
    EXPECT_EQ(testing::referenceCount(first.get()), 2u);
    std::uint32_t count = 0;
    EXPECT_EQ(collection->getCount(&count), S_OK);
    EXPECT_EQ(count, 2u);
    IzySysPropertyBag4* answered = nullptr;
    EXPECT_EQ(collection->getBag(1, &answered), S_OK);
    EXPECT_EQ(answered, second.get());
    // getBag adds a reference for the caller, which has to be given back here.
    answered->Release();
    // Positions count from 0, so with two bags 2 is the first one out of range.
    EXPECT_EQ(collection->getBag(2, &answered), E_INVALIDARG);
}

}  // namespace
}  // namespace qxsysapi::test
