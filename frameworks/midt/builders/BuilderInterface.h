#pragma once

namespace midt {

// The type under which the expert owns its builders.
class BuilderInterface {
public:
    virtual ~BuilderInterface() = default;
    // The builder's computation; run by the tree when the builder's vertex resolves, never called directly.
    virtual void resolve() = 0;
};

}  // namespace midt
