#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ivi/IviTypes.h"

namespace iviengine {

inline constexpr std::string_view kChannelRepCap = "Channel";

// One repeated capability: its instance names in table order. Names are compared without regard to case;
// the table's spelling is the coerced name. Instances are never removed, and a removed table is only
// marked, so a name's address stays valid while the session lives.
struct RepCapTable {
    std::string name;
    std::deque<std::string> instances;
    bool allowUnknownNames = false;
    bool removed = false;

    const std::string* find(std::string_view instance) const;
    // One-based position, 0 when absent.
    ViInt32 indexOf(std::string_view instance) const;
};

// The repeated-capability tables of a session, the channel table among them. Used under the session lock.
class RepCapTables {
public:
    ViStatus build(std::string_view name, std::string_view list, bool allowUnknownNames);
    ViStatus add(std::string_view name, std::string_view list);
    ViStatus remove(std::string_view name);
    // The table of that name that was not removed; null when there is none.
    RepCapTable* find(std::string_view name);

    // Checks a comma-separated list of instance names: syntax, characters, repetitions.
    static ViStatus parseNames(std::string_view list, std::vector<std::string>& names);

private:
    std::deque<RepCapTable> tables_;
};

}  // namespace iviengine
