#pragma once

#include <cstdint>

#include "frameworks/atat/attributes/Attribute.h"
#include "frameworks/midt/attributes/ComputedAttributeInterface.h"
#include "frameworks/midt/dependency/AttributeDependencies.h"

namespace midt::internal {

// The attribute object of an attribute node: an attribute that marks the node's desired vertex, and with it
// everything downstream, whenever it becomes dirty.
template <typename T>
class AttributeWrapper : public atat::Attribute<T>, public ComputedAttributeInterface {
public:
    // Dirty from the start: the tree has not taken the attribute in yet.
    AttributeWrapper(std::uint32_t id, const char* channelName, const T& defaultValue, atat::Range<T>* range,
                     atat::Getter<T>* getter, atat::Setter<T>* setter)
        : atat::Attribute<T>(id, channelName, true, defaultValue, range, getter, setter) {}

    // Set once, by the node, before anything can change the attribute.
    void setVertices(DesiredDependency& desired, Dependency& coerced) {
        desiredDependency_ = &desired;
        coercedVertex_ = &coerced;
    }

    void setDirty(bool dirty) override {
        if (dirty && desiredDependency_)
            desiredDependency_->markResolveRequired();
        atat::Attribute<T>::setDirty(dirty);
    }

    // A vertex's writers are its inputs; the coerced vertex's include the desired vertex.
    void markWritersResolveRequired() override {
        if (!desiredDependency_)
            return;
        for (Dependency* vertex : {&desiredDependency_->getDependency(), coercedVertex_}) {
            for (Dependency* writer : vertex->getInputs())
                writer->markResolveRequired();
        }
    }

private:
    DesiredDependency* desiredDependency_ = nullptr;
    Dependency* coercedVertex_ = nullptr;
};

}  // namespace midt::internal
