#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace midt {

class Dependency;

// The inputs of one vertex, and a queue of those marked since the vertex last looked at them, so that a
// resolve visits the marked inputs only instead of all of them (a root has every builder as an input).
//
// Every edge gets an order number when it is added; numbers only grow, so the inputs stand in ascending
// order and a visit takes the marked ones in the order the edges were made: a few from the queue sorted
// by their numbers, many by walking the inputs in order (which costs less than sorting them once many
// are queued). Marking an input queues it through the label that the input keeps for the edge, without
// touching the list of inputs: the label's stamp says the edge is queued already, until the vertex next
// takes an input from its queue or begins a visit; once the queue is long enough for the next visit to
// walk every input, marking leaves it alone. So the queue holds each edge at most a few times, its room is
// reserved when an edge is added, and marking and resolving allocate nothing.
//
// Used by its vertex only, in the tree's thread.
class InputList {
public:
    using Order = std::uint64_t;
    using Stamp = std::uint64_t;
    // The order of no edge.
    static constexpr Order kNoEdge = 0;

    // What an input keeps for each of its dependents: the order of its edge in the dependent's inputs
    // (kNoEdge for a resolve trigger), and the stamp of its last queueing there.
    struct Label {
        Order order = kNoEdge;
        Stamp stamp = 0;
    };

    std::vector<Dependency*> vertices() const;
    std::size_t size() const { return edges_.size(); }
    Dependency& operator[](std::size_t index) const { return *edges_[index].vertex; }

    // Appends the input and answers the order of the new edge.
    Order add(Dependency& input);
    // Removes the first occurrence of the input; answers the order of the removed edge, kNoEdge when the
    // input is not in the list.
    Order removeFirst(Dependency& input);
    // Queues the input of the labelled edge for the next visit, unless it is queued already.
    void queue(Label& label, Dependency& input);

    // A visit, made by resolve: begin, then the marked inputs one after another in edge order, then end.
    // Inputs marked during the visit at an edge the visit has passed stay queued for the next one.
    void beginVisit();
    // The next marked input, nullptr once there is none.
    Dependency* nextMarked();
    void endVisit();
    // Ends a visit broken by an exception: what was not visited stays queued, and so does the input whose
    // resolve failed.
    void abandonVisit();

private:
    struct Edge {
        Dependency* vertex;
        Order order;
    };
    // vertex is nullptr once the edge was removed.
    struct Queued {
        Order order;
        Dependency* vertex;
    };

    Dependency* nextMarkedFromQueue();
    Dependency* nextMarkedInOrder();
    Dependency* take(const Queued& entry);
    void keep(const Queued& entry);
    void compactQueue();
    void requeueFrom(std::size_t index);

    // What marking touches first, so that it reads the fewest cache lines of the dependent.
    std::vector<Queued> queued_;
    Stamp stamp_ = 1;
    // Set when marking left the queue alone because the next visit walks every input anyway.
    bool saturated_ = false;
    bool visiting_ = false;
    std::vector<Edge> edges_;
    Order lastOrder_ = kNoEdge;

    // The visit in progress. From the queue: queued_[0, kept_) stays queued, queued_[kept_, next_) is done
    // with, queued_[next_, sorted_) is sorted and waits, and what lies beyond sorted_ was queued during the
    // visit. In order: the walk is at edges_[walked_], and queued_ holds what was queued during the visit.
    bool inOrder_ = false;
    std::size_t kept_ = 0;
    std::size_t next_ = 0;
    std::size_t sorted_ = 0;
    std::size_t walked_ = 0;
    Queued current_{kNoEdge, nullptr};  // the input being resolved
};

}  // namespace midt
