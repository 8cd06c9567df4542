#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace qxerr {
class ElaborationBuilder;
struct Status;
}  // namespace qxerr

namespace qxVelmarQXFgenPlugin {

// How to give back what a call changed: whatever is about to change records the step that puts it back,
// so that giving back costs what changed, not what the state holds. The one undo of the driver: an
// engine's tables, the attributes a verify's builders write and the attribute writes of an exported call
// each give back through one.
//
// Records nest: one that ends kept leaves its steps to the record around it (the outermost drops them),
// one that ends given back takes its own steps, the latest first. With no record open nothing is kept.
// A step given back that fails does not replace the refusal that ended its record: the other steps are
// still given back, and each failure is added to that refusal's text, so that the caller learns that
// something could not be put back. Used only from the thread of the call that owns the state.
class UndoRecord {
public:
    // Adds to a refusal's text that a step could not be given back, before that step's code.
    using TellFailure = void (*)(qxerr::ElaborationBuilder& refusal);
    static void tellPuttingBackFailed(qxerr::ElaborationBuilder& refusal);

    explicit UndoRecord(TellFailure tellFailure = &tellPuttingBackFailed) : tellFailure_(tellFailure) {}

    // Raised by a step that puts back several things and fails on more than one: each code is told.
    struct StepFailures {
        std::vector<std::int32_t> codes;
    };

    bool isOpen() const { return depth_ > 0; }

    // Keeps `undo` while a record is open. Called before the change it undoes, so that a failure to keep
    // it leaves the change unmade (or, when only a change the state takes can be undone, right after it).
    template <typename Undo>
    void record(Undo&& undo) {
        if (isOpen())
            steps_.emplace_back(std::forward<Undo>(undo));
    }

    // Runs step() in a record of its own: kept when it returns, given back when it raises, after which the
    // refusal goes on (with the failures of the giving back added to it).
    template <typename Step>
    void keepOrGiveBack(Step&& step) {
        runInARecord(std::forward<Step>(step), true);
    }

    // Runs step() in a record of its own that is given back whether it returns or raises: a trial that
    // leaves nothing behind. A refusal goes on with the failures of the giving back added to it; a trial
    // that returned and could not be given back raises the first failure, naming each.
    template <typename Step>
    void tryAndGiveBack(Step&& step) {
        runInARecord(std::forward<Step>(step), false);
    }

private:
    template <typename Step>
    void runInARecord(Step&& step, bool keepWhenItReturns) {
        open();
        try {
            std::forward<Step>(step)();
        } catch (...) {
            giveBackIntoCurrentRefusal();
            throw;
        }
        raiseFailures(close(keepWhenItReturns));
    }

    // The outermost record opens with no step kept, so only the ones inside it note where they began: a
    // call that nests none keeps its record without allocating.
    void open() {
        if (depth_ > 0)
            openedAt_.push_back(steps_.size());
        ++depth_;
    }
    // Gives back the steps of the innermost record unless it is kept; answers the codes of the steps that
    // failed, in the order they were given back.
    std::vector<std::int32_t> close(bool keep) noexcept;
    // Inside a catch handler: gives the innermost record back and adds its failures to the refusal being
    // handled when it is one of the driver's.
    void giveBackIntoCurrentRefusal() noexcept;
    void tellFailures(qxerr::Status& refusal, const std::vector<std::int32_t>& failures) const;
    // Raises the first of `failures` to give back, telling each; nothing when there is none.
    void raiseFailures(const std::vector<std::int32_t>& failures) const;

    TellFailure tellFailure_;
    std::vector<std::function<void()>> steps_;
    std::vector<std::size_t> openedAt_;
    std::size_t depth_ = 0;
};

}  // namespace qxVelmarQXFgenPlugin
