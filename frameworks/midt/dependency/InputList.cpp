#include "frameworks/midt/dependency/InputList.h"

#include <algorithm>

#include "frameworks/midt/dependency/Dependency.h"

namespace midt {
namespace {

// A visit walks the inputs in order once there is a queue entry for at least one in this many.
constexpr std::size_t kInOrderShare = 16;

// Room for `size` entries, growing geometrically; nothing changes when this throws.
template <class T>
void reserveFor(std::vector<T>& list, std::size_t size) {
    if (list.capacity() < size)
        list.reserve(std::max(size, 2 * list.capacity()));
}

std::ptrdiff_t offset(std::size_t index) {
    return static_cast<std::ptrdiff_t>(index);
}

}  // namespace

std::vector<Dependency*> InputList::vertices() const {
    std::vector<Dependency*> vertices;
    vertices.reserve(edges_.size());
    for (const Edge& edge : edges_)
        vertices.push_back(edge.vertex);
    return vertices;
}

// The queue holds each edge once from before the last visit began and once from after it.
InputList::Order InputList::add(Dependency& input) {
    reserveFor(edges_, edges_.size() + 1);
    reserveFor(queued_, 2 * (edges_.size() + 1));
    edges_.push_back({&input, ++lastOrder_});
    return lastOrder_;
}

InputList::Order InputList::removeFirst(Dependency& input) {
    const auto found =
        std::find_if(edges_.begin(), edges_.end(), [&](const Edge& edge) { return edge.vertex == &input; });
    if (found == edges_.end())
        return kNoEdge;
    const auto index = static_cast<std::size_t>(found - edges_.begin());
    const Order removed = found->order;
    edges_.erase(found);
    for (Queued& entry : queued_) {
        if (entry.order == removed)
            entry.vertex = nullptr;
    }
    if (current_.order == removed)
        current_.vertex = nullptr;
    if (inOrder_ && index < walked_)
        --walked_;
    return removed;
}

void InputList::queue(Label& label, Dependency& input) {
    if (label.stamp == stamp_)
        return;
    // From one entry per kInOrderShare inputs on, the next visit walks every input in order (a vertex with
    // few inputs always does), so the queue would not be read.
    if (!visiting_ && (queued_.size() + 1) * kInOrderShare > edges_.size()) {
        saturated_ = true;
        return;
    }
    label.stamp = stamp_;
    if (queued_.size() == queued_.capacity() && !inOrder_)
        compactQueue();
    queued_.push_back({label.order, &input});
}

void InputList::beginVisit() {
    kept_ = 0;
    next_ = 0;
    sorted_ = 0;
    walked_ = 0;
    current_ = {kNoEdge, nullptr};
    visiting_ = true;
    inOrder_ = saturated_ || queued_.size() * kInOrderShare >= edges_.size();
    saturated_ = false;
    if (inOrder_) {
        queued_.clear();
        return;
    }
    std::sort(queued_.begin(), queued_.end(),
              [](const Queued& a, const Queued& b) { return a.order < b.order; });
    sorted_ = queued_.size();
}

// Entries leave the queue here, and a visit may have emptied it: a new stamp, so that marking queues their
// inputs again. Nothing is marked before a visit's first call.
Dependency* InputList::nextMarked() {
    ++stamp_;
    return inOrder_ ? nextMarkedInOrder() : nextMarkedFromQueue();
}

Dependency* InputList::nextMarkedFromQueue() {
    for (;;) {
        if (sorted_ < queued_.size()) {
            std::sort(queued_.begin() + offset(next_), queued_.end(),
                      [](const Queued& a, const Queued& b) { return a.order < b.order; });
            sorted_ = queued_.size();
        }
        if (next_ == queued_.size())
            return nullptr;
        const Queued entry = queued_[next_++];
        if (entry.vertex == nullptr || !entry.vertex->isResolveRequired())
            continue;
        if (entry.order > current_.order) {
            current_ = entry;
            return entry.vertex;
        }
        keep(entry);
    }
}

Dependency* InputList::nextMarkedInOrder() {
    while (walked_ < edges_.size()) {
        const Edge& edge = edges_[walked_++];
        if (edge.vertex->isResolveRequired()) {
            current_ = {edge.order, edge.vertex};
            return edge.vertex;
        }
    }
    return nullptr;
}

// An input marked again at an edge the visit has passed.
void InputList::keep(const Queued& entry) {
    if (kept_ == 0 || queued_[kept_ - 1].order != entry.order)
        queued_[kept_++] = entry;
}

void InputList::endVisit() {
    if (!inOrder_)
        compactQueue();
    inOrder_ = false;
    visiting_ = false;
    current_ = {kNoEdge, nullptr};
}

void InputList::abandonVisit() {
    const Queued failed = current_;
    if (inOrder_)
        requeueFrom(walked_);
    endVisit();
    if (failed.vertex != nullptr && failed.vertex->isResolveRequired())
        queued_.push_back(failed);
}

void InputList::compactQueue() {
    queued_.erase(queued_.begin() + offset(kept_), queued_.begin() + offset(next_));
    sorted_ -= next_ - kept_;
    next_ = kept_;
}

void InputList::requeueFrom(std::size_t index) {
    for (; index < edges_.size(); ++index) {
        if (edges_[index].vertex->isResolveRequired())
            queued_.push_back({edges_[index].order, edges_[index].vertex});
    }
}

}  // namespace midt
