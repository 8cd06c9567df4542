/*
 * Checks how a property bag that asks for a new simulated PXI board is validated and turned into a
 * persisted JSON entry. The fixture starts from a bag that passes, and the tests spoil or remove
 * single properties, then compare the error code, the value named in its detail and the set of
 * accepted tags. The checks run in the order simulated flag, vendor, model, chassis, slot. A
 * refusal keeps the tags accepted before it and leaves the entry unwritten.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "config-plugin/qx6634_sae/deviceInterface/ModelNameAndModelNumberMapper.h"
#include "config-plugin/qxjsonconfig/ConfigurationData.h"
#include "config-plugin/qxjsonconfig_sae/deviceInterface/pxi/PXICreateNewSimulatedItem.h"
#include "config-plugin/qxjsonlh/Json.h"
#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/Exception.h"
#include "tests/config-plugin/qxjsonconfig_sae/propertyProvider/ProviderFixture.h"

namespace qxjsonconfig_sae {
namespace {

using test::failureOf;

using PropertyTagSet = std::set<std::uint32_t>;

namespace catalogue = qxerr::catalogue;

class PXICreateNewSimulatedItemTest : public ::testing::Test {
protected:
    PXICreateNewSimulatedItemTest() { fillBag(); }

    // Restores the five required properties, also after a test has removed one. The alias tag
    // 0x101F000 is not touched.
    void fillBag() {
        bag.setBool(0x1009000, true);
        // Vendor, model and chassis are deliberately spelled in mixed case: matching ignores case,
        // and the chassis pxi3 still yields the alias PXI3Slot5.
        bag.setString(0x1004000, "HALVARD");
        bag.setString(0x1006000, "qx zedo-6634 (2ch)");
        bag.setString(0x100A000, "pxi3");
        bag.setInt32(0x100B000, 5);
    }

    // Gives 0 on success, otherwise the error's code. The accepted tags are cleared first, but
    // persisted carries over from one call to the next.
    std::int64_t create() {
        accepted.clear();
        return failureOf([&] { creator.createNewItem(bag, data, accepted, persisted.get()); });
    }

    // The refusal's code and the value its detail names under that usage.
    std::pair<std::int64_t, std::string> refusal(const std::string& usage = "kUsageTypeInvalidValue") {
        accepted.clear();
        try {
            creator.createNewItem(bag, data, accepted, persisted.get());
        } catch (const qxerr::Exception& error) {
            // The detail may be null, and a std::string must not be built from a null pointer.
            const std::string detail = std::string(error.status().detail ? error.status().detail : "");
            // The value is cut out of the detail's JSON text, between this key and the value_type
            // member. For a refused slot 1 the text after the key is 1,"value_type" and the result
            // is 1; strings keep their JSON quotes.
            const std::string key = '"' + usage + R"(","value":)";
            const std::size_t at = detail.find(key);
            if (at == std::string::npos)
                return {error.code(), "no detail"};
            const std::size_t end = detail.find(R"(,"value_type")", at);
            return {error.code(), detail.substr(at + key.size(), end - at - key.size())};
        }
        // Nothing was thrown. The pair matches no expected refusal, so an accepted bag fails the
        // comparison.
        return {0, "none"};
    }

    // models and aliases must stay declared ahead of creator, which is constructed from them.
    qx6634_sae::ModelNameAndModelNumberMapper models;
    qxjsonconfig::PXIAliasFactory aliases{nullptr, "FGEN"};
    PXICreateNewSimulatedItem creator{models, aliases};
    sysapicpp::PropertyBagHandle bag = test::newBag();
    qxjsonconfig::ConfigurationData data;
    PropertyTagSet accepted;
    qxjsonlh::OwnedNode persisted = qxjsonlh::createObject();
};

TEST_F(PXICreateNewSimulatedItemTest, ABagWithoutAliasMakesTheSimulatedEntry) {
    ASSERT_EQ(create(), 0);
    // The alias tag is missing from the set because the bag had none; the alias was made from
    // chassis 3 and slot 5.
    EXPECT_EQ(accepted, (PropertyTagSet{0x1009000, 0x1004000, 0x1006000, 0x100A000, 0x100B000}));
    // Printing both sides evens out whitespace, yet the members must still come in the same order.
    EXPECT_EQ(
        qxjsonlh::print(persisted.get()),
        qxjsonlh::print(qxjsonlh::parse(R"({"alias": "PXI3Slot5", "simulated": true, "serial_number": "",
                  "device_id": 50372, "subsystem_id": 30938, "pxi_chassis_number": 3, "pxi_slot_number": 5})")
                            .get()));

    // The existing alias differs only in case and still counts as taken, hence the suffix _1 on
    // the next one.
    data.addDeviceEntry("{other}", qxjsonlh::parse(R"({"alias": "pxi3slot5"})"), qxjsonlh::createObject());
    ASSERT_EQ(create(), 0);
    EXPECT_EQ(qxjsonlh::getMemberValue<std::string>(persisted.get(), "alias"), "PXI3Slot5_1");
}

TEST_F(PXICreateNewSimulatedItemTest, ChassisNamesArePXIAndANumberFromOne) {
    // Covers zero, a leading zero, a missing number, a sign, and a trailing space or newline: the
    // whole name has to match, not just its start.
    for (const char* name : {"PXI0", "PXI01", "PXI", "PXI-1", "PXI1 ", "PXI1\n"}) {
        bag.setString(0x100A000, name);
        // Printing the name as a JSON string adds the quotes and escapes the newline, just as the
        // detail shows it.
        EXPECT_EQ(refusal(), std::make_pair(std::int64_t{catalogue::kErrorNewBoardChassisInvalid.code},
                                            qxjsonlh::print(qxjsonlh::createString(name).get())))
            << name;
        EXPECT_FALSE(accepted.contains(0x100A000)) << name;
    }
    bag.setString(0x100A000, "Pxi10");
    ASSERT_EQ(create(), 0);
    EXPECT_EQ(qxjsonlh::getMemberValue<int>(persisted.get(), "pxi_chassis_number"), 10);
}

// 2147483647 is the largest signed 32-bit value and passes; one more is refused. The 20-digit
// number exceeds 64 bits too, so a wrapped conversion would show. These names are well formed,
// hence the separate error code.
TEST_F(PXICreateNewSimulatedItemTest, AChassisNumberBeyond32BitsIsAFailedConversionNamingTheName) {
    bag.setString(0x100A000, "PXI2147483647");
    ASSERT_EQ(create(), 0);
    for (const char* name : {"PXI2147483648", "PXI99999999999999999999"}) {
        bag.setString(0x100A000, name);
        EXPECT_EQ(refusal(), std::make_pair(std::int64_t{catalogue::kErrorNewBoardChassisNumberTooLarge.code},
                                            qxjsonlh::print(qxjsonlh::createString(name).get())));
        EXPECT_FALSE(accepted.contains(0x100A000)) << name;
    }
}

TEST_F(PXICreateNewSimulatedItemTest, AMissingPropertyIsRefusedNamingIt) {
    // The expected names contain a closing parenthesis followed by a quote, which would end a
    // plain raw string early, hence the x delimiter.
    const struct {
        std::uint32_t tag;
        const char* named;
    } properties[] = {
        {0x1009000, R"x("simulated (0x1009000)")x"},   {0x1004000, R"x("vendor name (0x1004000)")x"},
        {0x1006000, R"x("model name (0x1006000)")x"},  {0x100A000, R"x("chassis name (0x100A000)")x"},
        {0x100B000, R"x("slot number (0x100B000)")x"},
    };
    for (const auto& property : properties) {
        // Refilled on each turn, so that exactly one property is missing at a time.
        fillBag();
        bag.bag()->removeProperty(property.tag);
        EXPECT_EQ(refusal("kUsageTypeUnspecifiedProperty"),
                  std::make_pair(std::int64_t{catalogue::kErrorNewBoardPropertyMissing.code},
                                 std::string(property.named)));
    }
}

TEST_F(PXICreateNewSimulatedItemTest, EachCheckRefusesWithItsOwnErrorNamingTheValueAndKeepsWhatItAccepted) {
    // Slot 1 is refused last, after the four other properties were accepted.
    bag.setInt32(0x100B000, 1);
    EXPECT_EQ(refusal(),
              std::make_pair(std::int64_t{catalogue::kErrorNewBoardSlotInvalid.code}, std::string("1")));
    EXPECT_EQ(accepted, (PropertyTagSet{0x1009000, 0x1004000, 0x1006000, 0x100A000}));
    bag.setInt32(0x100B000, 2);
    // The trailing space alone causes the refusal, as the vendor name is not trimmed.
    bag.setString(0x1004000, "halvard ");
    EXPECT_EQ(refusal(), std::make_pair(std::int64_t{catalogue::kErrorNewBoardVendorUnknown.code},
                                        std::string(R"("halvard ")")));
    // The vendor is still wrong here, but the simulated flag is checked first and decides the
    // error. The detail names the false flag as the number 0.
    bag.setBool(0x1009000, false);
    EXPECT_EQ(refusal(), std::make_pair(std::int64_t{catalogue::kErrorCannotAddNonSimulatedDevice.code},
                                        std::string("0")));
    EXPECT_TRUE(accepted.empty());
    // After three refusals the entry is still an empty object.
    EXPECT_EQ(qxjsonlh::print(persisted.get()), qxjsonlh::print(qxjsonlh::createObject().get()));

    // The lower-case vendor passes now. The model lacks the front part of the full name and is
    // refused before chassis and slot are looked at, so those valid tags are not accepted.
    bag.setBool(0x1009000, true);
    bag.setString(0x1004000, "halvard");
    bag.setString(0x1006000, "6634 (2CH)");
    EXPECT_EQ(refusal(), std::make_pair(std::int64_t{catalogue::kErrorNewBoardModelUnknown.code},
                                        std::string(R"x("6634 (2CH)")x")));
    EXPECT_EQ(accepted, (PropertyTagSet{0x1009000, 0x1004000}));
}

// A given alias may hold no space and at most 254 characters: 255 fails, 254 is stored unchanged.
TEST_F(PXICreateNewSimulatedItemTest, AGivenAliasMustBeAName) {
    bag.setString(0x101F000, "bench generator");
    EXPECT_LT(create(), 0);
    EXPECT_FALSE(accepted.contains(0x101F000));
    bag.setString(0x101F000, "");
    // The constant does not fit a signed 32-bit number, so the cast turns it into the negative
    // code that create returns.
    EXPECT_EQ(create(), static_cast<std::int32_t>(0xBFFA9085));
    bag.setString(0x101F000, std::string(255, 'a'));
    EXPECT_LT(create(), 0);
    bag.setString(0x101F000, std::string(254, 'a'));
    ASSERT_EQ(create(), 0);
    EXPECT_TRUE(accepted.contains(0x101F000));
    EXPECT_EQ(qxjsonlh::getMemberValue<std::string>(persisted.get(), "alias"), std::string(254, 'a'));
}

}  // namespace
}  // namespace qxjsonconfig_sae
