/*
 * Evaluates a graph of values lazily. An edge is kept at both ends, as an input of the reader and
 * a dependent of the vertex read, and a label on the dependent entry ties the two together.
 * Marking walks downstream and queues each marked vertex at its readers; resolving follows those
 * queues upstream and computes inputs before their readers. The walks keep their own lists instead
 * of recursing, so a deep graph does not exhaust the call stack.
 */
#include "frameworks/midt/dependency/Dependency.h"

#include <algorithm>
#include <string>
#include <utility>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"
#include "frameworks/midt/dependency/SerializeVisitorInterface.h"

namespace midt {

Dependency::Dependency(std::string name) : name_(std::move(name)) {}

Dependency::~Dependency() = default;

// The result is a copy, with a vertex repeated once for each entry it has.
std::vector<Dependency*> Dependency::getDependents() const {
    std::vector<Dependency*> dependents;
    dependents.reserve(dependents_.size());
    for (const Dependent& dependent : dependents_)
        dependents.push_back(dependent.vertex);
    return dependents;
}

// The entry starts without a label; addInput on the other end supplies it, so this call has to
// come first.
void Dependency::addDependent(Dependency& vertex) {
    dependents_.push_back({&vertex, {}});
}

// Of several entries for the vertex, the first goes; when it carried an edge, an unlabelled later entry
// for the same vertex takes the label over, so that the edges of the dependent stay labelled.
void Dependency::removeDependent(Dependency& vertex) {
    const auto found = std::find_if(dependents_.begin(), dependents_.end(),
                                    [&](const Dependent& dependent) { return dependent.vertex == &vertex; });
    if (found == dependents_.end())
        return;
    if (found->label.order != InputList::kNoEdge) {
        // With entries (V, order 1) and (V, no edge), removing V once leaves (V, order 1). The
        // label is copied before the erase, which invalidates `found`.
        for (auto later = found + 1; later != dependents_.end(); ++later) {
            if (later->vertex == &vertex && later->label.order == InputList::kNoEdge) {
                later->label = found->label;
                break;
            }
        }
    }
    dependents_.erase(found);
}

// An input that is already marked is queued at once, because its own marking ran before this edge
// existed and will not be repeated for it. The local label stands in when the input has no free
// dependent entry.
void Dependency::addInput(Dependency& vertex) {
    const InputList::Order order = inputs_.add(vertex);
    InputList::Label unlinked{order};
    InputList::Label* label = vertex.labelInputEdge(*this, order);
    if (vertex.resolveRequired_)
        inputs_.queue(label != nullptr ? *label : unlinked, vertex);
}

// This clears the label on the other end but leaves the dependent entry there, which
// removeDependent takes out.
void Dependency::removeInput(Dependency& vertex) {
    const InputList::Order order = inputs_.removeFirst(vertex);
    if (order != InputList::kNoEdge)
        vertex.unlabelInputEdge(*this, order);
}

// The association adds the dependent entry just before the input, so the search from the back ends at once.
// nullptr when the input was added without its dependent entry.
InputList::Label* Dependency::labelInputEdge(const Dependency& dependent, InputList::Order order) {
    for (std::size_t index = dependents_.size(); index-- > 0;) {
        if (dependents_[index].vertex == &dependent && dependents_[index].label.order == InputList::kNoEdge) {
            dependents_[index].label = {order};
            return &dependents_[index].label;
        }
    }
    return nullptr;
}

void Dependency::unlabelInputEdge(const Dependency& dependent, InputList::Order order) {
    for (Dependent& entry : dependents_) {
        if (entry.vertex == &dependent && entry.label.order == order) {
            entry.label = {};
            return;
        }
    }
}

// A marked vertex has already passed the mark on, so repeated calls cost nothing.
void Dependency::markResolveRequired() {
    if (!resolveRequired_)
        markFromHere();
}

// Unlike markResolveRequired, this visits the direct dependents even when the vertex is already
// marked.
void Dependency::markChanged() {
    markFromHere();
}

void Dependency::markFromHere() {
    // Marked before anything is visited, so that a cycle of dependents (made by resolve triggers) ends here.
    resolveRequired_ = true;
    // Vertices still to visit form a stack linked through `nextToMark_`, so marking allocates
    // nothing here. If A has unmarked dependents B and C, B is pushed, then C above it; C is
    // visited first, then B, whose null link ends the walk.
    nextToMark_ = nullptr;
    for (Dependency* marked = this; marked != nullptr;) {
        Dependency& vertex = *marked;
        marked = vertex.nextToMark_;
        for (Dependent& entry : vertex.dependents_) {
            Dependency& dependent = *entry.vertex;
            // Queued before the check below: a dependent marked earlier through another input must
            // still learn that this one needs resolving.
            if (entry.label.order != InputList::kNoEdge)
                dependent.inputs_.queue(entry.label, vertex);
            if (dependent.resolveRequired_)
                continue;
            dependent.resolveRequired_ = true;
            dependent.nextToMark_ = marked;
            marked = &dependent;
        }
    }
}

// Walks to the marked inputs first, keeping the vertices that wait as a chain through
// `waitingOnPath_`. If A reads B and B reads C, all marked, the path grows to A, B, C, and they
// are computed as C, B, A.
void Dependency::resolve() {
    if (!resolveRequired_)
        return;
    // Reached again from a computation on this vertex's own path: it would wait for itself.
    if (onResolvePath_)
        throwCycle(*this);
    enterResolvePath(nullptr);
    Dependency* top = this;
    try {
        while (top != nullptr) {
            if (Dependency* input = top->inputs_.nextMarked()) {
                // The flag also catches an input on the path of an outer resolve, when this one
                // was started from inside a computation.
                if (input->onResolvePath_)
                    throwCycle(*input);
                input->enterResolvePath(top);
                top = input;
                continue;
            }
            // An exception here skips finishResolve, and the vertices waiting on the path are not
            // computed either.
            top->resolveSelf();
            top->finishResolve();
            top = top->leaveResolvePath();
        }
    } catch (...) {
        // `top` is the last vertex entered, even when a cycle was found, so the whole path is
        // released and a later resolve can start afresh.
        abandonResolvePath(top);
        throw;
    }
}

// A null `waiting` marks the vertex the resolve started from and ends the loop once that vertex is
// done.
void Dependency::enterResolvePath(Dependency* waiting) {
    onResolvePath_ = true;
    waitingOnPath_ = waiting;
    inputs_.beginVisit();
}

Dependency* Dependency::leaveResolvePath() {
    inputs_.endVisit();
    onResolvePath_ = false;
    return std::exchange(waitingOnPath_, nullptr);
}

void Dependency::abandonResolvePath(Dependency* top) {
    while (top != nullptr) {
        top->inputs_.abandonVisit();
        top->onResolvePath_ = false;
        top = std::exchange(top->waitingOnPath_, nullptr);
    }
}

void Dependency::throwCycle(const Dependency& vertex) {
    const std::string comment =
        "The inputs of the dependency tree vertex \"" + vertex.name_ + "\" form a cycle.";
    QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault, [&](qxerr::ElaborationBuilder& elaboration) {
        elaboration.addComment(comment.c_str());
    });
}

// Searches the inputs depth first. Meeting a vertex that is still on the search path closes a
// cycle: with A reading B and B reading A, the search enters A, then B, and finds A again. A
// finished vertex is not searched again, so shared inputs cost one visit.
bool Dependency::hasCycle() {
    if (cycleState_ != kNotVisited)
        return cycleState_ == kOnSearchPath;
    cycleState_ = kOnSearchPath;
    std::vector<Frame> path{{this, 0}};
    while (!path.empty()) {
        Frame& top = path.back();
        if (top.next == top.vertex->inputs_.size()) {
            top.vertex->cycleState_ = kFinished;
            path.pop_back();
            continue;
        }
        // The index moves on before the push below, which may relocate the frames and leave `top`
        // dangling.
        Dependency& input = top.vertex->inputs_[top.next++];
        if (input.cycleState_ == kOnSearchPath)
            return true;
        if (input.cycleState_ == kNotVisited) {
            input.cycleState_ = kOnSearchPath;
            path.push_back({&input, 0});
        }
    }
    return false;
}

// The order matters: stale marks would suppress vertices, and the connected pass relies on the
// marks of the inputs pass to leave out what that pass reported.
void Dependency::serialize(SerializeVisitorInterface& visitor) {
    clearSerializeMarks();
    serializeInputs(visitor);
    serializeConnected(visitor);
}

// The walk goes on only through vertices that carry a mark, and clearing before pushing neighbours
// makes it end on cycles.
void Dependency::clearSerializeMarks() {
    std::vector<Dependency*> pending{this};
    while (!pending.empty()) {
        Dependency* vertex = pending.back();
        pending.pop_back();
        if (!vertex->inputsSerialized_ && !vertex->connectedSerialized_)
            continue;
        vertex->inputsSerialized_ = false;
        vertex->connectedSerialized_ = false;
        for (std::size_t index = vertex->inputs_.size(); index-- > 0;)
            pending.push_back(&vertex->inputs_[index]);
        for (auto dependent = vertex->dependents_.rbegin(); dependent != vertex->dependents_.rend();
             ++dependent)
            pending.push_back(dependent->vertex);
    }
}

// Reports the vertex and its dependent edges; false when it was reported already.
bool Dependency::enterInputsReport(SerializeVisitorInterface& visitor) {
    if (inputsSerialized_)
        return false;
    serializeSelf(visitor);
    inputsSerialized_ = true;
    for (const Dependent& dependent : dependents_)
        visitor.visitEdge(name_, dependent.vertex->name_, SerializeVisitorInterface::kDependentEdge);
    return true;
}

// The vertex and everything it depends on, with the direction of every edge.
void Dependency::serializeInputs(SerializeVisitorInterface& visitor) {
    if (!enterInputsReport(visitor))
        return;
    std::vector<Frame> path{{this, 0}};
    while (!path.empty()) {
        Frame& top = path.back();
        if (top.next == top.vertex->inputs_.size()) {
            path.pop_back();
            continue;
        }
        Dependency& from = *top.vertex;
        Dependency& input = from.inputs_[top.next++];
        // The edge is reported even when the input was reported before, so an input shared by two
        // readers appears once as a node but with both edges.
        visitor.visitEdge(from.name_, input.name_, SerializeVisitorInterface::kInputEdge);
        if (input.enterInputsReport(visitor))
            path.push_back({&input, 0});
    }
}

bool Dependency::enterConnectedReport(SerializeVisitorInterface& visitor) {
    if (connectedSerialized_)
        return false;
    connectedSerialized_ = true;
    // A vertex from the inputs pass is still walked through, to reach its other neighbours, but is
    // not reported twice.
    if (!inputsSerialized_)
        serializeSelf(visitor);
    return true;
}

// Dependents first, then inputs.
Dependency& Dependency::neighbour(std::size_t index) const {
    // With two dependents, index 1 is the second dependent and index 2 the first input.
    return index < dependents_.size() ? *dependents_[index].vertex : inputs_[index - dependents_.size()];
}

// The rest of the connected part of the graph, whose edges are reported as kConnectedEdge.
void Dependency::serializeConnected(SerializeVisitorInterface& visitor) {
    if (!enterConnectedReport(visitor))
        return;
    std::vector<Frame> path{{this, 0}};
    while (!path.empty()) {
        Frame& top = path.back();
        Dependency& from = *top.vertex;
        if (top.next == from.dependents_.size() + from.inputs_.size()) {
            path.pop_back();
            continue;
        }
        Dependency& next = from.neighbour(top.next++);
        // Vertices of the inputs pass already had their edges reported with a direction. An edge
        // between two vertices outside that pass is reported from both ends.
        if (!from.inputsSerialized_)
            visitor.visitEdge(from.name_, next.name_, SerializeVisitorInterface::kConnectedEdge);
        if (next.enterConnectedReport(visitor))
            path.push_back({&next, 0});
    }
}

}  // namespace midt
