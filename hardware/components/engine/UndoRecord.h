#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace qxVelmarQXFgenPlugin {

// How to give back the changes made to one channel engine's tables while a record is open: whatever is
// about to change records, before it changes, the step that puts it back, so that giving back costs what
// changed, not what the tables hold. Records nest: one that ends kept leaves its steps to the record
// around it (the outermost drops them), one that ends given back takes its own steps, the latest first.
// With no record open nothing is kept. A step must not raise. Used only from the thread of the driver
// call that holds the session lock.
class UndoRecord {
public:
    bool isOpen() const { return !openedAt_.empty(); }

    // Keeps `undo` while a record is open. Called before the change it undoes, so that a failure to keep
    // it leaves the change unmade.
    template <typename Undo>
    void record(Undo&& undo) {
        if (isOpen())
            steps_.emplace_back(std::forward<Undo>(undo));
    }

    // A record open for the life of the object, given back when it ends unless it was kept.
    class Opened {
    public:
        explicit Opened(UndoRecord& record);
        ~Opened();
        Opened(const Opened&) = delete;
        Opened& operator=(const Opened&) = delete;

        void keep() noexcept { kept_ = true; }

    private:
        UndoRecord* record_;
        bool kept_ = false;
    };

private:
    void close(bool keep) noexcept;

    std::vector<std::function<void()>> steps_;
    std::vector<std::size_t> openedAt_;
};

}  // namespace qxVelmarQXFgenPlugin
