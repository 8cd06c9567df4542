#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hardware/components/engine/DataWrapperInstanceBased.h"
#include "hardware/components/engine/GenerationEngineInterface.h"
#include "hardware/components/engine/MarkerTableInterface.h"
#include "hardware/components/engine/ScriptTableInterface.h"
#include "hardware/components/engine/SequenceTableInterface.h"
#include "hardware/components/engine/WaveformTableInterface.h"
#include "qxwgen/download/StepwiseWriteInterface.h"

namespace qxVelmarQXFgenPlugin {

using DataWrapperList = std::vector<std::shared_ptr<DataWrapperInstanceBasedInterface>>;

// Limits of waveforms in the channel's onboard memory, in samples.
struct ArbWaveformCapabilities {
    std::uint32_t maximumNumberOfWaveforms = 0;
    std::uint32_t waveformQuantum = 0;
    std::uint32_t minimumWaveformSize = 0;
    std::uint32_t maximumWaveformSize = 0;

    friend bool operator==(const ArbWaveformCapabilities&, const ArbWaveformCapabilities&) = default;
};

// A waveform as a check of what follows clearing the memory sees it: its handle and its length.
struct WaveformAfterClearing {
    std::uint32_t handle;
    std::uint32_t sampleCount;
};

// Refuses (0xBFFA8299) a waveform of `length` samples as too short to stream: the board keeps margins on
// either side of the write position of a streamed waveform.
void checkStreamableLength(std::uint32_t length);

// The arbitrary-waveform engine: waveforms, sparse markers, sequences and scripts of the arbitrary
// output modes. A multi-channel engine applies every change to each channel (tables may then differ
// when a later channel fails) and answers queries from its master.
class WfmGenerationEngineInterface : public GenerationEngineInterface {
public:
    virtual WaveformTableInterface& getWaveformTable() = 0;
    virtual MarkerTableInterface& getMarkerTable() = 0;
    virtual SequenceTableInterface& getSequenceTable() = 0;
    virtual void allocateWaveform(const std::string& name, std::uint32_t sampleCount) = 0;
    // relativeTo 0: from the waveform's start, 1: from the current write position; another value
    // raises -52005.
    virtual void setWritePosition(const std::string& name, std::int32_t relativeTo, std::int32_t offset) = 0;
    // Writes the wrappers of this engine's channel, in list order; the others are skipped.
    virtual void writeWaveformData(const std::string& name, const DataWrapperList& data,
                                   bool allocateIfMissing, std::uint32_t timeoutMs) = 0;
    // Raises what writeWaveformData would raise before writing the wrappers of this engine's channel to
    // the existing waveform `name`; writes nothing.
    virtual void checkWaveformWrite(const std::string& name, const DataWrapperList& data) = 0;
    // The write of sampleCount samples of this engine's channel to the existing waveform `name`, fed by
    // the caller step by step, so that one pass over an interleaved buffer can feed every channel.
    // Refused as writeWaveformData would refuse it, before the board is told. A multi-channel engine has
    // no one channel to write and refuses (qxzyl::kErrorSoftwareFault).
    virtual std::unique_ptr<qxwgen::StepwiseWriteInterface> beginWaveformWrite(const std::string& name,
                                                                               std::uint64_t sampleCount,
                                                                               std::uint32_t timeoutMs) = 0;
    // Also removes the waveform's sparse marker. An unknown name raises 0xBFFA829D before any change.
    virtual void deleteWaveform(const std::string& name) = 0;
    // The waveform just allocated deleted again, its handle the next one handed out as before.
    virtual void withdrawWaveform(const std::string& name) = 0;
    // Every marker, waveform and script, and all onboard memory.
    virtual void clearWaveforms() = 0;
    // Raises what allocating waveforms of these lengths, in this order, would raise once clearWaveforms has
    // emptied the memory; changes nothing.
    virtual void checkAllocationsAfterClearing(const std::vector<std::uint32_t>& sampleCounts) = 0;
    // The next waveform allocated takes `handle` on every channel; the lower handles no waveform took stay
    // free. A handle already handed out raises 0xBFFA9178.
    virtual void skipWaveformHandlesTo(std::uint32_t handle) = 0;
    // The capabilities once clearWaveforms has emptied the memory.
    virtual ArbWaveformCapabilities queryArbWaveformCapabilitiesAfterClearing() = 0;
    // Runs `check` with every table (waveforms, markers, sequences, scripts) as clearWaveforms and
    // clearSequences, then the allocation of `waveforms` under their handles in ascending order, would
    // leave it, the waveforms without memory; then gives every table its contents back, whatever `check`
    // did to them, and marks their dependents to resolve again. The board is not told.
    virtual void checkAfterClearing(const std::vector<WaveformAfterClearing>& waveforms,
                                    const std::function<void()>& check) = 0;
    // Runs `check` with the tables as deleteWaveform(name) would leave them (the waveform's entry, its
    // sparse marker and the references of sequence steps and script fetches to it gone), the memory
    // untouched; then puts back
    // what it took and marks the dependents to resolve again. An unknown name raises 0xBFFA829D before
    // any change. The board is not told.
    virtual void checkWithoutWaveform(const std::string& name, const std::function<void()>& check) = 0;
    // Runs `step`; when it raises, gives the sparse markers, each waveform's marker name and the streaming
    // write timeout back as they stood before it, then lets the failure pass: what a verify's builders
    // write there is undone when the verify is refused, at the cost of what they changed. Calls nest: one
    // that passes inside another leaves its changes to the outer one to give back.
    virtual void keepMarkersOnRefusal(const std::function<void()>& step) = 0;
    // Raises what applyInstanceSettings would raise for the script text and the generation settings of
    // these records, against the tables as they stand; changes nothing and tells the board nothing.
    virtual void checkInstanceSettings(const ChannelEngineSettingsList& settings) = 0;
    // sampleCounts and markerLocations may be empty. An unknown waveform handle raises 0xBFFA829D and
    // stores nothing.
    virtual const SequenceRecord& createSequence(std::uint32_t count,
                                                 const std::vector<std::uint32_t>& waveformHandles,
                                                 const std::vector<std::uint32_t>& loopCounts,
                                                 const std::vector<std::uint32_t>& sampleCounts,
                                                 const std::vector<std::int32_t>& markerLocations) = 0;
    // -1 deletes every sequence; another unknown handle raises 0xBFFA200C.
    virtual void deleteSequence(std::int32_t handle) = 0;
    virtual void clearSequences() = 0;
    virtual ScriptTableInterface& getScriptTable() = 0;
    virtual void writeScript(const std::string& text) = 0;
    virtual void deleteScript(const std::string& name) = 0;
    virtual std::uint8_t getSampleWidthBits() = 0;
    virtual ArbWaveformCapabilities queryArbWaveformCapabilities() = 0;
    virtual bool isStreamingWaveform(const std::string& name) = 0;
    virtual std::uint32_t getStreamingWriteTimeout() = 0;
    virtual void setStreamingWriteTimeout(std::uint32_t milliseconds) = 0;
    // The samples that can be written into the streaming waveform `name` now (the controller's
    // getStreamingSpaceAvailable); raises a data underflow first.
    virtual std::uint64_t getStreamingSpaceAvailable(const std::string& name) = 0;
};

}  // namespace qxVelmarQXFgenPlugin
