/*
 * Maps a trigger's number and identifier to the board's index. The identifier is converted to
 * UTF-8 first, then the trigger number decides whether it matters: the start trigger ignores it,
 * and the script trigger looks it up in a fixed table of names.
 */
#include "session/TriggerIndex.h"

#include <iterator>
#include <string>

#include "foundation/caseFolding/CaseFolding.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxhtl/MultibyteToUtf8.h"
#include "session/SessionErrors.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using sessionErrors::IVI_ERROR_INVALID_VALUE;

constexpr const char* kScriptTriggerNames[] = {"ScriptTrigger0", "ScriptTrigger1", "ScriptTrigger2",
                                               "ScriptTrigger3"};

std::string toUtf8(const char* text) {
    std::string converted;
    if (const std::int32_t err = qxsstutf8::mbsToUtf8(text, false, converted); err < 0)
        QXERR_THROW_FORWARDED(err, qxerr::forwarded::err);
    return converted;
}

// The index is the place in the table plus one, since 0 belongs to the start trigger:
// "scripttrigger2" matches at k = 2 and gives 3. Reordering the table would change the indices.
std::uint32_t scriptTriggerIndex(const std::string& identifier) {
    for (std::size_t k = 0; k < std::size(kScriptTriggerNames); ++k) {
        if (qxsstutf8::compareIgnoringCase(identifier, kScriptTriggerNames[k]) == 0)
            return static_cast<std::uint32_t>(k + 1);
    }
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE_IVI, [&](qxerr::ElaborationBuilder& b) {
        b.addUsageString("kUsageTypeParameterName", "triggerIdentifier");
        b.addUsageString("kUsageTypeInvalidValue", identifier);
    });
}

}  // namespace

std::uint32_t triggerIndexFromName(std::int32_t trigger, const char* identifier) {
    // Converted before the trigger is looked at, so an identifier that cannot be decoded raises
    // even for the start trigger, which does not use it.
    const std::string converted = toUtf8(identifier);
    if (trigger == kSoftwareStartTrigger)
        return 0;
    if (trigger == kSoftwareScriptTrigger)
        return scriptTriggerIndex(converted);
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE_IVI, [&](qxerr::ElaborationBuilder& b) {
        b.addUsageString("kUsageTypeParameterName", "triggerName");
        b.addUsageInt32("kUsageTypeInvalidValue", trigger);
    });
}

}  // namespace qxVelmarQXFgenPlugin
