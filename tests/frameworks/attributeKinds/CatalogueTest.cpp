/*
 * Checks the catalogue that hands out getter and setter policies for attributes. One test gathers
 * the address of the object behind each listed operation and compares the addresses within a call
 * and between calls. The others plug policies into bare attributes, with no registry or tree
 * around them, and look at the error that reaches the caller. The catalogue comes from the
 * fixture, built over a session machine and an on-the-fly companion, so a smart policy answers
 * according to the state that reach() has climbed to.
 */
#include "frameworks/attributeKinds/SmartSessionGettersAndSetters.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "frameworks/atat/attributes/Attribute.h"
#include "tests/frameworks/attributeKinds/SessionFixture.h"
#include "tests/frameworks/support/ErrorDetail.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using Catalogue = GettersAndSetters;

// Calls the member function pointers on one catalogue and gathers the results. The policies have
// different types, so their addresses are widened to const void* to fit into one list. A braced
// list is evaluated from left to right, so position n of the result belongs to operation n.
template <typename... Operations>
std::vector<const void*> policiesOf(Catalogue& catalogue, Operations... operations) {
    return {static_cast<const void*>((catalogue.*operations)())...};
}

// The size checked below follows from this list: 17 smart getters, 16 smart setters, 7 read-only
// setters, 8 unsupported getters, 8 unsupported setters, 1 on-the-fly getter and 8 on-the-fly
// setters make 65. Adding an operation here means raising that number.
std::vector<const void*> everyPolicy(Catalogue& c) {
    return policiesOf(
        c, &Catalogue::smartStateGetterDouble, &Catalogue::smartStateGetterInt,
        &Catalogue::smartStateGetterUInt, &Catalogue::smartStateGetterLong, &Catalogue::smartStateGetterULong,
        &Catalogue::smartStateGetterBool, &Catalogue::smartStateGetterString,
        &Catalogue::smartStateGetterAnalogPath, &Catalogue::smartStateGetterTerminalConfiguration,
        &Catalogue::smartStateGetterIdleBehavior, &Catalogue::smartStateGetterWfmType,
        &Catalogue::smartStateGetterTriggerMode, &Catalogue::smartStateGetterTriggerType,
        &Catalogue::smartStateGetterTriggerEdge, &Catalogue::smartStateGetterOutputMode,
        &Catalogue::smartStateGetterSampleClockMode, &Catalogue::smartStateGetterWaitBehavior,
        &Catalogue::smartStateSetterDouble, &Catalogue::smartStateSetterInt, &Catalogue::smartStateSetterUInt,
        &Catalogue::smartStateSetterLong, &Catalogue::smartStateSetterULong, &Catalogue::smartStateSetterBool,
        &Catalogue::smartStateSetterString, &Catalogue::smartStateSetterAnalogPath,
        &Catalogue::smartStateSetterIdleBehavior, &Catalogue::smartStateSetterWaitBehavior,
        &Catalogue::smartStateSetterTriggerMode, &Catalogue::smartStateSetterTriggerType,
        &Catalogue::smartStateSetterOutputMode, &Catalogue::smartStateSetterSampleClockMode,
        &Catalogue::smartStateSetterTriggerEdge, &Catalogue::smartStateSetterWfmType,
        &Catalogue::readOnlySetterBool, &Catalogue::readOnlySetterDouble, &Catalogue::readOnlySetterUInt,
        &Catalogue::readOnlySetterInt, &Catalogue::readOnlySetterULong, &Catalogue::readOnlySetterLong,
        &Catalogue::readOnlySetterString, &Catalogue::unsupportedGetterDouble,
        &Catalogue::unsupportedGetterInt, &Catalogue::unsupportedGetterUInt,
        &Catalogue::unsupportedGetterLong, &Catalogue::unsupportedGetterULong,
        &Catalogue::unsupportedGetterBool, &Catalogue::unsupportedGetterString,
        &Catalogue::unsupportedGetterTriggerEdge, &Catalogue::unsupportedSetterDouble,
        &Catalogue::unsupportedSetterInt, &Catalogue::unsupportedSetterUInt,
        &Catalogue::unsupportedSetterLong, &Catalogue::unsupportedSetterULong,
        &Catalogue::unsupportedSetterBool, &Catalogue::unsupportedSetterString,
        &Catalogue::unsupportedSetterTriggerEdge, &Catalogue::onTheFlyGetterInt,
        &Catalogue::onTheFlySetterDouble, &Catalogue::onTheFlySetterInt, &Catalogue::onTheFlySetterUInt,
        &Catalogue::onTheFlySetterBool, &Catalogue::onTheFlySetterString, &Catalogue::onTheFlySetterWfmType,
        &Catalogue::onTheFlySetterTerminalConfiguration, &Catalogue::onTheFlySetterTriggerEdge);
}

class CatalogueTest : public test::SessionFixture {};

TEST_F(CatalogueTest, EveryOperationAnswersItsOwnObjectEveryTime) {
    const std::vector<const void*> first = everyPolicy(catalogue);
    EXPECT_EQ(first.size(), 65u);
    // Two operations that shared one object would leave the set smaller than the list, 64
    // addresses against 65.
    EXPECT_EQ(std::set<const void*>(first.begin(), first.end()).size(), first.size());
    // Vectors compare position by position, so an operation that answers another object the second
    // time fails here.
    EXPECT_EQ(everyPolicy(catalogue), first);
}

TEST_F(CatalogueTest, ReadOnlyAndUnsupportedSettersRefuseWithTheirOwnCodes) {
    struct Case {
        atat::Setter<int>* setter;
        atat::Getter<int>* getter;
        std::int32_t code;
    };
    // The read-only case has no getter because the loop body does not read through the policy: it
    // sets, then looks at the desired value.
    for (const Case& c : {Case{catalogue.readOnlySetterInt(), nullptr, qxtest::kIviAttrNotWritable},
                          Case{catalogue.unsupportedSetterInt(), catalogue.unsupportedGetterInt(),
                               qxtest::kIviAttributeNotSupported}}) {
        atat::Attribute<int> attribute(1150272, "0", false, 4, nullptr, c.getter, c.setter);
        qxerr::Status caught;
        qxtest::expectThrows([&] { attribute.set(5); }, caught);
        EXPECT_EQ(caught.code, c.code);
        // The error carries the attribute's identifier first and its channel second; comparing the
        // whole text also fixes that order.
        EXPECT_EQ(
            qxtest::orderedDataOf(caught),
            R"([{"type":"usage","usage":"kUsageTypeAttributeIdentifier","value":1150272,"value_type":"uint32_t"},)"
            R"({"type":"usage","usage":"kUsageTypeChannelName","value":"0","value_type":"string"}])");
        // 4 is the initial value from the constructor call; the refused set(5) must leave it in
        // place.
        EXPECT_EQ(attribute.getDesired(), 4);
    }
    // Here the read is refused as well: get() throws instead of answering the initial value.
    atat::Attribute<std::string> unsupported(1150243, nullptr, false, "", nullptr,
                                             catalogue.unsupportedGetterString(),
                                             catalogue.unsupportedSetterString());
    qxerr::Status caught;
    qxtest::expectThrows([&] { unsupported.get(); }, caught);
    EXPECT_EQ(caught.code, qxtest::kIviAttributeNotSupported);
}

TEST_F(CatalogueTest, TheSmartStateSetterRefusesWhileTheBoardRuns) {
    atat::Attribute<double> gain(1250202, "0", false, 1.0, nullptr, nullptr,
                                 catalogue.smartStateSetterDouble());
    // The fixture's board reports its hardware as not done until a test says otherwise, so the
    // setter has to refuse in this state.
    reach(amiss::kGenerating);
    qxerr::Status caught;
    qxtest::expectThrows([&] { gain.set(2.0); }, caught);
    EXPECT_EQ(caught.code, qxtest::kErrorDeviceIsRunning);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
