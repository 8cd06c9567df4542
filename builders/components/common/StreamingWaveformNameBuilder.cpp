/*
 * Reconciles a streaming waveform's name and handle against the engine's waveform table. On
 * resolve a given name leads and the handle is checked against it; a handle alone is looked up to
 * find the name. The two trial checks apply the same helper checks to a value before it is stored,
 * comparing it with the desired value of the other attribute. The helpers report a refusal by
 * throwing, so their order decides which error the user sees: streaming support, then presence in
 * the table, then agreement, then length.
 */
#include "builders/components/common/StreamingWaveformNameBuilder.h"

#include "builders/components/common/BuilderWiring.h"
#include "builders/utilities/WaveformHandles.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "frameworks/atat/attributes/AttributeElaboration.h"

namespace qxVelmarQXFgenPlugin {

StreamingWaveformNameBuilder::StreamingWaveformNameBuilder(
    midt::Dependency& parent, midt::Dependency& writeWfmRoot, midt::Dependency& allocateWfmRoot,
    WfmGenerationEngineInterface& engine, midt::CoercedReaderRecruiterInterface<bool>& streamingSupported,
    midt::CoercedWriterAttributeRecruiterInterface<std::string>& name,
    midt::CoercedWriterAttributeRecruiterInterface<int>& handle,
    midt::CoercedWriterRecruiterInterface<std::string>& streamingWaveformName)
    : BuilderBase(parent, "Streaming waveform name Builder"),
      engine_(&engine),
      streamingSupported_(getDependencyEnabled(), streamingSupported),
      name_(getDependencyEnabled(), name),
      handle_(getDependencyEnabled(), handle),
      streamingWaveformName_(getDependencyEnabled(), streamingWaveformName) {
    hangAlsoUnder(*this, writeWfmRoot);
    hangAlsoUnder(*this, allocateWfmRoot);
    dependOn(*this, *engine.getWaveformTable().getDependencyNode());
}

// The handle of the waveform `name` names, which a handle given besides must be (0xBFFA0010 naming the
// handle attribute otherwise).
std::int32_t StreamingWaveformNameBuilder::handleNamed(WaveformTableInterface& waveforms,
                                                       const std::string& name, std::int32_t handle) const {
    // The lookup result is dereferenced without a test, so the name must already be known to be in
    // the table. Each caller checks that first.
    const auto named = static_cast<std::int32_t>(waveforms.findWaveformEntry(name)->second->getHandle());
    // No handle counts as agreement. If the name belongs to handle 7 and handle 5 was given, the
    // error lists 5 as the invalid value and 7 as the valid one.
    if (handle == kNoWaveformHandle || handle == named)
        return named;
    const auto identity = identityOf(handle_.getAttribute());
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& elaboration) {
        addAttributeElaboration(elaboration, identity)
            .addUsageInt32("kUsageTypeInvalidValue", handle)
            .addUsageInt32("kUsageTypeValidValues", named)
            .addComment("Invalid value for waveform handle.");
    });
}

// A waveform too short to stream is refused whatever the other attributes hold, naming the attribute given.
void StreamingWaveformNameBuilder::requireStreamable(WaveformTableInterface& waveforms,
                                                     const AttributeIdentity& attribute,
                                                     const std::string& name) const {
    try {
        checkStreamableLength(waveforms.findWaveformEntry(name)->second->getMetaData().length);
    } catch (qxerr::Exception& refused) {
        // The length check does not know which attribute led to it, so the identity is added to
        // the caught exception in place. The bare throw passes that same object on, with its type
        // and the addition kept.
        appendAttributeIdentity(refused.status(), attribute);
        throw;
    }
}

void StreamingWaveformNameBuilder::resolve() {
    std::string name = name_.getDesired();
    std::int32_t handle = handle_.getDesired();
    WaveformTableInterface& waveforms = engine_->getWaveformTable();
    // With neither value given, both branches are skipped: streaming support is not required, and
    // the empty name and the "no handle" value are written as they are.
    if (!name.empty()) {
        requireStreaming(name_);
        requireWaveformNameFound(waveforms, identityOf(name_.getAttribute()), name);
        handle = handleNamed(waveforms, name, handle);
        requireStreamable(waveforms, identityOf(name_.getAttribute()), name);
    } else if (handle != kNoWaveformHandle) {
        requireStreaming(handle_);
        requireWaveformHandleFound(waveforms, identityOf(handle_.getAttribute()), handle);
        name = waveforms.findWaveformEntryByHandle(static_cast<std::uint32_t>(handle))->second->getName();
        // The name was derived here, so a refusal must name the handle, the attribute the user
        // really gave.
        requireStreamable(waveforms, identityOf(handle_.getAttribute()), name);
    }
    // The writes come after the last check; a new check belongs above them, or a refusal could
    // leave the three values out of step.
    name_.setCoerced(name);
    handle_.setCoerced(handle);
    streamingWaveformName_.set(name);
}

// A name and a handle given together name one waveform: the one given last must name the other's.
void StreamingWaveformNameBuilder::checkNamedTrial(const AttributeIdentity& attribute, double trial) const {
    if (!reads(handle_, attribute))
        return;
    WaveformTableInterface& waveforms = engine_->getWaveformTable();
    const int handle = trialAs<int>(trial);
    if (handle != kNoWaveformHandle)
        requireStreaming(handle_);
    requireWaveformHandleFound(waveforms, attribute, handle);
    const std::string name = name_.getDesired();
    // The stored name may be missing from the table, and handleNamed would then dereference a
    // missing entry. The comparison is skipped in that case, and resolve refuses such a name
    // later. The returned handle is not needed, since the call is made for its throw.
    if (!name.empty() && waveforms.containsWaveform(name))
        handleNamed(waveforms, name, handle);
    if (handle != kNoWaveformHandle)
        requireStreamable(
            waveforms, attribute,
            waveforms.findWaveformEntryByHandle(static_cast<std::uint32_t>(handle))->second->getName());
}

void StreamingWaveformNameBuilder::checkNamedTextTrial(const AttributeIdentity& attribute,
                                                       const std::string& trial) const {
    if (!reads(name_, attribute))
        return;
    WaveformTableInterface& waveforms = engine_->getWaveformTable();
    if (!trial.empty())
        requireStreaming(name_);
    requireWaveformNameFound(waveforms, attribute, trial);
    if (trial.empty())
        return;
    // A mismatch is reported against the handle attribute, with the stored handle as the invalid
    // value, although the trial is a name.
    handleNamed(waveforms, trial, handle_.getDesired());
    requireStreamable(waveforms, attribute, trial);
}

// A template because the name and handle accessors hold different types; the error names whichever
// attribute was passed in.
template <typename T>
void StreamingWaveformNameBuilder::requireStreaming(
    const midt::AttributeCoercedWriterAccessor<T>& given) const {
    if (streamingSupported_.get())
        return;
    const auto identity = identityOf(given.getAttribute());
    QXERR_THROW_ENTRY(
        qxerr::catalogue::ERR_ATTRIBUTE_NOT_SUPPORTED,
        [&](qxerr::ElaborationBuilder& elaboration) { addAttributeElaboration(elaboration, identity); });
}

}  // namespace qxVelmarQXFgenPlugin
