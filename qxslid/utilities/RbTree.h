#pragma once

#include <cstdint>

// An intrusive red-black tree: callers embed a node in each record and the tree links the nodes without
// allocating. The owner serialises all operations on one tree.
namespace qxslid {

// The parent's address with the colour in bit 0 (1 black, 0 red); children[0] is the smaller side.
// An unlinked node is all zero.
struct alignas(2) RbTreeNode {
    std::uintptr_t parentAndColour = 0;
    RbTreeNode* children[2] = {nullptr, nullptr};
};

// top is always 0 or 1, so a parent address whose first word is below 2 is the head. The root's parent
// is the head.
struct alignas(2) RbTreeHead {
    std::uintptr_t top = 0;
    RbTreeNode* root = nullptr;
};

// compare(new node, existing node, user data): true sends the new node to the smaller side, so equal
// nodes go after the existing ones.
using RbTreeCompare = bool (*)(const RbTreeNode* node, const RbTreeNode* existing, void* userData);

void rbTreeInsert(RbTreeHead* head, RbTreeNode* node, RbTreeCompare compare, void* userData);
// Unlinks the node (the head is found through the parent links) and clears its fields.
void rbTreeErase(RbTreeNode* node);
// Direction 1: the next node in ascending order, the first for a null node; direction 0 the other way.
// Null past either end.
RbTreeNode* rbTreeStep(RbTreeHead* head, RbTreeNode* node, int direction);

}  // namespace qxslid
