#pragma once

namespace qxwgen {

// A participant in the generation state changes of one instance. The state manager calls every
// participant, in registration order, for each change it allows.
class TransitionableInterface {
public:
    virtual void configure(bool flag) = 0;
    virtual void commit() = 0;
    virtual void initiate() = 0;
    virtual void reset() = 0;
    virtual void abort() = 0;
    virtual ~TransitionableInterface() = default;
};

}  // namespace qxwgen
