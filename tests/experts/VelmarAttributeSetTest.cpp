/*
 * Checks that the attribute set registers the rows of the catalogue tables under the right names,
 * with the right defaults, refusals and types, and that it removes them again. kTables pairs each
 * table with the scope that decides its names; namesOf turns a scope into names, and several tests
 * walk tables, names and rows in that nesting. Values are mostly read and written through the
 * registry, while a few checks go through the set's own groups. Building is left to the tests, so
 * that a failing construction can be tested too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "experts/attributes/AttributeCatalogue.h"
#include "experts/attributes/ValueTypeDispatch.h"
#include "experts/attributes/VelmarAttributeSet.h"
#include "foundation/constants/AttributeIds.h"
#include "foundation/constants/RepeatedCapabilityNames.h"
#include "tests/experts/FixtureBoard.h"
#include "tests/frameworks/attributeKinds/SessionFixture.h"
#include "tests/frameworks/support/ErrorDetail.h"
#include "tests/support/RaisedException.h"
#include "tests/support/StatusCodes.h"

namespace qxVelmarQXFgenPlugin {
namespace {

using namespace attributeCatalogue;
using testing::HasSubstr;

// Which names a catalogue table is registered under.
enum class Scope { kDeviceWide, kPerChannel, kScriptTrigger, kMarker, kPowerEnable };

// The span only views the rows, which live in the catalogue.
struct CatalogueTable {
    std::span<const AttributeRow> rows;
    Scope scope;
};

// The list behind the counts in these tests: a table missing here would be neither looked up nor
// included in the total of 278 identifiers.
const std::vector<CatalogueTable> kTables = {
    {kDeviceRows, Scope::kDeviceWide},
    {kReferenceClockRows, Scope::kDeviceWide},
    {kEventRows, Scope::kDeviceWide},
    {kStartTriggerRows, Scope::kDeviceWide},
    {kLockstepDefaultRows, Scope::kDeviceWide},
    {kLockstepCommonRows, Scope::kDeviceWide},
    {kLockstepStartTriggerRows, Scope::kDeviceWide},
    {kLockstepScriptTriggerRows, Scope::kScriptTrigger},
    {kChannelCountRows, Scope::kDeviceWide},
    {kOutputRows, Scope::kPerChannel},
    {kArbWaveformRows, Scope::kPerChannel},
    {kArbSequenceRows, Scope::kPerChannel},
    {kStandardFunctionRows, Scope::kPerChannel},
    {kFrequencyListRows, Scope::kPerChannel},
    {kScriptRows, Scope::kPerChannel},
    {kGenerationRows, Scope::kPerChannel},
    {kScriptTriggerRows, Scope::kScriptTrigger},
    {kMarkerEventRows, Scope::kMarker},
    {kPowerEnableRows, Scope::kPowerEnable},
};

class VelmarAttributeSetTest : public test::SessionFixture {
protected:
    // To be called once in a test: the new set is constructed before the pointer lets go of an old
    // one, so both would claim the same names. The channel list is stored first because namesOf
    // reads it, also after a construction that raised.
    void build(std::vector<std::int32_t> channels = {0, 1}) {
        channelNumbers = std::move(channels);
        set = std::make_unique<VelmarAttributeSet>(registry, catalogue, board.channelCount(), channelNumbers,
                                                   kScriptTriggerNames, kMarkerNames, kPowerEnableTerminals,
                                                   board.defaults(bitfilePath));
    }

    // Channel names are the decimal numbers in list order, so {0, 1} gives "0" and "1"; a number
    // listed twice gives its name twice.
    std::vector<std::string> namesOf(Scope scope) const {
        switch (scope) {
            case Scope::kDeviceWide:
                return {""};
            case Scope::kPerChannel: {
                std::vector<std::string> names;
                for (std::int32_t channel : channelNumbers)
                    names.push_back(std::to_string(channel));
                return names;
            }
            case Scope::kScriptTrigger:
                return kScriptTriggerNames;
            case Scope::kMarker:
                return kMarkerNames;
            case Scope::kPowerEnable:
                return kPowerEnableTerminals;
        }
        return {};
    }

    // Counts the registrations of every catalogue key under the names of its scope.
    std::size_t registeredKeys() const {
        // Asks the registry about each key, so registrations outside the catalogue are not
        // counted. With a repeated channel number a key is counted twice, which does not disturb a
        // check for zero.
        std::size_t count = 0;
        for (const CatalogueTable& table : kTables) {
            for (const std::string& name : namesOf(table.scope)) {
                for (const AttributeRow& row : table.rows)
                    count += registry.isRegistered(row.id, name.c_str()) ? 1 : 0;
            }
        }
        return count;
    }

    template <typename T>
    T read(std::uint32_t id, const char* name = "") {
        return findPublicAPIAttribute<T>(registry, id, name).get();
    }

    test::FixtureBoard board;
    std::string bitfilePath = "/opt/qx/bitfiles/board.qxbit";
    std::vector<std::int32_t> channelNumbers;
    // Declared last and so destroyed first, while the board and the channel list it was built from
    // still exist.
    std::unique_ptr<VelmarAttributeSet> set;
};

TEST_F(VelmarAttributeSetTest, EveryRowIsRegisteredOnceUnderEachNameOfItsScopeAndLeavesWithTheSet) {
    build();
    std::size_t expected = 0;
    for (const CatalogueTable& table : kTables) {
        for (const std::string& name : namesOf(table.scope)) {
            for (const AttributeRow& row : table.rows) {
                EXPECT_TRUE(registry.isRegistered(row.id, name.c_str())) << row.id << "@" << name;
                // With channels 0 and 1 a per-channel row adds two here and a device-wide row one.
                ++expected;
            }
        }
    }
    EXPECT_EQ(registeredKeys(), expected);
    EXPECT_EQ(set->channels.size(), 2u);
    EXPECT_EQ(set->generation.size(), 2u);
    // Names just past the built ones: the script triggers end at ScriptTrigger3 and the channels
    // at 1.
    EXPECT_FALSE(registry.isRegistered(attributeId::kScriptTriggerType, "ScriptTrigger4"));
    EXPECT_FALSE(registry.isRegistered(attributeId::kAuxPowerEnabled, "AUX1"));
    EXPECT_FALSE(registry.isRegistered(attributeId::kOutputMode, "2"));

    // Destroying the set is what takes its attributes out of the registry.
    set.reset();
    EXPECT_EQ(registeredKeys(), 0u);
    // Every attribute is built dirty: one left behind would make the registry dirty.
    EXPECT_FALSE(registry.isDirty());
}

TEST_F(VelmarAttributeSetTest, TheCatalogueHoldsEachIdentifierOnceInTheGroupsOfOneScope) {
    std::vector<std::uint32_t> ids;
    for (const CatalogueTable& table : kTables) {
        for (const AttributeRow& row : table.rows)
            ids.push_back(row.id);
    }
    // Sorting brings equal identifiers together, so adjacent_find reaches the end only if there is
    // no repeat.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    // Changes with every row added to or removed from a table, so it has to be updated together
    // with the catalogue.
    EXPECT_EQ(ids.size(), 278u);
}

TEST_F(VelmarAttributeSetTest, FreshAttributesHoldTheirDefaults) {
    build();
    // The two block sizes differ by just two, so a mix-up of their rows shows.
    EXPECT_EQ(read<int>(attributeId::kFileTransferBlockSize, "0"), 8388610);
    EXPECT_EQ(read<int>(attributeId::kDataTransferBlockSize, "1"), 8388608);
    EXPECT_EQ(read<double>(attributeId::kOspPreFilterOffsetI), 0.9);
    EXPECT_EQ(read<double>(attributeId::kOspCarrierPhaseQ), -90.0);
    EXPECT_EQ(read<std::string>(attributeId::kSerialNumber), "0xBADA55");
    EXPECT_EQ(read<std::string>(attributeId::kModuleRevision), "A");
    EXPECT_EQ(read<unsigned int>(attributeId::kLockstepPinned8848), 50331648u);
    EXPECT_EQ(read<unsigned int>(attributeId::kLockstepPinned8849), 24166400u);
    EXPECT_EQ(read<std::string>(attributeId::kLockstepScriptTriggerTerminal, "ScriptTrigger1"), "");
    EXPECT_EQ(read<int>(attributeId::kBusType), 6);
    EXPECT_EQ(read<TriggerMode>(attributeId::kTriggerMode), TriggerMode::kContinuous);
    EXPECT_EQ(read<TriggerType>(attributeId::kScriptTriggerType, "ScriptTrigger3"), TriggerType::kNone);
    EXPECT_EQ(read<double>(attributeId::kLoadImpedance, "1"), -1.0);
    EXPECT_FALSE(read<bool>(attributeId::kAuxPowerEnabled, "AUX0"));
    // From the board.
    EXPECT_EQ(read<std::string>(attributeId::kFpgaBitfilePath), bitfilePath);
    EXPECT_EQ(read<int>(attributeId::kMemorySize), static_cast<std::int32_t>(board.record().memorySize));
    EXPECT_EQ(read<int>(attributeId::kProductCode), 0x78DA);
    EXPECT_EQ(read<int>(attributeId::kFuncMaxBufferSize, "0"), 8192);
    EXPECT_EQ(read<double>(attributeId::kArbSampleRate, "1"), 800e6);
    EXPECT_EQ(read<double>(attributeId::kActualArbSampleRate, "1"), 800e6);
    EXPECT_EQ(read<double>(attributeId::kInternalSquareWaveFallTime, "0"), 1.1e-9);
    EXPECT_EQ(read<int>(attributeId::kIviChannelCount), 2);
}

TEST_F(VelmarAttributeSetTest, ChannelsAndNamedGroupsHoldSeparateAttributes) {
    build();
    // One name is written in each group; the neighbours read below must keep their defaults, such
    // as 2.0 for the amplitude of channel 0.
    findPublicAPIAttribute<double>(registry, attributeId::kFuncAmplitude, "1").set(3.0);
    findPublicAPIAttribute<std::string>(registry, attributeId::kMarkerEventOutputTerminal, "Marker2")
        .set("PFI1");
    findPublicAPIAttribute<int>(registry, attributeId::kLockstepScriptTriggerCoerced, "ScriptTrigger0")
        .set(5);
    EXPECT_EQ(read<double>(attributeId::kFuncAmplitude, "0"), 2.0);
    EXPECT_EQ(read<double>(attributeId::kFuncAmplitude, "1"), 3.0);
    EXPECT_EQ(read<std::string>(attributeId::kMarkerEventOutputTerminal, "Marker0"), "");
    EXPECT_EQ(read<int>(attributeId::kLockstepScriptTriggerCoerced, "ScriptTrigger2"), 0);
    // Index 1 is the second entry of the channel list. Reading through the group instead of the
    // registry shows that both lead to the same attribute.
    EXPECT_EQ(set->channels[1]
                  ->standardFunction.node<double>(attributeId::kFuncAmplitude)
                  .recruitErrorInfo()
                  .getCoerced(),
              3.0);
}

// One refused access: what labels a failure, code is the expected status and expectedEntry a
// fragment to be found in the error's ordered data. The access takes the registry as an argument,
// so the table needs no reference to the fixture.
struct RefusalCase {
    const char* what;
    std::int32_t code;
    std::function<void(atat::AttributeRegistry&)> access;
    const char* expectedEntry;
};

TEST_F(VelmarAttributeSetTest, RefusedAccessesRaiseTheKindsCodes) {
    build();
    const double nan = std::nan("");
    const std::vector<RefusalCase> cases = {
        {"write of a read-only attribute", qxtest::kIviAttrNotWritable,
         [](auto& r) { findPublicAPIAttribute<int>(r, attributeId::kBusType, "").set(5); }, ""},
        {"read of an unsupported attribute", qxtest::kIviAttributeNotSupported,
         [](auto& r) { findPublicAPIAttribute<int>(r, attributeId::kCalAdcInput, "").get(); }, "1150227"},
        {"write of an unsupported attribute", qxtest::kIviAttributeNotSupported,
         [](auto& r) { findPublicAPIAttribute<int>(r, attributeId::kVideoWaveformType, "").set(1); },
         "1150216"},
        {"read of an unsupported channel attribute", qxtest::kIviAttributeNotSupported,
         [](auto& r) { findPublicAPIAttribute<double>(r, attributeId::kSyncDutyCycleHigh, "0").get(); },
         "1150105"},
        {"read of an unsupported marker attribute", qxtest::kIviAttributeNotSupported,
         [](auto& r) {
             findPublicAPIAttribute<bool>(r, attributeId::kMarkerEventLiveStatus, "Marker1").get();
         },
         "1150345"},
        {"write of a read-only marker attribute", qxtest::kIviAttrNotWritable,
         [](auto& r) {
             findPublicAPIAttribute<int>(r, attributeId::kIviSparsemarkerCount, "Marker0").set(2);
         },
         ""},
        {"write of the live streaming space", qxtest::kIviAttrNotWritable,
         [](auto& r) {
             findPublicAPIAttribute<int>(r, attributeId::kStreamingSpaceAvailableInWaveform, "0").set(2);
         },
         ""},
        {"write of a read-only lockstep attribute", qxtest::kIviAttrNotWritable,
         [](auto& r) {
             findPublicAPIAttribute<std::string>(r, attributeId::kLockstepClock10TerminalName, "").set("x");
         },
         ""},
        {"write of the bitfile path", qxtest::kIviAttrNotWritable,
         [](auto& r) { findPublicAPIAttribute<std::string>(r, attributeId::kFpgaBitfilePath, "").set("x"); },
         ""},
        {"NaN into a ranged device attribute", qxtest::kIviInvalidValue,
         [nan](auto& r) { findPublicAPIAttribute<double>(r, attributeId::kOspIqRate, "").set(nan); },
         "The input value is not a number."},
        {"NaN into a ranged channel attribute", qxtest::kIviInvalidValue,
         [nan](auto& r) { findPublicAPIAttribute<double>(r, attributeId::kArbGain, "1").set(nan); },
         "The input value is not a number."},
    };
    for (const RefusalCase& refusal : cases) {
        // A fresh status for each case keeps one error's data out of the next comparison.
        qxerr::Status caught;
        qxtest::expectThrows([&] { refusal.access(registry); }, caught);
        EXPECT_EQ(caught.code, refusal.code) << refusal.what;
        EXPECT_THAT(qxtest::orderedDataOf(caught), HasSubstr(refusal.expectedEntry)) << refusal.what;
    }
    // The refused NaN was not stored: the attribute still has its default.
    EXPECT_EQ(read<double>(attributeId::kOspIqRate), 0.0);
}

TEST_F(VelmarAttributeSetTest, SettableAttributesTakeAUserValue) {
    build();
    findPublicAPIAttribute<std::string>(registry, attributeId::kLockstepSyncPulseClockSource, "")
        .set("PXI_Star");
    findPublicAPIAttribute<bool>(registry, attributeId::kAuxPowerEnabled, "AUX0").set(true);
    // An ordinary number for the attribute that refuses NaN in the test above; it must come back
    // unchanged.
    findPublicAPIAttribute<double>(registry, attributeId::kOspIqRate, "").set(2.5e6);
    EXPECT_EQ(read<std::string>(attributeId::kLockstepSyncPulseClockSource), "PXI_Star");
    EXPECT_TRUE(read<bool>(attributeId::kAuxPowerEnabled, "AUX0"));
    EXPECT_EQ(read<double>(attributeId::kOspIqRate), 2.5e6);
}

TEST_F(VelmarAttributeSetTest, AChannelListNamingAChannelTwiceFailsAndLeavesNoRegistration) {
    qxerr::Status caught;
    // The second group for channel 0 asks for names the first already holds, so construction
    // raises partway and what was registered until then has to be taken back.
    qxtest::expectThrows([&] { build({0, 0}); }, caught);
    EXPECT_EQ(caught.code, qxtest::kErrorSoftwareFault);
    // The assignment in build never took place, so the pointer is still empty.
    EXPECT_EQ(set, nullptr);
    EXPECT_EQ(registeredKeys(), 0u);
    // Catches leftovers outside the counted keys as well, since a new attribute starts dirty.
    EXPECT_FALSE(registry.isDirty());
}

TEST_F(VelmarAttributeSetTest, AnEmptyChannelListBuildsNoChannelGroups) {
    // An explicit empty list; leaving the argument out would build channels 0 and 1.
    build({});
    EXPECT_TRUE(set->channels.empty());
    EXPECT_TRUE(set->generation.empty());
    EXPECT_TRUE(registry.isRegistered(attributeId::kScriptTriggerType, "ScriptTrigger0"));
    EXPECT_FALSE(registry.isRegistered(attributeId::kOutputMode, "0"));
}

TEST_F(VelmarAttributeSetTest, EveryRowIsBuiltAsItsKindAndType) {
    // At least one channel is needed, because the loop takes the first name of each scope. One is
    // enough, as the expected kind and type come from the row and not from the name.
    build({0});
    for (const CatalogueTable& table : kTables) {
        const std::string name = namesOf(table.scope).front();
        for (const AttributeRow& row : table.rows) {
            // Turns the type recorded in the row at run time into the template argument T, so that
            // each attribute is fetched with its own value type.
            visitValueType(row.type, [&]<typename T>(std::type_identity<T>) {
                auto& attribute = registry.getAttributeAs<iattr::AttributeInterface<T>>(row.id, name.c_str());
                const bool unsupported = row.kind == AttributeKind::kUnsupported;
                // Only unsupported rows refuse a read; read-only ones answer like writable ones,
                // so this check does not separate those two.
                EXPECT_EQ(qxtest::raisedCode([&] { attribute.apiGet(); }),
                          unsupported ? qxtest::kIviAttributeNotSupported : 0)
                    << row.id;
                return 0;
            });
        }
    }
}

TEST_F(VelmarAttributeSetTest, BuildersFindAGroupsNodesByIdentifierAndType) {
    build();
    // Groups follow the order of the channel list, so index 1 carries the name "1".
    EXPECT_EQ(set->generation[1]->node<OutputMode>(attributeId::kOutputMode).recruitErrorInfo().getName(),
              std::string("1"));
    EXPECT_EQ(set->lockstep.scriptTriggers[3]->channelName(), "ScriptTrigger3");
    EXPECT_EQ(set->lockstep.common.plain<double>(attributeId::kLockstepIoConnectorDelay).getCoerced(), 0.0);
    qxerr::Status caught;
    // The serial number is a string attribute: asking for it as int raises, although its
    // identifier is in the group.
    qxtest::expectThrows([&] { set->device.node<int>(attributeId::kSerialNumber); }, caught);
    EXPECT_EQ(caught.code, qxtest::kErrorSoftwareFault);
}

}  // namespace
}  // namespace qxVelmarQXFgenPlugin
