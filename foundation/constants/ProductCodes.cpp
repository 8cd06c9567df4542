/*
 * Translates between product codes and model names by linear search through one constant table.
 * Code lookups share one helper and name lookups another, which is told the name column to search.
 * Results are copies, so callers never hold pointers into the table.
 */
#include "foundation/constants/ProductCodes.h"

#include "foundation/caseFolding/CaseFolding.h"

namespace qxVelmarQXFgenPlugin {
namespace {

struct Model {
    std::uint32_t productId;
    const char* fullName;
    const char* shortName;
};

// In the order names are looked up.
constexpr Model kModels[] = {
    {0x7824, "QX Velmar Rev A 160", "Velmar Rev A 160"},
    {0x7823, "QX Velmar Rev A 325", "Velmar Rev A 325"},
    {0x7892, "QX Velmar Rev B 160 1GB", "Velmar Rev B 160"},
    {0x7893, "QX Velmar Rev B 325 1GB", "Velmar Rev B 325"},
    {0x78D5, "QX ZEDo-6614 (1CH)", "6614 (1CH)"},
    {0x78D6, "QX ZEDo-6614 (2CH)", "6614 (2CH)"},
    {0x78D7, "QX ZEDo-6624 (1CH)", "6624 (1CH)"},
    {0x78D8, "QX ZEDo-6624 (2CH)", "6624 (2CH)"},
    {0x78D9, "QX ZEDo-6634 (1CH)", "6634 (1CH)"},
    {0x78DA, "QX ZEDo-6634 (2CH)", "6634 (2CH)"},
};

const Model* modelOf(std::uint32_t productId) {
    for (const Model& model : kModels) {
        if (model.productId == productId)
            return &model;
    }
    return nullptr;
}

// The member pointer picks the column, and only that one is searched: "6614 (1ch)" finds 0x78D5
// among the short names but gives 0 among the full ones.
std::uint32_t productIdOf(const char* name, const char* Model::*column) {
    // The comparison reads through the pointer, so null must be caught first.
    if (!name)
        return 0;
    for (const Model& model : kModels) {
        if (qxsstutf8::compareIgnoringCase(name, model.*column) == 0)
            return model.productId;
    }
    return 0;
}

}  // namespace

std::string getModelNameFromProductId(std::uint32_t productId) {
    const Model* model = modelOf(productId);
    return model ? model->fullName : "";
}

// The header's default model name is built through this call during static initialization, which
// works because the table is a compile-time constant.
std::string getShortModelNameFromProductId(std::uint32_t productId) {
    const Model* model = modelOf(productId);
    return model ? model->shortName : "";
}

std::uint32_t getProductIdFromModelName(const char* shortModelName) {
    return productIdOf(shortModelName, &Model::shortName);
}

std::uint32_t getProductIdFromFullModelName(const char* fullModelName) {
    return productIdOf(fullModelName, &Model::fullName);
}

std::vector<std::string> getShortModelNames() {
    std::vector<std::string> names;
    for (const Model& model : kModels)
        names.emplace_back(model.shortName);
    return names;
}

}  // namespace qxVelmarQXFgenPlugin
