#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "builders/components/freqlist/FrequencyListSelectionEnforcerBuilder.h"
#include "builders/settings/NcoFrequencyCalculator.h"
#include "builders/utilities/RangeChecks.h"
#include "builders/utilities/TiedAttribute.h"
#include "experts/EngineSettingsComparison.h"
#include "experts/ExpertErrors.h"
#include "experts/ModeBounds.h"
#include "experts/VelmarQXFgenExpert.h"

#include "builders/utilities/TiedAttribute.h"
#include "foundation/constants/AttributeIds.h"
#include "foundation/qxhtl/UndoRecord.h"
#include "frameworks/midt/builders/TrialValueCheck.h"
#include "frameworks/midt/dependency/DependencyEnabled.h"
#include "qxslid/channelStrings/ChannelStrings.h"

namespace qxVelmarQXFgenPlugin {
namespace {

[[noreturn]] void throwDownloadChangesSettings() {
    QXERR_THROW_ENTRY(qxerr::catalogue::kErrorDeviceIsRunning, [](qxerr::ElaborationBuilder& elaboration) {
        elaboration.addComment(
            "You can download waveforms while generating as long as it does not change any device settings. "
            "Please make sure to specify a waveform to generate.");
    });
}

// The channel numbers a channel list names, in list order; a null or blank list names every channel of the
// session. Names are checked against every number a generation instance can carry (one byte), not against
// the session's channels: a channel the session lacks is each operation's own error. A list that does not
// parse raises before anything is done.
std::vector<std::int32_t> channelNumbersOf(const qxslid::ChannelStringContext& context, const char* list) {
    if (qxslid::isBlankString(list))
        return context.getCapInfo().channelIndices();
    // Never destroyed: a call still running while the process exits reads it.
    static const ChanCapInfo& instanceNumbers = *new ChanCapInfo(256u);
    const std::vector<std::uint32_t> numbers = qxslid::getChannelNumbers(instanceNumbers, list);
    return {numbers.begin(), numbers.end()};
}

// Each builder that reads the attribute's desired value and checks a trial of it; none for an attribute
// this session lacks. Allocates nothing: a set of any attribute runs it.
template <typename Check>
void forEachTrialCheck(midt::AttributeNodeBase* node, Check&& check) {
    if (node == nullptr)
        return;
    node->getDesiredDependency().getDependency().forEachDependent([&](midt::Dependency& dependent) {
        auto* vertex = dynamic_cast<midt::DependencyEnabled::DependencyObject*>(&dependent);
        if (const auto* trialCheck =
                vertex ? dynamic_cast<const TrialValueCheck*>(&vertex->getResolver()) : nullptr)
            check(*trialCheck);
    });
}

// Records how to put back each marker event's terminal as it stands before a resolve: the sparse marker that
// holds an event shows its destination there as the tree resolves, which is the marker's only once a resolve
// goes through.
void recordMarkerTerminals(UndoRecord& undo, const VelmarAttributeSet::GroupList& events) {
    for (const auto& event : events) {
        if (!event->contains(attributeId::kMarkerEventOutputTerminal))
            continue;
        atat::Attribute<std::string>& terminal =
            event->node<std::string>(attributeId::kMarkerEventOutputTerminal).recruitErrorInfo();
        undo.record([&terminal, desired = terminal.getDesired(), authorship = terminal.getAuthorship()] {
            terminal.restoreDesired(desired, authorship);
        });
    }
}

}  // namespace

// The builders write the sparse markers and the terminals they hold as they resolve; a refusal of any of
// them puts both back, so that a refused read, commit or start leaves the user's routing as it was. So does
// every resolve while a tie to a waveform is left to the commit (an import's or an export's), whether it
// left the tie or came after the resolve that did: the builder that left it is not resolved again until
// then, and the commit, which meets the tie, is yet to come.
template <typename Roots>
void VelmarQXFgenExpert::resolveKeepingMarkers(Roots& roots) {
    struct LeftATie {};
    UndoRecord terminals;
    try {
        terminals.keepOrGiveBack([&] {
            recordMarkerTerminals(terminals, attributes_.markerEvents);
            if (!board_.hasWfmEngine())
                return roots.resolve();
            board_.wfmEngine().keepMarkersOnRefusal([&] {
                roots.resolve();
                if (TiesToAWaveformLeftToTheCommit::leftSoFar() > 0)
                    throw LeftATie{};
            });
        });
    } catch (const LeftATie&) {
    }
}

void VelmarQXFgenExpert::verify() {
    channelLock_.lock();
    resolveKeepingMarkers(roots_);
}

// The builders that check the attribute are those this session's board was given: range checks that compute
// their limits from the desired values, and default enforcers. None resolves.
void VelmarQXFgenExpert::checkValue(std::uint32_t id, const std::string& channelName, double trial) {
    forEachTrialCheck(attributes_.findNode(id, channelName), [&](const TrialValueCheck& check) {
        check.checkNamedTrial({id, channelName}, trial);
        check.checkTrial({id, channelName}, trial);
    });
}

// Each check once, for the first name whose node it reads; the names' identities are kept without allocating
// for as many names as a repeated capability has, since a Set runs this on every value it takes.
void VelmarQXFgenExpert::checkValueOnEach(std::uint32_t id, std::span<const std::string> channelNames,
                                          double trial) {
    constexpr std::size_t kInlineNames = 8;
    std::array<AttributeIdentity, kInlineNames> inlineAttributes;
    std::vector<AttributeIdentity> manyAttributes;
    if (channelNames.size() > kInlineNames)
        manyAttributes.resize(channelNames.size());
    const std::span<AttributeIdentity> attributes =
        manyAttributes.empty() ? std::span<AttributeIdentity>(inlineAttributes.data(), channelNames.size())
                               : std::span<AttributeIdentity>(manyAttributes);
    for (std::size_t index = 0; index < channelNames.size(); ++index)
        attributes[index] = {id, channelNames[index]};
    const auto readByAnEarlierName = [&](std::size_t index, const TrialValueCheck& check) {
        bool found = false;
        for (std::size_t earlier = 0; earlier < index && !found; ++earlier)
            forEachTrialCheck(attributes_.findNode(id, channelNames[earlier]),
                              [&](const TrialValueCheck& other) { found = found || &other == &check; });
        return found;
    };
    for (std::size_t index = 0; index < channelNames.size(); ++index) {
        forEachTrialCheck(attributes_.findNode(id, channelNames[index]), [&](const TrialValueCheck& check) {
            if (!readByAnEarlierName(index, check))
                check.checkTrialOnEach(attributes, trial);
        });
    }
}

void VelmarQXFgenExpert::checkValueSomeModeTakes(std::uint32_t id, const std::string& channelName,
                                                 double trial) {
    const std::optional<ModeBounds> bounds = boundsOverModes(id, constants_);
    if (!bounds || !(fallsShortOf(trial, bounds->least) || exceeds(trial, bounds->greatest)))
        return;
    checkValue(id, channelName, trial);
    enforceWithinBounds(trial, {id, channelName}, bounds->least, bounds->greatest);
}

void VelmarQXFgenExpert::checkText(std::uint32_t id, const std::string& channelName,
                                   const std::string& trial) {
    forEachTrialCheck(attributes_.findNode(id, channelName), [&](const TrialValueCheck& check) {
        check.checkNamedTextTrial({id, channelName}, trial);
        check.checkTextTrial({id, channelName}, trial);
    });
}

void VelmarQXFgenExpert::checkNamedValue(std::uint32_t id, const std::string& channelName, double trial) {
    forEachTrialCheck(attributes_.findNode(id, channelName), [&](const TrialValueCheck& check) {
        check.checkNamedTrial({id, channelName}, trial);
    });
}

void VelmarQXFgenExpert::checkNamedText(std::uint32_t id, const std::string& channelName,
                                        const std::string& trial) {
    forEachTrialCheck(attributes_.findNode(id, channelName), [&](const TrialValueCheck& check) {
        check.checkNamedTextTrial({id, channelName}, trial);
    });
}

// Every channel's script and generation settings are checked before any channel's engine is written.
void VelmarQXFgenExpert::commitSettings() {
    refuseModesWithoutList();
    if (board_.hasWfmEngine())
        board_.wfmEngine().checkInstanceSettings(committedEngineSettings());
    if (lockstepExpert_)
        lockstepExpert_->configureSyncEngine();
    board_.applySettings(settings_);
    board_.reset();
    lockstepDelay_.seconds = computeAppliedLockstepAdjustment();
}

void VelmarQXFgenExpert::refuseModesWithoutList() const {
    for (const auto& [channel, selection] : listSelections_) {
        if (roots_.channelData.hasChannel(channel))
            selection->refuseModeWithoutList();
    }
}

// Reads the nodes as the preceding verify left them; nothing is resolved here.
double VelmarQXFgenExpert::computeAppliedLockstepAdjustment() {
    GenerationEngineInterface* masterEngine = getMasterEngine();
    if (!masterEngine)
        return 0.0;
    const ChannelFeatureNodes& master =
        findChannelFeatureNodes(static_cast<std::int32_t>(masterEngine->getMasterInstanceId()));
    switch (master.outputMode.getCoerced()) {
        case OutputMode::kOutputFunc:
        case OutputMode::kOutputFreqList:
            return board_.hasNcoEngine() ? master.stdFunc.lockstepAppliedAdjustmentInSeconds.getCoerced()
                                         : 0.0;
        case OutputMode::kOutputArb:
        case OutputMode::kOutputSeq:
        case OutputMode::kOutputScript:
            return board_.hasWfmEngine() ? master.arbWfm.lockstepAppliedAdjustmentInSeconds.getCoerced()
                                         : 0.0;
    }
    return 0.0;
}

void VelmarQXFgenExpert::validateBeforeInitiate() {
    for (std::size_t i = 0; i < channelNodes_.size() && i < arbWfmExperts_.size(); ++i) {
        if (roots_.channelData.hasChannel(channelNodes_[i]->channelId))
            arbWfmExperts_[i].validateBeforeInitiate();
    }
}

// Inactive channels lead themselves; the active ones follow the master engine's master instance.
void VelmarQXFgenExpert::invalidateAll() {
    roots_.markResolveRequired();
    board_.updateEngineMasters();
    GenerationEngineInterface* masterEngine = getMasterEngine();
    for (std::size_t i = 0; i < settings_.engine.size(); ++i) {
        ChannelEngineSettings& record = *settings_.engine[i];
        setMasterInstance(record, static_cast<std::uint8_t>(record.instanceID));
        if (masterEngine && i < channelNodes_.size() &&
            roots_.channelData.hasChannel(channelNodes_[i]->channelId))
            setMasterInstance(record, static_cast<std::uint8_t>(masterEngine->getMasterInstanceId()));
    }
}

ChannelEngineSettingsList VelmarQXFgenExpert::committedEngineSettings() const {
    ChannelEngineSettingsList committed;
    for (const auto& record : settings_.engine)
        committed.push_back(record.get());
    return committed;
}

void VelmarQXFgenExpert::applyCommittedEngineSettings(GenerationEngineInterface& engine) {
    engine.applyInstanceSettings(committedEngineSettings());
    engine.prepare();
}

void VelmarQXFgenExpert::verifyWaveformWrite() {
    if (!board_.hasWfmEngine() || board_.wfmEngine().getState() == kEngineRunning)
        return;
    channelLock_.lock();
    resolveKeepingMarkers(roots_.writeWfm);
    applyCommittedEngineSettings(board_.wfmEngine());
}

void VelmarQXFgenExpert::verifyWaveformDownload() {
    if (!board_.hasWfmEngine())
        return;
    resolveKeepingMarkers(roots_.allocateWfm);
    WfmGenerationEngineInterface& engine = board_.wfmEngine();
    if (engine.getState() != kEngineRunning)
        return applyCommittedEngineSettings(engine);
    if (!boardRecordsEngineSettings())
        throwDownloadChangesSettings();
}

bool VelmarQXFgenExpert::boardRecordsEngineSettings() {
    const HardwareSettings& current = board_.getCurrentSettings();
    for (std::size_t i = 0; i < settings_.engine.size(); ++i) {
        if (!sameEngineSettings(*settings_.engine[i], *current.engine[i]))
            return false;
    }
    return true;
}

void VelmarQXFgenExpert::checkWaveformDownload() {
    if (!board_.hasWfmEngine())
        return;
    resolveKeepingMarkers(roots_.allocateWfm);
    board_.wfmEngine().checkInstanceSettings(committedEngineSettings());
}

void VelmarQXFgenExpert::resolveWaveformDownload() {
    if (board_.hasWfmEngine())
        resolveKeepingMarkers(roots_.allocateWfm);
}

// Every channel is found before any changes: an unknown one leaves all of them as they were. The samples
// are the same for every channel, so a refusal of them comes from the first.
void VelmarQXFgenExpert::defineUserStandardWaveform(const char* channels, std::uint32_t count,
                                                    const double* samples) {
    for (StdFuncExpertInterface* expert : stdFuncExpertsOf(channels))
        expert->defineUserWaveform(count, samples);
}

void VelmarQXFgenExpert::clearUserStandardWaveform(const char* channels) {
    for (StdFuncExpertInterface* expert : stdFuncExpertsOf(channels))
        expert->clearUserWaveform();
}

std::vector<StdFuncExpertInterface*> VelmarQXFgenExpert::stdFuncExpertsOf(const char* channels) const {
    std::vector<StdFuncExpertInterface*> experts;
    for (std::int32_t channel : channelNumbersOf(channelContext_, channels))
        experts.push_back(&findStdFuncExpert(channel));
    return experts;
}

StdFuncExpertInterface& VelmarQXFgenExpert::findStdFuncExpert(std::int32_t channel) const {
    for (std::size_t i = 0; i < stdFuncExperts_.size(); ++i) {
        if (stdFuncExperts_[i].channelId() == channel)
            return stdFuncExperts_[i];
    }
    throwUnknownChannel(channel);
}

// An inactive channel stops the walk; the board then sees nothing, the channels before it stay resolved.
void VelmarQXFgenExpert::commitChannelsWhileGenerating(const char* channels) {
    for (std::int32_t channel : channelNumbersOf(channelContext_, channels)) {
        if (!roots_.channelData.hasChannel(channel))
            throwInactiveChannel(static_cast<std::uint32_t>(channel));
        roots_.channelData.nodeForChannel(channel).resolve();
    }
    board_.applyAnalogConfiguration(settings_.analog, settings_.engine);
    board_.reset();
}

double VelmarQXFgenExpert::computeIOConnectorDelay() {
    return lockstepExpert_ ? lockstepExpert_->computeIOConnectorDelay() : 0.0;
}

FrequencyListStepLimits VelmarQXFgenExpert::frequencyListStepLimits(WfmType waveform) const {
    return {playableNcoFrequencies(constants_.ncoFrequencyConstants.getCoerced(), waveform),
            {constants_.minimumFrequencyListStepDuration.getCoerced(),
             constants_.maximumFrequencyListStepDuration.getCoerced()}};
}

}  // namespace qxVelmarQXFgenPlugin
