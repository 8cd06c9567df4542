// The exportable-attribute index over a session of the engine stand-in, and the copies between it and a
// document container.
#include "impexp/importexport/ExportableAttributeInformation.h"

#include <gmock/gmock.h>

#include "impexp/importexport/AttributeFacadeFactory.h"
#include "impexp/importexport/CopyAttributeValue.h"
#include "impexp/importexport/JSONAttributeContainer.h"
#include "impexp/importexport/JSONAttributeFacadeFactory.h"
#include "tests/impexp/ImpexpTestSupport.h"

namespace impexptest {
namespace {

using impexp::AttributeKey;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The expected keys show the numbers behind these ids: 1150001 for the first up to 1150004 for the
// last.
constexpr ViAttr kSessionWide = kFirstAttr;
constexpr ViAttr kPerChannel = kFirstAttr + 1;
constexpr ViAttr kText = kFirstAttr + 2;
constexpr ViAttr kReadOnly = kFirstAttr + 3;

// Member order matters: the factory is built from the session's wrapper and the reader, so both
// must be declared before it.
struct IndexFixture : ::testing::Test {
    ChannelSession session;
    RecordingReader reader;
    impexp::AttributeFacadeFactory factory{session.wrapper, reader};

    // The attributes are registered before a test calls index(), which walks the session as it is
    // then. kPerChannel has one instance per channel, here 0 and 1, and kReadOnly is there to be
    // kept out of the index.
    IndexFixture() {
        addEngineAttribute<ViInt32>(session.wrapper, kSessionWide, 0);
        addEngineAttribute<ViReal64>(session.wrapper, kPerChannel, 0.0, 0, "Channel");
        addEngineAttribute<ViConstString>(session.wrapper, kText, "");
        addEngineAttribute<ViInt32>(session.wrapper, kReadOnly, 0, IVI_VAL_NOT_WRITABLE);
    }
    impexp::ExportableAttributeInformation index() {
        return impexp::ExportableAttributeInformation(
            impexp::SessionAttributeIterator::begin(session.wrapper, factory),
            impexp::SessionAttributeIterator::end(session.wrapper, factory));
    }
};

TEST_F(IndexFixture, ExportsTheValuesTheUserSetInEngineThenInstanceOrder) {
    const auto information = index();
    // The index already knows the attributes, but none was set by the user, so nothing is
    // exported.
    Document nothingSet;
    information.copyExportableAttributes(nothingSet.factory, nothingSet.container);
    EXPECT_EQ(nothingSet.container.size(), 0u);

    // The values are set in roughly the reverse of the expected order, so the result cannot merely
    // repeat the order of the calls. They are set after the index was built, so whether a value
    // was set is decided during the copy.
    ASSERT_EQ(Ivi_SetAttributeViString(session.vi, "", kText, 0, "t"), VI_SUCCESS);
    ASSERT_EQ(Ivi_SetAttributeViReal64(session.vi, "1", kPerChannel, 0, 1.0), VI_SUCCESS);
    ASSERT_EQ(Ivi_SetAttributeViReal64(session.vi, "0", kPerChannel, 0, 1.0), VI_SUCCESS);
    ASSERT_EQ(Ivi_SetAttributeViInt32(session.vi, "", kSessionWide, 0, 1), VI_SUCCESS);
    Document document;
    information.copyExportableAttributes(document.factory, document.container);
    EXPECT_THAT(document.keys(), ElementsAre("1150001/", "1150002/0", "1150002/1", "1150003/"));
    // Values come from the reader, names and types from the engine.
    ViReal64 real = 0;
    document.container.getViReal64({kPerChannel, "1"}, real);
    // The engine was given 1.0, so 2.5 can only have come through the reader; likewise the text
    // was set to "t" and is exported as "text".
    EXPECT_EQ(real, 2.5);
    std::string text;
    document.container.getViString({kText, ""}, text);
    EXPECT_EQ(text, "text");
    EXPECT_EQ(document.container.getName({kPerChannel, "0"}), "ATTR_1150002");
    EXPECT_EQ(document.container.getType({kText, ""}), IVI_VAL_STRING);
    EXPECT_EQ(information.getType({kPerChannel, "1"}), IVI_VAL_REAL64);

    ViInt32 defaultValue = 0;
    information.getDefaultValue({kSessionWide, ""}, defaultValue);
    // The fixture registers this attribute with 0 as its default, so -7 shows that the default is
    // not taken from that registration.
    EXPECT_EQ(defaultValue, -7);
}

// Two failures are kept apart. A known attribute on a wrong channel, including a session-wide one
// asked for on channel 0, gives 0xBFFA0020 and names id and channel. An id outside the index, such
// as the read-only one, gives 0xBFFA000C and names the id alone.
TEST_F(IndexFixture, AKeyOutsideTheIndexNamesWhatIsUnknown) {
    const auto information = index();
    const struct {
        AttributeKey key;
        ViStatus code;
        const char* site;
        std::string entries;
    } cases[] = {
        {{kPerChannel, "5"},
         static_cast<ViStatus>(0xBFFA0020),
         R"("line":115,)",
         R"("value":1150002,"value_type":"uint32_t"},{"type":"usage","usage":"kUsageTypeChannelName","value":"5",)"},
        {{kSessionWide, "0"},
         static_cast<ViStatus>(0xBFFA0020),
         R"("line":115,)",
         R"("value":1150001,"value_type":"uint32_t"},{"type":"usage","usage":"kUsageTypeChannelName","value":"0",)"},
        {{kReadOnly, ""},
         static_cast<ViStatus>(0xBFFA000C),
         R"("line":120,)",
         R"("value":1150004,"value_type":"uint32_t"}])"},
        {{IVI_ATTR_CACHE, ""},
         static_cast<ViStatus>(0xBFFA000C),
         R"("line":120,)",
         R"("value":1050004,"value_type":"uint32_t"}])"},
    };
    for (const auto& c : cases) {
        const auto error = thrownBy([&] { information.findAttribute(c.key); });
        EXPECT_EQ(error.code(), c.code) << c.key.id << "/" << c.key.channel;
        // The file and line in the error are fixed data that the test pins, so they must not shift
        // when the code around the throw moves.
        EXPECT_THAT(detailOf(error),
                    HasSubstr(R"("file":"impexp/importexport/ExportableAttributeInformation",)" +
                              std::string(c.site)));
        // For unknown ids the expected entries end with the closing bracket, which proves that no
        // channel entry follows.
        EXPECT_THAT(
            detailOf(error),
            HasSubstr(R"("ordered_data":[{"type":"usage","usage":"kUsageTypeAttributeId",)" + c.entries));
    }
}

TEST_F(IndexFixture, ImportWritesInDocumentOrderUntilTheFirstRefusal) {
    const auto information = index();
    Document document;
    // Id 1150002 comes before 1150001 here, the opposite of index order, and the string that will
    // be refused comes last.
    document.container.addAttribute({kPerChannel, "1"}, IVI_VAL_REAL64, "R");
    document.container.setViReal64({kPerChannel, "1"}, 1.5);
    document.container.addAttribute({kSessionWide, ""}, IVI_VAL_INT32, "I");
    document.container.setViInt32({kSessionWide, ""}, 9);
    document.container.addAttribute({kText, ""}, IVI_VAL_STRING, "S");
    document.container.setViString({kText, ""}, "refused");

    ivitesting::ScopedFaults faults;
    faults.inject("Ivi_SetAttributeViString", IVI_ERROR_INVALID_VALUE);
    const auto error =
        thrownBy([&] { information.copyImportableAttributes(document.factory, document.container); });
    EXPECT_EQ(error.code(), IVI_ERROR_INVALID_VALUE);
    ViReal64 real = 0;
    ViInt32 number = 0;
    ASSERT_EQ(Ivi_GetAttributeViReal64(session.vi, "1", kPerChannel, 0, &real), VI_SUCCESS);
    ASSERT_EQ(Ivi_GetAttributeViInt32(session.vi, "", kSessionWide, 0, &number), VI_SUCCESS);
    // Import does not roll back: the two values written before the refusal stay in the session,
    // while the refused string does not count as set.
    EXPECT_EQ(real, 1.5);
    EXPECT_EQ(number, 9);
    EXPECT_EQ(Ivi_AttributeWasSetByUser(session.vi, "", kText), VI_FALSE);

    // The faults are still in scope, yet this import has to succeed, so an injected status applies
    // to one call only.
    information.copyImportableAttributes(document.factory, document.container);
    std::string text;
    miivi::getAttributeString(session.wrapper, "", kText, 0, text);
    EXPECT_EQ(text, "refused");
}

TEST(ExportableAttributeInformation, AnEmptyFacadeIsLeftOutAndTheNextInstanceStillFound) {
    ChannelSession session;
    RecordingReader reader;
    impexp::AttributeFacadeFactory factory(session.wrapper, reader);
    // Without hiding the engine's own attributes, the injected status would hit one of them
    // instead of the first instance of kPerChannel.
    hideEngineAttributes(session.vi);
    addEngineAttribute<ViReal64>(session.wrapper, kPerChannel, 0.0, 0, "Channel");
    addEngineAttribute<ViInt32>(session.wrapper, kSessionWide + 10, 0);
    // A positive status is a warning rather than an error, so building the index goes on.
    constexpr ViStatus kWarning = 0x3FFA0001;
    ivitesting::ScopedFaults faults;
    // The first facade made, of (kPerChannel, "0"), is the factory's answer to a type it does not know.
    faults.inject("Ivi_GetAttributeType", kWarning);
    const impexp::ExportableAttributeInformation information(
        impexp::SessionAttributeIterator::begin(session.wrapper, factory),
        impexp::SessionAttributeIterator::end(session.wrapper, factory));
    // The code is the one for an unknown channel, not for an unknown attribute, because instance 1
    // of the same id is still indexed.
    EXPECT_EQ(thrownBy([&] {
                  information.findAttribute({kPerChannel, "0"});
              }).code(),
              static_cast<ViStatus>(0xBFFA0020));
    EXPECT_EQ(information.findAttribute({kPerChannel, "1"}).getKey(), (AttributeKey{kPerChannel, "1"}));
    // Iteration also has to move on to the next attribute after the gap, not just to the next
    // instance.
    EXPECT_EQ(information.getType({kSessionWide + 10, ""}), IVI_VAL_INT32);
}

TEST(ExportableAttributeInformation, ASessionWithoutExportableAttributesIndexesNothing) {
    EngineSession vi;
    miivi::IviWrapper wrapper(vi);
    hideEngineAttributes(vi);
    RecordingReader reader;
    impexp::AttributeFacadeFactory factory(wrapper, reader);
    const auto begin = impexp::SessionAttributeIterator::begin(wrapper, factory);
    const auto end = impexp::SessionAttributeIterator::end(wrapper, factory);
    // Equal iterators make an empty range, and the index built from it must still accept a copy
    // and add nothing.
    EXPECT_TRUE(begin == end);
    const impexp::ExportableAttributeInformation information(begin, end);
    Document document;
    information.copyExportableAttributes(document.factory, document.container);
    EXPECT_EQ(document.container.size(), 0u);
}

TEST(CopyAttributeValue, CopiesByTheCodesTypeOnly) {
    Document document;
    document.container.addAttribute({1, ""}, IVI_VAL_INT32, "I");
    document.container.addAttribute({2, ""}, IVI_VAL_INT32, "J");
    document.container.addAttribute({3, ""}, IVI_VAL_STRING, "S");
    document.container.setViInt32({1, ""}, 11);
    const auto first = document.factory.create({1, ""});
    const auto second = document.factory.create({2, ""});
    const auto text = document.factory.create({3, ""});

    // Code 3 matches no copy that applies here, so the call does nothing and reports nothing.
    impexp::copyAttributeValue(3, *first, *second);
    ViInt32 value = -1;
    document.container.getViInt32({2, ""}, value);
    // The variable started at -1, so 0 proves that the getter wrote to it and that the 11 of the
    // first attribute was not copied.
    EXPECT_EQ(value, 0);

    // The code fits the source but not the destination, which holds a string, so the copy fails
    // instead of converting.
    const auto error = thrownBy([&] { impexp::copyAttributeValue(IVI_VAL_INT32, *first, *text); });
    EXPECT_EQ(error.code(), static_cast<ViStatus>(0xBFFA9178));

    // The same pair as in the first call, now with the matching code, so the code alone makes the
    // difference.
    impexp::copyAttributeValue(IVI_VAL_INT32, *first, *second);
    document.container.getViInt32({2, ""}, value);
    EXPECT_EQ(value, 11);
}

}  // namespace
}  // namespace impexptest
