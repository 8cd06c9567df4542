/*
 * Keeps nodes embedded in callers' records in a red-black tree, with insertion, removal and
 * stepping in order. The head acts as the parent of the root, so climbing parent links ends there
 * and erasing needs no head argument. Insert and erase first change the links, then call a
 * rebalancing loop that recolours and rotates until no red node has a red parent and every path
 * down has the same number of black nodes.
 */
#include "qxslid/utilities/RbTree.h"

namespace qxslid {
namespace {

constexpr std::uintptr_t kBlack = 1;

// Nodes and heads are aligned to at least 2, so bit 0 of an address is free for the colour and
// masking it restores the pointer.
std::uintptr_t parentAddress(const RbTreeNode* node) {
    return node->parentAndColour & ~kBlack;
}

// Nodes and the head both begin with one uintptr_t word.
bool isHead(std::uintptr_t address) {
    // A linked node's first word holds a real parent address and is therefore at least 2. An
    // unlinked node, all zero, would pass for a head and must not be given here.
    return *reinterpret_cast<const std::uintptr_t*>(address) < 2;
}

RbTreeNode* asNode(std::uintptr_t address) {
    return reinterpret_cast<RbTreeNode*>(address);
}

// A null child counts as black, which lets the rebalancing loops test missing children without a
// separate check.
bool isRed(const RbTreeNode* node) {
    return node && (node->parentAndColour & kBlack) == 0;
}

void setBlack(RbTreeNode* node) {
    node->parentAndColour |= kBlack;
}

void setRed(RbTreeNode* node) {
    node->parentAndColour &= ~kBlack;
}

void setParent(RbTreeNode* node, std::uintptr_t parent) {
    node->parentAndColour = parent | (node->parentAndColour & kBlack);
}

// The pointer that links the node into its parent (the head's root for the root).
RbTreeNode** slotOf(RbTreeNode* node) {
    // The parent must still point to the node: when children[0] does not match, the other side is
    // taken without a test.
    const std::uintptr_t parent = parentAddress(node);
    if (isHead(parent))
        return &reinterpret_cast<RbTreeHead*>(parent)->root;
    RbTreeNode* p = asNode(parent);
    return &p->children[p->children[0] == node ? 0 : 1];
}

// Moves the child 1 - d of x into x's place, x becoming its child d.
void rotate(RbTreeNode* x, int d) {
    RbTreeNode* y = x->children[1 - d];
    // The slot is found while x still names its old parent; after the last line x's parent is y.
    // Colours stay with their nodes, so callers recolour.
    RbTreeNode** slot = slotOf(x);
    x->children[1 - d] = y->children[d];
    if (y->children[d])
        setParent(y->children[d], reinterpret_cast<std::uintptr_t>(x));
    setParent(y, parentAddress(x));
    *slot = y;
    y->children[d] = x;
    setParent(x, reinterpret_cast<std::uintptr_t>(y));
}

// The new node is red, so black counts are unchanged and the only possible breach is a red parent
// above it.
void rebalanceAfterInsert(RbTreeNode* node) {
    for (;;) {
        const std::uintptr_t parentWord = parentAddress(node);
        if (isHead(parentWord)) {
            setBlack(node);
            return;
        }
        RbTreeNode* parent = asNode(parentWord);
        if (!isRed(parent))
            return;
        // A red parent is not the root, since the root is kept black, so the grandparent is a node
        // and not the head.
        RbTreeNode* grandparent = asNode(parentAddress(parent));
        const int d = grandparent->children[0] == parent ? 0 : 1;
        RbTreeNode* uncle = grandparent->children[1 - d];
        // Recolouring keeps the black counts but may leave the grandparent red below a red parent,
        // so the check repeats from there.
        if (isRed(uncle)) {
            setBlack(parent);
            setBlack(uncle);
            setRed(grandparent);
            node = grandparent;
            continue;
        }
        // An inner grandchild is first turned outwards. With 10 above 30 and 20 inserted, d is 1:
        // 20 rises over 30 here, then over 10 below, ending black with 10 and 30 red.
        if (parent->children[1 - d] == node) {
            rotate(parent, d);
            parent = node;
        }
        rotate(grandparent, 1 - d);
        setBlack(parent);
        setRed(grandparent);
        return;
    }
}

// Paths through node are one black short. The parent comes separately because node may be null and
// then has no parent link.
void rebalanceAfterErase(RbTreeNode* node, std::uintptr_t parentWord) {
    while (!isHead(parentWord) && !isRed(node)) {
        RbTreeNode* parent = asNode(parentWord);
        // This works for a null node too: the other side still has a black node to match the one
        // removed, so both children cannot be null.
        const int d = parent->children[0] == node ? 0 : 1;
        RbTreeNode* sibling = parent->children[1 - d];
        // Turning a red sibling up gives node a black sibling, which the cases below rely on.
        if (isRed(sibling)) {
            setBlack(sibling);
            setRed(parent);
            rotate(parent, d);
            sibling = parent->children[1 - d];
        }
        // Reddening the sibling makes both sides equally short, so the shortage moves up to the
        // parent; a red parent ends the loop and is blackened.
        if (!isRed(sibling->children[0]) && !isRed(sibling->children[1])) {
            setRed(sibling);
            node = parent;
            parentWord = parentAddress(parent);
            continue;
        }
        if (!isRed(sibling->children[1 - d])) {
            setBlack(sibling->children[d]);
            setRed(sibling);
            rotate(sibling, 1 - d);
            sibling = parent->children[1 - d];
        }
        // The sibling takes over the parent's colour and place, and the parent, now black, adds
        // the missing black on the short side.
        sibling->parentAndColour = parentAddress(sibling) | (parent->parentAndColour & kBlack);
        setBlack(parent);
        setBlack(sibling->children[1 - d]);
        rotate(parent, d);
        return;
    }
    if (node)
        setBlack(node);
}

RbTreeNode* outermost(RbTreeNode* node, int side) {
    while (node->children[side])
        node = node->children[side];
    return node;
}

}  // namespace

void rbTreeInsert(RbTreeHead* head, RbTreeNode* node, RbTreeCompare compare, void* userData) {
    std::uintptr_t parent = reinterpret_cast<std::uintptr_t>(head);
    RbTreeNode** slot = &head->root;
    while (*slot) {
        RbTreeNode* existing = *slot;
        parent = reinterpret_cast<std::uintptr_t>(existing);
        slot = &existing->children[compare(node, existing, userData) ? 0 : 1];
    }
    node->children[0] = node->children[1] = nullptr;
    // An address has bit 0 clear, so storing it bare also makes the node red.
    node->parentAndColour = parent;
    *slot = node;
    rebalanceAfterInsert(node);
}

void rbTreeErase(RbTreeNode* node) {
    RbTreeNode* child;
    std::uintptr_t childParent;
    bool removedBlack;
    if (!node->children[0] || !node->children[1]) {
        child = node->children[0] ? node->children[0] : node->children[1];
        childParent = parentAddress(node);
        removedBlack = !isRed(node);
        *slotOf(node) = child;
        if (child)
            setParent(child, childParent);
    } else {
        // The successor has no smaller child. It takes over the node's place and colour, so the
        // colour lost to the tree is the successor's own.
        RbTreeNode* successor = outermost(node->children[1], 0);
        removedBlack = !isRed(successor);
        child = successor->children[1];
        if (parentAddress(successor) == reinterpret_cast<std::uintptr_t>(node)) {
            // Here the successor moves up with its larger subtree attached, so it is itself the
            // parent where a black may be missing.
            childParent = reinterpret_cast<std::uintptr_t>(successor);
        } else {
            childParent = parentAddress(successor);
            asNode(childParent)->children[0] = child;
            if (child)
                setParent(child, childParent);
            successor->children[1] = node->children[1];
            setParent(successor->children[1], reinterpret_cast<std::uintptr_t>(successor));
        }
        *slotOf(node) = successor;
        successor->parentAndColour = node->parentAndColour;
        successor->children[0] = node->children[0];
        setParent(successor->children[0], reinterpret_cast<std::uintptr_t>(successor));
    }
    *node = RbTreeNode{};
    // Taking out a red node changes no black count, so only a black one needs repair.
    if (removedBlack)
        rebalanceAfterErase(child, childParent);
}

RbTreeNode* rbTreeStep(RbTreeHead* head, RbTreeNode* node, int direction) {
    const int d = direction ? 1 : 0;
    if (!node)
        return head->root ? outermost(head->root, 1 - d) : nullptr;
    if (node->children[d])
        return outermost(node->children[d], 1 - d);
    // With no subtree on the wanted side, climb until the step up comes from the other side; that
    // parent is next in order.
    for (;;) {
        const std::uintptr_t parentWord = parentAddress(node);
        if (isHead(parentWord))
            return nullptr;
        RbTreeNode* parent = asNode(parentWord);
        if (parent->children[d] != node)
            return parent;
        node = parent;
    }
}

}  // namespace qxslid
