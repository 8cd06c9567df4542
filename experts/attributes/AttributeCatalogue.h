#pragma once

#include <span>

#include "experts/attributes/AttributeRow.h"

// The attribute catalogue of a session: one table per attribute group, rows in construction order.
namespace qxVelmarQXFgenPlugin::attributeCatalogue {

extern const std::span<const AttributeRow> kDeviceRows;                 // DeviceAttributes
extern const std::span<const AttributeRow> kReferenceClockRows;         // ReferenceClockAttributes
extern const std::span<const AttributeRow> kEventRows;                  // EventAttributes
extern const std::span<const AttributeRow> kStartTriggerRows;           // StartTriggerAttributes
extern const std::span<const AttributeRow> kChannelCountRows;           // ChannelCountAttributes
extern const std::span<const AttributeRow> kOutputRows;                 // OutputAttributes
extern const std::span<const AttributeRow> kArbWaveformRows;            // ArbWaveformAttributes
extern const std::span<const AttributeRow> kArbSequenceRows;            // ArbSequenceAttributes
extern const std::span<const AttributeRow> kStandardFunctionRows;       // StandardFunctionAttributes
extern const std::span<const AttributeRow> kFrequencyListRows;          // FrequencyListAttributes
extern const std::span<const AttributeRow> kScriptRows;                 // ScriptAttributes
extern const std::span<const AttributeRow> kGenerationRows;             // GenerationAttributes
extern const std::span<const AttributeRow> kScriptTriggerRows;          // ScriptTriggerAttributes
extern const std::span<const AttributeRow> kMarkerEventRows;            // MarkerEventAttributes
extern const std::span<const AttributeRow> kPowerEnableRows;            // PowerEnableAttributes
extern const std::span<const AttributeRow> kLockstepDefaultRows;        // LockstepDefaultAttributes
extern const std::span<const AttributeRow> kLockstepCommonRows;         // LockstepCommonAttributes
extern const std::span<const AttributeRow> kLockstepStartTriggerRows;   // LockstepStartTriggerAttributes
extern const std::span<const AttributeRow> kLockstepScriptTriggerRows;  // LockstepScriptTriggerAttributes

// The row of attribute `id` in any table above; null for an identifier no table holds.
const AttributeRow* findRow(std::uint32_t id);

}  // namespace qxVelmarQXFgenPlugin::attributeCatalogue
