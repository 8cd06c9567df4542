/*
 * Passes a null or well-formed text through untouched and turns any other into a thrown
 * ERR_INVALID_VALUE, so a caller continues only with text it can use.
 */
#include "attributes/table/TextValueCheck.h"

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/qxhtl/NameText.h"
#include "foundation/qxhtl/Utf8Validation.h"
#include "frameworks/atat/attributes/AttributeElaboration.h"

namespace qxVelmarQXFgenPlugin {

void checkTextValue(std::uint32_t id, std::string_view channelName, const char* value) {
    if (value == nullptr || qxsstutf8::isWellFormedUtf8(value))
        return;
    QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE, [&](qxerr::ElaborationBuilder& elaboration) {
        // The raw bytes would put malformed UTF-8 into the message itself, hence visibleBytes.
        addAttributeElaboration(elaboration, {id, std::string(channelName)})
            .addUsageString("kUsageTypeInvalidValue", qxsstutf8::visibleBytes(value))
            .addComment("The value is not UTF-8 text.");
    });
}

}  // namespace qxVelmarQXFgenPlugin
