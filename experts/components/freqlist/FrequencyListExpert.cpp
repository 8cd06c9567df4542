/*
 * Sets up a channel's frequency-list mode once, in the constructor, by filling a single builder
 * list. One builder is common to every board; the board's support for frequency lists then selects
 * either the full or the reduced set. The references that both sets need travel in a bundle that
 * lives only as long as the constructor. The list ends with 9 builders when lists are supported (1
 * shared plus 8) and with 4 when they are not (1 plus 3).
 */
#include "experts/components/freqlist/FrequencyListExpert.h"

#include <cstdint>
#include <memory>

#include "builders/DefaultCoercerBuilder.h"
#include "builders/MapAttrToSettingBuilder.h"
#include "builders/components/freqlist/FrequencyListBuilder.h"
#include "builders/utilities/BuilderFactories.h"
#include "experts/components/common/ModeExpertConstants.h"
#include "experts/components/common/StdFuncPathWiring.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using namespace modeExpert;

using FrequencyListTriggerMode =
    velmarRegMaps::QXFGEN6634FrequencyListConstants::nTriggerModeReg::nTriggerMode::tTriggerMode;

}  // namespace

// Holds references only, so filling it copies no group or node. The constructor fills it by
// position, and clock and startTrigger have the same type: swapping them would still compile, but
// would look up the trigger mode in the clock group.
struct FrequencyListExpert::Wiring {
    midt::Dependency& data;
    VelmarDeviceConstants& constants;
    ChannelAttributes& channel;
    AttributeGroup& clock;
    AttributeGroup& startTrigger;
    ChannelFeatureNodes& nodes;
    ChannelEngineSettingsNodes& engineSettings;
};

// The header declares outputPathBoard_ before builders_, so the adapter exists before a builder
// receives it and is destroyed after the builders. Keep that order.
FrequencyListExpert::FrequencyListExpert(VelmarHardwareInterface& board, midt::Dependency& dataRoot,
                                         VelmarDeviceConstants& constants,
                                         ChannelAttributes& channelAttributes,
                                         AttributeGroup& channelClockGroup,
                                         AttributeGroup& startTriggerAttributes,
                                         ChannelFeatureNodes& channelNodes,
                                         ChannelEngineSettingsNodes& engineNodes)
    : outputPathBoard_(board) {
    const Wiring wiring{
        dataRoot,     constants,  channelAttributes, channelClockGroup, startTriggerAttributes,
        channelNodes, engineNodes};
    // Stays outside the branch because the reduced set needs it too: fpgaPathSelect becomes
    // PathSelect{1} on every board.
    builders_.add(std::make_unique<DefaultCoercerBuilder<PathSelect>>(dataRoot, channelNodes.fpgaPathSelect,
                                                                      kOscillatorPath));
    if (board.supportsFrequencyList())
        addFullSet(wiring);
    else
        addReducedSet(wiring);
}

FrequencyListExpert::~FrequencyListExpert() = default;

void FrequencyListExpert::addFullSet(const Wiring& w) {
    midt::Dependency& data = w.data;
    AttributeGroup& list = w.channel.frequencyList;
    VelmarDeviceConstants& constants = w.constants;
    builders_.add(std::make_unique<DefaultCoercerBuilder<bool>>(data, w.nodes.freqListFeatureEnabled, true));
    builders_.add(std::make_unique<MapAttrToSettingBuilder<TriggerMode, FrequencyListTriggerMode>>(
        data, w.startTrigger.node<TriggerMode>(kTriggerMode), w.engineSettings.triggerMode,
        constants.frequencyListTriggerModeAttrToSettingMap));
    // The clock group also serves as the generation group of stdFuncPathOf, which reads the output
    // mode from it. The adapter goes in twice, directly and within the path inputs, so both work
    // on the same board.
    builders_.add(std::make_unique<FrequencyListBuilder>(
        data, list.node<int>(kFreqListHandle), w.nodes.stdFunc.analog.validatedVpp,
        w.nodes.stdFunc.analog.validatedOffset, w.channel.output.node<double>(kDigitalGain),
        w.channel.standardFunction.node<double>(kFuncDutyCycleHigh),
        w.clock.node<double>(kInternalSquareWaveRiseTime), w.clock.node<double>(kInternalSquareWaveFallTime),
        w.engineSettings.frequencyListDataArray, w.nodes, constants, outputPathBoard_,
        stdFuncPathOf(w.channel, w.clock, constants, outputPathBoard_, w.nodes.channelId)));
    // This and the next four builders fill the list limits from the device constants. Lengths are
    // int and durations double; the builder's type has to agree with the type asked of the node.
    builders_.add(makeUnaryFunctionBuilder<int>(data, constants.minimumLengthOfFrequencyList,
                                                list.node<int>(kMinFreqListLength)));
    builders_.add(makeUnaryFunctionBuilder<int>(data, constants.maximumLengthOfFrequencyList,
                                                list.node<int>(kMaxFreqListLength)));
    builders_.add(makeUnaryFunctionBuilder<double>(data, constants.minimumFrequencyListStepDuration,
                                                   list.node<double>(kMinFreqListDuration)));
    builders_.add(makeUnaryFunctionBuilder<double>(data, constants.maximumFrequencyListStepDuration,
                                                   list.node<double>(kMaxFreqListDuration)));
    builders_.add(makeUnaryFunctionBuilder<double>(data, constants.frequencyListDurationQuantum,
                                                   list.node<double>(kFreqListDurationQuantum)));
}

// An alternative to addFullSet, not an addition: both put a builder on freqListFeatureEnabled,
// with opposite values.
void FrequencyListExpert::addReducedSet(const Wiring& w) {
    builders_.add(
        std::make_unique<DefaultCoercerBuilder<bool>>(w.data, w.nodes.freqListFeatureEnabled, false));
    builders_.add(std::make_unique<DefaultCoercerBuilder<WfmType>>(w.data, w.nodes.wfmType, WfmType::kSine));
    // Needed even with the feature off, since the handle attribute still exists; kDefaultOnly is
    // the code for refusing another value.
    builders_.add(makeDefaultEnforcerBuilder<int>(w.data, w.channel.frequencyList.node<int>(kFreqListHandle),
                                                  kDefaultOnly));
}

}  // namespace qxVelmarQXFgenPlugin
