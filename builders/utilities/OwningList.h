#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <vector>

namespace qxVelmarQXFgenPlugin {

// Owns objects of an interface and deletes them in the order they were added, each through its virtual
// destructor, so that what was built first is torn down first.
//
// Thread: that of the tree.
template <typename T>
class OwningList {
public:
    OwningList() = default;
    OwningList(const OwningList&) = delete;
    OwningList& operator=(const OwningList&) = delete;
    ~OwningList() {
        for (auto& item : items_)
            item.reset();
    }

    // Takes the object; a null one is refused with "Null pointer in 'push_back()'". When the list cannot
    // grow, the object is deleted before the failure propagates.
    void add(std::unique_ptr<T> item) {
        if (!item)
            throw std::invalid_argument("Null pointer in 'push_back()'");
        items_.push_back(std::move(item));
    }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    T& operator[](std::size_t index) const { return *items_[index]; }

private:
    std::vector<std::unique_ptr<T>> items_;
};

}  // namespace qxVelmarQXFgenPlugin
