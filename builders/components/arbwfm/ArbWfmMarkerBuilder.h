#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frameworks/midt/accessors/AttributeDesiredReaderAccessor.h"
#include "frameworks/midt/accessors/AttributeDesiredWriterAccessor.h"
#include "frameworks/midt/accessors/CoercedReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedWriterAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"
#include "frameworks/midt/builders/TrialValueCheck.h"
#include "hardware/components/engine/WfmGenerationEngineInterface.h"

namespace qxVelmarQXFgenPlugin {

// Turns the marker position attribute into the active waveform's sparse marker and lists that marker's
// positions for the default script ("markers"). A position other than -1 becomes the marker's only
// position, routed to the marker event's desired output terminal; the marker is created, named after the
// waveform, when the waveform has none. With -1 the existing marker is read back and its destination shown
// as the output terminal's desired value. A position below -1, never a sample, is refused whatever the
// waveform, as a check of it is; a position past the waveform is refused before the marker is touched.
// Table errors pass through and leave "markers" as it was.
class ArbWfmMarkerBuilder : public midt::BuilderBase, public TrialValueCheck {
public:
    ArbWfmMarkerBuilder(midt::Dependency& parent, midt::Dependency& allocateRoot,
                        midt::DesiredReaderAttributeRecruiterInterface<int>& markerPosition,
                        midt::CoercedReaderRecruiterInterface<std::string>& activeWfm,
                        midt::DesiredWriterAttributeRecruiterInterface<std::string>& outputTerminal,
                        midt::CoercedWriterRecruiterInterface<std::vector<std::uint32_t>>& markers,
                        WfmGenerationEngineInterface& engine);
    void resolve() override;
    void checkTrial(const AttributeIdentity& attribute, double trial) const override;

private:
    void placeMarker(WaveformEntry& waveform, std::int32_t position);

    midt::AttributeDesiredReaderAccessor<int> markerPosition_;
    midt::CoercedReaderAccessor<std::string> activeWfm_;
    midt::AttributeDesiredWriterAccessor<std::string> outputTerminal_;
    midt::CoercedWriterAccessor<std::vector<std::uint32_t>> markers_;
    WfmGenerationEngineInterface* const engine_;
};

}  // namespace qxVelmarQXFgenPlugin
