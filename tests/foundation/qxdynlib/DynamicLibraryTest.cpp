/*
 * Loads real shared libraries through the wrapper and checks both the results and the error
 * details it writes. Each call takes a status: a failure gives a null pointer, code -52005 and a
 * JSON detail that carries the loader's own message. A status that has failed already makes later
 * calls do nothing, so the order of the lookups matters.
 */
#include "foundation/qxdynlib/DynamicLibrary.h"

#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace qxdynlib {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Expected twice in the detail: as the path, and at the start of the loader's message.
constexpr char kMissingLibrary[] = "libqx-no-such-library.so.7";

TEST(DynamicLibraryTest, AMissingLibraryIsAnInvalidParameterWithTheLoadersText) {
    qxerr::Status status;
    EXPECT_EQ(load(kMissingLibrary, RTLD_NOW | RTLD_GLOBAL, status), nullptr);
    EXPECT_EQ(status.code, -52005);
    const std::string detail = status.detailText();
    EXPECT_THAT(detail,
                StartsWith(R"({"error_constant":"qxapalerr_invalidParameter","file":"foundation/qxdynlib/)"));
    EXPECT_THAT(detail, HasSubstr(R"("component":"qx6634qxfgenplugin")"));
    EXPECT_THAT(detail, HasSubstr(R"("qxdynlib_debug":{"debug":"failed to qxdynlib_load library","path":")" +
                                  std::string(kMissingLibrary) +
                                  R"("},"internal_error":{"api":"dlerror","string":")" + kMissingLibrary +
                                  ": cannot open shared object file"));
    // dlerror() clears the pending message when it is read, so null here shows that load()
    // consumed it.
    EXPECT_EQ(::dlerror(), nullptr) << "no stale loader error is left behind";
}

TEST(DynamicLibraryTest, AFailedStatusLoadsNothing) {
    qxerr::Status status;
    qxerr::Status::setCode(status, -7);
    // The library exists, so the null comes from the failed status alone; the untouched code and
    // the null detail confirm that no error was written.
    EXPECT_EQ(load("libm.so.6", RTLD_NOW, status), nullptr);
    EXPECT_EQ(status.code, -7);
    EXPECT_EQ(status.detail, nullptr);
}

TEST(DynamicLibraryTest, SymbolsAreFoundAndAMissingOneIsNamed) {
    qxerr::Status status;
    void* library = load("libm.so.6", RTLD_NOW, status);
    ASSERT_NE(library, nullptr);
    // The lookup yields an untyped address, so the caller has to supply the function's true
    // signature.
    auto* cosine = reinterpret_cast<double (*)(double)>(getSymbol(library, "cos", status));
    ASSERT_NE(cosine, nullptr);
    EXPECT_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(status.code, 0);

    // Comes after the successful lookup on purpose: it turns the status into an error, which the
    // next lookup of the existing "cos" then has to respect.
    EXPECT_EQ(getSymbol(library, "qx_no_such_symbol", status), nullptr);
    EXPECT_EQ(status.code, -52005);
    EXPECT_THAT(
        std::string(status.detailText()),
        HasSubstr(
            R"("qxdynlib_debug":{"debug":"failed to get symbol","qxdynlib_symbol":"qx_no_such_symbol"},)"
            R"("internal_error":{"api":"dlerror","string":")"));
    EXPECT_EQ(getSymbol(library, "cos", status), nullptr) << "a failed status looks nothing up";
    EXPECT_EQ(unload(library), 0);
}

}  // namespace
}  // namespace qxdynlib
