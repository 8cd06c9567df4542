/*
 * Picks the words of the oscillator's lookup buffer by waveform type and writes them to one node.
 * resolve checks the geometry first, then bufferFor hands back a reference to the chosen words,
 * which goes straight to the writer. Both steps can throw, so they come before the set.
 */
#include "builders/components/stdfunc/NCOBufferBuilder.h"

#include "builders/components/common/BuilderWiring.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "hardware/components/engine/NcoWaveformTables.h"

namespace qxVelmarQXFgenPlugin::stdfunc {
namespace {

// Holds a function rather than the table itself, so that kBuiltInTables can be constexpr although
// the tables are vectors.
struct BuiltInTable {
    WfmType waveform;
    const std::vector<std::uint32_t>& (*table)();
};

// The tables are made once per process and written to the node from there: the builder reruns with every
// change on the output mode's chain.
constexpr BuiltInTable kBuiltInTables[] = {
    {WfmType::kSine, ncoQuarterSineTable},
    {WfmType::kTriangle, ncoTriangleTable},
    {WfmType::kRampUp, ncoRampUpTable},
    {WfmType::kRampDown, ncoRampDownTable},
};

[[noreturn]] void throwEmptyUserWaveform() {
    QXERR_THROW_ENTRY(qxerr::catalogue::kErrorInvalidWaveformLength,
                      [](qxerr::ElaborationBuilder& elaboration) {
                          elaboration.addUsageUInt32("kUsageTypeWaveformLength", 0);
                      });
}

}  // namespace

NCOBufferBuilder::NCOBufferBuilder(
    midt::Dependency& parent, const std::vector<std::uint32_t>& userWaveform,
    midt::DependencyEnabledInterface& userWaveformNode,
    midt::CoercedReaderRecruiterInterface<unsigned long>& bitWidth,
    midt::CoercedReaderRecruiterInterface<unsigned long>& bufferSize,
    midt::CoercedReaderRecruiterInterface<WfmType>& ncoWfmType,
    midt::CoercedReaderRecruiterInterface<double>& dutyCycle,
    midt::CoercedWriterRecruiterInterface<std::vector<std::uint32_t>>& ncoBuffer)
    : BuilderBase(parent, "NCO Buffer Builder"),
      bitWidth_(getDependencyEnabled(), bitWidth),
      bufferSize_(getDependencyEnabled(), bufferSize),
      ncoWfmType_(getDependencyEnabled(), ncoWfmType),
      dutyCycle_(getDependencyEnabled(), dutyCycle),
      ncoBuffer_(getDependencyEnabled(), ncoBuffer),
      userWaveform_(userWaveform),
      scratch_(kNcoTableLength) {
    dependOn(*this, userWaveformNode);
}

void NCOBufferBuilder::checkGeometry() const {
    // The noise is filled with these same two constants, so differing node values are refused
    // rather than adapted to.
    if (bitWidth_.get() != kNcoSampleBits || bufferSize_.get() != kNcoTableLength)
        QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault);
}

// The result is a reference, so no branch may return a local vector. A reference to scratch_ shows
// the noise only until the next noise run overwrites it.
const std::vector<std::uint32_t>& NCOBufferBuilder::bufferFor(WfmType waveform) {
    for (const BuiltInTable& table : kBuiltInTables) {
        if (table.waveform == waveform)
            return table.table();
    }
    switch (waveform) {
        case WfmType::kSquare:
        case WfmType::kDC:
            return empty_;
        case WfmType::kNoise:
            // scratch_ got its kNcoTableLength words in the constructor. fillNoise sees only a raw
            // pointer, so the length passed here must not exceed that size.
            fillNoise(scratch_.data(), kNcoSampleBits, kNcoTableLength);
            return scratch_;
        case WfmType::kUser:
            // An empty buffer is a valid result for the square wave and DC, so an empty user
            // waveform has to be caught here before it passes for one.
            if (userWaveform_.empty())
                throwEmptyUserWaveform();
            return userWaveform_;
        default:
            QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault,
                              [](qxerr::ElaborationBuilder& elaboration) {
                                  elaboration.addComment("invalid wfmType.. how??");
                              });
    }
}

void NCOBufferBuilder::resolve() {
    checkGeometry();
    ncoBuffer_.set(bufferFor(ncoWfmType_.get()));
}

}  // namespace qxVelmarQXFgenPlugin::stdfunc
