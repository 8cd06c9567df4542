#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "frameworks/atat/attributes/AttributeRegistry.h"
#include "frameworks/midt/accessors/CoercedReaderAccessor.h"
#include "frameworks/midt/accessors/CoercedWriterAccessor.h"
#include "frameworks/midt/builders/BuilderBase.h"
#include "frameworks/midt/dependency/DependencyEnabled.h"
#include "frameworks/midt/dependency/SerializeVisitorInterface.h"

// Small tree objects for the dependency-tree tests: each records, in a shared log, when it computes.
namespace midt::test {

using Log = std::vector<std::string>;

// A registry with the codes a driver session gives its own.
class SessionRegistry : public atat::AttributeRegistry {
public:
    SessionRegistry()
        : AttributeRegistry(static_cast<std::int32_t>(0xBFFA0012), static_cast<std::int32_t>(0xBFFA0015),
                            static_cast<std::int32_t>(0xBFFA9178)) {}
};

// A tree object whose computation logs its name and fails while `failing` is set.
class LoggingVertex : public ResolverInterface {
public:
    LoggingVertex(std::string name, Log& log) : object(std::move(name), *this), log_(log) {}

    void resolve() override {
        log_.push_back(object.getName());
        if (failing)
            throw std::runtime_error(object.getName() + " failed");
    }
    void onResolved() override {}
    void serialize(SerializeVisitorInterface&) override {}

    Dependency& vertex() { return object.getDependency(); }

    DependencyEnabled object;
    bool failing = false;

private:
    Log& log_;
};

// A builder over int nodes: logs its name, then writes the sum of what it reads plus `offset` to every
// node it writes.
class SumBuilder : public BuilderBase {
public:
    SumBuilder(Dependency& parent, std::string name, Log& log,
               const std::vector<CoercedReaderRecruiterInterface<int>*>& reads,
               const std::vector<CoercedWriterRecruiterInterface<int>*>& writes)
        : BuilderBase(parent, std::move(name)), log_(log) {
        for (auto* node : reads)
            readers_.push_back(std::make_unique<CoercedReaderAccessor<int>>(getDependencyEnabled(), *node));
        for (auto* node : writes)
            writers_.push_back(std::make_unique<CoercedWriterAccessor<int>>(getDependencyEnabled(), *node));
    }

    void resolve() override {
        log_.push_back(getDependencyEnabled().getName());
        if (failing)
            throw std::runtime_error("builder failed");
        int sum = offset;
        for (auto& reader : readers_)
            sum += reader->get();
        for (auto& writer : writers_)
            writer->set(sum);
    }

    int offset = 0;
    bool failing = false;

private:
    Log& log_;
    std::vector<std::unique_ptr<CoercedReaderAccessor<int>>> readers_;
    std::vector<std::unique_ptr<CoercedWriterAccessor<int>>> writers_;
};

// Keeps every report it receives as one line of text.
class RecordingVisitor : public SerializeVisitorInterface {
public:
    void visitEdge(const std::string& from, const std::string& to, std::int32_t kind) override {
        lines.push_back("edge " + from + " -> " + to + " " + std::to_string(kind));
    }
    void visitAttribute(const std::string& name, std::int32_t kind, std::uint32_t attributeId,
                        const std::string& channelName) override {
        lines.push_back("attribute " + name + " " + std::to_string(kind) + " " + std::to_string(attributeId) +
                        " '" + channelName + "'");
    }
    void visitNode(const std::string& name, std::int32_t kind, const std::string& text) override {
        lines.push_back("node " + name + " " + std::to_string(kind) + " '" + text + "'");
    }

    std::vector<std::string> lines;
};

}  // namespace midt::test
