#pragma once

#include <cstdint>

namespace qxVelmarQXFgenPlugin {

// The value type of a catalogue row. kInt64 and kUInt64 are `long` and `unsigned long`.
enum class ValueType : std::uint8_t {
    kInt32,
    kUInt32,
    kInt64,
    kUInt64,
    kBool,
    kDouble,
    kString,
    kAnalogPath,
    kIdleBehavior,
    kOutputMode,
    kSampleClockMode,
    kTerminalConfiguration,
    kTriggerEdge,
    kTriggerMode,
    kTriggerType,
    kWaitBehavior,
    kWfmType,
};

// How a row's attribute behaves, and so which class and catalogue policies it is built with.
enum class AttributeKind : std::uint8_t {
    kStandard,        // StandardAttribute
    kStandardRanged,  // StandardAttribute<double> under the group's not-a-number range
    kReadOnly,        // ReadOnlyAttribute
    kOnTheFly,        // OnTheFlyAttribute
    kOnTheFlyRanged,  // OnTheFlyAttribute<double> under the group's not-a-number range
    kDefault,         // DefaultAttribute: must keep its default
    kUnsupported,     // plain attribute that refuses every read and write
    kPlain,           // plain attribute with the null policies
    kLiveReadOnly,    // plain attribute read live while generating, refusing user writes
    kAdapter,         // another view of an internal attribute, named by the row's adapter
};

// A user's write of an attribute of this kind is refused whatever its value: not writable, or not supported.
constexpr bool refusesEveryUserWrite(AttributeKind kind) {
    return kind == AttributeKind::kReadOnly || kind == AttributeKind::kLiveReadOnly ||
           kind == AttributeKind::kUnsupported;
}

// Where a row's default comes from: the row itself, or a value of the board.
enum class DefaultSource : std::uint8_t {
    kLiteral,
    kMemorySize,
    kProductCode,
    kBitfilePath,
    kMaxFunctionBufferSize,
    kDefaultSampleRate,
    kSquareWaveEdgeTime,
    kChannelCount,
};

// The IVI class and lockstep views that present an internal attribute under another identifier or type.
enum class Adapter : std::uint8_t {
    kNone,
    kRefClockSourceIVIFgenAttribute,
    kTerminalConfigurationIVIFgenAttribute,
    kTriggerSourceIVIFgenAttribute,
    kStartTriggerSourceIVIFgenAttribute,
    kUpdateClockSourceObsoleteFgenAttribute,
    kRefClockSourceLockstepAttribute,
    kTriggerSourceLockstepAttribute,
    kTriggerTypeLockstepAttribute,
};

// Whether the channels of a session may hold different values of a channel attribute. The expert's
// verification refuses channels that disagree on a kSameOnEveryChannel attribute (0xBFFA2003); the public
// header's line of the attribute says so.
enum class ChannelRule : std::uint8_t {
    kIndependent,
    kSameOnEveryChannel,
};

// One attribute of the catalogue. A numeric, boolean or enumeration default is `number`; a text default is
// `text`. `constant` is the public name, null for the attributes without one.
struct AttributeRow {
    std::uint32_t id;
    const char* constant;
    ValueType type;
    AttributeKind kind;
    double number;
    const char* text;
    DefaultSource source = DefaultSource::kLiteral;
    Adapter adapter = Adapter::kNone;
    ChannelRule channels = ChannelRule::kIndependent;
};

}  // namespace qxVelmarQXFgenPlugin
