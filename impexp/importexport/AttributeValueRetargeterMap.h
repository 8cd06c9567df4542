#pragma once

#include <boost/shared_ptr.hpp>
#include <map>
#include <string>

#include <boost/noncopyable.hpp>
#include "impexp/importexport/AttributeValueRetargeterInterface.h"
#include "impexp/importexport/NullAttributeValueRetargeter.h"
#include "platform/ivi/IviTypes.h"

namespace impexp {

using StringValueRetargeter = AttributeValueRetargeterInterface<std::string>;

// The text-value retargeter of each attribute id; ids without one get a retargeter that changes nothing.
class AttributeValueRetargeterMap : private boost::noncopyable {
public:
    AttributeValueRetargeterMap() = default;
    virtual ~AttributeValueRetargeterMap() = default;

    // The first registration for an id stays; later ones are dropped.
    virtual void addRetargeter(ViAttr id, boost::shared_ptr<StringValueRetargeter> retargeter);
    virtual const StringValueRetargeter& getRetargeter(ViAttr id) const;

private:
    std::map<ViAttr, boost::shared_ptr<StringValueRetargeter>> retargeters_;
    NullAttributeValueRetargeter<std::string> defaultRetargeter_;
};

}  // namespace impexp
