#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "builders/constants/VelmarDeviceConstants.h"
#include "builders/nodes/ChannelFeatureNodes.h"
#include "builders/nodes/HardwareSettingsNodes.h"
#include "builders/utilities/BuilderList.h"
#include "builders/utilities/OwningList.h"
#include "builders/utilities/RangeChecks.h"
#include "experts/AttributeAdapterView.h"
#include "experts/ChannelConfigurationLock.h"
#include "experts/LockstepCommittedDelay.h"
#include "experts/OnTheFlyAttributeExpert.h"
#include "experts/QXFgenExpertInterface.h"
#include "experts/VerificationNode.h"
#include "experts/attributes/VelmarAttributeSet.h"
#include "experts/components/arbwfm/ArbWfmExpertInterface.h"
#include "experts/components/freqlist/FrequencyListExpertInterface.h"
#include "experts/components/lockstep/LockstepExpertInterface.h"
#include "experts/components/stdfunc/StdFuncExpertInterface.h"
#include "frameworks/amiss/sessionState/SmartSessionStateTransition.h"
#include "frameworks/atat/attributes/AttributeRegistry.h"
#include "frameworks/attributeKinds/SmartSessionGettersAndSetters.h"
#include "frameworks/enums/WfmType.h"
#include "frameworks/midt/nodes/IntermediateNode.h"
#include "hardware/VelmarHardwareInterface.h"
#include "qxslid/channelStrings/ChannelStringContext.h"
#include "rocout/RoCoSessionInterface.h"

namespace qxVelmarQXFgenPlugin {

class FrequencyListSelectionEnforcerBuilder;

// Every channel has its attribute group and its clock group; a difference is a fault of this code
// (0xBFFA9178).
void checkChannelGroupCounts(const VelmarAttributeSet& attributes);

// The values a step of a frequency list can hold on a board, whatever else its session holds.
struct FrequencyListStepLimits {
    ValueRange<double> frequency;
    ValueRange<double> duration;
};

// The owner of one driver session's attribute and dependency tree: verification roots, device constants,
// per-channel feature nodes, the on-the-fly companion, the policy catalogue, every attribute, and the
// builders, mode experts, lockstep expert and routing session that builder creation adds.
//
// It exists complete or not at all: a failing construction step destroys what was built, in reverse order,
// before its exception leaves; so does the destructor, which removes the builders and experts before the
// attributes, nodes and roots they are wired to, so every attribute has left the registry afterwards.
//
// Holds references to the session's collaborators, which outlive it. Thread: the thread that builds and
// destroys the session, then the caller of the session's operations under the session lock; no lock.
class VelmarQXFgenExpert : public virtual QXFgenExpertInterface {
public:
    VelmarQXFgenExpert(const std::string& routingDeviceName, const std::string& bitfilePath,
                       qxslid::ChannelStringContext& channelContext, ChannelConfigurationLock& channelLock,
                       HardwareSettings& settings, HardwareSettingsNodes& settingsNodes,
                       amiss::SmartSessionStateTransition& stateMachine, atat::AttributeRegistry& registry,
                       VelmarHardwareInterface& board, std::uint32_t iviSession, std::int32_t productCode,
                       LockstepCommittedDelay& lockstepDelay);
    VelmarQXFgenExpert(const VelmarQXFgenExpert&) = delete;
    VelmarQXFgenExpert& operator=(const VelmarQXFgenExpert&) = delete;
    ~VelmarQXFgenExpert() override;

    // Locks the session's channel configuration, then resolves the verification roots.
    void verify() override;
    // Checks the waveform engine's scripts and generation settings, hands the sync engine the lockstep
    // configuration (with a lockstep expert), has the board apply and commit the settings record, then
    // stores the master channel's applied lockstep adjustment.
    void commitSettings() override;
    // The arbitrary-waveform expert's start checks of every active channel, in channel order.
    void validateBeforeInitiate() override;
    // Without a waveform engine, or while it generates: nothing. Otherwise locks the channel
    // configuration, resolves the waveform-writing roots and hands the engine the committed settings.
    virtual void verifyWaveformWrite();
    // Without a waveform engine: nothing. Otherwise resolves the allocation roots; a stopped engine gets
    // the committed settings and prepares, a generating one only allows a download that changes no
    // channel's engine settings (0xBFFA2001 otherwise).
    virtual void verifyWaveformDownload();
    // Whether the board's record of what each engine runs is what the settings give: a waveform made or
    // written on a stopped engine hands it settings (the script that plays it) that no commit wrote.
    bool boardRecordsEngineSettings();
    // What verifyWaveformDownload raises on a stopped engine, with nothing applied and the board not
    // told: resolves the allocation roots and checks the settings against the engine's tables.
    virtual void checkWaveformDownload();
    // A channel whose mode plays a frequency list while none is selected, as the commit refuses it.
    void refuseModesWithoutList() const;
    // Without a waveform engine: nothing. Otherwise resolves the allocation roots alone: after a check
    // against tables as a change would leave them, the settings record is again what the tables give. It
    // runs for a refused call, so the marker terminals go back as with a verify's refusal or tie.
    virtual void resolveWaveformDownload();
    // Each listed channel's standard-function expert in list order (blank: every channel); a channel
    // without one raises 0xBFFA9178 "Invalid instance ID" after the channels before it took the change.
    virtual void defineUserStandardWaveform(const char* channels, std::uint32_t count, const double* samples);
    virtual void clearUserStandardWaveform(const char* channels);
    // Resolves the channel-data root of each listed channel (blank: every active one), then applies the
    // analog configuration to the running board and resets it. A channel that is not active raises
    // 0xBFFA0010 before the board sees anything.
    virtual void commitChannelsWhileGenerating(const char* channels);
    // Marks every verification root for resolution and elects the masters anew: active channels follow
    // the master engine's master instance, inactive ones lead themselves.
    virtual void invalidateAll();
    // Refuses `trial` for attribute `id` on `channelName` as the next verify would, with its refusal: the
    // range checks, from the limits each builder that reads the attribute computes from the desired values
    // (a refusal met while computing them is raised too), and the default enforcers this board has. Resolves
    // nothing and writes nothing.
    void checkValue(std::uint32_t id, const std::string& channelName, double trial);
    // The refusals of a limit that ties the names one write of `trial` reaches to one another (the channels
    // of a session must share their output mode), as the commit after that write would raise them.
    void checkValueOnEach(std::uint32_t id, std::span<const std::string> channelNames, double trial);
    // Refuses `trial` when it falls short of the least value or exceeds the greatest value any output mode
    // takes of the attribute (one whose range only some modes test), with checkValue's refusal where the
    // pending settings test it, else naming the value and that bound; takes every other value. Resolves
    // nothing, writes nothing.
    void checkValueSomeModeTakes(std::uint32_t id, const std::string& channelName, double trial);
    // The same as checkValue for a text attribute: the builders that look up what it names.
    void checkText(std::uint32_t id, const std::string& channelName, const std::string& trial);
    // Of those refusals, the ones of a value that names what the session does not hold (a waveform by its
    // handle or name), which a set of the attribute raises before it stores the value.
    void checkNamedValue(std::uint32_t id, const std::string& channelName, double trial);
    void checkNamedText(std::uint32_t id, const std::string& channelName, const std::string& trial);
    // The lockstep expert's connector delay; 0 without one.
    double computeIOConnectorDelay();
    // What the board can play in a step of a frequency list of `waveform`: a frequency the oscillator
    // reaches on some gain path (any number in a DC list, which plays none) and a duration from the
    // shortest step to the longest. A verify holds the list to the gain path it selects as well.
    FrequencyListStepLimits frequencyListStepLimits(WfmType waveform) const;

    // -- operations' own declarations --
    // The master channel's lockstep adjustment in seconds for its output mode, as the last verify left it;
    // 0 without a master engine or without the engine the mode needs.
    double computeAppliedLockstepAdjustment();
    // -- end of the operations' own declarations --

    VerificationNode& verificationRoots() { return roots_; }
    VelmarAttributeSet& attributes() { return attributes_; }
    const std::vector<std::unique_ptr<ChannelFeatureNodes>>& channelNodes() const { return channelNodes_; }
    std::size_t builderCount() const { return builders_.size(); }
    std::size_t defaultEnforcerCount() const { return defaultEnforcers_.size(); }

private:
    // What one channel's builders are wired to: its three roots, its attribute groups and marker group, its
    // committed-state tables and feature nodes.
    struct ChannelParts {
        midt::Dependency& dataRoot;
        midt::Dependency& writeRoot;
        midt::Dependency& allocateRoot;
        ChannelAttributes& attributes;
        AttributeGroup& generation;
        AttributeGroup& markerGroup;
        ChannelAnalogSettingsNodes& analog;
        ChannelEngineSettingsNodes& engine;
        ChannelRoutingTerminalsNodes& routing;
        ChannelFeatureNodes& features;
    };

    const std::vector<std::int32_t>& channelNumbers() const;
    std::vector<std::unique_ptr<ChannelFeatureNodes>> makeChannelNodes() const;
    AttributeDefaults attributeDefaults(const std::string& bitfilePath, std::int32_t productCode) const;

    // Builder creation, once, from the constructor.
    void createBuilders(const std::string& routingDeviceName, std::uint32_t iviSession,
                        std::int32_t productCode);
    ChannelParts channelParts(std::size_t index);
    void createChannelBuilders(const ChannelParts& channel, GenerationEngineInterface* masterEngine);
    void createChannelAdapterBuilders(const ChannelParts& channel);
    void createChannelChoiceBuilders(const ChannelParts& channel);
    void createModeExperts(const ChannelParts& channel);
    void createIdleAndWaitBuilders(const ChannelParts& channel);
    void createChannelDefaultEnforcers(const ChannelParts& channel);
    void createDelayBuilders(const ChannelParts& channel);
    void createTriggerBuilders(const ChannelParts& channel, GenerationEngineInterface& masterEngine);
    void createLockstepExpert(GenerationEngineInterface& masterEngine, std::uint32_t iviSession,
                              std::int32_t productCode);
    void createClockBuilders(midt::Dependency& parent);
    void createTriggerResolvers(midt::Dependency& parent);
    void createCommittedCopies(midt::Dependency& parent);
    void createRoutingDefaultEnforcers(midt::Dependency& parent);
    void createDeviceDefaultEnforcers();
    void createOutputModeEnforcers(midt::Dependency& common);
    void createSparseMarkerViewsOfNoChannel(midt::Dependency& common);
    std::vector<AttributeGroup*> integerGroups();
    void createEnumerationEnforcers(AttributeGroup& group);
    void createPfiEnableBuilder(midt::Dependency& parent, const std::string& deviceName);
    void addBuilder(BuilderList& list, std::unique_ptr<midt::BuilderInterface> builder);
    // The adapter behind catalogue attribute `id` of `group`: the attribute itself when it is one, else a
    // view of it that the expert keeps.
    template <typename Interface, typename View, typename Presented>
    Interface& adapterOf(AttributeGroup& group, std::uint32_t id);
    bool routesTriggers();

    // The engine whose master instance leads the channels: the frequency-list engine with capability 2,
    // else the waveform engine with capability 1, else none.
    GenerationEngineInterface* getMasterEngine();
    // The channel's feature nodes; raises 0xBFFA9178 "Wrong channel ID" when the session lacks it.
    ChannelFeatureNodes& findChannelFeatureNodes(std::int32_t channel) const;
    // The channel's standard-function expert; raises 0xBFFA0020 naming the channel when there is none.
    StdFuncExpertInterface& findStdFuncExpert(std::int32_t channel) const;
    // The standard-function experts of the channels a list names, every one found or none.
    std::vector<StdFuncExpertInterface*> stdFuncExpertsOf(const char* channels) const;
    // The record's master instance is the byte the kernel reads after the path select.
    static void setMasterInstance(ChannelEngineSettings& record, std::uint8_t instance);
    ChannelEngineSettingsList committedEngineSettings() const;
    void applyCommittedEngineSettings(GenerationEngineInterface& engine);
    template <typename Roots>
    void resolveKeepingMarkers(Roots& roots);

    qxslid::ChannelStringContext& channelContext_;
    ChannelConfigurationLock& channelLock_;
    VelmarHardwareInterface& board_;
    HardwareSettings& settings_;
    HardwareSettingsNodes& settingsNodes_;
    std::string text_;
    VerificationNode roots_;
    VelmarDeviceConstants constants_;
    std::vector<std::unique_ptr<ChannelFeatureNodes>> channelNodes_;
    midt::IntermediateNode<unsigned char> lockstepSyncMasterTriggerConfig_;
    OnTheFlyAttributeExpert onTheFly_;
    SmartSessionGettersAndSetters catalogue_;
    VelmarAttributeSet attributes_;
    // Filled by builder creation; torn down in reverse, before everything above.
    std::unique_ptr<rocout::RoCoSessionInterface> routingSession_;
    LockstepCommittedDelay& lockstepDelay_;
    OwningList<AdapterViewInterface> adapterViews_;
    BuilderList builders_;
    // Each active channel's check of frequency-list mode without a list, which the commit runs.
    std::vector<std::pair<std::int32_t, const FrequencyListSelectionEnforcerBuilder*>> listSelections_;
    midt::Dependency& defaultAttributesRoot_;
    BuilderList defaultEnforcers_;
    OwningList<ArbWfmExpertInterface> arbWfmExperts_;
    OwningList<StdFuncExpertInterface> stdFuncExperts_;
    OwningList<FrequencyListExpertInterface> frequencyListExperts_;
    std::unique_ptr<LockstepExpertInterface> lockstepExpert_;
};

}  // namespace qxVelmarQXFgenPlugin
