/*
 * Maps attribute ids to shared text retargeters, with a default member answering for ids that were
 * not registered.
 */
#include "impexp/importexport/AttributeValueRetargeterMap.h"

#include <utility>

namespace impexp {

void AttributeValueRetargeterMap::addRetargeter(ViAttr id,
                                                boost::shared_ptr<StringValueRetargeter> retargeter) {
    // A null pointer is never stored, so getRetargeter may dereference what it finds.
    if (retargeter)
        retargeters_.emplace(id, std::move(retargeter));
}

const StringValueRetargeter& AttributeValueRetargeterMap::getRetargeter(ViAttr id) const {
    const auto found = retargeters_.find(id);
    if (found == retargeters_.end())
        return defaultRetargeter_;
    return *found->second;
}

}  // namespace impexp
