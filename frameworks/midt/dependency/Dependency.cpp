#include "frameworks/midt/dependency/Dependency.h"

#include <algorithm>
#include <string>
#include <utility>

#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"
#include "frameworks/midt/dependency/SerializeVisitorInterface.h"

namespace midt {
namespace {

void removeFirst(std::vector<Dependency*>& list, Dependency& vertex) {
    auto found = std::find(list.begin(), list.end(), &vertex);
    if (found != list.end())
        list.erase(found);
}

}  // namespace

Dependency::Dependency(std::string name) : name_(std::move(name)) {}

Dependency::~Dependency() = default;

void Dependency::addDependent(Dependency& vertex) {
    dependents_.push_back(&vertex);
}

void Dependency::removeDependent(Dependency& vertex) {
    removeFirst(dependents_, vertex);
}

void Dependency::addInput(Dependency& vertex) {
    inputs_.push_back(&vertex);
}

void Dependency::removeInput(Dependency& vertex) {
    removeFirst(inputs_, vertex);
}

void Dependency::markResolveRequired() {
    if (resolveRequired_)
        return;
    // Marked before anything is visited, so that a cycle of dependents (made by resolve triggers) ends here.
    resolveRequired_ = true;
    std::vector<Dependency*> pending(dependents_.rbegin(), dependents_.rend());
    while (!pending.empty()) {
        Dependency* vertex = pending.back();
        pending.pop_back();
        if (vertex->resolveRequired_)
            continue;
        vertex->resolveRequired_ = true;
        pending.insert(pending.end(), vertex->dependents_.rbegin(), vertex->dependents_.rend());
    }
}

void Dependency::resolve() {
    if (!resolveRequired_)
        return;
    std::vector<Frame> path{{this, 0}};
    onResolvePath_ = true;
    try {
        while (!path.empty()) {
            Frame& top = path.back();
            Dependency& vertex = *top.vertex;
            if (top.next < vertex.inputs_.size()) {
                Dependency& input = *vertex.inputs_[top.next++];
                if (!input.resolveRequired_)
                    continue;
                if (input.onResolvePath_)
                    throwCycle(input);
                input.onResolvePath_ = true;
                path.push_back({&input, 0});
                continue;
            }
            vertex.resolveSelf();
            vertex.finishResolve();
            vertex.onResolvePath_ = false;
            path.pop_back();
        }
    } catch (...) {
        leavePath(path);
        throw;
    }
}

void Dependency::leavePath(std::vector<Frame>& path) {
    for (Frame& frame : path)
        frame.vertex->onResolvePath_ = false;
}

void Dependency::throwCycle(const Dependency& vertex) {
    const std::string comment =
        "The inputs of the dependency tree vertex \"" + vertex.name_ + "\" form a cycle.";
    QXERR_THROW(qxzyl::kErrorSoftwareFault, "qxzyl::kErrorSoftwareFault",
                [&](qxerr::ElaborationBuilder& elaboration) { elaboration.addComment(comment.c_str()); });
}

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
        Dependency& input = *top.vertex->inputs_[top.next++];
        if (input.cycleState_ == kOnSearchPath)
            return true;
        if (input.cycleState_ == kNotVisited) {
            input.cycleState_ = kOnSearchPath;
            path.push_back({&input, 0});
        }
    }
    return false;
}

void Dependency::serialize(SerializeVisitorInterface& visitor) {
    clearSerializeMarks();
    serializeInputs(visitor);
    serializeConnected(visitor);
}

void Dependency::clearSerializeMarks() {
    std::vector<Dependency*> pending{this};
    while (!pending.empty()) {
        Dependency* vertex = pending.back();
        pending.pop_back();
        if (!vertex->inputsSerialized_ && !vertex->connectedSerialized_)
            continue;
        vertex->inputsSerialized_ = false;
        vertex->connectedSerialized_ = false;
        pending.insert(pending.end(), vertex->inputs_.rbegin(), vertex->inputs_.rend());
        pending.insert(pending.end(), vertex->dependents_.rbegin(), vertex->dependents_.rend());
    }
}

// Reports the vertex and its dependent edges; false when it was reported already.
bool Dependency::enterInputsReport(SerializeVisitorInterface& visitor) {
    if (inputsSerialized_)
        return false;
    serializeSelf(visitor);
    inputsSerialized_ = true;
    for (Dependency* dependent : dependents_)
        visitor.visitEdge(name_, dependent->name_, SerializeVisitorInterface::kDependentEdge);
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
        Dependency& input = *from.inputs_[top.next++];
        visitor.visitEdge(from.name_, input.name_, SerializeVisitorInterface::kInputEdge);
        if (input.enterInputsReport(visitor))
            path.push_back({&input, 0});
    }
}

bool Dependency::enterConnectedReport(SerializeVisitorInterface& visitor) {
    if (connectedSerialized_)
        return false;
    connectedSerialized_ = true;
    if (!inputsSerialized_)
        serializeSelf(visitor);
    return true;
}

// Dependents first, then inputs.
Dependency& Dependency::neighbour(std::size_t index) const {
    return index < dependents_.size() ? *dependents_[index] : *inputs_[index - dependents_.size()];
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
        if (!from.inputsSerialized_)
            visitor.visitEdge(from.name_, next.name_, SerializeVisitorInterface::kConnectedEdge);
        if (next.enterConnectedReport(visitor))
            path.push_back({&next, 0});
    }
}

}  // namespace midt
