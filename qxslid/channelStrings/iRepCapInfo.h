#pragma once

#include <cstdint>

namespace qxslid {

// An ordered list of names: the instances of one repeated capability as the IVI engine and the driver
// see them. Positions run from 0 in list order. Built once by its owner, then read from any thread.
class iRepCapInfo {
public:
    static constexpr std::uint32_t kNotFound = 0xFFFFFFFF;

    // The first position holding the name, kNotFound when none does.
    virtual std::uint32_t indexOf(const char* name) const = 0;
    // The name at a position, "" when the position is out of range; owned by the table.
    virtual const char* nameAt(std::uint32_t position) const = 0;
    // All names joined by ","; owned by the table.
    virtual const char* allNames() const = 0;
    virtual std::int32_t count() const = 0;
    // The usage under which a refusal names a name given for this table: a channel's unless overridden.
    virtual const char* nameUsage() const { return "kUsageTypeChannelName"; }
    virtual ~iRepCapInfo() = default;
};

}  // namespace qxslid
