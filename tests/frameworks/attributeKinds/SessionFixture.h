/*
 * Wires a real session state machine and policy catalogue to two recording doubles. A policy asks
 * the machine for a transition, the machine calls the board, and the board notes the step;
 * on-the-fly policies call the companion, which notes the request. Tests compare these call lists
 * with the steps they expect. Verifying also resolves the shared dependency tree, so builders that
 * a test hangs under the tree run at that moment.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/qxerr/Exception.h"
#include "frameworks/amiss/sessionState/SmartSessionStateTransition.h"
#include "frameworks/attributeKinds/AttributeContext.h"
#include "frameworks/attributeKinds/OnTheFlyAttributeExpertInterface.h"
#include "frameworks/attributeKinds/SmartSessionGettersAndSetters.h"
#include "frameworks/midt/dependency/Dependency.h"
#include "tests/frameworks/midt/TreeProbes.h"
#include "tests/support/StatusCodes.h"

// One session's attribute machinery over a recording board and a recording on-the-fly companion.
namespace qxVelmarQXFgenPlugin::test {

using Calls = std::vector<std::string>;

// The transition target and hardware-done source: records every step; its verify resolves the tree; its
// uncommit fails while `refusingToStepDown` is set.
class RecordingBoard : public amiss::SessionStateTransitionInterface, public amiss::HardwareIsDoneInterface {
public:
    explicit RecordingBoard(midt::Dependency& tree) : tree_(tree) {}

    // The step is noted before the tree resolves, so it stands in the list even when a builder
    // throws.
    void verify() override {
        calls.push_back("verify");
        tree_.resolve();
    }
    void unverify() override { calls.push_back("unverify"); }
    void commit() override { calls.push_back("commit"); }
    // Noted before the throw, so a refused step still shows in the calls.
    void uncommit() override {
        calls.push_back("uncommit");
        if (refusingToStepDown)
            ::qxerr::throwError(static_cast<std::int32_t>(qxtest::kIviInstrumentStatus),
                                QXERR_SITE("kBoard"));
    }
    void initiate() override { calls.push_back("initiate"); }
    void abort() override { calls.push_back("abort"); }
    bool isHardwareDone() override { return done; }

    Calls calls;
    bool done = false;
    bool refusingToStepDown = false;

private:
    midt::Dependency& tree_;
};

// Records what the on-the-fly policies ask; refuses every change while `refusing` is set.
class RecordingOnTheFly : public OnTheFlyAttributeExpertInterface {
public:
    // A refused change is recorded too, since the entry is written first. An entry reads "apply
    // 1250102@0". The channel name must not be null, as it is appended to a string; a device-wide
    // attribute leaves nothing after the "@".
    void applyWhileGenerating(std::uint32_t attributeId, const char* channelName) override {
        calls.push_back("apply " + std::to_string(attributeId) + "@" + channelName);
        if (refusing)
            ::qxerr::throwError(static_cast<std::int32_t>(qxtest::kIviAttributeNotSupported),
                                QXERR_SITE("kUnsupported"));
    }
    void checkWhileGenerating(std::uint32_t attributeId, const char* channelName) override {
        calls.push_back("check " + std::to_string(attributeId) + "@" + channelName);
    }
    void restoreWhileGenerating(std::uint32_t attributeId, const char* channelName) override {
        calls.push_back("restore " + std::to_string(attributeId) + "@" + channelName);
    }
    std::int32_t readWhileGenerating(std::uint32_t attributeId, const char* channelName) override {
        calls.push_back("read " + std::to_string(attributeId) + "@" + channelName);
        return liveValue;
    }

    Calls calls;
    bool refusing = false;
    std::int32_t liveValue = 0;
};

class SessionFixture : public ::testing::Test {
protected:
    // Climbs to `state` and forgets the calls that took.
    void reach(amiss::SessionState state) {
        // The comparisons rely on the states being ordered from verified through committed to
        // generating, so the steps add up: reach(kCommitted) verifies and commits but does not
        // initiate.
        if (state >= amiss::kVerified)
            machine.verify();
        if (state >= amiss::kCommitted)
            machine.commit();
        if (state >= amiss::kGenerating)
            machine.initiate();
        // The companion's list is left alone, so its entries from before the climb are still there
        // afterwards.
        board.calls.clear();
    }

    // The order of these members matters: the board refers to the tree, the machine to the board,
    // the catalogue to the machine and the companion, and the contexts to the registry and the
    // catalogue. What is used stands before its user, and so is destroyed after it.
    midt::Dependency tree{"Common data verification root node."};
    RecordingBoard board{tree};
    RecordingOnTheFly onTheFly;
    // The board is passed twice, once as the transition target and once as the source of the
    // hardware-done answer.
    amiss::SmartSessionStateTransition machine{qxtest::kErrorDeviceIsRunning, board, board};
    SmartSessionGettersAndSetters catalogue{machine, onTheFly};
    midt::test::SessionRegistry registry;
    AttributeContext channel0{&registry, &catalogue, "0"};
    AttributeContext deviceWide{&registry, &catalogue, nullptr};
};

}  // namespace qxVelmarQXFgenPlugin::test
