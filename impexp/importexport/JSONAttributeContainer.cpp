/*
 * Serves a document's attribute list by key and by position. Keyed calls go through find and then
 * lookup, which turns a miss into an error; the typed getters and setters add element, which casts
 * to the concrete value holder. An element is appended unset and gets its value from a later set
 * call under the same key.
 */
#include "impexp/importexport/JSONAttributeContainer.h"

#include "foundation/qxerr/ErrorCatalogue.h"
#include "impexp/importexport/ImportExportErrors.h"

namespace impexp {

// The pointer is borrowed from the list's unique_ptr. Later appends leave it valid, since they
// move the owning pointers and not the elements.
IviAttributeBaseInterface* JSONAttributeContainer::find(const AttributeKey& key) const {
    for (const auto& attribute : *attributes_) {
        if (attribute->getKey() == key)
            return attribute.get();
    }
    return nullptr;
}

// Callers may use the result unchecked, because a null from find raises here. The error is given
// the id only, not the channel.
IviAttributeBaseInterface& JSONAttributeContainer::lookup(const AttributeKey& key) const {
    IviAttributeBaseInterface* attribute = find(key);
    if (attribute == nullptr)
        detail::throwInvalidAttribute(key.id, QXERR_ENTRY_SITE(qxerr::catalogue::ERR_INVALID_ATTRIBUTE));
    return *attribute;
}

template <class T>
JSONAttribute<T>& JSONAttributeContainer::element(const AttributeKey& key) const {
    // The reference form of dynamic_cast throws on a mismatch, so a setter of the wrong type
    // leaves the stored value untouched.
    return dynamic_cast<JSONAttribute<T>&>(lookup(key));
}

ViInt32 JSONAttributeContainer::getType(const AttributeKey& key) const {
    return lookup(key).getType();
}

std::string JSONAttributeContainer::getName(const AttributeKey& key) const {
    return lookup(key).getName();
}

bool JSONAttributeContainer::contains(const AttributeKey& key) const {
    return find(key) != nullptr;
}

std::size_t JSONAttributeContainer::size() const {
    return attributes_->size();
}

AttributeKey JSONAttributeContainer::getKeyAt(std::size_t position) const {
    // With 3 elements, positions 0 to 2 pass and 3 raises.
    if (position >= attributes_->size()) {
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorOutOfRange, [](qxerr::ElaborationBuilder& elaboration) {
            elaboration.addComment("Index out of range for attributeVector.");
        });
    }
    return (*attributes_)[position]->getKey();
}

void JSONAttributeContainer::addAttribute(const AttributeKey& key, ViInt32 type, const std::string& name) {
    // The run-time code picks T here. The boolean answer is dropped, which is why an unknown code
    // passes silently.
    visitIviValueType(type, [&]<class T>(std::type_identity<T>) {
        attributes_->push_back(std::make_unique<JSONAttribute<T>>(key, name));
    });
}

#define IMPEXP_IVI_VALUE_TYPE(Type, Suffix, typeCode)                                      \
    void JSONAttributeContainer::get##Suffix(const AttributeKey& key, Type& value) const { \
        value = element<Type>(key).storedValue();                                          \
    }                                                                                      \
    void JSONAttributeContainer::set##Suffix(const AttributeKey& key, const Type& value) { \
        element<Type>(key).store(value);                                                   \
    }
#include "impexp/importexport/IviValueTypes.def"
#undef IMPEXP_IVI_VALUE_TYPE

}  // namespace impexp
