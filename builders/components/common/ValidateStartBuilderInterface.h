#pragma once

namespace qxVelmarQXFgenPlugin {

// A tree builder that also checks, when generation is about to start, that what its mode needs is in
// memory: validateStart raises the error that keeps generation from starting and changes nothing. Its
// resolve is the builder's own computation.
class ValidateStartBuilderInterface {
public:
    virtual ~ValidateStartBuilderInterface() = default;
    virtual void resolve() = 0;
    virtual void validateStart() = 0;
};

}  // namespace qxVelmarQXFgenPlugin
