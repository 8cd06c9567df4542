#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config-plugin/qx6634_sae/attributeProvider/AttributeProvider.h"
#include "config-plugin/qxjsonconfig/ConfigurationData.h"
#include "config-plugin/qxjsonconfig/PXIAliasFactory.h"
#include "config-plugin/qxjsonconfig/internal/APALDeviceIterator.h"
#include "config-plugin/qxjsonlh/Json.h"
#include "foundation/qxerr/Exception.h"
#include "tests/config-plugin/support/DeviceTreeFixture.h"
#include "tests/support/RaisedException.h"

namespace qx6634_sae {
namespace {

namespace keys = qxjsonconfig::keys;

class AttributeProviderTest : public ::testing::Test {
protected:
    // Runs the chain over a new entry: with the fixture's only board, or without a device.
    std::int32_t provide(bool withBoard) {
        qxjsonconfig::internal::APALDeviceIteratorPCI iterator("fgen_velmar");
        return qxtest::raisedCode(
            [&] { chain.provide(withBoard ? &iterator : nullptr, &data, persisted.get(), runTime.get()); });
    }

    std::string revision() const {
        return qxjsonlh::getMemberValue<std::string>(runTime.get(), keys::hardware_revision);
    }

    qxtest::DeviceTreeFixture tree;
    qxjsonconfig::PXIAliasFactory aliases{nullptr, "FGEN"};
    AttributeProvider chain{aliases, nullptr};
    qxjsonconfig::ConfigurationData data;
    qxjsonlh::OwnedNode persisted = qxjsonlh::createObject();
    qxjsonlh::OwnedNode runTime = qxjsonlh::createObject();
};

TEST_F(AttributeProviderTest, TheRevisionNumberBecomesALetter) {
    for (const auto& [number, letter] : {std::pair{0u, "A"}, {2u, "C"}, {25u, "Z"}}) {
        tree.addBoard({.hardwareRevision = number});
        ASSERT_EQ(provide(true), 0);
        EXPECT_EQ(revision(), letter);
        tree.removeBoard("board0");
    }
}

TEST_F(AttributeProviderTest, AnEntryWithoutABoardHasRevisionAAndNoPXIData) {
    ASSERT_EQ(provide(false), 0);
    EXPECT_EQ(revision(), "A");
    EXPECT_EQ(qxjsonlh::getMemberValue<int>(persisted.get(), keys::pxi_slot_number), -1);
    EXPECT_FALSE(qxjsonlh::getMemberValue<bool>(runTime.get(), keys::is_present));
}

TEST_F(AttributeProviderTest, ARevisionBeyondZFailsAfterTheOtherMembersAreWritten) {
    tree.addBoard({.hardwareRevision = 26});
    EXPECT_EQ(provide(true), -52018);
    EXPECT_EQ(qxjsonlh::findObjectItem(runTime.get(), keys::hardware_revision), nullptr);
    for (const char* member :
         {keys::alias, keys::serial_number, keys::uuid, keys::debug_session_configuration})
        EXPECT_NE(qxjsonlh::findObjectItem(persisted.get(), member), nullptr) << member;
    EXPECT_EQ(qxjsonlh::getMemberValue<std::string>(runTime.get(), keys::interface_path),
              "/simulated/qx/board0");
}

}  // namespace
}  // namespace qx6634_sae
