#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "experts/attributes/AttributeDefaults.h"
#include "experts/attributes/AttributeRow.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "frameworks/atat/attributes/Attribute.h"
#include "frameworks/atat/attributes/AttributeRegistry.h"
#include "frameworks/atat/ranges/NullRange.h"
#include "frameworks/attributeKinds/AttributeContext.h"
#include "frameworks/attributeKinds/GettersAndSetters.h"
#include "frameworks/midt/attributes/DependencyAttribute.h"

namespace qxVelmarQXFgenPlugin {

// What a row's default may be taken from besides the row itself.
struct CatalogueDefaults {
    const AttributeDefaults& board;
    std::int32_t channelCount;
};

// One attribute group of a session: the attributes of its catalogue table, built in row order under one
// channel name ("" for device-wide groups) and destroyed in the reverse order. Every attribute registers
// itself in the session's registry while it is built and leaves it when destroyed. A failure part way
// destroys what was built (each leaving the registry) and propagates. Its not-a-number range (0xBFFA0010)
// serves the rows of the ranged kinds.
//
// Built and destroyed in the thread that opens or closes the session; no lock.
class AttributeGroup {
public:
    static constexpr std::int32_t kErrorInvalidValue = qxerr::catalogue::ERR_INVALID_VALUE.code;

    AttributeGroup(std::span<const AttributeRow> rows, atat::AttributeRegistry& registry,
                   GettersAndSetters& catalogue, std::string channelName, const CatalogueDefaults& defaults);
    AttributeGroup(const AttributeGroup&) = delete;
    AttributeGroup& operator=(const AttributeGroup&) = delete;
    ~AttributeGroup();

    const std::string& channelName() const { return channelName_; }
    // The catalogue rows the group was built from, in order.
    std::span<const AttributeRow> rows() const { return rows_; }
    std::size_t size() const { return slots_.size(); }
    bool contains(std::uint32_t id) const;

    // The tree node of row `id`; raises 0xBFFA9178 when the group has no such node of type T.
    template <typename T>
    midt::DependencyAttribute<T>& node(std::uint32_t id) const {
        return as<midt::DependencyAttribute<T>>(id);
    }
    // The tree node of row `id` whatever its value type; null when the group has none.
    midt::AttributeNodeBase* findNode(std::uint32_t id) const;
    // The plain attribute of row `id` (kinds unsupported, plain, live read-only, adapter).
    template <typename T>
    atat::Attribute<T>& plain(std::uint32_t id) const {
        return as<atat::Attribute<T>>(id);
    }

    // The owner of one row's attribute, whatever its class.
    class Slot {
    public:
        explicit Slot(std::uint32_t id) : id_(id) {}
        virtual ~Slot() = default;
        std::uint32_t id() const { return id_; }

    private:
        std::uint32_t id_;
    };

private:
    template <typename Wanted>
    Wanted& as(std::uint32_t id) const {
        auto* wanted = dynamic_cast<Wanted*>(&find(id));
        if (!wanted)
            throwNoSuchAttribute(id);
        return *wanted;
    }
    Slot& find(std::uint32_t id) const;
    [[noreturn]] void throwNoSuchAttribute(std::uint32_t id) const;

    std::string channelName_;
    std::span<const AttributeRow> rows_;
    atat::NullRange<double> range_{kErrorInvalidValue};
    AttributeContext context_;
    std::vector<std::unique_ptr<Slot>> slots_;
};

}  // namespace qxVelmarQXFgenPlugin
