// Gathering the "attributes" entity into the container, checked, before the copier applies it.
#include "impexp/importexport/AttributeJSONParser.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "impexp/importexport/ImportExportErrors.h"
#include "tests/impexp/ImpexpTestSupport.h"
#include "tests/impexp/ImportTestSupport.h"

namespace impexptest {
namespace {

// The value types of the session's exportable attributes; 0xBFFA000C for any other key.
class TypeTable : public impexp::AttributeTypeGetterInterface {
public:
    std::map<std::pair<ViAttr, std::string>, ViInt32> types;

    // Uses find rather than operator[], so a pair the fixture did not list throws and is not added
    // as type 0: both {999, ""} and {100, "5"} end in the error.
    ViInt32 getType(const impexp::AttributeKey& key) const override {
        const auto found = types.find({key.id, key.channel});
        if (found == types.end())
            impexp::detail::throwInvalidAttribute(
                key.id, impexp::detail::siteAt("test", 1, qxerr::catalogue::ERR_INVALID_ATTRIBUTE));
        return found->second;
    }
};

// Applies the container's records in order to a map standing for the session: "<id>/<channel>" -> value.
class RecordingCopier : public impexp::ImportableAttributeCopierInterface {
public:
    // Mutable because the interface's copy method is const, yet this double has to record through
    // it.
    mutable std::map<std::string, std::string> session;
    // Holds one line per container position, so order and repeated keys stay visible that the map
    // above folds together.
    mutable std::vector<std::string> applied;
    // Goes up for an empty container too, which tells an import with nothing to apply from one
    // refused before the copier was reached.
    mutable int calls = 0;

    void copyImportableAttributes(const impexp::AttributeFacadeFactoryInterface&,
                                  impexp::JSONAttributeContainerInterface& container) const override {
        ++calls;
        for (std::size_t i = 0; i < container.size(); ++i) {
            const impexp::AttributeKey key = container.getKeyAt(i);
            std::ostringstream value;
            // The stored type code picks T, and T picks the container's getter, so a value is read
            // back as the type it was stored under.
            impexp::visitIviValueType(container.getType(key), [&]<class T>(std::type_identity<T>) {
                T stored{};
                (container.*impexp::ContainerAccess<T>::get)(key, stored);
                // An address would differ from run to run, so a fixed word stands for it. The
                // unary plus in the last branch promotes narrow integers, which a stream could
                // otherwise print as characters.
                if constexpr (std::is_same_v<T, ViAddr>)
                    value << "addr";
                else if constexpr (std::is_same_v<T, std::string>)
                    value << stored;
                else
                    value << +stored;
            });
            const std::string name = std::to_string(key.id) + "/" + key.channel;
            session[name] = value.str();
            applied.push_back(name + "=" + value.str() +
                              (container.getName(key).empty() ? "" : " " + container.getName(key)));
        }
    }
};

// Appends the channel and its tag to every text.
class ChannelNamingRetargeter : public impexp::StringValueRetargeter {
public:
    std::string retarget(impexp::DeviceNameIterator begin, impexp::DeviceNameIterator end,
                         impexp::DeviceNameIterator session, std::string channel,
                         std::string value) const override {
        // Dereferences begin and session, so both name lists need at least one entry. With value
        // v, channel 1, document names {A} and session names {B} the result is v@1:1A>B.
        return value + "@" + channel + ":" + std::to_string(end - begin) + *begin + ">" + *session;
    }
};

constexpr ViAttr kInt32 = 100, kInt64 = 101, kReal = 102, kString = 103, kAddr = 104, kSession = 105,
                 kBool = 106;

// GoogleTest builds a new fixture for each test, but within one test the container and the
// copier's records live on from parse to parse, so tests that parse repeatedly clear what they
// compare.
class AttributeJSONParserTest : public ::testing::Test {
protected:
    TypeTable types;
    RecordingCopier copier;
    Document document;
    impexp::AttributeValueRetargeterMap retargeters;
    impexp::ChannelMap channelMap;
    impexp::DeviceNames documentNames;
    impexp::DeviceNames sessionNames;

    AttributeJSONParserTest() {
        // Channel 0 is left out of the table on purpose of the mapping tests: an entry for it gets
        // through only if the channel map turns it into a listed channel before its type is looked
        // up.
        const std::pair<ViAttr, ViInt32> attributes[] = {
            {kInt32, 1}, {kInt64, 2}, {kReal, 4}, {kString, 5}, {kAddr, 10}, {kSession, 11}, {kBool, 13}};
        for (const auto& [id, type] : attributes)
            for (const char* channel : {"", "1", "2", "a"})
                types.types[{id, channel}] = type;
    }

    // Parses a document whose "attributes" array holds `entries`.
    void parse(const std::string& entries) {
        impexp::AttributeJSONParser parser(types, copier, document.factory, document.container);
        parser.parse(parsedDocument(documentText("\"attributes\": []", "\"attributes\": [" + entries + "]")),
                     channelMap, retargeters, documentNames.cbegin(), documentNames.cend(),
                     sessionNames.cbegin());
    }
};

// The value goes in as raw JSON, so a text must bring its own quotes, while the channel is quoted
// here and may contain JSON escapes.
std::string entry(ViAttr id, const std::string& channel, const std::string& value) {
    return R"({"id": )" + std::to_string(id) + R"(, "channel": ")" + channel + R"(", "value": )" + value +
           "}";
}

// The integer cases sit on the limits of their types, and a real also accepts a JSON integer. A
// boolean is lenient: only the literal true gives 1, while the number 1 and the text "true" are
// stored as 0 instead of being refused.
TEST_F(AttributeJSONParserTest, ReadsEachValueAsTheAttributesType) {
    const struct {
        ViAttr id;
        std::string json;
        std::string stored;
    } cases[] = {
        {kInt32, "-2147483648", "-2147483648"},
        {kInt64, "-9223372036854775808", "-9223372036854775808"},
        {kReal, "3", "3"},
        {kReal, "0.5", "0.5"},
        {kString, R"("a\"b")", "a\"b"},
        {kSession, "4294967295", "4294967295"},
        {kBool, "true", "1"},
        {kBool, "false", "0"},
        {kBool, "1", "0"},
        {kBool, R"("true")", "0"},
    };
    for (const auto& c : cases) {
        copier.session.clear();
        document.attributes.clear();
        parse(entry(c.id, "", c.json));
        // If nothing was applied, operator[] yields an empty text, which differs from every
        // expected value, so a lost entry fails here as well.
        EXPECT_EQ(copier.session[std::to_string(c.id) + "/"], c.stored) << c.json;
    }
}

// A valid entry precedes the bad one in each document, so a parser that applied entries as it went
// would reach the copier. 2147483648 and 9223372036854775808 are one above the signed limits,
// 4294967296 one above the unsigned one, and 1.0 is refused because it is not written as an
// integer.
TEST_F(AttributeJSONParserTest, RefusesAValueOfAnotherKindOrRangeBeforeAnythingIsApplied) {
    const std::pair<ViAttr, std::string> refused[] = {
        {kInt32, R"("5")"},
        {kInt32, "2147483648"},
        {kInt32, "1.0"},
        {kInt64, "1.5"},
        {kInt64, "9223372036854775808"},
        {kReal, R"("x")"},
        {kReal, "null"},
        {kString, "{}"},
        {kString, R"("a\u0000b")"},
        {kSession, "-1"},
        {kSession, "4294967296"},
    };
    for (const auto& [id, json] : refused) {
        const qxerr::Exception error =
            thrownBy([&] { parse(entry(kInt32, "2", "1") + "," + entry(id, "2", json)); });
        EXPECT_EQ(error.code(), static_cast<ViStatus>(0xBFFA0010)) << json;
        // The data must name the attribute first and the channel second, and it names the refused
        // entry, not the valid one before it.
        EXPECT_EQ(orderedData(error), R"([{"type":"usage","usage":"kUsageTypeAttributeId","value":)" +
                                          std::to_string(id) + R"(,"value_type":"uint32_t"},)" +
                                          stringUsage("kUsageTypeChannelName", "2") + "]")
            << json;
    }
    EXPECT_EQ(copier.calls, 0);
}

// Id 999 is unknown to the type table. Id 4294967396 is 2^32 + 100, so cutting it to 32 bits would
// give 100, a known attribute, and the entry would wrongly pass.
TEST_F(AttributeJSONParserTest, RefusesEntriesTheSessionCannotImportBeforeAnythingIsApplied) {
    expectInvalidAttribute(
        [&] { parse(entry(kInt32, "", "1") + "," + entry(kInt32, "1", "2") + "," + entry(999, "", "3")); },
        999);
    // Ids name 32-bit attributes.
    EXPECT_EQ(thrownBy([&] { parse(R"({"id": 4294967396, "channel": "", "value": 1})"); }).code(),
              static_cast<ViStatus>(0xBFFA000C));
    // The doubled backslash leaves the escape to the JSON parser, which yields a 1 followed by a
    // NUL. Read as a C string that would be the known channel 1, hence a refusal of its own with
    // the code for bad values.
    EXPECT_EQ(thrownBy([&] { parse(entry(kInt32, std::string("1\\u0000"), "1")); }).code(),
              static_cast<ViStatus>(0xBFFA0010));
    EXPECT_EQ(copier.calls, 0);
}

TEST_F(AttributeJSONParserTest, MapsChannelsAndLetTheLaterOfTwoEqualEntriesDecide) {
    // Names are matched with case: A is mapped, but the entry for a keeps its channel, as does 2,
    // which has no mapping.
    channelMap = {{"0", "1"}, {"A", "2"}};
    parse(entry(kInt32, "0", "5") + "," + entry(kInt32, "2", "6") + "," + entry(kInt32, "a", "7") + "," +
          R"({"id": 100, "channel": "0", "value": 7, "name": "ATTR"})");
    EXPECT_EQ(copier.session,
              (std::map<std::string, std::string>{{"100/1", "7"}, {"100/2", "6"}, {"100/a", "7"}}));
    // Both entries for channel 0 become 100/1 and keep their positions, yet both show 7 because
    // the value is looked up by key. The name ATTR of the later entry does not appear, so for a
    // repeated key only the value is replaced.
    EXPECT_EQ(copier.applied, (std::vector<std::string>{"100/1=7", "100/2=6", "100/a=7", "100/1=7"}));
}

// Null is passed over for an address attribute, whereas the refusal test above expects an error
// for a null real.
TEST_F(AttributeJSONParserTest, PassesOverValuelessAddressesAndEmptyLists) {
    parse(
        R"({"id": 104, "channel": "", "value": null}, {"id": 100, "channel": "", "value": 1, "name": "N"})");
    EXPECT_EQ(copier.applied, std::vector<std::string>{"100/=1 N"});

    copier.applied.clear();
    document.attributes.clear();
    parse("");
    impexp::AttributeJSONParser parser(types, copier, document.factory, document.container);
    // Here the document has no "attributes" member at all, which must behave like an empty list.
    parser.parse(parsedDocument("{}"), channelMap, retargeters, documentNames.cbegin(), documentNames.cend(),
                 sessionNames.cbegin());
    EXPECT_TRUE(copier.applied.empty());
    // The three parses each reach the copier once, the last two with nothing to apply.
    EXPECT_EQ(copier.calls, 3);
}

TEST_F(AttributeJSONParserTest, RetargetsTextsOnlyWhenTheDocumentNamesDevices) {
    // Registered for kString only, so the integer entry further down must come through unchanged.
    retargeters.addRetargeter(kString, boost::make_shared<ChannelNamingRetargeter>());
    channelMap = {{"0", "1"}};
    parse(entry(kString, "0", R"("v")"));
    // The retargeter is registered but the document lists no device names, so the text stays as it
    // was; the channel is still mapped.
    EXPECT_EQ(copier.session["103/1"], "v");

    documentNames = {"A"};
    sessionNames = {"B"};
    document.attributes.clear();
    parse(entry(kString, "0", R"("v")") + "," + entry(kInt32, "0", "3"));
    // The tag holds channel 1, not the document's 0, so the retargeter is handed the channel after
    // mapping.
    EXPECT_EQ(copier.session["103/1"], "v@1:1A>B");
    EXPECT_EQ(copier.session["100/1"], "3");
}

}  // namespace
}  // namespace impexptest
