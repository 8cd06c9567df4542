#pragma once

namespace midt {

class SerializeVisitorInterface;

// The computing side of a tree object: what its vertex runs when it resolves.
class ResolverInterface {
public:
    // The object's own computation; runs after every input of its vertex is up to date.
    virtual void resolve() = 0;
    // Runs after resolve succeeded, before the vertex is cleared.
    virtual void onResolved() = 0;
    // Reports the object itself.
    virtual void serialize(SerializeVisitorInterface& visitor) = 0;
    virtual ~ResolverInterface() = default;
};

}  // namespace midt
