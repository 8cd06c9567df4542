// The intrusive red-black tree: order, stepping both ways, stability of equal keys and the balance
// invariants after every change.
#include "qxslid/utilities/RbTree.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace qxslidtest {
namespace {

using namespace qxslid;

struct Item : RbTreeNode {
    int key = 0;
    int serial = 0;
};

// Strict less-than, so two equal keys compare false whichever comes first. The insertion-order
// test below depends on this: with <= a new item would count as lying before its equals.
bool byKey(const RbTreeNode* node, const RbTreeNode* existing, void*) {
    return static_cast<const Item*>(node)->key < static_cast<const Item*>(existing)->key;
}

// A null child counts as black. The lowest bit of parentAndColour is the colour, 1 for black, and
// the remaining bits are the parent's address.
bool isBlack(const RbTreeNode* node) {
    return !node || (node->parentAndColour & 1) != 0;
}

// The black height of the subtree, or -1 when a rule is broken (a red node with a red child, unequal
// black heights, a child whose parent link is wrong).
int blackHeight(const RbTreeNode* node) {
    // An empty subtree counts 1, so a sound tree yields at least 1 even after the last erase, and
    // a result above 0 means no rule is broken.
    if (!node)
        return 1;
    for (const RbTreeNode* child : node->children) {
        if (child && (child->parentAndColour & ~std::uintptr_t{1}) != reinterpret_cast<std::uintptr_t>(node))
            return -1;
        if (child && !isBlack(node) && !isBlack(child))
            return -1;
    }
    const int left = blackHeight(node->children[0]);
    const int right = blackHeight(node->children[1]);
    // A broken right side needs no test of its own: -1 differs from a left height that has passed
    // the first check.
    if (left < 0 || left != right)
        return -1;
    return left + (isBlack(node) ? 1 : 0);
}

// Direction 1 walks in ascending order and 0 in descending; stepping from null yields the first
// node of that direction.
std::vector<int> keys(RbTreeHead& head, int direction) {
    std::vector<int> result;
    for (RbTreeNode* node = rbTreeStep(&head, nullptr, direction); node;
         node = rbTreeStep(&head, node, direction))
        result.push_back(static_cast<Item*>(node)->key);
    return result;
}

TEST(RbTreeTest, StaysOrderedAndBalancedThroughInsertsAndErases) {
    // Sized once and never grown, because the tree links the items by address and a reallocation
    // would leave those links dangling.
    std::vector<Item> items(300);
    std::vector<int> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    // The fixed seed repeats the same orders on each run, so a failure can be reproduced.
    std::mt19937 random(7);
    std::shuffle(order.begin(), order.end(), random);
    RbTreeHead head;
    for (int index : order) {
        items[index].key = index;
        rbTreeInsert(&head, &items[index], byKey, nullptr);
        ASSERT_GT(blackHeight(head.root), 0);
    }
    EXPECT_TRUE(isBlack(head.root));
    // The root's parent link holds the head's address plus the black bit. blackHeight checks only
    // the links of children, so the root's is checked here.
    EXPECT_EQ(head.root->parentAndColour, reinterpret_cast<std::uintptr_t>(&head) | 1);
    std::vector<int> ascending(items.size());
    std::iota(ascending.begin(), ascending.end(), 0);
    EXPECT_EQ(keys(head, 1), ascending);
    EXPECT_EQ(keys(head, 0), std::vector<int>(ascending.rbegin(), ascending.rend()));

    std::shuffle(order.begin(), order.end(), random);
    std::vector<int> left = ascending;
    for (int index : order) {
        rbTreeErase(&items[index]);
        left.erase(std::find(left.begin(), left.end(), index));
        EXPECT_EQ(items[index].parentAndColour, 0u);
        EXPECT_EQ(items[index].children[0], nullptr);
        EXPECT_EQ(items[index].children[1], nullptr);
        ASSERT_GT(blackHeight(head.root), 0);
        // The full walk is compared only at 250, 200, 150, 100, 50 and 0 items left; the balance
        // is checked after each erase.
        if (left.size() % 50 == 0) {
            EXPECT_EQ(keys(head, 1), left);
        }
    }
    EXPECT_EQ(head.root, nullptr);
    EXPECT_EQ(rbTreeStep(&head, nullptr, 1), nullptr);
    EXPECT_EQ(rbTreeStep(&head, nullptr, 0), nullptr);
}

TEST(RbTreeTest, EqualKeysKeepTheirInsertionOrder) {
    std::vector<Item> items(20);
    RbTreeHead head;
    for (int i = 0; i < 20; ++i) {
        items[i].key = i % 3;
        items[i].serial = i;
        rbTreeInsert(&head, &items[i], byKey, nullptr);
    }
    std::vector<int> serials;
    for (RbTreeNode* node = rbTreeStep(&head, nullptr, 1); node; node = rbTreeStep(&head, node, 1))
        serials.push_back(static_cast<Item*>(node)->serial);
    // Keys are i % 3, so serials 0, 3, ... 18 share key 0, then come those of key 1 and key 2,
    // each run in rising serial order.
    EXPECT_EQ(serials,
              (std::vector<int>{0, 3, 6, 9, 12, 15, 18, 1, 4, 7, 10, 13, 16, 19, 2, 5, 8, 11, 14, 17}));
}

}  // namespace
}  // namespace qxslidtest
