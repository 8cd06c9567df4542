#pragma once

#include <string>
#include <vector>

namespace impexp {

// Device names of an import, the document's and the session's paired by position.
using DeviceNames = std::vector<std::string>;
using DeviceNameIterator = DeviceNames::const_iterator;

// Rewrites a value read from a document before it reaches the session, for example a text that names
// devices of the exporting session. The session names are given by their start only: a retargeter reads
// at most as many of them as there are document names, and must not assume the two lists are as long.
template <class T>
class AttributeValueRetargeterInterface {
public:
    virtual ~AttributeValueRetargeterInterface() = default;

    virtual T retarget(DeviceNameIterator documentNamesBegin, DeviceNameIterator documentNamesEnd,
                       DeviceNameIterator sessionNamesBegin, std::string channel, T value) const = 0;
};

}  // namespace impexp
