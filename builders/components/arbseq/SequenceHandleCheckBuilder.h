#pragma once

#include <cstdint>

#include "builders/utilities/WaveformHandles.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "frameworks/midt/accessors/AttributeDesiredReaderAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"
#include "frameworks/midt/builders/TrialValueCheck.h"
#include "hardware/components/engine/SequenceTableInterface.h"

namespace qxVelmarQXFgenPlugin {

// A check and a set of the sequence handle refuse one that names no sequence of the table, a deleted one's
// too (0xBFFA200C naming the attribute and the value), as ConfigureArbSequence does; -1, the only sequence,
// passes. Resolves and writes nothing. The table is not owned.
class SequenceHandleCheckBuilder : public midt::BuilderBase, public TrialValueCheck {
public:
    SequenceHandleCheckBuilder(midt::Dependency& parent,
                               midt::DesiredReaderAttributeRecruiterInterface<int>& sequenceHandle,
                               SequenceTableInterface& sequences)
        : BuilderBase(parent, "Arbitrary Sequence Handle Check Builder"),
          sequenceHandle_(getDependencyEnabled(), sequenceHandle),
          sequences_(&sequences) {}

    void resolve() override {}
    void checkNamedTrial(const AttributeIdentity& attribute, double trial) const override {
        const auto handle = trialAs<std::int32_t>(trial);
        if (!reads(sequenceHandle_, attribute) || handle == kNoWaveformHandle ||
            sequences_->containsSequence(handle))
            return;
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSequenceNotFound, [&](qxerr::ElaborationBuilder& b) {
            addAttributeElaboration(b, attribute).addUsageInt32("kUsageTypeInvalidValue", handle);
        });
    }

private:
    midt::AttributeDesiredReaderAccessor<int> sequenceHandle_;
    SequenceTableInterface* const sequences_;
};

}  // namespace qxVelmarQXFgenPlugin
