/*
 * Steps through a session's attributes and, within each, through the instances of its repeated
 * capability, asking the factory for one facade per step. The id walker picks the attribute,
 * loadAttribute starts on its first instance, and the increment moves to further instances until
 * the engine gives no name.
 */
#include "impexp/importexport/SessionAttributeIterator.h"

namespace impexp {

SessionAttributeIterator SessionAttributeIterator::begin(miivi::IviWrapperInterface& wrapper,
                                                         const AttributeFacadeFactoryInterface& factory) {
    SessionAttributeIterator iterator(wrapper, factory, SessionAttributeIdIterator::begin(wrapper));
    if (iterator.walker_ != SessionAttributeIdIterator::end(wrapper))
        iterator.loadAttribute();
    return iterator;
}

SessionAttributeIterator SessionAttributeIterator::end(miivi::IviWrapperInterface& wrapper,
                                                       const AttributeFacadeFactoryInterface& factory) {
    return SessionAttributeIterator(wrapper, factory, SessionAttributeIdIterator::end(wrapper));
}

// A null name becomes empty text, which the increment reads as the end of the instances.
std::string SessionAttributeIterator::instanceName(std::int32_t position) const {
    ViConstString name = nullptr;
    wrapper_->GetNthRepCapName(repCapName_.c_str(), position, &name, false);
    return name ? name : "";
}

void SessionAttributeIterator::loadAttribute() {
    ViConstString repCapName = nullptr;
    wrapper_->GetAttributeRepCapName(*walker_, &repCapName, false);
    repCapName_ = repCapName ? repCapName : "";
    // Instances count from 1; 0 marks an attribute without a repeated capability.
    instance_ = repCapName_.empty() ? 0 : 1;
    const std::string channel = repCapName_.empty() ? std::string() : instanceName(instance_);
    facade_ = factory_->create({*walker_, channel});
}

void SessionAttributeIterator::nextAttribute() {
    ++walker_;
    if (walker_ != SessionAttributeIdIterator::end(*wrapper_)) {
        loadAttribute();
        return;
    }
    // Equality compares every field, so these must return to the values end() has, or a loop up to
    // end() would not stop.
    facade_.reset();
    repCapName_.clear();
    instance_ = 0;
}

SessionAttributeIterator& SessionAttributeIterator::operator++() {
    if (repCapName_.empty()) {
        nextAttribute();
        return *this;
    }
    // With two instances, the step from 2 asks for 3, gets no name and goes on to the next
    // attribute.
    const std::string channel = instanceName(++instance_);
    if (channel.empty()) {
        nextAttribute();
        return *this;
    }
    // The walker names the attribute: the current facade may be empty.
    facade_ = factory_->create({*walker_, channel});
    return *this;
}

}  // namespace impexp
