/*
 * Turns a failed lookup in the waveform table into a thrown catalogue error that carries the
 * attribute and the refused value; a check that passes simply returns.
 */
#include "builders/utilities/WaveformHandles.h"

#include "foundation/qxerr/ErrorCatalogue.h"

namespace qxVelmarQXFgenPlugin {

void requireWaveformHandleFound(WaveformTableInterface& waveforms, const AttributeIdentity& attribute,
                                std::int32_t handle) {
    // The sign is tested before the cast: a handle of -2 would otherwise reach the table as
    // 4294967294. It is refused without a lookup.
    if (handle == kNoWaveformHandle ||
        (handle >= 0 && waveforms.containsHandle(static_cast<std::uint32_t>(handle))))
        return;
    QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSpecifiedWaveformNotFound, [&](qxerr::ElaborationBuilder& b) {
        addAttributeElaboration(b, attribute).addUsageInt32("kUsageTypeWaveformHandle", handle);
    });
}

void requireWaveformNameFound(WaveformTableInterface& waveforms, const AttributeIdentity& attribute,
                              const std::string& name) {
    if (name.empty() || waveforms.containsWaveform(name))
        return;
    QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSpecifiedWaveformNotFound, [&](qxerr::ElaborationBuilder& b) {
        addAttributeElaboration(b, attribute).addUsageString("kUsageTypeWaveformName", name);
    });
}

}  // namespace qxVelmarQXFgenPlugin
