#pragma once

#include <cstdint>
#include <span>

// The driver's public IVI attributes: what the IVI attribute table registers with the engine, in
// registration order. Applications pass these identifiers to the typed attribute functions.
namespace qxVelmarQXFgenPlugin {

enum class IviAttributeType : std::uint8_t { kViBoolean, kViInt32, kViInt64, kViReal64, kViString };

struct IviAttributeRow {
    std::uint32_t id;
    const char* name;
    IviAttributeType type;
    std::uint32_t flags;
    // The repeated-capability table the attribute is registered on; null for the channel table (flag
    // 0x0400) and for an attribute of the whole session.
    const char* repeatedCapability;
};

// The 220 rows, each identifier once.
extern const std::span<const IviAttributeRow> kIviAttributeRows;

// The row of an identifier; null for one that is not a row.
const IviAttributeRow* findIviAttributeRow(std::uint32_t id);

}  // namespace qxVelmarQXFgenPlugin
