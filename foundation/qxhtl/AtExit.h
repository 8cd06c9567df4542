#pragma once

#include <utility>

namespace qxhtl {

// Runs its action when the static objects are destroyed at exit. Made as a function-local static on first
// use, after every static object that use made, it is destroyed before them, so the action still finds
// them. The action must not throw.
template <typename Action>
class AtExit {
public:
    explicit AtExit(Action action) : action_(std::move(action)) {}
    AtExit(const AtExit&) = delete;
    AtExit& operator=(const AtExit&) = delete;
    ~AtExit() { action_(); }

private:
    Action action_;
};

}  // namespace qxhtl
