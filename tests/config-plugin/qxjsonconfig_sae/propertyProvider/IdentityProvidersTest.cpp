/*
 * Tests the providers that describe which board this is and where it sits: general identity, fixed
 * family facts, routing and PXI location, along with the helpers that format item names and serial
 * numbers. The fixture keeps one complete board entry in an in-memory configuration. Tests alter
 * that entry before or after building a provider, which shows whether a value is taken at
 * construction or by load(). The result is read back from a bag filled by getProperties().
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "config-plugin/qxjsonconfig/ConfigurationErrors.h"
#include "config-plugin/qxjsonconfig/Keys.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/GeneralPropertyProvider.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/HardCodedPropertyProvider.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/ItemName.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/PXIPropertyProvider.h"
#include "config-plugin/qxjsonconfig_sae/propertyProvider/RoutingPropertyProvider.h"
#include "tests/config-plugin/qxjsonconfig_sae/propertyProvider/ProviderFixture.h"

namespace qxjsonconfig_sae::test {
namespace {

namespace keys = qxjsonconfig::keys;
using qxjsonconfig::kPersisted;
using qxjsonconfig::kRunTime;

// The token and the item name below differ in one character: the slash before "0000" becomes a
// hyphen.
const std::string kToken = "PCI:VEN_1AB0&DEV_7C2E&SUBSYS_1AB074D1&REV_02/0000:05:00.0";
const std::string kItemName = "PCI:VEN_1AB0&DEV_7C2E&SUBSYS_1AB074D1&REV_02-0000:05:00.0";
constexpr GUID kZeroGuid{};
// The braces are part of the format; without them the provider falls back to the zero GUID.
constexpr char kUuid[] = "{01234567-89AB-CDEF-0123-456789ABCDEF}";

// An entry as the configuration's attribute steps write it for a board.
class IdentityTest : public ::testing::Test {
protected:
    // The first JSON text is the persisted part and the second the run-time part. The persisted
    // text is joined from pieces so that the identifier can be put in.
    IdentityTest() {
        configuration.add(kToken,
                          R"({"alias": "FGEN1", "simulated": false, "serial_number": "1A2B", "uuid": ")" +
                              std::string(kUuid) + R"(", "pxi_chassis_number": 1, "pxi_slot_number": 5})",
                          R"({"is_present": true, "interface_path": "/dev/qx/fgen0", "pci_bus": 5,
                              "pci_device": 0, "pci_function": 0, "pci_link_width": 4, "pci_max_link_width": 8})");
    }

    GeneralPropertyProvider general() {
        return GeneralPropertyProvider(kToken.c_str(), configuration, entry());
    }
    // Looks the entry up anew at each call, so it needs the token to be in the configuration
    // still.
    const qxjsonconfig::DeviceEntry& entry() { return configuration.entry(kToken); }

    MemoryConfiguration configuration;
};

// The prefixes "PCI:" and "USB:" count as bus tokens, in capitals: "pci:a/b" stays as it is. One
// slash is replaced, so "USB:a/b/c" becomes "USB:a-b/c", and a token without a slash is returned
// unchanged.
TEST(ItemNameTest, OnlyBusTokensHaveTheirFirstSlashReplaced) {
    for (const auto& [token, name] : std::vector<std::pair<std::string, std::string>>{
             {kToken, kItemName},
             {"USB:a/b/c", "USB:a-b/c"},
             {"pci:a/b", "pci:a/b"},
             {"{01234567-89AB-CDEF-0123-456789ABCDEF}/x", "{01234567-89AB-CDEF-0123-456789ABCDEF}/x"},
             {"PCI:", "PCI:"}})
        EXPECT_EQ(itemNameFromToken(token), name) << token;
}

// "1A2B" has four characters and gets four zeros in front. A single "0" counts as no serial number
// and gives an empty string, but "00" is padded to eight zeros. Nine characters are kept, not cut.
TEST(SerialNumberTest, ShortSerialsArePaddedToEightAndZeroIsEmpty) {
    for (const auto& [stored, shown] :
         std::vector<std::pair<std::string, std::string>>{{"", ""},
                                                          {"0", ""},
                                                          {"1A2B", "00001A2B"},
                                                          {"00", "00000000"},
                                                          {"12345678", "12345678"},
                                                          {"123456789", "123456789"}})
        EXPECT_EQ(formatSerialNumber(stored), shown) << stored;
}

TEST_F(IdentityTest, GeneralProviderWritesTheIdentityFixedAtConstruction) {
    auto provider = general();
    // Changed after construction and before load(): the bag still shows 00001A2B, so the serial
    // number is fixed when the provider is built.
    configuration.set(kToken, kPersisted, keys::serial_number, R"("77")");
    provider.load();
    const auto bag = newBag();
    provider.getProperties(bag);
    EXPECT_EQ(bag.getString(0x101D000), kItemName);
    const GUID guid = bag.getGuid(0x1022000);
    // The first and the last byte group are checked, which covers the number at the front and the
    // byte array at the end of the GUID.
    EXPECT_EQ(guid.Data1, 0x01234567u);
    EXPECT_EQ(guid.Data4[7], 0xEF);
    EXPECT_EQ(bag.getString(0x1000A000), "/dev/qx/fgen0");
    EXPECT_FALSE(bag.getBool(0x1009000));
    EXPECT_EQ(bag.getString(0x1007000), "00001A2B");
    EXPECT_EQ(bag.getString(0x101F000), "FGEN1");

    // The serial number claims its whole group, so 0x1007005 is provided although no value is
    // written for it. The alias at 0x101F000 claims its base tag and not the next one.
    EXPECT_EQ(provider.providesProperty(0x1007005), kProvided);
    EXPECT_EQ(provider.providesProperty(0x101F000), kProvided);
    EXPECT_EQ(provider.providesProperty(0x101F001), kNotProvided);
    EXPECT_EQ(tagsIn(bag).count(0x1007005), 0u);
}

// A malformed identifier does not fail the construction; it is reported as a GUID of zeros.
TEST_F(IdentityTest, UuidWithoutBracesGivesTheZeroGuid) {
    configuration.set(kToken, kPersisted, keys::uuid, R"("01234567-89AB-CDEF-0123-456789ABCDEF")");
    auto provider = general();
    const auto bag = newBag();
    provider.getProperties(bag);
    const GUID guid = bag.getGuid(0x1022000);
    // GUID has no padding (4 + 2 + 2 + 8 bytes), so comparing the raw memory is exact.
    EXPECT_EQ(std::memcmp(&guid, &kZeroGuid, sizeof guid), 0);
}

// A board can be deleted if it is absent or simulated. Present and not simulated is the one
// combination here that gives false.
TEST_F(IdentityTest, PresenceAndDeletableFollowTheEntry) {
    struct Case {
        const char* present;
        const char* simulated;
        std::int32_t presence;
        bool deletable;
    };
    for (const Case& c :
         {Case{"false", "false", 0, true}, Case{"true", "false", 1, false}, Case{"true", "true", 1, true}}) {
        configuration.set(kToken, kRunTime, keys::is_present, c.present);
        configuration.set(kToken, kPersisted, keys::simulated, c.simulated);
        auto provider = general();
        // Presence is a loaded value; without this call it would read 0 in all three cases.
        provider.load();
        const auto bag = newBag();
        provider.getProperties(bag);
        EXPECT_EQ(bag.getInt32(0x1024000), c.presence) << c.present << c.simulated;
        EXPECT_EQ(bag.getBool(0x1072000), c.deletable) << c.present << c.simulated;
    }
}

// Before the first load() the alias is empty, presence is 0 and deletable is false; these are
// written to the bag and not left out.
TEST_F(IdentityTest, LoadedValuesStayUntilTheNextLoadAfterInvalidate) {
    auto provider = general();
    auto bag = newBag();
    provider.getProperties(bag);
    EXPECT_EQ(bag.getString(0x101F000), "");
    EXPECT_EQ(bag.getInt32(0x1024000), 0);
    EXPECT_FALSE(bag.getBool(0x1072000));

    provider.load();
    configuration.set(kToken, kPersisted, keys::alias, R"("Renamed")");
    // Has no effect, as the provider is already loaded. invalidate() then marks the values as
    // stale but keeps them, so the bag gets the old alias until the next load() reads "Renamed".
    provider.load();
    provider.invalidate();
    provider.getProperties(bag);
    EXPECT_EQ(bag.getString(0x101F000), "FGEN1");
    provider.load();
    provider.getProperties(bag);
    EXPECT_EQ(bag.getString(0x101F000), "Renamed");
}

TEST_F(IdentityTest, LoadOfATokenThatLeftTheConfigurationFails) {
    auto provider = general();
    // Both providers are built while the entry still exists. Their load() finds the entry by its
    // token again, so removing it makes that call fail and not the construction.
    PXIPropertyProvider pxi(kToken.c_str(), configuration, entry(), {0, 0, 1, 0});
    configuration.remove(kToken);
    EXPECT_EQ(failureOf([&] { provider.load(); }), qxzyl::kErrorDeviceEntryNotFound);
    EXPECT_EQ(failureOf([&] { pxi.load(); }), qxzyl::kErrorDeviceEntryNotFound);
}

// The two constructor arguments come back under 0x102A000 and 0x101E000; the other values do not
// depend on them. The eleven checks below match the tag count, so a new fact needs a new check and
// a higher count.
TEST(HardCodedPropertyProviderTest, WritesTheFamilysFixedFacts) {
    HardCodedPropertyProvider provider(0x40002000, "qxfgen6634");
    const auto bag = newBag();
    provider.getProperties(bag);
    EXPECT_EQ(tagsIn(bag).size(), 11u);
    EXPECT_EQ(bag.getInt32(0x1023000), 1);
    EXPECT_EQ(bag.getInt32(0x101C000), 1);
    EXPECT_EQ(bag.getInt32(0x102A000), 0x40002000);
    EXPECT_EQ(bag.getString(0x101E000), "qxfgen6634");
    EXPECT_EQ(bag.getUInt32(0x1037000), 0x170000u);
    EXPECT_TRUE(bag.getBool(0x1054000));
    EXPECT_EQ(bag.getInt32(0x106F000), 1);
    EXPECT_TRUE(bag.getBool(0x1001000));
    EXPECT_FALSE(bag.getBool(0x1028000));
    EXPECT_TRUE(bag.getBool(0x1008000));
    EXPECT_EQ(bag.getString(0x1004000), "Halvard");
}

// The library name is passed through as given, the device path comes from the entry's
// interface_path, and the item name is made from the token. Claims cover whole groups, up to
// 0x16002FFF here.
TEST_F(IdentityTest, RoutingProviderNamesTheAdaptorLibraryAndTheDevice) {
    RoutingPropertyProvider provider(kToken.c_str(), entry(), "libqx6634qxfgenplugin.so");
    const auto bag = newBag();
    provider.getProperties(bag);
    EXPECT_EQ(bag.getString(0x16002000), "libqx6634qxfgenplugin.so");
    EXPECT_EQ(bag.getString(0x16003000), "/dev/qx/fgen0");
    EXPECT_EQ(bag.getString(0x1600A000), kItemName);
    EXPECT_EQ(provider.providesProperty(0x16002FFF), kProvided);
    EXPECT_EQ(provider.providesProperty(0x16001000), kNotProvided);
}

TEST_F(IdentityTest, ReadOnlyProvidersAcceptNoWrite) {
    HardCodedPropertyProvider hardCoded(0x40002000, "qxfgen6634");
    RoutingPropertyProvider routing(kToken.c_str(), entry(), "libqx6634qxfgenplugin.so");
    auto generalProvider = general();
    PXIPropertyProvider pxi(kToken.c_str(), configuration, entry(), {0, 0, 1, 0});
    // Holds one tag that belongs to each of the four providers, so a refusal is not just due to an
    // unknown tag.
    const PropertyTagList tags{0x101F000, 0x1004000, 0x16002000, 0x100A000};
    for (PropertyProviderInterface* provider :
         std::initializer_list<PropertyProviderInterface*>{&hardCoded, &routing, &generalProvider, &pxi}) {
        for (const bool checkOnly : {true, false}) {
            PropertyTagSet accepted;
            bool report = true;
            provider->setProperties(newBag(), tags, checkOnly, accepted, report, nullptr);
            EXPECT_TRUE(accepted.empty());
            // The flag goes in as true and must come back untouched, since a provider that ignores
            // a write has nothing to say about it.
            EXPECT_TRUE(report);
        }
        EXPECT_FALSE(provider->requestUpdate(tags));
    }
}

TEST_F(IdentityTest, PXIProviderReportsTheLocationAndTheFixedNumbers) {
    PXIPropertyProvider provider(kToken.c_str(), configuration, entry(), {0, 0, 1, 0});
    auto bag = newBag();
    provider.getProperties(bag);
    // The location name depends on load(), so until then it is present but empty. The other values
    // in the set were fixed at construction.
    EXPECT_EQ(bag.getString(0x100A000), "");
    EXPECT_EQ(tagsIn(bag), (std::set<std::uint32_t>{0x1002000, 0x1003000, 0x1018000, 0x1019000, 0x101A000,
                                                    0x1030000, 0x1031000, 0x1079000, 0x1078000, 0x1048000,
                                                    0x107A000, 0x100B000, 0x100A000}));
    EXPECT_EQ(bag.getUInt32(0x1002000), 1u);
    EXPECT_EQ(bag.getUInt32(0x1003000), kBoardPciVendorId);
    EXPECT_EQ(bag.getUInt32(0x1018000), 5u);
    EXPECT_EQ(bag.getInt32(0x1030000), 4);
    EXPECT_EQ(bag.getInt32(0x1031000), 8);
    EXPECT_EQ(bag.getInt32(0x1048000), 1);
    EXPECT_EQ(bag.getUInt32(0x107A000), 0u);
    EXPECT_EQ(bag.getInt32(0x100B000), 5);
    EXPECT_EQ(provider.providesProperty(0x100A007), kProvided);
    EXPECT_EQ(provider.providesProperty(0x1009000), kNotProvided);

    // The name is "PXI" followed by the chassis number as text. A negative number gets no special
    // treatment, so -1 gives "PXI-1".
    for (const auto& [chassis, name] :
         std::vector<std::pair<const char*, const char*>>{{"1", "PXI1"}, {"12", "PXI12"}, {"-1", "PXI-1"}}) {
        configuration.set(kToken, kPersisted, keys::pxi_chassis_number, chassis);
        // Without this the second and third rounds would keep the name "PXI1", because load() does
        // nothing while the provider is loaded.
        provider.invalidate();
        provider.load();
        provider.getProperties(bag);
        EXPECT_EQ(bag.getString(0x100A000), name);
    }
}

// The members are needed at different times: the chassis number by load(), so that a string there
// still lets the construction succeed, and the link width by the constructor.
TEST_F(IdentityTest, PXIProviderNeedsItsMembers) {
    configuration.set(kToken, kPersisted, keys::pxi_chassis_number, R"("one")");
    PXIPropertyProvider provider(kToken.c_str(), configuration, entry(), {0, 0, 1, 0});
    EXPECT_EQ(failureOf([&] { provider.load(); }), qxjsonlh::kErrorTypeMismatch);
    // 4294967296 is 2^32, one more than 32 bits can hold, and must fail rather than wrap around to
    // 0. No invalidate() is needed here, since the failed load() before it did not count as
    // loaded.
    configuration.set(kToken, kPersisted, keys::pxi_chassis_number, "4294967296");
    EXPECT_ANY_THROW(provider.load());
    // The provider built above is not affected by this; a new one is constructed to meet the
    // missing member.
    configuration.unset(kToken, kRunTime, keys::pci_link_width);
    EXPECT_EQ(failureOf([&] {
                  PXIPropertyProvider(kToken.c_str(), configuration, entry(), {0, 0, 1, 0});
              }),
              qxjsonlh::kErrorItemNotFound);
}

}  // namespace
}  // namespace qxjsonconfig_sae::test
