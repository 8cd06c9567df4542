/*
 * Runs an integer attribute's value through its conversion, either to learn whether it is refused
 * or to obtain the converted result. Two constant tables pair attribute identifiers with
 * functions: checkSetConversion discards the result, convertedBySet returns it with the target
 * attribute. A refusal is the conversion's own exception, passed on unchanged.
 */
#include "attributes/iviFgen/conversion/SetConversionCheck.h"

#include "attributes/iviFgen/conversion/conversion.h"
#include "foundation/constants/AttributeIds.h"

namespace qxVelmarQXFgenPlugin {
namespace {

struct SetConversion {
    std::uint32_t id;
    void (*convert)(std::int32_t value);
};

// The lambdas drop the result, so a refused value shows only as an exception.
constexpr SetConversion kSetConversions[] = {
    {attributeId::kTriggerSource, [](std::int32_t value) { iviTriggerSourceToStartTrigger(value); }},
    {attributeId::kUpdateClockSource,
     [](std::int32_t value) { updateClockSourceToSampleClockSource(value); }},
};

struct TargetConversion {
    std::uint32_t id;
    ConvertedValue (*convert)(std::int32_t value);
};

constexpr TargetConversion kTargetConversions[] = {
    {attributeId::kUpdateClockSource,
     [](std::int32_t value) {
         return ConvertedValue{
             attributeId::kSampleClockSource, {}, updateClockSourceToSampleClockSource(value)};
     }},
    {attributeId::kRefClockSource,
     [](std::int32_t value) {
         return ConvertedValue{attributeId::kReferenceClockSource, {}, iviRefClockSourceToName(value)};
     }},
    {attributeId::kIviTerminalConfiguration,
     [](std::int32_t value) {
         // The one numeric result: 1 becomes kDifferential and is stored as 301.0, with an empty
         // name.
         return ConvertedValue{attributeId::kTerminalConfiguration,
                               static_cast<double>(iviToTerminalConfiguration(value)), ""};
     }},
};

}  // namespace

std::optional<ConvertedValue> convertedBySet(std::uint32_t id, std::int32_t value) {
    for (const TargetConversion& conversion : kTargetConversions) {
        if (conversion.id == id)
            return conversion.convert(value);
    }
    // An empty result means "no conversion listed", not "refused".
    return std::nullopt;
}

void checkSetConversion(std::uint32_t id, std::int32_t value) {
    for (const SetConversion& conversion : kSetConversions) {
        if (conversion.id == id)
            conversion.convert(value);
    }
}

}  // namespace qxVelmarQXFgenPlugin
