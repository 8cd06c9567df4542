// Re-creating the waveforms an imported document lists.
#include "foundation/qxerr/ErrorCatalogue.h"
#include "qxFgenImportExport/ArbWaveformJSONParser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/qxerr/Exception.h"
#include "impexp/importexport/AttributeValueRetargeterMap.h"
#include "tests/impexp/ImportTestSupport.h"
#include "tests/miivi/MiiviTestSupport.h"

namespace qxfgenimportexporttest {
namespace {

using impexptest::orderedData;
using miivitest::thrownBy;

// Records "<handle> <channels> <file> <byte order> <file type>" per waveform created, and the number of
// checks; refuses negative handles as the driver session does.
class RecordingCreator : public qxFgenImportExport::ArbWaveformCreationInterface {
public:
    // Shared log of the creator and the objects it returns. Checking alone adds nothing, so an
    // empty log means that neither verifySettings nor create has run.
    std::vector<std::string> created;
    int checks = 0;

    class Checked : public qxFgenImportExport::CheckedWaveformsInterface {
    public:
        // Keeps a reference to the creator's log, so the creator must outlive it; the lines are
        // its own until create appends them.
        Checked(std::vector<std::string>& created, std::vector<std::string> lines)
            : created_(created), lines_(std::move(lines)) {}
        void verifySettings() override { created_.push_back("settings verified"); }
        void create() override { created_.insert(created_.end(), lines_.begin(), lines_.end()); }

    private:
        std::vector<std::string>& created_;
        std::vector<std::string> lines_;
    };

    // Takes the same route as checkWaveforms, so either entry point raises the count by one.
    std::unique_ptr<qxFgenImportExport::CheckedWaveformsInterface> checkWaveformsAsMade(
        const std::vector<qxFgenImportExport::ListedWaveform>& waveforms) override {
        return checkWaveforms(waveforms);
    }
    std::unique_ptr<qxFgenImportExport::CheckedWaveformsInterface> checkWaveforms(
        const std::vector<qxFgenImportExport::ListedWaveform>& waveforms) override {
        // Counted before the handles are looked at, so a check that ends in a refusal counts as
        // well.
        ++checks;
        std::vector<std::string> lines;
        for (const qxFgenImportExport::ListedWaveform& w : waveforms) {
            // One negative handle refuses the whole list, since the lines are handed over only
            // after the loop.
            if (w.handle < 0)
                QXERR_THROW_ENTRY(qxerr::catalogue::ERR_VALUE_NOT_SUPPORTED_ivierrors);
            lines.push_back(std::to_string(w.handle) + " " + w.channels + " " + w.fileName + " " +
                            std::to_string(w.byteOrder) + " " + std::to_string(w.fileType));
        }
        return std::make_unique<Checked>(created, std::move(lines));
    }
};

// Builds one entry of the list. Numbers are passed as text and pasted in unquoted, so tests can
// write values that no 32-bit variable could hold, and strings may contain JSON escapes. With the
// defaults, handle 3 is recorded as "3 0 /w 0 1".
std::string waveform(const std::string& handle, const std::string& channel = "0",
                     const std::string& fileType = "1", const std::string& byteOrder = "0",
                     const std::string& fileName = "/w") {
    return R"({"handle": )" + handle + R"(, "channel": ")" + channel + R"(", "fileName": ")" + fileName +
           R"(", "byteOrder": )" + byteOrder + R"(, "fileType": )" + fileType + "}";
}

class ArbWaveformJSONParserTest : public ::testing::Test {
protected:
    RecordingCreator creator;
    // Empty unless a test fills it; channels without an entry then pass through unchanged.
    impexp::ChannelMap channelMap;

    // Puts the entries into the empty array of the support document, so the surrounding document
    // stays the same for each list.
    void parse(const std::string& waveforms) {
        parseDocument(impexptest::documentText("\"arbitraryWaveforms\": []",
                                               "\"arbitraryWaveforms\": [" + waveforms + "]"));
    }
    // The parser is new on each call, so no result of an earlier check can be reused; tests of
    // that reuse build their own parser.
    void parseDocument(const std::string& text) {
        impexp::AttributeValueRetargeterMap retargeters;
        qxFgenImportExport::ArbWaveformJSONParser parser(creator);
        // The same names serve as the document's and the session's, so the two ranges always have
        // equal length.
        parser.parse(impexptest::parsedDocument(text), channelMap, retargeters, names.begin(), names.end(),
                     names.begin());
    }

    const impexp::DeviceNames names;
};

TEST_F(ArbWaveformJSONParserTest, CreatesInAscendingHandleOrder) {
    // Listed as 3, 1, 5, 2. The recorded lines put the byte order before the file type, while
    // waveform() takes them the other way round: "2", "1" is recorded as "1 2".
    parse(waveform("3") + "," + waveform("1", "1", "2", "1", "/a") + "," +
          waveform("5", "0", "2", "1", "/b") + "," + waveform("2"));
    EXPECT_EQ(creator.created,
              (std::vector<std::string>{"1 1 /a 1 2", "2 0 /w 0 1", "3 0 /w 0 1", "5 0 /b 1 2"}));
}

// Whichever of the two entries is the good one, and before any waveform is checked.
TEST_F(ArbWaveformJSONParserTest, RefusesAHandleListedTwiceNamingIt) {
    // The bad entry has sample type 7 and stands once before and once after the good one. The
    // error must be about the repeated handle both times, so duplicates are found before sample
    // types are judged.
    for (const std::string& twice : {waveform("5", "0", "7") + "," + waveform("5", "0", "2", "1", "/b"),
                                     waveform("5", "0", "2", "1", "/b") + "," + waveform("5", "0", "7")}) {
        const qxerr::Exception error = thrownBy([&] { parse(waveform("3") + "," + twice); });
        EXPECT_EQ(error.code(), static_cast<ViStatus>(0xBFFA0010)) << twice;
        // The value in the error is the repeated handle, 5, not the sample type 7.
        EXPECT_NE(orderedData(error).find(R"("usage":"kUsageTypeInvalidValue","value":5,)"),
                  std::string::npos)
            << orderedData(error);
        // Zero checks show that the parser refuses the list itself, before the creator is asked.
        EXPECT_EQ(creator.checks, 0);
        EXPECT_TRUE(creator.created.empty());
    }
}

TEST_F(ArbWaveformJSONParserTest, CarriesEachChannelOfTheListOver) {
    // Blanks around a channel are trimmed and each channel is looked up on its own: " 0 , 2 "
    // becomes "1,2", as 2 has no entry and stays. Empty items are dropped, as in "0,,2", but an
    // item of one blank survives as an empty one, giving "1,,2". The lookup is case-sensitive, so
    // "a" stays while "A" becomes 3.
    const struct {
        std::string channel;
        std::string passed;
    } cases[] = {{" 0 , 2 ", "1,2"}, {"0,,2", "1,2"}, {"0, ,2", "1,,2"}, {",0,", "1"}, {"a,A", "a,3"}};
    channelMap = {{"0", "1"}, {"A", "3"}};
    for (const auto& c : cases) {
        // One creator serves all the cases, so the lines of the previous case have to go first.
        creator.created.clear();
        parse(waveform("1", c.channel));
        EXPECT_EQ(creator.created, std::vector<std::string>{"1 " + c.passed + " /w 0 1"}) << c.channel;
    }
}

TEST_F(ArbWaveformJSONParserTest, RefusesSampleTypesAndByteOrdersItDoesNotKnow) {
    // The sample type error lists the supported values 1 and 2 but not the refused value, so the
    // three sample type cases share one text.
    const std::string fileTypes = R"([{"type":"usage","usage":"kUsageTypeSupportedValues","value":[1,2],)"
                                  R"("value_type":"int32_t"},{"type":"empty"},{"type":"empty"}])";
    const std::string byteOrders =
        R"([{"type":"usage","usage":"kUsageTypeSupportedValues","value":[1,0],)"
        R"("value_type":"uint64_t"},{"type":"empty"},{"type":"empty"},)"
        R"({"type":"elaboration","usage":"QXFGEN_elaboration_InvalidByteOrderVal"})";
    // Closes the byte order text with an entry for the refused value, which the error carries only
    // when that value fits in 32 bits.
    const auto givenOrder = [](const char* order) {
        return std::string(R"(,{"type":"usage","usage":"kUsageTypeInvalidValue","value":)") + order +
               R"(,"value_type":"int32_t"}])";
    };
    // The first case has both fields wrong and expects the sample type error, so that field is
    // judged first. 4294967297 and 4294967296 would become the valid values 1 and 0 if cut to 32
    // bits; they must be refused instead, the latter without an entry for the given value.
    const struct {
        std::string fileType;
        std::string byteOrder;
        std::string entries;
    } cases[] = {
        {"3", "2", fileTypes},
        {"0", "0", fileTypes},
        {"4294967297", "0", fileTypes},
        {"1", "2", byteOrders + givenOrder("2")},
        {"2", "-1", byteOrders + givenOrder("-1")},
        {"1", "4294967296", byteOrders + "]"},
    };
    for (const auto& c : cases) {
        // A valid waveform precedes the bad one, so creating entries while reading would leave a
        // line in the log.
        const qxerr::Exception error =
            thrownBy([&] { parse(waveform("1") + "," + waveform("2", "0", c.fileType, c.byteOrder)); });
        EXPECT_EQ(error.code(), static_cast<ViStatus>(0xBFFA0010)) << c.fileType << "/" << c.byteOrder;
        EXPECT_EQ(orderedData(error), c.entries) << c.fileType << "/" << c.byteOrder;
    }
    // Every entry is read before the first waveform is created.
    EXPECT_TRUE(creator.created.empty());
}

TEST_F(ArbWaveformJSONParserTest, RefusesHandlesOutsideThirtyTwoBitsAndNamesWithNulBeforeCreating) {
    // The two handles lie one step outside the signed 32-bit range, above and below. The doubled
    // backslash keeps the NUL as a JSON escape in the document, so it appears only once the string
    // has been parsed.
    const std::string refused[] = {
        waveform("1") + "," + waveform("2147483648"),
        waveform("1") + "," + waveform("-2147483649"),
        waveform("1", "0\\u0000"),
        waveform("1", "0", "1", "0", "/w\\u0000.bin"),
    };
    for (const std::string& waveforms : refused) {
        EXPECT_EQ(thrownBy([&] { parse(waveforms); }).code(), static_cast<ViStatus>(0xBFFA0010)) << waveforms;
    }
    EXPECT_TRUE(creator.created.empty());
}

TEST_F(ArbWaveformJSONParserTest, ANegativeHandleIsTriedFirstAndStopsTheImport) {
    // Sorted by handle, -4 comes before 1. The code is that of the creator's refusal, not the
    // 0xBFFA0010 the parser gives for entries it refuses itself.
    EXPECT_EQ(thrownBy([&] { parse(waveform("1") + "," + waveform("-4")); }).code(),
              static_cast<ViStatus>(0xBFFA0013));
    EXPECT_TRUE(creator.created.empty());
}

// What is created is what the check of the same document answered: the files are not looked at again.
TEST_F(ArbWaveformJSONParserTest, CreatesWhatTheCheckOfTheSameDocumentFound) {
    impexp::AttributeValueRetargeterMap retargeters;
    // One parser is used throughout, as it is the parser that keeps the result of the check.
    qxFgenImportExport::ArbWaveformJSONParser parser(creator);
    const auto document = impexptest::parsedDocument(impexptest::documentText(
        "\"arbitraryWaveforms\": []", "\"arbitraryWaveforms\": [" + waveform("4") + "]"));
    parser.check(document, channelMap, retargeters, names.begin(), names.end(), names.begin());
    EXPECT_TRUE(creator.created.empty());
    // The same document object as in the check: the count stays at 1 and the kept waveforms are
    // created.
    parser.parse(document, channelMap, retargeters, names.begin(), names.end(), names.begin());
    EXPECT_EQ(creator.checks, 1);
    EXPECT_EQ(creator.created, std::vector<std::string>{"4 0 /w 0 1"});

    // Another document must not be served from the kept result, so the parser checks again and the
    // count goes to 2.
    const auto other = impexptest::parsedDocument(impexptest::documentText(
        "\"arbitraryWaveforms\": []", "\"arbitraryWaveforms\": [" + waveform("5") + "]"));
    parser.parse(other, channelMap, retargeters, names.begin(), names.end(), names.begin());
    EXPECT_EQ(creator.checks, 2);
    EXPECT_EQ(creator.created, (std::vector<std::string>{"4 0 /w 0 1", "5 0 /w 0 1"}));
}

TEST_F(ArbWaveformJSONParserTest, TheSettingsAreVerifiedAgainstTheWaveformsTheCheckFound) {
    impexp::AttributeValueRetargeterMap retargeters;
    qxFgenImportExport::ArbWaveformJSONParser parser(creator);
    // Without a preceding check there are no waveforms to verify against, and the call is refused
    // with a code of its own.
    EXPECT_EQ(thrownBy([&] { parser.verifySettings(); }).code(), static_cast<ViStatus>(0xBFFA9178));
    const auto document = impexptest::parsedDocument(impexptest::documentText(
        "\"arbitraryWaveforms\": []", "\"arbitraryWaveforms\": [" + waveform("4") + "]"));
    parser.check(document, channelMap, retargeters, names.begin(), names.end(), names.begin());
    // Needs the result of the check above and leaves it in place, so parse can still create from
    // it; the log shows the verification first.
    parser.verifySettings();
    parser.parse(document, channelMap, retargeters, names.begin(), names.end(), names.begin());
    EXPECT_EQ(creator.created, (std::vector<std::string>{"settings verified", "4 0 /w 0 1"}));
}

TEST_F(ArbWaveformJSONParserTest, CreatesNothingForAnEmptyOrMissingList) {
    // An empty array and a document without the entity are both accepted, with no exception and
    // nothing created.
    parse("");
    parseDocument("{}");
    EXPECT_TRUE(creator.created.empty());
}

}  // namespace
}  // namespace qxfgenimportexporttest
