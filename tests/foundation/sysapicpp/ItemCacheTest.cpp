/*
 * Tests ItemCache with factories that record or delay its requests. The first refresh loads names
 * only, and an item is built when it is first asked for. Marks for added, removed and changed
 * names wait until the next refresh, which applies them together. Several tests count factory
 * requests to show that no item is built twice and that work left by a failure is done later. The
 * last test checks that marking stays possible while a refresh is building.
 */
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/sysapicpp/HResultException.h"
#include "foundation/sysapicpp/ItemCache.h"
#include "tests/foundation/sysapicpp/StandInFixture.h"

namespace sysapicpp::test {
namespace {

class FakeItem final : public Item {
public:
    explicit FakeItem(std::string name) : name_(std::move(name)) {}
    std::string getName() const override { return name_; }
    void invalidate() override { ++invalidations; }

    // Public so that tests can read it after casting an Item pointer; the cast is valid because
    // FakeFactory makes nothing but FakeItem objects.
    int invalidations = 0;

private:
    std::string name_;
};

// Names the boards it is told about and counts its calls.
class FakeFactory final : public ItemFactory {
public:
    NameList getItemNames() override {
        // Counted before a possible failure, so a failed listing followed by a good one gives 2.
        ++nameCalls;
        if (namingFailures > 0) {
            --namingFailures;
            throw FailException({"fake", 2, "test", nullptr});
        }
        return boards;
    }
    std::vector<ItemHolder> createItems(const NameList& names) override {
        // Recorded before failing or skipping names, so the list shows what the cache asked for,
        // not what it received.
        requested.push_back(names);
        if (failures > 0) {
            --failures;
            throw FailException({"fake", 1, "test", nullptr});
        }
        std::vector<ItemHolder> holders;
        // A name in gone is left out without an error, so the result can be shorter than the
        // request.
        for (const std::string& name : names)
            if (!gone.contains(name))
                holders.push_back(SharedPtrHelper<Item>::create(std::make_shared<FakeItem>(name)));
        return holders;
    }

    NameList boards;
    // Boards whose items the factory no longer makes.
    std::set<std::string> gone;
    // The next calls of createItems that fail.
    int failures = 0;
    int namingFailures = 0;
    int nameCalls = 0;
    std::vector<NameList> requested;
};

class ItemCacheTest : public ::testing::Test {
protected:
    // May build the item as a side effect. The holder is temporary, so the raw pointer is good
    // only while the cache itself keeps the item.
    Item* itemOf(const std::string& name) { return cache.getItem(name)->get().get(); }
    NameList names() {
        NameList out;
        cache.getItemNames(out);
        return out;
    }

    // Must stay declared before cache, which refers to it and is destroyed first.
    FakeFactory factory;
    ItemCache cache{factory};
};

TEST_F(ItemCacheTest, FirstRefreshLoadsTheFactoryListAndDropsEarlierMarks) {
    factory.boards = {"PXI1Slot3", "PXI1Slot2"};
    cache.markAdded("ignored");
    cache.markRemoved("PXI1Slot2");
    cache.markChanged("PXI1Slot3");
    EXPECT_TRUE(cache.isEmpty());
    EXPECT_TRUE(names().empty());
    cache.refresh();
    // All three earlier marks were dropped: "ignored" is absent, PXI1Slot2 is still listed, and
    // PXI1Slot3 is not invalidated when built below.
    EXPECT_EQ(names(), (NameList{"PXI1Slot2", "PXI1Slot3"}));
    EXPECT_TRUE(factory.requested.empty()) << "listing builds no item";
    EXPECT_EQ(static_cast<FakeItem*>(itemOf("PXI1Slot3"))->invalidations, 0);
    ASSERT_EQ(factory.requested.size(), 1u);
    EXPECT_EQ(factory.requested[0], NameList{"PXI1Slot3"});
    cache.refresh();
    // The list is requested once; a second refresh without marks asks the factory for nothing.
    EXPECT_EQ(factory.nameCalls, 1);
    EXPECT_EQ(factory.requested.size(), 1u);
}

TEST_F(ItemCacheTest, AListedItemIsMadeOnceWhenFirstAskedForAndDroppedWhenItsBoardIsGone) {
    factory.boards = {"A", "B", "C"};
    cache.refresh();
    Item* a = itemOf("A");
    EXPECT_EQ(itemOf("A"), a);
    // Only A has been built, so it alone is invalidated. B is still just a name and will be made
    // fresh anyway.
    cache.markChanged(NameList{"A", "B"});
    cache.refresh();
    EXPECT_EQ(static_cast<FakeItem*>(a)->invalidations, 1);
    factory.failures = 1;
    EXPECT_THROW(cache.getItem("B"), FailException);
    EXPECT_EQ(names(), (NameList{"A", "B", "C"})) << "a failed making keeps the name";
    // Unlike the failure above, an answer without B means that the board no longer exists, so the
    // name leaves the list as well.
    factory.gone = {"B"};
    EXPECT_THROW(cache.getItem("B"), ItemNotExistException);
    EXPECT_EQ(names(), (NameList{"A", "C"}));
    // A snapshot needs every listed item and builds those still missing: A is reused and C
    // requested.
    const std::vector<ItemHolder> all = cache.snapshotItems();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->get().get(), a);
    EXPECT_EQ(factory.requested.back(), NameList{"C"}) << "only the items not made yet";
}

TEST_F(ItemCacheTest, FirstRefreshWithoutItemsNeverCreates) {
    cache.refresh();
    EXPECT_TRUE(cache.isEmpty());
    EXPECT_TRUE(factory.requested.empty());
}

TEST_F(ItemCacheTest, MarksApplyRemovalsChangesThenOneCreationOfTheNamesNotHeld) {
    factory.boards = {"A", "B"};
    cache.refresh();
    Item* a = itemOf("A");
    Item* b = itemOf("B");
    cache.markRemoved("missing");
    cache.notifyChange(3, NameList{"B", "missing"});
    // A is already held, so marking it as added must neither replace it nor request it again.
    cache.markAdded(NameList{"A", "C"});
    cache.markAdded("D");
    cache.refresh();
    EXPECT_EQ(names(), (NameList{"A", "B", "C", "D"}));
    EXPECT_EQ(itemOf("A"), a);
    EXPECT_EQ(itemOf("B"), b);
    EXPECT_EQ(static_cast<FakeItem*>(b)->invalidations, 1);
    ASSERT_EQ(factory.requested.size(), 3u);
    // The first two requests came from itemOf for A and B. The refresh then builds both new names
    // in one request, unlike the first load, which only lists.
    EXPECT_EQ(factory.requested[2], (NameList{"C", "D"}));
    cache.markAdded(NameList{"B", "D"});
    cache.refresh();
    EXPECT_EQ(factory.requested.size(), 3u) << "every item is built once";
}

TEST_F(ItemCacheTest, AFailedFirstLoadIsDoneAgainByTheNextRefresh) {
    factory.boards = {"A", "B"};
    factory.namingFailures = 1;
    EXPECT_THROW(cache.refresh(), FailException);
    EXPECT_TRUE(cache.isEmpty());
    cache.refresh();
    EXPECT_EQ(names(), (NameList{"A", "B"}));
    EXPECT_EQ(factory.nameCalls, 2);
}

TEST_F(ItemCacheTest, AFailedCreationKeepsItsNamesForTheNextRefresh) {
    factory.boards = {"A"};
    cache.refresh();
    cache.markAdded(NameList{"B", "C"});
    cache.markRemoved("A");
    factory.failures = 1;
    EXPECT_THROW(cache.refresh(), FailException);
    // Removals are applied before the creation starts and are not undone when it throws; B and C
    // are not listed until they are built.
    EXPECT_EQ(names(), NameList{}) << "the removal before the failure holds";
    cache.markAdded("D");
    cache.refresh();
    EXPECT_EQ(names(), (NameList{"B", "C", "D"}));
    // The names left over from the failure and the newly marked D go out together in a single
    // request.
    EXPECT_EQ(factory.requested.back(), (NameList{"B", "C", "D"}));
}

TEST_F(ItemCacheTest, GetOrCreateBuildsOnlyThatItemAndKeepsIt) {
    factory.boards = {"A"};
    cache.refresh();
    cache.markAdded("B");
    const ItemHolder made = cache.getOrCreateItem("C");
    EXPECT_EQ(made->get()->getName(), "C");
    EXPECT_EQ(factory.requested.back(), NameList{"C"});
    EXPECT_EQ(cache.getOrCreateItem("C")->get(), made->get());
    EXPECT_EQ(cache.getOrCreateItem("A")->get().get(), itemOf("A"));
    // One request for C and one for A; the repeated calls found the items already held.
    EXPECT_EQ(factory.requested.size(), 2u);
    EXPECT_FALSE(cache.contains("B")) << "other pending work waits for a refresh";
}

TEST_F(ItemCacheTest, RemovedAndAddedAgainGivesANewItem) {
    factory.boards = {"A"};
    cache.refresh();
    const ItemHolder old = cache.getItem("A");
    // Type 2 marks a removal and type 1 an addition. Both wait for the same refresh, which removes
    // first and therefore builds a new item.
    cache.notifyChange(2, "A");
    cache.notifyChange(1, "A");
    cache.refresh();
    // Comparing addresses is meaningful because old keeps the first item alive, so its memory
    // cannot be reused for the new one.
    EXPECT_NE(itemOf("A"), old->get().get());
    EXPECT_EQ(old->get()->getName(), "A");
}

TEST_F(ItemCacheTest, HolderOutlivesItsEntry) {
    factory.boards = {"A"};
    cache.refresh();
    const ItemHolder held = cache.getItem("A");
    cache.markRemoved("A");
    cache.refresh();
    EXPECT_FALSE(cache.contains("A"));
    // The holder shares ownership, so removing the entry ends the cache's part only.
    EXPECT_EQ(held->get()->getName(), "A");
}

TEST_F(ItemCacheTest, MissingNameRaisesItemNotExist) {
    cache.refresh();
    try {
        cache.getItem("nothing");
        FAIL() << "no exception";
    } catch (const ItemNotExistException& error) {
        EXPECT_EQ(error.hresult(), static_cast<HRESULT>(0x80040375u));
        EXPECT_EQ(siteOf(error), expectedSite("ItemCache.h", 47));
    }
}

TEST_F(ItemCacheTest, ChangeTypeFourIsUnexpectedAndOthersDoNothing) {
    factory.boards = {"A"};
    cache.refresh();
    // The exception comes from notifyChange itself, not from the next refresh, and no mark for B
    // is left behind. Both the single-name and the list form behave so.
    EXPECT_THROW(cache.notifyChange(4, "B"), UnexpectedException);
    try {
        cache.notifyChange(4, NameList{"B"});
        FAIL() << "no exception";
    } catch (const UnexpectedException& error) {
        EXPECT_EQ(error.hresult(), static_cast<HRESULT>(0x8000FFFFu));
        EXPECT_EQ(siteOf(error), expectedSite("ItemCache.h", 152));
    }
    cache.notifyChange(0, "A");
    cache.notifyChange(5, NameList{"A"});
    cache.refresh();
    EXPECT_EQ(names(), NameList{"A"});
    EXPECT_TRUE(factory.requested.empty());
}

TEST_F(ItemCacheTest, NamesAppendAndCompareByteWise) {
    factory.boards = {"dev", "Dev", "De"};
    cache.refresh();
    NameList out{"first"};
    cache.getItemNames(out);
    // Names are appended after what the caller already has. Upper case sorts first, as D is 0x44
    // and d is 0x64, and De precedes Dev as its prefix.
    EXPECT_EQ(out, (NameList{"first", "De", "Dev", "dev"}));
    const std::vector<ItemHolder> snapshot = cache.snapshotItems();
    ASSERT_EQ(snapshot.size(), 3u);
    EXPECT_EQ(snapshot[0]->get()->getName(), "De");
}

// A factory that keeps building items until the test lets it finish.
class BlockingFactory final : public ItemFactory {
public:
    NameList getItemNames() override { return {"A"}; }
    std::vector<ItemHolder> createItems(const NameList&) override {
        // A promise can be set only once, so this factory supports a single build; a second call
        // would throw.
        building.set_value();
        finish.get_future().wait();
        return {};
    }

    std::promise<void> building;
    std::promise<void> finish;
};

TEST(ItemCacheConcurrency, MarksDoNotWaitForARefreshThatBuildsItems) {
    BlockingFactory factory;
    ItemCache cache(factory);
    // This refresh only lists A and does not block. The mark for B is what makes the next refresh
    // enter createItems.
    cache.refresh();
    cache.markAdded("B");
    auto refreshing = std::async(std::launch::async, [&cache] { cache.refresh(); });
    // Waits until the other thread is inside the factory, so that the marks below really fall into
    // a running build.
    factory.building.get_future().wait();
    auto marking = std::async(std::launch::async, [&cache] {
        cache.markAdded("B");
        cache.notifyChange(2, "C");
    });
    // Must stay a non-fatal check: if marking hangs, the test still has to go on and release the
    // factory, or the futures would block forever in their destructors.
    EXPECT_EQ(marking.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    factory.finish.set_value();
    refreshing.get();
}

}  // namespace
}  // namespace sysapicpp::test
