#pragma once

#include <cstdint>
#include <map>

#include "frameworks/enums/IdleBehavior.h"
#include "frameworks/enums/OutputMode.h"
#include "frameworks/midt/accessors/AttributeCoercedReaderAccessor.h"
#include "frameworks/midt/accessors/AttributeCoercedWriterAccessor.h"
#include "frameworks/midt/accessors/AttributeDesiredWriterAccessor.h"
#include "frameworks/midt/accessors/CoercedReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedWriterAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"

// The three builders that turn a channel's idle behaviour into its engine setting "jumpToIdleValue":
// whether the user chose the behaviour, the coerced behaviour (forced to jump-to-value in the oscillator
// modes unless the user chose), and the setting through "Idle Behavior Attr To Setting Map".
//
// Thread: that of the tree. The nodes and the attribute must outlive the builders.
namespace qxVelmarQXFgenPlugin {

using IdleBehaviorSettingMap = std::map<IdleBehavior, unsigned char>;

// Publishes whether the user set the idle behaviour; a value set internally, or a reset, counts as not.
class IdleBehaviorAuthorBuilder : public midt::BuilderBase {
public:
    IdleBehaviorAuthorBuilder(midt::Dependency& parent,
                              midt::DesiredWriterAttributeRecruiterInterface<IdleBehavior>& idleBehavior,
                              midt::CoercedWriterRecruiterInterface<bool>& userHasSetIdleBehavior);

    void resolve() override;

private:
    // Asked only for the authorship; it also makes every change of the attribute rerun the builder.
    midt::AttributeDesiredWriterAccessor<IdleBehavior> idleBehavior_;
    midt::CoercedWriterAccessor<bool> userHasSetIdleBehavior_;
};

// The coerced idle behaviour: jump to the idle value (401) in the standard-function and frequency-list
// modes unless the user chose otherwise, there without looking at the desired value; elsewhere the
// desired value, which the map must list (0xBFFA0010 otherwise, writing nothing).
class IdleBehaviorAttributeBuilder : public midt::BuilderBase {
public:
    IdleBehaviorAttributeBuilder(
        midt::Dependency& parent,
        midt::CoercedReaderRecruiterInterface<IdleBehaviorSettingMap>& idleBehaviorMap,
        midt::CoercedReaderRecruiterInterface<OutputMode>& outputMode,
        midt::CoercedReaderRecruiterInterface<bool>& userHasSetIdleBehavior,
        midt::CoercedWriterAttributeRecruiterInterface<IdleBehavior>& idleBehavior);

    void resolve() override;

private:
    midt::CoercedReaderAccessor<IdleBehaviorSettingMap> idleBehaviorMap_;
    midt::CoercedReaderAccessor<OutputMode> outputMode_;
    midt::CoercedReaderAccessor<bool> userHasSetIdleBehavior_;
    midt::AttributeCoercedWriterAccessor<IdleBehavior> idleBehavior_;
};

// The engine setting of the coerced idle behaviour. A behaviour the map lacks can only be a map without
// 401, a software fault (0xBFFA9178) that writes nothing.
class IdleBehaviorSettingBuilder : public midt::BuilderBase {
public:
    IdleBehaviorSettingBuilder(midt::Dependency& parent,
                               midt::CoercedReaderRecruiterInterface<IdleBehaviorSettingMap>& idleBehaviorMap,
                               midt::CoercedReaderAttributeRecruiterInterface<IdleBehavior>& idleBehavior,
                               midt::CoercedWriterRecruiterInterface<std::uint8_t>& jumpToIdleValue);

    void resolve() override;

private:
    midt::CoercedReaderAccessor<IdleBehaviorSettingMap> idleBehaviorMap_;
    midt::AttributeCoercedReaderAccessor<IdleBehavior> idleBehavior_;
    midt::CoercedWriterAccessor<std::uint8_t> jumpToIdleValue_;
};

}  // namespace qxVelmarQXFgenPlugin
