#pragma once

#include <string>

#include "frameworks/midt/accessors/AttributeCoercedWriterAccessor.h"
#include "frameworks/midt/accessors/AttributeDesiredReaderAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"
#include "frameworks/midt/builders/TrialValueCheck.h"
#include "hardware/components/engine/WfmGenerationEngineInterface.h"

namespace qxVelmarQXFgenPlugin {

// Presents the IVI-class sparse-marker attributes over the marker of the waveform that the sparse-marker
// waveform handle names: its position count and its destination (a destination the user set is given to
// the marker; otherwise the marker's is shown). Handle -1, and the handle of a deleted waveform (whose
// marker went with it) left over, give an empty destination and count 0; a handle no waveform ever took
// raises 0xBFFA829D naming the attribute and writes nothing. A check and a set of the handle refuse a
// deleted waveform's handle as one never taken. Re-run by every marker table change.
class IviFgenArbWfmMarkerBuilder : public midt::BuilderBase, public TrialValueCheck {
public:
    IviFgenArbWfmMarkerBuilder(midt::Dependency& parent,
                               midt::DesiredReaderAttributeRecruiterInterface<int>& waveformHandle,
                               midt::DesiredReaderAttributeRecruiterInterface<std::string>& outputTerminal,
                               midt::CoercedWriterAttributeRecruiterInterface<std::string>& destination,
                               midt::CoercedWriterAttributeRecruiterInterface<int>& count,
                               WfmGenerationEngineInterface& engine);
    void resolve() override;
    void checkNamedTrial(const AttributeIdentity& attribute, double trial) const override;

private:
    midt::AttributeDesiredReaderAccessor<int> waveformHandle_;
    midt::AttributeDesiredReaderAccessor<std::string> outputTerminal_;
    midt::AttributeCoercedWriterAccessor<std::string> destination_;
    midt::AttributeCoercedWriterAccessor<int> count_;
    WfmGenerationEngineInterface* const engine_;
};

}  // namespace qxVelmarQXFgenPlugin
