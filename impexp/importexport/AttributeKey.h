#pragma once

#include <boost/functional/hash.hpp>
#include <cstddef>
#include <string>

#include "platform/ivi/IviTypes.h"

namespace impexp {

// The name of one attribute value. Channels compare byte for byte, without case folding; the channel
// is empty for an attribute without a repeated capability.
struct AttributeKey {
    ViAttr id = 0;
    std::string channel;

    friend bool operator==(const AttributeKey&, const AttributeKey&) = default;
};

// The hash of the pair (id, channel).
inline std::size_t hash_value(const AttributeKey& key) {
    std::size_t seed = 0;
    boost::hash_combine(seed, key.id);
    boost::hash_combine(seed, key.channel);
    return seed;
}

}  // namespace impexp
