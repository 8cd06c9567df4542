// The system-configuration service stand-in's bag collection (qxsysapi::detail::PropertyBagCollection).
#pragma once

#include <mutex>
#include <vector>

#include "platform/qxsysapi/ComObject.h"

namespace qxsysapi::detail {

// An ordered list of bags, each held with a reference. Thread-safe.
class PropertyBagCollection final : public ComObject<IzySysPropertyBagCollection> {
public:
    HRESULT getCount(std::uint32_t* count) override;
    HRESULT getBag(std::uint32_t index, IzySysPropertyBag4** bag) override;
    HRESULT addBag(IzySysPropertyBag4* bag) override;

private:
    IUnknown* findOwnInterface(const GUID& iid) override;

    std::mutex mutex_;
    std::vector<Ref<IzySysPropertyBag4>> bags_;
};

}  // namespace qxsysapi::detail
