#pragma once

#include <charconv>
#include <cstdint>
#include <string_view>

#include "foundation/constants/AttributeIds.h"
#include "foundation/qxerr/ElaborationBuilder.h"
#include "foundation/qxerr/Status.h"
#include "frameworks/atat/attributes/AttributeElaboration.h"
#include "frameworks/midt/builders/UsageValue.h"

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

// Whether a refusal is that of a value tied to the waveform a channel plays (it names the waveform handle as
// the other attribute) or to the user's sparse marker that holds the marker event (kUsageTypeConflictingProperty).
// An import, whose document carries only the waveforms made from files, leaves such a tie to the commit, as
// a Set does.
inline bool refusesATieToAWaveform(const qxerr::Status& refusal) {
    const std::string_view detail = refusal.detailText();
    if (detail.find("\"kUsageTypeConflictingProperty\"") != std::string_view::npos)
        return true;
    const std::size_t tie = detail.find("\"kUsageTypeConflictingAttr\"");
    if (tie == std::string_view::npos)
        return false;
    const std::size_t value = detail.find_first_of("0123456789", detail.find("\"value\"", tie));
    std::uint32_t id = 0;
    if (value != std::string_view::npos)
        std::from_chars(detail.data() + value, detail.data() + detail.size(), id);
    return id == attributeId::kArbWaveformHandle;
}

}  // namespace qxVelmarQXFgenPlugin
