#pragma once

#include "experts/QXFgenExpertInterface.h"
#include "frameworks/amiss/sessionState/SessionStateTransitionInterface.h"
#include "hardware/VelmarHardwareInterface.h"
#include "session/NullQXFgenExpert.h"

namespace qxVelmarQXFgenPlugin {

// What each step of the session's state machine does: verifying and committing are the device expert's,
// starting and stopping the board's; leaving the verified state tells the board (driver method 0x4C).
// Failures of the expert and the board pass through unchanged.
//
// Until setExpert names the real expert, the embedded null expert refuses every expert step. The board and
// the expert are not owned and must outlive the adapter. Called by the state machine with its mutex held.
class VelmarSessionTransitionAdapter : public amiss::SessionStateTransitionInterface {
public:
    // The expert pointer is set once the null expert exists: reaching its virtual base needs the object.
    explicit VelmarSessionTransitionAdapter(VelmarHardwareInterface& board) : board_(&board) {
        expert_ = &nullExpert_;
    }
    VelmarSessionTransitionAdapter(const VelmarSessionTransitionAdapter&) = delete;
    VelmarSessionTransitionAdapter& operator=(const VelmarSessionTransitionAdapter&) = delete;

    void verify() override { expert_->verify(); }
    void unverify() override { board_->markSettingsUnverified(); }
    void commit() override { expert_->commitSettings(); }
    void uncommit() override {}
    void initiate() override {
        expert_->validateBeforeInitiate();
        board_->startGeneration();
    }
    void abort() override { board_->abortGeneration(); }

    // A null expert puts the null expert back.
    virtual void setExpert(QXFgenExpertInterface* expert) { expert_ = expert ? expert : &nullExpert_; }

private:
    VelmarHardwareInterface* board_;
    QXFgenExpertInterface* expert_ = nullptr;
    NullQXFgenExpert nullExpert_;
};

}  // namespace qxVelmarQXFgenPlugin
