/*
 * Compares the texts that a translator, reading the build's explanation files, gives for the
 * catalogue's codes with the catalogue's own descriptions, and checks the catalogue and the macros
 * that raise from it. The fixture sets its relocation before it makes the translator and passes
 * one status to its requests, so a failure within a loop can be seen after it. An error-constant
 * text is judged by its value if it is an expression, otherwise by its name, and a separate test
 * runs that judge over right and wrong pairs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "foundation/qxerr/ErrorCatalogue.h"
#include "foundation/qxerr/ErrorCodeMapping.h"
#include "foundation/qxerr/MessageLanguage.h"
#include "foundation/qxsysq/testing/InstallDirectoriesTesting.h"
#include "foundation/qxxlator/Xlator.h"
#include "foundation/qxzylate/ZylatorTranslator.h"
#include "platform/qxrelocations/testing/RelocationsTesting.h"

namespace qxzylate {
namespace {

// The driver's translator under its own settings, reading the explanation files the build wrote from the
// error catalogue, as an installed driver reads its installed ones.
class ErrorCatalogueDescriptions : public ::testing::Test {
protected:
    // The scoped relocations member exists before this body runs. The order matters: set the
    // folder, rebuild the table from it, and only then make the translator.
    ErrorCatalogueDescriptions() {
        qxrelocations::testing::relocate("sysconfdir", QX_BUILD_SYSCONFDIR);
        qxsysq::testing::rebuildRelocationTable();
        xlator_ = createZylator("zylator_catalogue", kZylatorSettings, status_);
    }
    ~ErrorCatalogueDescriptions() override {
        if (xlator_)
            xlator_->destroy(xlator_);
        // Members are destroyed only after this body, so the reset is made here by hand. The
        // rebuild has to follow it, or later tests in the process would keep a table built from
        // the relocated folder.
        qxrelocations_testing_reset();
        qxsysq::testing::rebuildRelocationTable();
    }

    // Copies the text, then gives the buffer back by calling the same reallocating function with
    // size zero. A null answer becomes "(null)", so a comparison fails readably instead of
    // building a string from a null pointer.
    std::string staticDesc(std::int32_t code, std::int32_t language) {
        char* text = xlator_->getStaticDesc(xlator_, code, static_cast<std::uint32_t>(language),
                                            qxxlator::reallocText, nullptr, &status_);
        std::string result = text ? text : "(null)";
        qxxlator::reallocText(text, 0, nullptr, nullptr);
        return result;
    }

    qxrelocations::testing::ScopedRelocations relocations_;
    qxerr::Status status_;
    qxxlator::Xlator* xlator_ = nullptr;
};

TEST_F(ErrorCatalogueDescriptions, EveryCodeReadsItsDescription) {
    ASSERT_NE(xlator_, nullptr) << status_.detailText();
    for (const qxerr::CatalogueEntry& entry : qxerr::kErrorCatalogue) {
        // An empty description would equal an empty answer and hide a failed lookup, so it is
        // ruled out first.
        ASSERT_STRNE(entry.description, "") << entry.name;
        EXPECT_EQ(staticDesc(entry.code, qxzyl::kEnglish), entry.description) << entry.name;
    }
    EXPECT_EQ(status_.code, 0) << status_.detailText();
}

TEST_F(ErrorCatalogueDescriptions, PlatformCodesReadTheirDescriptionAlsoInTheirPublicForm) {
    ASSERT_NE(xlator_, nullptr) << status_.detailText();
    for (const qxerr::CatalogueEntry& entry : qxerr::kErrorCatalogue) {
        const std::int32_t publicCode = qxzyl::mapErrorCode(entry.code);
        // A code that the mapping leaves unchanged is already covered by the test above.
        if (publicCode != entry.code) {
            EXPECT_EQ(staticDesc(publicCode, qxzyl::kEnglish), entry.description) << entry.name;
        }
    }
}

TEST_F(ErrorCatalogueDescriptions, OtherLanguagesFallBackToEnglish) {
    ASSERT_NE(xlator_, nullptr) << status_.detailText();
    for (const qxerr::CatalogueEntry* entry :
         {&qxerr::catalogue::ERR_INVALID_VALUE, &qxerr::catalogue::kErrorSpecifiedWaveformNotFound,
          &qxerr::catalogue::qxapalerr_resourceNotFound, &qxerr::catalogue::WARN_NSUP_ERROR_QUERY}) {
        for (std::int32_t language : {qxzyl::kFrench, qxzyl::kGerman, qxzyl::kJapanese, qxzyl::kKorean,
                                      qxzyl::kChineseSimplified, qxzyl::LanguageIndex{9}})
            EXPECT_EQ(staticDesc(entry->code, language), entry->description)
                << entry->name << " " << language;
    }
}

TEST(ErrorCatalogue, ListsEachCodeAndNameOnce) {
    for (const qxerr::CatalogueEntry& entry : qxerr::kErrorCatalogue) {
        // The lookup gives one row for a code. If two rows shared a code, at least one of them
        // would get the other's address back, so the comparison finds a repeat whichever row the
        // lookup prefers.
        EXPECT_EQ(qxerr::findCatalogueEntry(entry.code), &entry) << entry.name << " repeats its code";
        for (const qxerr::CatalogueEntry& other : qxerr::kErrorCatalogue)
            EXPECT_TRUE(&other == &entry || std::string(other.name) != entry.name) << entry.name;
    }
}

TEST(ErrorCatalogue, ARaiseOfAnEntryRecordsItsCodeAndErrorConstant) {
    try {
        QXERR_THROW_ENTRY(qxerr::catalogue::ERR_INVALID_VALUE,
                          [](qxerr::ElaborationBuilder& builder) { builder.addComment("why"); });
        FAIL() << "no exception";
    } catch (const qxerr::Exception& e) {
        EXPECT_EQ(e.status().code, static_cast<std::int32_t>(0xBFFA0010));
        // The detail keeps the expression as text. Worked out, 0x80000000 + 0x3FFA0000 + 0x10
        // gives 0xBFFA0010, the code checked above. The raw string needs its delimiter x because
        // the text contains a parenthesis followed by a quote, which would end a plain one.
        EXPECT_THAT(
            e.status().detailText(),
            ::testing::HasSubstr(R"x("error_constant":"(((-2147483647L-1) + 0x3FFA0000L) + 0x10)")x"));
        EXPECT_THAT(e.status().detailText(), ::testing::HasSubstr("why"));
    }
    qxerr::Status status;
    QXERR_RAISE_ENTRY(status, qxerr::catalogue::VISA_ERROR_NULL_PARAMETER);
    EXPECT_EQ(status.code, static_cast<std::int32_t>(0xBFFF003C));
    EXPECT_THAT(status.detailText(),
                ::testing::HasSubstr(R"x("error_constant":"((-2147483647L-1)+0x3FFF003CL)")x"));
}

// The value of an error-constant expression text such as "(((-2147483647L-1) + 0x3FFA0000L) + 0x10)": sums
// and differences of decimal and hexadecimal literals (suffix L) in parentheses.
class ConstantExpression {
public:
    explicit ConstantExpression(std::string_view text) : text_(text) {}

    // Call it once per object, since parsing moves the position forward and never back. Text left
    // after the outer sum, such as a stray parenthesis, fails the test.
    std::int64_t value() {
        const std::int64_t result = sum();
        skipBlanks();
        EXPECT_EQ(position_, text_.size()) << "text left over in " << text_;
        return result;
    }

private:
    // Applies the operators from left to right in 64 bits: -2147483647 - 1 gives -2147483648, and
    // adding 0x3FFA0000 and 0x10 gives -1074135024, which is 0xBFFA0010 read as a signed 32-bit
    // number.
    std::int64_t sum() {
        std::int64_t result = term();
        for (skipBlanks(); position_ < text_.size() && (peek() == '+' || peek() == '-'); skipBlanks()) {
            const char sign = text_[position_++];
            result += sign == '+' ? term() : -term();
        }
        return result;
    }
    std::int64_t term() {
        skipBlanks();
        if (peek() == '-') {
            ++position_;
            return -term();
        }
        if (peek() == '(') {
            ++position_;
            const std::int64_t inner = sum();
            skipBlanks();
            EXPECT_EQ(peek(), ')') << text_;
            ++position_;
            return inner;
        }
        std::size_t used = 0;
        // Base 0 lets the literal's prefix choose between hexadecimal and decimal. The conversion
        // stops at the first character that is no digit: for "0x3FFA0000L)" it uses 10 characters
        // and leaves the L to the next step. Text without a number makes std::stoll throw, which
        // fails the test.
        const std::int64_t literal = std::stoll(std::string(text_.substr(position_)), &used, 0);
        position_ += used;
        if (peek() == 'L')
            ++position_;
        return literal;
    }
    // Gives a null character at the end of the text, so callers can compare without checking the
    // length.
    char peek() const { return position_ < text_.size() ? text_[position_] : '\0'; }
    void skipBlanks() {
        while (position_ < text_.size() && text_[position_] == ' ')
            ++position_;
    }

    std::string_view text_;
    std::size_t position_ = 0;
};

// A constant's name without its scope, family prefix and case: "qxzyl::kErrorNameTooLong",
// "IVI_ERROR_NAME_TOO_LONG" and "ERR_NAME_TOO_LONG" all give "nametoolong".
std::string bareName(std::string_view name) {
    if (const std::size_t scope = name.rfind("::"); scope != std::string_view::npos)
        name.remove_prefix(scope + 2);
    // One prefix at most is taken off, the first that matches. A lone k is not listed, so
    // "nQXAPALS100::tStatus::kMemoryFull" becomes "kmemoryfull", which differs from "memoryfull"
    // and therefore needs a row in the table of other names.
    for (std::string_view prefix : {"nQXAPALS100_tStatus_k", "qxapalerr_", "qxpalerr_", "IVI_ERROR_", "ERR_",
                                    "WARN_", "VISA_ERROR_", "jsonErrors", "kFgenError", "kError", "error"}) {
        if (name.starts_with(prefix)) {
            name.remove_prefix(prefix.size());
            break;
        }
    }
    if (name.ends_with("Error"))
        name.remove_suffix(5);
    std::string bare;
    for (char c : name) {
        if (c != '_')
            bare += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return bare;
}

// Constant names of the system's own that name a code under another word than its catalogue row.
const std::map<std::string, std::string> kOtherNames{
    {"Errors::internalSoftwareError", "ERR_GENERIC"},
    {"engineErrors::kErrorMarkerNameAlreadyExists", "ERR_ITEM_ALREADY_EXISTS"},
    {"engineErrors::kErrorMarkerNotFound", "ERR_ITEM_NOT_FOUND"},
    {"kErrorSelfTestFailed", "ERR_INVALID_GENERATION_STATE"},
    {"qxapalerr_featureUnsupported", "qxapalerr_notSupported"},
    {"nQXAPALS100_tStatus_kFeatureUnsupported", "qxapalerr_notSupported"},
    {"nQXAPALS100::tStatus::kEndOfData", "qxapalerr_noSpace"},
    {"nQXAPALS100::tStatus::kMemoryFull", "qxapalerr_memoryFull"},
    {"nQXAPALS100::tStatus::kResourceNotFound", "qxapalerr_resourceNotFound"},
    {"qxapalerr_softwareFaultAPALInternalUseOnly", "qxapalerr_softwareFault"},
    {"qxapalerr_operationTimedOut", "qxapalerr_timeout"},
    {"jsonErrorsNotAnArray", "qxapalerr_typeMismatch"},
    {"jsonErrorsNotAnObject", "qxapalerr_typeMismatch"},
    {"jsonErrorsInvalidJSON", "qxapalerr_invalidParameter"},
    {"jsonErrorsObjectItemNotFound", "qxapalerr_resourceNotFound"},
};

// Whether `text`, an error-constant text, names `code`, whose catalogue row is `row`.
::testing::AssertionResult namesItsCode(const char* text, std::int32_t code, const char* row) {
    const std::string_view constant(text);
    // No constant name can start with these characters, so they mark an expression. The row's name
    // then plays no part.
    if (constant.starts_with('(') || constant.starts_with('-')) {
        const std::int64_t value = ConstantExpression(constant).value();
        // The code is signed, so the value has to be the negative number: 0xBFFA0010 taken as
        // unsigned is 3220832272 and would not match.
        if (value == code)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "evaluates to " << value << ", not " << code;
    }
    // A text listed in the table is judged by that row alone, with no second try by bare name:
    // kErrorSelfTestFailed matches ERR_INVALID_GENERATION_STATE and nothing else.
    const auto other = kOtherNames.find(text);
    if (other != kOtherNames.end() ? other->second == row : bareName(constant) == bareName(row))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "names another constant than " << row;
}

TEST(ErrorCatalogue, EachErrorConstantTextNamesItsOwnCode) {
    // Shared by both loops below, so a text may occur once across the two tables together.
    std::set<std::string> texts;
    // ASSERT_NE returns from the function it stands in. Inside a lambda it leaves one entry, and
    // the loop goes on with the next.
    auto expectNamesItsCode = [&](const qxerr::CatalogueEntry& entry) {
        if (entry.errorConstant[0] == '\0')
            return;
        const qxerr::CatalogueEntry* row = qxerr::findCatalogueEntry(entry.code);
        ASSERT_NE(row, nullptr) << entry.name;
        EXPECT_TRUE(namesItsCode(entry.errorConstant, entry.code, row->name))
            << entry.name << ": " << entry.errorConstant;
        EXPECT_TRUE(texts.insert(entry.errorConstant).second) << entry.name << " repeats its text";
    };
    for (const qxerr::CatalogueEntry& entry : qxerr::kErrorCatalogue)
        expectNamesItsCode(entry);
    // These rows give further texts to codes of the main table, so they are checked against the
    // main row's name and must repeat its description.
    for (const qxerr::CatalogueEntry& entry : qxerr::kFurtherErrorConstants) {
        expectNamesItsCode(entry);
        EXPECT_STREQ(entry.description, qxerr::findCatalogueEntry(entry.code)->description) << entry.name;
    }
}

TEST(ErrorCatalogue, TheTextCheckEvaluatesExpressionsAndTellsNamesApart) {
    struct Case {
        const char* text;
        // Unsigned because 0xBFFA0010 does not fit a signed 32-bit member and braces forbid the
        // narrowing; the cast is made at the call.
        std::uint32_t code;
        const char* row;
        bool names;
    };
    // The false cases matter as much as the true ones: the text ending in 0x0C gives 0xBFFA000C
    // and not 0xBFFA0001, "invalidattribute" is not "instrumentstatus", and kErrorSelfTestFailed
    // is bound to another row.
    const Case cases[] = {
        {"(((-2147483647L-1) + 0x3FFA0000L) + 0x10)", 0xBFFA0010, "ERR_INVALID_VALUE", true},
        {"((((-2147483647L-1) + 0x3FFA0000L) + 0x4000) + 20L)", 0xBFFA4014, "kErrorNoWaveformsInMemory",
         true},
        {"((-2147483647L-1)+0x3FFF003CL)", 0xBFFF003C, "VISA_ERROR_NULL_PARAMETER", true},
        {"-1074118532", 0xBFFA407C, "kErrorNoScriptsInMemory", true},
        {"(((-2147483647L-1) + 0x3FFA0000L) + 0x0C)", 0xBFFA0001, "ERR_INSTRUMENT_STATUS", false},
        {"ivierrors::ERR_INVALID_VALUE", 0xBFFA0010, "ERR_INVALID_VALUE", true},
        {"IVI_ERROR_INVALID_VALUE", 0xBFFA0010, "ERR_INVALID_VALUE", true},
        {"qxzyl::kErrorNameTooLong", 0xBFFA9172, "kErrorNameTooLong", true},
        {"ivierrors::ERR_INVALID_ATTRIBUTE", 0xBFFA0001, "ERR_INSTRUMENT_STATUS", false},
        {"kErrorSelfTestFailed", 0xBFFA0010, "ERR_INVALID_VALUE", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<bool>(namesItsCode(c.text, static_cast<std::int32_t>(c.code), c.row)), c.names)
            << c.text;
}

TEST(ErrorCatalogue, ARaiseOfAFurtherTextOrAPassedOnCodeRecordsItsText) {
    qxerr::Status status;
    // This entry shares its code with ERR_INVALID_VALUE but has a text of its own, and the text
    // recorded is that of the entry raised.
    QXERR_RAISE_ENTRY(status, qxerr::catalogue::ERR_INVALID_VALUE_IVI);
    EXPECT_EQ(status.code, static_cast<std::int32_t>(0xBFFA0010));
    EXPECT_THAT(status.detailText(), ::testing::HasSubstr(R"("error_constant":"IVI_ERROR_INVALID_VALUE")"));
    try {
        // A code received at run time has no constant to name, so the raise records the expression
        // it came from beside the number.
        const std::int32_t handed = -52005;
        QXERR_THROW_FORWARDED(handed, qxerr::forwarded::statusGetCode,
                              [](qxerr::ElaborationBuilder& builder) { builder.addComment("why"); });
        FAIL() << "no exception";
    } catch (const qxerr::Exception& e) {
        EXPECT_EQ(e.status().code, -52005);
        EXPECT_THAT(e.status().detailText(),
                    ::testing::HasSubstr(R"x("error_constant":"status.getCode()")x"));
        EXPECT_THAT(e.status().detailText(), ::testing::HasSubstr("why"));
    }
}

}  // namespace
}  // namespace qxzylate
