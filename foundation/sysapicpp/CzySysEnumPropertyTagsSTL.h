/*
 * Adapts a container of 32-bit property tags to the service's tag enumerator, with a copier that
 * hands out each tag by value.
 */
#pragma once

#include <cstdint>

#include "foundation/sysapicpp/IQXEnumOnSTLImpl.h"

struct CzySysTagCopier {
    static HRESULT copy(std::uint32_t& out, std::uint32_t tag) noexcept {
        out = tag;
        return S_OK;
    }
    // A tag owns no memory, so nothing is freed here, unlike the strings of CzySysBStrCopier.
    static void discard(std::uint32_t&) noexcept {}
};

// Property tags for the service, in the container's (ascending) order.
template <class Container>
class CzySysEnumPropertyTagsSTL
    : public IQXEnumOnSTLImpl<CzySysEnumPropertyTagsSTL<Container>, IzySysEnumPropertyTag, Container,
                              CzySysTagCopier, std::uint32_t> {
    using Impl = IQXEnumOnSTLImpl<CzySysEnumPropertyTagsSTL<Container>, IzySysEnumPropertyTag, Container,
                                  CzySysTagCopier, std::uint32_t>;

protected:
    using Impl::Impl;
    ~CzySysEnumPropertyTagsSTL() = default;
};
