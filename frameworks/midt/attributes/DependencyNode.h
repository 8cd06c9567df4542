#pragma once

#include <memory>
#include <utility>

#include "frameworks/midt/attributes/AttributeNode.h"
#include "frameworks/midt/attributes/AttributeWrapper.h"

namespace midt::internal {

// Owns the attribute object of an attribute node and ties its dirty flag to the node's desired vertex, and
// its builders to both of the node's vertices.
template <typename T>
class DependencyNode : public AttributeNode<T> {
protected:
    explicit DependencyNode(std::unique_ptr<AttributeWrapper<T>> attribute)
        : AttributeNode<T>(*attribute), ownedAttribute_(std::move(attribute)) {
        ownedAttribute_->setVertices(this->desiredVertex(), this->getDependencyEnabled().getDependency());
    }

    AttributeWrapper<T>& ownedAttribute() { return *ownedAttribute_; }

private:
    std::unique_ptr<AttributeWrapper<T>> ownedAttribute_;
};

}  // namespace midt::internal
