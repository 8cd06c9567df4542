#pragma once

#include <boost/noncopyable.hpp>

#include "impexp/importexport/AttributeFacadeFactoryInterface.h"
#include "impexp/importexport/GetAttributeHelperInterface.h"
#include "miivi/iviwrapper/IviWrapperInterface.h"

namespace impexp {

// Makes the session facade of a key by the engine's type of the attribute. The adapter and the reader
// are not owned and must outlive the factory and every facade it made.
class AttributeFacadeFactory : public AttributeFacadeFactoryInterface, private boost::noncopyable {
public:
    AttributeFacadeFactory(miivi::IviWrapperInterface& wrapper, GetAttributeHelperInterface& reader)
        : wrapper_(&wrapper), reader_(&reader) {}

    // An empty pointer, and no error, for a type code outside the seven.
    boost::shared_ptr<IviAttributeBaseInterface> create(const AttributeKey& key) const override;

private:
    miivi::IviWrapperInterface* wrapper_;
    GetAttributeHelperInterface* reader_;
};

}  // namespace impexp
