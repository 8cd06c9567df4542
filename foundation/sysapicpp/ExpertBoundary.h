#pragma once

#include <string>
#include <vector>

#include "foundation/sysapicpp/CQXComPtr.h"
#include "foundation/sysapicpp/Item.h"
#include "foundation/sysapicpp/PropertyBagHandle.h"
#include "platform/qxsysapi/qxsysapi.h"

// What the expert object does at the service's boundary: texts, enumerators and bags out, bags in.
namespace sysapicpp {

// A new length-prefixed copy of the UTF-8 text through `out`: E_POINTER for a null out, E_OUTOFMEMORY when
// it cannot be allocated, else S_OK.
HRESULT storeText(const std::string& text, zySysBStr* out);

// A new enumerator of the names (first reference); exhausted memory throws the integer E_OUTOFMEMORY.
CQXComPtr<IzySysEnumStringList> makeItemNameEnumerator(const std::vector<std::string>& names);
// A new enumerator that takes the tags over.
CQXComPtr<IzySysEnumPropertyTag> makeTagEnumerator(TagSet tags);

// The service's bag seen as a property bag; a bag that does not answer it raises UnexpectedException.
PropertyBagHandle propertyBagOf(IUnknown* bag);

// The tags the bag marks modified, in the bag's (ascending) order. A failing enumerator raises its
// HRESULT.
TagList modifiedTagsOf(const PropertyBagHandle& bag);

}  // namespace sysapicpp
