#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "attributes/IviAdapterInterface.h"
#include "attributes/iviFgen/IviFgenAttributeSetter.h"
#include "frameworks/atat/attributes/Attribute.h"
#include "frameworks/attributeKinds/AttributeContext.h"
#include "frameworks/attributeKinds/CatalogueOperations.h"

namespace qxVelmarQXFgenPlugin {

namespace detail {

// Built before the attribute that points at it.
template <typename IviT, typename InternalT>
struct OwnedIviFgenAttributeSetter {
    std::unique_ptr<IviFgenAttributeSetter<IviT, InternalT>> ownedSetter;
};

template <typename IviT>
atat::Setter<IviT>& smartStateSetterOf(const AttributeContext& context) {
    return *(context.catalogue->*CatalogueOperations<IviT>::smartStateSetter)();
}

}  // namespace detail

// An adapter: an attribute of the presented type IviT that is another view of an internal attribute of type
// InternalT. It is itself the atat::Attribute<IviT> registered under (id, the context's channel name), so the
// typed attribute functions and the lockstep controller reach it like any other attribute, and the device
// expert finds it among its group's plain attributes and hands it to the builders as an `Interface`:
//   - the internal attribute's setup builder lends its desired-value writer (`setTargetWriter`); from then on
//     a user's set of the adapter writes the converted value into the internal attribute at once (the
//     setter's protocol, IviFgenAttributeSetter);
//   - a resolver builder stores the internal value, converted back, into `attribute()` with authorship set
//     internally (storeInternally), which writes nothing back.
// The attribute starts clean with authorship default, under the null range (the coerced value is always the
// desired one), the catalogue's smart-state getter of IviT (a read while configuring verifies the session
// first) and the owned setter. A refused registration (a duplicate key) fails the construction with the
// registry's error; destruction unregisters the attribute, so the registry never holds a destroyed one.
//
// Thread: that of the session's attribute operations. The registry and the catalogue must outlive the
// adapter; a lent writer must outlive every later user set.
template <typename IviT, typename InternalT, typename Interface = IviAdapterInterface<IviT, InternalT>>
class IviFgenAttributeWrapper : private detail::OwnedIviFgenAttributeSetter<IviT, InternalT>,
                                public atat::Attribute<IviT>,
                                public Interface {
public:
    using Setter = IviFgenAttributeSetter<IviT, InternalT>;

    IviFgenAttributeWrapper(const AttributeContext& context, std::uint32_t id, const IviT& defaultValue,
                            std::unique_ptr<Setter> setter)
        : detail::OwnedIviFgenAttributeSetter<IviT, InternalT>{std::move(setter)},
          atat::Attribute<IviT>(id, context.channelName, false, defaultValue, nullptr,
                                (context.catalogue->*CatalogueOperations<IviT>::smartStateGetter)(),
                                this->ownedSetter.get()),
          registry_(*context.registry) {
        registry_.addAttribute(*this);
    }

    ~IviFgenAttributeWrapper() override {
        try {
            registry_.removeAttribute(*this);
        } catch (const std::exception&) {
        }
    }

    atat::Attribute<IviT>& attribute() override { return *this; }
    void setTargetWriter(midt::AttributeDesiredWriterAccessor<InternalT>* writer) override {
        this->ownedSetter->setTargetWriter(writer);
    }
    std::vector<const iattr::AttributeInfoBaseInterface*> writtenAttributes() const override {
        return this->ownedSetter->writtenAttributes();
    }

protected:
    Setter& setter() { return *this->ownedSetter; }

private:
    atat::AttributeRegistry& registry_;
};

// An adapter whose user sets write conversion(value) into the one internal attribute.
template <typename IviT, typename InternalT, auto conversion>
class UnaryConversionIviFgenAttribute : public IviFgenAttributeWrapper<IviT, InternalT> {
public:
    UnaryConversionIviFgenAttribute(const AttributeContext& context, std::uint32_t id,
                                    const IviT& defaultValue)
        : IviFgenAttributeWrapper<IviT, InternalT>(
              context, id, defaultValue,
              std::make_unique<UnaryConversionIviFgenAttributeSetter<IviT, InternalT>>(
                  detail::smartStateSetterOf<IviT>(context), conversion)) {}
};

}  // namespace qxVelmarQXFgenPlugin
