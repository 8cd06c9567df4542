#pragma once

#include "impexp/importexport/IviAttributeInterface.h"

namespace impexp {

namespace detail {
// A facade as its typed interface; 0xBFFA9178 when it is of another value type.
template <class T>
IviAttributeInterface<T>& facadeAs(IviAttributeBaseInterface& facade);
}  // namespace detail

// Copies the value of `source` into `destination` as the value type of `type`; nothing for a code
// outside the seven, 0xBFFA9178 when a facade is not of the type the code names.
void copyAttributeValue(ViInt32 type, IviAttributeBaseInterface& source,
                        IviAttributeBaseInterface& destination);

}  // namespace impexp
