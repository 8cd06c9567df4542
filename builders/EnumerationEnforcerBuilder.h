#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "attributes/table/AttributeEnumerationCheck.h"
#include "attributes/table/TerminalNameCheck.h"
#include "builders/utilities/AttributeErrorInfo.h"
#include "frameworks/midt/accessors/AttributeDesiredReaderAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"

namespace qxVelmarQXFgenPlugin {

// Refuses, as checkEnumeratedValue does, a value of an enumerated attribute outside its enumeration; a
// value of any other type passes.
template <typename T>
void checkEnumeration(const AttributeIdentity& attribute, const T& value) {
    if constexpr (std::is_enum_v<T> || std::is_same_v<T, int>)
        checkEnumeratedValue(attribute.id, attribute.channelName, static_cast<std::int32_t>(value));
}

// Keeps an enumerated attribute inside its enumeration, or a terminal attribute to the names it takes:
// every resolve refuses another desired value with 0xBFFA0010, listing the valid ones.
//
// Thread: that of the tree.
template <typename T>
class EnumerationEnforcerBuilder : public midt::BuilderBase {
public:
    EnumerationEnforcerBuilder(midt::Dependency& parent,
                               midt::DesiredReaderAttributeRecruiterInterface<T>& attribute)
        : BuilderBase(parent, "EnumerationEnforcerBuilder"), attribute_(getDependencyEnabled(), attribute) {}

    void resolve() override {
        if constexpr (std::is_same_v<T, std::string>) {
            const AttributeIdentity identity = identityOf(attribute_);
            checkTerminalName(identity.id, identity.channelName, attribute_.getDesired());
        } else {
            checkEnumeration(identityOf(attribute_), attribute_.getDesired());
        }
    }

private:
    midt::AttributeDesiredReaderAccessor<T> attribute_;
};

}  // namespace qxVelmarQXFgenPlugin
