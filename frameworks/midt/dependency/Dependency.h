#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frameworks/midt/dependency/DependencyInterface.h"
#include "frameworks/midt/dependency/InputList.h"

namespace midt {

// One vertex of a session's dependency tree. An edge "A depends on B" makes B an input of A and A a
// dependent of B. Marking runs downstream through dependents and stops at vertices already marked;
// resolving runs upstream through the inputs marked since the vertex last resolved and returns at once at a
// vertex that is not marked, so the work of both is proportional to what changed, not to the number of
// inputs. Marking queues the input on each dependent whose input it is (see InputList).
//
// Neither walk uses the thread's stack nor allocates: marking links the vertices it has still to expand
// through themselves, and resolve links each vertex on its path to the one waiting for it. A deep tree
// cannot exhaust the stack.
// A cycle among inputs (which the tree builders never make) is refused by resolve with
// qxzyl::kErrorSoftwareFault naming the vertex, and everything on it stays marked.
//
// The lists are changed only by the associations (DependencyInterface); a vertex is never unlinked by its
// own destruction, so every association that names it must be destroyed first.
//
// No lock: a tree belongs to one session and is used only in the thread of the call that holds the
// session's lock.
class Dependency : public internal::DependencyInterface {
public:
    explicit Dependency(std::string name);
    Dependency(const Dependency&) = delete;
    Dependency& operator=(const Dependency&) = delete;
    ~Dependency() override;

    void markResolveRequired() final;
    // Marks as markResolveRequired does, but goes on to the dependents of this vertex when it is marked
    // already: a computation that writes into its own input (a builder placing a marker in the table it
    // reads) leaves that input marked under itself once it is clear, so a later change of the input must
    // not stop at its mark.
    void markChanged();
    void resolve() final;
    void serialize(SerializeVisitorInterface& visitor) final;
    const std::string& getName() const final { return name_; }
    // Depth-first search over inputs with marks that are never reset: a vertex found finished answers
    // false without looking again, one left on a found cycle answers true.
    bool hasCycle() final;
    void setName(const std::string& name) final { name_ = name; }

    // A vertex may stand in a list more than once; removal takes its first occurrence.
    void addDependent(Dependency& vertex);
    void removeDependent(Dependency& vertex);
    void addInput(Dependency& vertex);
    void removeInput(Dependency& vertex);

    bool isResolveRequired() const { return resolveRequired_; }
    std::vector<Dependency*> getInputs() const { return inputs_.vertices(); }
    std::vector<Dependency*> getDependents() const;
    // visit(vertex) for each dependent, in order, without a copy of the list.
    template <typename Visit>
    void forEachDependent(Visit&& visit) const {
        for (const Dependent& dependent : dependents_)
            visit(*dependent.vertex);
    }

protected:
    // The hooks through which an embedding object computes: resolveSelf once the inputs are up to date,
    // then finishResolve, which clears the mark.
    virtual void resolveSelf() {}
    virtual void finishResolve() { resolveRequired_ = false; }
    // The vertex's own entry in a report.
    virtual void serializeSelf(SerializeVisitorInterface&) {}

private:
    struct Frame {
        Dependency* vertex;
        std::size_t next;  // the next input (or neighbour) to visit
    };

    void markFromHere();
    [[noreturn]] static void throwCycle(const Dependency& vertex);
    void enterResolvePath(Dependency* waiting);
    Dependency* leaveResolvePath();
    static void abandonResolvePath(Dependency* top);
    InputList::Label* labelInputEdge(const Dependency& dependent, InputList::Order order);
    void unlabelInputEdge(const Dependency& dependent, InputList::Order order);
    void clearSerializeMarks();
    void serializeInputs(SerializeVisitorInterface& visitor);
    void serializeConnected(SerializeVisitorInterface& visitor);
    bool enterInputsReport(SerializeVisitorInterface& visitor);
    bool enterConnectedReport(SerializeVisitorInterface& visitor);
    Dependency& neighbour(std::size_t index) const;

    bool resolveRequired_ = true;
    bool inputsSerialized_ = false;
    bool connectedSerialized_ = false;
    // Set while the vertex waits on the current resolve's path for its inputs.
    bool onResolvePath_ = false;
    std::int32_t cycleState_ = kNotVisited;
    InputList inputs_;
    // With each dependent, this vertex's label of the edge in the dependent's inputs: one array, so that
    // marking reads one cache line for both.
    struct Dependent {
        Dependency* vertex;
        InputList::Label label;
    };
    std::vector<Dependent> dependents_;
    // On the current resolve's path: the vertex that waits for this one (nullptr for the first).
    Dependency* waitingOnPath_ = nullptr;
    // While marking: the next vertex whose dependents are still to be marked.
    Dependency* nextToMark_ = nullptr;
    // Last: marking and resolving touch the fields above.
    std::string name_;

    static constexpr std::int32_t kNotVisited = 0;
    static constexpr std::int32_t kOnSearchPath = 1;
    static constexpr std::int32_t kFinished = 2;
};

}  // namespace midt
