#pragma once

#include <cstdint>
#include <string>

namespace midt {

// Receives a report of a dependency tree (Dependency::serialize). The text form of the report is the
// receiver's business.
class SerializeVisitorInterface {
public:
    // Edge kinds.
    static constexpr std::int32_t kInputEdge = 0;      // `from` depends on `to`
    static constexpr std::int32_t kDependentEdge = 1;  // `to` depends on `from`
    static constexpr std::int32_t kConnectedEdge = 3;  // an edge outside the reported vertex's inputs
    // Attribute vertex kinds.
    static constexpr std::int32_t kDesiredValue = 0;
    static constexpr std::int32_t kCoercedValue = 1;
    // Node kinds.
    static constexpr std::int32_t kRootNode = 2;
    static constexpr std::int32_t kBuilderNode = 3;

    virtual void visitEdge(const std::string& from, const std::string& to, std::int32_t kind) = 0;
    virtual void visitAttribute(const std::string& name, std::int32_t kind, std::uint32_t attributeId,
                                const std::string& channelName) = 0;
    virtual void visitNode(const std::string& name, std::int32_t kind, const std::string& text) = 0;
    virtual ~SerializeVisitorInterface() = default;
};

}  // namespace midt
