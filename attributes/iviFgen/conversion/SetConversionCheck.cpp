#include "attributes/iviFgen/conversion/SetConversionCheck.h"

#include "attributes/iviFgen/conversion/conversion.h"
#include "foundation/constants/AttributeIds.h"

namespace qxVelmarQXFgenPlugin {
namespace {

struct SetConversion {
    std::uint32_t id;
    void (*convert)(std::int32_t value);
};

constexpr SetConversion kSetConversions[] = {
    {attributeId::kTriggerSource, [](std::int32_t value) { iviTriggerSourceToStartTrigger(value); }},
    {attributeId::kUpdateClockSource,
     [](std::int32_t value) { updateClockSourceToSampleClockSource(value); }},
};

}  // namespace

void checkSetConversion(std::uint32_t id, std::int32_t value) {
    for (const SetConversion& conversion : kSetConversions) {
        if (conversion.id == id)
            conversion.convert(value);
    }
}

}  // namespace qxVelmarQXFgenPlugin
