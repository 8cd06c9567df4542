/*
 * Declares the builder that joins eight inputs into one output, the script text. Three inputs are
 * attributes read as desired, and five are coerced values read from the tree.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frameworks/enums/TriggerMode.h"
#include "frameworks/enums/TriggerType.h"
#include "frameworks/midt/accessors/AttributeDesiredReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedWriterAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"

namespace qxVelmarQXFgenPlugin::arbwfm {

// Keeps a channel's default arbitrary-waveform script ("scriptContent") up to date: empty without an active
// waveform, otherwise the producer's text for the desired trigger settings and repeat count. Also an input
// of the channel's allocate root.
class ScriptBuilder : public midt::BuilderBase {
public:
    // The two aliases keep apart the kinds of input: Desired gives the value as requested, Reader
    // the value in its coerced form.
    template <typename T>
    using Desired = midt::DesiredReaderAttributeRecruiterInterface<T>;
    template <typename T>
    using Reader = midt::CoercedReaderRecruiterInterface<T>;

    // Several parameters share the type Reader<std::string>&, markerName and startTriggerName even
    // side by side, so the compiler does not notice if a caller swaps them.
    ScriptBuilder(midt::Dependency& parent, midt::Dependency& allocateRoot, Desired<TriggerMode>& triggerMode,
                  Desired<TriggerType>& startTriggerType, Desired<std::int32_t>& repeatCount,
                  Reader<std::string>& activeWfm, Reader<std::vector<std::uint32_t>>& markers,
                  Reader<std::string>& scriptName,
                  midt::CoercedWriterRecruiterInterface<std::string>& scriptContent,
                  Reader<std::string>& markerName, Reader<std::string>& startTriggerName);

    void resolve() override;

private:
    // This builder reads the trigger settings and the repeat count but never coerces them.
    midt::AttributeDesiredReaderAccessor<TriggerMode> triggerMode_;
    midt::AttributeDesiredReaderAccessor<TriggerType> startTriggerType_;
    midt::AttributeDesiredReaderAccessor<std::int32_t> repeatCount_;
    midt::CoercedReaderAccessor<std::string> activeWfm_;
    midt::CoercedReaderAccessor<std::vector<std::uint32_t>> markers_;
    midt::CoercedReaderAccessor<std::string> scriptName_;
    // The only output. resolve() sets it once on each path that does not throw.
    midt::CoercedWriterAccessor<std::string> scriptContent_;
    midt::CoercedReaderAccessor<std::string> markerName_;
    midt::CoercedReaderAccessor<std::string> startTriggerName_;
};

}  // namespace qxVelmarQXFgenPlugin::arbwfm
