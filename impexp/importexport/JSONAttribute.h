#pragma once

#include <boost/noncopyable.hpp>
#include <memory>
#include <string>
#include <vector>

#include "impexp/importexport/IviAttributeInterface.h"
#include "impexp/importexport/IviValueTypes.h"

namespace impexp {

// One attribute value of a document. Its value is reached through the container (JSONAttributeContainer);
// until first set it holds the value-initialised T (0, 0.0, "", null). Every document value counts as
// set by the user.
template <class T>
class JSONAttribute : public IviAttributeBaseInterface, private boost::noncopyable {
public:
    JSONAttribute(const AttributeKey& key, const std::string& name) : key_(key), name_(name) {}

    AttributeKey getKey() const override { return key_; }
    std::string getName() const override { return name_; }
    ViInt32 getType() const override { return type_; }
    bool wasSetByUser() const override { return true; }

    const T& storedValue() const { return value_; }
    bool isSet() const { return isSet_; }
    void store(const T& value) {
        value_ = value;
        isSet_ = true;
    }

private:
    AttributeKey key_;
    bool isSet_ = false;
    T value_{};
    ViInt32 type_ = IviValueType<T>::code;
    std::string name_;
};

// The document's attribute values in the order they were added; owned by the "attributes" entity of one
// import or export call, which outlives the container, the iterators and the facades over it.
using JSONAttributeList = std::vector<std::unique_ptr<IviAttributeBaseInterface>>;

}  // namespace impexp
