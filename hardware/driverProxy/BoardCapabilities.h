#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "foundation/FixedPoint/FXP.h"

// Records with fixed-point values that the kernel driver fills (methods 0x2D and 0x5D). Each comes in
// two forms of the same layout: the wire form, in which a fixed-point value travels as 16 plain bytes
// (raw bits; signed flag, word length and integer word length; 4 bytes of padding), and the form the
// callers get, with FXP values. The proxy receives the wire form and converts it, so a byte the kernel
// writes into the signed flag or the padding cannot make an invalid bool or reach the caller.
namespace qxVelmarQXFgenPlugin {

struct FxpWire {
    std::uint64_t bits = 0;
    std::uint8_t isSigned = 0;
    std::uint8_t wordLength = 1;
    std::int16_t integerWordLength = 1;
    std::uint32_t reserved = 0;

    static FxpWire from(const FXP& value);
    FXP toFxp() const;
};

// The board's capabilities; delays in picoseconds.
template <class FixedPoint>
struct BasicBoardCapabilities {
    static constexpr std::size_t kClockValueCount = 10;

    std::uint32_t channelCount = 0;
    std::uint32_t ncoEngineSupport = 0;
    std::uint32_t wfmEngineSupport = 0;
    std::uint32_t fixedDacEngineSupport = 0;
    std::uint32_t frequencyListEngineSupport = 0;
    std::uint32_t featureFlagA = 0;
    std::uint32_t featureFlagB = 0;
    std::uint32_t reserved0 = 0;
    std::uint64_t memorySize = 0;
    std::uint32_t lockstepReferenceRate = 0;
    std::uint16_t parameterWord = 0;
    std::uint8_t reserved1[2] = {};
    std::uint32_t lookupTableSampleBits = 0;
    std::uint32_t lookupTableLength = 0;
    std::uint8_t featureBytes[4] = {};
    std::uint32_t delayA = 0;
    std::uint32_t delayB = 0;
    std::uint32_t reserved2 = 0;
    FixedPoint clockValues[kClockValueCount] = {};
};

template <class FixedPoint>
struct BasicMethod5DRecord {
    std::uint32_t value = 0;
    std::uint32_t value2 = 0;
    FixedPoint fixedPoint = {};
};

using BoardCapabilities = BasicBoardCapabilities<FXP>;
using Method5DRecord = BasicMethod5DRecord<FXP>;
using BoardCapabilitiesWire = BasicBoardCapabilities<FxpWire>;
using Method5DRecordWire = BasicMethod5DRecord<FxpWire>;

BoardCapabilities fromWire(const BoardCapabilitiesWire& wire);
Method5DRecord fromWire(const Method5DRecordWire& wire);

static_assert(sizeof(FxpWire) == 16 && sizeof(FxpWire) == sizeof(FXP));
static_assert(offsetof(FxpWire, isSigned) == 8);
static_assert(offsetof(FxpWire, wordLength) == 9);
static_assert(offsetof(FxpWire, integerWordLength) == 10);
static_assert(std::has_unique_object_representations_v<FxpWire>);

template <class Record>
constexpr bool hasCapabilitiesLayout() {
    static_assert(sizeof(Record) == 232 && alignof(Record) == 8);
    static_assert(offsetof(Record, ncoEngineSupport) == 4);
    static_assert(offsetof(Record, wfmEngineSupport) == 8);
    static_assert(offsetof(Record, fixedDacEngineSupport) == 12);
    static_assert(offsetof(Record, frequencyListEngineSupport) == 16);
    static_assert(offsetof(Record, featureFlagA) == 20);
    static_assert(offsetof(Record, featureFlagB) == 24);
    static_assert(offsetof(Record, memorySize) == 32);
    static_assert(offsetof(Record, lockstepReferenceRate) == 40);
    static_assert(offsetof(Record, parameterWord) == 44);
    static_assert(offsetof(Record, lookupTableSampleBits) == 48);
    static_assert(offsetof(Record, lookupTableLength) == 52);
    static_assert(offsetof(Record, featureBytes) == 56);
    static_assert(offsetof(Record, delayA) == 60);
    static_assert(offsetof(Record, delayB) == 64);
    static_assert(offsetof(Record, clockValues) == 72);
    return true;
}
static_assert(hasCapabilitiesLayout<BoardCapabilitiesWire>() && hasCapabilitiesLayout<BoardCapabilities>());
static_assert(std::has_unique_object_representations_v<BoardCapabilitiesWire>);

static_assert(sizeof(Method5DRecordWire) == 24 && sizeof(Method5DRecord) == 24);
static_assert(offsetof(Method5DRecordWire, value2) == 4 && offsetof(Method5DRecordWire, fixedPoint) == 8);
static_assert(std::has_unique_object_representations_v<Method5DRecordWire>);

}  // namespace qxVelmarQXFgenPlugin
