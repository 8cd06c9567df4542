#pragma once

#include <vector>

#include "foundation/qxerr/ElaborationBuilder.h"
#include "frameworks/atat/attributes/AttributeElaboration.h"
#include "frameworks/midt/builders/UsageValue.h"
#include "frameworks/midt/dependency/Dependency.h"

namespace qxVelmarQXFgenPlugin {

// The other attribute of a limit that ties two: a value refused only for the value another attribute holds
// names that attribute (kUsageTypeConflictingAttr) and its value after its own entries, so that the user
// sees which of the two to change. The commit and a check of either attribute raise the refusal from the
// same two values, and so answer alike.
template <typename T>
qxerr::ElaborationBuilder& addTiedAttribute(qxerr::ElaborationBuilder& elaboration,
                                            const AttributeIdentity& tiedTo, T value) {
    elaboration.addUsageUInt32("kUsageTypeConflictingAttr", tiedTo.id);
    midt::addUsageValue(elaboration, "kUsageTypeValue", value, tiedTo.id);
    return elaboration;
}

// While one lives on this thread, a resolve takes a value tied to the waveform a channel plays, or to the
// user's sparse marker that holds the marker event, as though it were not set, and counts it. A document
// carries only the waveforms made from files, so an import and an export leave such a tie to the commit, as
// a Set does: the import takes what the document holds, and the export reads every other value as a session
// without the tie reads it, which is what the import of its document reads. The commit and every other call
// refuse the tie: a builder that left one is resolved again once this closes.
class TiesToAWaveformLeftToTheCommit {
public:
    TiesToAWaveformLeftToTheCommit() : outer_(open_) { open_ = this; }
    ~TiesToAWaveformLeftToTheCommit() {
        open_ = outer_;
        for (midt::Dependency* builder : leftBy_)
            builder->markChanged();
    }
    TiesToAWaveformLeftToTheCommit(const TiesToAWaveformLeftToTheCommit&) = delete;
    TiesToAWaveformLeftToTheCommit& operator=(const TiesToAWaveformLeftToTheCommit&) = delete;

    // Whether a tie was left since it opened.
    bool leftAny() const { return left_ > 0; }

    // How many ties the one open has left; 0 while none is open.
    static int leftSoFar() { return open_ ? open_->left_ : 0; }

    // Raises the refusal of a tie to a waveform, unless one is open, which takes it.
    template <typename Raise>
    static void refuse(Raise&& raise) {
        if (open_ == nullptr)
            raise();
        else
            ++open_->left_;
    }

    // Lives through the resolve of a builder that may leave a tie, which is then resolved again.
    class Resolving {
    public:
        explicit Resolving(midt::Dependency& builder) : builder_(&builder), leftBefore_(leftSoFar()) {}
        ~Resolving() {
            if (leftSoFar() > leftBefore_)
                open_->leftBy_.push_back(builder_);
        }
        Resolving(const Resolving&) = delete;
        Resolving& operator=(const Resolving&) = delete;

    private:
        midt::Dependency* builder_;
        int leftBefore_;
    };

private:
    static inline thread_local TiesToAWaveformLeftToTheCommit* open_ = nullptr;
    TiesToAWaveformLeftToTheCommit* outer_;
    int left_ = 0;
    std::vector<midt::Dependency*> leftBy_;
};

}  // namespace qxVelmarQXFgenPlugin
