#pragma once

#include <cstdint>
#include <type_traits>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "frameworks/atat/attributes/AttributeElaboration.h"
#include "frameworks/atat/ranges/DefaultComparison.h"
#include "frameworks/midt/accessors/AttributeDesiredReaderAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"
#include "frameworks/midt/builders/UsageValue.h"

namespace midt {

// Pins an attribute to its default: every resolve refuses a desired value other than the default with
// `errorCode` (never 0), naming the attribute, the desired value as kUsageTypeInvalidValue and the default
// as kUsageTypeValidValues. Doubles compare within 1e-12 relative, texts ignoring case, the rest exactly.
// The integers of an `enumerated` attribute are written as its enumeration values, so that the texts name
// them. The user's remedy is to set the attribute back, which marks the builder again.
template <typename T>
class DefaultEnforcerBuilder : public BuilderBase {
public:
    DefaultEnforcerBuilder(Dependency& parent, DesiredReaderAttributeRecruiterInterface<T>& attribute,
                           std::int32_t errorCode, bool enumerated = false)
        : BuilderBase(parent, "DefaultEnforcerBuilder"),
          attribute_(getDependencyEnabled(), attribute),
          errorCode_(errorCode),
          enumerated_(enumerated) {}

    void resolve() override {
        const T desired = attribute_.getDesired();
        const T defaultValue = attribute_.getAttribute().getDefault();
        if (!atat::DefaultComparison<T>::equal(desired, defaultValue))
            refuse(desired, defaultValue);
    }

private:
    [[noreturn]] void refuse(const T& desired, const T& defaultValue) const {
        const auto identity = qxVelmarQXFgenPlugin::identityOf(attribute_.getAttribute());
        // Named as the error constant that the raise site records.
        const std::int32_t errorCode = errorCode_;
        QXERR_THROW_FORWARDED(errorCode, qxerr::forwarded::errorCode,
                              [&](qxerr::ElaborationBuilder& elaboration) {
                                  qxVelmarQXFgenPlugin::addAttributeElaboration(elaboration, identity);
                                  addValue(elaboration, "kUsageTypeInvalidValue", desired, identity.id);
                                  addValue(elaboration, "kUsageTypeValidValues", defaultValue, identity.id);
                              });
    }
    void addValue(qxerr::ElaborationBuilder& elaboration, const char* usage, const T& value,
                  std::uint32_t id) const {
        if constexpr (std::is_same_v<T, int>) {
            if (enumerated_) {
                elaboration.addUsageEnum(usage, value, static_cast<std::int32_t>(id));
                return;
            }
        }
        addUsageValue(elaboration, usage, value, id);
    }

    AttributeDesiredReaderAccessor<T> attribute_;
    const std::int32_t errorCode_;
    const bool enumerated_;
};

}  // namespace midt
