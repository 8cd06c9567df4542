#pragma once

#include <cstdint>
#include <type_traits>

#include "frameworks/midt/accessors/AttributeDesiredReaderAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"
#include "frameworks/midt/builders/DefaultRefusal.h"
#include "frameworks/midt/builders/TrialValueCheck.h"

namespace midt {

// Pins an attribute to its default: every resolve refuses a desired value other than the default through
// enforceDefault with `errorCode`. The user's remedy is to set the attribute back, which marks the builder again.
// A check of a number refuses it alike; a text is the terminal name check's.
template <typename T>
class DefaultEnforcerBuilder : public BuilderBase, public qxVelmarQXFgenPlugin::TrialValueCheck {
public:
    DefaultEnforcerBuilder(Dependency& parent, DesiredReaderAttributeRecruiterInterface<T>& attribute,
                           std::int32_t errorCode, bool enumerated = false)
        : BuilderBase(parent, "DefaultEnforcerBuilder"),
          attribute_(getDependencyEnabled(), attribute),
          errorCode_(errorCode),
          enumerated_(enumerated) {}

    void resolve() override {
        enforceDefault(qxVelmarQXFgenPlugin::identityOf(attribute_.getAttribute()), attribute_.getDesired(),
                       attribute_.getAttribute().getDefault(), errorCode_, enumerated_);
    }

    void checkNamedTrial(const qxVelmarQXFgenPlugin::AttributeIdentity& attribute,
                         double trial) const override {
        if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
            if (qxVelmarQXFgenPlugin::reads(attribute_, attribute))
                enforceDefault(attribute, static_cast<T>(trial), attribute_.getAttribute().getDefault(),
                               errorCode_, enumerated_);
        }
    }

private:
    AttributeDesiredReaderAccessor<T> attribute_;
    const std::int32_t errorCode_;
    const bool enumerated_;
};

}  // namespace midt
