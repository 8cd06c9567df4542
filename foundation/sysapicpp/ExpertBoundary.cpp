/*
 * Converts between the driver's C++ values and the service's interface types: text, names and tags
 * go out as allocated strings and enumerators, and an incoming bag is read back as a property bag
 * and its list of modified tags. The functions keep no state between calls. The enumerators own
 * their data, names as wide copies and tags by move, so the caller's containers need not outlive
 * them. modifiedTagsOf works on a handle such as propertyBagOf returns.
 */
#include "foundation/sysapicpp/ExpertBoundary.h"

#include <new>

#include "foundation/qxhtl/dsc/StringBase.h"
#include "foundation/sysapicpp/CqxBStr.h"
#include "foundation/sysapicpp/CzySysEnumItemNamesSTL.h"
#include "foundation/sysapicpp/CzySysEnumPropertyTagsSTL.h"
#include "foundation/sysapicpp/HResultException.h"
#include "foundation/sysapicpp/InterfaceIds.h"
#include "foundation/sysapicpp/TextConversion.h"

namespace sysapicpp {
namespace {

using BoundaryNameEnumerator = CQXComObject<CzySysEnumItemNamesSTL<std::vector<qx::dsc::StringBase>>>;
using BoundaryTagEnumerator = CQXComObject<CzySysEnumPropertyTagsSTL<TagSet>>;

constexpr qxerr::ErrorSite kTagIteratorSite{"sysapicpp/propbag/TagIterator", 36, qx::identity::kComponentName,
                                            nullptr};

}  // namespace

HRESULT storeText(const std::string& text, zySysBStr* out) {
    if (!out)
        return E_POINTER;
    // The conversion runs before *out is written, so an exception from it leaves the caller's
    // variable unchanged.
    const qx::dsc::StringBase wide = toWideString(text);
    *out = CqxBStr::allocate(wide.c_str());
    return *out ? S_OK : E_OUTOFMEMORY;
}

CQXComPtr<IzySysEnumStringList> makeItemNameEnumerator(const std::vector<std::string>& names) {
    std::vector<qx::dsc::StringBase> wideNames;
    wideNames.reserve(names.size());
    for (const std::string& name : names)
        wideNames.push_back(toWideString(name));
    try {
        return CQXComPtr<IzySysEnumStringList>::share(new BoundaryNameEnumerator(std::move(wideNames)));
    } catch (const std::bad_alloc&) {
        throw E_OUTOFMEMORY;
    }
}

CQXComPtr<IzySysEnumPropertyTag> makeTagEnumerator(TagSet tags) {
    return CQXComPtr<IzySysEnumPropertyTag>::share(new BoundaryTagEnumerator(std::move(tags)));
}

PropertyBagHandle propertyBagOf(IUnknown* bag) {
    CQXComPtr<IzySysPropertyBag4> answered;
    queryInterface(bag, answered);
    return PropertyBagHandle(answered.get());
}

TagList modifiedTagsOf(const PropertyBagHandle& bag) {
    CQXComPtr<IzySysEnumPropertyTag> tags;
    throwHResultException(bag.bag()->enumModifiedTags(tags.address()), kTagIteratorSite);
    TagList list;
    // Success without an enumerator counts as no modified tags.
    if (!tags)
        return list;
    std::uint32_t tag = 0;
    // One tag is requested per call, so the fetched count is not needed; any result other than
    // S_OK ends the list.
    while (tags->next(1, &tag, nullptr) == S_OK)
        list.push_back(tag);
    return list;
}

}  // namespace sysapicpp
