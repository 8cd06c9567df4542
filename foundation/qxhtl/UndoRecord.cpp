/*
 * Closes undo records and reports the steps that fail while giving back. close() takes off the
 * innermost record and, unless it is kept, runs its steps from the end of the shared list,
 * gathering failure codes instead of raising them. Those codes then go into the refusal being
 * handled or, when the guarded step had returned, into a new exception.
 */
#include "foundation/qxhtl/UndoRecord.h"

#include <new>

#include "foundation/qxerr/CurrentException.h"
#include "foundation/qxerr/ElaborationBuilder.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// Inside a catch handler: adds the codes of the failure being handled to `failures`.
void addCodesOfCurrentFailure(std::vector<std::int32_t>& failures) {
    try {
        // Rethrows the failure being handled just to sort it by type; with none in flight this
        // would end the process.
        throw;
    } catch (const qxerr::Exception& failure) {
        failures.push_back(failure.code());
    } catch (const UndoRecord::StepFailures& several) {
        failures.insert(failures.end(), several.codes.begin(), several.codes.end());
    } catch (const std::bad_alloc&) {
        failures.push_back(qxerr::catalogue::ERR_OUT_OF_MEMORY.code);
    } catch (...) {
        failures.push_back(qxerr::catalogue::kErrorSoftwareFault.code);
    }
}

}  // namespace

std::vector<std::int32_t> UndoRecord::close(bool keep) noexcept {
    // Zero fits the outermost record, which noted no start. An inner one opened with two steps
    // listed noted 2, so giving it back stops when two remain.
    std::size_t openedAt = 0;
    if (--depth_ > 0) {
        openedAt = openedAt_.back();
        openedAt_.pop_back();
    }
    std::vector<std::int32_t> failures;
    if (keep) {
        if (depth_ == 0)
            steps_.clear();
        return failures;
    }
    for (; steps_.size() > openedAt; steps_.pop_back()) {
        try {
            steps_.back()();
        } catch (...) {
            try {
                addCodesOfCurrentFailure(failures);
            } catch (...) {
                // Out of memory for the list: the failure goes untold, the other steps are still given back.
            }
        }
    }
    return failures;
}

void UndoRecord::giveBackIntoCurrentRefusal() noexcept {
    const std::vector<std::int32_t> failures = close(false);
    // An exception that yields no status has nowhere to hold the codes, so they are dropped.
    if (qxerr::Status* refusal = qxerr::statusOfCurrentException())
        tellFailures(*refusal, failures);
}

void UndoRecord::tellFailures(qxerr::Status& refusal, const std::vector<std::int32_t>& failures) const {
    for (const std::int32_t failure : failures) {
        qxerr::ElaborationBuilder told = qxerr::openTranslatorData(refusal);
        tellFailure_(told);
        told.addUsageUInt32Hex("kUsageTypeErrorReportedByInstDriver", static_cast<std::uint32_t>(failure));
    }
}

void UndoRecord::raiseFailures(const std::vector<std::int32_t>& failures) const {
    if (failures.empty())
        return;
    // The first code becomes the error itself, and tellFailures then lists every code, that one
    // included.
    qxerr::Exception failed;
    QXERR_RAISE_FORWARDED(failed.status(), failures.front(), qxerr::forwarded::error);
    tellFailures(failed.status(), failures);
    throw failed;
}

void UndoRecord::tellPuttingBackFailed(qxerr::ElaborationBuilder& refusal) {
    refusal.addHeader("Putting back what the call had changed also failed");
}

}  // namespace qxVelmarQXFgenPlugin
