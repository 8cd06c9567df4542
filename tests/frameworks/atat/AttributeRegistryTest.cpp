/*
 * Checks a registry that finds attributes by numeric id and channel name. Lookups are compared by
 * address, which proves that the registry hands back the registered object itself. Failures are
 * checked in full: the code, the error constant and the ordered data that identifies the
 * attribute, whose expected text is built by one helper. Further cases cover the sort order,
 * lookups repeated after a change or in a new registry at the same address, the dirty flags and
 * the typed lookup.
 */
#include "frameworks/atat/attributes/AttributeRegistry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "frameworks/atat/attributes/Attribute.h"
#include "tests/frameworks/support/ErrorDetail.h"
#include "tests/support/StatusCodes.h"

namespace atat {
namespace {

// Builds the exact JSON text expected in an error: the id first, then the channel if there is one,
// then the comment if there is one. For id 1150001 and channel "0" that makes two entries. The
// parts are inserted without escaping, so they must not contain quotes or backslashes.
std::string identityEntries(std::uint32_t id, const std::string& channel, const std::string& comment = "") {
    std::string entries = R"([{"type":"usage","usage":"kUsageTypeAttributeIdentifier","value":)" +
                          std::to_string(id) + R"(,"value_type":"uint32_t"})";
    if (!channel.empty()) {
        entries += R"(,{"type":"usage","usage":"kUsageTypeChannelName","value":")" + channel +
                   R"(","value_type":"string"})";
    }
    if (!comment.empty())
        entries += R"(,{"type":"comment","comment":")" + comment + R"("})";
    return entries + "]";
}

class AttributeRegistryTest : public ::testing::Test {
protected:
    // The data is compared as one text, so the order of its entries matters as well as their
    // content.
    template <typename Operation>
    void expectError(Operation operation, std::int32_t code, const std::string& constant,
                     const std::string& entries) {
        qxerr::Status caught;
        qxtest::expectThrows(operation, caught);
        EXPECT_EQ(caught.code, code);
        EXPECT_EQ(qxtest::errorConstantOf(caught), constant);
        EXPECT_EQ(qxtest::orderedDataOf(caught), entries);
    }

    // The tests below show which code goes with which failure: the first for an absent key, the
    // second for a wrong value type, the third for adding a key twice or removing one that is
    // absent.
    AttributeRegistry registry{qxtest::kIviAttributeNotSupported, qxtest::kIviTypesDoNotMatch,
                               qxtest::kErrorSoftwareFault};
    // These three share one id, so the name alone decides whether they collide. The null name
    // stands for the whole device.
    Attribute<int> sharpS{1250001, "Straße", false, 1};
    Attribute<int> upperCase{1250001, "STRASSE", false, 2};
    Attribute<double> deviceWide{1250001, nullptr, false, 3.0};
};

TEST_F(AttributeRegistryTest, ChannelNamesDifferingOnlyInCaseAreOneKey) {
    registry.addAttribute(sharpS);
    // The error gives the name as the refused attribute spells it, not the form used for
    // comparing.
    expectError(
        [&] { registry.addAttribute(upperCase); }, qxtest::kErrorSoftwareFault, "errorInternalError",
        identityEntries(1250001, "STRASSE", "The attribute id was already added to the attribute registry."));
    // Full case folding turns ß into ss, so "Straße", "STRASSE" and "strasse" meet in one key.
    // Changing case letter by letter would keep them apart. The refused addition must also leave
    // the first attribute in place.
    EXPECT_EQ(&registry.getAttribute(1250001, "strasse"), &sharpS);
    EXPECT_EQ(&registry.getAttribute(1250001, "Straße"), &sharpS);
}

TEST_F(AttributeRegistryTest, DeviceWideAndChannelAttributesOfOneIdAreTwoKeys) {
    registry.addAttribute(sharpS);
    registry.addAttribute(deviceWide);
    EXPECT_EQ(&registry.getAttribute(1250001, nullptr), &deviceWide);
    // An empty name means the same as null: the attribute for the whole device, not a channel.
    EXPECT_EQ(&registry.getAttribute(1250001, ""), &deviceWide);
    EXPECT_TRUE(registry.isRegistered(1250001, "STRASSE"));
    EXPECT_FALSE(registry.isRegistered(1250002, ""));
}

TEST_F(AttributeRegistryTest, KeysSortByIdAsUnsignedThenByName) {
    // Read as signed, this id would be negative and sort before 7. As unsigned it comes last.
    Attribute<int> high{0x80000000u, "", false, 0};
    Attribute<int> b{7, "b", false, 0};
    Attribute<int> a{7, "A", false, 0};
    // Added in descending order, so the sorted result below cannot come from the order of
    // insertion.
    for (iattr::AttributeBaseInterface* attribute :
         std::initializer_list<iattr::AttributeBaseInterface*>{&high, &b, &a})
        registry.addAttribute(*attribute);
    EXPECT_EQ(&registry.getAttribute(0x80000000u, ""), &high);
    EXPECT_EQ(&registry.getAttribute(7, "a"), &a);
    EXPECT_EQ(&registry.getAttribute(7, "B"), &b);
    EXPECT_THAT(registry.attributes(), ::testing::ElementsAre(&a, &b, &high));
}

TEST_F(AttributeRegistryTest, AbsentKeyIsNotFound) {
    expectError([&] { registry.getAttribute(1150001, nullptr); }, qxtest::kIviAttributeNotSupported,
                "errorAttributeNotFound", identityEntries(1150001, ""));
    expectError([&] { registry.getAttribute(1150001, "0"); }, qxtest::kIviAttributeNotSupported,
                "errorAttributeNotFound", identityEntries(1150001, "0"));
}

TEST_F(AttributeRegistryTest, RemovingTwiceFailsTheSecondTime) {
    registry.addAttribute(sharpS);
    // Removal goes by key, not by object: upperCase was not added, but its name folds to the key
    // of sharpS, which is thereby removed.
    registry.removeAttribute(upperCase);
    EXPECT_FALSE(registry.isRegistered(1250001, "Straße"));
    expectError([&] { registry.removeAttribute(sharpS); }, qxtest::kErrorSoftwareFault, "errorInternalError",
                identityEntries(1250001, "Straße", "Trying to remove an attribute that was not registered."));
}

TEST_F(AttributeRegistryTest, LookupsAfterAChangeSeeTheChange) {
    registry.addAttribute(sharpS);
    // This lookup matters for what follows: a result remembered here must not survive the removal
    // or the later addition under the same key.
    EXPECT_EQ(&registry.getAttribute(1250001, "Straße"), &sharpS);
    registry.removeAttribute(sharpS);
    expectError([&] { registry.getAttribute(1250001, "Straße"); }, qxtest::kIviAttributeNotSupported,
                "errorAttributeNotFound", identityEntries(1250001, "Straße"));
    registry.addAttribute(upperCase);
    EXPECT_EQ(&registry.getAttribute(1250001, "Straße"), &upperCase);
}

TEST_F(AttributeRegistryTest, ARegistryInThePlaceOfAnotherAnswersOnlyWithItsOwnAttributes) {
    std::optional<AttributeRegistry> place;
    // The optional builds both registries in the same storage, so the second has the address of
    // the first. Anything remembered by a registry's address would give the old answers.
    place.emplace(qxtest::kIviAttributeNotSupported, qxtest::kIviTypesDoNotMatch,
                  qxtest::kErrorSoftwareFault);
    place->addAttribute(sharpS);
    place->addAttribute(deviceWide);
    EXPECT_EQ(&place->getAttribute(1250001, "Straße"), &sharpS);
    EXPECT_EQ(&place->getAttribute(1250001, nullptr), &deviceWide);
    place->removeAttribute(deviceWide);
    place->removeAttribute(sharpS);
    place.reset();

    place.emplace(qxtest::kIviAttributeNotSupported, qxtest::kIviTypesDoNotMatch,
                  qxtest::kErrorSoftwareFault);
    place->addAttribute(upperCase);
    EXPECT_EQ(&place->getAttribute(1250001, "Straße"), &upperCase);
    // The first registry did find this key, so a hit here would have to be left over from it.
    expectError([&] { place->getAttribute(1250001, nullptr); }, qxtest::kIviAttributeNotSupported,
                "errorAttributeNotFound", identityEntries(1250001, ""));
    place->removeAttribute(upperCase);
}

TEST_F(AttributeRegistryTest, DirtyActsOnEveryAttribute) {
    EXPECT_FALSE(registry.isDirty());
    registry.addAttribute(sharpS);
    registry.addAttribute(deviceWide);
    EXPECT_FALSE(registry.isDirty());
    // Setting the flag passes it to each attribute, and the registry counts as dirty while at
    // least one of them is. That is why clearing sharpS alone below changes nothing: deviceWide is
    // still dirty. With no attributes the registry is not dirty.
    registry.setDirty(true);
    EXPECT_TRUE(sharpS.isDirty() && deviceWide.isDirty());
    sharpS.setDirty(false);
    EXPECT_TRUE(registry.isDirty());
    registry.setDirty(false);
    EXPECT_FALSE(registry.isDirty());
}

TEST_F(AttributeRegistryTest, TypedLookupChecksTheValueType) {
    registry.addAttribute(sharpS);
    // The typed reference is the registered attribute, so a value set through it shows in sharpS.
    qxVelmarQXFgenPlugin::findPublicAPIAttribute<int>(registry, 1250001, "strasse").set(9);
    EXPECT_EQ(sharpS.getDesired(), 9);
    // The type must match exactly: an int attribute is not converted for a caller asking for
    // double. The error repeats the name as the caller wrote it.
    expectError([&] { qxVelmarQXFgenPlugin::findPublicAPIAttribute<double>(registry, 1250001, "strasse"); },
                qxtest::kIviTypesDoNotMatch, "errorWrongAttributeType", identityEntries(1250001, "strasse"));
}

}  // namespace
}  // namespace atat
