/*
 * Turns the JSON texts of a routing request into seed records, terminal ids and modifier flags.
 * Each text entry point first calls requireWellFormed, and only then walks the text with
 * forEachMember or forEachElement, whose loops rely on that check and do not report syntax errors
 * themselves. The walkers hand every value to a lambda, which checks its kind and either stores it
 * or descends into a nested parser with the value's position. Names and strings are used as raw
 * slices of the request text, so that text must outlive the call. A request error leaves as an
 * exception, through any walker in progress.
 */
#include "qxarkra/qxroco/RoCoUtils.h"

#include <cstring>
#include <string>

#include "foundation/qxapal/PlatformCodes.h"
#include "foundation/qxdynlib/DebugSection.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"

namespace qxroco {
namespace {

using qxerr::json::ValueDescriptor;
using qxerr::json::ValueKind;

// The single list of constraints, used both for the answer of handledConstraints and for matching
// in parseConstraints. A new row also needs its own branch on `row.id` there, or its value is
// type-checked and then dropped.
constexpr ConstraintInfo kHandledConstraints[] = {
    {"inversionNeeded", kInversionNeeded, ValueKind::kBoolean},
};

// Throws -52005 raised at `site`; `describe(DebugSection&)` writes the debug entry when the code took
// effect.
template <class Describe>
[[noreturn]] void throwRequestError(const qxerr::ErrorSite& site, Describe describe) {
    qxerr::Exception failure;
    if (qxerr::Status::setCodeWithConstant(failure.status(),
                                           qxerr::catalogue::qxapalerr_invalidParameter.code, site)) {
        // The section works on the status inside `failure`, so this block ends its life before the
        // throw below copies or moves the exception.
        qxdynlib::DebugSection section(failure.status());
        describe(section);
    }
    throw failure;
}

// As a macro, this expands QXERR_ENTRY_SITE at the failing check instead of in one shared helper.
// The lambda may capture by reference because it runs before the throw, while the caller's locals
// still exist.
#define QXROCO_FAIL(message)                                                          \
    throwRequestError(QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_invalidParameter), \
                      [&](qxdynlib::DebugSection& section) { section.addString("qxroco_debug", message); })
// Takes a half-open range of the request text and copies it to a string, because a nested value is
// followed by more text and not by a terminating zero.
#define QXROCO_FAIL_ON(message, jsonBegin, jsonEnd)                                   \
    throwRequestError(QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_invalidParameter), \
                      [&](qxdynlib::DebugSection& section) {                          \
                          section.openObject("qxroco_debug")                          \
                              .addString("msg", message)                              \
                              .addRawJson("json", std::string(jsonBegin, jsonEnd))    \
                              .closeObject();                                         \
                      })

// Compares the bytes as written in the text, whole and case-sensitive; escapes in a member name
// are not decoded first.
bool named(const char* rawName, std::size_t length, std::string_view wanted) {
    return std::string_view(rawName, length) == wanted;
}

// Used for error details only. The buffer is zero-filled and one byte longer than the raw text, so
// when decoding gives no end, strlen can still cut the result at the first zero byte.
std::string unescaped(const char* raw, std::size_t length) {
    std::string text(length + 1, '\0');
    char* end = qxerr::json::unescapeString(raw, length, text.data());
    text.resize(end ? static_cast<std::size_t>(end - text.data()) : std::strlen(text.c_str()));
    return text;
}

// The end of the value at `position` of a well-formed text.
const char* valueEnd(const char* position, ValueDescriptor& value) {
    return qxerr::json::parseValue(position, &value);
}

const char* textEnd(const char* text) {
    return text + std::strlen(text);
}

// Calls visit(nameStart, nameLength, value, valuePosition) for each member of a well-formed object.
template <class Visit>
void forEachMember(const char* object, Visit visit) {
    const char* name;
    std::size_t nameLength;
    bool found;
    // Stops on a null position or when no further member is found, so an empty object makes no
    // visit. The value is parsed before the visit because its end is where the search for the next
    // name starts.
    for (const char* position = qxerr::json::firstMemberName(object, &name, &nameLength, &found);
         position && found;) {
        ValueDescriptor value;
        const char* after = valueEnd(position, value);
        visit(name, nameLength, value, position);
        position = qxerr::json::nextMemberName(after, &name, &nameLength, &found);
    }
}

// Calls visit(value, position, end) for each element of a well-formed array.
template <class Visit>
void forEachElement(const char* array, Visit visit) {
    for (const char* position = qxerr::json::firstElement(array); position;) {
        ValueDescriptor value;
        const char* after = valueEnd(position, value);
        visit(value, position, after);
        position = qxerr::json::nextElement(after);
    }
}

}  // namespace

std::span<const ConstraintInfo> handledConstraints() {
    return kHandledConstraints;
}

void requireWellFormed(const char* text) {
    ValueDescriptor value;
    // A null text takes the same path as a syntax error.
    const char* after = text ? qxerr::json::parseValue(text, &value) : nullptr;
    // The reader stops right after the value, so trailing white space is skipped by hand before
    // looking for the terminating zero: "[] " passes, while "[] 1" stops at the 1 and fails.
    while (after && (*after == ' ' || *after == '\t' || *after == '\n' || *after == '\r'))
        ++after;
    if (!after || *after != '\0')
        QXROCO_FAIL("invalid JSON");
}

std::vector<qxark::SeedRecord> parseSeeds(const char* seeds, const TerminalResolver& resolve) {
    requireWellFormed(seeds);
    std::vector<qxark::SeedRecord> records;
    forEachElement(seeds, [&](const ValueDescriptor& value, const char* position, const char*) {
        if (value.kind != ValueKind::kObject)
            QXROCO_FAIL("seed must be an object");
        // The record is created value-initialized at the end of the vector and filled in place.
        // The reference stays good because parseSeed never touches the vector; if it throws, the
        // whole vector is discarded with the half-filled record.
        parseSeed(position, records.emplace_back(), resolve);
    });
    return records;
}

std::vector<std::uint32_t> parseDestinations(const char* destinations, const TerminalResolver& resolve) {
    requireWellFormed(destinations);
    std::vector<std::uint32_t> ids;
    forEachElement(destinations, [&](const ValueDescriptor& value, const char*, const char*) {
        if (value.kind != ValueKind::kString)
            QXROCO_FAIL_ON("Terminals must be strings", destinations, textEnd(destinations));
        // Adds one id per name in text order, duplicates included, so positions in the result
        // match positions in the array.
        ids.push_back(resolve(std::string_view(value.start, value.length)));
    });
    return ids;
}

void parseSeed(const char* seedObject, qxark::SeedRecord& seed, const TerminalResolver& resolve) {
    ValueDescriptor whole;
    // Finds the seed's end up front, so that error entries can quote this one seed rather than the
    // whole seeds text.
    const char* seedEnd = valueEnd(seedObject, whole);
    bool hasTerminal = false;
    bool hasCost = false;
    bool hasConstraints = false;
    // Members may come in any order, so presence is tracked in flags and judged after the walk.
    // Unknown names are skipped, and when a name is repeated the later value overwrites the
    // earlier one.
    forEachMember(seedObject, [&](const char* name, std::size_t length, const ValueDescriptor& value,
                                  const char* position) {
        if (named(name, length, "terminal")) {
            if (value.kind != ValueKind::kString)
                QXROCO_FAIL_ON("terminal name must be a string", seedObject, seedEnd);
            seed.terminalId = resolve(std::string_view(value.start, value.length));
            hasTerminal = true;
        } else if (named(name, length, "srcDeviceToken")) {
            // Only the kind is checked; the token's value is not stored, and leaving it out is no
            // error.
            if (value.kind != ValueKind::kString)
                QXROCO_FAIL_ON("srcDeviceToken name must be a string", seedObject, seedEnd);
        } else if (named(name, length, "cost")) {
            if (value.kind != ValueKind::kNumber)
                QXROCO_FAIL_ON("cost must be a number", seedObject, seedEnd);
            // The flag takes the outcome of the conversion, so a number that does not convert is
            // reported below as "missing or invalid" and not as a wrong kind.
            hasCost = qxerr::json::numberToUInt32(value, &seed.cost);
        } else if (named(name, length, "constraints")) {
            if (value.kind != ValueKind::kObject)
                QXROCO_FAIL_ON("constraints must be an object", seedObject, seedEnd);
            parseConstraints(position, seed);
            hasConstraints = true;
        }
    });
    if (!hasTerminal)
        QXROCO_FAIL_ON("terminal field missing", seedObject, seedEnd);
    if (!hasCost)
        QXROCO_FAIL_ON("cost field missing or invalid", seedObject, seedEnd);
    if (!hasConstraints)
        QXROCO_FAIL_ON("constraints field missing", seedObject, seedEnd);
}

void parseConstraints(const char* constraintsObject, qxark::SeedRecord& seed) {
    forEachMember(constraintsObject, [&](const char* name, std::size_t length, const ValueDescriptor& value,
                                         const char*) {
        // Null, arrays and objects are passed over before the table is searched, even under a
        // handled name; only the three scalar kinds can raise the type error below.
        if (value.kind != ValueKind::kBoolean && value.kind != ValueKind::kNumber &&
            value.kind != ValueKind::kString)
            return;
        for (const ConstraintInfo& row : kHandledConstraints) {
            if (!named(name, length, row.name))
                continue;
            // For example, "inversionNeeded": 1 is a number where the row wants a boolean, so the
            // request fails instead of reading 1 as true.
            if (value.kind != row.kind) {
                throwRequestError(QXERR_ENTRY_SITE(qxerr::catalogue::qxapalerr_invalidParameter),
                                  [&](qxdynlib::DebugSection& section) {
                                      section.openObject("qxroco_debug")
                                          .addString("msg", "Unexpected constraint type")
                                          .addString("constraint", unescaped(name, length).c_str())
                                          .addInt32("expected_type", static_cast<std::int32_t>(row.kind))
                                          .addInt32("actual_type", static_cast<std::int32_t>(value.kind))
                                          .closeObject();
                                  });
            }
            // For a boolean the descriptor's length carries the truth value: nonzero means true.
            if (row.id == kInversionNeeded)
                seed.inversionNeeded = value.length != 0 ? 1 : 0;
            return;
        }
        // A constraint this adaptor does not handle: the service learns the handled ones from
        // getHandledConstraints, so an unknown one is left to other adaptors.
    });
}

void parseModifiers(const char* modifiers, qxark::ModifierSet& set) {
    requireWellFormed(modifiers);
    // Groups are applied in text order onto whatever `set` already holds. If "required" sets
    // calculateIgnoresReservations to true and a later "optional" sets it to false, the flag ends
    // up cleared.
    forEachMember(modifiers, [&](const char* name, std::size_t length, const ValueDescriptor& value,
                                 const char* position) {
        // Comes before the name test, so a group with an unknown name must be an object too,
        // though its content is then ignored.
        if (value.kind != ValueKind::kObject)
            QXROCO_FAIL_ON("modifiers type must be object", modifiers, textEnd(modifiers));
        if (named(name, length, "required"))
            parseModifierGroup(position, true, set);
        else if (named(name, length, "optional"))
            parseModifierGroup(position, false, set);
    });
}

void parseModifierGroup(const char* group, bool required, qxark::ModifierSet& set) {
    forEachMember(group,
                  [&](const char* name, std::size_t length, const ValueDescriptor& value, const char*) {
                      switch (value.kind) {
                          case ValueKind::kBoolean:
                              // A known modifier acts the same in both groups; `required` matters
                              // only for what is not recognized.
                              if (named(name, length, "calculateIgnoresReservations")) {
                                  if (value.length != 0)
                                      set.flags |= qxark::ModifierSet::kCalculateIgnoresReservations;
                                  else
                                      set.flags &= ~qxark::ModifierSet::kCalculateIgnoresReservations;
                              } else if (required) {
                                  // An unknown required boolean is recorded rather than thrown,
                                  // even when its value is false, which leaves the decision to the
                                  // caller. The mark is never cleared here.
                                  set.unsupportedRequired = true;
                              }
                              return;
                          case ValueKind::kString:
                              // The lookup stands first in the condition so that it also runs for
                              // optional modifiers; `required` only decides whether a miss is
                              // recorded.
                              if (!lookupStringModifier(std::string_view(name, length),
                                                        std::string_view(value.start, value.length), set) &&
                                  required)
                                  set.unsupportedRequired = true;
                              return;
                          default:
                              // Numbers, null, arrays and objects end here: in the required group
                              // they fail the whole request, in the optional group they are
                              // ignored.
                              if (required)
                                  QXROCO_FAIL("Required route modifier has unrecognized type");
                              return;
                      }
                  });
}

// Always answering false means that each string in a required group marks the set as unsupported.
bool lookupStringModifier(std::string_view, std::string_view, qxark::ModifierSet&) {
    return false;
}

#undef QXROCO_FAIL
#undef QXROCO_FAIL_ON

}  // namespace qxroco
