// The configuration plug-in, loaded as the service loads it, over a configuration file it cannot use:
// every call answers the service's code for it, E_FAIL, with the text of the refusal: a sentence and the
// store's path, rendered by the plug-in itself, as the translator manager knows none of its translators.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/config-plugin/support/DamagedStores.h"
#include "tests/config-plugin/support/InstalledPluginFixture.h"

namespace qx6634_sae {
namespace {

using namespace qxsysapi::testing;

using DamagedStoreLibrary = qxtest::InstalledPluginFixture;

TEST_F(DamagedStoreLibrary, EveryDamagedStoreAnswersEFailWithTheTextOfTheRefusal) {
    for (const qxtest::DamagedStore& row : qxtest::kDamagedStores) {
        SCOPED_TRACE(row.name);
        if (!row.damage(store())) {
            qxtest::repairStore(store());
            continue;
        }
        ExpertSession session(library);
        ASSERT_EQ(session.expert->setLocale(1036), S_OK);
        std::int32_t result = 0;
        zySysBStr message = nullptr;
        EXPECT_EQ(session.createDelete->deleteItem(L"nothing", 0, &result, &message), E_FAIL);
        const std::wstring text = takeText(message);
        const std::size_t sentenceEnd = text.find(L".\n\n");
        EXPECT_TRUE(sentenceEnd != std::wstring::npos && text.find(L'{') > sentenceEnd)
            << "a sentence first, not a translator's failure";
        const std::string path = store().string();
        EXPECT_TRUE(text.find(L"Chemin du fichier: " + std::wstring(path.begin(), path.end())) !=
                    std::wstring::npos)
            << "the store's path, named in the caller's language";
        IzySysEnumStringList* names = nullptr;
        EXPECT_EQ(session.expert->getItemNames(&names), E_FAIL);
        EXPECT_EQ(names, nullptr);
        EXPECT_EQ(session.finish(), 0u);
        qxtest::repairStore(store());
    }
    ExpertSession session(library);
    IzySysEnumStringList* names = nullptr;
    EXPECT_EQ(session.expert->getItemNames(&names), S_FALSE) << "a repaired store is used again";
    EXPECT_EQ(session.finish(), 0u);
}

}  // namespace
}  // namespace qx6634_sae
