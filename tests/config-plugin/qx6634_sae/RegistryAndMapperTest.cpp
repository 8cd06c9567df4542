/*
 * Tests two lookups of the plug-in: a registry that makes one object per key through a factory,
 * and a mapper between model names and product codes. The registry asks the factory on a key's
 * first use, returns the same object afterwards and hands its objects back when it is destroyed,
 * so the factory has to outlive it. The recording factory notes both events, which lets the test
 * compare their order.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "config-plugin/atut/Multiton.h"
#include "config-plugin/qx6634_sae/deviceInterface/ModelNameAndModelNumberMapper.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "foundation/sysapicpp/HResultException.h"
#include "tests/config-plugin/support/ErrorSiteText.h"

namespace qx6634_sae {
namespace {

struct Product {
    std::string key;
};

// Records what it makes and destroys; fails for the key "bad".
class RecordingFactory : public atut::FactoryInterface<const char*, Product> {
public:
    Product* create(const char* key) override {
        // Throws before anything is recorded, so a failed creation leaves no trace in the list of
        // created keys.
        if (std::string(key) == "bad")
            throw std::runtime_error("create");
        created.push_back(key);
        return new Product{key};
    }
    void destroy(Product* product) override {
        destroyed.push_back(product->key);
        delete product;
    }

    std::vector<std::string> created;
    std::vector<std::string> destroyed;
};

TEST(Multiton, MakesOneObjectPerKeyAndGivesThemBackInKeyOrder) {
    RecordingFactory factory;
    {
        atut::Multiton<RecordingFactory> registry(factory);
        std::string key = "b";
        Product* first = registry.get(key.c_str());
        // Overwrites the string whose pointer served as the key; the next lookup of "b" finds the
        // first object only if the registry does not depend on that buffer.
        key = "x";
        EXPECT_EQ(registry.get("b"), first);
        EXPECT_NE(registry.get("a"), first);
        EXPECT_THROW(registry.get("bad"), std::runtime_error);
        // Failing a second time shows that the first failure left no entry behind for the key.
        EXPECT_THROW(registry.get("bad"), std::runtime_error);
        EXPECT_EQ(factory.created, (std::vector<std::string>{"b", "a"}));
    }
    EXPECT_EQ(factory.destroyed, (std::vector<std::string>{"a", "b"}));
}

TEST(ModelNameAndModelNumberMapper, FullNamesInAnyCaseMapToProductCodes) {
    ModelNameAndModelNumberMapper mapper;
    EXPECT_EQ(mapper.getModelNumber("qx zedo-6634 (2ch)"), 0x78DAu);
    EXPECT_EQ(mapper.getModelNumber("QX Velmar Rev B 160 1GB"), 0x7892u);
    EXPECT_EQ(mapper.getModelName(0x78D5), "QX ZEDo-6614 (1CH)");
    // An unknown number gives an empty name, whereas an unknown name throws.
    EXPECT_EQ(mapper.getModelName(0x1234), "");
    // The first name lacks the family part in front of the number, and null is reported like an
    // empty value.
    for (const char* name : {"6634 (2CH)", "", static_cast<const char*>(nullptr)}) {
        try {
            mapper.getModelNumber(name);
            ADD_FAILURE() << (name ? name : "null");
        } catch (const qxerr::Exception& error) {
            EXPECT_EQ(error.code(), qxerr::catalogue::kErrorNewBoardModelUnknown.code);
            EXPECT_NE(
                std::string(error.status().detail ? error.status().detail : "")
                    .find(std::string(R"("kUsageTypeInvalidValue","value":")") + (name ? name : "") + "\""),
                std::string::npos)
                << std::string(error.status().detail ? error.status().detail : "");
        }
    }
}

}  // namespace
}  // namespace qx6634_sae
