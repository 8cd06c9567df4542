// The checks of a document against the importing session, the names carried over to the entity parsers
// and the text-value retargeters.
#include "impexp/importexport/JSONDocumentParser.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/qxerr/Exception.h"
#include "tests/impexp/ImportTestSupport.h"
#include "tests/miivi/MiiviTestSupport.h"
#include "tests/support/RaisedException.h"

namespace impexptest {
namespace {

using miivitest::thrownBy;

// Checks how JSONDocumentParser compares a document's header with the importing session, and what
// it then hands to the entity parsers. Import holds the session and one call log; its run method
// feeds a document to two RecordingEntityParser objects that write to that log, and outcome turns
// the result into a status with either the refusal's entries or the first parse record. A header
// refusal has to leave the log empty, because the entity parsers are called only after the header
// has passed. AttributeValueRetargeterMap is tested on its own at the end.
enum class Failing { never, inCheck, inParse };

// Records "check" for each check, and what each parse receives: "<channel map>|<document names>|<session
// names>", the maps and lists as "a>b" and "a" items joined by ",".
class RecordingEntityParser : public impexp::ImportableConfigurationEntityParserInterface {
public:
    explicit RecordingEntityParser(std::vector<std::string>& calls, Failing failing = Failing::never)
        : calls_(&calls), failing_(failing) {}

    void check(const boost::shared_ptr<rapidjson::Document>&, const impexp::ChannelMap&,
               impexp::AttributeValueRetargeterMap&, impexp::DeviceNameIterator, impexp::DeviceNameIterator,
               impexp::DeviceNameIterator) override {
        // Logged before the throw, so a check that fails still appears in the log.
        calls_->push_back("check");
        if (failing_ == Failing::inCheck)
            ::qxerr::throwError(static_cast<std::int32_t>(0xBFFA0001), QXERR_SITE("test"));
    }
    void parse(const boost::shared_ptr<rapidjson::Document>&, impexp::ChannelMap channelMap,
               impexp::AttributeValueRetargeterMap&, impexp::DeviceNameIterator documentNamesBegin,
               impexp::DeviceNameIterator documentNamesEnd,
               impexp::DeviceNameIterator sessionNamesBegin) override {
        std::string call;
        // The pairs come in the map's own order, not the document's: channels "d/0,D/1" are
        // recorded as "D/1>t/1,d/0>s/0".
        for (const auto& [from, to] : channelMap)
            call += (call.empty() ? "" : ",") + from + ">" + to;
        std::string documentNames;
        std::string sessionNames;
        // The session names come without an end iterator. They are paired with the document names
        // by position, so there must be at least as many of them.
        for (auto name = documentNamesBegin; name != documentNamesEnd; ++name, ++sessionNamesBegin) {
            documentNames += (documentNames.empty() ? "" : ",") + *name;
            sessionNames += (sessionNames.empty() ? "" : ",") + *sessionNamesBegin;
        }
        calls_->push_back(call + "|" + documentNames + "|" + sessionNames);
        if (failing_ == Failing::inParse)
            ::qxerr::throwError(static_cast<std::int32_t>(0xBFFA0001), QXERR_SITE("test"));
    }

private:
    // Points at the log owned by an Import, which has to outlive this object. Both parsers of a
    // run share it, so its order is the order of calls across the two.
    std::vector<std::string>* calls_;
    Failing failing_;
};

// One import into a session that by default has channels "0,1" and a single board of model 30938.
// Tests change session before they call run or outcome. The log grows with each run and outcome
// reads it at a fixed index, so each case needs a fresh Import.
struct Import {
    impexp::SessionInformation session{"PXI1Slot2", "0,1", "", {{"PXI1Slot2", 30938}}, 1, 1};
    std::vector<std::string> calls;

    // Parses the document with two recording entity parsers, the second failing when asked to.
    void run(const std::string& text, Failing second = Failing::never) {
        impexp::JSONDocumentParser parser(session);
        // The first parser never fails, so a failure of the second shows how far the first had got
        // by then.
        const impexp::EntityParsers parsers{boost::make_shared<RecordingEntityParser>(calls),
                                            boost::make_shared<RecordingEntityParser>(calls, second)};
        parser.parse(parsedDocument(text), parsers);
    }
    // The code and entries of the refusal, or 0 and the calls when the document is accepted.
    std::pair<ViStatus, std::string> outcome(const std::string& text) {
        const std::optional<std::pair<ViStatus, std::string>> refusal =
            qxtest::readRaised([&] { run(text); },
                               [](const qxerr::Exception& error) {
                                   return std::pair<ViStatus, std::string>{error.code(), orderedData(error)};
                               });
        // Both parsers log a check before the first parse, which puts the first parse record at
        // index 2. With fewer calls logged, at throws instead of reading past the end.
        if (!refusal)
            return {0, calls.at(2)};  // after the two checks
        // Holds for header refusals only: a failure inside an entity parser would already have
        // logged calls, so such tests use run directly.
        EXPECT_TRUE(calls.empty()) << text;
        return *refusal;
    }
};

// The text of one numeric entry in a refusal. The value is written without quotes, as a JSON
// number.
std::string int32Usage(const std::string& usage, int value) {
    return R"({"type":"usage","usage":")" + usage + R"(","value":)" + std::to_string(value) +
           R"(,"value_type":"int32_t"})";
}

// The models a refused import names: the document's, when it has one, and the session's.
std::string modelUsages(std::optional<int> document, int session) {
    return (document ? int32Usage("impexp_kUsageTypeConfigurationModelNumber", *document) + "," : "") +
           int32Usage("impexp_kUsageTypeSessionModelNumber", session);
}

std::string channelUsage(const std::string& channel) {
    return stringUsage("kUsageTypeChannelName", channel);
}

// Both versions are put in as raw JSON numbers, so they may be negative or wider than 32 bits. The
// searched text must match the spelling in documentText(), spaces included.
std::string withVersions(const std::string& format, const std::string& oldest) {
    return replaced(replaced(documentText(), R"("formatVersion": 1)", R"("formatVersion": )" + format),
                    R"("oldestCompatibleFormatVersion": 1)", R"("oldestCompatibleFormatVersion": )" + oldest);
}

// The document with its session channel text and its "devices" array replaced.
std::string withHeader(const std::string& channels, const std::string& devices) {
    return replaced(documentText(R"("channels": "0,1")", R"("channels": ")" + channels + R"(")"),
                    R"([{"alias": "PXI1Slot2", "modelNumber": 30938}])", devices);
}

// The status values are written as unsigned hexadecimal with the top bit set, so they need the
// cast to the signed ViStatus. kCorrupted covers missing header members as well as version numbers
// that are out of range or contradict each other.
constexpr ViStatus kCorrupted = static_cast<ViStatus>(0xBFFA87B6);
constexpr ViStatus kReaderTooOld = static_cast<ViStatus>(0xBFFA87B3);
constexpr ViStatus kChannelCount = static_cast<ViStatus>(0xBFFA87B0);
constexpr ViStatus kModel = static_cast<ViStatus>(0xBFFA87B4);
constexpr ViStatus kVersionText = static_cast<ViStatus>(0xBFFA87B2);

// The oldest compatible version may not exceed the format version, so 1 with 2 and 0 with 1 are
// corrupted. Format 2 with oldest 1 is still readable, while format 3 with oldest 2 is consistent
// but too new for this reader. Cut to 32 bits, 4294967297 and -4294967295 would both become 1 and
// pass; they have to be refused instead.
TEST(JSONDocumentParser, ComparesFormatVersionsAsNumbersOfThirtyTwoBits) {
    const struct {
        std::string format;
        std::string oldest;
        ViStatus code;
        std::string entries;
    } cases[] = {
        {"2", "1", 0, ""},
        {"1", "2", kCorrupted, "[]"},
        {"0", "1", kCorrupted, "[]"},
        {"3", "2", kReaderTooOld,
         "[" + int32Usage("impexp_kUsageTypeAttributeConfigurationOldestCompatibleVersion", 1) + "," +
             int32Usage("impexp_kUsageTypeAttributeConfigurationExpectedVersion", 2) + "]"},
        {"4294967297", "1", kCorrupted, "[]"},
        {"1", "-4294967295", kCorrupted, "[]"},
    };
    for (const auto& c : cases) {
        Import import;
        const auto [code, entries] = import.outcome(withVersions(c.format, c.oldest));
        EXPECT_EQ(code, c.code) << c.format << "/" << c.oldest;
        // For an accepted document the second value is a parse record, not a list of entries, so
        // it is not compared.
        if (c.code != 0) {
            EXPECT_EQ(entries, c.entries) << c.format << "/" << c.oldest;
        }
    }
}

// Blanks and empty items are dropped before pairing, so " 0 ,, 1 " counts as "0,1". A channel
// listed twice keeps its later partner: "0,0" onto "0,1" leaves only 0>1. An empty list on either
// side is accepted and gives no channel pairs, which leaves just the two aliases.
TEST(JSONDocumentParser, PairsChannelsByPositionAndCarriesDeviceNamesOver) {
    const struct {
        std::string documentChannels;
        std::string sessionChannels;
        std::string devices;
        std::string sessionAlias;
        // Device names come first, then one engine name for each channel pair: "0,1" onto "1,0"
        // pairs A/Engine0 with B/Engine1. A prefixed channel names its own device, so "Dev1/0"
        // yields Dev1 and the alias A is not handed on. Device names are compared without case: in
        // "d/0,D/1" the second channel adds D/Engine1 but no second device name.
        std::string received;
    } cases[] = {
        // The common case: an export of another session of this plug-in.
        {"0,1", "0,1", R"([{"alias": "PXI1Slot3", "modelNumber": 30938}])", "PXI1Slot2",
         "0>0,1>1|PXI1Slot3,PXI1Slot3/Engine0,PXI1Slot3/Engine1|PXI1Slot2,PXI1Slot2/Engine0,PXI1Slot2/"
         "Engine1"},
        {"0,1", "1,0", R"([{"alias": "A", "modelNumber": 30938}])", "B",
         "0>1,1>0|A,A/Engine0,A/Engine1|B,B/Engine1,B/Engine0"},
        {" 0 ,, 1 ", "0,1", R"([{"modelNumber": 30938}])", "B", "0>0,1>1||"},
        {"0,0", "0,1", R"([{"modelNumber": 30938}])", "B", "0>1||"},
        {"", "0,1", R"([{"alias": "A", "modelNumber": 30938}])", "B", "|A|B"},
        {"0,1", "", R"([{"alias": "A", "modelNumber": 30938}])", "B", "|A|B"},
        {"Dev1/0", "dev2/1", R"([{"alias": "A", "modelNumber": 30938}])", "B",
         "Dev1/0>dev2/1|Dev1,Dev1/Engine0|dev2,dev2/Engine1"},
        // A device named twice keeps its first pairing.
        {"d/0,D/1", "s/0,t/1", R"([{"alias": "A", "modelNumber": 30938}])", "B",
         "D/1>t/1,d/0>s/0|d,d/Engine0,D/Engine1|s,s/Engine0,t/Engine1"},
        // Aliases without a partner on the other side are not handed on.
        {"", "0", R"([{"alias": "A", "modelNumber": 30938}, {"alias": "C", "modelNumber": 1}])", "B", "|A|B"},
    };
    for (const auto& c : cases) {
        Import import;
        import.session.channels = c.sessionChannels;
        import.session.devices = {{ c.sessionAlias, 30938 }};
        const auto [code, received] = import.outcome(withHeader(c.documentChannels, c.devices));
        EXPECT_EQ(code, 0) << c.documentChannels << " " << received;
        EXPECT_EQ(received, c.received) << c.documentChannels;
    }
}

// Two document channels meet one session channel. Only lists that both have items can differ in
// length; an empty one is accepted, as the pairing cases show.
TEST(JSONDocumentParser, RefusesChannelListsOfDifferentLength) {
    Import import;
    import.session.channels = "0";
    const auto [code, entries] = import.outcome(documentText());
    EXPECT_EQ(code, kChannelCount);
    // Both lists are reported as text, the document's before the session's.
    EXPECT_EQ(entries, "[" + stringUsage("impexp_kUsageTypeAttributeConfigurationSessionChannels", "0,1") +
                           "," + stringUsage("impexp_kUsageTypeSessionChannels", "0") + "]");
}

// With at most one board in the document, its first board is compared with the session's first and
// the channels play no part, even when the document lists none. With two or more, each channel
// pair leads to one board on either side, and the models of those two must agree.
TEST(JSONDocumentParser, ComparesTheModelsOfTheBoardsTheChannelsMapOnto) {
    // Both boards have the same model, so a refusal in the rows using this text comes from the
    // session's boards or from a channel that fits no board.
    const std::string twoBoards =
        R"([{"alias": "dev2", "modelNumber": 30938}, {"alias": "dev1", "modelNumber": 30938}])";
    const struct {
        std::string documentChannels;
        std::string sessionChannels;
        // 4294998234 is 2^32 + 30938. Cut to 32 bits it would equal the session's model, so it has
        // to count as no model at all, and the refusal then names only the session's.
        std::string devices;
        // An empty list is refused with no entries, even where the document has two boards and no
        // channels. With one board in the session and no channels in the document, there is
        // nothing to compare and a different model passes.
        std::vector<impexp::DeviceEntry> sessionDevices;
        ViStatus code;
        // A refused channel pair is named first, then its models. When no document board fits a
        // channel, only that channel is named: "0" has no prefix and finds neither dev1 nor dev2.
        // An alias that is present but empty does match channels without a prefix, which is why
        // the row with alias "" passes.
        std::string entries;
    } cases[] = {
        {"0,1",
         "0,1",
         R"([{"alias": "PXI1Slot2", "modelNumber": 30937}])",
         {{"PXI1Slot2", 30938}},
         kModel,
         "[" + modelUsages(30937, 30938) + "]"},
        {"",
         "0,1",
         R"([{"modelNumber": 30937}])",
         {{"PXI1Slot2", 30938}},
         kModel,
         "[" + modelUsages(30937, 30938) + "]"},
        {"0,1", "0,1", "[]", {{"PXI1Slot2", 30938}}, kModel, "[" + modelUsages(std::nullopt, 30938) + "]"},
        {"0,1", "0,1", R"([{"modelNumber": 30938}])", {}, kModel, "[]"},
        {"0,1",
         "0,1",
         R"([{"modelNumber": 4294998234}])",
         {{"PXI1Slot2", 30938}},
         kModel,
         "[" + modelUsages(std::nullopt, 30938) + "]"},
        // The first session board is compared even when the session has more.
        {"0,1", "0,1", R"([{"modelNumber": 30938}])", {{"PXI1Slot2", 30938}, {"X", 1}}, 0, ""},
        // Two or more boards: channels name theirs by prefix, ignoring case.
        {"DEV1/0,dev2/1", "S/0,t/1", twoBoards, {{"s", 30938}, {"T", 30938}}, 0, ""},
        {"DEV1/0,dev2/1",
         "S/0,t/1",
         twoBoards,
         {{"s", 30938}, {"T", 1}},
         kModel,
         "[" + channelUsage("dev2/1") + "," + channelUsage("t/1") + "," + modelUsages(30938, 1) + "]"},
        {"0,1", "0,1", twoBoards, {{"PXI1Slot2", 30938}}, kModel, "[" + channelUsage("0") + "]"},
        {"0,1",
         "0,1",
         R"([{"alias": "A", "modelNumber": 1}, {"alias": "", "modelNumber": 30938}])",
         {{"", 30938}},
         0,
         ""},
        {"", "0,1", twoBoards, {{"PXI1Slot2", 1}}, 0, ""},
        {"", "0,1", twoBoards, {}, kModel, "[]"},
        // Boards without an alias are never matched.
        {"x/0,y/1",
         "s/0,s/1",
         R"([{"modelNumber": 30938}, {"alias": "y", "modelNumber": 30938}])",
         {{"s", 30938}},
         kModel,
         "[" + channelUsage("x/0") + "]"},
        {"x/0,y/1",
         "s/0,s/1",
         R"([{"alias": "x", "modelNumber": 4294998234}, {"alias": "y", "modelNumber": 30938}])",
         {{"s", 30938}},
         kModel,
         "[" + channelUsage("x/0") + "," + channelUsage("s/0") + "," + modelUsages(std::nullopt, 30938) +
             "]"},
    };
    for (const auto& c : cases) {
        Import import;
        import.session.channels = c.sessionChannels;
        import.session.devices = c.sessionDevices;
        const auto [code, entries] = import.outcome(withHeader(c.documentChannels, c.devices));
        EXPECT_EQ(code, c.code) << c.documentChannels << " " << c.devices;
        if (c.code != 0) {
            EXPECT_EQ(entries, c.entries) << c.documentChannels << " " << c.devices;
        }
    }
}

// The version is not compared with anything, so 0.0.0a0 is as good as 23.0.0f172. It must start
// with three numbers, a letter and a fourth number, and further text may follow.
TEST(JSONDocumentParser, ChecksOnlyTheFormOfTheGeneratorVersion) {
    // The last entry holds the largest numbers accepted here: 255, 15, 15 and 16383.
    const std::string accepted[] = {"23.0.0f172", "1.2.3b45 and more", "0.0.0a0", "255.15.15d16383x"};
    // 256, 16 in the second place and 16384 lie just above the accepted numbers. Leading zeros, a
    // leading blank, the letter c and an upper-case F are refused too, as is a first number too
    // large for 32 bits.
    const std::string refused[] = {"23.0.0",  "23.00.0f1",   "256.0.0f1", "1.16.0f1",
                                   "1.0.0c5", "1.0.0f16384", "",          " 1.0.0f1",
                                   "1.0.0F1", "01.0.0f1",    "1.0.0f01",  "99999999999.0.0f1"};
    for (const std::string& version : accepted) {
        Import import;
        EXPECT_EQ(import.outcome(documentText("23.0.0f172", version)).first, 0) << version;
    }
    for (const std::string& version : refused) {
        Import import;
        const auto [code, entries] = import.outcome(documentText("23.0.0f172", version));
        EXPECT_EQ(code, kVersionText) << version;
        EXPECT_EQ(entries,
                  "[" + stringUsage("impexp_kUsageTypeAttributeConfigurationVersion", version) + "]");
    }
}

TEST(JSONDocumentParser, RunsTheEntityParsersInOrderAndKeepsWhatTheFirstApplied) {
    Import import;
    // The entity parser's own status reaches the caller unchanged.
    EXPECT_EQ(thrownBy([&] { import.run(documentText(), Failing::inParse); }).code(),
              static_cast<ViStatus>(0xBFFA0001));
    // Two checks, the first parser's parse and the second's, which logs its record before it
    // throws. The first parser has therefore done its work by the time the import fails.
    ASSERT_EQ(import.calls.size(), 4u);
    EXPECT_EQ(import.calls[0], "check");
    EXPECT_EQ(import.calls[1], "check");
}

TEST(JSONDocumentParser, ChecksEveryEntityBeforeAnyIsApplied) {
    Import import;
    EXPECT_EQ(thrownBy([&] { import.run(documentText(), Failing::inCheck); }).code(),
              static_cast<ViStatus>(0xBFFA0001));
    // The second parser's check fails after the first parser's has passed, and still neither parse
    // has run. A loop that checked and parsed one entity at a time would log a parse record
    // between the two checks.
    EXPECT_EQ(import.calls, (std::vector<std::string>{"check", "check"}));
}

TEST(JSONDocumentParser, RefusesADocumentWithoutTheHeaderMembersItReads) {
    // Each member is cut out of an otherwise valid document. The outcome method also verifies that
    // no entity parser was called.
    for (const char* member :
         {R"("formatVersion": 1,)", R"("channels": "0,1",)", R"("version": "23.0.0f172")"}) {
        Import import;
        EXPECT_EQ(import.outcome(documentText(member, "")).first, kCorrupted) << member;
    }
}

// Appends its own tag to every text, so that it shows which retargeter was used.
class TaggingRetargeter : public impexp::StringValueRetargeter {
public:
    explicit TaggingRetargeter(std::string tag) : tag_(std::move(tag)) {}
    std::string retarget(impexp::DeviceNameIterator, impexp::DeviceNameIterator, impexp::DeviceNameIterator,
                         std::string, std::string value) const override {
        return value + tag_;
    }

private:
    std::string tag_;
};

TEST(AttributeValueRetargeterMap, KeepsTheFirstRetargeterOfAnIdAndLeavesOtherIdsUnchanged) {
    impexp::AttributeValueRetargeterMap map;
    map.addRetargeter(7, boost::make_shared<TaggingRetargeter>("+first"));
    map.addRetargeter(7, boost::make_shared<TaggingRetargeter>("+second"));
    // A null retargeter may be registered. Id 8 then behaves like id 9, which was never added: the
    // text comes back unchanged.
    map.addRetargeter(8, nullptr);
    // TaggingRetargeter ignores the names, so empty ranges are enough here.
    const impexp::DeviceNames none;
    EXPECT_EQ(map.getRetargeter(7).retarget(none.begin(), none.end(), none.begin(), "0", "v"), "v+first");
    EXPECT_EQ(map.getRetargeter(8).retarget(none.begin(), none.end(), none.begin(), "0", "v"), "v");
    EXPECT_EQ(map.getRetargeter(9).retarget(none.begin(), none.end(), none.begin(), "0", "v"), "v");
}

}  // namespace
}  // namespace impexptest
