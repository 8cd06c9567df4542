/*
 * Builds one attribute object per catalogue row and finds them again by identifier. The
 * constructor takes the rows in order, turns each run-time value type into a template argument for
 * a RowFactory, and the factory resolves the default value and picks the class from the row's
 * kind. The objects are built against the group's one context, made of the registry, the getters
 * and setters and the channel name, and the ranged kinds also get its one range object. Slots are
 * destroyed last to first, both in the destructor and when a row fails to build.
 */
#include "experts/attributes/AttributeGroup.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <utility>

#include "attributes/iviFgen/IviFgenAttributes.h"
#include "attributes/lockstep/LockstepAttributes.h"
#include "experts/attributes/RegisteredAttribute.h"
#include "experts/attributes/ValueTypeDispatch.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodes.h"
#include "foundation/qxerr/Exception.h"
#include "frameworks/attributeKinds/CatalogueOperations.h"
#include "frameworks/attributeKinds/DefaultAttribute.h"
#include "frameworks/attributeKinds/OnTheFlyAttribute.h"
#include "frameworks/attributeKinds/ReadOnlyAttribute.h"
#include "frameworks/attributeKinds/StandardAttribute.h"

namespace qxVelmarQXFgenPlugin {
namespace {

// Joins the identifier-bearing Slot and the attribute in one object, so the group can own mixed
// attribute types through Slot pointers and findNode can cast across to the node base. Slot is the
// first base, so it is built before the attribute and destroyed after it.
template <typename Attribute>
class OwnedAttribute final : public AttributeGroup::Slot, public Attribute {
public:
    template <typename... Arguments>
    explicit OwnedAttribute(std::uint32_t id, Arguments&&... arguments)
        : Slot(id), Attribute(std::forward<Arguments>(arguments)...) {}
};

using SlotPointer = std::unique_ptr<AttributeGroup::Slot>;

// A literal row, or any source without a case here, yields the row's own number. The 32-bit board
// values fit a double exactly, so passing them through it loses nothing.
double numberOf(const AttributeRow& row, const CatalogueDefaults& defaults) {
    switch (row.source) {
        case DefaultSource::kMemorySize:
            return defaults.board.memorySize;
        case DefaultSource::kProductCode:
            return defaults.board.productCode;
        case DefaultSource::kMaxFunctionBufferSize:
            return defaults.board.maxFunctionBufferSize;
        case DefaultSource::kDefaultSampleRate:
            return defaults.board.defaultSampleRate;
        case DefaultSource::kSquareWaveEdgeTime:
            return defaults.board.squareWaveEdgeTime;
        case DefaultSource::kChannelCount:
            return defaults.channelCount;
        case DefaultSource::kLiteral:
        case DefaultSource::kBitfilePath:
            break;
    }
    return row.number;
}

// The branch is chosen by T at compile time. A row holding 2.0 becomes "true" as bool, 2 as an
// integer and the enumerator of value 2 as an enum; a string row ignores the number.
template <typename T>
T defaultOf(const AttributeRow& row, const CatalogueDefaults& defaults) {
    if constexpr (std::is_same_v<T, std::string>) {
        // The bitfile path is the one board value a string row can take; with any other source the
        // row's text is used.
        if (row.source == DefaultSource::kBitfilePath)
            return defaults.board.bitfilePath ? *defaults.board.bitfilePath : std::string();
        return row.text;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(static_cast<std::underlying_type_t<T>>(numberOf(row, defaults)));
    } else if constexpr (std::is_same_v<T, bool>) {
        return numberOf(row, defaults) != 0.0;
    } else {
        // Conversion to an integer type drops the fraction, and the number must lie within the
        // range of T.
        return static_cast<T>(numberOf(row, defaults));
    }
}

// Reached when a row's kind and value type do not go together. Being noreturn, it lets make() end
// without a return value.
[[noreturn]] void throwKindNotBuilt(const AttributeRow& row) {
    const std::string comment = "The attribute catalogue has no class for the kind and type of attribute " +
                                std::to_string(row.id) + ".";
    QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault, [&](qxerr::ElaborationBuilder& elaboration) {
        elaboration.addComment(comment.c_str());
    });
}

// These concepts test whether CatalogueOperations<T> has a given member. A type lacking it still
// compiles in make(), and a row asking for that combination throws at run time.
template <typename T>
concept HasStandardKind = requires {
    CatalogueOperations<T>::smartStateSetter;
};
template <typename T>
concept HasReadOnlyKind = requires {
    CatalogueOperations<T>::readOnlySetter;
};
template <typename T>
concept HasOnTheFlyKind = requires {
    CatalogueOperations<T>::onTheFlySetter;
};
template <typename T>
concept HasUnsupportedKind = requires {
    CatalogueOperations<T>::unsupportedSetter;
};
template <typename T>
concept HasLiveKind = requires {
    CatalogueOperations<T>::onTheFlyGetter;
};

// Builds row `row` of value type T in `context`.
template <typename T>
class RowFactory {
public:
    // The default is resolved once, here. Row, context and range are kept by reference, so they
    // must outlive the factory.
    RowFactory(const AttributeRow& row, AttributeContext& context, atat::Range<double>& range,
               const CatalogueDefaults& defaults)
        : row_(row), context_(context), range_(range), default_(defaultOf<T>(row, defaults)) {}

    // Each break means the kind is not available for T and leads to the throw at the end. For
    // example, an int row of kind kStandardRanged skips its return and throws.
    SlotPointer make() {
        switch (row_.kind) {
            case AttributeKind::kStandard:
                if constexpr (HasStandardKind<T>)
                    return node<StandardAttribute<T>>();
                break;
            case AttributeKind::kStandardRanged:
                if constexpr (std::is_same_v<T, double>)
                    return node<StandardAttribute<T>>(&range_);
                break;
            case AttributeKind::kReadOnly:
                if constexpr (HasReadOnlyKind<T>)
                    return node<ReadOnlyAttribute<T>>();
                break;
            case AttributeKind::kOnTheFly:
                if constexpr (HasOnTheFlyKind<T>)
                    return node<OnTheFlyAttribute<T>>();
                break;
            case AttributeKind::kOnTheFlyRanged:
                if constexpr (std::is_same_v<T, double>)
                    return node<OnTheFlyAttribute<T>>(&range_);
                break;
            // Gated by the same concept as the on-the-fly kind.
            case AttributeKind::kDefault:
                if constexpr (HasOnTheFlyKind<T>)
                    return node<DefaultAttribute<T>>();
                break;
            case AttributeKind::kUnsupported:
                if constexpr (HasUnsupportedKind<T>)
                    return plain(policy(CatalogueOperations<T>::unsupportedGetter),
                                 policy(CatalogueOperations<T>::unsupportedSetter));
                break;
            // Needs nothing from CatalogueOperations, so it is available for every T.
            case AttributeKind::kPlain:
                return plain(nullptr, nullptr);
            case AttributeKind::kLiveReadOnly:
                // Combines the on-the-fly getter with the read-only setter, so T needs both.
                if constexpr (HasLiveKind<T> && HasReadOnlyKind<T>)
                    return plain(policy(CatalogueOperations<T>::onTheFlyGetter),
                                 policy(CatalogueOperations<T>::readOnlySetter));
                break;
            case AttributeKind::kAdapter:
                // Null means the row names no adapter or its type is not the one the adapter
                // presents.
                if (SlotPointer built = adapter())
                    return built;
                break;
        }
        throwKindNotBuilt(row_);
    }

private:
    // The IVI Fgen and lockstep views, each of the one presented type its rows have.
    SlotPointer adapter() {
        switch (row_.adapter) {
            case Adapter::kRefClockSourceIVIFgenAttribute:
                return adapterOf<int, RefClockSourceIVIFgenAttribute>();
            case Adapter::kTerminalConfigurationIVIFgenAttribute:
                return adapterOf<int, TerminalConfigurationIVIFgenAttribute>();
            case Adapter::kTriggerSourceIVIFgenAttribute:
                return adapterOf<int, TriggerSourceIVIFgenAttribute>();
            case Adapter::kStartTriggerSourceIVIFgenAttribute:
                return adapterOf<std::string, StartTriggerSourceIVIFgenAttribute>();
            case Adapter::kUpdateClockSourceObsoleteFgenAttribute:
                return adapterOf<int, UpdateClockSourceObsoleteFgenAttribute>();
            case Adapter::kRefClockSourceLockstepAttribute:
                return adapterOf<std::string, RefClockSourceLockstepAttribute>();
            case Adapter::kTriggerSourceLockstepAttribute:
                return adapterOf<std::string, TriggerSourceLockstepAttribute>();
            case Adapter::kTriggerTypeLockstepAttribute:
                return adapterOf<int, TriggerTypeLockstepAttribute>();
            case Adapter::kNone:
                break;
        }
        return nullptr;
    }
    template <typename Presented, template <typename> class AdapterAttribute>
    SlotPointer adapterOf() {
        // Every case of adapter() is compiled for every T, so this check keeps an adapter from
        // being instantiated with a type other than Presented.
        if constexpr (std::is_same_v<T, Presented>)
            return std::make_unique<OwnedAttribute<AdapterAttribute<T>>>(row_.id, context_, row_.id,
                                                                         default_);
        return nullptr;
    }
    template <typename Attribute, typename... Range>
    SlotPointer node(Range*... range) {
        // The identifier is passed twice, first for Slot and then for the attribute's own
        // constructor. The pack is empty for unranged kinds and holds one pointer for ranged ones.
        return std::make_unique<OwnedAttribute<Attribute>>(row_.id, context_, row_.id, default_, range...);
    }
    SlotPointer plain(atat::Getter<T>* getter, atat::Setter<T>* setter) {
        return std::make_unique<OwnedAttribute<RegisteredAttribute<T>>>(row_.id, context_, row_.id, default_,
                                                                        getter, setter);
    }
    template <typename Operation>
    auto policy(Operation operation) {
        // The operation is a pointer to a member function of the catalogue; calling it fetches the
        // getter or setter to hand to plain().
        return (context_.catalogue->*operation)();
    }

    const AttributeRow& row_;
    AttributeContext& context_;
    atat::Range<double>& range_;
    const T default_;
};

}  // namespace

// The context points into channelName_, not the parameter, so that member must be initialised
// first and left unchanged while the context is in use. An empty name is passed on as null.
AttributeGroup::AttributeGroup(std::span<const AttributeRow> rows, atat::AttributeRegistry& registry,
                               GettersAndSetters& catalogue, std::string channelName,
                               const CatalogueDefaults& defaults)
    : channelName_(std::move(channelName)),
      rows_(rows),
      context_{&registry, &catalogue, channelName_.empty() ? nullptr : channelName_.c_str()} {
    // With the space reserved, push_back does not reallocate while the slots are being added.
    slots_.reserve(rows.size());
    try {
        for (const AttributeRow& row : rows) {
            slots_.push_back(visitValueType(row.type, [&]<typename T>(std::type_identity<T>) {
                return RowFactory<T>(row, context_, range_, defaults).make();
            }));
        }
    } catch (...) {
        // The destructor does not run when a constructor throws, so the reverse order is kept by
        // hand here. If the third row fails, the second attribute goes first, then the first.
        while (!slots_.empty())
            slots_.pop_back();
        throw;
    }
}

// std::vector does not promise an order for destroying its elements, hence the explicit loop from
// the back.
AttributeGroup::~AttributeGroup() {
    while (!slots_.empty())
        slots_.pop_back();
}

bool AttributeGroup::contains(std::uint32_t id) const {
    return std::any_of(slots_.begin(), slots_.end(), [&](const auto& slot) { return slot->id() == id; });
}

// The contains() check turns an unknown identifier into null, where find() would throw. The cast
// also gives null if the attribute does not derive from the node base.
midt::AttributeNodeBase* AttributeGroup::findNode(std::uint32_t id) const {
    return contains(id) ? dynamic_cast<midt::AttributeNodeBase*>(&find(id)) : nullptr;
}

// Scans in row order, so with duplicate identifiers the earliest row wins. The group keeps
// ownership of the returned slot.
AttributeGroup::Slot& AttributeGroup::find(std::uint32_t id) const {
    for (const auto& slot : slots_) {
        if (slot->id() == id)
            return *slot;
    }
    throwNoSuchAttribute(id);
}

void AttributeGroup::throwNoSuchAttribute(std::uint32_t id) const {
    QXERR_THROW_ENTRY(qxerr::catalogue::kErrorSoftwareFault, [&](qxerr::ElaborationBuilder& elaboration) {
        // The identifier travels as a usage value here, whereas throwKindNotBuilt writes it into
        // the comment text.
        elaboration.addUsageUInt32("kUsageTypeAttributeIdentifier", id)
            .addComment("The attribute group has no attribute of this identifier and type.");
    });
}

}  // namespace qxVelmarQXFgenPlugin
