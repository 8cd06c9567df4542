#pragma once

#include <boost/noncopyable.hpp>

#include "impexp/importexport/JSONAttribute.h"
#include "impexp/importexport/JSONAttributeContainerInterface.h"

namespace impexp {

// The container over a document's attribute list, which it neither owns nor deletes. Lookups walk the
// list in order; an equal key added twice stays behind the first and is reached by position only.
class JSONAttributeContainer : public JSONAttributeContainerInterface, private boost::noncopyable {
public:
    explicit JSONAttributeContainer(JSONAttributeList& attributes) : attributes_(&attributes) {}

    ViInt32 getType(const AttributeKey& key) const override;
    std::string getName(const AttributeKey& key) const override;
    bool contains(const AttributeKey& key) const override;
    std::size_t size() const override;
    // Raises 0xBFFA916E at or beyond size().
    AttributeKey getKeyAt(std::size_t position) const override;
    void addAttribute(const AttributeKey& key, ViInt32 type, const std::string& name) override;

#define IMPEXP_IVI_VALUE_TYPE(Type, Suffix, typeCode)                      \
    void get##Suffix(const AttributeKey& key, Type& value) const override; \
    void set##Suffix(const AttributeKey& key, const Type& value) override;
#include "impexp/importexport/IviValueTypes.def"
#undef IMPEXP_IVI_VALUE_TYPE

private:
    IviAttributeBaseInterface* find(const AttributeKey& key) const;
    IviAttributeBaseInterface& lookup(const AttributeKey& key) const;
    template <class T>
    JSONAttribute<T>& element(const AttributeKey& key) const;

    JSONAttributeList* attributes_;
};

}  // namespace impexp
