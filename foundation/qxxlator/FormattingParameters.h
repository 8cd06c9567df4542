#pragma once

#include <span>

namespace qxxlator {

// The texts written around the parts of one display item of a json1 result.
struct ItemParts {
    const char* itemPrefix;
    const char* keyPrefix;
    const char* keySuffix;
    const char* valuePrefix;
    const char* elementPrefix;  // around each text of an array value
    const char* elementSuffix;
    const char* separator;  // between the texts of an array value
    const char* valueSuffix;
    const char* itemSuffix;
};

struct TypedItemParts {
    const char* type;  // the item's "type", compared exactly
    ItemParts parts;
};

// How a translated status is laid out: section texts around the static text and the dynamic and debug
// items, and the parts of each item by its type.
struct FormattingParameters {
    const char* afterStatic;
    const char* beforeDynamic;
    const char* afterDynamic;
    const char* beforeDebug;
    const char* afterDebug;
    std::span<const TypedItemParts> itemParts;
    ItemParts defaultParts;

    const ItemParts& partsOf(const char* rawType, std::size_t rawLength) const;
};

}  // namespace qxxlator
