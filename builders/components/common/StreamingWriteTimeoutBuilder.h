#pragma once

#include "frameworks/midt/accessors/AttributeDesiredReaderAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"
#include "frameworks/midt/builders/TrialValueCheck.h"
#include "hardware/components/engine/WfmGenerationEngineInterface.h"

namespace qxVelmarQXFgenPlugin {

// Checks a channel's streaming write timeout (0 to 2147483.647 s, 0xBFFA0010) and hands it to the
// arbitrary-waveform engine in whole milliseconds; a value that passes the check's tolerance above the
// maximum still gives at most 2147483647 ms. A refused value leaves the engine's timeout as it was.
class StreamingWriteTimeoutBuilder : public midt::BuilderBase, public TrialValueCheck {
public:
    StreamingWriteTimeoutBuilder(midt::Dependency& parent, WfmGenerationEngineInterface& engine,
                                 midt::DesiredReaderAttributeRecruiterInterface<double>& writeTimeout);
    void resolve() override;
    void checkTrial(const AttributeIdentity& attribute, double trial) const override;

private:
    WfmGenerationEngineInterface* const engine_;
    midt::AttributeDesiredReaderAccessor<double> writeTimeout_;
};

}  // namespace qxVelmarQXFgenPlugin
