/*
 * Tests the step from an HRESULT to an exception and back. throwHResultException raises for
 * failure results and attaches a site and message, the named exception classes carry fixed
 * results, and classifyCurrentException recovers a result from whatever was thrown. The last test
 * checks that ImportException shares ownership of the entries it reports.
 */
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

#include "foundation/qxhtl/dsc/Exceptions.h"
#include "foundation/sysapicpp/HResultException.h"
#include "tests/foundation/sysapicpp/StandInFixture.h"

namespace sysapicpp::test {
namespace {

constexpr qxerr::ErrorSite kSite{"FrameworkHandle.h", 247, qx::identity::kComponentName, nullptr};

TEST(HResultException, SuccessAndInformationResultsReturn) {
    EXPECT_NO_THROW(throwHResultException(S_OK, kSite));
    EXPECT_NO_THROW(throwHResultException(S_FALSE, kSite));
    // An HRESULT is a failure only if its top bit is set. 0x00040370 has it clear, so the call
    // returns, and the text is not used.
    EXPECT_NO_THROW(throwHResultException(0x00040370, kSite, L"ignored"));
}

TEST(HResultException, FailureCarriesResultSiteAndEmptyMessage) {
    try {
        throwHResultException(E_FAIL, kSite);
        FAIL() << "no exception";
    } catch (const HResultException& error) {
        EXPECT_EQ(error.hresult(), E_FAIL);
        EXPECT_EQ(error.status().code, E_FAIL);
        EXPECT_EQ(siteOf(error), expectedSite("FrameworkHandle.h", 247));
        // Without a service text the message is an empty string, not a null pointer.
        EXPECT_STREQ(error.what(), "");
    }
}

TEST(HResultException, ServiceTextBecomesTheUtf8Message) {
    try {
        throwHResultException(E_INVALIDARG, kSite, L"r\u00E9sum\u00E9 refused");
        FAIL() << "no exception";
    } catch (const std::exception& error) {
        // Read through std::exception, so the text is available to handlers that know nothing of
        // HRESULTs. Each U+00E9 becomes the bytes C3 A9.
        EXPECT_STREQ(error.what(), "r\xC3\xA9sum\xC3\xA9 refused");
    }
}

TEST(HResultException, CopyKeepsResultDetailAndMessage) {
    const HResultException original(E_UNEXPECTED, kSite, "text");
    const HResultException copy(original);
    EXPECT_EQ(copy.hresult(), E_UNEXPECTED);
    // The detail is compared by content, so the copy may own its own buffer.
    EXPECT_STREQ(copy.detail(), original.detail());
    EXPECT_STREQ(copy.what(), "text");
}

TEST(HResultException, FamilyMembersCarryTheirResults) {
    // The literals are unsigned while HRESULT is signed, hence the casts before comparing.
    EXPECT_EQ(FailException(kSite).hresult(), static_cast<HRESULT>(0x80004005u));
    EXPECT_EQ(UnexpectedException(kSite).hresult(), static_cast<HRESULT>(0x8000FFFFu));
    EXPECT_EQ(InvalidArgException(kSite).hresult(), static_cast<HRESULT>(0x80070057u));
    const InvalidArgException error(kSite);
    const HResultException& base = error;
    EXPECT_EQ(siteOf(base), expectedSite("FrameworkHandle.h", 247));
}

TEST(HResultException, PluginMembersCarryTheirResults) {
    EXPECT_EQ(NotImplException(kSite).hresult(), static_cast<HRESULT>(0x80004001u));
    EXPECT_EQ(ValidationValueException(kSite).hresult(), static_cast<HRESULT>(0x8004037Fu));
    EXPECT_EQ(InvCalCredentialsException(kSite).hresult(), static_cast<HRESULT>(0x8004038Eu));
    EXPECT_EQ(InvalidModeException(kSite).hresult(), static_cast<HRESULT>(0x80040376u));
    EXPECT_EQ(FirmwareBadImageException(kSite).hresult(), static_cast<HRESULT>(0x80040387u));
    EXPECT_EQ(RefreshPendingException(kSite).hresult(), static_cast<HRESULT>(0x80040377u));
    EXPECT_EQ(ItemNotExistException(kSite).hresult(), static_cast<HRESULT>(0x80040375u));
}

// classifyCurrentException inspects the exception being handled, so it has to run inside the catch
// block. S_OK means that nothing was thrown; no case expects it, so a case that fails to throw is
// noticed.
HRESULT classified(const std::function<void()>& raise) {
    try {
        raise();
    } catch (...) {
        return classifyCurrentException();
    }
    return S_OK;
}

TEST(HResultException, CurrentExceptionIsClassifiedByType) {
    struct Case {
        const char* name;
        std::function<void()> raise;
        HRESULT expected;
    };
    // The order of checks matters: bad_alloc is also a std::exception, yet it keeps its own
    // result, while runtime_error gets the general 0x80004005. A thrown HRESULT passes unchanged,
    // but a double falls back to the general failure. An HResultException keeps its result even if
    // no named class has it.
    const Case cases[] = {
        {"bad_alloc", [] { throw std::bad_alloc(); }, static_cast<HRESULT>(0x8007000Eu)},
        {"member", [] { throw InvalidModeException(kSite); }, static_cast<HRESULT>(0x80040376u)},
        {"any result", [] { throw HResultException(static_cast<HRESULT>(0x80040123u), kSite); },
         static_cast<HRESULT>(0x80040123u)},
        {"standard", [] { throw std::runtime_error("x"); }, static_cast<HRESULT>(0x80004005u)},
        {"dsc", [] { throw qx::dsc::exception::OutOfRange("f", 1); }, static_cast<HRESULT>(0x80004005u)},
        {"integer", [] { throw static_cast<HRESULT>(0x80004003u); }, static_cast<HRESULT>(0x80004003u)},
        {"other", [] { throw 2.5; }, static_cast<HRESULT>(0x80004005u)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(classified(c.raise), c.expected) << c.name;
}

class ImportExceptionTest : public StandInTest {};

TEST_F(ImportExceptionTest, HoldsAReferenceOnEachFailedEntry) {
    const CQXComPtr<IzySysPropertyBag4> entry = bagWith({});
    {
        // share adds a reference, so the count goes from 1 to 2; copying the exception makes it 3,
        // and leaving the block releases both.
        const ImportException error(E_FAIL, kSite, {CQXComPtr<IUnknown>::share(entry.get())});
        EXPECT_EQ(qxsysapi::testing::referenceCount(entry.get()), 2u);
        const ImportException copy(error);
        EXPECT_EQ(qxsysapi::testing::referenceCount(entry.get()), 3u);
        EXPECT_EQ(copy.failedEntries().front().get(), entry.get());
    }
    EXPECT_EQ(qxsysapi::testing::referenceCount(entry.get()), 1u);
}

}  // namespace
}  // namespace sysapicpp::test
