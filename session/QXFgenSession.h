#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "experts/LockstepCommittedDelay.h"
#include "frameworks/amiss/sessionState/HardwareIsDoneInterface.h"
#include "frameworks/amiss/sessionState/SessionStateAccessorInterface.h"
#include "frameworks/amiss/sessionState/SessionStateTransitionInterface.h"
#include "frameworks/atat/attributes/AttributeRegistry.h"
#include "hardware/VelmarHardwareInterface.h"
#include "hardware/components/engine/WaveformEntry.h"
#include "impexp/importexport/ArbWaveformCreationInterface.h"
#include "qxslid/channelStrings/ChannelStringContext.h"
#include "session/AutoLockstepClient.h"

namespace qxVelmarQXFgenPlugin {

// One open generator session as the plug-in session, the driver API and the synchronisation client use it.
// This base keeps the attribute registry and implements the state steps (configuring 1, verified 2,
// committed 4, generating 8) around the state machine, the attribute services and the software triggers;
// the concrete session owns the board, the expert and the committed state and answers the accessors.
//
// Thread: the caller of an exported function, under the IVI session lock; the state machine serialises its
// own steps. No lock of its own. The channel-string context is borrowed and outlives the session.
class QXFgenSession : public amiss::SessionStateTransitionInterface,
                      public amiss::HardwareIsDoneInterface,
                      public qxFgenImportExport::ArbWaveformCreationInterface {
public:
    QXFgenSession(qxslid::ChannelStringContext& channelContext, std::uint32_t iviSession);
    QXFgenSession(const QXFgenSession&) = delete;
    QXFgenSession& operator=(const QXFgenSession&) = delete;
    ~QXFgenSession() override;

    // State steps through the state machine; all but verify and abort are refused with 0xBFFA2001 while
    // the board generates and is not done.
    void verify() override;
    void unverify() final { invalidateVerification(); }
    void uncommit() final { invalidateCommit(); }
    virtual void invalidateVerification();
    // When the board reports a calibration change (driver method 0x2F), back to configuring and the
    // self-calibration data reloaded first; then up to committed.
    void commit() override;
    virtual void invalidateCommit();
    // Commits, prepares the engines and starts generation; a calibration change found after the
    // preparation undoes it, reloads and starts over. A failure after the preparation undoes it.
    void initiate() override;
    // Down to committed, then the engines' preparation undone, whatever the state was.
    void abort() override;
    virtual void noOperation() {}
    virtual bool isGenerating();
    bool isHardwareDone() override;
    // 0xBFFA2001, as the state steps raise it, while the board generates and is not done: the first step
    // of every operation that the board must not be generating for, so that its refusal changes nothing.
    virtual void refuseWhileGenerating() = 0;

    // Trigger 1004 (start) or 103 (script trigger named by the identifier), only while generating:
    // 0xBFFA9083 otherwise, after the trigger itself has been checked.
    virtual void sendSoftwareEdgeTrigger(std::int32_t trigger, const char* identifier);
    // A null channel name is the empty name.
    virtual bool isAttributeRegistered(const std::int32_t& id, const char* channelName);
    virtual bool hasAttribute(std::int32_t id, const char* channelName);
    // Refuses a value of a numeric attribute that the range checks or default enforcers of the next verify
    // would refuse, and changes nothing; this base has none. A null channel name is the empty name.
    virtual void checkAttributeValue(std::int32_t, const char*, double) {}
    // Refuses a value written on several names at once (a channel string naming several channels) that a
    // limit tying those names to one another would refuse at the next verify, and changes nothing; this
    // base has none.
    virtual void checkAttributeValueOnEach(std::int32_t, std::span<const std::string>, double) {}
    // Refuses a value below the least or above the greatest that any output mode takes of an attribute whose
    // range only some modes test (checkAttributeValue's refusal where the pending settings test it), and
    // changes nothing: a set raises it before it stores the value, which would otherwise be taken in one
    // mode and refused by every read once another is chosen. This base has none.
    virtual void checkValueSomeModeTakes(std::int32_t, const char*, double) {}
    // Refuses a terminal that a user write of the text attribute could never route, and changes nothing;
    // this base has none.
    virtual void checkTerminalValue(std::int32_t, const char*, const std::string&) {}
    // Refuses a marker position that the user's sparse marker of the played waveform keeps out, and changes
    // nothing; this base has none.
    virtual void checkMarkerPosition(std::int32_t, const char*, std::int32_t) {}
    // Refuses the pending values as the commit's verify refuses them, and writes nothing to the board.
    virtual void checkPendingSettings() { verify(); }
    // Refuses the pending values as the commit refuses them, in its order, and writes nothing to the board.
    virtual void checkCommit() { checkPendingSettings(); }
    // Follows a user's write of a marker event's attribute where the marker must follow it at once; this
    // base has no markers.
    virtual void sendMarkerWhereItsEventGoes(std::int32_t, const char*) {}
    // The same for a text attribute's value: what the next verify would not find.
    virtual void checkAttributeText(std::int32_t, const char*, const std::string&) {}
    // Of the refusals above, those of a value that names what the session does not hold (a waveform by its
    // handle or name), and changes nothing: a set raises them before it stores the value, so that no
    // pending value makes every read refuse. This base has none.
    virtual void checkNamedValue(std::int32_t, const char*, double) {}
    virtual void checkNamedText(std::int32_t, const char*, const std::string&) {}
    // Back to its default; an unknown attribute raises 0xBFFA0012.
    virtual void resetAttribute(const std::int32_t& id, const char* channelName);
    // Back to configuring (0xBFFA2001 while running, nothing reset), then every attribute to its default.
    virtual void resetAllAttributes();
    // Not supported by this base (0xBFFA0011).
    virtual void defineUserStandardWaveform(const char* channels, std::uint32_t count, const double* samples);
    virtual void clearUserStandardWaveform(const char* channels);
    virtual void readCurrentTemperature(double& temperature);

    // Waveforms, scripts, sequences and frequency lists act on every channel of the session: their channel
    // list must name them all or be empty (0xBFFA000F otherwise). Counts of samples cover the whole
    // interleaved buffer; a null array with a non-zero count is refused (0xBFFA0058). Handle 0xFFFFFFFF
    // names no waveform on output and every one for clearArbWaveform, clearArbSequence and clearFreqList.
    // A refused call leaves the waveforms, their handles and the memory as they were. A write's
    // beforeFirstSample runs once the write is checked and its waveform made, before the first sample goes
    // to the board; its refusal ends the call as any other.
    using BeforeFirstSample = std::function<void()>;
    virtual void allocateWaveform(const char* channels, std::int32_t size, std::uint32_t& handle,
                                  const WaveformCreationRecord& record) = 0;
    virtual void allocateNamedWaveform(const char* channels, std::int32_t size, const char* name) = 0;
    virtual void setWaveformNextWritePosition(const char* channels, std::uint32_t handle,
                                              std::int32_t relativeTo, std::int32_t offset) = 0;
    virtual void setNamedWaveformNextWritePosition(const char* channels, const char* name,
                                                   std::int32_t relativeTo, std::int32_t offset) = 0;
    virtual void writeWaveform(const char* channels, std::int32_t count, const double* samples,
                               std::uint32_t handle, const BeforeFirstSample& beforeFirstSample = {}) = 0;
    virtual void writeBinary16Waveform(const char* channels, std::int32_t count, const std::int16_t* samples,
                                       std::uint32_t handle) = 0;
    // Creates the named waveform first when it does not exist.
    virtual void writeNamedWaveformF64(const char* channels, std::int32_t count, const double* samples,
                                       const char* name, const BeforeFirstSample& beforeFirstSample = {}) = 0;
    virtual void writeNamedWaveformI16(const char* channels, std::int32_t count, const std::int16_t* samples,
                                       const char* name) = 0;
    virtual void deleteNamedWaveform(const char* channels, const char* name) = 0;
    // Checks the samples, allocates and writes; a refused create leaves no waveform, and refused samples
    // or a failed write answer the handle 0xFFFFFFFF.
    virtual void createWaveformF64(const char* channels, std::int32_t count, const double* samples,
                                   std::uint32_t& handle, const WaveformCreationRecord& record,
                                   const BeforeFirstSample& beforeFirstSample = {}) = 0;
    virtual void createWaveformI16(const char* channels, std::int32_t count, const std::int16_t* samples,
                                   std::uint32_t& handle, const WaveformCreationRecord& record) = 0;
    virtual void createChannelArbWaveform32(const char* channels, std::int32_t count,
                                            const std::int32_t* samples, std::uint32_t& handle) = 0;
    // Raw sample files of byte order 0 (little-endian) or 1 (big-endian).
    virtual void createWaveformFromFileI16(const char* channels, const char* fileName, std::int32_t byteOrder,
                                           std::uint32_t& handle) = 0;
    virtual void createWaveformFromFileF64(const char* channels, const char* fileName, std::int32_t byteOrder,
                                           std::uint32_t& handle) = 0;
    // Files of the hardware-settings format are not read: 0xBFFA0011 once the channels are checked.
    virtual void createWaveformFromFileHWS(const char* channels) = 0;
    virtual void clearArbWaveform(const char* channels, std::uint32_t handle) = 0;
    // Every waveform and every sequence; back to configuring. The session is verified as the clear would leave
    // it first, as a deletion is: a clear the verify refuses (the streaming waveform's) changes nothing.
    virtual void clearArbMemory(const char* channels) = 0;
    // The same without that verify: an import verified the session against its document's waveforms.
    virtual void clearArbMemoryForImport() = 0;
    // The optional arrays (sample counts, marker locations, coerced marker locations) may be null.
    virtual void createArbSequence(const char* channels, std::int32_t length,
                                   const std::uint32_t* waveformHandles, const std::uint32_t* loopCounts,
                                   const std::int32_t* sampleCounts, const std::int32_t* markerLocations,
                                   std::int32_t* coercedMarkerLocations, std::uint32_t& handle) = 0;
    virtual void clearArbSequence(const char* channels, std::uint32_t handle) = 0;
    virtual void writeScript(const char* channels, const char* script) = 0;
    virtual void deleteScript(const char* channels, const char* scriptName) = 0;
    virtual void createFreqList(const char* channels, std::int32_t waveform, std::int32_t length,
                                const double* frequencies, const double* durations, std::int32_t& handle) = 0;
    virtual void clearFreqList(const char* channels, std::int32_t handle) = 0;
    virtual void selfCalibrate() = 0;
    virtual void getSelfCalSupported(bool& supported) = 0;
    // In months.
    virtual void getExtCalRecommendedInterval(std::int32_t& months) = 0;
    // Sparse markers: one per waveform, names compared ignoring case. A change of markers takes the session
    // back to configuring before the table changes (0xBFFA2001 while generating), as a script or sequence
    // change does: the settings verified before it, refused or not, are not committed again.
    virtual void configureSparseMarker(const char* name, std::uint32_t waveformHandle, std::int64_t count,
                                       const std::int64_t* indexes, const char* destination) = 0;
    // IVI buffer convention: 0 when the name and its NUL fitted, else the size needed.
    virtual std::int32_t getSparseMarkerName(std::int32_t index, std::int32_t bufferSize, char* buffer) = 0;
    // Fills at most bufferSize indexes; answers (and stores in actualSize) how many the marker has.
    virtual std::int64_t getSparseMarkerIndexes(const char* name, std::int64_t bufferSize,
                                                std::int64_t* buffer, std::int64_t& actualSize) = 0;
    virtual void setSparseMarkerIndexes(const char* name, std::int64_t count,
                                        const std::int64_t* indexes) = 0;
    virtual void disableAllSparseMarkers() = 0;
    virtual std::shared_ptr<VelmarHardwareInterface> getHardware() = 0;
    virtual std::shared_ptr<HardwareInterface> getHardwareInterface() = 0;
    // Marks the whole tree for resolution.
    virtual void updateExpert() = 0;
    // The channel numbers of a channel list of this session; null is the empty list.
    virtual std::vector<unsigned int> getChannelNumbers(const char* channels);
    virtual LockstepCommittedDelay* getLockstepCommittedDelay() = 0;
    // The board's driver method 0x2F value that the last commit saw.
    virtual std::uint32_t getCommittedHardwareValue() = 0;
    virtual void setCommittedHardwareValue(std::uint32_t value) = 0;
    // The expert's I/O connector delay in seconds.
    virtual double computeWithExpert() = 0;
    virtual amiss::SessionStateTransitionInterface* getStateTransition() = 0;
    virtual amiss::SessionStateAccessorInterface* getStateAccessor() = 0;

    // Before every attribute read: attribute 8795 takes the expert's current connector delay; any other
    // identifier is left alone.
    void refreshComputedAttribute(std::uint32_t id, const char* channelName);
    // Through the attribute's own setter.
    void setComputedAttribute(std::uint32_t id, const char* channelName, double value);
    // Attribute 12380, refreshed; zero is a fault of the tree (0xBFFA9178).
    double getLockstepPeriod();

    // Lockstep synchronisation, for the synchronisation library's callbacks and the relative-delay export.
    // Sample-clock delay := (delay + committed Lockstep delay) modulo (multiplier x Lockstep period), then
    // commit. A zero multiplier, or a delay that is negative or not a number, is a software fault
    // (0xBFFA9178) and changes nothing; so is a board generating (0xBFFA2001), which the commit refuses.
    virtual void computeSampleClockDelay(double delay);
    // The shift in [0, period] a relative delay makes: the delay must lie in [-period, period] (within the
    // comparison tolerance; else 0xBFFA0010 naming the value and both bounds, also for a value that is not a
    // number), and a negative one is taken one period later.
    double relativeDelayShift(double relativeDelay);
    // The board's sync engine, through the board held for the call.
    virtual void lockstepStep1();
    virtual void lockstepStep2();
    virtual void lockstepStep3();
    virtual void measureLockstepTime(double& time);
    virtual void adjustLockstepDelay(std::uint32_t value);

    atat::AttributeRegistry& attributeRegistry() { return registry_; }
    qxslid::ChannelStringContext& channelContext() { return *channelContext_; }

private:
    void adoptCalibrationChange(VelmarHardwareInterface& board, std::uint32_t value);
    // Up to committed; a refusal leaves the sparse markers as they were and the session to be verified.
    void commitKeepingMarkers(VelmarHardwareInterface& board);
    // True when generation started; false when a calibration change sent it back to the start.
    bool tryInitiate(VelmarHardwareInterface& board);

    atat::AttributeRegistry registry_;
    qxslid::ChannelStringContext* channelContext_;
    std::unique_ptr<AutoLockstepClient> lockstepClient_;
};

}  // namespace qxVelmarQXFgenPlugin
