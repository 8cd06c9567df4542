#pragma once

#include <string>
#include <vector>

#include "foundation/sysapicpp/CQXComPtr.h"
#include "foundation/sysapicpp/PropertyBagHandle.h"
#include "platform/qxsysapi/qxsysapi.h"

// Reading the service's enumerators into lists, one element at a time until an answer other than S_OK.
// A null enumerator is an empty list.
namespace sysapicpp {

// The property bag of each item; items that do not answer the property-bag identifier are passed over.
std::vector<PropertyBagHandle> propertyBagsOf(IzySysEnumUnknown* items);
std::vector<CQXComPtr<IUnknown>> referencesOf(IzySysEnumUnknown* items);
std::vector<std::string> namesOf(IzySysEnumStringList* names);

}  // namespace sysapicpp
