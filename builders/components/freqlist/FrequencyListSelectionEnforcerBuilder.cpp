/*
 * Refuses an output mode and list handle that would leave a channel in frequency-list mode without
 * a list. The commit passes both desired values; checkTrial puts the trial in the place of one and
 * takes the other as desired, so both end in the same test. checkNamedTrial is separate: it looks
 * the handle up in the table and ignores the mode.
 */
#include "builders/components/freqlist/FrequencyListSelectionEnforcerBuilder.h"

#include "builders/utilities/TiedAttribute.h"
#include "foundation/qxerr/ErrorCatalogue.h"

namespace qxVelmarQXFgenPlugin {

FrequencyListSelectionEnforcerBuilder::FrequencyListSelectionEnforcerBuilder(
    midt::Dependency& parent, midt::DesiredReaderAttributeRecruiterInterface<OutputMode>& outputMode,
    midt::DesiredReaderAttributeRecruiterInterface<int>& freqListHandle, const FrequencyListTable& table)
    : BuilderBase(parent, "Frequency List Selection Enforcer Builder"),
      outputMode_(getDependencyEnabled(), outputMode),
      freqListHandle_(getDependencyEnabled(), freqListHandle),
      table_(table) {}

void FrequencyListSelectionEnforcerBuilder::refuseModeWithoutList(OutputMode outputMode,
                                                                  int freqListHandle) const {
    // The mode is tested first, so in other modes a handle that selects nothing is accepted
    // without asking the table.
    if (outputMode != OutputMode::kOutputFreqList || table_.selected(freqListHandle))
        return;
    const AttributeIdentity mode = identityOf(outputMode_.getAttribute());
    QXERR_THROW_ENTRY(
        qxerr::catalogue::kErrorInvalidFrequencyList, [&](qxerr::ElaborationBuilder& elaboration) {
            addAttributeElaboration(elaboration, mode);
            midt::addUsageValue(elaboration, "kUsageTypeValue", outputMode, mode.id);
            addTiedAttribute(elaboration, identityOf(freqListHandle_.getAttribute()), freqListHandle);
        });
}

void FrequencyListSelectionEnforcerBuilder::refuseModeWithoutList() const {
    refuseModeWithoutList(outputMode_.getDesired(), freqListHandle_.getDesired());
}

void FrequencyListSelectionEnforcerBuilder::checkTrial(const AttributeIdentity& attribute,
                                                       double trial) const {
    // The trial arrives as a double and goes through int to the enumeration. An attribute that is
    // neither of the two passes both tests untouched.
    if (reads(outputMode_, attribute))
        refuseModeWithoutList(static_cast<OutputMode>(trialAs<int>(trial)), freqListHandle_.getDesired());
    if (reads(freqListHandle_, attribute))
        refuseModeWithoutList(outputMode_.getDesired(), trialAs<int>(trial));
}

void FrequencyListSelectionEnforcerBuilder::checkNamedTrial(const AttributeIdentity& attribute,
                                                            double trial) const {
    const auto handle = trialAs<int>(trial);
    // kOnlyList passes even when the table is empty; whether it selects a list matters only to
    // refuseModeWithoutList.
    if (!reads(freqListHandle_, attribute) || handle == FrequencyListTable::kOnlyList ||
        table_.entries().contains(handle))
        return;
    QXERR_THROW_ENTRY(qxerr::catalogue::kErrorInvalidFrequencyList, [&](qxerr::ElaborationBuilder& b) {
        addAttributeElaboration(b, attribute).addUsageInt32("kUsageTypeInvalidValue", handle);
    });
}

}  // namespace qxVelmarQXFgenPlugin
