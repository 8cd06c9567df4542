/*
 * Deletes and hands over cJSON trees; move assignment releases the source before resetting the
 * target, so a self-move ends with the tree still owned.
 */
#include "config-plugin/qxjsonlh/OwnedNode.h"

#include <cjson/cJSON.h>

namespace qxjsonlh {

OwnedNode::~OwnedNode() {
    cJSON_Delete(node_);
}

OwnedNode& OwnedNode::operator=(OwnedNode&& other) noexcept {
    reset(other.release());
    return *this;
}

void OwnedNode::reset(cJSON* node) noexcept {
    if (node == node_)
        return;
    cJSON_Delete(node_);
    node_ = node;
}

cJSON* OwnedNode::release() noexcept {
    cJSON* node = node_;
    node_ = nullptr;
    return node;
}

}  // namespace qxjsonlh
