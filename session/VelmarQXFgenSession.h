#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "builders/nodes/HardwareSettingsNodes.h"
#include "experts/ChannelConfigurationLock.h"
#include "experts/LockstepCommittedDelay.h"
#include "experts/VelmarQXFgenExpert.h"
#include "frameworks/amiss/sessionState/SmartSessionStateTransition.h"
#include "hardware/VelmarHardwareInterface.h"
#include "session/QXFgenSession.h"
#include "session/StagedSampleCodes.h"
#include "session/VelmarSessionTransitionAdapter.h"

namespace qxVelmarQXFgenPlugin {

class WaveformSampleFile;

// The driver session of one board: owns the committed-state record and its node tables, the state machine
// and its transition adapter, and the device expert; shares the board object.
//
// It exists complete or not at all: a failing construction step destroys the members built so far in
// reverse order. Destruction programs nothing on the board (a generating board keeps generating; only
// abort stops it) and releases the expert before the nodes, the record and the state machine it uses.
// Same threading as QXFgenSession; the channel-string context and the channel-configuration lock are the
// plug-in session's and outlive this one.
class VelmarQXFgenSession : public QXFgenSession {
public:
    VelmarQXFgenSession(qxslid::ChannelStringContext& channelContext, ChannelConfigurationLock& channelLock,
                        const std::string& routingDeviceName, const std::string& devicePath,
                        const std::string& bitfilePath, std::shared_ptr<VelmarHardwareInterface> board,
                        std::uint32_t iviSession, std::int32_t productCode);
    ~VelmarQXFgenSession() override;

    std::shared_ptr<VelmarHardwareInterface> getHardware() override { return board_; }
    std::shared_ptr<HardwareInterface> getHardwareInterface() override { return board_; }
    void updateExpert() override { expert_.invalidateAll(); }
    LockstepCommittedDelay* getLockstepCommittedDelay() override { return &lockstepDelay_; }
    std::uint32_t getCommittedHardwareValue() override { return committedHardwareValue_; }
    void setCommittedHardwareValue(std::uint32_t value) override { committedHardwareValue_ = value; }
    double computeWithExpert() override { return expert_.computeIOConnectorDelay(); }
    amiss::SessionStateTransitionInterface* getStateTransition() override { return &stateMachine_; }
    amiss::SessionStateAccessorInterface* getStateAccessor() override { return &stateMachine_; }
    void refuseWhileGenerating() override { stateMachine_.refuseWhileRunning(); }

    void allocateWaveform(const char* channels, std::int32_t size, std::uint32_t& handle,
                          const WaveformCreationRecord& record) override;
    void allocateNamedWaveform(const char* channels, std::int32_t size, const char* name) override;
    void setWaveformNextWritePosition(const char* channels, std::uint32_t handle, std::int32_t relativeTo,
                                      std::int32_t offset) override;
    void setNamedWaveformNextWritePosition(const char* channels, const char* name, std::int32_t relativeTo,
                                           std::int32_t offset) override;
    void writeWaveform(const char* channels, std::int32_t count, const double* samples, std::uint32_t handle,
                       const BeforeFirstSample& beforeFirstSample = {}) override;
    void writeBinary16Waveform(const char* channels, std::int32_t count, const std::int16_t* samples,
                               std::uint32_t handle) override;
    void writeNamedWaveformF64(const char* channels, std::int32_t count, const double* samples,
                               const char* name, const BeforeFirstSample& beforeFirstSample = {}) override;
    void writeNamedWaveformI16(const char* channels, std::int32_t count, const std::int16_t* samples,
                               const char* name) override;
    void deleteNamedWaveform(const char* channels, const char* name) override;
    void createWaveformF64(const char* channels, std::int32_t count, const double* samples,
                           std::uint32_t& handle, const WaveformCreationRecord& record,
                           const BeforeFirstSample& beforeFirstSample = {}) override;
    void createWaveformI16(const char* channels, std::int32_t count, const std::int16_t* samples,
                           std::uint32_t& handle, const WaveformCreationRecord& record) override;
    void createChannelArbWaveform32(const char* channels, std::int32_t count, const std::int32_t* samples,
                                    std::uint32_t& handle) override;
    void createWaveformFromFileI16(const char* channels, const char* fileName, std::int32_t byteOrder,
                                   std::uint32_t& handle) override;
    void createWaveformFromFileF64(const char* channels, const char* fileName, std::int32_t byteOrder,
                                   std::uint32_t& handle) override;
    void createWaveformFromFileHWS(const char* channels) override;
    void clearArbWaveform(const char* channels, std::uint32_t handle) override;
    void clearArbMemory(const char* channels) override;
    void clearArbMemoryForImport() override;
    void createArbSequence(const char* channels, std::int32_t length, const std::uint32_t* waveformHandles,
                           const std::uint32_t* loopCounts, const std::int32_t* sampleCounts,
                           const std::int32_t* markerLocations, std::int32_t* coercedMarkerLocations,
                           std::uint32_t& handle) override;
    void clearArbSequence(const char* channels, std::uint32_t handle) override;
    void writeScript(const char* channels, const char* script) override;
    void deleteScript(const char* channels, const char* scriptName) override;
    // A frequency or a duration the board cannot play is refused before the list is stored (0xBFFA0010,
    // 0xBFFA4010), naming its array, its index, its value and the limits.
    void createFreqList(const char* channels, std::int32_t waveform, std::int32_t length,
                        const double* frequencies, const double* durations, std::int32_t& handle) override;
    void clearFreqList(const char* channels, std::int32_t handle) override;
    // Runs the self-calibration library's procedure on the board's device path; the library is loaded
    // by name for the call only. A negative procedure status is raised and leaves the state alone; success
    // and warnings return the session to configuring.
    void selfCalibrate() override;
    void getSelfCalSupported(bool& supported) override { supported = true; }
    void getExtCalRecommendedInterval(std::int32_t& months) override { months = kExtCalRecommendedMonths; }
    void configureSparseMarker(const char* name, std::uint32_t waveformHandle, std::int64_t count,
                               const std::int64_t* indexes, const char* destination) override;
    std::int32_t getSparseMarkerName(std::int32_t index, std::int32_t bufferSize, char* buffer) override;
    std::int64_t getSparseMarkerIndexes(const char* name, std::int64_t bufferSize, std::int64_t* buffer,
                                        std::int64_t& actualSize) override;
    void setSparseMarkerIndexes(const char* name, std::int64_t count, const std::int64_t* indexes) override;
    void disableAllSparseMarkers() override;
    // While a channel sets no marker position, its marker event's terminal shows where the sparse marker of
    // the waveform it plays goes, and follows it: another terminal is refused (0xBFFA0010), naming that
    // marker.
    void checkTerminalValue(std::int32_t id, const char* channelName, const std::string& terminal) override;
    // A channel's marker position other than -1 while the waveform it plays carries a sparse marker is
    // refused (0xBFFA0010), naming that marker: the position never changes a user's marker.
    void checkMarkerPosition(std::int32_t id, const char* channelName, std::int32_t position) override;
    // The verify and the download's check of the settings, as a commit runs them before it writes them.
    void checkPendingSettings() override;
    // Those, and between them a mode that plays a frequency list while none is selected.
    void checkCommit() override;
    // After a user's write of a marker event's sparse-marker destination or waveform handle: the marker of
    // the waveform the event names goes to the destination the user set there, which is then the marker's,
    // and no event keeps one of its own.
    void sendMarkerWhereItsEventGoes(std::int32_t id, const char* eventName) override;
    // The user waveform goes to the running board at once while generating; otherwise back to configuring.
    void defineUserStandardWaveform(const char* channels, std::uint32_t count,
                                    const double* samples) override;
    void clearUserStandardWaveform(const char* channels) override;
    // The waveforms of an attribute-configuration import, each re-created from its file under the handle it
    // had. A handle below 0 or one the waveform table would not hand out (not below the number of
    // waveforms the emptied memory allows) raises 0xBFFA0013; the files' sizes give each waveform's length
    // per channel, and the lengths are checked together against the memory as clearing leaves it (a
    // refusal names the index of the waveform in the list); only then is each file read, once, and its
    // samples checked.
    std::unique_ptr<qxFgenImportExport::CheckedWaveformsInterface> checkWaveforms(
        const std::vector<qxFgenImportExport::ListedWaveform>& waveforms) override;
    // Each listed waveform is the session's of its handle (0xBFFA829D for one it lacks), of its length.
    std::unique_ptr<qxFgenImportExport::CheckedWaveformsInterface> checkWaveformsAsMade(
        const std::vector<qxFgenImportExport::ListedWaveform>& waveforms) override;
    // By handle when one is given, else by name.
    virtual void setWritePosition(const char* channels, std::optional<std::uint32_t> handle, const char* name,
                                  std::int32_t relativeTo, std::int32_t offset);

    // The board's device file; empty for a simulated session.
    const std::string& devicePath() const { return devicePath_; }
    HardwareSettings& committedSettings() { return settings_; }
    void checkAttributeValue(std::int32_t id, const char* channelName, double trial) override {
        expert_.checkValue(static_cast<std::uint32_t>(id), channelName ? channelName : "", trial);
    }
    void checkAttributeValueOnEach(std::int32_t id, std::span<const std::string> channelNames,
                                   double trial) override {
        expert_.checkValueOnEach(static_cast<std::uint32_t>(id), channelNames, trial);
    }
    void checkValueSomeModeTakes(std::int32_t id, const char* channelName, double trial) override {
        expert_.checkValueSomeModeTakes(static_cast<std::uint32_t>(id), channelName ? channelName : "",
                                        trial);
    }
    void checkAttributeText(std::int32_t id, const char* channelName, const std::string& trial) override {
        expert_.checkText(static_cast<std::uint32_t>(id), channelName ? channelName : "", trial);
    }
    void checkNamedValue(std::int32_t id, const char* channelName, double trial) override {
        expert_.checkNamedValue(static_cast<std::uint32_t>(id), channelName ? channelName : "", trial);
    }
    void checkNamedText(std::int32_t id, const char* channelName, const std::string& trial) override {
        expert_.checkNamedText(static_cast<std::uint32_t>(id), channelName ? channelName : "", trial);
    }
    VelmarQXFgenExpert& expert() { return expert_; }
    VelmarSessionTransitionAdapter& transitionAdapter() { return adapter_; }

    static constexpr std::int32_t kExtCalRecommendedMonths = 24;
    // The library and entry point of the board's self-calibration.
    static constexpr char kSelfCalibrationLibrary[] = "libqx6634selfcal.so";
    static constexpr char kSelfCalibrationEntryPoint[] = "qx6634SelfCal_SelfCalibrateWithDevicePath";

private:
    // The channel numbers of a list that names every channel of the session (0xBFFA000F otherwise).
    std::vector<std::uint32_t> requireAllChannels(const char* channels);
    std::string resolveWaveformName(std::optional<std::uint32_t> handle, const char* name);
    bool waveformExists(const char* name);
    // The changes of the tables that send the session back to configuring: refused before `change` while
    // the board generates, then back to configuring once the change is made.
    template <typename Change>
    void changeWhileStopped(Change&& change) {
        refuseWhileGenerating();
        change();
        invalidateVerification();
    }
    // Deletes the waveform on every channel and has the expert check the download settings. While the
    // board generates, the deletion is checked first against the tables as it would leave them, and
    // refused (0xBFFA2001) before anything is deleted when it changes the settings the board runs.
    void deleteVerified(const std::string& name);
    void refuseDeletingAStreamingWaveform(const std::string& name);
    // The expert's verify of the waveform download run as `setAside` leaves the engine's tables, which it
    // gives back after: a refusal leaves the session as it was.
    void verifyDownloadAsLeftBy(const std::function<void(const std::function<void()>& verify)>& setAside);
    // Allocates the waveform on every channel and has the expert check the memory it takes.
    WaveformEntry& allocateVerified(const std::string& name, std::uint32_t samples, bool namedByUser);
    WaveformEntry& allocateUnnamed(std::uint32_t samples, const WaveformCreationRecord& record);
    // Takes a waveform back as if it had never been made: its handle is handed out next again, and the
    // expert counts its memory as free.
    void withdrawVerified(const std::string& name);
    WfmGenerationEngineInterface& wfmEngine() { return board_->wfmEngine(); }
    // The samples of a write whose count, channels and range are checked; staged when the write takes its
    // data from the staged codes.
    template <typename In>
    struct CheckedSamples {
        std::vector<std::uint32_t> channelNumbers;
        const In* samples = nullptr;
        std::uint64_t total = 0;
        bool staged = false;
    };
    // The write path of every write to an existing waveform, by handle when one is given, else by name.
    template <typename In>
    void writeSamples(const char* channels, std::int32_t count, const In* samples,
                      std::optional<std::uint32_t> handle, const char* name,
                      const BeforeFirstSample& beforeFirstSample = {});
    // The samples checked and staged, then the waveform `allocate` makes for that many samples per channel,
    // then the write; a refused write takes the waveform back. handleOnRefusal, when given, reads
    // 0xFFFFFFFF once the samples or their write are refused.
    template <typename In>
    WaveformEntry& createAndWrite(const char* channels, std::int32_t count, const In* samples,
                                  const std::function<WaveformEntry&(std::uint32_t)>& allocate,
                                  const BeforeFirstSample& beforeFirstSample,
                                  std::uint32_t* handleOnRefusal = nullptr);
    template <typename In>
    void writeChecked(const CheckedSamples<In>& checked, const std::string& waveform,
                      const BeforeFirstSample& beforeFirstSample);
    // Checks the range of normalised doubles and, where the write can use them, stages their codes in
    // the same pass; true when the write takes its data from the staged codes.
    template <typename In>
    bool stageSamples(const In* samples, std::uint64_t total);
    // The wrappers of the interleaved samples first .. first+count-1 of a write, staged or not.
    template <typename In>
    DataWrapperList writeWrappers(const std::vector<std::uint32_t>& channelNumbers, const In* samples,
                                  bool staged, std::uint64_t first, std::uint64_t count);
    template <typename In>
    void writeChunksWhileGenerating(const std::vector<std::uint32_t>& channelNumbers, const std::string& name,
                                    std::uint64_t total, const In* samples, bool staged,
                                    std::uint32_t timeoutMs);
    template <typename In>
    void createWaveformFromSamples(const char* channels, std::int32_t count, const In* samples,
                                   std::uint32_t& handle, const WaveformCreationRecord& record,
                                   const BeforeFirstSample& beforeFirstSample = {});
    template <typename In>
    void writeNamedWaveform(const char* channels, std::int32_t count, const In* samples, const char* name,
                            const BeforeFirstSample& beforeFirstSample = {});
    // The file's samples divided among the channels of its record, which must name every channel.
    std::uint32_t samplesPerChannelOfFile(const WaveformSampleFile& file);
    void createWaveformFromFile(const char* channels, const char* fileName, std::int32_t byteOrder,
                                std::uint32_t fileType, std::uint32_t& handle);
    void checkImportedHandle(std::int32_t handle);
    // A waveform of an import, checked: where it goes and its samples as the board's codes.
    struct ImportedWaveform {
        std::uint32_t handle = 0;
        WaveformCreationRecord record;
        std::uint32_t samplesPerChannel = 0;
        std::vector<std::int16_t> codes;
        std::optional<qxFgenImportExport::ListedSparseMarker> sparseMarker;
    };
    class CheckedImport;
    // Makes the marker and records it with its waveform, which carries none yet: 0xBFFA0017 for a name
    // another marker has, 0xBFFA913F for a position past 32 bits.
    void addSparseMarker(WaveformEntry& waveform, const std::string& name, std::uint64_t count,
                         const std::uint64_t* positions, const std::string& destination);
    void addImportedSparseMarkers(const std::vector<ImportedWaveform>& waveforms);
    std::string sparseMarkerHolding(const std::string& channel);
    bool forgetDeletedWaveforms();
    void forgetMarkerEventDestinations();
    void forgetDeletedWaveformsWhileStopped();
    // The expert's verify of a waveform download, and the commit given up where the engine moved.
    void verifyWaveformDownload();
    void recommitWhereTheEngineMoved();
    void verifySettingsFor(const std::vector<ImportedWaveform>& waveforms);
    void recreateWaveforms(std::vector<ImportedWaveform>& waveforms);
    // Writes an imported waveform's samples with the generation settings the board holds, which a tie left
    // to the commit kept the expert from settling.
    void writeImportedSamples(const ImportedWaveform& waveform);
    template <typename Change>
    void changeUserStandardWaveform(const char* channels, Change change);

    std::string devicePath_;
    std::shared_ptr<VelmarHardwareInterface> board_;
    LockstepCommittedDelay lockstepDelay_;
    VelmarSessionTransitionAdapter adapter_;
    amiss::SmartSessionStateTransition stateMachine_;
    HardwareSettings settings_;
    HardwareSettingsNodes settingsNodes_;
    VelmarQXFgenExpert expert_;
    std::uint32_t committedHardwareValue_;
    StagedSampleCodes stagedCodes_;
};

// A session on a real board, brought up from its device path (the channel numbers are the context's).
std::shared_ptr<VelmarQXFgenSession> makeVelmarQXFgenSession(
    const std::string& devicePath, const std::string& routingDeviceName, const std::string& fpgaResourceName,
    qxslid::ChannelStringContext& channelContext, ChannelConfigurationLock& channelLock,
    const std::string& bitfilePath, std::uint32_t iviSession, std::int32_t productCode);
// A session on a simulated board of the product code: no device path, routing or bitfile, IVI handle 0.
std::shared_ptr<VelmarQXFgenSession> makeSimulatedVelmarQXFgenSession(
    qxslid::ChannelStringContext& channelContext, ChannelConfigurationLock& channelLock,
    std::int32_t productCode);

}  // namespace qxVelmarQXFgenPlugin
