#pragma once

namespace midt {

// An attribute of the tree whose values builders may write: a value put back from outside the tree is
// written again by its builders at the next resolve, as one they wrote before is up to date only for the
// inputs they read then.
class ComputedAttributeInterface {
public:
    virtual ~ComputedAttributeInterface() = default;
    // Marks every builder that writes the attribute's desired or coerced value, and what depends on it.
    virtual void markWritersResolveRequired() = 0;
};

}  // namespace midt
