#pragma once

#include <cstdint>

namespace qxVelmarQXFgenPlugin {

// What the on-the-fly policies need of the device expert's on-the-fly companion: applying an attribute
// change to the running board, and reading a value live from it. The companion is owned by the expert.
//
// Thread: the caller of an attribute operation, under the session lock; the companion may resolve the
// session's tree, so it must not be reached from inside a tree resolve or a state-machine transition.
class OnTheFlyAttributeExpertInterface {
public:
    virtual ~OnTheFlyAttributeExpertInterface() = default;
    // Applies the stored value of (attributeId, channelName) to the running board, or raises (0xBFFA0012 for
    // an attribute that cannot change while generating).
    virtual void applyWhileGenerating(std::uint32_t attributeId, const char* channelName) = 0;
    // Raises what applyWhileGenerating raises of the attribute whatever its value, and changes nothing.
    virtual void checkWhileGenerating(std::uint32_t attributeId, const char* channelName) = 0;
    // After a refused applyWhileGenerating, once the attribute holds its previous value again: brings what
    // the refused change reached (the session's tree and views, the board) back to that value. Raises when
    // it cannot.
    virtual void restoreWhileGenerating(std::uint32_t attributeId, const char* channelName) = 0;
    // The live value of (attributeId, channelName), or raises (0xBFFA0012 for an attribute it cannot read).
    virtual std::int32_t readWhileGenerating(std::uint32_t attributeId, const char* channelName) = 0;
};

}  // namespace qxVelmarQXFgenPlugin
