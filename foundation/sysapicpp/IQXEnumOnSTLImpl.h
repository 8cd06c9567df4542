#pragma once

#include <cstdint>
#include <iterator>
#include <memory>
#include <new>
#include <utility>

#include "foundation/sysapicpp/CQXComObject.h"
#include "foundation/sysapicpp/InterfaceIds.h"
#include "platform/qxsysapi/qxsysapi.h"

// An enumerator handed to the system-configuration service over an ordered container. The enumerator
// its creator builds owns the container; a clone shares it and holds a reference on that owner, so the
// container lives as long as any enumerator over it. Derived (CRTP) names the final class, Copier says
// how one element goes out: `static HRESULT copy(Element&, const Value&)` and `static void
// discard(Element&)`. One thread at a time per enumerator.
template <class Derived, class Interface, class Container, class Copier, class Element>
class IQXEnumOnSTLImpl : public CQXComObjectRootEx<CQXComMultiThreadModelNoCS>, public Interface {
public:
    static const QXInterfaceEntry* interfaceMap() {
        static constexpr QXInterfaceEntry map[] = {
            qxInterfaceEntry<Interface, Derived>(sysapicpp::InterfaceId<Interface>::value),
            kQXInterfaceMapEnd,
        };
        return map;
    }

    HRESULT next(std::uint32_t count, Element* elements, std::uint32_t* fetched) override {
        if (!elements || (count != 1 && !fetched))
            return E_POINTER;
        if (!container_)
            return E_FAIL;
        std::uint32_t copied = 0;
        for (auto at = position_; copied < count && at != container_->end(); ++at, ++copied) {
            if (Copier::copy(elements[copied], *at) < 0) {
                while (copied > 0)
                    Copier::discard(elements[--copied]);
                if (fetched)
                    *fetched = 0;
                return E_OUTOFMEMORY;
            }
        }
        std::advance(position_, copied);
        if (fetched)
            *fetched = copied;
        return copied == count ? S_OK : S_FALSE;
    }

    HRESULT skip(std::uint32_t count) override {
        if (!container_)
            return E_FAIL;
        for (; count > 0; --count, ++position_)
            if (position_ == container_->end())
                return S_FALSE;
        return S_OK;
    }

    HRESULT reset() override {
        if (!container_)
            return E_FAIL;
        position_ = container_->begin();
        return S_OK;
    }

    HRESULT clone(Interface** out) override {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        try {
            IUnknown* owner = owner_ ? owner_.get() : static_cast<Interface*>(this);
            auto* copy = new CQXComObject<Derived>(owner, container_, position_);
            void* answered = nullptr;
            const HRESULT result = copy->QueryInterface(sysapicpp::InterfaceId<Interface>::value, &answered);
            if (result < 0) {
                delete copy;
                return result;
            }
            *out = static_cast<Interface*>(answered);
            return S_OK;
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
    }

protected:
    using Position = typename Container::const_iterator;

    // The creator's enumerator: owns the elements, positioned at the first.
    explicit IQXEnumOnSTLImpl(Container elements)
        : owned_(std::make_unique<const Container>(std::move(elements))),
          container_(owned_.get()),
          position_(container_->begin()) {}
    // A clone over the owner's container.
    IQXEnumOnSTLImpl(IUnknown* owner, const Container* container, Position position)
        : owner_(CQXComPtr<IUnknown>::share(owner)), container_(container), position_(position) {}
    ~IQXEnumOnSTLImpl() = default;

private:
    CQXComPtr<IUnknown> owner_;
    std::unique_ptr<const Container> owned_;
    const Container* container_;
    Position position_;
};
