#pragma once

#include "foundation/qxhtl/dsc/StringBase.h"
#include "foundation/sysapicpp/CqxBStr.h"
#include "foundation/sysapicpp/IQXEnumOnSTLImpl.h"

// Each element goes out as a new length-prefixed copy that the receiver frees.
struct CzySysBStrCopier {
    static HRESULT copy(zySysBStr& out, const qx::dsc::StringBase& name) {
        out = CqxBStr::allocate(name.c_str());
        return out ? S_OK : E_OUTOFMEMORY;
    }
    static void discard(zySysBStr& out) noexcept {
        CqxBStr::freeString(out);
        out = nullptr;
    }
};

// Item names for the service; Container holds qx::dsc::StringBase names in order.
template <class Container>
class CzySysEnumItemNamesSTL
    : public IQXEnumOnSTLImpl<CzySysEnumItemNamesSTL<Container>, IzySysEnumStringList, Container,
                              CzySysBStrCopier, zySysBStr> {
    using Impl = IQXEnumOnSTLImpl<CzySysEnumItemNamesSTL<Container>, IzySysEnumStringList, Container,
                                  CzySysBStrCopier, zySysBStr>;

protected:
    using Impl::Impl;
    ~CzySysEnumItemNamesSTL() = default;
};
