#pragma once

#include <array>
#include <atomic>
#include <cstddef>

namespace qxxlator::lua {

// Objects set aside between uses, at most N, which any thread may keep or take. It takes no lock, so a
// child made by fork finds every object that no other thread held at the fork, and no lock held by a
// thread it does not have. An object is used by one thread at a time: a take sees all that the keep
// before it wrote.
template <typename T, std::size_t N>
class IdleStates {
public:
    // Sets the object aside; false when every slot is full, and the caller keeps it.
    bool keep(T* object) {
        for (std::atomic<T*>& slot : slots_) {
            T* empty = nullptr;
            if (slot.compare_exchange_strong(empty, object, std::memory_order_release,
                                             std::memory_order_relaxed))
                return true;
        }
        return false;
    }

    // An object set aside for which `fits(object)` holds, taken out; null when there is none. One that does
    // not fit goes back, or to `discard(object)` when the slots filled meanwhile.
    template <typename Fits, typename Discard>
    T* take(Fits fits, Discard discard) {
        for (std::atomic<T*>& slot : slots_) {
            if (slot.load(std::memory_order_relaxed) == nullptr)
                continue;
            T* taken = slot.exchange(nullptr, std::memory_order_acquire);
            if (taken == nullptr)
                continue;
            if (fits(*taken))
                return taken;
            if (!keep(taken))
                discard(taken);
        }
        return nullptr;
    }

private:
    std::array<std::atomic<T*>, N> slots_{};
};

}  // namespace qxxlator::lua
