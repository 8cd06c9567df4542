/*
 * These tests build the property provider factory over a store fixture that holds one board marked
 * as simulated, then ask it for a provider by device token. The constructor wires the store, the
 * synchronized configuration, the three device factories and the two multitons in that order,
 * because each later piece is built from earlier ones. One test loads the provider, requests an
 * update and checks the tags that land in a fresh bag; the other expects an error code for an
 * unknown token.
 */
#include <gtest/gtest.h>

#include <memory>

#include "config-plugin/atut/Multiton.h"
#include "config-plugin/qx6634_sae/deviceInterface/DeviceFactories.h"
#include "config-plugin/qx6634_sae/deviceInterface/ModelNameAndModelNumberMapper.h"
#include "config-plugin/qxjsonconfig/ConfigurationErrors.h"
#include "config-plugin/qxjsonconfig/SynchronizedConfiguration.h"
#include "config-plugin/qxjsonconfig_sae/propertyProviderFactory/PXIDevicePropertyProviderFactory.h"
#include "tests/config-plugin/qxjsonconfig/StoreFixture.h"
#include "tests/config-plugin/qxjsonconfig_sae/propertyProvider/ProviderFixture.h"

namespace qxjsonconfig_sae::test {
namespace {

using qxtest::kBoardToken;

// The expert's wiring over a store that holds one simulated board entry.
class ProviderFactoryTest : public ::testing::Test {
protected:
    // The simulated flag is written and saved inside open, before the SynchronizedConfiguration is
    // built over the same file, factory and chain. A flag set after that point would not be in the
    // file when that configuration is constructed.
    ProviderFactoryTest() {
        qxtest::FixtureBoard board;
        // This id must agree with the last four digits of SUBSYS_1AB078DA in kToken, and the test
        // reads it back under tag 0x103E000.
        board.subsystemId = 0x78DA;
        store_.tree.addBoard(board);
        store_.open([](qxjsonconfig::Configuration& configuration) {
            cJSON* persisted =
                configuration.data().getMutableDeviceEntry(kToken).getJSON(qxjsonconfig::kPersisted);
            qxjsonlh::setItemInObject(persisted, qxjsonconfig::keys::simulated, qxjsonlh::createBool(true));
            configuration.save();
        });
        configuration_ = std::make_unique<qxjsonconfig::SynchronizedConfiguration>(
            store_.file(), store_.factory(), store_.chain());
        hardwareDevices_ = std::make_unique<qx6634_sae::HardwareDeviceFactory>(*configuration_);
        diagnosticFactory_ = std::make_unique<qx6634_sae::DiagnosticDeviceFactory>(*configuration_);
        firmwareFactory_ = std::make_unique<qx6634_sae::FirmwareDeviceFactory>(*configuration_);
        diagnosticDevices_ =
            std::make_unique<atut::Multiton<DiagnosticDeviceFactoryInterface>>(*diagnosticFactory_);
        firmwareDevices_ =
            std::make_unique<atut::Multiton<FirmwareDeviceFactoryInterface>>(*firmwareFactory_);
        factory_ = std::make_unique<PXIDevicePropertyProviderFactory>(
            PropertyProviderServices{*configuration_, mapper_, *hardwareDevices_, *diagnosticDevices_,
                                     *firmwareDevices_, store_.file(), store_.factory(), store_.chain()},
            0x40002000, "qxfgen6634", WiringConstants{0, 0, 1, 0}, "libqx6634qxfgenplugin.so");
    }

    // The token has a slash before the bus address, whereas the item name the provider returns has
    // a hyphen there.
    static inline const std::string kToken = "PCI:VEN_1AB0&DEV_7C2E&SUBSYS_1AB078DA&REV_02/0000:05:00.0";

    // Members are destroyed in reverse order, so factory_ goes first and store_ last. Keep each
    // object below the ones it is constructed from.
    qxtest::StoreFixture store_;
    std::unique_ptr<qxjsonconfig::SynchronizedConfiguration> configuration_;
    qx6634_sae::ModelNameAndModelNumberMapper mapper_;
    std::unique_ptr<qx6634_sae::HardwareDeviceFactory> hardwareDevices_;
    std::unique_ptr<qx6634_sae::DiagnosticDeviceFactory> diagnosticFactory_;
    std::unique_ptr<qx6634_sae::FirmwareDeviceFactory> firmwareFactory_;
    std::unique_ptr<atut::Multiton<DiagnosticDeviceFactoryInterface>> diagnosticDevices_;
    std::unique_ptr<atut::Multiton<FirmwareDeviceFactoryInterface>> firmwareDevices_;
    std::unique_ptr<PXIDevicePropertyProviderFactory> factory_;
};

TEST_F(ProviderFactoryTest, ItemProviderAnswersThroughEveryProviderOfTheBoard) {
    const auto providers = factory_->createPropertyProvider(kToken.c_str());
    providers->invalidate();
    providers->load();
    // This tag counts as provided only after an update, so requestUpdate has to come before
    // getProperties; the model name in 0x1006000 is plainly provided.
    EXPECT_EQ(providers->providesProperty(0x102E000), kProvidedAfterUpdate);
    EXPECT_EQ(providers->providesProperty(0x1006000), kProvided);
    EXPECT_TRUE(providers->requestUpdate({0x102E000}));

    const auto bag = newBag();
    providers->getProperties(bag);
    EXPECT_EQ(bag.getString(0x1004000), "Halvard");
    EXPECT_EQ(bag.getString(0x101D000), "PCI:VEN_1AB0&DEV_7C2E&SUBSYS_1AB078DA&REV_02-0000:05:00.0");
    EXPECT_TRUE(bag.getBool(0x1009000));
    EXPECT_EQ(bag.getString(0x1006000), "QX ZEDo-6634 (2CH)");
    EXPECT_EQ(bag.getUInt32(0x103E000), 0x78DAu);
    EXPECT_EQ(bag.getString(0x100A000), "PXI-1");
    EXPECT_EQ(bag.getString(0x1075000), "C");
    EXPECT_EQ(bag.getInt32(0x1064000), 5);
    EXPECT_TRUE(bag.getBool(0x1010000));
    EXPECT_EQ(bag.getString(0x102F000), "1.0.0f0");
    EXPECT_EQ(bag.getUInt32(0x10002000), 1u);
    // The library name comes back exactly as it was passed to the factory's constructor.
    EXPECT_EQ(bag.getString(0x16002000), "libqx6634qxfgenplugin.so");
    EXPECT_EQ(bag.getString(0x1070000), "/simulated/qx/board0");
}

TEST_F(ProviderFactoryTest, TokenNotInTheConfigurationMakesNoProvider) {
    // failureOf turns the raised exception into its code and gives 0 when nothing is raised.
    EXPECT_EQ(failureOf([&] { factory_->createPropertyProvider("PCI:gone/0"); }),
              qxzyl::kErrorDeviceEntryNotFound);
}

}  // namespace
}  // namespace qxjsonconfig_sae::test
