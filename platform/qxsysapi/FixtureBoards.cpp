/*
 * Turns a fixture board into the property values of its item. The map is filled in order of rising
 * precedence, so a later assignment to the same tag replaces an earlier one.
 */
#include "platform/qxsysapi/FixtureBoards.h"

#include <new>

namespace qxsysapi::detail {

using namespace testing;

std::vector<ExpertEntry> expertsOf(const FixtureBoard& board) {
    if (board.experts)
        return *board.experts;
    // A board without an expert list gets one driver expert entry that uses its resource name for
    // both names.
    return {ExpertEntry{kDriverExpertName, board.resourceName, board.resourceName}};
}

PropertyMap propertiesOf(const FixtureBoard& board) {
    PropertyMap values;
    const std::vector<ExpertEntry> experts = expertsOf(board);
    values[kTagExpertCount] = static_cast<std::uint32_t>(experts.size());
    // Expert k uses each base tag plus k.
    for (std::uint32_t k = 0; k < experts.size(); ++k) {
        values[kTagExpertResourceName + k] = experts[k].resourceName;
        values[kTagExpertValue + k] = std::uint32_t{0};
        values[kTagExpertName + k] = experts[k].expertName;
        values[kTagListedName + k] = experts[k].listedName;
        values[kTagExpertGuid + k] = GUID{};
        values[kTagExpertValue2 + k] = std::uint32_t{0};
        values[kTagExpertFlag + k] = false;
    }
    // This is also the tag of expert 0, so the board's resource name replaces that expert's listed
    // name. It must stay after the loop.
    values[kTagListedName] = board.resourceName;
    values[kTagProductId] = board.productId;
    values[kTagDevicePath] = board.devicePath;
    values[kTagSerialNumber] = board.serialNumber;
    values[kTagSimulated] = board.simulated;
    values[kTagPresent] = std::int32_t{board.present ? 1 : 0};
    // Explicit properties come last and override anything derived above.
    for (const Property& property : board.properties)
        values[property.tag] = property.value;
    return values;
}

IzySysPropertyBag4* createItemBag(const FixtureBoard& board) {
    return new (std::nothrow) PropertyBag(propertiesOf(board));
}

}  // namespace qxsysapi::detail
