/*
 * Keeps one process-wide registry of open descriptors, short locks and reset functions, and acts
 * on it around a fork. A single mutex guards the registry: opening, moving and closing a
 * description change it under that mutex, and a fork holds the mutex until parent and child each
 * give it back. In the child the registered locks are released first, then the inherited
 * descriptors are closed, then the reset functions run.
 */
#include "foundation/files/OwnDescription.h"

#include <pthread.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <utility>

namespace qxfiles {
namespace {

// More than the descriptors a process of the driver keeps open for locks: a few per open session.
constexpr std::size_t kMostDescriptions = 4096;
constexpr std::size_t kMostForgetters = 16;

std::atomic<unsigned> generation{0};

// Never destroyed: a fork or a close may still run on another thread while the process exits.
struct Owned {
    pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
    std::array<OwnDescription*, kMostDescriptions> descriptions{};
    std::array<void (*)(), kMostForgetters> forgetters{};
    std::array<std::pair<void (*)(), void (*)()>, kMostForgetters> heldLocks{};
};

void holdOffForks();
void letForksGo();
void giveUpInChild();

Owned& owned() {
    static Owned& state = []() -> Owned& {
        Owned& made = *new Owned;
        ::pthread_atfork(holdOffForks, letForksGo, giveUpInChild);
        return made;
    }();
    return state;
}

struct Guard {
    Guard() { ::pthread_mutex_lock(&owned().mutex); }
    ~Guard() { ::pthread_mutex_unlock(&owned().mutex); }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
};

// Goes backwards through the table: locks taken as A, B are given back as B, A.
void giveHeldLocks(Owned& state) {
    for (auto held = state.heldLocks.rbegin(); held != state.heldLocks.rend(); ++held)
        if (held->second)
            held->second();
}

// Takes the registry's mutex first, then the registered locks in order of registration. A thread
// holding one of those locks must not open or close a description: it would wait for the mutex
// while the fork waits for its lock.
void holdOffForks() {
    ::pthread_mutex_lock(&owned().mutex);
    for (const auto& [take, give] : owned().heldLocks)
        if (take)
            take();
}

void letForksGo() {
    giveHeldLocks(owned());
    ::pthread_mutex_unlock(&owned().mutex);
}

// The forking thread holds the mutex: it is the child's only thread.
void giveUpInChild() {
    Owned& state = owned();
    giveHeldLocks(state);
    generation.fetch_add(1, std::memory_order_relaxed);
    for (OwnDescription*& description : state.descriptions) {
        if (description)
            OwnDescription::giveUpInForkedChild(*description);
        description = nullptr;
    }
    // The registry's mutex is still held here, so a reset function that opened a description or
    // registered something would wait for its own thread.
    for (void (*forget)() : state.forgetters)
        if (forget)
            forget();
    ::pthread_mutex_unlock(&state.mutex);
}

OwnDescription** freeSlot(Owned& state) {
    for (OwnDescription*& description : state.descriptions)
        if (!description)
            return &description;
    return nullptr;
}

void forgetSlotOf(Owned& state, const OwnDescription* object) {
    for (OwnDescription*& description : state.descriptions)
        if (description == object)
            description = nullptr;
}

// The registry is made before any description, so that its fork handlers are in place from the first one.
const bool registryMade = (owned(), true);

}  // namespace

int OwnDescription::open(const std::function<int()>& opener) {
    // Comes before the guard, as close takes the same mutex, which is not recursive.
    close();
    Owned& state = owned();
    const Guard guard;
    OwnDescription** slot = freeSlot(state);
    const int descriptor = opener();
    if (descriptor < 0)
        return -1;
    // A full table is reported only after the opener has run, so a failing opener keeps its own
    // errno. EMFILE is set after the close, which may change errno.
    if (!slot) {
        ::close(descriptor);
        errno = EMFILE;
        return -1;
    }
    *slot = this;
    descriptor_ = descriptor;
    return descriptor;
}

OwnDescription& OwnDescription::operator=(OwnDescription&& other) noexcept {
    if (&other == this)
        return *this;
    close();
    Owned& state = owned();
    const Guard guard;
    // Points the slot at the new object under the mutex, so that no fork finds it leading to the
    // emptied one.
    for (OwnDescription*& description : state.descriptions)
        if (description == &other)
            description = this;
    descriptor_ = other.descriptor_;
    other.descriptor_ = -1;
    return *this;
}

void OwnDescription::giveUpInForkedChild(OwnDescription& description) {
    ::close(description.descriptor_);
    description.descriptor_ = -1;
}

void OwnDescription::close() {
    if (descriptor_ < 0)
        return;
    Owned& state = owned();
    const Guard guard;
    forgetSlotOf(state, this);
    ::close(descriptor_);
    descriptor_ = -1;
}

unsigned forkGeneration() {
    return generation.load(std::memory_order_relaxed);
}

void holdAcrossForks(void (*take)(), void (*give)()) {
    Owned& state = owned();
    const Guard guard;
    // A null take marks a free slot, so take must not be null; a seventeenth registration aborts.
    for (auto& slot : state.heldLocks) {
        if (!slot.first) {
            slot = {take, give};
            return;
        }
    }
    std::abort();
}

void forgetInForkedChild(void (*forget)()) {
    Owned& state = owned();
    const Guard guard;
    for (void (*&slot)() : state.forgetters) {
        if (!slot) {
            slot = forget;
            return;
        }
    }
    std::abort();
}

}  // namespace qxfiles
