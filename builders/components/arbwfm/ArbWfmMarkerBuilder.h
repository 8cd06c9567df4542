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

// Lists the positions of the active waveform's marker for the default script ("markers"): the marker
// position's when it is not -1, routed to the marker event's desired output terminal, else those of the
// waveform's sparse marker. The output terminal shows the destination of the sparse marker that holds it
// (markerHolder), and once none holds it, a terminal so shown goes back to its default. The marker position
// makes no sparse marker: a position other than -1 where a sparse marker holds the terminal is refused as a
// conflict naming it (0xBFFA0010). A position below -1, never a sample, is refused whatever the waveform, as
// a check of it is; a position past the waveform is refused, naming the waveform handle, and a check of the
// position or of the handle refuses as the commit would. A channel whose chosen waveform is gone (in an
// import, one the document does not carry) plays none and holds no marker: its position is judged against
// nothing. Table errors pass through and leave "markers" as it was.
class ArbWfmMarkerBuilder : public midt::BuilderBase, public TrialValueCheck {
public:
    ArbWfmMarkerBuilder(midt::Dependency& parent, midt::Dependency& allocateRoot,
                        midt::DesiredReaderAttributeRecruiterInterface<int>& markerPosition,
                        midt::DesiredReaderAttributeRecruiterInterface<int>& waveformHandle,
                        midt::CoercedReaderRecruiterInterface<std::string>& activeWfm,
                        midt::DesiredWriterAttributeRecruiterInterface<std::string>& outputTerminal,
                        midt::CoercedWriterRecruiterInterface<std::vector<std::uint32_t>>& markers,
                        WfmGenerationEngineInterface& engine);
    void resolve() override;
    void checkTrial(const AttributeIdentity& attribute, double trial) const override;

    // The waveform whose sparse marker holds the channel's marker event, null when none does: the played
    // one's, or while the channel plays none (no waveform chosen and several created by handle) the only
    // marker that the waveforms made by handle carry, so that a waveform made or deleted beside a marked one
    // leaves where its marker goes. A channel whose chosen waveform (`chosenHandle`) is gone plays none and
    // holds no marker. It looks through the markers, not the waveforms: a session may hold thousands of
    // waveforms and a few markers.
    static const WaveformEntry* markerHolder(WaveformTableInterface& waveforms,
                                             const MarkerTableInterface& markers, const WaveformEntry* played,
                                             std::int32_t chosenHandle);
    // The waveform-handle attribute that chooses the waveform played, and its value.
    struct ChosenWaveform {
        AttributeIdentity attribute;
        std::int32_t handle;
    };

private:
    // Refuses a marker position other than -1 where a sparse marker holds the marker event (0xBFFA0010
    // naming it), past the end of the waveform played, or, while none is played, past the end of every
    // waveform made by handle (0xBFFA829C, naming the waveform handle the position is tied to): a position
    // that fits no waveform is refused at the commit.
    static void refuseUnplayablePosition(WaveformTableInterface& waveforms,
                                         const AttributeIdentity& attribute, std::int32_t position,
                                         const WaveformEntry* played, const WaveformEntry* holder,
                                         const ChosenWaveform& chosen);
    static const WaveformEntry* judgedHolder(WaveformTableInterface& waveforms,
                                             const MarkerTableInterface& markers,
                                             const AttributeIdentity& attribute, std::int32_t position,
                                             const WaveformEntry* played, const ChosenWaveform& chosen);
    void showHeldTerminal(const MarkerTableInterface::MarkerEntry* held);

    midt::AttributeDesiredReaderAccessor<int> markerPosition_;
    midt::AttributeDesiredReaderAccessor<int> waveformHandle_;
    midt::CoercedReaderAccessor<std::string> activeWfm_;
    midt::AttributeDesiredWriterAccessor<std::string> outputTerminal_;
    midt::CoercedWriterAccessor<std::vector<std::uint32_t>> markers_;
    WfmGenerationEngineInterface* const engine_;
};

}  // namespace qxVelmarQXFgenPlugin
