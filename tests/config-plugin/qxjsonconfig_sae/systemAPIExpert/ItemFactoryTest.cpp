// The items of the board family over a store of two boards, with the item cache that keeps them.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config-plugin/atut/Multiton.h"
#include "config-plugin/qx6634_sae/deviceInterface/DeviceFactories.h"
#include "config-plugin/qx6634_sae/deviceInterface/ModelNameAndModelNumberMapper.h"
#include "config-plugin/qxjsonconfig/SynchronizedConfiguration.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/ItemName.h"
#include "config-plugin/qxjsonconfig_sae/propertyProviderFactory/PXIDevicePropertyProviderFactory.h"
#include "config-plugin/qxjsonconfig_sae/systemAPIExpert/ItemFactory.h"
#include "foundation/sysapicpp/ItemCache.h"
#include "tests/config-plugin/qxjsonconfig/StoreFixture.h"

namespace qxjsonconfig_sae {
namespace {

// Counts the providers made per token; the entry of `vanishing` is deleted from the store, as another
// process would, just before its providers are made.
class VanishingProviders : public PropertyProviderFactoryInterface {
public:
    VanishingProviders(PropertyProviderFactoryInterface& providers,
                       std::function<void(const std::string&)> remove)
        : providers_(providers), remove_(std::move(remove)) {}
    // The count goes up before the entry is removed and before the call is passed on, so an
    // attempt that fails further down is counted too. Removing first means the wrapped factory
    // already meets a store without that entry.
    std::unique_ptr<CompositePropertyProvider> createPropertyProvider(const char* token) override {
        ++made[token];
        if (token == vanishing)
            remove_(token);
        return providers_.createPropertyProvider(token);
    }

    std::string vanishing;
    std::map<std::string, int> made;

private:
    PropertyProviderFactoryInterface& providers_;
    std::function<void(const std::string&)> remove_;
};

// The bus number appears both in `slotPath` and in `bus`, and the two must agree: index 1 gives
// "0000:06:00.0" and bus 6. The text puts a fixed 0 before one decimal digit, so it is well formed
// for indexes 0 to 4 only.
qxtest::FixtureBoard boardAt(int index) {
    qxtest::FixtureBoard board;
    board.directory = "board" + std::to_string(index);
    board.suffix = std::to_string(index);
    board.interfacePath = "/simulated/qx/board" + std::to_string(index);
    board.slotPath = "0000:0" + std::to_string(5 + index) + ":00.0";
    board.bus = static_cast<std::uint32_t>(5 + index);
    return board;
}

// The part after the slash repeats the `slotPath` of `boardAt` for the same index. Change the two
// together, because `addBoard` finds the entry of the board it has just added by this token.
std::string tokenAt(int index) {
    return "PCI:VEN_1AB0&DEV_7C2E&SUBSYS_1AB074D1&REV_02/0000:0" + std::to_string(5 + index) + ":00.0";
}

class ItemFactoryTest : public ::testing::Test {
protected:
    // Runs as the initializer of `configuration_`, so it may touch only members declared above
    // that one. The boards are added without a listener because the configuration that would
    // listen does not exist yet.
    std::unique_ptr<qxjsonconfig::SynchronizedConfiguration> twoBoards() {
        addBoard(0);
        addBoard(1);
        return std::make_unique<qxjsonconfig::SynchronizedConfiguration>(store_.file(), store_.factory(),
                                                                         store_.chain());
    }

    // A board whose entry is marked simulated, so that no device file is opened for it.
    void addBoard(int index, qxjsonconfig::UpdateableInterface* listener = nullptr) {
        // The tree gets the board before the store is opened, since the callback then asks for
        // that board's entry by its token.
        store_.tree.addBoard(boardAt(index));
        store_.open(
            [index](qxjsonconfig::Configuration& configuration) {
                cJSON* persisted = configuration.data()
                                       .getMutableDeviceEntry(tokenAt(index))
                                       .getJSON(qxjsonconfig::kPersisted);
                qxjsonlh::setItemInObject(persisted, qxjsonconfig::keys::simulated,
                                          qxjsonlh::createBool(true));
                configuration.save();
            },
            listener);
    }
    // Opens the store apart from `configuration_` and passes that configuration as the listener,
    // as the test of an added board does with `addBoard`.
    void removeEntry(const std::string& token) {
        store_.open(
            [&](qxjsonconfig::Configuration& configuration) {
                configuration.data().removeDeviceEntry(token);
                configuration.save();
            },
            configuration_.get());
    }
    sysapicpp::NameList cachedNames() {
        sysapicpp::NameList names;
        cache_.getItemNames(names);
        return names;
    }

    // Members are built in the order of declaration and destroyed in reverse, and most hold
    // references to earlier ones. `store_` must stay ahead of `configuration_`, and the cache must
    // stay behind the factory it calls.
    qxtest::StoreFixture store_;
    std::unique_ptr<qxjsonconfig::SynchronizedConfiguration> configuration_ = twoBoards();
    qx6634_sae::ModelNameAndModelNumberMapper mapper_;
    qx6634_sae::HardwareDeviceFactory hardwareDevices_{*configuration_};
    qx6634_sae::DiagnosticDeviceFactory diagnosticFactory_{*configuration_};
    qx6634_sae::FirmwareDeviceFactory firmwareFactory_{*configuration_};
    atut::Multiton<DiagnosticDeviceFactoryInterface> diagnosticDevices_{diagnosticFactory_};
    atut::Multiton<FirmwareDeviceFactoryInterface> firmwareDevices_{firmwareFactory_};
    PXIDevicePropertyProviderFactory providerFactory_{
        PropertyProviderServices{*configuration_, mapper_, hardwareDevices_, diagnosticDevices_,
                                 firmwareDevices_, store_.file(), store_.factory(), store_.chain()},
        0x40002000, "qxfgen6634", WiringConstants{0, 0, 1, 0}, "libqx6634qxfgenplugin.so"};
    // Sits between `factory_` and the real provider factory, so the providers that `factory_`
    // requests are counted in `made`.
    VanishingProviders providers_{providerFactory_, [this](const std::string& token) { removeEntry(token); }};
    ItemFactory factory_{
        ConfigurationServices{*configuration_, store_.file(), store_.factory(), store_.chain()},
        diagnosticDevices_, firmwareDevices_, providers_};
    sysapicpp::ItemCache cache_{factory_};
};

TEST_F(ItemFactoryTest, AListingWhileAnotherProcessDeletesAnEntryLeavesOutThatItemOnly) {
    // The first refresh makes no providers, so the entry disappears only when `snapshotItems`
    // builds the item of board 1. The names are read after that call, and by then the failed item
    // has left the cache as well.
    providers_.vanishing = tokenAt(1);
    cache_.refresh();
    EXPECT_EQ(cache_.snapshotItems().size(), 1u);
    EXPECT_EQ(cachedNames(), sysapicpp::NameList{itemNameFromToken(tokenAt(0))});
    // A name that matches no board gives an empty list and raises nothing.
    EXPECT_EQ(factory_.createItems({itemNameFromToken("SIM:gone")}).size(), 0u);
}

TEST_F(ItemFactoryTest, ARefreshBuildsTheAddedItemAlone) {
    cache_.refresh();
    EXPECT_TRUE(providers_.made.empty()) << "the first list builds no item";
    // The configuration exists by now, so it is passed as the listener, unlike for the first two
    // boards.
    addBoard(2, configuration_.get());
    cache_.markAdded(itemNameFromToken(tokenAt(2)));
    cache_.refresh();
    EXPECT_EQ(cachedNames().size(), 3u);
    // Three names are listed, yet only board 2, the one marked as added, has had its providers
    // made.
    EXPECT_EQ(providers_.made, (std::map<std::string, int>{{tokenAt(2), 1}}));
    // Asking for a single item builds that item on demand. Board 0 now counts 1, board 2 stays at
    // 1, and board 1 still has no entry in the map.
    cache_.getItem(itemNameFromToken(tokenAt(0)));
    EXPECT_EQ(providers_.made, (std::map<std::string, int>{{tokenAt(0), 1}, {tokenAt(2), 1}}));
}

}  // namespace
}  // namespace qxjsonconfig_sae
