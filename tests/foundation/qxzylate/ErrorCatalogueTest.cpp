#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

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
    ErrorCatalogueDescriptions() {
        qxrelocations::testing::relocate("sysconfdir", QX_BUILD_SYSCONFDIR);
        qxsysq::testing::rebuildRelocationTable();
        xlator_ = createZylator("zylator_catalogue", kZylatorSettings, status_);
    }
    ~ErrorCatalogueDescriptions() override {
        if (xlator_)
            xlator_->destroy(xlator_);
        qxrelocations_testing_reset();
        qxsysq::testing::rebuildRelocationTable();
    }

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
        ASSERT_STRNE(entry.description, "") << entry.name;
        EXPECT_EQ(staticDesc(entry.code, qxzyl::kEnglish), entry.description) << entry.name;
    }
    EXPECT_EQ(status_.code, 0) << status_.detailText();
}

TEST_F(ErrorCatalogueDescriptions, PlatformCodesReadTheirDescriptionAlsoInTheirPublicForm) {
    ASSERT_NE(xlator_, nullptr) << status_.detailText();
    for (const qxerr::CatalogueEntry& entry : qxerr::kErrorCatalogue) {
        const std::int32_t publicCode = qxzyl::mapErrorCode(entry.code);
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

}  // namespace
}  // namespace qxzylate
