/*
 * Steps through a container by position and caches the current element's id and channel. Position
 * changes go through moveTo, which folds whatever lies past the last element into one end state.
 */
#include "impexp/importexport/JSONAttributeIterator.h"

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"

namespace impexp {

JSONAttributeIterator::JSONAttributeIterator(const JSONAttributeContainerInterface& container,
                                             const AttributeFacadeFactoryInterface& factory,
                                             std::size_t position)
    : container_(&container), factory_(&factory), position_(position) {
    moveTo(position);
}

void JSONAttributeIterator::moveTo(std::size_t position) {
    if (position < container_->size()) {
        const AttributeKey key = container_->getKeyAt(position);
        position_ = position;
        currentId_ = static_cast<std::int32_t>(key.id);
        currentChannel_ = key.channel;
        return;
    }
    // The defaulted operator== compares the cached id and channel too, so both are reset;
    // leftovers would make two end iterators differ.
    position_ = kEndPosition;
    currentId_ = 0;
    currentChannel_.clear();
}

// Advancing needs this guard: kEndPosition + 1 wraps to 0 and would restart the walk at the first
// element.
void JSONAttributeIterator::refuseAtEnd() const {
    if (position_ == kEndPosition)
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorOutOfRange, qxerr::kNoEntries);
}

boost::shared_ptr<IviAttributeBaseInterface> JSONAttributeIterator::operator*() const {
    refuseAtEnd();
    return factory_->create({static_cast<ViAttr>(currentId_), currentChannel_});
}

JSONAttributeIterator& JSONAttributeIterator::operator++() {
    refuseAtEnd();
    moveTo(position_ + 1);
    return *this;
}

}  // namespace impexp
