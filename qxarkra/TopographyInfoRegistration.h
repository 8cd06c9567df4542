#pragma once

#include <cstdint>

// The routing topographies of the boards: each a constant table of terminals, registered by name at
// load time in a process-wide registry that adaptor sessions search.
namespace qxark {

struct TerminalInfo {
    const char* name;
    std::uint32_t id;  // several aliases share the id of their canonical terminal
    bool isExternal;
    bool isOwned;
    const char* visibility;  // "public", "private" or "advanced"
    const char* busType;     // null for none
    std::uint32_t busLine;   // kNoBusLine for none
    const char* busName;     // null for none
    bool isAlias;
    const char* canonicalName;  // the terminal's own name when it is no alias
    bool isMaskedOut;
};

inline constexpr std::uint32_t kNoBusLine = 0xFFFFFFFF;

struct TopographyInfo {
    const char* name;
    std::uint64_t terminalCount;
    const TerminalInfo* terminals;
};

inline constexpr std::size_t kMaxTopographies = 32;

// Appends a topography (load time only); answers false, registering nothing, when the registry is full.
bool registerTopography(const TopographyInfo& topography);
// The first registered topography named exactly `name`; none fails with -50003 (qxpalerr_badSelector)
// and "qxark_debug": "Topography not found: <name>".
const TopographyInfo& findTopography(const char* name);

// The boards' topography, "velmarTriggerRouting" (registered by this library).
const TopographyInfo& velmarTriggerRouting();

}  // namespace qxark
