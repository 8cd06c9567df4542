#pragma once

#include "frameworks/enums/OutputMode.h"
#include "frameworks/midt/accessors/AttributeDesiredReaderAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"
#include "frameworks/midt/builders/TrialValueCheck.h"
#include "hardware/components/engine/FrequencyListTable.h"

namespace qxVelmarQXFgenPlugin {

// A channel in frequency-list mode plays the list its handle selects: where the handle selects none (none
// made, the one it named deleted, a handle never handed out), the commit refuses the mode with 0xBFFA4009,
// naming the output mode and the frequency list handle it is tied to, each with its value. The commit
// calls refuseModeWithoutList itself: the resolve, which every read runs, refuses nothing, so that every
// read answers while no list is selected. A check of either attribute refuses as the commit would; a list
// deleted while a channel selects it leaves the channel without one. Writes nothing.
//
// Thread: that of the tree. The attributes and the table must outlive the builder.
class FrequencyListSelectionEnforcerBuilder : public midt::BuilderBase, public TrialValueCheck {
public:
    FrequencyListSelectionEnforcerBuilder(
        midt::Dependency& parent, midt::DesiredReaderAttributeRecruiterInterface<OutputMode>& outputMode,
        midt::DesiredReaderAttributeRecruiterInterface<int>& freqListHandle, const FrequencyListTable& table);

    void resolve() override {}
    void checkTrial(const AttributeIdentity& attribute, double trial) const override;
    // A handle that names no list of the table, a deleted one's too, is refused whatever the output mode
    // (0xBFFA4009 naming the attribute and the value), as ConfigureFreqList does; -1, the only list, passes.
    void checkNamedTrial(const AttributeIdentity& attribute, double trial) const override;
    // From the desired values.
    void refuseModeWithoutList() const;

private:
    void refuseModeWithoutList(OutputMode outputMode, int freqListHandle) const;

    midt::AttributeDesiredReaderAccessor<OutputMode> outputMode_;
    midt::AttributeDesiredReaderAccessor<int> freqListHandle_;
    const FrequencyListTable& table_;
};

}  // namespace qxVelmarQXFgenPlugin
