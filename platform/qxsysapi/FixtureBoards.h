#pragma once

#include <string>
#include <vector>

#include "platform/qxsysapi/PropertyBag.h"

namespace qxsysapi::detail {

// The property values of a board's item, in the precedence the testing header describes.
PropertyMap propertiesOf(const testing::FixtureBoard& board);
std::vector<testing::ExpertEntry> expertsOf(const testing::FixtureBoard& board);
// A new bag with the board's properties; null when memory is exhausted.
IzySysPropertyBag4* createItemBag(const testing::FixtureBoard& board);

}  // namespace qxsysapi::detail
