/*
 * Derives a channel's idle setting in three stages, each a builder whose resolve reads its inputs
 * and writes one result. The first reduces the attribute to a flag for user authorship, the second
 * weighs that flag against the output mode to settle the coerced behaviour, and the third looks
 * that behaviour up in the map. The stages call none of each other's methods: what one finds
 * reaches the next through a node or the attribute's coerced value.
 */
#include "builders/components/outputPath/IdleBehaviorBuilder.h"

#include "builders/components/outputPath/OutputPathModes.h"
#include "builders/utilities/AttributeErrorInfo.h"
#include "builders/utilities/ChoiceEntries.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// Never returns, so the caller may use its iterator after the check without an else branch.
[[noreturn]] void throwMissingSetting() {
    QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault, [](qxerr::ElaborationBuilder& elaboration) {
        elaboration.addComment("IdleBehaviorAttrToSettingMap missing key!");
    });
}

}  // namespace

IdleBehaviorAuthorBuilder::IdleBehaviorAuthorBuilder(
    midt::Dependency& parent, midt::DesiredWriterAttributeRecruiterInterface<IdleBehavior>& idleBehavior,
    midt::CoercedWriterRecruiterInterface<bool>& userHasSetIdleBehavior)
    : BuilderBase(parent, "Idle Behavior Author Builder"),
      idleBehavior_(getDependencyEnabled(), idleBehavior),
      userHasSetIdleBehavior_(getDependencyEnabled(), userHasSetIdleBehavior) {}

void IdleBehaviorAuthorBuilder::resolve() {
    userHasSetIdleBehavior_.set(idleBehavior_.isSetByUser());
}

IdleBehaviorAttributeBuilder::IdleBehaviorAttributeBuilder(
    midt::Dependency& parent, midt::CoercedReaderRecruiterInterface<IdleBehaviorSettingMap>& idleBehaviorMap,
    midt::CoercedReaderRecruiterInterface<OutputMode>& outputMode,
    midt::CoercedReaderRecruiterInterface<bool>& userHasSetIdleBehavior,
    midt::CoercedWriterAttributeRecruiterInterface<IdleBehavior>& idleBehavior)
    : BuilderBase(parent, "Idle Behavior Attribute Builder"),
      idleBehaviorMap_(getDependencyEnabled(), idleBehaviorMap),
      outputMode_(getDependencyEnabled(), outputMode),
      userHasSetIdleBehavior_(getDependencyEnabled(), userHasSetIdleBehavior),
      idleBehavior_(getDependencyEnabled(), idleBehavior) {}

void IdleBehaviorAttributeBuilder::resolve() {
    // Both conditions must hold. In kOutputFunc with the flag false the behaviour is forced; with
    // the flag true the same mode falls through to the desired value and its map check.
    if (!userHasSetIdleBehavior_.get() && usesStandardFunctionPath(outputMode_.get())) {
        idleBehavior_.setCoerced(IdleBehavior::kJumpToValue);
        return;
    }
    const IdleBehavior desired = idleBehavior_.getDesired();
    // The check comes before the write, so a behaviour the map lacks never becomes the coerced
    // value that the setting builder looks up.
    checkMapKey(idleBehaviorMap_.get(), desired, identityOf(idleBehavior_));
    idleBehavior_.setCoerced(desired);
}

IdleBehaviorSettingBuilder::IdleBehaviorSettingBuilder(
    midt::Dependency& parent, midt::CoercedReaderRecruiterInterface<IdleBehaviorSettingMap>& idleBehaviorMap,
    midt::CoercedReaderAttributeRecruiterInterface<IdleBehavior>& idleBehavior,
    midt::CoercedWriterRecruiterInterface<std::uint8_t>& jumpToIdleValue)
    : BuilderBase(parent, "Idle Behavior Setting Builder"),
      idleBehaviorMap_(getDependencyEnabled(), idleBehaviorMap),
      idleBehavior_(getDependencyEnabled(), idleBehavior),
      jumpToIdleValue_(getDependencyEnabled(), jumpToIdleValue) {}

void IdleBehaviorSettingBuilder::resolve() {
    // One local map serves both find and end, since iterators taken from two separate map objects
    // could not be compared.
    const IdleBehaviorSettingMap map = idleBehaviorMap_.get();
    const auto setting = map.find(idleBehavior_.getCoerced());
    if (setting == map.end())
        throwMissingSetting();
    jumpToIdleValue_.set(setting->second);
}

}  // namespace qxVelmarQXFgenPlugin
