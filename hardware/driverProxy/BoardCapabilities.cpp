/*
 * Converts records between the wire form and the caller's form. fromWire builds a fresh record and
 * copies it field by field, and sends fixed-point members through FxpWire::toFxp, so an FXP is
 * built from checked-out parts instead of reinterpreted bytes. FxpWire::from is the way back. The
 * functions share no state, so the order of calls is free.
 */
#include "hardware/driverProxy/BoardCapabilities.h"

#include <algorithm>

namespace qxVelmarQXFgenPlugin {

// The reserved member is not named, so its initialiser leaves it 0 and all 16 bytes have a defined
// value.
FxpWire FxpWire::from(const FXP& value) {
    return FxpWire{.bits = value.bits,
                   .isSigned = static_cast<std::uint8_t>(value.format.isSigned ? 1 : 0),
                   .wordLength = value.format.wordLength,
                   .integerWordLength = value.format.integerWordLength};
}

// A nonzero flag byte counts as signed, so 1 and 0x80 give the same format.
FXP FxpWire::toFxp() const {
    return FXP(bits, FXP::Format(isSigned != 0, wordLength, integerWordLength));
}

// The reserved members are not copied and stay 0 in the result. A field added to the template must
// be added here too, or callers see its default.
BoardCapabilities fromWire(const BoardCapabilitiesWire& wire) {
    BoardCapabilities record;
    record.channelCount = wire.channelCount;
    record.ncoEngineSupport = wire.ncoEngineSupport;
    record.wfmEngineSupport = wire.wfmEngineSupport;
    record.fixedDacEngineSupport = wire.fixedDacEngineSupport;
    record.frequencyListEngineSupport = wire.frequencyListEngineSupport;
    record.featureFlagA = wire.featureFlagA;
    record.featureFlagB = wire.featureFlagB;
    record.memorySize = wire.memorySize;
    record.lockstepReferenceRate = wire.lockstepReferenceRate;
    record.parameterWord = wire.parameterWord;
    record.lookupTableSampleBits = wire.lookupTableSampleBits;
    record.lookupTableLength = wire.lookupTableLength;
    std::ranges::copy(wire.featureBytes, record.featureBytes);
    record.delayA = wire.delayA;
    record.delayB = wire.delayB;
    // The output side is not bounds-checked; it fits because both arrays have kClockValueCount
    // (10) elements.
    std::ranges::transform(wire.clockValues, record.clockValues,
                           [](const FxpWire& value) { return value.toFxp(); });
    return record;
}

Method5DRecord fromWire(const Method5DRecordWire& wire) {
    return Method5DRecord{.value = wire.value, .value2 = wire.value2, .fixedPoint = wire.fixedPoint.toFxp()};
}

}  // namespace qxVelmarQXFgenPlugin
