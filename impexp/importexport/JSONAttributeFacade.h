#pragma once

#include "impexp/importexport/IviAttributeInterface.h"
#include "impexp/importexport/JSONAttributeContainerInterface.h"

namespace impexp {

// One attribute value of a document, read and written in its container under the facade's key; holds
// no value of its own, so facades of one key see each other's writes. The container must outlive it.
template <class T>
class JSONAttributeFacade : public IviAttributeInterface<T> {
public:
    // Raises 0xBFFA000C when the container holds no element of the key.
    JSONAttributeFacade(JSONAttributeContainerInterface& container, const AttributeKey& key);

    AttributeKey getKey() const override { return key_; }
    std::string getName() const override;
    ViInt32 getType() const override;
    bool wasSetByUser() const override { return true; }
    T getValue() const override;
    void setValue(const T& value) override;

private:
    JSONAttributeContainerInterface* container_;
    AttributeKey key_;
};

}  // namespace impexp
