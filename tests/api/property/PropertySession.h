#pragma once

// The session a sequence of the property test runs on, with the model of what it should hold. Every call
// of a command goes through call(): it is written down as C, timed, and when refused the whole-session
// snapshot must not have moved; a write of attributes taken in a session that committed is committed at
// once, and a refusal then must name an attribute the write did not give (a tie), none of it from the model.
// A failure prints the calls made so far, ready for a C reproducer.
#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/api/ContractTable.h"
#include "tests/api/property/SessionModel.h"

namespace sessionProperty {

// An attribute by the name a refusal gives it, and the channel string it is named on ("" for none).
using NamedAttribute = std::pair<std::string, std::string>;
using NamedAttributes = std::set<NamedAttribute>;

class PropertySession {
public:
    explicit PropertySession(std::string model);
    ~PropertySession();
    PropertySession(const PropertySession&) = delete;
    PropertySession& operator=(const PropertySession&) = delete;

    // Makes the call written `text`; its status.
    ViStatus call(const std::string& text, const std::function<ViStatus()>& function);
    // Fails the sequence with what, and the calls made so far, unless holds.
    void require(bool holds, const std::string& what) const;
    void requireAccepted(ViStatus status, const std::string& why) const;
    void requireRefused(ViStatus status, const std::string& why) const;
    // What the model knows reads back: run after every command.
    void checkReadBack() const;
    // Export, import into a fresh session, export again: the export of a session whose commit is taken is
    // taken, or refused as its commit is; a document exported is taken by its import, and the two sessions
    // read and export alike as far as a document carries them.
    void roundTrip();
    // A call may have changed what the analog filter reads although the model's choice stayed: the next
    // read-back reads it again.
    void analogFilterMayHaveMoved() { analogFilterRead_.reset(); }

    // The handle the pick names: a made one (deleted ones too), or one nothing was made under.
    ViInt32 waveformHandle(int pick) const;
    ViInt32 sequenceHandle(int pick) const;
    ViInt32 frequencyListHandle(int pick) const;
    std::string lastError() const { return lastError_; }

    static std::vector<double> samples(ViInt64 count, int level);
    static std::string samplesText(ViInt64 count, int level);

    const std::string model;
    ViSession vi = VI_NULL;
    SessionModel expected;
    ViInt32 maxSamples = 0;
    ViInt32 maxLoopCount = 0;

private:
    void fail(const std::string& what) const;
    // Whether a commit now is taken; the session's error cleared.
    bool commitsNow() const;
    void requireCommitRefusesOnlyATie(const std::string& text, const NamedAttributes& writes);
    void checkDocumentWaveforms(const std::string& document) const;
    std::string startedAsTheOriginal(ViSession twin) const;
    void checkRangedValues() const;
    // While a pending value is wrong, a read answers its refusal.
    void requireReadRefused() const;
    void checkMarkers() const;
    void checkTriggerModeDelayAndFilters() const;
    void checkStreaming() const;
    const contractTable::Snapshot& snapshotBefore();

    std::optional<contractTable::Snapshot> snapshot_;
    // The analog filter the last read-back read on every channel: a read of it is slow, so it is read again
    // only where the model's choice or a call may have changed it.
    mutable std::optional<bool> analogFilterRead_;
    std::ostringstream log_;
    std::string lastError_;
};

}  // namespace sessionProperty
