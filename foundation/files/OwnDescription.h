#pragma once

#include <functional>
#include <new>
#include <utility>

namespace qxfiles {

// What a child made by fork keeps of its parent's locks and identity, in one place: nothing. A lock taken
// through an open file description is held by every process that has the description, so a child that
// kept one, whatever it did next, would keep its parent's locks held after its parent ended. At the fork,
// before fork() returns in the child, the child:
//   - closes every OwnDescription its parent had open (the object then holds none, and a lock through it
//     is a fault);
//   - gives back every short lock that the fork took for it (holdAcrossForks);
//   - counts one more fork (forkGeneration);
//   - runs every function given to forgetInForkedChild, which drop what a process makes for itself at its
//     first use (its identity, its own lock file, its holder of the session table) and make anew every
//     table and lock a child's call meets that the fork did not wait for (the gate of the list of sessions,
//     the list of calibration sessions, the gate of calibration writes, the translator's caches), so that a
//     call on a handle it inherited is refused without waiting for a lock a parent's thread held, and the
//     child makes its own at its first use.
// This is the driver's one handler of forks: nothing of the parent's is touched otherwise, as its threads
// are not in the child and its mutexes may be held. The platform libraries that the driver loads (the IVI
// engine, the system configuration) handle forks for their own locks, as a real one does.
// A child made by vfork or posix_spawn runs exec or _exit at once, and exec closes every OwnDescription
// (they are opened close-on-exec).
//
// Threads: open, close and the fork handlers exclude each other, so that no child is made between an open
// and its keeping, nor between a close and its forgetting. get may be called from any thread while the
// object is open.
class OwnDescription {
public:
    OwnDescription() = default;
    ~OwnDescription() { close(); }
    OwnDescription(const OwnDescription&) = delete;
    OwnDescription& operator=(const OwnDescription&) = delete;
    // The description moves with its keeping: `other` holds none afterwards.
    OwnDescription(OwnDescription&& other) noexcept { *this = std::move(other); }
    OwnDescription& operator=(OwnDescription&& other) noexcept;

    // Closes what the object held, then keeps the descriptor that `opener` answers (-1 keeps nothing, and
    // errno stays the opener's). Answers the descriptor. More descriptions kept open at once than the
    // process may have descriptors answers -1 with EMFILE.
    int open(const std::function<int()>& opener);
    // Closes the descriptor, if one is open.
    void close();
    // -1 when none is open, or when this process is a child of the one that opened it.
    int get() const { return descriptor_; }

    // Only for the child's fork handler: closes without the lock that the forking thread holds.
    static void giveUpInForkedChild(OwnDescription& description);

private:
    int descriptor_ = -1;
};

// The forks between the process that loaded this library and this one: 0 there, one more in each child
// made by fork. An object that records the count at its making belongs to this process while the count is
// the same; a process number would not do, as a child in a pid namespace of its own may have its parent's.
// Any thread.
unsigned forkGeneration();

// Makes every fork from now on wait for a short lock of the driver's (take), which both the parent and the
// child then give back (give), so that the child finds what it guards whole. Only a lock held for a few
// steps and never while waiting for another: never one that a caller holds across calls.
void holdAcrossForks(void (*take)(), void (*give)());

// Runs `forget` in every child made by fork from now on, at the fork, after the child closed its parent's
// OwnDescriptions. It must do only what is safe in a child of a threaded process (no allocation, no lock
// that a parent's thread may hold). At most a few: each is one kind of state, registered once.
void forgetInForkedChild(void (*forget)());

// The one T of this process: made at the first call and never destroyed (a call still running while the
// process exits finds it whole), and made anew over the parent's in every child made by fork, as a thread
// of the parent may have held its mutex or been inside it at the fork; the parent's contents are left
// behind, not destroyed. T's making must be safe in such a child (no allocation, no lock). Call it once as
// the library loads, before a thread can be inside its making when a fork comes.
template <typename T>
T& oneOfEachProcess() {
    static T* made = nullptr;
    static const bool forgotten = (made = new T, forgetInForkedChild([] { new (made) T; }), true);
    (void)forgotten;
    return *made;
}

}  // namespace qxfiles
