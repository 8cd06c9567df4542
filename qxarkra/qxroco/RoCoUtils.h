#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "foundation/qxerr/json/JsonReader.h"
#include "hardware/driverProxy/RoutingRecords.h"

// The parsers of the routing service's request texts, shared by routing adaptors. Every text is first
// read whole by the bounded JSON reader: a text that is not one well-formed JSON value fails before any
// part of it is used. Request errors throw qxerr::Exception with -52005 (qxapalerr_invalidParameter)
// and a "qxroco_debug" entry; "json" entries hold the offending value itself.
namespace qxark {

// Route modifiers of one request.
struct ModifierSet {
    static constexpr std::uint32_t kCalculateIgnoresReservations = 1u << 0;

    std::uint32_t flags = 0;
    bool unsupportedRequired = false;
};

}  // namespace qxark

namespace qxroco {

struct ConstraintInfo {
    const char* name;
    std::uint32_t id;
    qxerr::json::ValueKind kind;
};

inline constexpr std::uint32_t kInversionNeeded = 1;

// The constraints this adaptor handles.
std::span<const ConstraintInfo> handledConstraints();

// Turns a terminal name, as written in the text (escapes not decoded), into a terminal id (0: none).
using TerminalResolver = std::function<std::uint32_t(std::string_view rawName)>;

// Fails with "invalid JSON" unless `text` is one well-formed JSON value, white space around it allowed.
void requireWellFormed(const char* text);

// The seeds of a seeds text (an array of seed objects); no seeds for any other value.
std::vector<qxark::SeedRecord> parseSeeds(const char* seeds, const TerminalResolver& resolve);
// The terminal ids of a destinations text (an array of names); none for any other value.
std::vector<std::uint32_t> parseDestinations(const char* destinations, const TerminalResolver& resolve);

// One seed object of a well-formed text into `seed`.
void parseSeed(const char* seedObject, qxark::SeedRecord& seed, const TerminalResolver& resolve);
// A "constraints" object of a well-formed text into `seed`.
void parseConstraints(const char* constraintsObject, qxark::SeedRecord& seed);
// A modifiers text into `modifiers`.
void parseModifiers(const char* modifiers, qxark::ModifierSet& set);
void parseModifierGroup(const char* group, bool required, qxark::ModifierSet& set);
// Answers whether the string modifier is known (and applies it); no string modifier is known.
bool lookupStringModifier(std::string_view rawName, std::string_view rawValue, qxark::ModifierSet& set);

}  // namespace qxroco
